#include "status/panel_page.h"

#include "device/commands.h"
#include "info/config_page.h"
#include "resources/resource.h"
#include "ui/app_state.h"
#include "ui/printer_command.h"
#include "ui/ui_text.h"
#include "status/status_display.h"

const ChoiceItem kEnergySaveChoices[] = {{"5", 5}, {"15", 15}, {"30", 30}, {"60", 60}, {"", 0}};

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

const int kInitiallyChecked[] = {IDC_PANEL_TONER_LOW_ON, IDC_PANEL_CHANGE_TONER,
                                 IDC_PANEL_TONER_OUT_ON, IDC_PANEL_AUTO_CONTINUE_OFF};
const int kEnergySaveInitial = 2;  // "30"

void InitPanelPage(HWND page, AppState* state) {
    InitPageTexts(page, state, kPanelTexts, sizeof(kPanelTexts) / sizeof(kPanelTexts[0]));
    for (int control : kInitiallyChecked) {
        CheckDlgButton(page, control, BST_CHECKED);
    }
    HWND energySave = GetDlgItem(page, IDC_PANEL_ENERGY_SAVE);
    FillChoiceList(energySave, kEnergySaveChoices);
    SendMessageA(energySave, CB_SETCURSEL, kEnergySaveInitial, 0);
}

bool Checked(HWND page, int button) {
    return IsDlgButtonChecked(page, button) == BST_CHECKED;
}

void RotateToner(HWND page, AppState* state) {
    if (Checked(page, IDC_PANEL_CHANGE_TONER)) {
        ReportCommand(state->instance, page, SendChangeToner(), IDS_MSG_COMMAND_SENT);
    } else if (Checked(page, IDC_PANEL_EJECT_TONER)) {
        ReportCommand(state->instance, page, SendEjectAllToner(), IDS_MSG_EJECT_SENT);
    }
}

void CleanUpPrintHead(HWND page, AppState* state) {
    ReportCommand(state->instance, page, SendCleanUp(), IDS_MSG_COMMAND_SENT);
}

void StartCalibration(HWND page, AppState* state) {
    ReportCommand(state->instance, page, SendCalibration(),
                  IDS_MSG_SEND_CALIBRATION_COMMAND_TO_MACHINE);
}

// An On/Off pair: the request for the checked button; with neither checked
// nothing is sent and the setting counts as not acknowledged.
bool SendSwitch(HWND page, int on, int off, bool (*send)(bool on)) {
    if (Checked(page, on)) {
        return send(true);
    }
    if (Checked(page, off)) {
        return send(false);
    }
    return false;
}

bool SendEnergySaveChoice(HWND page) {
    HWND list = GetDlgItem(page, IDC_PANEL_ENERGY_SAVE);
    const LRESULT selected = SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) {
        return false;
    }
    const LRESULT minutes = SendMessageA(list, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    return SendEnergySaveTime(static_cast<int32_t>(minutes));
}

// All four settings are sent, whatever the earlier ones got back; one
// message tells the outcome.
void ApplySettings(HWND page, AppState* state) {
    const bool tonerLow =
        SendSwitch(page, IDC_PANEL_TONER_LOW_ON, IDC_PANEL_TONER_LOW_OFF, SendTonerLowMessage);
    const bool tonerOut =
        SendSwitch(page, IDC_PANEL_TONER_OUT_ON, IDC_PANEL_TONER_OUT_OFF, SendTonerOutStop);
    const bool energySave = SendEnergySaveChoice(page);
    const bool autoContinue =
        SendSwitch(page, IDC_PANEL_AUTO_CONTINUE_ON, IDC_PANEL_AUTO_CONTINUE_OFF, SendAutoContinue);
    ReportCommand(state->instance, page, tonerLow && tonerOut && energySave && autoContinue,
                  IDS_MSG_SEND_SET_DEFAULT_COMMAND_TO);
}

void OnPanelCommand(HWND page, WORD control, WORD) {
    AppState* state = GetAppState(page);
    if (state == nullptr) {
        return;
    }
    switch (control) {
        case IDC_PANEL_STATUS:
            RunPrinterCommand(page, state, FetchStatus);
            break;
        case IDC_PANEL_CONFIG_PAGE:
            RunPrinterCommand(page, state, DisplayConfigurationPage);
            break;
        case IDC_PANEL_ROTATE_TONER:
            RunPrinterCommand(page, state, RotateToner);
            break;
        case IDC_PANEL_CLEAN_UP:
            RunPrinterCommand(page, state, CleanUpPrintHead);
            break;
        case IDC_PANEL_CALIBRATION_START:
            RunPrinterCommand(page, state, StartCalibration);
            break;
        case IDC_PANEL_APPLY:
            RunPrinterCommand(page, state, ApplySettings);
            break;
        default:
            break;
    }
}

}  // namespace

INT_PTR CALLBACK PanelPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitPanelPage(page, reinterpret_cast<AppState*>(lParam));
            break;
        case WM_PAINT:
            OnStatusPaint(page);
            break;
        case WM_TIMER:
            OnStatusTimer(page);
            break;
        case WM_COMMAND:
            OnPanelCommand(page, LOWORD(wParam), HIWORD(wParam));
            break;
        default:
            break;
    }
    return FALSE;
}
