// The main window driven with the messages a user's actions produce: the
// tray icon's clicks and menu, the panel with its tabs, the access code, the
// ways of closing it, the About box; over the emulated printer.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emulated_platform.h"
#include "printer_states.h"
#include "modal_watch.h"
#include "resources/resource.h"
#include "shell/app_state.h"
#include "shell/main_window.h"
#include "virtual_bus.h"

namespace {

// Every call the program makes to the notification area, as the shell got it.
struct IconCall {
    // The notification-area action the program asked for, such as NIM_ADD or NIM_DELETE.
    DWORD action;
    // A copy of the caller's structure, taken up to its own cbSize; bytes past that stay zero, so
    // two calls can be compared byte for byte.
    NOTIFYICONDATAA data;
};
// A function-local static, so the list exists whenever the first call comes; SetUp empties it, so
// it holds only the calls of the running test, starting with the add made by CreateMainWindow.
std::vector<IconCall>& IconCalls() {
    static std::vector<IconCall> calls;
    return calls;
}
// What RecordIconCall answers: FALSE acts as a shell with no task bar yet. SetUp puts it back to
// TRUE, so a test that sets it affects only itself.
BOOL g_iconAnswer = TRUE;
// Put in g_notifyIcon by the fixture: it records the call and returns g_iconAnswer, and it never
// reaches the real shell, so the tests add no icon to the desktop.
BOOL WINAPI RecordIconCall(DWORD action, PNOTIFYICONDATAA data) {
    IconCall call = {action, {}};
    // Copies no more than the structure holds, whatever cbSize claims: a cbSize larger than the
    // copy is cut to sizeof, and a smaller one copies only that many bytes.
    memcpy(&call.data, data, data->cbSize <= sizeof(call.data) ? data->cbSize : sizeof(call.data));
    IconCalls().push_back(call);
    return g_iconAnswer;
}

// Every window the program brings to the front, and whether it was visible.
struct ForegroundCall {
    // The window the program asked to bring to the front.
    HWND window;
    // Sampled when the program asks, not later, so a test can tell whether the window was already
    // shown at that moment.
    bool visible;
};
// Built and cleared the same way as IconCalls.
std::vector<ForegroundCall>& ForegroundCalls() {
    static std::vector<ForegroundCall> calls;
    return calls;
}
// Records the request, then passes it on to the real SetForegroundWindow, so the window still gets
// the front and the focus checks that follow see the true outcome.
BOOL WINAPI RecordForeground(HWND window) {
    ForegroundCalls().push_back({window, IsWindowVisible(window) != FALSE});
    return SetForegroundWindow(window);
}

// Each test gets a new main window over a new emulated bus with one printer, and notification-area
// and foreground calls are routed to the recorders above. The window starts hidden, the way the
// program starts, with only its icon.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The records are cleared before the window is made, so the add done at creation is always
        // the first recorded call.
        IconCalls().clear();
        ForegroundCalls().clear();
        g_iconAnswer = TRUE;
        // Keeps the function in place before the test, so TearDown can put it back.
        original = g_notifyIcon;
        g_notifyIcon = RecordIconCall;
        g_setForegroundWindow = RecordForeground;
        // A new bus for each test, so no printer state or request log carries over from the last
        // test.
        bus = EmulatedBus();
        BusResetWithOrvane(bus);
        // A zeroed state means no tab control, no pages and counters at zero, which the tests
        // check as "not opened".
        memset(&state, 0, sizeof(state));
        state.instance = GetModuleHandleA(nullptr);
        window = CreateMainWindow(&state);
        ASSERT_NE(nullptr, window);
    }
    // The window may already be gone, since Exit destroys it. The foreground hook is restored
    // straight to SetForegroundWindow and not to a saved value.
    void TearDown() override {
        if (IsWindow(window)) {
            DestroyWindow(window);
        }
        g_notifyIcon = original;
        g_setForegroundWindow = SetForegroundWindow;
        // Drains whatever the test left posted, such as the WM_QUIT from Exit or the dialog
        // manager's Cancel, so none of it reaches the next test.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // The firmware of the first device on the bus, whose request log the tests clear and read.
    Firmware* Printer() { return &bus->devices[0].firmware; }
    // The same message the shell sends for the icon: the icon's id in wParam and the mouse message
    // in lParam.
    void DoubleClickIcon() { SendMessageA(window, WM_TRAYNOTIFY, IDI_TELVANE, WM_LBUTTONDBLCLK); }
    // Notification code 0, the way a menu item or accelerator reports.
    void Command(int id) { SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    int TabCount() {
        return static_cast<int>(SendMessageA(state.tabControl, TCM_GETITEMCOUNT, 0, 0));
    }
    // The buffer holds 63 characters plus the terminator; a longer tab text comes back cut short.
    std::string TabText(int index) {
        char text[64] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        SendMessageA(state.tabControl, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    std::string Text(HWND control) {
        char text[256] = {};
        GetWindowTextA(control, text, sizeof(text));
        return text;
    }
    // TCM_SETCURSEL alone does not notify the owner, so the TCN_SELCHANGE a click would produce is
    // sent by hand. Without it the selection moves but the pages do not swap.
    void SelectTab(int index) {
        SendMessageA(state.tabControl, TCM_SETCURSEL, index, 0);
        NMHDR header = {state.tabControl, IDC_MAIN_TAB, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(window, WM_NOTIFY, IDC_MAIN_TAB, reinterpret_cast<LPARAM>(&header));
    }
    // The ASSERT stops only this helper; the test goes on, so callers that need the window must
    // not rely on it halting.
    void OpenPanel() {
        DoubleClickIcon();
        ASSERT_TRUE(IsWindowVisible(window));
    }
    HWND AdminEdit() { return GetDlgItem(window, IDC_MAIN_ADMIN_EDIT); }
    // Each character goes to the edit box as WM_CHAR with a repeat count of 1. This skips the
    // keyboard and the focus, so it works while another program is in front.
    void Type(const char* keys) {
        for (const char* key = keys; *key != '\0'; ++key) {
            SendMessageA(AdminEdit(), WM_CHAR, static_cast<unsigned char>(*key), 1);
        }
    }
    // Pages not made yet, such as Service Mode before the access code, are null and skipped, so
    // the result lists only the pages actually on screen.
    std::vector<HWND> VisiblePages() {
        std::vector<HWND> visible;
        for (HWND page : {state.panelPage, state.userServicePage, state.serviceModePage}) {
            if (page != nullptr && IsWindowVisible(page)) {
                visible.push_back(page);
            }
        }
        return visible;
    }

    // Set again in each SetUp; Printer() goes through it.
    VirtualBus* bus = nullptr;
    AppState state;
    HWND window = nullptr;
    // The notification function in place before this test, restored in TearDown.
    NotifyIconFunction original = nullptr;
};

// A key pressed on the keyboard, as the system delivers it to the window in
// the foreground.
void PressKey(WORD key) {
    // One key down and its key up in a single SendInput. The system gives them to the foreground
    // window, so the target must have the front for the key to reach it.
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = key;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

// Runs a message loop for `milliseconds` so real key input, activation and posted work get
// handled. Messages go through the dialog manager first, as in a dialog's own loop, so Tab, Enter
// and Esc act as they would for a user.
void PumpFor(HWND dialog, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    MSG message;
    // The unsigned subtraction gives the right elapsed time even if the tick count wraps in
    // between.
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The IsWindow check lets the loop keep dispatching after the dialog is destroyed.
            if (!IsWindow(dialog) || !IsDialogMessageA(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        Sleep(10);
    }
}

// The icon's life: added once at creation, added again with the same data when the task bar is
// made again, and deleted on Exit.
TEST_F(MainWindow, IconIsAddedAtStartAgainWhenTheTaskBarReturnsAndRemovedOnExit) {
    ASSERT_EQ(1u, IconCalls().size());
    const IconCall added = IconCalls()[0];  // a copy: the list grows
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), added.action);
    EXPECT_EQ(88u, added.data.cbSize);
    EXPECT_EQ(window, added.data.hWnd);
    EXPECT_EQ(103u, added.data.uID);
    EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP), added.data.uFlags);
    EXPECT_EQ(static_cast<UINT>(WM_TRAYNOTIFY), added.data.uCallbackMessage);
    EXPECT_NE(nullptr, added.data.hIcon);
    EXPECT_STREQ("Telvane", added.data.szTip);

    // Explorer restarted: the icon it had is gone and is added again.
    SendMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    ASSERT_EQ(2u, IconCalls().size());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), IconCalls()[1].action);
    // The re-added icon must carry the same data as the first add, compared byte for byte over the
    // first 88 bytes, the size the program declares in cbSize.
    EXPECT_EQ(0, memcmp(&added.data, &IconCalls()[1].data, 88));

    Command(IDM_EXIT);
    ASSERT_EQ(3u, IconCalls().size());
    EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), IconCalls()[2].action);
    EXPECT_EQ(103u, IconCalls()[2].data.uID);
}

