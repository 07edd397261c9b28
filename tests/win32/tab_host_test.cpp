// The tabbed windows as a user meets them in any language: every page whole
// inside its tab control, every control whole inside its page, and the
// keyboard reaching the pages. Run once per locale (see the ctest list).
#include "panel_fixture.h"

#include "model/config_items.h"

namespace {

// Converts the window's screen rectangle into the parent's client coordinates; MapWindowPoints is
// given the RECT as two POINTs, so its top-left and bottom-right corners are both mapped in place.
RECT RectIn(HWND window, HWND parent) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Shared edges count as inside, so a control whose right edge equals the outer right edge still
// passes.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Formats a rectangle for failure messages; for example, {4,30,200,90} becomes "(4,30)-(200,90)".
std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Every page of the tab control lies inside its client area below the tab
// items, and every visible control of a page inside the page.
void ExpectPagesWhole(HWND tab, const std::vector<HWND>& pages) {
    // The allowed area keeps the tab control's client left, right and bottom, but its top is the
    // bottom of item 0's rectangle, so a page that reaches up into the tab items fails.
    RECT client;
    GetClientRect(tab, &client);
    RECT item = {};
    SendMessageA(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const RECT area = {client.left, item.bottom, client.right, client.bottom};
    for (HWND page : pages) {
        // A null page fails the test and returns from this helper at once, so the pages after it
        // are not checked.
        ASSERT_NE(nullptr, page);
        const RECT pageRect = RectIn(page, tab);
        EXPECT_TRUE(Inside(pageRect, area))
            << "page " << Describe(pageRect) << " in tab area " << Describe(area);
        RECT pageClient;
        GetClientRect(page, &pageClient);
        // Walks only the page's direct children, in z-order; controls nested deeper are not
        // visited.
        for (HWND control = GetWindow(page, GW_CHILD); control != nullptr;
             control = GetWindow(control, GW_HWNDNEXT)) {
            // The style bit is tested instead of IsWindowVisible because a page behind another tab
            // is hidden, and IsWindowVisible would then report all of its controls as hidden and
            // skip them.
            if ((GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) == 0) {
                continue;
            }
            const RECT rect = RectIn(control, page);
            EXPECT_TRUE(Inside(rect, pageClient))
                << "control " << GetDlgCtrlID(control) << " " << Describe(rect) << " in page "
                << Describe(pageClient);
        }
    }
}

// Each test opens the panel from the tray into a fresh AppState and must see it shown before the
// test body runs.
class TabHost : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenPanelFromTray(&state);
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(IsWindowVisible(window));
    }
    void TearDown() override {
        // Ctrl and Shift are released first, so a failed test that left them held cannot affect
        // the next test, then the messages caused by the destruction are drained.
        SetKeys(false, false);
        DestroyWindow(window);
        Pump();
    }

    // Empties the queue without waiting. While the window exists, each message goes through
    // IsDialogMessageA first, so Tab and Ctrl+Tab become dialog navigation; after the window is
    // gone, every message is dispatched plainly.
    void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsWindow(window) || !IsDialogMessageA(window, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
    }
    // Sets the high bit (0x80) of Ctrl and Shift in this thread's keyboard state, so the key
    // handlers see them as held; the other keys keep their state.
    static void SetKeys(bool control, bool shift) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = control ? 0x80 : 0;
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    // A key pressed where the focus is, through the program's own loop.
    void Press(WPARAM key, bool control = false, bool shift = false) {
        // The modifiers must still be held when the posted WM_KEYDOWN is processed during Pump,
        // not only when it is posted, so they are cleared only afterwards; the lParam of 1 is a
        // repeat count of one.
        SetKeys(control, shift);
        PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
        Pump();
        SetKeys(false, false);
    }
    // Types the code into the admin edit as WM_CHAR messages, one character at a time; the tests
    // that use the second and third tab call this first.
    void TypeAccessCode() {
        HWND edit = GetDlgItem(window, IDC_MAIN_ADMIN_EDIT);
        SetFocus(edit);
        for (const char* key = "TRWQPLX"; *key != '\0'; ++key) {
            SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*key), 1);
        }
    }
    // Returns the 0-based index of the selected tab from TCM_GETCURSEL, which returns -1 when no
    // tab is selected.
    int Selected() { return static_cast<int>(SendMessageA(state.tabControl, TCM_GETCURSEL, 0, 0)); }

    AppState state;
    HWND window = nullptr;
};

// After the code is typed, all three pages are checked, including the two that are hidden behind
// the first tab.
TEST_F(TabHost, PanelPagesLieWholeInsideTheirTabs) {
    TypeAccessCode();
    ExpectPagesWhole(state.tabControl,
                     {state.panelPage, state.userServicePage, state.serviceModePage});
    // The buttons below the tab control stay below it and inside the window.
    RECT client;
    GetClientRect(window, &client);
    // The tab control itself must fit in the window's client area, and each button's top must be
    // at or below the tab control's bottom.
    const RECT tab = RectIn(state.tabControl, window);
    EXPECT_TRUE(Inside(tab, client));
    for (int id : {IDC_MAIN_CLOSE, IDC_MAIN_ABOUT}) {
        const RECT button = RectIn(GetDlgItem(window, id), window);
        EXPECT_TRUE(Inside(button, client)) << id;
        EXPECT_GE(button.top, tab.bottom) << id;
    }
}

