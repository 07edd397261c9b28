/*
 * Describes every setting of the User Service and Service Mode tabs as a table row, and gives the
 * helpers that walk those rows. A row finds its int32 value inside ServiceSettings by byte offset,
 * which SettingField resolves. TakeAdjustments fills values from the text fields of the adjustment
 * reply. SliderStep moves a slider's value and keeps it in range. EncodeSettingWrite turns a value
 * into the 16-bit request value, and UploadOrder lists the rows with a write request, sorted by
 * request number.
 */
#include "model/service_settings.h"

#include <string.h>

#include "model/request_values.h"
#include "model/requests.h"
#include "resources/resource.h"

namespace {

// Byte offsets into ServiceSettings that SettingField adds to the record's address; every member
// named through these macros is an int32_t, which the cast in SettingField relies on.
#define ADJUSTMENT(member) offsetof(ServiceSettings, adjustments.member)
#define USER(member) offsetof(ServiceSettings, userService.member)
#define MODE(member) offsetof(ServiceSettings, serviceMode.member)

// Field of AdjustmentInfo that Download takes a value from.
#define FROM(key) INFO_FIELD_INDEX(AdjustmentInfo, key)
// Marks a row whose value the adjustment reply does not carry; TakeAdjustments skips every index
// below zero.
#define NOT_DOWNLOADED (-1)
#define NO_CHOICES nullptr

// The sliders' ranges: every value that its offset carries as 0 or more.
const int32_t kTopLeftLowest = -TOP_LEFT_OFFSET;
// Top and left run from -15 to 15, 31 positions, so the value plus its offset spans 0..30.
const int32_t kTopLeftHighest = TOP_LEFT_OFFSET;
const int32_t kTransferLowest = -TRANSFER_OFFSET;
// Transfer stops at 7, one below the offset: -8..7 is 16 positions, carried as 0..15.
const int32_t kTransferHighest = TRANSFER_OFFSET - 1;

// GDI Timeout starts at "60".
const int kGdiTimeoutFirst = 6;

}  // namespace

