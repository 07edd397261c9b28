#include "info/config_page.h"

#include <commctrl.h>

#include "device/printer_connection.h"
#include "info/config_values.h"
#include "info/info_readers.h"
#include "info/report_file.h"
#include "resources/resource.h"
#include "ui/tab_host.h"
#include "ui/ui_text.h"
#include "ui/window_layout.h"

namespace {

#define COUNT_OF(table) (sizeof(table) / sizeof((table)[0]))

const ControlText kSuppliesLabels[] = {
    {IDC_SUPPLIES_HEADING, IDS_CFG_HEADING_SUPPLIES_STATUS},
    {IDC_SUPPLIES_CYAN_LABEL, IDS_CFG_TONER_CARTRIDGE_CYAN},
    {IDC_SUPPLIES_MAGENTA_LABEL, IDS_CFG_TONER_CARTRIDGE_MAGENTA},
    {IDC_SUPPLIES_YELLOW_LABEL, IDS_CFG_TONER_CARTRIDGE_YELLOW},
    {IDC_SUPPLIES_BLACK_LABEL, IDS_CFG_TONER_CARTRIDGE_BLACK},
    {IDC_SUPPLIES_IC_LABEL, IDS_CFG_IMAGING_CARTRIDGE},
    {IDC_SUPPLIES_STATUS_LABEL, IDS_STATUS},
    {IDC_SUPPLIES_REMAINING_LABEL, IDS_CFG_REMAINING},
    {IDC_SUPPLIES_TYPE_LABEL, IDS_CFG_CARTRIDGE_TYPE},
};

const ControlText kCoverageLabels[] = {
    {IDC_COVERAGE_HEADING, IDS_CFG_HEADING_COVERAGE_INFORMATION},
    {IDC_COVERAGE_NORMALIZATION_NOTE, IDS_LCD_NORMALIZATION_ALL_SIZES_CONVERTED_TO},
    {IDC_COVERAGE_TOTAL_FACES_HEADING, IDS_CFG_NORMALIZED_TOTAL_FACES_COUNTER},
    {IDC_COVERAGE_TOTAL_COLOR_LABEL, IDS_CFG_COLOR_FACES_PRINTED},
    {IDC_COVERAGE_TOTAL_MONO_LABEL, IDS_CFG_MONOCHROME_FACES_PRINTED},
    {IDC_COVERAGE_TOTAL_LABEL, IDS_CFG_TOTAL},
    {IDC_COVERAGE_COVERAGE_INFO_HEADING, IDS_CFG_NORMALIZED_COVERAGE_INFORMATION},
    {IDC_COVERAGE_COLOR_LABEL, IDS_CFG_COLOR},
    {IDC_COVERAGE_MONO_LABEL, IDS_CFG_MONOCHROME},
    {IDC_COVERAGE_CURRENT_HEADING, IDS_CFG_CURRENT_TONER_CARTRIDGE_COVERAGE},
    {IDC_COVERAGE_LAST_JOB_HEADING, IDS_CFG_LAST_JOB},
    {IDC_COVERAGE_AVERAGE_C_LABEL, IDS_CFG_AVERAGE_CYAN},
    {IDC_COVERAGE_AVERAGE_M_LABEL, IDS_CFG_AVERAGE_MAGENTA},
    {IDC_COVERAGE_AVERAGE_Y_LABEL, IDS_CFG_AVERAGE_YELLOW},
    {IDC_COVERAGE_AVERAGE_K_LABEL, IDS_CFG_AVERAGE_BLACK},
    {IDC_COVERAGE_LAST_C_LABEL, IDS_CFG_AVERAGE_CYAN},
    {IDC_COVERAGE_LAST_M_LABEL, IDS_CFG_AVERAGE_MAGENTA},
    {IDC_COVERAGE_LAST_Y_LABEL, IDS_CFG_AVERAGE_YELLOW},
    {IDC_COVERAGE_LAST_K_LABEL, IDS_CFG_AVERAGE_BLACK},
};

const ControlText kCounterLabels[] = {
    {IDC_COUNTER_HEADING, IDS_CFG_HEADING_COUNTER},
    {IDC_COUNTER_TOTAL_LABEL, IDS_CFG_TOTAL_FACES_COUNTER},
    {IDC_COUNTER_COLOR_LABEL, IDS_CFG_COLOR_FACES},
    {IDC_COUNTER_MONO_LABEL, IDS_CFG_MONOCHROME_FACES},
    {IDC_COUNTER_TRAY_HEADING, IDS_CFG_SHEETS_PRINTED_BY_PAPER_TRAY},
    {IDC_COUNTER_TRAY1_LABEL, IDS_TRAY1},
};

const ControlText kPaperLabels[] = {
    {IDC_PAPER_HEADING, IDS_CFG_HEADING_PAPER},
    {IDC_PAPER_SIZE_HEADING, IDS_CFG_SHEETS_PRINTED_BY_PAPER_SIZE},
    {IDC_PAPER_SIZE_A4_LABEL, IDS_CFG_A4},
    {IDC_PAPER_SIZE_B5_LABEL, IDS_CFG_B5_JIS},
    {IDC_PAPER_SIZE_A5_LABEL, IDS_CFG_A5},
    {IDC_PAPER_SIZE_LEGAL_LABEL, IDS_CFG_LEGAL},
    {IDC_PAPER_SIZE_LETTER_LABEL, IDS_CFG_LETTER},
    {IDC_PAPER_SIZE_OTHERS_LABEL, IDS_CFG_OTHERS},
    {IDC_PAPER_TYPE_HEADING, IDS_CFG_SHEETS_PRINTED_BY_PAPER_TYPE},
    {IDC_PAPER_MEDIA_PLAIN_LABEL, IDS_PLAIN_PAPER},
    {IDC_PAPER_MEDIA_THICK1_LABEL, IDS_THICK1},
    {IDC_PAPER_MEDIA_THICK2_LABEL, IDS_THICK2},
    {IDC_PAPER_MEDIA_ENVELOPE_LABEL, IDS_ENVELOPE},
    {IDC_PAPER_MEDIA_LETTERHEAD_LABEL, IDS_CFG_LETTERHEAD},
    {IDC_PAPER_MEDIA_POSTCARD_LABEL, IDS_POSTCARD},
    {IDC_PAPER_MEDIA_LABELS_LABEL, IDS_LABELS},
};

const ControlText kMachineLabels[] = {
    {IDC_MACHINE_HEADING, IDS_CFG_HEADING_MACHINE_SETTING},
    {IDC_MACHINE_SERIAL_LABEL, IDS_CFG_SERIAL_NUMBER},
    {IDC_MACHINE_ENERGY_SAVE_LABEL, IDS_CFG_ENERGY_SAVE_MODE_MIN},
    {IDC_MACHINE_AUTO_CONTINUE_LABEL, IDS_AUTO_CONTINUE},
    {IDC_MACHINE_TONER_OUT_STOP_LABEL, IDS_TONER_OUT_STOP},
    {IDC_MACHINE_TONER_LOW_MESSAGE_LABEL, IDS_TONER_LOW_MESSAGE},
};

const ControlText kFirmwareLabels[] = {
    {IDC_FIRMWARE_HEADING, IDS_CFG_HEADING_FIRMWARE_VERSION},
    {IDC_FIRMWARE_ENGINE_LABEL, IDS_CFG_ENGINE},
    {IDC_FIRMWARE_BOOT_LABEL, IDS_CFG_BOOT_CODE},
    {IDC_FIRMWARE_CONTROLLER_LABEL, IDS_CFG_CONTROLLER},
};

const ControlText kAdjustmentLabels[] = {
    {IDC_ADJUSTMENT_HEADING, IDS_CFG_HEADING_ADJUSTMENT},
    {IDC_ADJUSTMENT_TOP_HEADING, IDS_TOP_ADJUSTMENT},
    {IDC_ADJUSTMENT_TOP_PLAIN_LABEL, IDS_PLAIN_PAPER},
    {IDC_ADJUSTMENT_TOP_THICK_LABEL, IDS_THICK_PAPER},
    {IDC_ADJUSTMENT_TOP_ENVELOPE_LABEL, IDS_ENVELOPE},
    {IDC_ADJUSTMENT_LEFT_HEADING, IDS_CFG_LEFT_ADJUSTMENT},
    {IDC_ADJUSTMENT_LEFT_FRONT_LABEL, IDS_TRAY1_SIMPLEX_SIDE},
    {IDC_ADJUSTMENT_IMAGE_LABEL, IDS_IMAGE_ADJ_PARAM},
    {IDC_ADJUSTMENT_TRANSFER_HEADING, IDS_CFG_TRANSFER_POWER},
    {IDC_ADJUSTMENT_TRANSFER_PLAIN_LABEL, IDS_PLAIN_PAPER},
    {IDC_ADJUSTMENT_TRANSFER_THICK1_LABEL, IDS_THICK1},
    {IDC_ADJUSTMENT_TRANSFER_THICK2_LABEL, IDS_THICK2},
    {IDC_ADJUSTMENT_TRANSFER_POSTCARD_LABEL, IDS_POSTCARD},
    {IDC_ADJUSTMENT_TRANSFER_ENVELOPE_LABEL, IDS_ENVELOPE},
    {IDC_ADJUSTMENT_TRANSFER_LABELS_LABEL, IDS_LABELS},
};

// The seven pages in tab order (ConfigPageIndex).
struct ConfigTab {
    int dialog;
    UINT caption;
    const ControlText* labels;
    size_t labelCount;
};

const ConfigTab kConfigTabs[CONFIG_TAB_COUNT] = {
    {IDD_CONFIG_SUPPLIES, IDS_CFG_TAB_SUPPLIES_STATUS, kSuppliesLabels, COUNT_OF(kSuppliesLabels)},
    {IDD_CONFIG_COVERAGE, IDS_CFG_TAB_COVERAGE_INFORMATION, kCoverageLabels,
     COUNT_OF(kCoverageLabels)},
    {IDD_CONFIG_COUNTER, IDS_CFG_TAB_COUNTER, kCounterLabels, COUNT_OF(kCounterLabels)},
    {IDD_CONFIG_PAPER, IDS_CFG_TAB_PAPER, kPaperLabels, COUNT_OF(kPaperLabels)},
    {IDD_CONFIG_MACHINE, IDS_CFG_TAB_MACHINE_SETTING, kMachineLabels, COUNT_OF(kMachineLabels)},
    {IDD_CONFIG_FIRMWARE, IDS_CFG_TAB_FIRMWARE_VERSION, kFirmwareLabels, COUNT_OF(kFirmwareLabels)},
    {IDD_CONFIG_ADJUSTMENT, IDS_CFG_TAB_ADJUSTMENT, kAdjustmentLabels, COUNT_OF(kAdjustmentLabels)},
};

void ShowValue(HINSTANCE instance, HWND page, int control, const ShownValue& shown) {
    switch (shown.kind) {
        case SHOWN_TEXT:
            SetDlgItemTextA(page, control, shown.text);
            break;
        case SHOWN_MESSAGE:
            SetControlText(instance, page, control, shown.message);
            break;
        case SHOWN_NUMBER:
            SetDlgItemInt(page, control, static_cast<UINT>(shown.number), TRUE);
            break;
        case SHOWN_NOTHING:
            break;
    }
}

void FillPages(AppState* state) {
    const ConfigRecords records = {state->suppliesInfo,        state->counterInfo,
                                   state->machineInfo,         state->adjustmentInfo,
                                   state->replacementCounters, state->applicationCounters};
    static ConfigValue values[CONFIG_VALUE_COUNT];
    const int count = ComposeConfigValues(records, values, CONFIG_VALUE_COUNT);
    for (int i = 0; i < count; ++i) {
        const ConfigValue& value = values[i];
        if (value.page >= 0 && value.page < CONFIG_TAB_COUNT) {
            ShowValue(state->instance, state->configPages[value.page], value.control, value.shown);
        }
    }
}

void InitConfigPage(HWND window, AppState* state) {
    InitCommonControls();
    SetWindowTextById(state->instance, window, IDS_CFG_CONFIGURATION_PAGE);
    SetControlText(state->instance, window, IDC_CONFIG_CLOSE, IDS_CLOSE);
    SetControlText(state->instance, window, IDC_CONFIG_SAVE, IDS_SAVE);
    state->configTabControl = GetDlgItem(window, IDC_CONFIG_TAB);
    for (int i = 0; i < CONFIG_PAGE_COUNT; ++i) {
        state->configPages[i] = nullptr;
    }
    for (int i = 0; i < CONFIG_TAB_COUNT; ++i) {
        state->configPages[i] =
            AddTabPageWithCaption(state, state->configTabControl, kConfigTabs[i].dialog,
                                  kConfigTabs[i].caption, i, nullptr);
    }
    SendMessageA(state->configTabControl, TCM_SETCURSEL, 0, 0);
    ShowTabPage(state->configPages, CONFIG_TAB_COUNT, 0);
    for (int i = 0; i < CONFIG_TAB_COUNT; ++i) {
        SetControlTexts(state->instance, state->configPages[i], kConfigTabs[i].labels,
                        kConfigTabs[i].labelCount);
    }
    CenterOnScreen(window);
    FillPages(state);
}

void OnConfigCommand(HWND window, WORD id) {
    switch (id) {
        case IDC_CONFIG_CLOSE:
            EndDialog(window, 0);
            break;
        case IDC_CONFIG_SAVE:
            SaveReportCommand(window, GetAppState(window));
            break;
        default:
            // Enter (IDOK) and Esc (IDCANCEL) do not end the window.
            break;
    }
}

void OnConfigNotify(HWND window, const NMHDR* header) {
    AppState* state = GetAppState(window);
    if (header->code == static_cast<UINT>(TCN_SELCHANGE) && state != nullptr &&
        header->hwndFrom == state->configTabControl) {
        const int selected =
            static_cast<int>(SendMessageA(state->configTabControl, TCM_GETCURSEL, 0, 0));
        ShowTabPage(state->configPages, CONFIG_TAB_COUNT, selected);
    }
}

}  // namespace

