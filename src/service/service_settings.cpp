/*
 * Describes each control of the User Service and Service Mode tabs as a table row: the control
 * that shows it, the int32_t field of ServiceSettings that holds it, the adjustment-reply field
 * and the read and write requests that carry it, and how its value is encoded for a write. The
 * page code walks these rows instead of handling each control on its own. SettingField turns a row
 * into a pointer to its field, TakeAdjustments fills fields from an adjustment reply, and
 * SliderStep moves a slider's value. UploadOrder and EncodeSettingWrite prepare the writes, and a
 * zero write request marks a row that is never written.
 */
#include "service/service_settings.h"

#include <string.h>

#include "device/request_values.h"
#include "resources/resource.h"

// Each choice table ends at the entry with empty text, where the list filling stops; the second
// member is the value stored in the field.
const ChoiceItem kGdiTimeoutChoices[] = {{"5", 0},  {"10", 1}, {"20", 2}, {"30", 3},
                                         {"40", 4}, {"50", 5}, {"60", 6}, {"", 0}};
const ChoiceItem kFlickerChoices[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"", 0}};
const ChoiceItem kImageAdjustChoices[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"", 0}};
const ChoiceItem kTemperatureChoices[] = {{"0", 0}, {"-5", 1}, {"-10", 2}, {"", 0}};

namespace {

// Byte offsets of nested int32_t members, which SettingField adds to the record's address.
#define ADJUSTMENT(member) offsetof(ServiceSettings, adjustments.member)
#define USER(member) offsetof(ServiceSettings, userService.member)
#define MODE(member) offsetof(ServiceSettings, serviceMode.member)

// Field k of AdjustmentInfo, by its key.
enum {
    // A row's adjustmentField holds one of these, or -1 for a row the adjustment reply does not
    // fill; TakeAdjustments skips -1.
    ADJTOPPLAIN = 0,
    ADJTOPTHICK,
    ADJTOPENVELOPE,
    ADJLEFTFRONT,
    ADJLEFTBACK,
    ADJIMAGE,
    ADJTRANSPLAINFRONT,
    ADJTRANSTHICK1,
    ADJTRANSTHICK2,
    ADJTRANSPOSTCARD,
    ADJTRANSENVELOPE,
    ADJTRANSLABEL,
    ADJTRANSPLAINBACK
};

// Passed to FieldNumber with the adjustment text; each equals the magnitude of its sliders'
// minimum, -15 or -8.
const int32_t kTopLeftOffset = 15;
const int32_t kTransferOffset = 8;

}  // namespace

