/*
 * Shows the fetched status codes in the Panel tab. FetchStatus reads the list and restarts the
 * page's timer. Each tick then whitens the box inside the status group and draws the next code's
 * one or two lines, going back to the first code after the last. WM_PAINT only redraws the empty
 * box.
 */
#include "status/status_display.h"

#include <string.h>

#include "device/printer_readers.h"
#include "model/status_codes.h"
#include "resources/resource.h"
#include "ui/ui_text.h"

// The status request's failure is loaded into a smaller buffer than other
// messages.
enum { STATUS_MESSAGE_SIZE = 128, STATUS_LINE_SIZE = 128 };

void FetchStatus(HWND page, PrinterConnection* printer, void* panel) {
    PanelPageState* state = static_cast<PanelPageState*>(panel);
    // When the read fails, the timer is left as it was and a message is shown.
    if (!ReadStatusList(printer, &state->status)) {
        ShowMessage(state->instance, page, IDS_MSG_SEND_COMMAND_TO_F_W, MB_OK, STATUS_MESSAGE_SIZE);
        return;
    }
    // Killing the timer before setting it again makes the cycle start from the first code, even
    // when a timer was already running.
    KillTimer(page, STATUS_TIMER_ID);
    state->status.statusIndex = 0;
    SetTimer(page, STATUS_TIMER_ID, STATUS_TIMER_PERIOD, nullptr);
}

RECT StatusGroupRect(HWND page) {
    RECT group = {};
    GetWindowRect(GetDlgItem(page, IDC_PANEL_STATUS_GROUP), &group);
    // Converts the group's screen rectangle into page client coordinates; its two corners are the
    // two POINTs.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&group), 2);
    return group;
}

void DrawStatusBox(HDC dc, const RECT& group) {
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // The box starts 150 pixels from the group's left edge, spans 20..90 below its top and ends 10
    // short of its right edge. The text is drawn at +160, with lines at +30 and +50.
    Rectangle(dc, group.left + 150, group.top + 20, group.right - 10, group.top + 90);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

static void DrawStatusLine(HDC dc, HINSTANCE instance, const StatusLine& line, int x, int y) {
    char text[STATUS_LINE_SIZE];
    ComposeStatusLine(line, LoadModuleMessage, instance, text, sizeof(text));
    TextOutA(dc, x, y, text, static_cast<int>(strlen(text)));
}

void DrawStatusCode(HDC dc, const PanelPageState* state, const RECT& group) {
    const StatusList& status = state->status;
    char code[STATUS_CODE_LENGTH + 1] = {};
    // Codes are stored back to back without terminators, so one code is copied into a zeroed
    // buffer to make it a string.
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

void OnStatusTimer(HWND page, PanelPageState* state) {
    if (state == nullptr) {
        return;
    }
    StatusList& status = state->status;
    HDC dc = GetDC(page);
    const RECT group = StatusGroupRect(page);
    DrawStatusBox(dc, group);
    // An index out of range, as after the last code or after a shorter new list, starts again at
    // 0.
    if (status.statusIndex < 0 || status.statusIndex >= status.statusCount) {
        status.statusIndex = 0;
    }
    if (status.statusCount > 0) {
        DrawStatusCode(dc, state, group);
    }
    status.statusIndex++;
    ReleaseDC(page, dc);
}

void OnStatusPaint(HWND page) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(page, &paint);
    DrawStatusBox(dc, StatusGroupRect(page));
    EndPaint(page, &paint);
}