// Each row: the control (and the value static beside a slider); the range,
// or the choices and the item selected at the start; the field, the
// adjustment Download takes it from and that adjustment's offset; the reading
// of Download, the write of Upload and how the value travels.
// clang-format off
const SettingRow kUserServiceRows[USER_SERVICE_ROW_COUNT] = {
    {SETTING_SLIDER, IDC_USER_TOP_PLAIN, IDC_USER_TOP_PLAIN_VALUE,
     kTopLeftLowest, kTopLeftHighest, NO_CHOICES, 0,
     ADJUSTMENT(topAdjustPlain), FROM(ADJTOPPLAIN), TOP_LEFT_OFFSET,
     NO_REQUEST, REQUEST_WRITE_TOP_PLAIN, ENCODE_TOP_LEFT},
    {SETTING_SLIDER, IDC_USER_TOP_THICK, IDC_USER_TOP_THICK_VALUE,
     kTopLeftLowest, kTopLeftHighest, NO_CHOICES, 0,
     ADJUSTMENT(topAdjustThick), FROM(ADJTOPTHICK), TOP_LEFT_OFFSET,
     NO_REQUEST, REQUEST_WRITE_TOP_THICK, ENCODE_TOP_LEFT},
    {SETTING_SLIDER, IDC_USER_TOP_ENVELOPE, IDC_USER_TOP_ENVELOPE_VALUE,
     kTopLeftLowest, kTopLeftHighest, NO_CHOICES, 0,
     ADJUSTMENT(topAdjustEnvelope), FROM(ADJTOPENVELOPE), TOP_LEFT_OFFSET,
     NO_REQUEST, REQUEST_WRITE_TOP_ENVELOPE, ENCODE_TOP_LEFT},
    {SETTING_SLIDER, IDC_USER_TRANSFER_PLAIN, IDC_USER_TRANSFER_PLAIN_VALUE,
     kTransferLowest, kTransferHighest, NO_CHOICES, 0,
     ADJUSTMENT(transferPlain), FROM(ADJTRANSPLAINFRONT), TRANSFER_OFFSET,
     NO_REQUEST, REQUEST_WRITE_TRANSFER_PLAIN, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_TRANSFER_THICK1, IDC_USER_TRANSFER_THICK1_VALUE,
     kTransferLowest, kTransferHighest, NO_CHOICES, 0,
     ADJUSTMENT(transferThick1), FROM(ADJTRANSTHICK1), TRANSFER_OFFSET,
     NO_REQUEST, REQUEST_WRITE_TRANSFER_THICK1, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_TRANSFER_THICK2, IDC_USER_TRANSFER_THICK2_VALUE,
     kTransferLowest, kTransferHighest, NO_CHOICES, 0,
     ADJUSTMENT(transferThick2), FROM(ADJTRANSTHICK2), TRANSFER_OFFSET,
     NO_REQUEST, REQUEST_WRITE_TRANSFER_THICK2, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_TRANSFER_POSTCARD, IDC_USER_TRANSFER_POSTCARD_VALUE,
     kTransferLowest, kTransferHighest, NO_CHOICES, 0,
     ADJUSTMENT(transferPostcard), FROM(ADJTRANSPOSTCARD), TRANSFER_OFFSET,
     NO_REQUEST, REQUEST_WRITE_TRANSFER_POSTCARD, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_TRANSFER_ENVELOPE, IDC_USER_TRANSFER_ENVELOPE_VALUE,
     kTransferLowest, kTransferHighest, NO_CHOICES, 0,
     ADJUSTMENT(transferEnvelope), FROM(ADJTRANSENVELOPE), TRANSFER_OFFSET,
     NO_REQUEST, REQUEST_WRITE_TRANSFER_ENVELOPE, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_TRANSFER_LABELS, IDC_USER_TRANSFER_LABELS_VALUE,
     kTransferLowest, kTransferHighest, NO_CHOICES, 0,
     ADJUSTMENT(transferLabels), FROM(ADJTRANSLABEL), TRANSFER_OFFSET,
     NO_REQUEST, REQUEST_WRITE_TRANSFER_LABELS, ENCODE_TRANSFER},
    {SETTING_SLIDER, IDC_USER_LEFT_FRONT, IDC_USER_LEFT_FRONT_VALUE,
     kTopLeftLowest, kTopLeftHighest, NO_CHOICES, 0,
     ADJUSTMENT(leftAdjustFront), FROM(ADJLEFTFRONT), TOP_LEFT_OFFSET,
     NO_REQUEST, REQUEST_WRITE_LEFT_FRONT, ENCODE_TOP_LEFT},
    {SETTING_STORED, NO_CONTROL, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     ADJUSTMENT(leftAdjustBack), FROM(ADJLEFTBACK), TOP_LEFT_OFFSET,
     NO_REQUEST, NO_REQUEST, ENCODE_TOP_LEFT},
    {SETTING_STORED, NO_CONTROL, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     ADJUSTMENT(transferPlainBack), FROM(ADJTRANSPLAINBACK), TRANSFER_OFFSET,
     NO_REQUEST, NO_REQUEST, ENCODE_TRANSFER},
    {SETTING_LIST, IDC_USER_GDI_TIMEOUT, NO_CONTROL,
     0, 0, kGdiTimeoutChoices, kGdiTimeoutFirst,
     USER(gdiTimeout), NOT_DOWNLOADED, 0,
     REQUEST_READ_GDI_TIMEOUT, REQUEST_WRITE_GDI_TIMEOUT, ENCODE_HIGH_BYTE},
    // Filled by the page with "On" (1) and "Off" (0) from the string table.
    {SETTING_LIST, IDC_USER_ENERGY_SAVE, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     USER(energySaveOn), NOT_DOWNLOADED, 0,
     REQUEST_READ_ENERGY_SAVE, REQUEST_WRITE_ENERGY_SAVE, ENCODE_HIGH_BYTE},
    {SETTING_LIST, IDC_USER_FLICKER, NO_CONTROL,
     0, 0, kFlickerChoices, 0,
     USER(flicker), NOT_DOWNLOADED, 0,
     REQUEST_READ_FLICKER, REQUEST_WRITE_FLICKER, ENCODE_HIGH_BYTE},
    {SETTING_LIST, IDC_USER_IMAGE_ADJUST, NO_CONTROL,
     0, 0, kImageAdjustChoices, 0,
     USER(imageAdjust), FROM(ADJIMAGE), 0,
     NO_REQUEST, REQUEST_WRITE_IMAGE_ADJUST, ENCODE_HIGH_BYTE},
};

