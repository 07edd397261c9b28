// Renders every dialog template with the texts the program puts into it, in
// the language of the current locale, and saves each as OUTDIR\dialogNNN.bmp,
// to look at layouts with long translations. Run by scripts/preview_templates.sh.
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>

#include <string>

#include "resources/resource.h"
#include "save_window.h"
#include "template_table.h"

namespace {

// Every template is rendered in this order, but each file is named by the dialog's id, not by its
// place in this list.
const int kDialogs[] = {
    IDD_MAIN,         IDD_PANEL,           IDD_USER_SERVICE,    IDD_SERVICE_MODE,
    IDD_CONFIG,       IDD_CONFIG_SUPPLIES, IDD_CONFIG_COVERAGE, IDD_CONFIG_COUNTER,
    IDD_CONFIG_PAPER, IDD_CONFIG_MACHINE,  IDD_CONFIG_FIRMWARE, IDD_CONFIG_ADJUSTMENT,
    IDD_ABOUT};

// Returns FALSE for every message, so default dialog handling does all the work and the preview
// adds no behavior.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Loads a string resource into a zeroed 256-byte buffer; an id that is not found gives an empty
// string, and longer strings are cut to 255 characters.
std::string Text(UINT id) {
    char buffer[256] = {};
    LoadStringA(GetModuleHandleA(nullptr), id, buffer, sizeof(buffer));
    return buffer;
}

// Inserts one tab per string id at index i, in the order given; pszText points into `text`, which
// stays alive until SendMessageA returns.
void AddTabs(HWND tab, const UINT* ids, int count) {
    for (int i = 0; i < count; ++i) {
        std::string text = Text(ids[i]);
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = &text[0];
        SendMessageA(tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
}

// Texts as the program will show them; value fields get believable samples.
void FillTexts(HWND dialog, int dialogId) {
    // Only the rows for this dialog are used, and rows with an id of -1 are skipped.
    for (const TemplateControl& control : kTemplateControls) {
        if (control.dialog != dialogId || control.id == -1) {
            continue;
        }
        HWND item = GetDlgItem(dialog, control.id);
        // The branches choose one sample per control. A string id wins; otherwise plain statics
        // get "12345" except on the panel and user-service pages, combos get one selected "-10"
        // entry, and centered controls get a title or a version sample. Anything else keeps its
        // template text.
        if (control.text != 0) {
            SetWindowTextA(item, Text(control.text).c_str());
        } else if (control.kind == CONTROL_STATIC && dialogId != IDD_PANEL &&
                   dialogId != IDD_USER_SERVICE) {
            SetWindowTextA(item, "12345");
        } else if (control.kind == CONTROL_COMBO) {
            SendMessageA(item, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("-10"));
            SendMessageA(item, CB_SETCURSEL, 0, 0);
        } else if (control.kind == CONTROL_CENTER) {
            // One centered control gets a long title sample, and every other centered control gets
            // a short version string.
            SetWindowTextA(item, control.id == 1196 ? "Display Panel for Orvane 44C" : "V0.26");
        }
    }
    // Tab item texts and the window caption are not in the template table, so they are added here;
    // the counts 3 and 7 match the lengths of the arrays.
    if (dialogId == IDD_MAIN) {
        const UINT tabs[] = {IDS_PANEL, IDS_USER_SERVICE, IDS_SERVICE_MODE};
        AddTabs(GetDlgItem(dialog, IDC_MAIN_TAB), tabs, 3);
        SetWindowTextA(dialog, Text(IDS_TELVANE_UTILITY).c_str());
    } else if (dialogId == IDD_CONFIG) {
        const UINT tabs[] = {IDS_CFG_TAB_SUPPLIES_STATUS, IDS_CFG_TAB_COVERAGE_INFORMATION,
                             IDS_CFG_TAB_COUNTER,         IDS_CFG_TAB_PAPER,
                             IDS_CFG_TAB_MACHINE_SETTING, IDS_CFG_TAB_FIRMWARE_VERSION,
                             IDS_CFG_TAB_ADJUSTMENT};
        AddTabs(GetDlgItem(dialog, IDC_CONFIG_TAB), tabs, 7);
        SetWindowTextA(dialog, Text(IDS_CFG_CONFIGURATION_PAGE).c_str());
    }
}

// Dispatches messages for about the given time, sleeping 10 ms between drains, so the controls
// have painted before the capture; with 300 ms that is roughly thirty drains.
void Pump(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    MSG message;
    while (GetTickCount() < end) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
}

}  // namespace

// Exits with 2 when no output directory is given, with 1 at the first dialog that fails to load or
// save, and with 0 after all of them are saved.
int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: template_preview OUTDIR\n");
        return 2;
    }
    InitCommonControls();
    HINSTANCE module = GetModuleHandleA(nullptr);
    for (int dialogId : kDialogs) {
        // Each dialog gets a small bordered popup as its owner or parent; it is used as the
        // visible frame for child-style templates.
        HWND host = CreateWindowA("STATIC", "", WS_POPUP | WS_BORDER, 20, 20, 10, 10, nullptr,
                                  nullptr, module, nullptr);
        HWND dialog =
            CreateDialogParamA(module, MAKEINTRESOURCEA(dialogId), host, PlainDialogProc, 0);
        if (dialog == nullptr) {
            return 1;
        }
        FillTexts(dialog, dialogId);
        HWND shown = dialog;
        // A child-style template cannot be shown by itself, so the host is sized to the page's
        // rectangle plus 2 pixels for the border and the host is saved instead; for example, a
        // 300x200 page gives a 302x202 host. A top-level dialog is only moved to (20,20).
        if (GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) {
            RECT rect;
            GetWindowRect(dialog, &rect);
            SetWindowPos(host, HWND_TOP, 20, 20, rect.right - rect.left + 2,
                         rect.bottom - rect.top + 2, SWP_SHOWWINDOW);
            ShowWindow(dialog, SW_SHOW);
            shown = host;
        } else {
            SetWindowPos(dialog, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        }
        Pump(300);
        char path[MAX_PATH];
        // For example, OUTDIR "out" with dialog id 101 gives "out\dialog101.bmp".
        snprintf(path, sizeof(path), "%s\\dialog%d.bmp", argv[1], dialogId);
        if (!SaveWindow(shown, path)) {
            return 1;
        }
        DestroyWindow(dialog);
        DestroyWindow(host);
    }
    return 0;
}
