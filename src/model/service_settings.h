// Values of the User Service and Service Mode tabs, in the order the
// application record keeps them, and the rows that describe each setting:
// its control, range or choices, field, requests and offset. Initialisation,
// Download, the refresh and Upload all walk these rows. No Windows headers.
#ifndef TELVANE_MODEL_SERVICE_SETTINGS_H
#define TELVANE_MODEL_SERVICE_SETTINGS_H

#include <stddef.h>
#include <stdint.h>

#include "model/info_records.h"
#include "model/choice_tables.h"

struct AdjustmentValues {
    int32_t topAdjustPlain;
    int32_t topAdjustThick;
    int32_t topAdjustEnvelope;
    int32_t transferPlain;
    int32_t transferThick1;
    int32_t transferThick2;
    int32_t transferPostcard;
    int32_t transferEnvelope;
    int32_t transferLabels;
    int32_t leftAdjustFront;
    int32_t leftAdjustBack;
    int32_t transferPlainBack;
};

struct UserServiceSettings {
    int32_t gdiTimeout;
    int32_t energySaveOn;
    int32_t flicker;
    int32_t imageAdjust;
};

struct ServiceModeSettings {
    int32_t tonerLowWarning;
    int32_t icLowWarning;
    int32_t plainPaperTemp;
    int32_t thickPaperTemp;
    int32_t envelopeTemp;
    int32_t jamCounter;
    int32_t troubleCounter;
    int32_t transferBeltCounter;
    int32_t drumUnitCounter;
    int32_t transferRollerCounter;
    int32_t fuserUnitCounter;
};

// The three blocks as the application record holds them, one after another.
struct ServiceSettings {
    AdjustmentValues adjustments;
    UserServiceSettings userService;
    ServiceModeSettings serviceMode;
};

enum SettingKind {
    SETTING_SLIDER,   // trackbar with a value static beside it
    SETTING_LIST,     // drop-down list of choices
    SETTING_CHECK,    // check box: 1 checked, 0 not
    SETTING_COUNTER,  // value static, shown signed, read only
    SETTING_STORED    // no control: filled by Download, never shown
};

// How a value travels in its write request.
enum SettingEncoding {
    ENCODE_HIGH_BYTE,   // (v mod 256) x 256
    ENCODE_TOP_LEFT,    // (v + TOP_LEFT_OFFSET) x 256, cut to 16 bits
    ENCODE_TRANSFER,    // (v + TRANSFER_OFFSET) x 256, cut to 16 bits
    ENCODE_TEMPERATURE  // 0, 1, 2 only; anything else is not sent
};

enum { NO_CONTROL = 0 };

struct SettingRow {
    SettingKind kind;
    int control;       // trackbar, list, check box or value static, or NO_CONTROL
    int valueControl;  // the value static beside a trackbar
    int32_t minimum;   // trackbar range
    int32_t maximum;
    const ChoiceItem* choices;  // list entries; null: the page fills them
    int initialChoice;          // list: index selected at the start
    size_t field;               // offset of the value in ServiceSettings
    int adjustmentField;        // AdjustmentInfo field Download takes it from, or -1
    int32_t offset;             // carried with the value in that field
    uint8_t readRequest;        // numeric reading of Download, or NO_REQUEST
    uint8_t writeRequest;       // acknowledged write of Upload, or NO_REQUEST
    SettingEncoding encoding;
};

enum { USER_SERVICE_ROW_COUNT = 16, SERVICE_MODE_ROW_COUNT = 11 };

// In the order the tabs keep them, which is also the order of
// initialisation, Download and the refresh; Upload goes by write request.
extern const SettingRow kUserServiceRows[USER_SERVICE_ROW_COUNT];
extern const SettingRow kServiceModeRows[SERVICE_MODE_ROW_COUNT];

// The row's field in the settings.
int32_t* SettingField(ServiceSettings* settings, const SettingRow& row);
const int32_t* SettingField(const ServiceSettings* settings, const SettingRow& row);

// A trackbar's notification codes, as the system numbers them (TB_LINEUP to
// TB_THUMBTRACK); the others (top, bottom, end of tracking) follow.
enum SliderCode {
    SLIDER_LINE_LEFT = 0,
    SLIDER_LINE_RIGHT = 1,
    SLIDER_PAGE_LEFT = 2,
    SLIDER_PAGE_RIGHT = 3,
    SLIDER_THUMB_POSITION = 4,
    SLIDER_THUMB_TRACK = 5
};

// The stored value after a trackbar notification: line steps of 1, page
// steps of 5, the thumb's position (taken as a signed 16-bit number) for the
// thumb's codes, unchanged for any other code; then kept in the row's range.
int32_t SliderStep(const SettingRow& row, int32_t value, int code, uint32_t position);

// Download: every row with an adjustment field takes it, minus its offset,
// read as atol reads it (a field that did not come reads 0).
void TakeAdjustments(const AdjustmentInfo& info, const SettingRow* rows, int count,
                     ServiceSettings* settings);

// Upload: the 16-bit value the row's write request carries for `value`;
// false when the value cannot be sent (a temperature other than 0, 1, 2).
bool EncodeSettingWrite(const SettingRow& row, int32_t value, uint16_t* encoded);

// The rows that Upload writes, as indices in the order of their write
// requests; returns how many there are (at most `capacity`).
int UploadOrder(const SettingRow* rows, int count, int* order, int capacity);

#endif