// Here every row has adjustmentField -1, so Download takes each value from the row's own read
// request; the counters have NO_REQUEST as their write request, and temperatures outside 0..2 are
// refused by their encoding.
const SettingRow kServiceModeRows[SERVICE_MODE_ROW_COUNT] = {
    {SETTING_CHECK, IDC_SERVICE_TONER_LOW_WARNING, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     MODE(tonerLowWarning), NOT_DOWNLOADED, 0,
     REQUEST_READ_TONER_LOW_WARNING, REQUEST_WRITE_TONER_LOW_WARNING, ENCODE_HIGH_BYTE},
    {SETTING_CHECK, IDC_SERVICE_IC_LOW_WARNING, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     MODE(icLowWarning), NOT_DOWNLOADED, 0,
     REQUEST_READ_IC_LOW_WARNING, REQUEST_WRITE_IC_LOW_WARNING, ENCODE_HIGH_BYTE},
    {SETTING_LIST, IDC_SERVICE_PLAIN_TEMP, NO_CONTROL,
     0, 0, kTemperatureChoices, 0,
     MODE(plainPaperTemp), NOT_DOWNLOADED, 0,
     REQUEST_READ_PLAIN_TEMP, REQUEST_WRITE_PLAIN_TEMP, ENCODE_TEMPERATURE},
    {SETTING_LIST, IDC_SERVICE_THICK_TEMP, NO_CONTROL,
     0, 0, kTemperatureChoices, 0,
     MODE(thickPaperTemp), NOT_DOWNLOADED, 0,
     REQUEST_READ_THICK_TEMP, REQUEST_WRITE_THICK_TEMP, ENCODE_TEMPERATURE},
    {SETTING_LIST, IDC_SERVICE_ENVELOPE_TEMP, NO_CONTROL,
     0, 0, kTemperatureChoices, 0,
     MODE(envelopeTemp), NOT_DOWNLOADED, 0,
     REQUEST_READ_ENVELOPE_TEMP, REQUEST_WRITE_ENVELOPE_TEMP, ENCODE_TEMPERATURE},
    {SETTING_COUNTER, IDC_SERVICE_JAM_VALUE, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     MODE(jamCounter), NOT_DOWNLOADED, 0,
     REQUEST_READ_JAM_COUNTER, NO_REQUEST, ENCODE_HIGH_BYTE},
    {SETTING_COUNTER, IDC_SERVICE_TROUBLE_VALUE, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     MODE(troubleCounter), NOT_DOWNLOADED, 0,
     REQUEST_READ_TROUBLE_COUNTER, NO_REQUEST, ENCODE_HIGH_BYTE},
    {SETTING_COUNTER, IDC_SERVICE_BELT_VALUE, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     MODE(transferBeltCounter), NOT_DOWNLOADED, 0,
     REQUEST_READ_TRANSFER_BELT_COUNTER, NO_REQUEST, ENCODE_HIGH_BYTE},
    {SETTING_COUNTER, IDC_SERVICE_DRUM_VALUE, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     MODE(drumUnitCounter), NOT_DOWNLOADED, 0,
     REQUEST_READ_DRUM_UNIT_COUNTER, NO_REQUEST, ENCODE_HIGH_BYTE},
    {SETTING_COUNTER, IDC_SERVICE_ROLLER_VALUE, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     MODE(transferRollerCounter), NOT_DOWNLOADED, 0,
     REQUEST_READ_TRANSFER_ROLLER_COUNTER, NO_REQUEST, ENCODE_HIGH_BYTE},
    {SETTING_COUNTER, IDC_SERVICE_FUSER_VALUE, NO_CONTROL,
     0, 0, NO_CHOICES, 0,
     MODE(fuserUnitCounter), NOT_DOWNLOADED, 0,
     REQUEST_READ_FUSER_UNIT_COUNTER, NO_REQUEST, ENCODE_HIGH_BYTE},
};
// clang-format on

