// The program's real windows over the emulated printer, in the language of
// the current locale, saved as pictures to look at: the panel window with
// each of its tabs, and the configuration page with each of its seven tabs.
// Run by scripts/window_tour.sh; OUTDIR is its only argument.
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "model/config_items.h"
#include "resources/resource.h"
#include "save_window.h"
#include "shell/main_window.h"
#include "status/status_display.h"
#include "shell/app_state.h"
#include "virtual_bus.h"

namespace {

AppState g_state;
std::string g_folder;
bool g_configShown = false;

void Pump(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    MSG message;
    while (GetTickCount() - start < milliseconds) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            Sleep(10);
        }
    }
}

void SelectTab(HWND owner, HWND tab, int index) {
    SendMessageA(tab, TCM_SETCURSEL, index, 0);
    NMHDR header = {tab, static_cast<UINT_PTR>(GetDlgCtrlID(tab)),
                    static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(owner, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    RedrawWindow(owner, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool Save(HWND window, const char* name) {
    const std::string path = g_folder + "\\" + name + ".bmp";
    const bool saved = SaveWindow(window, path);
    printf("%s %s\n", saved ? "saved" : "FAILED", path.c_str());
    return saved;
}

// Runs inside the configuration page's modal loop.
void CALLBACK TourConfigPage(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND page = nullptr;
    for (HWND window = GetTopWindow(nullptr); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (IsWindowVisible(window) && GetDlgItem(window, IDC_CONFIG_TAB) != nullptr) {
            page = window;
        }
    }
    if (page == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    g_configShown = true;
    HWND tab = GetDlgItem(page, IDC_CONFIG_TAB);
    for (int i = 0; i < CONFIG_TAB_COUNT; ++i) {
        SelectTab(page, tab, i);
        Pump(150);
        char name[32];
        snprintf(name, sizeof(name), "config-%d", i + 1);
        Save(page, name);
    }
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_CONFIG_CLOSE, BN_CLICKED), 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: window_tour OUTDIR\n");
        return 2;
    }
    g_folder = argv[1];
    InitCommonControls();
    g_state.instance = GetModuleHandleA(nullptr);
    HWND window = CreateMainWindow(&g_state);
    if (window == nullptr) {
        return 1;
    }
    SendMessageA(window, WM_TRAYNOTIFY, IDI_TELVANE, WM_LBUTTONDBLCLK);
    // The access code adds the third tab.
    HWND edit = GetDlgItem(window, IDC_MAIN_ADMIN_EDIT);
    SetFocus(edit);
    for (const char* key = kAccessCode; *key != '\0'; ++key) {
        SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*key), 1);
    }
    SendMessageA(g_state.panelPage, WM_COMMAND, MAKEWPARAM(IDC_PANEL_STATUS, BN_CLICKED), 0);
    // The service tabs with what the printer holds.
    SendMessageA(g_state.userServicePage, WM_COMMAND, MAKEWPARAM(IDC_USER_DOWNLOAD, BN_CLICKED), 0);
    SendMessageA(g_state.serviceModePage, WM_COMMAND, MAKEWPARAM(IDC_SERVICE_DOWNLOAD, BN_CLICKED),
                 0);
    Pump(1300);  // one tick of the status box
    bool saved = Save(window, "panel");
    for (int i = 1; i < 3; ++i) {
        SelectTab(window, g_state.tabControl, i);
        Pump(150);
        char name[32];
        snprintf(name, sizeof(name), "panel-tab-%d", i + 1);
        saved = Save(window, name) && saved;
    }
    SelectTab(window, g_state.tabControl, 0);
    // Every state word of the supplies page at once, to see the longest.
    FirmwareState* printer = &EmulatedBus()->devices[0].firmware.state;
    const int32_t words[TONER_COUNT] = {1, 2, 3, 4};
    memcpy(printer->tonerState, words, sizeof(words));
    printer->icState = 0;
    FirmwareComposeStatus(printer);
    SetTimer(nullptr, 0, 100, TourConfigPage);
    SendMessageA(g_state.panelPage, WM_COMMAND, MAKEWPARAM(IDC_PANEL_CONFIG_PAGE, BN_CLICKED), 0);
    DestroyWindow(window);
    return saved && g_configShown ? 0 : 1;
}