// A first add the shell refuses is not lost: the TaskbarCreated broadcast makes the program try
// again.
TEST_F(MainWindow, IconRefusedAtStartIsAddedWhenTheTaskBarComes) {
    DestroyWindow(window);
    IconCalls().clear();
    g_iconAnswer = FALSE;  // no task bar yet
    window = CreateMainWindow(&state);
    // The refused attempt is still recorded, so the retry is the second call.
    ASSERT_EQ(1u, IconCalls().size());
    g_iconAnswer = TRUE;
    SendMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    ASSERT_EQ(2u, IconCalls().size());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), IconCalls()[1].action);
}

// The tray menu driven from the keyboard: `keys` are pressed once the menu
// is up; the menu is closed by force if they did not close it.
int ShowMenuAndPress(HWND window, const std::vector<WORD>& keys) {
    int menus = 0;
    int ticks = 0;
    ModalWatch watch(
        [&](HWND, const std::string& className) {
            if (className != "#32768") {
                return;
            }
            // Keys are pressed only on the first report; later reports only count, so a menu the
            // keys did close is not pressed twice.
            if (++ticks == 1) {
                ++menus;
                for (WORD key : keys) {
                    PressKey(key);
                }
            } else if (ticks > 20) {
                EndMenu();  // the keys did not reach the menu
            }
        },
        {window});
    SendMessageA(window, WM_TRAYNOTIFY, IDI_TELVANE, WM_RBUTTONUP);
    return ticks > 20 ? -1 : menus;
}