int32_t* SettingField(ServiceSettings* settings, const SettingRow& row) {
    // Adds the row's byte offset to the record's base address; this is only valid because each
    // row's field is an offsetof of an int32_t member of ServiceSettings, as in both tables.
    return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(settings) + row.field);
}

const int32_t* SettingField(const ServiceSettings* settings, const SettingRow& row) {
    return reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(settings) + row.field);
}

// Works in 64 bits, so a step of 5 from a value near the int32 limits cannot overflow before the
// clamp brings it back into range.
int32_t SliderStep(const SettingRow& row, int32_t value, int code, uint32_t position) {
    // Steps of the program's own, on the stored value; the control's own line
    // and page sizes do not count.
    int64_t next = value;
    switch (code) {
        case SLIDER_LINE_LEFT:
            next -= 1;
            break;
        case SLIDER_LINE_RIGHT:
            next += 1;
            break;
        case SLIDER_PAGE_LEFT:
            next -= 5;
            break;
        case SLIDER_PAGE_RIGHT:
            next += 5;
            break;
        case SLIDER_THUMB_POSITION:
        case SLIDER_THUMB_TRACK:
            // The low 16 bits of the position are read as signed, so 0xFFF1 becomes -15; this lets
            // the thumb report negative slider positions.
            next = static_cast<int16_t>(position & 0xFFFF);
            break;
        default:  // top, bottom, end of tracking: the thumb goes back
            break;
    }
    // The maximum is applied first and the minimum second, so a range of 0..0 always gives 0; for
    // example, a top value of 13 with a page-right step becomes 18 and is cut to 15.
    if (next >= row.maximum) {
        next = row.maximum;
    }
    if (next <= row.minimum) {
        next = row.minimum;
    }
    return static_cast<int32_t>(next);
}

void TakeAdjustments(const AdjustmentInfo& info, const SettingRow* rows, int count,
                     ServiceSettings* settings) {
    // Rows are visited in table order, and each row writes only its own field, so rows that are
    // skipped keep their earlier value.
    for (int i = 0; i < count; ++i) {
        const SettingRow& row = rows[i];
        // Rows marked NOT_DOWNLOADED, and any index outside the record's fields, are skipped
        // rather than read.
        if (row.adjustmentField < 0 || row.adjustmentField >= ADJUSTMENT_FIELD_COUNT) {
            continue;
        }
        // The parser terminates every field; the copy keeps this safe alone.
        char text[INFO_FIELD_SIZE + 1] = {};
        // Exactly INFO_FIELD_SIZE bytes are copied, so the extra last byte of text stays the zero
        // it was initialised with, and FieldNumber always sees a terminated string.
        memcpy(text, InfoField(&info, row.adjustmentField), INFO_FIELD_SIZE);
        *SettingField(settings, row) = FieldNumber(text, row.offset);
    }
}

bool EncodeSettingWrite(const SettingRow& row, int32_t value, uint16_t* encoded) {
    // The row's encoding picks the function. Only ENCODE_TEMPERATURE can refuse a value; for
    // example, 3 returns false and leaves *encoded as it was.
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
    // Reached only by an encoding value outside the enum, which is then refused.
    return false;
}

int UploadOrder(const SettingRow* rows, int count, int* order, int capacity) {
    int written = 0;
    // The loop stops once order is full, so rows past capacity are left out even when they have a
    // write request.
    for (int i = 0; i < count && written < capacity; ++i) {
        // A write request of zero marks a row that Upload does not write, so it gets no slot in
        // order.
        if (rows[i].writeRequest == 0) {
            continue;
        }
        // Insertion by request number; equal numbers keep the rows' order.
        int at = written;
        // A stable insertion sort. With write requests 9, 4, 9, 2 for rows 0 to 3, order becomes
        // 3, 1, 0, 2; the strict comparison keeps row 2 after row 0.
        while (at > 0 && rows[order[at - 1]].writeRequest > rows[i].writeRequest) {
            order[at] = order[at - 1];
            --at;
        }
        // The slot at index at is free, either because the entries above it were shifted up or
        // because it is the next unused slot.
        order[at] = i;
        ++written;
    }
    return written;
}