// clang-format off
const SettingRow kUserServiceRows[USER_SERVICE_ROW_COUNT] = {
    {SETTING_SLIDER, IDC_USER_TOP_PLAIN, IDC_USER_TOP_PLAIN_VALUE, -15, 15, nullptr, 0,
     ADJUSTMENT(topAdjustPlain), ADJTOPPLAIN, kTopLeftOffset, 0, 27, ENCODE_TOP_LEFT},
    {SETTING_SLIDER, IDC_USER_TOP_THICK, IDC_USER_TOP_THICK_VALUE, -15, 15, nullptr, 0,
     ADJUSTMENT(topAdjustThick), ADJTOPTHICK, kTopLeftOffset, 0, 28, ENCODE_TOP_LEFT},
    {SETTING_SLIDER, IDC_USER_TOP_ENVELOPE, IDC_USER_TOP_ENVELOPE_VALUE, -15, 15, nullptr, 0,
     ADJUSTMENT(topAdjustEnvelope), ADJTOPENVELOPE, kTopLeftOffset, 0, 29, ENCODE_TOP_LEFT},
    {SETTING_SLIDER, IDC_USER_TRANSFER_PLAIN, IDC_USER_TRANSFER_PLAIN_VALUE, -8, 7, nullptr, 0,
     ADJUSTMENT(transferPlain), ADJTRANSPLAINFRONT, kTransferOffset, 0, 32, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_TRANSFER_THICK1, IDC_USER_TRANSFER_THICK1_VALUE, -8, 7, nullptr, 0,
     ADJUSTMENT(transferThick1), ADJTRANSTHICK1, kTransferOffset, 0, 33, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_TRANSFER_THICK2, IDC_USER_TRANSFER_THICK2_VALUE, -8, 7, nullptr, 0,
     ADJUSTMENT(transferThick2), ADJTRANSTHICK2, kTransferOffset, 0, 34, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_TRANSFER_POSTCARD, IDC_USER_TRANSFER_POSTCARD_VALUE, -8, 7, nullptr,
     0, ADJUSTMENT(transferPostcard), ADJTRANSPOSTCARD, kTransferOffset, 0, 35, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_TRANSFER_ENVELOPE, IDC_USER_TRANSFER_ENVELOPE_VALUE, -8, 7, nullptr,
     0, ADJUSTMENT(transferEnvelope), ADJTRANSENVELOPE, kTransferOffset, 0, 36, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_TRANSFER_LABELS, IDC_USER_TRANSFER_LABELS_VALUE, -8, 7, nullptr, 0,
     ADJUSTMENT(transferLabels), ADJTRANSLABEL, kTransferOffset, 0, 37, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_LEFT_FRONT, IDC_USER_LEFT_FRONT_VALUE, -15, 15, nullptr, 0,
     ADJUSTMENT(leftAdjustFront), ADJLEFTFRONT, kTopLeftOffset, 0, 30, ENCODE_TOP_LEFT},
    {SETTING_STORED, 0, 0, 0, 0, nullptr, 0,
     ADJUSTMENT(leftAdjustBack), ADJLEFTBACK, kTopLeftOffset, 0, 0, ENCODE_TOP_LEFT},
    {SETTING_STORED, 0, 0, 0, 0, nullptr, 0,
     ADJUSTMENT(transferPlainBack), ADJTRANSPLAINBACK, kTransferOffset, 0, 0, ENCODE_TRANSFER},
    {SETTING_LIST, IDC_USER_GDI_TIMEOUT, 0, 0, 0, kGdiTimeoutChoices, 6,
     USER(gdiTimeout), -1, 0, 20, 21, ENCODE_HIGH_BYTE},
    // Filled by the page with "On" (1) and "Off" (0) from the string table.
    {SETTING_LIST, IDC_USER_ENERGY_SAVE, 0, 0, 0, nullptr, 0,
     USER(energySaveOn), -1, 0, 22, 23, ENCODE_HIGH_BYTE},
    {SETTING_LIST, IDC_USER_FLICKER, 0, 0, 0, kFlickerChoices, 0,
     USER(flicker), -1, 0, 24, 25, ENCODE_HIGH_BYTE},
    {SETTING_LIST, IDC_USER_IMAGE_ADJUST, 0, 0, 0, kImageAdjustChoices, 0,
     USER(imageAdjust), ADJIMAGE, 0, 0, 26, ENCODE_HIGH_BYTE},
};

// The check boxes and temperature lists are both read and written; the six counters have no write
// request, so UploadOrder never sends them.
const SettingRow kServiceModeRows[SERVICE_MODE_ROW_COUNT] = {
    {SETTING_CHECK, IDC_SERVICE_TONER_LOW_WARNING, 0, 0, 0, nullptr, 0,
     MODE(tonerLowWarning), -1, 0, 40, 41, ENCODE_HIGH_BYTE},
    {SETTING_CHECK, IDC_SERVICE_IC_LOW_WARNING, 0, 0, 0, nullptr, 0,
     MODE(icLowWarning), -1, 0, 42, 43, ENCODE_HIGH_BYTE},
    {SETTING_LIST, IDC_SERVICE_PLAIN_TEMP, 0, 0, 0, kTemperatureChoices, 0,
     MODE(plainPaperTemp), -1, 0, 44, 45, ENCODE_TEMPERATURE},
    {SETTING_LIST, IDC_SERVICE_THICK_TEMP, 0, 0, 0, kTemperatureChoices, 0,
     MODE(thickPaperTemp), -1, 0, 46, 47, ENCODE_TEMPERATURE},
    {SETTING_LIST, IDC_SERVICE_ENVELOPE_TEMP, 0, 0, 0, kTemperatureChoices, 0,
     MODE(envelopeTemp), -1, 0, 48, 49, ENCODE_TEMPERATURE},
    {SETTING_COUNTER, IDC_SERVICE_JAM_VALUE, 0, 0, 0, nullptr, 0,
     MODE(jamCounter), -1, 0, 53, 0, ENCODE_HIGH_BYTE},
    {SETTING_COUNTER, IDC_SERVICE_TROUBLE_VALUE, 0, 0, 0, nullptr, 0,
     MODE(troubleCounter), -1, 0, 54, 0, ENCODE_HIGH_BYTE},
    {SETTING_COUNTER, IDC_SERVICE_BELT_VALUE, 0, 0, 0, nullptr, 0,
     MODE(transferBeltCounter), -1, 0, 81, 0, ENCODE_HIGH_BYTE},
    {SETTING_COUNTER, IDC_SERVICE_DRUM_VALUE, 0, 0, 0, nullptr, 0,
     MODE(drumUnitCounter), -1, 0, 82, 0, ENCODE_HIGH_BYTE},
    {SETTING_COUNTER, IDC_SERVICE_ROLLER_VALUE, 0, 0, 0, nullptr, 0,
     MODE(transferRollerCounter), -1, 0, 83, 0, ENCODE_HIGH_BYTE},
    {SETTING_COUNTER, IDC_SERVICE_FUSER_VALUE, 0, 0, 0, nullptr, 0,
     MODE(fuserUnitCounter), -1, 0, 84, 0, ENCODE_HIGH_BYTE},
};
// clang-format on

