// The settings rows of the service tabs: slider steps and clamps, the
// adjustments Download takes from the adjustment reply, the values Upload
// sends and their order.
#include "model/service_settings.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "resources/resource.h"

namespace {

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

struct Step {
    int control;
    int32_t value;
    int code;
    uint32_t position;
    int32_t expected;
};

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
    for (const Step& step : steps) {
        EXPECT_EQ(step.expected,
                  SliderStep(UserRow(step.control), step.value, step.code, step.position))
            << "control " << step.control << " value " << step.value << " code " << step.code;
    }
}

TEST(TakeAdjustments, FieldsMinusTheirOffsetsAsAtolReadsThem) {
    AdjustmentInfo info;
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
    memset(&settings, 0x55, sizeof(settings));
    const ServiceSettings before = settings;
    TakeAdjustments(info, kUserServiceRows, USER_SERVICE_ROW_COUNT, &settings);

    const AdjustmentValues expected = {-15, 25, -3, 7, -10, 0, 1, 2, 3, -15, 5, 2147483639};
    EXPECT_EQ(0, memcmp(&expected, &settings.adjustments, sizeof(expected)));
    EXPECT_EQ(3, settings.userService.imageAdjust);
    // The readings of their own are not touched.
    EXPECT_EQ(before.userService.gdiTimeout, settings.userService.gdiTimeout);
    EXPECT_EQ(before.userService.energySaveOn, settings.userService.energySaveOn);
    EXPECT_EQ(before.userService.flicker, settings.userService.flicker);
    EXPECT_EQ(0, memcmp(&before.serviceMode, &settings.serviceMode, sizeof(settings.serviceMode)));
}

struct Write {
    int request;
    int value;
};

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

bool operator==(const Write& a, const Write& b) {
    return a.request == b.request && a.value == b.value;
}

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
    EXPECT_EQ((std::vector<int>{20, 22, 24}), reads);
}

}  // namespace
