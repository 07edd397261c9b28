/*
 * Runs the User Service tab. At WM_INITDIALOG it stores the shared ServicePageState as the page's
 * record, labels the controls, shows or hides Energy Save by printer variant, and sets the start
 * values through the settings-table code. Download, Upload, the two test patterns and Image
 * Refresh each run as steps through RunPrinterCommand, which receives the state as its record.
 * Other commands and every horizontal scroll go to the table handlers, which update the fields.
 * After a Download, the controls are refreshed from the fields.
 */
#include "service/user_service_page.h"

#include <stdarg.h>

#include "device/commands.h"
#include "device/printer_readers.h"
#include "resources/resource.h"
#include "service/settings_page.h"
#include "ui/choice_item.h"
#include "ui/printer_command.h"
#include "ui/ui_text.h"
#include "ui/window_record.h"

namespace {

// Pairs of control id and string id; SetControlTexts sets each text when the page is initialised.
const ControlText kUserServiceTexts[] = {
    {IDC_USER_TOP_PLAIN_LABEL, IDS_PLAIN_PAPER},
    {IDC_USER_TOP_THICK_LABEL, IDS_THICK_PAPER},
    {IDC_USER_TOP_ENVELOPE_LABEL, IDS_ENVELOPE},
    {IDC_USER_TRANSFER_PLAIN_LABEL, IDS_PLAIN_PAPER},
    {IDC_USER_TRANSFER_THICK1_LABEL, IDS_THICK1},
    {IDC_USER_TRANSFER_THICK2_LABEL, IDS_THICK2},
    {IDC_USER_TRANSFER_POSTCARD_LABEL, IDS_POSTCARD},
    {IDC_USER_TRANSFER_ENVELOPE_LABEL, IDS_ENVELOPE},
    {IDC_USER_TRANSFER_LABELS_LABEL, IDS_LABELS},
    {IDC_USER_TOP_GROUP, IDS_TOP_ADJUSTMENT},
    {IDC_USER_TRANSFER_GROUP, IDS_CFG_TRANSFER_POWER},
    {IDC_USER_LEFT_GROUP, IDS_LEFT_ADJUSTMENT},
    {IDC_USER_LEFT_FRONT_LABEL, IDS_TRAY1_SIMPLEX_SIDE},
    {IDC_USER_DOWNLOAD, IDS_DOWNLOAD},
    {IDC_USER_UPLOAD, IDS_UPLOAD},
    {IDC_USER_GDI_TIMEOUT_LABEL, IDS_GDI_TIMEOUT},
    {IDC_USER_ENERGY_SAVE_LABEL, IDS_ENERGY_SAVE},
    {IDC_USER_IMAGE_ADJUST_LABEL, IDS_IMAGE_ADJ_PARAM},
    {IDC_USER_FLICKER_LABEL, IDS_FLICKER},
    {IDC_USER_PRINT_PATTERN1, IDS_PRINT_PATTERN_1},
    {IDC_USER_PRINT_PATTERN2, IDS_PRINT_PATTERN_2},
    {IDC_USER_CHOICE_GROUP, IDS_SERVICE_S_CHOICE},
    {IDC_USER_IMAGE_REFRESH, IDS_IMAGE_REFRESH},
};

const SettingTable kUserServiceTable = {kUserServiceRows, USER_SERVICE_ROW_COUNT};

// A printer of this variant has no Energy Save setting on this tab.
const uint8_t kVariantWithoutEnergySave = 2;

enum { TRACE_LINE_SIZE = 1024 };

// The two trace lines of Image Refresh, for a debugger watching the program.
void TraceLine(const char* format, ...) {
    // wvsprintfA writes at most 1024 bytes, the size of this buffer.
    char line[TRACE_LINE_SIZE];
    va_list arguments;
    va_start(arguments, format);
    wvsprintfA(line, format, arguments);
    va_end(arguments);
    OutputDebugStringA(line);
}

// Adds On (1) and then Off (0). This runs before InitSettingControls, which adds nothing to this
// row's list because it has no choice table, and which then selects item 0 and stores its value.
void FillEnergySaveList(HWND page, const ServicePageState* state) {
    HWND list = GetDlgItem(page, IDC_USER_ENERGY_SAVE);
    const struct {
        UINT text;
        int32_t value;
    } kChoices[] = {{IDS_ON, 1}, {IDS_OFF, 0}};
    for (const auto& choice : kChoices) {
        char text[UI_TEXT_SIZE] = {};
        LoadStringA(state->instance, choice.text, text, UI_TEXT_SIZE);
        AddChoice(list, text, choice.value);
    }
}

void InitUserServicePage(HWND page, ServicePageState* state) {
    // Stored first, so that ServicePageOf finds the record for messages sent while the controls
    // are being set up.
    StoreWindowRecord(page, state);
    SetControlTexts(state->instance, page, kUserServiceTexts,
                    sizeof(kUserServiceTexts) / sizeof(kUserServiceTexts[0]));
    // printerVariant is read when the panel opens; a failed read leaves whatever value it held
    // before.
    const bool energySave = state->printerVariant != kVariantWithoutEnergySave;
    ShowWindow(GetDlgItem(page, IDC_USER_ENERGY_SAVE_LABEL), energySave ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(page, IDC_USER_ENERGY_SAVE), energySave ? SW_SHOW : SW_HIDE);
    if (energySave) {
        FillEnergySaveList(page, state);
    }
    InitSettingControls(page, state, kUserServiceTable);
}

// Download: the adjustments come out of the adjustment reply, which needs
// all four text records; the three settings are readings of their own.
void DownloadUserService(HWND page, PrinterConnection* printer, void* record) {
    ServicePageState* state = static_cast<ServicePageState*>(record);
    InfoRecords records = {};
    // A failed allocation may leave some records allocated, so they are freed before returning.
    if (!AllocateInfoRecords(&records, TEXT_INFO_RECORDS)) {
        FreeInfoRecords(&records);
        ShowMessage(state->instance, page, IDS_MSG_SEND_COMMAND_TO_F_W, MB_OK);
        return;
    }
    ReadTeller teller = {state->instance, page};
    // Read failures are reported through the teller; the adjustments are taken afterwards whatever
    // the outcome.
    ReadInfoRecords(printer, records, TEXT_INFO_RECORDS, TellInfoRead, &teller);
    TakeAdjustments(*records.adjustments, kUserServiceRows, USER_SERVICE_ROW_COUNT,
                    &state->settings);
    ReadSettings(page, printer, state, kUserServiceTable);
    FreeInfoRecords(&records);
}

void UploadUserService(HWND page, PrinterConnection* printer, void* record) {
    const ServicePageState* state = static_cast<const ServicePageState*>(record);
    // ReportCommand receives the result of WriteSettings, which is true only when every write was
    // acknowledged.
    ReportCommand(state->instance, page, WriteSettings(printer, state, kUserServiceTable),
                  IDS_MSG_SEND_SET_DEFAULT_COMMAND_TO);
}

void PrintPattern1(HWND page, PrinterConnection* printer, void* record) {
    ReportCommand(static_cast<ServicePageState*>(record)->instance, page, SendTestPattern1(printer),
                  IDS_MSG_PRINT_TEST_PATTERN_1_OK);
}

void PrintPattern2(HWND page, PrinterConnection* printer, void* record) {
    ReportCommand(static_cast<ServicePageState*>(record)->instance, page, SendTestPattern2(printer),
                  IDS_MSG_PRINT_TEST_PATTERN_2_OK);
}

// Only the connection is used; the page and the record are ignored.
void RefreshImage(HWND, PrinterConnection* printer, void*) {
    TraceLine("USBOpen");
    SendImageRefresh(printer);
}

// The connection is closed after the steps unless the caller asks to leave it open, as Upload and
// Test Pattern 2 do.
void Run(HWND page, ServicePageState* state, PrinterSteps steps, AfterSteps after = CLOSE_PRINTER) {
    RunPrinterCommand(page, state->instance, state->printer, steps, state, after);
}

void OnUserServiceCommand(HWND page, WORD control, WORD notification) {
    ServicePageState* state = ServicePageOf(page);
    // Null for any WM_COMMAND that arrives before WM_INITDIALOG stored the record.
    if (state == nullptr) {
        return;
    }
    switch (control) {
        case IDC_USER_DOWNLOAD:
            Run(page, state, DownloadUserService);
            // Also after a failed open: the controls show the fields.
            RefreshSettingControls(page, state, kUserServiceTable);
            break;
        case IDC_USER_UPLOAD:
            Run(page, state, UploadUserService, LEAVE_PRINTER_OPEN);
            break;
        case IDC_USER_PRINT_PATTERN1:
            Run(page, state, PrintPattern1);
            break;
        case IDC_USER_PRINT_PATTERN2:
            Run(page, state, PrintPattern2, LEAVE_PRINTER_OPEN);
            break;
        case IDC_USER_IMAGE_REFRESH:
            TraceLine("BT_IMAGEREFRESH");
            Run(page, state, RefreshImage);
            break;
        default:
            // Lists and check boxes of the table update their fields; other ids change nothing.
            OnSettingCommand(page, state, kUserServiceTable, control, notification);
            break;
    }
}

void OnUserServiceScroll(HWND page, WPARAM wParam, LPARAM lParam) {
    ServicePageState* state = ServicePageOf(page);
    if (state != nullptr) {
        // lParam is the slider's window handle, and LOWORD(wParam) is the trackbar code.
        OnSettingScroll(page, state, kUserServiceTable, reinterpret_cast<HWND>(lParam),
                        LOWORD(wParam));
    }
}

}  // namespace

// Returns FALSE for every message, so none is marked as handled; for WM_INITDIALOG, this means the
// system does not set the default keyboard focus.
INT_PTR CALLBACK UserServicePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitUserServicePage(page, reinterpret_cast<ServicePageState*>(lParam));
            break;
        case WM_COMMAND:
            OnUserServiceCommand(page, LOWORD(wParam), HIWORD(wParam));
            break;
        case WM_HSCROLL:
            OnUserServiceScroll(page, wParam, lParam);
            break;
        default:
            break;
    }
    return FALSE;
}
