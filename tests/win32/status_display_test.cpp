// The status box as the user sees it: the Panel tab created from its
// template over the emulated printer, Status pressed, timer ticks delivered,
// and the pixels of the box compared with the lines drawn by the test itself
// on the same window.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "emulated_platform.h"
#include "modal_watch.h"
#include "resources/resource.h"
#include "shell/app_state.h"
#include "status/panel_page.h"
#include "status/status_display.h"
#include "virtual_bus.h"

namespace {

// The status box's pixels, as drawn on the screen.
struct BoxPixels {
    // A top-down copy of the box's pixels, compared whole, so a single differing pixel makes two
    // captures unequal.
    int width = 0, height = 0;
    std::vector<DWORD> bits;
    bool operator==(const BoxPixels& other) const {
        return width == other.width && height == other.height && bits == other.bits;
    }
};

class StatusBox : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a freshly reset emulated printer, so firmware state set by one test does
        // not reach the next.
        bus = EmulatedBus();
        firmware = BusResetWithOrvane(bus);
        memset(&state, 0, sizeof(state));
        state.instance = GetModuleHandleA(nullptr);
        // The page's records are wired up before the page is created; the page receives
        // &state.panel as its creation parameter.
        ConnectPageRecords(&state);
        // A visible popup host: BitBlt from a window DC reads what is on screen, so the page must
        // be shown and painted before pixels are compared.
        host = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 520, nullptr, nullptr,
                             state.instance, nullptr);
        page = CreateDialogParamA(state.instance, MAKEINTRESOURCEA(IDD_PANEL), host, PanelPageProc,
                                  reinterpret_cast<LPARAM>(&state.panel));
        ASSERT_NE(nullptr, page);
        ShowWindow(page, SW_SHOW);
        UpdateWindow(page);
        Pump();
    }
    void TearDown() override {
        DestroyWindow(page);
        DestroyWindow(host);
    }

    static void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Dropped so that the status box changes only when a test calls Tick, which keeps each
            // capture at a known step of the rotation.
            if (message.message != WM_TIMER) {  // ticks are delivered by the test
                DispatchMessageA(&message);
            }
        }
    }

    void PressStatus() {
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_PANEL_STATUS, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_PANEL_STATUS)));
    }
    // Sends WM_TIMER directly with the status timer's id, the same message the real timer
    // delivers.
    void Tick() { SendMessageA(page, WM_TIMER, STATUS_TIMER_ID, 0); }

    RECT Box() {
        const RECT group = StatusGroupRect(page);
        // Offsets inside the group box: 150 from its left, 20 down, to 10 short of its right edge
        // and 90 down. BoxStandsWhereTheGroupBoxOfTheTemplateIs checks the same edges.
        return RECT{group.left + 150, group.top + 20, group.right - 10, group.top + 90};
    }

    BoxPixels Capture() {
        const RECT box = Box();
        BoxPixels pixels;
        pixels.width = box.right - box.left;
        pixels.height = box.bottom - box.top;
        HDC window = GetDC(page);
        HDC memory = CreateCompatibleDC(window);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = pixels.width;
        // A negative height makes the DIB top-down, so its row 0 is the box's top row.
        info.bmiHeader.biHeight = -pixels.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, pixels.width, pixels.height, window, box.left, box.top, SRCCOPY);
        // GDI may batch the BitBlt; flushing ensures the bits are there before they are read.
        GdiFlush();
        const DWORD* words = static_cast<const DWORD*>(bits);
        pixels.bits.assign(words, words + pixels.width * pixels.height);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(page, window);
        for (DWORD& pixel : pixels.bits) {
            // The top byte of each 32-bit pixel carries no colour and is cleared, so only RGB is
            // compared.
            pixel &= 0x00FFFFFF;
        }
        return pixels;
    }

    // The box as it must look with these lines: drawn by the test on the same
    // window with the same font and positions, then read back.
    BoxPixels Expected(const char* line1, const char* line2) {
        HDC dc = GetDC(page);
        const RECT group = StatusGroupRect(page);
        // The box is cleared first so that the expected image holds only these lines.
        DrawStatusBox(dc, group);
        HFONT font = CreateFontA(15, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                 "Tahoma");
        HGDIOBJ old = SelectObject(dc, font);
        if (line1 != nullptr) {
            TextOutA(dc, group.left + 160, group.top + 30, line1, static_cast<int>(strlen(line1)));
        }
        if (line2 != nullptr) {
            TextOutA(dc, group.left + 160, group.top + 50, line2, static_cast<int>(strlen(line2)));
        }
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(page, dc);
        BoxPixels pixels = Capture();
        dc = GetDC(page);
        // Leaves the box blank again, so a later capture shows only what the page draws.
        DrawStatusBox(dc, group);  // the box is blank again for the test
        ReleaseDC(page, dc);
        return pixels;
    }

    bool IsBlank(const BoxPixels& pixels) {
        for (DWORD pixel : pixels.bits) {
            if (pixel != 0xFFFFFF) {
                return false;
            }
        }
        // A zero-size capture would pass the loop with nothing checked, so it counts as not blank.
        return !pixels.bits.empty();
    }

    VirtualBus* bus = nullptr;
    Firmware* firmware = nullptr;
    AppState state;
    HWND host = nullptr;
    HWND page = nullptr;
};