// Tab pressed on the tab control must move the focus to the status control of the shown panel
// page.
TEST_F(TabHost, TabFromTheTabControlEntersTheShownPage) {
    SetFocus(state.tabControl);
    Press(VK_TAB);
    EXPECT_EQ(GetDlgItem(state.panelPage, IDC_PANEL_STATUS), GetFocus());

    // Tab walks the page's controls and then the window's own buttons.
    std::vector<int> visited;
    // The walk stops as soon as the focus leaves the panel page. The bound of 12 is one more than
    // the 11 expected ids, so a focus cycle inside the page still ends the loop and then fails the
    // comparison.
    for (int i = 0; i < 12 && GetParent(GetFocus()) == state.panelPage; ++i) {
        visited.push_back(GetDlgCtrlID(GetFocus()));
        Press(VK_TAB);
    }
    EXPECT_EQ(
        (std::vector<int>{IDC_PANEL_STATUS, IDC_PANEL_CONFIG_PAGE, IDC_PANEL_ROTATE_TONER,
                          IDC_PANEL_CHANGE_TONER, IDC_PANEL_CLEAN_UP, IDC_PANEL_APPLY,
                          IDC_PANEL_TONER_LOW_ON, IDC_PANEL_TONER_OUT_ON, IDC_PANEL_ENERGY_SAVE,
                          IDC_PANEL_AUTO_CONTINUE_OFF, IDC_PANEL_CALIBRATION_START}),
        visited);
    // The Tab after the last page control must land on the main window's Close button.
    EXPECT_EQ(GetDlgItem(window, IDC_MAIN_CLOSE), GetFocus());
    // Tabbing through changes no setting.
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(state.panelPage, IDC_PANEL_AUTO_CONTINUE_OFF));
}

// Starting from Close, Ctrl+Tab and Ctrl+PageDown move forward, while Ctrl+Shift+Tab and
// Ctrl+PageUp move back. Both directions wrap: forward from 2 gives 0, and back from 0 gives 2.
// The focus ends on the tab control.
TEST_F(TabHost, ControlTabStepsThroughTheTabs) {
    TypeAccessCode();
    SetFocus(GetDlgItem(window, IDC_MAIN_CLOSE));
    Press(VK_TAB, true);
    EXPECT_EQ(1, Selected());
    EXPECT_TRUE(IsWindowVisible(state.userServicePage));
    EXPECT_FALSE(IsWindowVisible(state.panelPage));
    Press(VK_NEXT, true);
    EXPECT_EQ(2, Selected());
    Press(VK_TAB, true);  // wraps round
    EXPECT_EQ(0, Selected());
    Press(VK_TAB, true, true);
    EXPECT_EQ(2, Selected());
    EXPECT_TRUE(IsWindowVisible(state.serviceModePage));
    Press(VK_PRIOR, true);
    EXPECT_EQ(1, Selected());
    EXPECT_EQ(state.tabControl, GetFocus());
}

// The configuration window is modal, so its checks run inside the ModalWatch callback while the
// click below is still being handled; `seen` makes only the first matching dialog count, and the
// final check requires exactly one.
TEST_F(TabHost, ConfigurationPagesLieWholeInsideTheirTabs) {
    int seen = 0;
    {
        ModalWatch watch(
            [&](HWND dialog, const std::string&) {
                // Dialogs without the configuration tab control return at once; seen++ > 0 lets
                // the first match through and turns away any later call.
                if (GetDlgItem(dialog, IDC_CONFIG_TAB) == nullptr || seen++ > 0) {
                    return;
                }
                HWND tab = GetDlgItem(dialog, IDC_CONFIG_TAB);
                ExpectPagesWhole(tab, std::vector<HWND>(state.config.pages,
                                                        state.config.pages + CONFIG_TAB_COUNT));
                RECT client;
                GetClientRect(dialog, &client);
                const RECT tabRect = RectIn(tab, dialog);
                for (int id : {IDC_CONFIG_SAVE, IDC_CONFIG_CLOSE}) {
                    const RECT button = RectIn(GetDlgItem(dialog, id), dialog);
                    EXPECT_TRUE(Inside(button, client)) << id;
                    EXPECT_GE(button.top, tabRect.bottom) << id;
                }
                // Ctrl+Tab and Tab work in the modal window too.
                SetFocus(GetDlgItem(dialog, IDC_CONFIG_SAVE));
                SetKeys(true, false);
                // The key message is built by hand and given straight to IsDialogMessageA, so it
                // is handled before the selection is checked; Ctrl is held only around that one
                // call.
                MSG key = {GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
                IsDialogMessageA(dialog, &key);
                SetKeys(false, false);
                EXPECT_EQ(1, SendMessageA(tab, TCM_GETCURSEL, 0, 0));
                EXPECT_TRUE(IsWindowVisible(state.config.pages[1]));
                EXPECT_FALSE(IsWindowVisible(state.config.pages[0]));
                PressButton(dialog, IDC_CONFIG_CLOSE);
            },
            {window});
        // Clicking the panel's configuration button opens the modal dialog; the watch's scope ends
        // right after this, before `seen` is checked.
        SendMessageA(state.panelPage, WM_COMMAND, MAKEWPARAM(IDC_PANEL_CONFIG_PAGE, BN_CLICKED), 0);
    }
    EXPECT_EQ(1, seen);
}

}  // namespace