// With no item highlighted, the first Down highlights the first item, Open Panel, and a second
// Down moves to Exit.
TEST_F(MainWindow, TrayMenuAnswersTheKeyboardAndTheOpenedPanelIsActive) {
    EXPECT_EQ(1, ShowMenuAndPress(window, {VK_ESCAPE}));
    EXPECT_FALSE(IsWindowVisible(window));

    EXPECT_EQ(1, ShowMenuAndPress(window, {VK_DOWN, VK_RETURN}));  // Open Panel
    ASSERT_TRUE(IsWindowVisible(window));
    // Gives activation time to settle before the foreground and active window are read.
    PumpFor(window, 200);
    EXPECT_EQ(window, GetForegroundWindow());
    EXPECT_EQ(window, GetActiveWindow());
    // Esc goes to the panel: it hides.
    PressKey(VK_ESCAPE);
    PumpFor(window, 300);
    EXPECT_FALSE(IsWindowVisible(window));

    EXPECT_EQ(1, ShowMenuAndPress(window, {VK_DOWN, VK_DOWN, VK_RETURN}));  // Exit
    EXPECT_FALSE(IsWindow(window));
}

// With no printer, the first opening waits on a Retry or Cancel question. A second double click
// and an Open Panel command arrive through that question's loop, and the test checks that they
// start no second opening, and so no second box.
TEST_F(MainWindow, DoubleClickWhileTheOpeningAsksStartsNoSecondOpening) {
    BusReset(bus);  // no printer: the opening asks Retry or Cancel
    std::vector<HWND> boxes;
    int ticks = 0;
    {
        ModalWatch watch(
            [&](HWND box, const std::string& className) {
                if (className != "#32770") {
                    return;
                }
                if (std::find(boxes.begin(), boxes.end(), box) == boxes.end()) {
                    boxes.push_back(box);
                }
                if (++ticks == 1) {
                    // Posted and not sent, so they come through the question's modal loop, as a
                    // user's click would.
                    PostMessageA(window, WM_TRAYNOTIFY, IDI_TELVANE, WM_LBUTTONDBLCLK);
                    PostMessageA(window, WM_COMMAND, IDM_OPEN_PANEL, 0);
                } else if (ticks == 5) {
                    PressButton(box, IDCANCEL);
                }
            },
            {window});
        DoubleClickIcon();
    }
    // One box across all reports: the repeated requests did not open a second question.
    EXPECT_EQ(1u, boxes.size());
    EXPECT_FALSE(IsWindowVisible(window));
    // Once the question is answered the icon opens the panel again.
    BusAddOrvane(bus);
    DoubleClickIcon();
    EXPECT_TRUE(IsWindowVisible(window));
}

