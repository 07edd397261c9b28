// The settings rows of the service tabs: slider steps and clamps, the
// adjustments Download takes from the adjustment reply, the values Upload
// sends and their order.
#include "model/service_settings.h"

#include <gtest/gtest.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "model/choice_tables.h"
#include "resources/resource.h"

namespace {

// Finds the row by a linear scan of its control. On a miss it records a non-fatal failure and
// still returns the first row, so the caller keeps a valid reference and the test goes on; this
// needs a count of at least one.
const SettingRow& Row(const SettingRow* rows, int count, int control) {
    for (int i = 0; i < count; ++i) {
        if (rows[i].control == control) {
            return rows[i];
        }
    }
    ADD_FAILURE() << "no row for control " << control;
    return rows[0];
}

const SettingRow& UserRow(int control) {
    return Row(kUserServiceRows, USER_SERVICE_ROW_COUNT, control);
}

// One slider case: control picks the row and so its range, value is the stored setting, code and
// position go to SliderStep as they stand, and expected is what it must return.
struct Step {
    int control;
    int32_t value;
    int code;
    uint32_t position;
    int32_t expected;
};

// Worked cases from the table: codes 0 and 1 move by one and codes 2 and 3 by five, so -13 paged
// left gives -18, held at -15, and 12 paged right gives 17, held at 15. Codes 4 and 5 read the
// position's low 16 bits as signed, so 0xFFF9 is -7 and 0xFFE0 is -32, held at -15. Codes 6, 7 and
// 8 return the stored value unchanged. A stored 40 on a -8..7 row steps to 39 and is clamped to 7.
TEST(SliderStep, ProgramStepsOnTheStoredValueKeptInTheRange) {
    const Step steps[] = {
        {IDC_USER_TOP_PLAIN, 0, 0, 99, -1},          // line left
        {IDC_USER_TOP_PLAIN, 0, 1, 99, 1},           // line right
        {IDC_USER_TOP_PLAIN, 0, 2, 99, -5},          // page left
        {IDC_USER_TOP_PLAIN, 0, 3, 99, 5},           // page right
        {IDC_USER_TOP_PLAIN, 15, 1, 15, 15},         // stays at its end
        {IDC_USER_TOP_PLAIN, 12, 3, 0, 15},          // a page past the end stops there
        {IDC_USER_LEFT_FRONT, -13, 2, 0, -15},       // ... at either end
        {IDC_USER_TRANSFER_PLAIN, -8, 2, 0, -8},     // transfer: -8..7
        {IDC_USER_TRANSFER_LABELS, 7, 1, 0, 7},      //
        {IDC_USER_TRANSFER_LABELS, 40, 0, 0, 7},     // a read-back 40 moved once
        {IDC_USER_TOP_THICK, 3, 4, 0xFFF9, -7},      // thumb position, signed 16 bits
        {IDC_USER_TOP_THICK, 3, 5, 0x0000000C, 12},  // thumb track
        {IDC_USER_TOP_THICK, 3, 5, 0x7FFF0005, 5},   // only the low 16 bits count
        {IDC_USER_TOP_THICK, 3, 5, 0xFFE0, -15},     // and are clamped
        {IDC_USER_TOP_THICK, 3, 6, 0, 3},            // top: the thumb goes back
        {IDC_USER_TOP_THICK, 3, 7, 30, 3},           // bottom
        {IDC_USER_TOP_THICK, 3, 8, 30, 3},           // end of tracking
    };
    // The streamed control, value and code name the failing case, since the table's cases have no
    // names.
    for (const Step& step : steps) {
        EXPECT_EQ(step.expected,
                  SliderStep(UserRow(step.control), step.value, step.code, step.position))
            << "control " << step.control << " value " << step.value << " code " << step.code;
    }
}

// Each field is read as atol reads it, so "" gives 0 and "  12x" gives 12, and then its offset is
// subtracted: 15 for the top and left rows, 8 for the transfer rows. No clamp follows. "40" gives
// 25, outside -15..15, and the oversized back-transfer reading comes out as 2147483647 minus 8.
TEST(TakeAdjustments, FieldsMinusTheirOffsetsAsAtolReadsThem) {
    AdjustmentInfo info;
    // Zeroing first gives every text field a terminating NUL, including any not filled below.
    memset(&info, 0, sizeof(info));
    snprintf(info.ADJTOPPLAIN, sizeof(info.ADJTOPPLAIN), "%s", "");    // did not come: -15
    snprintf(info.ADJTOPTHICK, sizeof(info.ADJTOPTHICK), "%s", "40");  // beyond: 25
    snprintf(info.ADJTOPENVELOPE, sizeof(info.ADJTOPENVELOPE), "%s", "  12x");
    snprintf(info.ADJLEFTFRONT, sizeof(info.ADJLEFTFRONT), "%s", "0");
    snprintf(info.ADJLEFTBACK, sizeof(info.ADJLEFTBACK), "%s", "20");
    snprintf(info.ADJIMAGE, sizeof(info.ADJIMAGE), "%s", "3");
    snprintf(info.ADJTRANSPLAINFRONT, sizeof(info.ADJTRANSPLAINFRONT), "%s", "15");
    snprintf(info.ADJTRANSTHICK1, sizeof(info.ADJTRANSTHICK1), "%s", "-2");
    snprintf(info.ADJTRANSTHICK2, sizeof(info.ADJTRANSTHICK2), "%s", "8");
    snprintf(info.ADJTRANSPOSTCARD, sizeof(info.ADJTRANSPOSTCARD), "%s", "9");
    snprintf(info.ADJTRANSENVELOPE, sizeof(info.ADJTRANSENVELOPE), "%s", "10");
    snprintf(info.ADJTRANSLABEL, sizeof(info.ADJTRANSLABEL), "%s", "11");
    snprintf(info.ADJTRANSPLAINBACK, sizeof(info.ADJTRANSPLAINBACK), "%s", "99999999999");
    ServiceSettings settings;
    // Filling with 0x55 makes any field that TakeAdjustments writes differ from the copy taken
    // next, so the checks below can tell written fields from untouched ones.
    memset(&settings, 0x55, sizeof(settings));
    const ServiceSettings before = settings;
    TakeAdjustments(info, kUserServiceRows, USER_SERVICE_ROW_COUNT, &settings);

    // The values are in field order: top plain, thick and envelope, the six transfer rows, left
    // front, left back and back transfer. For example, transfer thick 1 is -2 - 8 = -10 and left
    // back is 20 - 15 = 5.
    const AdjustmentValues expected = {-15, 25, -3, 7, -10, 0, 1, 2, 3, -15, 5, 2147483639};
    EXPECT_EQ(0, memcmp(&expected, &settings.adjustments, sizeof(expected)));
    // The image reading goes into the user-service block with no offset.
    EXPECT_EQ(3, settings.userService.imageAdjust);
    // The readings of their own are not touched.
    EXPECT_EQ(before.userService.gdiTimeout, settings.userService.gdiTimeout);
    EXPECT_EQ(before.userService.energySaveOn, settings.userService.energySaveOn);
    EXPECT_EQ(before.userService.flicker, settings.userService.flicker);
    EXPECT_EQ(0, memcmp(&before.serviceMode, &settings.serviceMode, sizeof(settings.serviceMode)));
}

// One sent write: the row's write request and its encoded 16-bit value, or -1 when
// EncodeSettingWrite refused the value. Encoded values are never negative, so -1 cannot be
// mistaken for one.
struct Write {
    int request;
    int value;
};

// Replays an upload: UploadOrder fills up to 32 row indices in sending order and returns their
// count, then each of those rows has its field encoded in that order.
std::vector<Write> Upload(const SettingRow* rows, int count, const ServiceSettings& settings) {
    int order[32];
    const int writes = UploadOrder(rows, count, order, 32);
    std::vector<Write> sent;
    for (int i = 0; i < writes; ++i) {
        ServiceSettings copy = settings;
        uint16_t value = 0;
        if (EncodeSettingWrite(rows[order[i]], *SettingField(&copy, rows[order[i]]), &value)) {
            sent.push_back({rows[order[i]].writeRequest, value});
        } else {
            sent.push_back({rows[order[i]].writeRequest, -1});
        }
    }
    return sent;
}

// EXPECT_EQ on the vectors of writes needs equality of single writes.
bool operator==(const Write& a, const Write& b) {
    return a.request == b.request && a.value == b.value;
}

// Writes go out sorted by request, not by row: image adjust is the last row, but its 26 comes
// before 27. Each value is offset into an unsigned range and sent in the high byte, so top thick
// 15 + 15 = 30 becomes 0x1E00 and transfer envelope -3 + 8 = 5 becomes 0x0500. Left back and back
// transfer have no write request and send nothing, so 16 rows give 14 writes.
TEST(Upload, UserServiceWritesInRequestOrderWithTheirEncodings) {
    ServiceSettings settings = {};
    settings.adjustments = {-15, 15, 25, -8, 7, 0, 1, -3, 40, 3, 9, 9};
    settings.userService = {6, 1, 2, 300};
    const std::vector<Write> expected = {
        {21, 0x0600}, {23, 0x0100}, {25, 0x0200}, {26, 0x2C00},  // 300: its low byte
        {27, 0x0000}, {28, 0x1E00}, {29, 0x2800},                // 25 + 15 = 40
        {30, 0x1200}, {32, 0x0000}, {33, 0x0F00}, {34, 0x0800},
        {35, 0x0900}, {36, 0x0500}, {37, 0x3000}};  // 40 + 8 = 48
    EXPECT_EQ(expected, Upload(kUserServiceRows, USER_SERVICE_ROW_COUNT, settings));
}

// The two checks send only the low byte, so 0x100 goes as 0x0000. The temperature lists hold
// values 0 to 2, so both 3 and -1 are refused and show as -1. The counters have no write request
// and send nothing.
TEST(Upload, ServiceModeSendsTheLowByteAndOnlyKnownTemperatures) {
    ServiceSettings settings = {};
    settings.serviceMode = {0x100, 1, 2, 3, -1, 7, 7, 7, 7, 7, 7};
    const std::vector<Write> expected = {
        {41, 0x0000}, {43, 0x0100}, {45, 0x0200}, {47, -1}, {49, -1}};
    EXPECT_EQ(expected, Upload(kServiceModeRows, SERVICE_MODE_ROW_COUNT, settings));
}

TEST(SettingRows, FieldsFollowTheRecordAndReadingsTheirRequests) {
    // Every field of the three blocks has exactly one row.
    std::vector<int> seen(sizeof(ServiceSettings) / sizeof(int32_t), 0);
    for (const SettingRow& row : kUserServiceRows) {
        seen[row.field / sizeof(int32_t)]++;
    }
    for (const SettingRow& row : kServiceModeRows) {
        seen[row.field / sizeof(int32_t)]++;
    }
    EXPECT_EQ(std::vector<int>(seen.size(), 1), seen);
    // Download reads in row order: the requests of the catalogue.
    std::vector<int> reads;
    for (const SettingRow& row : kServiceModeRows) {
        reads.push_back(row.readRequest);
    }
    EXPECT_EQ((std::vector<int>{40, 42, 44, 46, 48, 53, 54, 81, 82, 83, 84}), reads);
    reads.clear();
    for (const SettingRow& row : kUserServiceRows) {
        if (row.readRequest != 0) {
            reads.push_back(row.readRequest);
        }
    }
    // Only the first three list rows are read here. The sliders and image adjust have read request
    // 0 and take their values through TakeAdjustments instead.
    EXPECT_EQ((std::vector<int>{20, 22, 24}), reads);
}

// Each row as the tabs are described, written by hand: control (by the
// templates' numbers), kind, slider range, list entries and the entry shown
// first, the field, and the requests of Download and Upload.
using Choices = std::vector<std::pair<std::string, int32_t>>;

// One expected row. Minimum and maximum are checked only for sliders, and choices and
// initialChoice only for lists, so the zeros elsewhere are placeholders.
struct ExpectedSetting {
    int control;
    SettingKind kind;
    int32_t minimum, maximum;  // sliders
    Choices choices;           // lists filled from a table
    int initialChoice;         // lists
    size_t field;
    int readRequest, writeRequest;  // 0: none
};

// Field offsets as the rows store them, so moving a member in the record changes the expected
// value.
#define FIELD(member) offsetof(ServiceSettings, member)

// Each entry pairs the shown text with the stored value. Here the value is the entry's index, so
// the initial choice 6 stands for "60".
const Choices kGdiTimeout = {{"5", 0},  {"10", 1}, {"20", 2}, {"30", 3},
                             {"40", 4}, {"50", 5}, {"60", 6}};
const Choices kTemperature = {{"0", 0}, {"-5", 1}, {"-10", 2}};

// Rows are compared index by index in table order. The two stored rows have control 0 and no
// requests, so they appear on no tab and are neither read nor written.
const ExpectedSetting kUserServiceSettings[] = {
    {1037, SETTING_SLIDER, -15, 15, {}, 0, FIELD(adjustments.topAdjustPlain), 0, 27},
    {1039, SETTING_SLIDER, -15, 15, {}, 0, FIELD(adjustments.topAdjustThick), 0, 28},
    {1041, SETTING_SLIDER, -15, 15, {}, 0, FIELD(adjustments.topAdjustEnvelope), 0, 29},
    {1048, SETTING_SLIDER, -8, 7, {}, 0, FIELD(adjustments.transferPlain), 0, 32},
    {1051, SETTING_SLIDER, -8, 7, {}, 0, FIELD(adjustments.transferThick1), 0, 33},
    {1054, SETTING_SLIDER, -8, 7, {}, 0, FIELD(adjustments.transferThick2), 0, 34},
    {1057, SETTING_SLIDER, -8, 7, {}, 0, FIELD(adjustments.transferPostcard), 0, 35},
    {1060, SETTING_SLIDER, -8, 7, {}, 0, FIELD(adjustments.transferEnvelope), 0, 36},
    {1063, SETTING_SLIDER, -8, 7, {}, 0, FIELD(adjustments.transferLabels), 0, 37},
    {1067, SETTING_SLIDER, -15, 15, {}, 0, FIELD(adjustments.leftAdjustFront), 0, 30},
    {0, SETTING_STORED, 0, 0, {}, 0, FIELD(adjustments.leftAdjustBack), 0, 0},
    {0, SETTING_STORED, 0, 0, {}, 0, FIELD(adjustments.transferPlainBack), 0, 0},
    {1070, SETTING_LIST, 0, 0, kGdiTimeout, 6, FIELD(userService.gdiTimeout), 20, 21},
    // Filled by the page from the string table: "On" (1), then "Off" (0).
    {1072, SETTING_LIST, 0, 0, {}, 0, FIELD(userService.energySaveOn), 22, 23},
    {1077,
     SETTING_LIST,
     0,
     0,
     {{"0", 0}, {"1", 1}, {"2", 2}},
     0,
     FIELD(userService.flicker),
     24,
     25},
    {1069,
     SETTING_LIST,
     0,
     0,
     {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}},
     0,
     FIELD(userService.imageAdjust),
     0,
     26},
};

