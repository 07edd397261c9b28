#include "status/status_display.h"

#include <string.h>

#include "device/vendor_request.h"
#include "resources/resource.h"
#include "ui/ui_text.h"
#include "status/status_codes.h"
#include "status/status_reply.h"

enum { STATUS_REQUEST = 9, STATUS_MESSAGE_SIZE = 128, STATUS_LINE_SIZE = 128 };

void FetchStatus(HWND panel, AppState* state) {
    uint8_t reply[STATUS_REPLY_SIZE];
    memset(reply, 0, sizeof(reply));
    const uint32_t received = SendVendorRequest(STATUS_REQUEST, 0, sizeof(reply), reply);
    if (received == 0) {
        ShowMessage(state->instance, panel, IDS_MSG_SEND_COMMAND_TO_F_W, MB_OK,
                    STATUS_MESSAGE_SIZE);
        return;
    }
    KillTimer(panel, STATUS_TIMER_ID);
    state->status.statusIndex = 0;
    ParseStatusReply(&state->status, received, reply);
    SetTimer(panel, STATUS_TIMER_ID, STATUS_TIMER_PERIOD, nullptr);
}

RECT StatusGroupRect(HWND panel) {
    RECT group = {};
    GetWindowRect(GetDlgItem(panel, STATUS_GROUP_CONTROL), &group);
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&group), 2);
    return group;
}

void DrawStatusBox(HDC dc, const RECT& group) {
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, group.left + 150, group.top + 20, group.right - 10, group.top + 90);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

static void LoadStatusMessage(void* context, uint16_t id, char* out, size_t room) {
    LoadStringA(static_cast<HINSTANCE>(context), id, out, static_cast<int>(room + 1));
}

static void DrawStatusLine(HDC dc, HINSTANCE instance, const StatusLine& line, int x, int y) {
    char text[STATUS_LINE_SIZE];
    ComposeStatusLine(line, LoadStatusMessage, instance, text, sizeof(text));
    TextOutA(dc, x, y, text, static_cast<int>(strlen(text)));
}

void DrawStatusCode(HWND, HDC dc, AppState* state, const RECT& group) {
    const StatusList& status = state->status;
    char code[STATUS_CODE_LENGTH + 1] = {};
    memcpy(code, status.statusCodes + status.statusIndex * STATUS_CODE_LENGTH, STATUS_CODE_LENGTH);

    HFONT font = CreateFontA(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                             0, "Tahoma");
    HGDIOBJ oldFont = SelectObject(dc, font);
    StatusDisplay display;
    if (LookupStatusCode(code, &display)) {
        DrawStatusLine(dc, state->instance, display.line1, group.left + 160, group.top + 30);
        if (display.line2.kind != LINE_NONE) {
            DrawStatusLine(dc, state->instance, display.line2, group.left + 160, group.top + 50);
        }
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

void OnStatusTimer(HWND panel) {
    AppState* state = GetAppState(panel);
    if (state == nullptr) {
        return;
    }
    StatusList& status = state->status;
    HDC dc = GetDC(panel);
    const RECT group = StatusGroupRect(panel);
    DrawStatusBox(dc, group);
    if (status.statusIndex < 0 || status.statusIndex >= status.statusCount) {
        status.statusIndex = 0;
    }
    if (status.statusCount > 0) {
        DrawStatusCode(panel, dc, state, group);
    }
    status.statusIndex++;
    ReleaseDC(panel, dc);
}

void OnStatusPaint(HWND panel) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(panel, &paint);
    DrawStatusBox(dc, StatusGroupRect(panel));
    EndPaint(panel, &paint);
}
