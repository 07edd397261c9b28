#include "shell/main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <string.h>

#include "device/commands.h"
#include "device/printer_connection.h"
#include "info/about_box.h"
#include "resources/resource.h"
#include "service/service_mode_page.h"
#include "service/user_service_page.h"
#include "status/panel_page.h"
#include "ui/tab_host.h"
#include "ui/ui_text.h"
#include "ui/window_layout.h"
#include "ui/window_record.h"

const char kAccessCode[] = "TRWQPLX";
NotifyIconFunction g_notifyIcon = Shell_NotifyIconA;
ForegroundFunction g_setForegroundWindow = SetForegroundWindow;

namespace {

const int kAdminEditLimit = 10;
const char kTrayTip[] = "Telvane";

// Sent to every top-level window when the task bar (re)starts: an icon
// added before is gone then, or was never taken.
UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

// An opening of the panel is asking the user (Retry/Cancel, or that the
// printer did not answer):
// the tray's next double-click or "Open Panel" does not start another.
bool g_openingPanel = false;

// The notification-area icon, in the 88-byte form every shell knows.
void SetTrayIcon(HWND window, DWORD action) {
    AppState* state = AppStateOf(window);
    NOTIFYICONDATAA icon;
    memset(&icon, 0, sizeof(icon));
    icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    icon.hWnd = window;
    icon.uID = IDI_TELVANE;
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = WM_TRAYNOTIFY;
    icon.hIcon = LoadIconA(state->instance, MAKEINTRESOURCEA(IDI_TELVANE));
    memcpy(icon.szTip, kTrayTip, sizeof(kTrayTip));
    g_notifyIcon(action, &icon);
}

enum { PANEL_PAGE_COUNT = 3 };

void ShowOnlyPage(const AppState* state, int index) {
    const HWND pages[PANEL_PAGE_COUNT] = {state->panelPage, state->userServicePage,
                                          state->serviceModePage};
    ShowTabPage(pages, PANEL_PAGE_COUNT, index);
}

void BuildTabs(HWND window, AppState* state) {
    InitCommonControls();
    SetWindowTextById(state->instance, window, IDS_TELVANE_UTILITY);
    SetControlText(state->instance, window, IDC_MAIN_ABOUT, IDS_ABOUT);
    SetControlText(state->instance, window, IDC_MAIN_CLOSE, IDS_CLOSE);
    state->tabControl = GetDlgItem(window, IDC_MAIN_TAB);
    state->panelPage = AddTabPage(state->instance, state->tabControl, IDD_PANEL, IDS_PANEL, 0,
                                  PanelPageProc, &state->panel);
    state->userServicePage = AddTabPage(state->instance, state->tabControl, IDD_USER_SERVICE,
                                        IDS_USER_SERVICE, 1, UserServicePageProc, &state->service);
    SendMessageA(state->tabControl, TCM_SETCURSEL, 0, 0);
    ShowOnlyPage(state, 0);
}

void OpenPanel(HWND window, AppState* state) {
    SetPrinterTarget(&state->printer);
    while (!OpenPrinterDevice(&state->printer)) {
        if (ShowMessage(state->instance, window, IDS_MSG_OPEN_USB_IS_FAILED, MB_RETRYCANCEL) !=
            IDRETRY) {
            return;
        }
    }
    // The connection stays open; the next open closes it.
    if (!ReadPrinterVariant(&state->printer, &state->service.printerVariant)) {
        ShowMessage(state->instance, window, IDS_MSG_SEND_COMMAND_TO_F_W, MB_OK);
    }
    ShowWindow(window, SW_SHOW);
    CenterOnScreen(window);
    if (state->tabControl == nullptr) {
        BuildTabs(window, state);
        // The tabs may have grown the window to fit its pages.
        CenterOnScreen(window);
    }
    // Opened from the notification area, the window would otherwise stay
    // behind the task bar's focus: inactive, its keys going elsewhere.
    g_setForegroundWindow(window);
    state->panelShown = 1;
}

void ShowPanel(HWND window) {
    AppState* state = AppStateOf(window);
    if (state->panelShown == 1 || g_openingPanel) {
        return;
    }
    g_openingPanel = true;
    OpenPanel(window, state);
    g_openingPanel = false;
}

void ShowTrayMenu(HWND window) {
    AppState* state = AppStateOf(window);
    HMENU menu = CreatePopupMenu();
    POINT cursor = {};
    GetCursorPos(&cursor);
    char text[UI_TEXT_SIZE] = {};
    LoadStringA(state->instance, IDS_OPEN_PANEL, text, UI_TEXT_SIZE);
    AppendMenuA(menu, MF_STRING, IDM_OPEN_PANEL, text);
    LoadStringA(state->instance, IDS_EXIT, text, UI_TEXT_SIZE);
    AppendMenuA(menu, MF_STRING, IDM_EXIT, text);
    SetFocus(window);
    // A notification-area menu belongs to a window that is not shown: unless
    // that window is in the foreground the menu gets no keys and does not
    // close when the user clicks elsewhere, and the WM_NULL after it lets the
    // next opening of the panel become active. As the system documents it.
    g_setForegroundWindow(window);
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    const int command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                       cursor.x, cursor.y, 0, window, nullptr);
    PostMessageA(window, WM_NULL, 0, 0);
    SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
    DestroyMenu(menu);
}