// The two checks and the three temperature lists are both read and written; the counters are only
// read.
const ExpectedSetting kServiceModeSettings[] = {
    {1071, SETTING_CHECK, 0, 0, {}, 0, FIELD(serviceMode.tonerLowWarning), 40, 41},
    {1072, SETTING_CHECK, 0, 0, {}, 0, FIELD(serviceMode.icLowWarning), 42, 43},
    {1077, SETTING_LIST, 0, 0, kTemperature, 0, FIELD(serviceMode.plainPaperTemp), 44, 45},
    {1078, SETTING_LIST, 0, 0, kTemperature, 0, FIELD(serviceMode.thickPaperTemp), 46, 47},
    {1079, SETTING_LIST, 0, 0, kTemperature, 0, FIELD(serviceMode.envelopeTemp), 48, 49},
    {1081, SETTING_COUNTER, 0, 0, {}, 0, FIELD(serviceMode.jamCounter), 53, 0},
    {1086, SETTING_COUNTER, 0, 0, {}, 0, FIELD(serviceMode.troubleCounter), 54, 0},
    {1109, SETTING_COUNTER, 0, 0, {}, 0, FIELD(serviceMode.transferBeltCounter), 81, 0},
    {1115, SETTING_COUNTER, 0, 0, {}, 0, FIELD(serviceMode.drumUnitCounter), 82, 0},
    {1159, SETTING_COUNTER, 0, 0, {}, 0, FIELD(serviceMode.transferRollerCounter), 83, 0},
    {1160, SETTING_COUNTER, 0, 0, {}, 0, FIELD(serviceMode.fuserUnitCounter), 84, 0},
};