// Setting variant 2 on the printer shows that the value in the state is the one read during the
// opening and not a default.
TEST_F(MainWindow, OpeningThePanelReadsTheVariantAndShowsTheCentredTabbedWindow) {
    Printer()->state.variant = 2;
    FirmwareClearLog(Printer());
    OpenPanel();

    // The opening sends exactly one request to the printer, with these request and length values.
    ASSERT_EQ(1, Printer()->logCount);
    EXPECT_EQ(80, Printer()->log[0].request);
    EXPECT_EQ(4, Printer()->log[0].length);
    EXPECT_EQ(2, state.service.printerVariant);
    EXPECT_EQ(2, BusOpenHandles(bus)) << "the panel leaves the connection open";
    EXPECT_EQ(1, state.panelShown);

    EXPECT_EQ("Telvane Utility", Text(window));
    EXPECT_EQ("About", Text(GetDlgItem(window, IDC_MAIN_ABOUT)));
    EXPECT_EQ("Close", Text(GetDlgItem(window, IDC_MAIN_CLOSE)));
    ASSERT_EQ(2, TabCount());
    EXPECT_EQ("Panel", TabText(0));
    EXPECT_EQ("User Service", TabText(1));
    EXPECT_EQ(std::vector<HWND>{state.panelPage}, VisiblePages());
    EXPECT_EQ(state.tabControl, GetParent(state.panelPage));

    // Centred on the screen: left = (screen width - window width) / 2 in integer pixels; for
    // example a 1024-pixel screen and a 400-pixel window give 312.
    RECT rect;
    GetWindowRect(window, &rect);
    HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ((GetDeviceCaps(screen, HORZRES) - (rect.right - rect.left)) / 2, rect.left);
    EXPECT_EQ((GetDeviceCaps(screen, VERTRES) - (rect.bottom - rect.top)) / 2, rect.top);
    DeleteDC(screen);

    // Each page fills the tab control below its tabs, 5 pixels in.
    RECT client, item, page;
    GetClientRect(state.tabControl, &client);
    SendMessageA(state.tabControl, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    for (HWND each : {state.panelPage, state.userServicePage}) {
        GetWindowRect(each, &page);
        // Turns the page's screen rectangle, read as its two corner points, into the tab control's
        // client coordinates, so it can be compared with the client area.
        MapWindowPoints(nullptr, state.tabControl, reinterpret_cast<POINT*>(&page), 2);
        EXPECT_EQ(client.left + 5, page.left);
        // Top edge below the tab row: client top + height of the first tab + 5; with a 20-pixel
        // tab and a top of 0 that is 25.
        EXPECT_EQ(client.top + (item.bottom - item.top) + 5, page.top);
        EXPECT_EQ(client.right - 5, page.right);
        EXPECT_EQ(client.bottom - 5, page.bottom);
    }
}

// A second double click on a shown panel sends no request and keeps the same page window, so
// nothing is rebuilt.
TEST_F(MainWindow, DoubleClickWhileShownDoesNothing) {
    OpenPanel();
    HWND panelPage = state.panelPage;
    FirmwareClearLog(Printer());
    DoubleClickIcon();
    EXPECT_EQ(0, Printer()->requestsTotal);
    EXPECT_EQ(panelPage, state.panelPage);
    EXPECT_EQ(2, TabCount());
}

// Each question is answered Cancel. The watch stays open across both double clicks, so the second
// attempt's box is recorded too.
TEST_F(MainWindow, CancelOnOpenFailureLeavesItHiddenAndTheNextDoubleClickTriesAgain) {
    BusReset(bus);  // no printer
    std::vector<SeenBox> boxes;
    {
        ModalWatch watch(
            [&](HWND box, const std::string&) {
                boxes.push_back(ReadMessageBox(box));
                PressButton(box, IDCANCEL);
            },
            {window});
        DoubleClickIcon();
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_EQ(0, state.panelShown);
        DoubleClickIcon();
    }
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Open USB is failed", boxes[0].text);
    // The message box has an empty title.
    EXPECT_EQ("", boxes[0].caption);
    EXPECT_EQ(window, boxes[0].owner);
    EXPECT_EQ((std::vector<int>{IDRETRY, IDCANCEL}), boxes[0].buttons);
    // A failed opening made no tab control, so no contents were built.
    EXPECT_EQ(nullptr, state.tabControl);
}

// The first Retry fails again with no printer. The printer is added while the second question
// waits, so the retry after it opens the panel, after exactly two boxes.
TEST_F(MainWindow, RetryAfterThePrinterIsPluggedInOpensThePanel) {
    BusReset(bus);
    int boxes = 0;
    {
        ModalWatch watch(
            [&](HWND box, const std::string&) {
                if (++boxes == 2) {
                    BusAddOrvane(bus);  // plugged in while the question waits
                }
                PressButton(box, IDRETRY);
            },
            {window});
        DoubleClickIcon();
    }
    EXPECT_EQ(2, boxes);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(1, state.panelShown);
}

// The variant is set to 7 beforehand, so falling back to 0 shows up. The printer gives no reply to
// request 80.
TEST_F(MainWindow, VariantWithoutReplyShowsMessage25AndStillOpensWithVariantZero) {
    state.service.printerVariant = 7;
    FirmwareInjectNoReply(Printer(), 80);
    std::vector<SeenBox> boxes;
    {
        ModalWatch watch(
            [&](HWND box, const std::string&) {
                boxes.push_back(ReadMessageBox(box));
                PressButton(box, IDOK);
            },
            {window});
        DoubleClickIcon();
    }
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Send command to F/W is failed", boxes[0].text);
    EXPECT_EQ(std::vector<int>{IDOK}, boxes[0].buttons);
    EXPECT_EQ(0, state.service.printerVariant);
    EXPECT_TRUE(IsWindowVisible(window));
}

// Each of the four ways is tried on a freshly opened panel. Afterwards the window still exists,
// hidden, with panelShown back at 0, so the next way starts from the same point.
TEST_F(MainWindow, EveryWayOfClosingOnlyHidesTheWindow) {
    const std::vector<std::pair<const char*, MSG>> closings = {
        {"Close button", {window, WM_COMMAND, MAKEWPARAM(IDC_MAIN_CLOSE, BN_CLICKED), 0, 0, {}}},
        {"Esc", {window, WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}}},
        {"close box", {window, WM_SYSCOMMAND, SC_CLOSE, 0, 0, {}}},
        {"Alt+F4", {window, WM_CLOSE, 0, 0, 0, {}}},
    };
    for (const auto& closing : closings) {
        OpenPanel();
        MSG message = closing.second;
        // A key has to pass through the dialog manager, as a real Esc would, aimed at the control
        // that holds the focus, or at the window when nothing does.
        if (message.message == WM_KEYDOWN) {
            message.hwnd = GetFocus() != nullptr ? GetFocus() : window;
            IsDialogMessageA(window, &message);
        } else {
            SendMessageA(window, message.message, message.wParam, message.lParam);
        }
        // The dialog manager answers WM_CLOSE with a posted Cancel command.
        MSG pending;
        while (PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageA(window, &pending)) {
                DispatchMessageA(&pending);
            }
        }
        EXPECT_TRUE(IsWindow(window)) << closing.first;
        EXPECT_FALSE(IsWindowVisible(window)) << closing.first;
        EXPECT_EQ(0, state.panelShown) << closing.first;
    }
}