TEST_F(StatusBox, StatusSendsOneRequestAndTheNextTickNotBeforeDrawsTheFirstCode) {
    // Two comma-separated codes; the expected images say what each one must show.
    snprintf(firmware->state.statusCodes, sizeof(firmware->state.statusCodes), "200001,300008");
    const BoxPixels ready = Expected("CHECK TRAY PAPER", "LOAD PAPER(A4)");
    const BoxPixels tonerOut = Expected("TONER OUT K", nullptr);
    FirmwareClearLog(firmware);

    PressStatus();
    ASSERT_EQ(1, firmware->logCount);
    // One request, 9, with value 0 and a 1024-byte reply buffer.
    EXPECT_EQ(9, firmware->log[0].request);
    EXPECT_EQ(0, firmware->log[0].value);
    EXPECT_EQ(1024, firmware->log[0].length);
    EXPECT_EQ(0, BusOpenHandles(bus)) << "the printer is closed after the request";
    // Two codes in the reply give a list of two.
    EXPECT_EQ(2, state.panel.status.statusCount);
    // The press only reads the list; drawing waits for the first tick.
    EXPECT_TRUE(IsBlank(Capture())) << "nothing is drawn before the first tick";

    Tick();
    EXPECT_TRUE(Capture() == ready);
    Tick();
    EXPECT_TRUE(Capture() == tonerOut);
    Tick();  // the rotation wraps
    EXPECT_TRUE(Capture() == ready);
}

TEST_F(StatusBox, TheTimerItselfDrawsOnceASecond) {
    snprintf(firmware->state.statusCodes, sizeof(firmware->state.statusCodes), "000000");
    const BoxPixels ready = Expected("READY", nullptr);
    PressStatus();
    // Let the window timer run: after a little more than a second the first
    // tick has drawn READY.
    const DWORD start = GetTickCount();
    MSG message;
    // 1300 ms is enough for a timer of about one second to fire once. Unlike Pump, this loop
    // dispatches WM_TIMER.
    while (GetTickCount() - start < 1300) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
    EXPECT_TRUE(Capture() == ready);
}

// Real WM_TIMER messages of the status timer, counted for `milliseconds`.
int CountStatusTicks(HWND page, DWORD milliseconds) {
    int ticks = 0;
    const DWORD start = GetTickCount();
    MSG message;
    // Real timer messages are counted before dispatch, filtered to this page and the status
    // timer's id.
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_TIMER && message.hwnd == page &&
                message.wParam == STATUS_TIMER_ID) {
                ++ticks;
            }
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
    return ticks;
}

TEST_F(StatusBox, OneTimerTicksOnceASecondThroughPressesAndFailures) {
    PressStatus();
    // Two ticks in 2.2 s, give or take one to allow for late timers.
    EXPECT_NEAR(2, CountStatusTicks(page, 2200), 1);
    // The second press restarts the same timer id instead of adding a second timer, so the rate
    // stays at one tick a second.
    PressStatus();  // restarted, not a second timer
    EXPECT_NEAR(2, CountStatusTicks(page, 2200), 1);
    FirmwareInjectNoReply(firmware, 9);
    std::vector<std::string> texts;
    {
        // ModalWatch reads and closes any modal box shown during the press, so the failed request
        // does not block the test.
        ModalWatch watch(
            [&](HWND box, const std::string&) {
                texts.push_back(ReadMessageBox(box).text);
                PressButton(box, IDOK);
            },
            {host, page});
        PressStatus();
    }
    EXPECT_EQ(std::vector<std::string>{"Send command to F/W is failed"}, texts);
    // A failed request leaves the old timer running.
    EXPECT_NEAR(2, CountStatusTicks(page, 2200), 1) << "the old timer runs on";
}