#undef FIELD

// Walks a choice table until a null table or an entry with empty text, which ends it. A null table
// gives no choices, as for the energy-save row whose entries the page fills.
Choices ChoicesOf(const ChoiceItem* table) {
    Choices choices;
    for (const ChoiceItem* item = table; item != nullptr && item->text[0] != '\0'; ++item) {
        // Each text must end within its array; otherwise strnlen reaches the array size and the
        // check fails.
        EXPECT_LT(strnlen(item->text, sizeof(item->text)), sizeof(item->text));
        choices.emplace_back(item->text, item->value);
    }
    return choices;
}

void ExpectRows(const SettingRow* rows, int count, const ExpectedSetting* expected,
                size_t expectedCount) {
    // The counts must match before any index is used, so ASSERT stops here rather than read past
    // either table.
    ASSERT_EQ(expectedCount, static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const SettingRow& row = rows[i];
        const ExpectedSetting& want = expected[i];
        SCOPED_TRACE("row " + std::to_string(i + 1) + ", control " + std::to_string(want.control));
        EXPECT_EQ(want.control, row.control);
        EXPECT_EQ(want.kind, row.kind);
        EXPECT_EQ(want.field, row.field);
        EXPECT_EQ(want.readRequest, row.readRequest);
        EXPECT_EQ(want.writeRequest, row.writeRequest);
        if (want.kind == SETTING_SLIDER) {
            EXPECT_EQ(want.minimum, row.minimum);
            EXPECT_EQ(want.maximum, row.maximum);
        }
        if (want.kind == SETTING_LIST) {
            EXPECT_EQ(want.choices, ChoicesOf(row.choices));
            EXPECT_EQ(want.initialChoice, row.initialChoice);
            // The bound is checked only when the expected table has entries; a list the page fills
            // keeps initial choice 0 with no entries here.
            if (!want.choices.empty()) {
                EXPECT_LT(static_cast<size_t>(row.initialChoice), want.choices.size());
            }
        }
    }
}

TEST(SettingRows, UserServiceRowsAreTheTabsSettings) {
    ExpectRows(kUserServiceRows, USER_SERVICE_ROW_COUNT, kUserServiceSettings,
               sizeof(kUserServiceSettings) / sizeof(kUserServiceSettings[0]));
}

TEST(SettingRows, ServiceModeRowsAreTheTabsSettings) {
    ExpectRows(kServiceModeRows, SERVICE_MODE_ROW_COUNT, kServiceModeSettings,
               sizeof(kServiceModeSettings) / sizeof(kServiceModeSettings[0]));
}

// Unlike the GDI timeout list, each value here equals the number its text shows.
TEST(ChoiceTables, PanelEnergySaveTime) {
    EXPECT_EQ((Choices{{"5", 5}, {"15", 15}, {"30", 30}, {"60", 60}}),
              ChoicesOf(kEnergySaveChoices));
}

}  // namespace