int32_t* SettingField(ServiceSettings* settings, const SettingRow& row) {
    // The offset is measured from the start of ServiceSettings, so settings must point to a whole
    // record, not to one of its parts.
    return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(settings) + row.field);
}

// Codes 0 to 5 are the trackbar's line, page and thumb codes. The sum is taken in 64 bits, so a
// step from any int32_t cannot overflow, and it is then clamped to the row's range: from 13, a
// page right gives 18, stored as 15 on a -15..15 slider.
int32_t SliderStep(const SettingRow& row, int32_t value, int code, uint32_t position) {
    // Steps of the program's own, on the stored value; the control's own line
    // and page sizes do not count.
    int64_t next = value;
    switch (code) {
        case 0:  // line left
            next -= 1;
            break;
        case 1:  // line right
            next += 1;
            break;
        case 2:  // page left
            next -= 5;
            break;
        case 3:  // page right
            next += 5;
            break;
        case 4:  // thumb position
        case 5:  // thumb track
            // The position's low 16 bits are read as signed, so 0xFFF1 gives -15; a thumb position
            // outside the range is clamped below as well.
            next = static_cast<int16_t>(position & 0xFFFF);
            break;
        default:  // top, bottom, end of tracking: the thumb goes back
            break;
    }
    if (next >= row.maximum) {
        next = row.maximum;
    }
    if (next <= row.minimum) {
        next = row.minimum;
    }
    return static_cast<int32_t>(next);
}

// Fills, from the adjustment reply, the field of every row whose adjustmentField is a valid index,
// whatever its kind: sliders, the two stored rows and the image adjustment list. Other fields keep
// their values.
void TakeAdjustments(const AdjustmentInfo& info, const SettingRow* rows, int count,
                     ServiceSettings* settings) {
    for (int i = 0; i < count; ++i) {
        const SettingRow& row = rows[i];
        if (row.adjustmentField < 0 || row.adjustmentField >= ADJUSTMENT_FIELD_COUNT) {
            continue;
        }
        // The parser terminates every field; the copy keeps this safe alone.
        char text[INFO_FIELD_SIZE + 1] = {};
        memcpy(text, InfoField(&info, row.adjustmentField), INFO_FIELD_SIZE);
        *SettingField(settings, row) = FieldNumber(text, row.offset);
    }
}

// False means the value must not be sent: either the temperature encoder refused it, or the
// encoding is none of the four handled here.
bool EncodeSettingWrite(const SettingRow& row, int32_t value, uint16_t* encoded) {
    switch (row.encoding) {
        case ENCODE_HIGH_BYTE:
            *encoded = EncodeSetting(value);
            return true;
        case ENCODE_TOP_LEFT:
            *encoded = EncodeTopLeftAdjustment(value);
            return true;
        case ENCODE_TRANSFER:
            *encoded = EncodeTransferAdjustment(value);
            return true;
        case ENCODE_TEMPERATURE:
            return EncodeTemperature(value, encoded);
    }
    return false;
}

// Fills order with the indices of the rows that have a write request, sorted by that request, and
// returns how many there are. For the User Service requests 27, 28, 29, 32 to 37, 30, 0, 0, 21,
// 23, 25, 26, the order is GDI timeout (21), energy save, flicker, image adjust (26), the three
// top rows, left front (30), then the six transfer rows. The two stored rows are left out, and
// rows past capacity are dropped.
int UploadOrder(const SettingRow* rows, int count, int* order, int capacity) {
    int written = 0;
    for (int i = 0; i < count && written < capacity; ++i) {
        if (rows[i].writeRequest == 0) {
            continue;
        }
        // Insertion by request number; equal numbers keep the rows' order.
        int at = written;
        while (at > 0 && rows[order[at - 1]].writeRequest > rows[i].writeRequest) {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = i;
        ++written;
    }
    return written;
}