// Only the selected tab's page is visible after each switch, in either direction.
TEST_F(MainWindow, SwitchingTabsShowsExactlyOnePage) {
    OpenPanel();
    SelectTab(1);
    EXPECT_EQ(std::vector<HWND>{state.userServicePage}, VisiblePages());
    SelectTab(0);
    EXPECT_EQ(std::vector<HWND>{state.panelPage}, VisiblePages());
}

// Named states of the emulated printer, as a person starting
// telvane-emulated.exe /printer:NAME meets them.
TEST_F(MainWindow, NamedPrinterStatesShowWhatTheyName) {
    std::vector<std::string> texts;
    // The main window is itself a dialog-class window, so it is left out. A box with more than one
    // button is answered Cancel and the rest OK, which ends every question without a retry.
    auto answer = [&](HWND box, const std::string& className) {
        if (className == "#32770" && box != window) {
            texts.push_back(ReadMessageBox(box).text);
            PressButton(box, ReadMessageBox(box).buttons.size() > 1 ? IDCANCEL : IDOK);
        }
    };
    ASSERT_TRUE(ApplyPrinterState(bus, "unplugged"));
    {
        ModalWatch watch(answer, {window});
        DoubleClickIcon();
    }
    EXPECT_EQ(std::vector<std::string>{"Open USB is failed"}, texts);
    EXPECT_FALSE(IsWindowVisible(window));

    texts.clear();
    ASSERT_TRUE(ApplyPrinterState(bus, "silent"));
    {
        ModalWatch watch(answer, {window});
        DoubleClickIcon();
    }
    EXPECT_EQ(std::vector<std::string>{"Send command to F/W is failed"}, texts);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(0, state.service.printerVariant);
    Command(IDC_MAIN_CLOSE);

    // Variant 2, read when the panel opens first, hides Energy Save.
    DestroyWindow(window);
    // A new state and window, so the variant comes from the "variant2" printer when the panel
    // opens and not from the earlier state.
    memset(&state, 0, sizeof(state));
    state.instance = GetModuleHandleA(nullptr);
    window = CreateMainWindow(&state);
    ASSERT_TRUE(ApplyPrinterState(bus, "variant2"));
    OpenPanel();
    EXPECT_EQ(2, state.service.printerVariant);
    // Under variant 2 the Energy Save list is both hidden and left empty.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(state.userServicePage, IDC_USER_ENERGY_SAVE)));
    EXPECT_EQ(0,
              SendDlgItemMessageA(state.userServicePage, IDC_USER_ENERGY_SAVE, CB_GETCOUNT, 0, 0));
}

