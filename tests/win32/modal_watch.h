// Modal windows met while a test waits inside SendMessage or DialogBox: a
// thread timer finds each one (message box, dialog or popup menu), shows it
// to the test's handler, which reads it and closes it.
#ifndef TELVANE_TESTS_MODAL_WATCH_H
#define TELVANE_TESTS_MODAL_WATCH_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// What a message box showed.
struct SeenBox {
    std::string text;
    std::string caption;
    HWND owner = nullptr;
    std::vector<int> buttons;  // ids of its push buttons, in window order
};

inline SeenBox ReadMessageBox(HWND box) {
    SeenBox seen;
    char text[512] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
    seen.text = text;
    GetWindowTextA(box, text, sizeof(text));
    seen.caption = text;
    seen.owner = GetWindow(box, GW_OWNER);
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = {};
        GetClassNameA(child, className, sizeof(className));
        if (lstrcmpiA(className, "Button") == 0) {
            seen.buttons.push_back(GetDlgCtrlID(child));
        }
    }
    return seen;
}

// The handler gets every visible modal window of the thread once per timer
// tick: dialogs and message boxes ("#32770") and popup menus ("#32768").
using ModalHandler = std::function<void(HWND window, const std::string& className)>;

inline ModalHandler& CurrentModalHandler() {
    static ModalHandler handler;
    return handler;
}

inline std::vector<HWND>& IgnoredWindows() {
    static std::vector<HWND> ignored;
    return ignored;
}

inline BOOL CALLBACK OfferModalWindow(HWND window, LPARAM) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    const std::string name = className;
    if ((name != "#32770" && name != "#32768") || !IsWindowVisible(window)) {
        return TRUE;
    }
    for (HWND ignored : IgnoredWindows()) {
        if (ignored == window) {
            return TRUE;
        }
    }
    if (CurrentModalHandler()) {
        CurrentModalHandler()(window, name);
    }
    return TRUE;
}

inline void CALLBACK ModalWatchTick(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), OfferModalWindow, 0);
}

// Watches while it lives; `ignore` lists the test's own non-modal windows.
struct ModalWatch {
    explicit ModalWatch(ModalHandler handler, std::vector<HWND> ignore = {}) {
        CurrentModalHandler() = std::move(handler);
        IgnoredWindows() = std::move(ignore);
        timer = SetTimer(nullptr, 0, 30, ModalWatchTick);
    }
    ~ModalWatch() {
        KillTimer(nullptr, timer);
        CurrentModalHandler() = nullptr;
        IgnoredWindows().clear();
    }
    UINT_PTR timer;
};

// Presses button `id` of a dialog or message box.
inline void PressButton(HWND box, int id) {
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

#endif
