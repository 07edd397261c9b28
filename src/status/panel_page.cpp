/*
 * Drives the Panel tab. On WM_INITDIALOG the PanelPageState is stored as the page's record, the
 * controls are labelled and the default switches and energy-save list are set. Button clicks go
 * through RunPrinterCommand with a step function such as RotateToner or ApplySettings, which sends
 * the printer requests and reports the result. Painting and timer ticks go to the status display
 * code, which shows the codes fetched by the Status button.
 */
#include "status/panel_page.h"

#include "device/commands.h"
#include "model/choice_tables.h"
#include "resources/resource.h"
#include "status/status_display.h"
#include "ui/choice_item.h"
#include "ui/printer_command.h"
#include "ui/ui_text.h"
#include "ui/window_record.h"

namespace {

// Labels in the order of the template.
const ControlText kPanelTexts[] = {
    {IDC_PANEL_STATUS_GROUP, IDS_TELVANE},
    {IDC_PANEL_STATUS, IDS_STATUS},
    {IDC_PANEL_CONFIG_PAGE, IDS_DISPLAY_CONFIGURATION_PAGE},
    {IDC_PANEL_ROTATE_TONER, IDS_ROTATE_TONER},
    {IDC_PANEL_CHANGE_TONER, IDS_CHANGE_TONER},
    {IDC_PANEL_EJECT_TONER, IDS_EJECT_ALL_TONER},
    {IDC_PANEL_CLEAN_UP, IDS_P_H_CLEAN_UP},
    {IDC_PANEL_CLEAN_UP_NOTE, IDS_SUPPORTING_BUTTON_FOR_P_H},
    {IDC_PANEL_SETTINGS_GROUP, IDS_SET_DEFAULT},
    {IDC_PANEL_APPLY, IDS_APPLY},
    {IDC_PANEL_TONER_LOW_LABEL, IDS_TONER_LOW_MESSAGE},
    {IDC_PANEL_TONER_LOW_ON, IDS_ON},
    {IDC_PANEL_TONER_LOW_OFF, IDS_OFF},
    {IDC_PANEL_TONER_OUT_LABEL, IDS_TONER_OUT_STOP},
    {IDC_PANEL_TONER_OUT_ON, IDS_ON},
    {IDC_PANEL_TONER_OUT_OFF, IDS_OFF},
    {IDC_PANEL_ENERGY_SAVE_LABEL, IDS_ENERGY_SAVE_TIME},
    {IDC_PANEL_AUTO_CONTINUE_LABEL, IDS_AUTO_CONTINUE},
    {IDC_PANEL_AUTO_CONTINUE_ON, IDS_ON},
    {IDC_PANEL_AUTO_CONTINUE_OFF, IDS_OFF},
    {IDC_PANEL_CALIBRATION_GROUP, IDS_CALIBRATION},
    {IDC_PANEL_CALIBRATION_START, IDS_START},
    {IDC_PANEL_CALIBRATION_NOTE, IDS_WHEN_YOU_PRINT_MANY_COLOR},
};

// Defaults: Change Toner is the rotate action, toner-low messages and toner-out stop are on, and
// auto-continue is off.
const int kInitiallyChecked[] = {IDC_PANEL_TONER_LOW_ON, IDC_PANEL_CHANGE_TONER,
                                 IDC_PANEL_TONER_OUT_ON, IDC_PANEL_AUTO_CONTINUE_OFF};
// This is an index into the list as it is filled from kEnergySaveChoices, so it must stay in step
// with that table.
const int kEnergySaveInitial = 2;  // "30"

void InitPanelPage(HWND page, PanelPageState* state) {
    // The record is stored before anything else, so the timer, paint and command handlers can
    // reach the state through PanelOf.
    StoreWindowRecord(page, state);
    SetControlTexts(state->instance, page, kPanelTexts,
                    sizeof(kPanelTexts) / sizeof(kPanelTexts[0]));
    for (int control : kInitiallyChecked) {
        CheckDlgButton(page, control, BST_CHECKED);
    }
    HWND energySave = GetDlgItem(page, IDC_PANEL_ENERGY_SAVE);
    // The choice table ends at an entry with empty text; each entry before it is added with its
    // text and its value.
    for (const ChoiceItem* item = kEnergySaveChoices; item->text[0] != '\0'; ++item) {
        AddChoice(energySave, item->text, item->value);
    }
    SendMessageA(energySave, CB_SETCURSEL, kEnergySaveInitial, 0);
}

bool Checked(HWND page, int button) {
    return IsDlgButtonChecked(page, button) == BST_CHECKED;
}

HINSTANCE InstanceOf(void* panel) {
    return static_cast<PanelPageState*>(panel)->instance;
}

void RotateToner(HWND page, PrinterConnection* printer, void* panel) {
    // Only the checked one of Change Toner and Eject All Toner is sent; when neither is checked,
    // nothing is sent and nothing is reported.
    if (Checked(page, IDC_PANEL_CHANGE_TONER)) {
        ReportCommand(InstanceOf(panel), page, SendChangeToner(printer), IDS_MSG_COMMAND_SENT);
    } else if (Checked(page, IDC_PANEL_EJECT_TONER)) {
        ReportCommand(InstanceOf(panel), page, SendEjectAllToner(printer), IDS_MSG_EJECT_SENT);
    }
}

void CleanUpPrintHead(HWND page, PrinterConnection* printer, void* panel) {
    ReportCommand(InstanceOf(panel), page, SendCleanUp(printer), IDS_MSG_COMMAND_SENT);
}

void StartCalibration(HWND page, PrinterConnection* printer, void* panel) {
    ReportCommand(InstanceOf(panel), page, SendCalibration(printer),
                  IDS_MSG_SEND_CALIBRATION_COMMAND_TO_MACHINE);
}

// An On/Off pair: the request for the checked button; with neither checked
// nothing is sent and the setting counts as not acknowledged.
bool SendSwitch(HWND page, int on, int off, const PrinterConnection* printer,
                bool (*send)(const PrinterConnection* printer, bool on)) {
    // If both buttons were checked, On would win.
    if (Checked(page, on)) {
        return send(printer, true);
    }
    if (Checked(page, off)) {
        return send(printer, false);
    }
    return false;
}

bool SendEnergySaveChoice(HWND page, const PrinterConnection* printer) {
    int32_t minutes = 0;
    // When SelectedChoiceValue fails, the short-circuit keeps the request from going out and the
    // result is false.
    return SelectedChoiceValue(GetDlgItem(page, IDC_PANEL_ENERGY_SAVE), &minutes) &&
           SendEnergySaveTime(printer, minutes);
}

// All four settings are sent, whatever the earlier ones got back; one
// message tells the outcome.
void ApplySettings(HWND page, PrinterConnection* printer, void* panel) {
    const bool tonerLow = SendSwitch(page, IDC_PANEL_TONER_LOW_ON, IDC_PANEL_TONER_LOW_OFF, printer,
                                     SendTonerLowMessage);
    const bool tonerOut = SendSwitch(page, IDC_PANEL_TONER_OUT_ON, IDC_PANEL_TONER_OUT_OFF, printer,
                                     SendTonerOutStop);
    const bool energySave = SendEnergySaveChoice(page, printer);
    const bool autoContinue = SendSwitch(page, IDC_PANEL_AUTO_CONTINUE_ON,
                                         IDC_PANEL_AUTO_CONTINUE_OFF, printer, SendAutoContinue);
    // Example: if only the energy-save request fails, the other three are still sent and the
    // single report is given false.
    ReportCommand(InstanceOf(panel), page, tonerLow && tonerOut && energySave && autoContinue,
                  IDS_MSG_SEND_SET_DEFAULT_COMMAND_TO);
}

void Run(HWND page, PanelPageState* state, PrinterSteps steps, void* record) {
    RunPrinterCommand(page, state->instance, state->printer, steps, record);
}

void OnPanelCommand(HWND page, WORD control, WORD) {
    PanelPageState* state = PanelOf(page);
    // Without a stored record there is nothing to act on, so the command is dropped.
    if (state == nullptr) {
        return;
    }
    switch (control) {
        case IDC_PANEL_STATUS:
            Run(page, state, FetchStatus, state);
            break;
        case IDC_PANEL_CONFIG_PAGE:
            // The Display Configuration Page is optional: the host may leave its steps null, and
            // then the button does nothing. Its steps are run with the host's record instead of
            // the panel state.
            if (state->displayConfiguration != nullptr) {
                Run(page, state, state->displayConfiguration, state->configuration);
            }
            break;
        case IDC_PANEL_ROTATE_TONER:
            Run(page, state, RotateToner, state);
            break;
        case IDC_PANEL_CLEAN_UP:
            Run(page, state, CleanUpPrintHead, state);
            break;
        case IDC_PANEL_CALIBRATION_START:
            Run(page, state, StartCalibration, state);
            break;
        case IDC_PANEL_APPLY:
            Run(page, state, ApplySettings, state);
            break;
        default:
            break;
    }
}

}  // namespace

// Reads back the pointer that InitPanelPage stored as the window record.
PanelPageState* PanelOf(HWND page) {
    return static_cast<PanelPageState*>(WindowRecord(page));
}

// Returns FALSE for every message, so each one also gets the default dialog handling.
INT_PTR CALLBACK PanelPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // The dialog parameter is the PanelPageState given to CreateDialogParamA.
            InitPanelPage(page, reinterpret_cast<PanelPageState*>(lParam));
            break;
        case WM_PAINT:
            OnStatusPaint(page);
            break;
        case WM_TIMER:
            // Each timer tick draws the next code of the fetched status list.
            OnStatusTimer(page, PanelOf(page));
            break;
        case WM_COMMAND:
            // Only the control identifier is used; the notification code is ignored.
            OnPanelCommand(page, LOWORD(wParam), HIWORD(wParam));
            break;
        default:
            break;
    }
    return FALSE;
}