// Hiding the panel keeps its pages, so a slider value set before Close is still in the state, the
// value label and the slider when it opens again.
TEST_F(MainWindow, ServiceSettingsSurviveHidingThePanel) {
    OpenPanel();
    HWND slider = GetDlgItem(state.userServicePage, IDC_USER_TOP_PLAIN);
    SendMessageA(state.userServicePage, WM_HSCROLL, MAKEWPARAM(3, 0),
                 reinterpret_cast<LPARAM>(slider));  // page right: 5
    Command(IDC_MAIN_CLOSE);
    ASSERT_FALSE(IsWindowVisible(window));
    OpenPanel();
    EXPECT_EQ(5, state.service.settings.adjustments.topAdjustPlain);
    EXPECT_EQ("5", Text(GetDlgItem(state.userServicePage, IDC_USER_TOP_PLAIN_VALUE)));
    EXPECT_EQ(5, SendMessageA(slider, TBM_GETPOS, 0, 0));
}

TEST_F(MainWindow, AccessCodeTypedBlindAddsServiceModeOnceAndKeepsTheSelectedTab) {
    OpenPanel();
    SelectTab(1);
    // Alt+A, the label's mnemonic, moves the focus into the invisible box.
    MSG altA = {window, WM_SYSCHAR, 'a', 0x20000000, 0, {}};
    IsDialogMessageA(window, &altA);
    EXPECT_EQ(AdminEdit(), GetFocus());

    // The full code, typed the way a user types it, while User Service is selected.
    Type("TRWQPLX");
    ASSERT_EQ(3, TabCount());
    EXPECT_EQ("Service Mode", TabText(2));
    EXPECT_EQ(1, state.serviceModeShown);
    // Adding the tab keeps the current selection; Service Mode is not selected for the user.
    EXPECT_EQ(1, SendMessageA(state.tabControl, TCM_GETCURSEL, 0, 0));
    EXPECT_EQ(std::vector<HWND>{state.userServicePage}, VisiblePages());

    HWND serviceMode = state.serviceModePage;
    SetFocus(window);
    SetFocus(AdminEdit());  // the box starts empty on each visit
    EXPECT_EQ("", Text(AdminEdit()));
    // Typing the code a second time adds no tab and keeps the same page window.
    Type("TRWQPLX");
    EXPECT_EQ(3, TabCount());
    EXPECT_EQ(serviceMode, state.serviceModePage);

    SelectTab(2);
    EXPECT_EQ(std::vector<HWND>{serviceMode}, VisiblePages());
}

TEST_F(MainWindow, OnlyTheExactCodeOpensServiceMode) {
    OpenPanel();
    // Lower case, one lower-case letter, a leading blank, an extra leading letter and one letter
    // short: none of them may open the tab.
    const char* typed[] = {"trwqplx", "TRWQPlX", " TRWQPLX", "ATRWQPLX", "TRWQPL"};
    for (const char* keys : typed) {
        SetFocus(window);
        SetFocus(AdminEdit());
        Type(keys);
        EXPECT_EQ(2, TabCount()) << keys;
    }
    // With a character after it, the whole text is no match either.
    SetWindowTextA(AdminEdit(), "TRWQPLXA");
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_MAIN_ADMIN_EDIT, EN_CHANGE),
                 reinterpret_cast<LPARAM>(AdminEdit()));
    EXPECT_EQ(2, TabCount());
    EXPECT_EQ(0, state.serviceModeShown);

    // The box takes ten characters at the most.
    SetFocus(window);
    SetFocus(AdminEdit());
    // Twelve characters typed and ten kept, so the extra ones are dropped.
    Type("ABCDEFGHIJKL");
    EXPECT_EQ("ABCDEFGHIJ", Text(AdminEdit()));
}

