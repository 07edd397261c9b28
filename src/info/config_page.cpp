/*
 * Shows the printer's configuration information in a modal dialog of seven tab pages.
 * DisplayConfigurationPage allocates the six information records into the caller's ConfigPageState
 * and reads them, with TellInfoRead hearing each text read. It then runs the dialog with that
 * state as its parameter; ConfigPageProc stores the state as the window record at WM_INITDIALOG,
 * so the notify and command handlers reach the same records and page handles. The records live
 * only until the dialog returns, and the printer connection is left open throughout.
 */
#include "info/config_page.h"

#include <commctrl.h>

#include "device/printer_readers.h"
#include "info/report_file.h"
#include "model/config_items.h"
#include "resources/resource.h"
#include "ui/printer_command.h"
#include "ui/tab_host.h"
#include "ui/ui_text.h"
#include "ui/window_layout.h"
#include "ui/window_record.h"

namespace {

// The seven pages in tab order (ConfigPageIndex).
struct ConfigTab {
    // Dialog template of the page, and the string id of its tab caption.
    int dialog;
    UINT caption;
};

// Row i becomes state->pages[i] and tab i, which is how a label's or value's page number finds its
// window.
const ConfigTab kConfigTabs[CONFIG_TAB_COUNT] = {
    {IDD_CONFIG_SUPPLIES, IDS_CFG_TAB_SUPPLIES_STATUS},
    {IDD_CONFIG_COVERAGE, IDS_CFG_TAB_COVERAGE_INFORMATION},
    {IDD_CONFIG_COUNTER, IDS_CFG_TAB_COUNTER},
    {IDD_CONFIG_PAPER, IDS_CFG_TAB_PAPER},
    {IDD_CONFIG_MACHINE, IDS_CFG_TAB_MACHINE_SETTING},
    {IDD_CONFIG_FIRMWARE, IDS_CFG_TAB_FIRMWARE_VERSION},
    {IDD_CONFIG_ADJUSTMENT, IDS_CFG_TAB_ADJUSTMENT},
};

ConfigPageState* ConfigPageOf(HWND window) {
    return static_cast<ConfigPageState*>(WindowRecord(window));
}

// Page numbers outside the seven give null, so the spare eighth slot is never returned.
HWND PageWindow(const ConfigPageState* state, int page) {
    return page >= 0 && page < CONFIG_TAB_COUNT ? state->pages[page] : nullptr;
}

// SHOWN_NOTHING leaves the control's text as it was.
void ShowValue(HINSTANCE instance, HWND page, int control, const ShownValue& shown) {
    switch (shown.kind) {
        case SHOWN_TEXT:
            SetDlgItemTextA(page, control, shown.text);
            break;
        case SHOWN_MESSAGE:
            SetControlText(instance, page, control, shown.message);
            break;
        case SHOWN_NUMBER:
            // Shown as signed, so negative adjustments keep their minus sign.
            SetDlgItemInt(page, control, static_cast<UINT>(shown.number), TRUE);
            break;
        case SHOWN_NOTHING:
            break;
    }
}

// Runs only after all pages exist, since each label looks up its page window.
void ShowLabels(const ConfigPageState* state) {
    ConfigLabel labels[CONFIG_LABEL_COUNT];
    const int count = ListConfigLabels(labels, CONFIG_LABEL_COUNT);
    for (int i = 0; i < count && i < CONFIG_LABEL_COUNT; ++i) {
        SetControlText(state->instance, PageWindow(state, labels[i].page), labels[i].control,
                       labels[i].text);
    }
}

void ShowValues(const ConfigPageState* state) {
    // Static: the array lives for the process rather than on the dialog's stack, and each call
    // overwrites it.
    static ConfigValue values[CONFIG_VALUE_COUNT];
    const int count = ComposeConfigValues(state->records, values, CONFIG_VALUE_COUNT);
    for (int i = 0; i < count; ++i) {
        ShowValue(state->instance, PageWindow(state, values[i].page), values[i].control,
                  values[i].shown);
    }
}

void InitConfigPage(HWND window, ConfigPageState* state) {
    // Stored before anything else, so every later message finds the state through ConfigPageOf.
    StoreWindowRecord(window, state);
    InitCommonControls();
    SetWindowTextById(state->instance, window, IDS_CFG_CONFIGURATION_PAGE);
    SetControlText(state->instance, window, IDC_CONFIG_CLOSE, IDS_CLOSE);
    SetControlText(state->instance, window, IDC_CONFIG_SAVE, IDS_SAVE);
    state->tabControl = GetDlgItem(window, IDC_CONFIG_TAB);
    // All eight slots are cleared, including the spare one after the seven pages.
    for (HWND& page : state->pages) {
        page = nullptr;
    }
    for (int i = 0; i < CONFIG_TAB_COUNT; ++i) {
        state->pages[i] = AddTabPage(state->instance, state->tabControl, kConfigTabs[i].dialog,
                                     kConfigTabs[i].caption, i, nullptr, nullptr);
    }
    // Tab 0 is selected and page 0 shown together, so the visible page matches the highlighted
    // tab.
    SendMessageA(state->tabControl, TCM_SETCURSEL, 0, 0);
    ShowTabPage(state->pages, CONFIG_TAB_COUNT, 0);
    ShowLabels(state);
    CenterOnScreen(window);
    // Values come last, from the records DisplayConfigurationPage read before the dialog was
    // created.
    ShowValues(state);
}

void OnConfigCommand(HWND window, WORD id) {
    switch (id) {
        case IDC_CONFIG_CLOSE:
            EndDialog(window, 0);
            break;
        case IDC_CONFIG_SAVE:
            SaveReportCommand(window, ConfigPageOf(window));
            break;
        default:
            // Enter (IDOK) and Esc (IDCANCEL) do not end the window.
            break;
    }
}

// Only a selection change on this dialog's own tab control switches pages; a null state, before
// WM_INITDIALOG has stored it, is ignored.
void OnConfigNotify(HWND window, const NMHDR* header) {
    ConfigPageState* state = ConfigPageOf(window);
    if (header->code == static_cast<UINT>(TCN_SELCHANGE) && state != nullptr &&
        header->hwndFrom == state->tabControl) {
        const int selected = static_cast<int>(SendMessageA(state->tabControl, TCM_GETCURSEL, 0, 0));
        ShowTabPage(state->pages, CONFIG_TAB_COUNT, selected);
    }
}

}  // namespace