const ControlText* ConfigPageLabels(int page, size_t* count) {
    if (page < 0 || page >= CONFIG_TAB_COUNT) {
        *count = 0;
        return nullptr;
    }
    *count = kConfigTabs[page].labelCount;
    return kConfigTabs[page].labels;
}

void DisplayConfigurationPage(HWND owner, AppState* state) {
    if (!AllocateAndReadInfo(owner, state, ALL_INFO_RECORDS)) {
        ClosePrinterDevice();
        ShowMessage(state->instance, owner, IDS_MSG_SEND_COMMAND_TO_F_W, MB_OK);
        return;
    }
    // The printer stays open while the page is shown.
    DialogBoxParamA(state->instance, MAKEINTRESOURCEA(IDD_CONFIG), owner, ConfigPageProc,
                    reinterpret_cast<LPARAM>(state));
    FreeInfoRecords(state);
}

INT_PTR CALLBACK ConfigPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            StoreAppState(window, reinterpret_cast<AppState*>(lParam));
            InitConfigPage(window, reinterpret_cast<AppState*>(lParam));
            break;
        case WM_NOTIFY:
            OnConfigNotify(window, reinterpret_cast<const NMHDR*>(lParam));
            break;
        case WM_COMMAND:
            OnConfigCommand(window, LOWORD(wParam));
            break;
        case WM_CLOSE:
            EndDialog(window, 0);
            break;
        default:
            break;
    }
    return FALSE;
}