TEST_F(MainWindow, DismissingTheTrayMenuChangesNothing) {
    FirmwareClearLog(Printer());
    std::vector<std::string> items;
    {
        ModalWatch watch(
            [&](HWND menuWindow, const std::string& className) {
                // The items are read only from the first report; items is no longer empty after
                // that, so later reports do nothing.
                if (className != "#32768" || !items.empty()) {
                    return;
                }
                HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
                for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                    char text[64] = {};
                    // Read by position; the menu's own item ids play no part.
                    GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
                    items.push_back(text);
                }
                EndMenu();
            },
            {window});
        SendMessageA(window, WM_TRAYNOTIFY, IDI_TELVANE, WM_RBUTTONUP);
    }
    EXPECT_EQ((std::vector<std::string>{"Open Panel", "Exit"}), items);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindow(window));
    // Showing and dismissing the menu sends nothing to the printer.
    EXPECT_EQ(0, Printer()->requestsTotal);
}

TEST_F(MainWindow, OpenPanelFromTheMenuOpensIt) {
    Command(IDM_OPEN_PANEL);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(1, state.panelShown);
}

TEST_F(MainWindow, ExitEndsTheLoopWithZeroEvenWhileThePanelIsShown) {
    OpenPanel();
    Command(IDM_EXIT);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(0, state.panelShown);
    MSG message;
    // Only WM_QUIT is looked for, and its wParam is the exit code the loop would return.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, message.wParam);
}

TEST_F(MainWindow, AboutBoxShowsNameAndVersionAndOnlyItsButtonClosesIt) {
    OpenPanel();
    struct Seen {
        std::string product, version, button, caption;
        RECT rect;
        // The number of times the About box was reported; the posted Enter and Esc are judged on
        // the second.
        int ticks = 0;
        bool survivedEnterAndEsc = false;
    } seen;
    {
        ModalWatch watch(
            [&](HWND box, const std::string& className) {
                if (className != "#32770" || GetDlgItem(box, IDC_ABOUT_PRODUCT) == nullptr) {
                    return;
                }
                if (++seen.ticks == 1) {
                    seen.product = Text(GetDlgItem(box, IDC_ABOUT_PRODUCT));
                    seen.version = Text(GetDlgItem(box, IDC_ABOUT_VERSION));
                    seen.button = Text(GetDlgItem(box, IDC_ABOUT_CLOSE));
                    seen.caption = Text(box);
                    GetWindowRect(box, &seen.rect);
                    // IDOK and IDCANCEL, the commands Enter and Esc produce, are posted. If either
                    // closed the box there would be no second report.
                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                } else if (seen.ticks == 2) {
                    seen.survivedEnterAndEsc = true;
                    PressButton(box, IDC_ABOUT_CLOSE);
                }
            },
            {window, state.panelPage, state.userServicePage});
        Command(IDC_MAIN_ABOUT);
    }
    EXPECT_EQ("Display Panel for Orvane 44C", seen.product);
    EXPECT_EQ("V0.26", seen.version);
    EXPECT_EQ("Close", seen.button);
    EXPECT_EQ("About", seen.caption);
    EXPECT_TRUE(seen.survivedEnterAndEsc);
    HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    // Only the horizontal centring is checked here, with the same formula as for the panel window.
    EXPECT_EQ((GetDeviceCaps(screen, HORZRES) - (seen.rect.right - seen.rect.left)) / 2,
              seen.rect.left);
    DeleteDC(screen);
}

// The requests the printer got since its log was cleared.
std::vector<int> RequestsOf(const Firmware* firmware) {
    std::vector<int> requests;
    for (int i = 0; i < firmware->logCount; ++i) {
        requests.push_back(firmware->log[i].request);
    }
    return requests;
}

// Enter on a focused push button of a page presses it, as Space does; on a
// radio button it presses nothing, though one of them has the About button's
// id. Real key presses, through the panel window's dialog manager.
TEST_F(MainWindow, EnterPressesTheFocusedButtonOfAPageAndNothingElse) {
    OpenPanel();
    PumpFor(window, 200);
    // Each case gives a tab, the control that gets the focus, the exact requests expected after
    // Enter, and the number of boxes it brings.
    const struct {
        int tab;
        int control;
        std::vector<int> requests;  // the first ones
        size_t boxes;
    } cases[] = {
        {0, IDC_PANEL_APPLY, {19, 15, 16, 17}, 1},
        {0, IDC_PANEL_STATUS, {9}, 0},
        {0, IDC_PANEL_TONER_LOW_OFF, {}, 0},  // a radio button with the id of About
        {0, IDC_PANEL_CHANGE_TONER, {}, 0},
        {1, IDC_USER_PRINT_PATTERN1, {39}, 1},
        {1, IDC_USER_DOWNLOAD, {13, 13, 13, 13, 20, 22, 24}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("control " + std::to_string(c.control));
        SelectTab(c.tab);
        HWND page = c.tab == 0 ? state.panelPage : state.userServicePage;
        // With lParam TRUE, wParam is the handle of the control to focus, so the focus moves the
        // way the dialog manager moves it.
        SendMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(page, c.control)),
                     TRUE);
        ASSERT_EQ(GetDlgItem(page, c.control), GetFocus());
        FirmwareClearLog(Printer());
        std::vector<std::string> boxes;
        {
            ModalWatch watch(
                [&](HWND box, const std::string& className) {
                    if (className == "#32770") {
                        boxes.push_back(ReadMessageBox(box).text);
                        // The About box is closed with its own button, since it ignores IDOK;
                        // every other box with OK.
                        PressButton(box, GetDlgItem(box, IDC_ABOUT_CLOSE) ? IDC_ABOUT_CLOSE : IDOK);
                    }
                },
                {window, state.panelPage, state.userServicePage});
            PressKey(VK_RETURN);
            // Long enough for the button's work and any box it brings to finish before the log is
            // read.
            PumpFor(window, 400);
        }
        EXPECT_EQ(c.requests, RequestsOf(Printer()));
        EXPECT_EQ(c.boxes, boxes.size());
        EXPECT_TRUE(IsWindowVisible(window)) << "Enter does not close the panel";
    }
}