void DisplayConfigurationPage(HWND owner, PrinterConnection* printer, void* configPage) {
    ConfigPageState* state = static_cast<ConfigPageState*>(configPage);
    // All six records must be had before any request is sent.
    if (!AllocateInfoRecords(&state->records, ALL_INFO_RECORDS)) {
        // A failed allocation keeps the blocks it had, so they are freed here; on this path the
        // printer is closed, unlike the path that shows the page.
        FreeInfoRecords(&state->records);
        ClosePrinterDevice(printer);
        ShowMessage(state->instance, owner, IDS_MSG_SEND_COMMAND_TO_F_W, MB_OK);
        return;
    }
    // Passed as the listener's context, with the instance and owner for TellInfoRead.
    ReadTeller teller = {state->instance, owner};
    // The result is ignored: the dialog opens even when a text record was not read, showing the
    // records as they were left.
    ReadInfoRecords(printer, state->records, ALL_INFO_RECORDS, TellInfoRead, &teller);
    // The printer stays open while the page is shown.
    DialogBoxParamA(state->instance, MAKEINTRESOURCEA(IDD_CONFIG), owner, ConfigPageProc,
                    reinterpret_cast<LPARAM>(state));
    // Freed only after the modal loop ends, so the records outlive every message of the dialog.
    FreeInfoRecords(&state->records);
}

INT_PTR CALLBACK ConfigPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitConfigPage(window, reinterpret_cast<ConfigPageState*>(lParam));
            break;
        case WM_NOTIFY:
            OnConfigNotify(window, reinterpret_cast<const NMHDR*>(lParam));
            break;
        case WM_COMMAND:
            OnConfigCommand(window, LOWORD(wParam));
            break;
        // The title-bar close ends the dialog, although Enter and Esc do not.
        case WM_CLOSE:
            EndDialog(window, 0);
            break;
        default:
            break;
    }
    // FALSE for every message, including WM_INITDIALOG, so the system does not set the initial
    // keyboard focus.
    return FALSE;
}
