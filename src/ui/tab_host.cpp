#include "ui/tab_host.h"

#include <commctrl.h>

#include "ui/ui_text.h"

namespace {

const int kPageMargin = 5;

bool IsPage(HWND window) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    return lstrcmpA(className, "#32770") == 0;
}

RECT RectIn(HWND window, HWND parent) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The part of the tab control's client area that a page covers: below the
// tab items, 5 pixels in on every side.
RECT PageArea(HWND tab) {
    RECT client = {};
    GetClientRect(tab, &client);
    RECT first = {};
    SendMessageA(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const int itemHeight = first.bottom - first.top;
    return RECT{client.left + kPageMargin, client.top + itemHeight + kPageMargin,
                client.right - kPageMargin, client.bottom - kPageMargin};
}

void PlacePage(HWND page, const RECT& area) {
    MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void PlacePages(HWND tab) {
    const RECT area = PageArea(tab);
    for (HWND child = GetWindow(tab, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsPage(child)) {
            PlacePage(child, area);
        }
    }
}

void Resize(HWND window, int dw, int dh) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left + dw, rect.bottom - rect.top + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The templates are laid out for Windows' Tahoma; where the font in use is
// larger (Wine's substitute, large fonts), a page would be cut off at the
// bottom of the tab area. Grow the tab control and its window instead, and
// move the buttons below or beside it along.
void GrowTabHost(HWND tab, int dw, int dh) {
    HWND owner = GetParent(tab);
    const RECT tabRect = RectIn(tab, owner);
    for (HWND child = GetWindow(owner, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == tab) {
            continue;
        }
        const RECT rect = RectIn(child, owner);
        const int dx = rect.left >= tabRect.right ? dw : 0;
        const int dy = rect.top >= tabRect.bottom ? dh : 0;
        if (dx != 0 || dy != 0) {
            SetWindowPos(child, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    Resize(tab, dw, dh);
    Resize(owner, dw, dh);
}

// Makes the page area at least as large as a page of this size.
void FitPage(HWND tab, int width, int height) {
    const RECT area = PageArea(tab);
    const int dw = width - (area.right - area.left);
    const int dh = height - (area.bottom - area.top);
    if (dw > 0 || dh > 0) {
        GrowTabHost(tab, dw > 0 ? dw : 0, dh > 0 ? dh : 0);
        PlacePages(tab);
    }
}

// ---- Keyboard ----

bool KeyDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// The hosted tab control of a top-level window: the one that is a container.
HWND HostedTab(HWND root) {
    for (HWND child = GetWindow(root, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        GetClassNameA(child, className, sizeof(className));
        if (lstrcmpiA(className, WC_TABCONTROLA) == 0 &&
            (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0) {
            return child;
        }
    }
    return nullptr;
}

HWND FirstTabStop(HWND page) {
    for (HWND child = GetWindow(page, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        if ((style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE)) {
            return child;
        }
    }
    return nullptr;
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp step through the tabs,
// as in the system's own tabbed dialogs; the owner hears of it as of a click.
void StepTab(HWND tab, int step) {
    const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
    if (count <= 0) {
        return;
    }
    const int current = static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0));
    SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>((current + step + count) % count), 0);
    NMHDR header = {tab, static_cast<UINT_PTR>(GetDlgCtrlID(tab)),
                    static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(GetParent(tab), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    SetFocus(tab);
}

bool HandleTabHostKey(const MSG* message) {
    if (message->message != WM_KEYDOWN) {
        return false;
    }
    const WPARAM key = message->wParam;
    if (key != VK_TAB && key != VK_NEXT && key != VK_PRIOR) {
        return false;
    }
    HWND tab = HostedTab(GetAncestor(message->hwnd, GA_ROOT));
    if (tab == nullptr) {
        return false;
    }
    if (KeyDown(VK_CONTROL)) {
        const bool back = key == VK_PRIOR || (key == VK_TAB && KeyDown(VK_SHIFT));
        StepTab(tab, back ? -1 : 1);
        return true;
    }
    // The pages are children of the tab control, so the dialog manager would
    // go on to the next button: Tab on the tab control enters its page.
    if (key == VK_TAB && !KeyDown(VK_SHIFT) && message->hwnd == tab) {
        HWND page = ShownTabPage(tab);
        HWND first = page != nullptr ? FirstTabStop(page) : nullptr;
        if (first != nullptr) {
            SendMessageA(GetParent(tab), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
            return true;
        }
    }
    return false;
}

// Sees every message a dialog's keyboard handling is about to process, in
// the program's own loop and in modal dialogs alike.
LRESULT CALLBACK TabHostKeyFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && HandleTabHostKey(reinterpret_cast<const MSG*>(lParam))) {
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void WatchTabHostKeys() {
    static HHOOK filter = nullptr;
    if (filter == nullptr) {
        filter = SetWindowsHookExA(WH_MSGFILTER, TabHostKeyFilter, nullptr, GetCurrentThreadId());
    }
}

}  // namespace

HWND AddTabPage(HINSTANCE instance, HWND tab, int dialogId, UINT caption, int index,
                DLGPROC procedure, void* record) {
    // A container: Tab and Shift+Tab walk into the shown page's controls.
    SetWindowLongA(tab, GWL_EXSTYLE, GetWindowLongA(tab, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    WatchTabHostKeys();

    char text[UI_TEXT_SIZE] = {};
    LoadStringA(instance, caption, text, UI_TEXT_SIZE);
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));

    HWND page = procedure != nullptr
                    ? CreateDialogParamA(instance, MAKEINTRESOURCEA(dialogId), tab, procedure,
                                         reinterpret_cast<LPARAM>(record))
                    : CreateDialogParamA(instance, MAKEINTRESOURCEA(dialogId), tab, nullptr, 0);
    RECT natural = {};
    GetWindowRect(page, &natural);
    FitPage(tab, natural.right - natural.left, natural.bottom - natural.top);
    PlacePage(page, PageArea(tab));
    ShowWindow(page, SW_HIDE);
    return page;
}

void ShowTabPage(const HWND* pages, int count, int index) {
    for (int i = 0; i < count; ++i) {
        if (pages[i] != nullptr) {
            ShowWindow(pages[i], SW_HIDE);
        }
    }
    if (index >= 0 && index < count && pages[index] != nullptr) {
        ShowWindow(pages[index], SW_SHOW);
    }
}

HWND ShownTabPage(HWND tab) {
    for (HWND child = GetWindow(tab, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // The style, not IsWindowVisible: the window may itself be hidden.
        if (IsPage(child) && (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0) {
            return child;
        }
    }
    return nullptr;
}
