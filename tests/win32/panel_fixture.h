// A tab page created from its template over the emulated printer, as the
// panel window hosts it (the Panel tab unless a test says otherwise), with
// helpers to press its buttons and to meet the modal windows that a command
// opens.
#ifndef TELVANE_TESTS_PANEL_FIXTURE_H
#define TELVANE_TESTS_PANEL_FIXTURE_H

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <string.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "emulated_platform.h"
#include "modal_watch.h"
#include "resources/resource.h"
#include "shell/app_state.h"
#include "shell/main_window.h"
#include "status/panel_page.h"
#include "virtual_bus.h"

inline std::string WindowText(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

inline std::string ControlText(HWND dialog, int control) {
    return WindowText(GetDlgItem(dialog, control));
}

// What the emulated printer received: request and value, in order.
using Requests = std::vector<std::pair<int, int>>;

inline Requests Received(const Firmware* firmware) {
    Requests requests;
    for (int i = 0; i < firmware->logCount; ++i) {
        requests.emplace_back(firmware->log[i].request, firmware->log[i].value);
    }
    return requests;
}

// The texts of a tab control's tabs, in order.
inline std::vector<std::string> TabTexts(HWND tab) {
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return texts;
}

// The panel window as the user opens it over a healthy printer: the main
// window made with a fresh `state`, then its tray icon double-clicked. Null
// when the window cannot be made.
inline HWND OpenPanelFromTray(AppState* state) {
    BusResetWithOrvane(EmulatedBus());
    memset(state, 0, sizeof(*state));
    state->instance = GetModuleHandleA(nullptr);
    HWND window = CreateMainWindow(state);
    if (window != nullptr) {
        SendMessageA(window, WM_TRAYNOTIFY, IDI_TELVANE, WM_LBUTTONDBLCLK);
    }
    return window;
}

inline bool IsConfigWindow(HWND window) {
    return GetDlgItem(window, IDC_CONFIG_TAB) != nullptr;
}

class PanelTab : public ::testing::Test {
protected:
    void SetUp() override {
        bus = EmulatedBus();
        firmware = BusResetWithOrvane(bus);
        memset(&state, 0, sizeof(state));
        state.instance = GetModuleHandleA(nullptr);
        ConnectPageRecords(&state);
        host = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 520, nullptr, nullptr,
                             state.instance, nullptr);
        OpenPage(IDD_PANEL, PanelPageProc);
    }

    // Creates the page with its record (replacing the page there is) and
    // clears the log.
    void OpenPage(int dialog, DLGPROC procedure) {
        if (page != nullptr) {
            DestroyWindow(page);
        }
        void* record = dialog == IDD_PANEL ? static_cast<void*>(&state.panel)
                                           : static_cast<void*>(&state.service);
        page = CreateDialogParamA(state.instance, MAKEINTRESOURCEA(dialog), host, procedure,
                                  reinterpret_cast<LPARAM>(record));
        ASSERT_NE(nullptr, page);
        ShowWindow(page, SW_SHOW);
        FirmwareClearLog(firmware);
    }
    void TearDown() override {
        DestroyWindow(page);
        DestroyWindow(host);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    void Press(int control) {
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(control, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, control)));
    }
    void Check(int button) {
        // A click, as the user makes it: the other button of the pair goes out.
        SendMessageA(GetDlgItem(page, button), BM_CLICK, 0, 0);
    }

    // Presses `control`; every message box met is read and closed with OK,
    // and the configuration page window, if one opens, is handed to `onPage`
    // (which must close it) once it is up.
    std::vector<SeenBox> PressAndAnswer(int control, std::function<void(HWND)> onPage = nullptr) {
        std::vector<SeenBox> boxes;
        std::vector<HWND> seenPages;
        ModalWatch watch(
            [&](HWND window, const std::string& className) {
                if (className != "#32770") {
                    return;
                }
                if (IsConfigWindow(window)) {
                    for (HWND seen : seenPages) {
                        if (seen == window) {
                            return;
                        }
                    }
                    seenPages.push_back(window);
                    configWindowsSeen++;
                    if (onPage) {
                        onPage(window);
                    } else {
                        PressButton(window, IDC_CONFIG_CLOSE);
                    }
                    return;
                }
                if (GetWindow(window, GW_OWNER) == nullptr) {
                    return;
                }
                boxes.push_back(ReadMessageBox(window));
                PressButton(window, IDOK);
            },
            {host, page});
        Press(control);
        return boxes;
    }

    static std::vector<std::string> Texts(const std::vector<SeenBox>& boxes) {
        std::vector<std::string> texts;
        for (const SeenBox& box : boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    VirtualBus* bus = nullptr;
    Firmware* firmware = nullptr;
    AppState state;
    HWND host = nullptr;
    HWND page = nullptr;
    int configWindowsSeen = 0;
};

#endif
