/*
 * Runs the service-mode page of the panel dialog. On WM_INITDIALOG it receives its
 * ServicePageState, stores it as the page's window record and labels and fills the controls from
 * the service-mode settings table. Each button then hands one printer step to RunPrinterCommand
 * with that state as the record. The step casts the record back and reports the result with its
 * own message. Commands of controls with no button case go to the shared settings handler with the
 * same table.
 */
#include "service/service_mode_page.h"

#include "device/commands.h"
#include "resources/resource.h"
#include "service/settings_page.h"
#include "ui/printer_command.h"
#include "ui/ui_text.h"
#include "ui/window_record.h"

namespace {

// Pairs each control with the string id SetControlTexts puts on it when the page opens.
const ControlText kServiceModeTexts[] = {
    {IDC_SERVICE_WARNING_GROUP, IDS_ENABLE_WARNING},
    {IDC_SERVICE_TONER_LOW_WARNING, IDS_TONER_LOW},
    {IDC_SERVICE_IC_LOW_WARNING, IDS_I_C_LOW},
    {IDC_SERVICE_TEMPERATURE_GROUP, IDS_TEMPERATURE},
    {IDC_SERVICE_PLAIN_TEMP_LABEL, IDS_PLAIN_PAPER},
    {IDC_SERVICE_THICK_TEMP_LABEL, IDS_THICK_PAPER},
    {IDC_SERVICE_ENVELOPE_TEMP_LABEL, IDS_ENVELOPE},
    {IDC_SERVICE_REPLACE_GROUP, IDS_SUPPLIES_REPLACE},
    {IDC_SERVICE_DOWNLOAD, IDS_DOWNLOAD},
    {IDC_SERVICE_UPLOAD, IDS_UPLOAD},
    {IDC_SERVICE_BK_CLEAR, IDS_BK_CLEAR},
    {IDC_SERVICE_REPLACE_FUSER, IDS_FUSER_UNIT},
    {IDC_SERVICE_REPLACE_ROLLER, IDS_TRANSFER_ROLLER},
    {IDC_SERVICE_JAM_LABEL, IDS_JAM_COUNTER},
    {IDC_SERVICE_TROUBLE_LABEL, IDS_TROUBLE_COUNTER},
    {IDC_SERVICE_BELT_LABEL, IDS_TRANSFER_BELT},
    {IDC_SERVICE_FUSER_LABEL, IDS_FUSER_UNIT},
    {IDC_SERVICE_ROLLER_LABEL, IDS_TRANSFER_ROLLER},
    {IDC_SERVICE_DRUM_LABEL, IDS_DRUM_UNIT},
};

// The one table that init, download, upload and the default command handling all share, so they
// agree on the fields.
const SettingTable kServiceModeTable = {kServiceModeRows, SERVICE_MODE_ROW_COUNT};

// The record is stored first, because later commands find the state through ServicePageOf.
void InitServiceModePage(HWND page, ServicePageState* state) {
    StoreWindowRecord(page, state);
    SetControlTexts(state->instance, page, kServiceModeTexts,
                    sizeof(kServiceModeTexts) / sizeof(kServiceModeTexts[0]));
    InitSettingControls(page, state, kServiceModeTable);
}

// The record is the ServicePageState passed by Run, so the cast holds only for steps started
// there.
HINSTANCE InstanceOf(void* record) {
    return static_cast<ServicePageState*>(record)->instance;
}

// Reads the fields into the state; the controls are refreshed afterwards in OnServiceModeCommand.
void DownloadServiceMode(HWND page, PrinterConnection* printer, void* record) {
    ReadSettings(page, printer, static_cast<ServicePageState*>(record), kServiceModeTable);
}

void UploadServiceMode(HWND page, PrinterConnection* printer, void* record) {
    ReportCommand(InstanceOf(record), page,
                  WriteSettings(printer, static_cast<ServicePageState*>(record), kServiceModeTable),
                  IDS_MSG_SEND_SET_DEFAULT_COMMAND_TO);
}

void ClearBk(HWND page, PrinterConnection* printer, void* record) {
    ReportCommand(InstanceOf(record), page, SendBkClear(printer), IDS_MSG_BK_CLEAR_OK);
}

void ReplaceFuserUnit(HWND page, PrinterConnection* printer, void* record) {
    ReportCommand(InstanceOf(record), page, SendReplaceFuserUnit(printer),
                  IDS_MSG_REPLACE_FUSER_UNIT_OK);
}

void ReplaceTransferRoller(HWND page, PrinterConnection* printer, void* record) {
    ReportCommand(InstanceOf(record), page, SendReplaceTransferRoller(printer),
                  IDS_MSG_REPLACE_TRANSFER_ROLLER_OK);
}

// The printer is closed after the step unless the caller asks to leave it open.
void Run(HWND page, ServicePageState* state, PrinterSteps steps, AfterSteps after = CLOSE_PRINTER) {
    RunPrinterCommand(page, state->instance, state->printer, steps, state, after);
}

void OnServiceModeCommand(HWND page, WORD control, WORD notification) {
    ServicePageState* state = ServicePageOf(page);
    // No record stored for the page yet: the command is ignored.
    if (state == nullptr) {
        return;
    }
    switch (control) {
        case IDC_SERVICE_DOWNLOAD:
            Run(page, state, DownloadServiceMode);
            // Also after a failed open: the controls show the fields.
            RefreshSettingControls(page, state, kServiceModeTable);
            break;
        case IDC_SERVICE_UPLOAD:
            // Here the printer is left open after the step, unlike the other buttons.
            Run(page, state, UploadServiceMode, LEAVE_PRINTER_OPEN);
            break;
        case IDC_SERVICE_BK_CLEAR:
            Run(page, state, ClearBk);
            break;
        case IDC_SERVICE_REPLACE_FUSER:
            Run(page, state, ReplaceFuserUnit);
            break;
        case IDC_SERVICE_REPLACE_ROLLER:
            Run(page, state, ReplaceTransferRoller);
            break;
        default:
            // Any other control is taken as one of the table's settings controls.
            OnSettingCommand(page, state, kServiceModeTable, control, notification);
            break;
    }
}

}  // namespace

INT_PTR CALLBACK ServiceModePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // The lParam of WM_INITDIALOG is the value given when the dialog was created, here the
            // page's state.
            InitServiceModePage(page, reinterpret_cast<ServicePageState*>(lParam));
            break;
        case WM_COMMAND:
            OnServiceModeCommand(page, LOWORD(wParam), HIWORD(wParam));
            break;
        default:
            break;
    }
    // Returning FALSE for WM_INITDIALOG tells the dialog manager not to set the default focus.
    return FALSE;
}