TEST_F(StatusBox, BoxStandsWhereTheGroupBoxOfTheTemplateIs) {
    // The group box's template rectangle in dialog units (at 7, 5, 326 wide and 120 high),
    // converted to pixels with the page's font.
    RECT group = {7, 5, 7 + 326, 5 + 120};
    MapDialogRect(page, &group);
    const RECT measured = StatusGroupRect(page);
    EXPECT_EQ(group.left, measured.left);
    EXPECT_EQ(group.top, measured.top);
    EXPECT_EQ(group.right, measured.right);
    EXPECT_EQ(group.bottom, measured.bottom);
    // The white box: 150 in from the left, 20 down, to 10 before the right
    // edge and 90 down, in pixels of the group box.
    PressStatus();
    Tick();
    HDC dc = GetDC(page);
    // The box's inner top-left and bottom-right pixels are white, and the pixels just outside it
    // are not.
    EXPECT_EQ(0xFFFFFFu, GetPixel(dc, group.left + 150, group.top + 20) & 0xFFFFFF);
    EXPECT_EQ(0xFFFFFFu, GetPixel(dc, group.right - 11, group.top + 89) & 0xFFFFFF);
    EXPECT_NE(0xFFFFFFu, GetPixel(dc, group.left + 149, group.top + 21) & 0xFFFFFF);
    EXPECT_NE(0xFFFFFFu, GetPixel(dc, group.right - 9, group.top + 89) & 0xFFFFFF);
    ReleaseDC(page, dc);
}

TEST_F(StatusBox, PressingStatusAgainRestartsAtTheFirstEntryOfTheNewList) {
    snprintf(firmware->state.statusCodes, sizeof(firmware->state.statusCodes),
             "000000,000001,000002");
    PressStatus();
    // Two ticks move the index forward, so the test can see that the next press starts from the
    // first entry anyway.
    Tick();
    Tick();
    snprintf(firmware->state.statusCodes, sizeof(firmware->state.statusCodes), "301000,000000");
    const BoxPixels icLow = Expected("I/C LOW", nullptr);
    PressStatus();
    Tick();
    EXPECT_TRUE(Capture() == icLow);
}

TEST_F(StatusBox, UnknownCodeLeavesTheBoxBlankForItsSecond) {
    snprintf(firmware->state.statusCodes, sizeof(firmware->state.statusCodes), "000000,20400a");
    const BoxPixels ready = Expected("READY", nullptr);
    PressStatus();
    Tick();
    EXPECT_TRUE(Capture() == ready);
    Tick();
    // A code with no text leaves the box blank for that tick, and then the rotation carries on.
    EXPECT_TRUE(IsBlank(Capture()));
    Tick();
    EXPECT_TRUE(Capture() == ready);
}

TEST_F(StatusBox, RepaintBetweenTicksLeavesTheBoxEmpty) {
    snprintf(firmware->state.statusCodes, sizeof(firmware->state.statusCodes), "000000");
    PressStatus();
    Tick();
    EXPECT_FALSE(IsBlank(Capture()));
    InvalidateRect(page, nullptr, TRUE);
    // A full repaint draws only the blank box; the text comes back at the next tick.
    UpdateWindow(page);
    EXPECT_TRUE(IsBlank(Capture()));
}

TEST_F(StatusBox, EmptyListClearsTheBoxEveryTickAndIndexOnlyTakesZeroAndOne) {
    // Both the key and the code list are emptied, so the reply carries no codes.
    snprintf(firmware->state.statusKey, sizeof(firmware->state.statusKey), "%s", "");
    snprintf(firmware->state.statusCodes, sizeof(firmware->state.statusCodes), "%s", "");
    PressStatus();
    EXPECT_EQ(0, state.panel.status.statusCount);
    for (int tick = 0; tick < 3; ++tick) {
        Tick();
        EXPECT_TRUE(IsBlank(Capture()));
        // With no codes, each tick clears the box and leaves the index at 1.
        EXPECT_EQ(1, state.panel.status.statusIndex);
    }
}

