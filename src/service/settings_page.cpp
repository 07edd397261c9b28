/*
 * Drives a tab's controls from a SettingTable: each function walks the rows in order, acts by each
 * row's kind, and keeps the values in the settings record of ServicePageState, which SettingField
 * addresses. InitSettingControls runs once at dialog set-up. ReadSettings fills the fields from
 * the printer, and RefreshSettingControls then shows them. OnSettingScroll and OnSettingCommand
 * copy the user's changes into the fields, and WriteSettings sends them back.
 */
#include "service/settings_page.h"

#include <commctrl.h>

#include "device/commands.h"
#include "resources/resource.h"
#include "ui/choice_item.h"
#include "ui/ui_text.h"
#include "ui/window_record.h"

// The model names the trackbar's codes itself.
static_assert(SLIDER_LINE_LEFT == TB_LINEUP && SLIDER_LINE_RIGHT == TB_LINEDOWN &&
                  SLIDER_PAGE_LEFT == TB_PAGEUP && SLIDER_PAGE_RIGHT == TB_PAGEDOWN &&
                  SLIDER_THUMB_POSITION == TB_THUMBPOSITION && SLIDER_THUMB_TRACK == TB_THUMBTRACK,
              "trackbar notification codes");

namespace {

// Returns the first non-stored row with this control id; stored rows carry id 0, so they never
// answer a control.
const SettingRow* RowOf(const SettingTable& table, int control) {
    for (int i = 0; i < table.count; ++i) {
        if (table.rows[i].control == control && table.rows[i].kind != SETTING_STORED) {
            return &table.rows[i];
        }
    }
    return nullptr;
}

// The value text is written as signed (TRUE), so -8 shows as -8; TBM_SETPOS with TRUE also redraws
// the slider.
void ShowSlider(HWND page, const SettingRow& row, int32_t value) {
    SetDlgItemInt(page, row.valueControl, static_cast<UINT>(value), TRUE);
    SendDlgItemMessageA(page, row.control, TBM_SETPOS, TRUE, value);
}

// Capacity of the order array in WriteSettings; rows past it are never written.
enum { SETTING_ROWS_MAX = 32 };

}  // namespace

ServicePageState* ServicePageOf(HWND page) {
    return static_cast<ServicePageState*>(WindowRecord(page));
}

void InitSettingControls(HWND page, ServicePageState* state, const SettingTable& table) {
    for (int i = 0; i < table.count; ++i) {
        const SettingRow& row = table.rows[i];
        int32_t* field = SettingField(&state->settings, row);
        switch (row.kind) {
            // A slider starts at 0; its range travels in one LPARAM with the minimum in the low
            // word, so -15..15 becomes 0xFFF1 low and 0x000F high.
            case SETTING_SLIDER:
                *field = 0;
                // The range's ends travel as signed 16-bit halves.
                SendDlgItemMessageA(
                    page, row.control, TBM_SETRANGE, TRUE,
                    MAKELONG(static_cast<WORD>(row.minimum), static_cast<WORD>(row.maximum)));
                ShowSlider(page, row, 0);
                break;
            case SETTING_STORED:
                *field = 0;
                break;
            case SETTING_LIST: {
                HWND list = GetDlgItem(page, row.control);
                // Stops at the empty-text entry, or at once when the row has no choice table.
                for (const ChoiceItem* item = row.choices; item != nullptr && item->text[0] != '\0';
                     ++item) {
                    AddChoice(list, item->text, item->value);
                }
                // A list the page left empty keeps its field.
                SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(row.initialChoice), 0);
                SelectedChoiceValue(list, field);
                break;
            }
            case SETTING_CHECK:
                *field = 1;
                CheckDlgButton(page, row.control, BST_CHECKED);
                break;
            // Counters are left as they are until a Download reads them.
            case SETTING_COUNTER:
                break;
        }
    }
}

void RefreshSettingControls(HWND page, const ServicePageState* state, const SettingTable& table) {
    for (int i = 0; i < table.count; ++i) {
        const SettingRow& row = table.rows[i];
        const int32_t value = *SettingField(&state->settings, row);
        switch (row.kind) {
            case SETTING_SLIDER:
                ShowSlider(page, row, value);
                break;
            case SETTING_LIST:
                SelectChoiceValue(GetDlgItem(page, row.control), value);
                break;
            case SETTING_CHECK:
                // Only exactly 1 checks the box; any other value clears it.
                CheckDlgButton(page, row.control, value == 1 ? BST_CHECKED : BST_UNCHECKED);
                break;
            case SETTING_COUNTER:
                SetDlgItemInt(page, row.control, static_cast<UINT>(value), TRUE);
                break;
            case SETTING_STORED:
                break;
        }
    }
}

void ReadSettings(HWND page, const PrinterConnection* printer, ServicePageState* state,
                  const SettingTable& table) {
    for (int i = 0; i < table.count; ++i) {
        const SettingRow& row = table.rows[i];
        // Each failed reading shows its own message, so several can appear in one Download, and
        // the loop goes on to the next row.
        if (row.readRequest != NO_REQUEST &&
            !ReadNumeric(printer, row.readRequest, SettingField(&state->settings, row))) {
            ShowMessage(state->instance, page, IDS_MSG_SEND_COMMAND_TO_F_W, MB_OK);
        }
    }
}

bool WriteSettings(const PrinterConnection* printer, const ServicePageState* state,
                   const SettingTable& table) {
    int order[SETTING_ROWS_MAX];
    const int writes = UploadOrder(table.rows, table.count, order, SETTING_ROWS_MAX);
    bool all = true;
    // Every row in the order is tried, even after a refusal, so one failure does not stop the
    // rest.
    for (int i = 0; i < writes; ++i) {
        const SettingRow& row = table.rows[order[i]];
        uint16_t value = 0;
        // A value that cannot travel is not sent and counts as refused.
        const bool acknowledged =
            EncodeSettingWrite(row, *SettingField(&state->settings, row), &value) &&
            SendAcknowledged(printer, row.writeRequest, value);
        all = all && acknowledged;
    }
    return all;
}

bool OnSettingScroll(HWND page, ServicePageState* state, const SettingTable& table, HWND slider,
                     int code) {
    const SettingRow* row = RowOf(table, GetDlgCtrlID(slider));
    if (row == nullptr || row->kind != SETTING_SLIDER) {
        return false;
    }
    int32_t* field = SettingField(&state->settings, *row);
    // For line and page codes, SliderStep ignores this position and steps from the stored value
    // instead.
    const uint32_t position = static_cast<uint32_t>(SendMessageA(slider, TBM_GETPOS, 0, 0));
    *field = SliderStep(*row, *field, code, position);
    ShowSlider(page, *row, *field);
    return true;
}

bool OnSettingCommand(HWND page, ServicePageState* state, const SettingTable& table, int control,
                      WORD notification) {
    const SettingRow* row = RowOf(table, control);
    if (row == nullptr) {
        return false;
    }
    int32_t* field = SettingField(&state->settings, *row);
    // Other combo notifications, and any slider control, change nothing here, yet the function
    // still returns true because the row exists.
    if (row->kind == SETTING_LIST && notification == CBN_SELCHANGE) {
        SelectedChoiceValue(GetDlgItem(page, control), field);
    } else if (row->kind == SETTING_CHECK) {
        *field = IsDlgButtonChecked(page, control) == BST_CHECKED ? 1 : 0;
    }
    return true;
}