// Runs on every notification from the invisible edit box, so after every
// keystroke typed blind into it.
void CheckAccessCode(HWND window, WORD notification) {
    AppState* state = AppStateOf(window);
    if (notification == EN_SETFOCUS) {
        SetDlgItemTextA(window, IDC_MAIN_ADMIN_EDIT, "");
    }
    char typed[UI_TEXT_SIZE] = {};
    GetDlgItemTextA(window, IDC_MAIN_ADMIN_EDIT, typed, UI_TEXT_SIZE);
    if (strcmp(typed, kAccessCode) != 0 || state->serviceModeShown == 1 ||
        state->tabControl == nullptr) {
        return;
    }
    const int current = static_cast<int>(SendMessageA(state->tabControl, TCM_GETCURSEL, 0, 0));
    state->serviceModePage = AddTabPage(state->instance, state->tabControl, IDD_SERVICE_MODE,
                                        IDS_SERVICE_MODE, 2, ServiceModePageProc, &state->service);
    state->serviceModeShown = 1;
    SendMessageA(state->tabControl, TCM_SETCURSEL, static_cast<WPARAM>(current), 0);
    ShowOnlyPage(state, current);
}

void HidePanel(HWND window) {
    EndDialog(window, 0);
    ShowWindow(window, SW_HIDE);
    AppStateOf(window)->panelShown = 0;
}

void ExitProgram(HWND window) {
    AppStateOf(window)->panelShown = 0;
    SetTrayIcon(window, NIM_DELETE);
    DestroyWindow(window);
}

// Enter on a focused push button of a page reaches this window: the dialog
// manager of the panel window sends the button's command here, with the
// button's handle. It belongs to the page the button is on. Ids repeat across
// windows (a Panel tab radio button has the About button's id), so the
// handle, not the id, decides.
bool ForwardToPage(HWND window, WPARAM wParam, LPARAM lParam) {
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control == nullptr || !IsChild(window, control)) {
        return false;
    }
    HWND owner = GetParent(control);
    if (owner == window) {
        return false;
    }
    SendMessageA(owner, WM_COMMAND, wParam, lParam);
    return true;
}

void OnCommand(HWND window, WORD id, WORD notification) {
    AppState* state = AppStateOf(window);
    switch (id) {
        case IDCANCEL:
        case IDC_MAIN_CLOSE:
            HidePanel(window);
            break;
        case IDC_MAIN_ADMIN_EDIT:
            CheckAccessCode(window, notification);
            break;
        case IDC_MAIN_ABOUT:
            DialogBoxParamA(state->instance, MAKEINTRESOURCEA(IDD_ABOUT), window, AboutProc,
                            reinterpret_cast<LPARAM>(state->instance));
            break;
        case IDM_OPEN_PANEL:
            ShowPanel(window);
            break;
        case IDM_EXIT:
            ExitProgram(window);
            break;
        default:
            break;
    }
}

void OnInitDialog(HWND window, AppState* state) {
    StoreWindowRecord(window, state);
    ConnectPageRecords(state);
    SetTrayIcon(window, NIM_ADD);
    SendDlgItemMessageA(window, IDC_MAIN_ADMIN_EDIT, EM_LIMITTEXT, kAdminEditLimit, 0);
}

void OnTrayNotify(HWND window, LPARAM mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONDBLCLK:
            ShowPanel(window);
            break;
        case WM_RBUTTONUP:
            ShowTrayMenu(window);
            break;
        default:
            break;
    }
}

void OnNotify(HWND window, const NMHDR* header) {
    AppState* state = AppStateOf(window);
    if (header->code == static_cast<UINT>(TCN_SELCHANGE) && state->tabControl != nullptr) {
        ShowOnlyPage(state, static_cast<int>(SendMessageA(state->tabControl, TCM_GETCURSEL, 0, 0)));
    }
}

}  // namespace

HWND CreateMainWindow(AppState* state) {
    return CreateDialogParamA(state->instance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, MainDialogProc,
                              reinterpret_cast<LPARAM>(state));
}

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog(window, reinterpret_cast<AppState*>(lParam));
            break;
        case WM_COMMAND:
            if (!ForwardToPage(window, wParam, lParam)) {
                OnCommand(window, LOWORD(wParam), HIWORD(wParam));
            }
            break;
        case WM_TRAYNOTIFY:
            OnTrayNotify(window, lParam);
            break;
        case WM_NOTIFY:
            OnNotify(window, reinterpret_cast<const NMHDR*>(lParam));
            break;
        case WM_CLOSE:
            ShowWindow(window, SW_HIDE);
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            break;
        default:
            if (message == TaskbarCreatedMessage()) {
                SetTrayIcon(window, NIM_ADD);
            }
            break;
    }
    return FALSE;
}