// The panel opened from the icon while another program has the keyboard is
// the active window, and the keys go to it. Windows gives the front to the
// program the shell notified only when it asks, once its window is shown;
// Wine gives it anyway, so the asking is checked too.
TEST_F(MainWindow, PanelOpenedFromTheIconIsActiveAndTakesTheKeyboard) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION other = {};
    char command[] = "notepad.exe";
    ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &other));
    WaitForInputIdle(other.hProcess, 5000);
    DWORD foregroundProcess = 0;
    for (int waited = 0; waited < 5000 && foregroundProcess != other.dwProcessId; waited += 50) {
        Sleep(50);
        GetWindowThreadProcessId(GetForegroundWindow(), &foregroundProcess);
    }
    EXPECT_EQ(other.dwProcessId, foregroundProcess) << "the other program has the keyboard";

    OpenPanel();
    // The last foreground request must name the panel and come after it was shown, since only such
    // a request gets the front on Windows.
    ASSERT_FALSE(ForegroundCalls().empty()) << "the panel asks for the front";
    EXPECT_EQ(window, ForegroundCalls().back().window);
    EXPECT_TRUE(ForegroundCalls().back().visible) << "after it is shown";
    PumpFor(window, 300);
    EXPECT_EQ(window, GetForegroundWindow());
    EXPECT_EQ(window, GetActiveWindow());
    HWND before = GetFocus();
    // The focus starts inside the panel, so the Tab key below is handled by it.
    ASSERT_TRUE(before == window || IsChild(window, before));
    PressKey(VK_TAB);
    PumpFor(window, 200);
    HWND after = GetFocus();
    EXPECT_NE(before, after) << "Tab moves the focus";
    EXPECT_TRUE(IsChild(window, after));

    // The other program is ended and its handles closed, so it does not outlive the test.
    TerminateProcess(other.hProcess, 0);
    WaitForSingleObject(other.hProcess, 5000);
    CloseHandle(other.hThread);
    CloseHandle(other.hProcess);
}

// The About box from the keyboard: its button has the focus and Space
// presses it; Enter and Esc, like every command but the button's, leave the
// box open.
TEST_F(MainWindow, AboutBoxClosesWithSpaceOnItsButtonAndNotWithEnterOrEsc) {
    OpenPanel();
    PumpFor(window, 200);
    int ticks = 0;
    bool openAfterEnterAndEsc = false;
    {
        ModalWatch watch(
            [&](HWND box, const std::string& className) {
                if (className != "#32770" || GetDlgItem(box, IDC_ABOUT_CLOSE) == nullptr) {
                    return;
                }
                ++ticks;
                // On the first report the Close button must hold the focus. Esc and Enter are
                // pressed while it is up.
                if (ticks == 1) {
                    EXPECT_EQ(GetDlgItem(box, IDC_ABOUT_CLOSE), GetFocus());
                    PressKey(VK_ESCAPE);
                    PressKey(VK_RETURN);
                } else if (ticks == 8) {
                    openAfterEnterAndEsc = true;
                    PressKey(VK_SPACE);
                } else if (ticks > 40) {
                    PressButton(box, IDC_ABOUT_CLOSE);  // Space did not reach it
                }
            },
            {window, state.panelPage, state.userServicePage});
        Command(IDC_MAIN_ABOUT);
    }
    EXPECT_TRUE(openAfterEnterAndEsc);
    EXPECT_LT(ticks, 40) << "Space on Close closes the box";
}

}  // namespace