// A modal message box shown while the test waits inside SendMessage: a
// thread timer finds it, reads it and closes it.
struct SeenMessageBox {
    // Filled in by the thread timer's callback, which has no context argument; that is why it is a
    // global, reset before each use.
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    int boxes = 0;
};
SeenMessageBox g_seen;

BOOL CALLBACK FindMessageBox(HWND window, LPARAM) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    // Only visible dialogs that have a 0xFFFF text control, the message box's text control, are
    // taken.
    if (strcmp(className, "#32770") != 0 || !IsWindowVisible(window) ||
        GetDlgItem(window, 0xFFFF) == nullptr) {
        return TRUE;
    }
    char text[256] = {}, caption[256] = {};
    GetDlgItemTextA(window, 0xFFFF, text, sizeof(text));
    GetWindowTextA(window, caption, sizeof(caption));
    g_seen.owner = GetWindow(window, GW_OWNER);
    g_seen.text = text;
    g_seen.caption = caption;
    g_seen.boxes++;
    // Posted rather than sent, so the box closes from its own modal loop; returning FALSE stops
    // the walk after the first box.
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

void CALLBACK CloseMessageBox(HWND, UINT, UINT_PTR, DWORD) {
    // MessageBox runs a modal loop that dispatches thread timer messages, so this callback runs
    // while PressStatus is still inside SendMessage.
    EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, 0);
}

TEST_F(StatusBox, NoReplyShowsMessage25AndTheOldListKeepsRotating) {
    snprintf(firmware->state.statusCodes, sizeof(firmware->state.statusCodes), "000000,301000");
    const BoxPixels icLow = Expected("I/C LOW", nullptr);
    PressStatus();
    Tick();  // READY; I/C LOW comes next

    FirmwareInjectNoReply(firmware, 9);
    g_seen = SeenMessageBox();
    // A windowless thread timer that fires every 50 ms; it is killed once the press returns.
    UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseMessageBox);
    PressStatus();
    KillTimer(nullptr, timer);

    EXPECT_EQ(1, g_seen.boxes);
    EXPECT_EQ("Send command to F/W is failed", g_seen.text);
    // The message box has an empty caption.
    EXPECT_EQ("", g_seen.caption);
    EXPECT_EQ(GetAncestor(page, GA_ROOT), g_seen.owner);  // a box is owned by the top window
    // The failed request keeps the old list of two, and the next tick shows its second entry.
    EXPECT_EQ(2, state.panel.status.statusCount);
    Tick();
    EXPECT_TRUE(Capture() == icLow);
}

TEST_F(StatusBox, UnpluggedPrinterShowsMessage26AndSendsNothing) {
    // The device is marked unplugged, so the open fails before any request is sent.
    bus->devices[0].firmware.unplugged = true;
    FirmwareClearLog(firmware);
    g_seen = SeenMessageBox();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseMessageBox);
    PressStatus();
    KillTimer(nullptr, timer);
    EXPECT_EQ("Open USB is failed", g_seen.text);
    EXPECT_EQ(0, firmware->requestsTotal);
}

// The slot of the GDI handle table that a new font gets: freed slots are
// taken again, so after ticks that delete every font they make the slot is
// where it was, and each leaked font would push it further.
uintptr_t NextFontSlot() {
    HFONT font =
        CreateFontA(15, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    // The low 16 bits of a GDI handle index the handle table.
    const uintptr_t slot = reinterpret_cast<uintptr_t>(font) & 0xFFFF;
    DeleteObject(font);
    return slot;
}

TEST_F(StatusBox, ThousandsOfTicksLeakNoGdiObject) {
    snprintf(firmware->state.statusCodes, sizeof(firmware->state.statusCodes), "000000,201000");
    const BoxPixels coverOpen = Expected("TOP COVER OPEN ", "CLOSE TOP COVER");
    PressStatus();
    Tick();
    const uintptr_t before = NextFontSlot();
    for (int tick = 0; tick < 3000; ++tick) {
        Tick();
    }
    const uintptr_t after = NextFontSlot();
    // The slot may move a little between the two calls; leaking one font per tick over 3000 ticks
    // would move it far more than 16.
    EXPECT_LT(after > before ? after - before : before - after, 16u);
    Tick();
    // The box still draws correctly after thousands of ticks.
    EXPECT_TRUE(Capture() == coverOpen);
}

}  // namespace
