// The configuration report: the rows it is made of, the INI layout the
// profile writer would leave, the whole file from the page texts, and the
// file name the save dialog proposes.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "info/config_report.h"
#include "info/config_values.h"
#include "resources/resource.h"

namespace {

const int kSupplies = CONFIG_SUPPLIES_PAGE;
const int kCoverage = CONFIG_COVERAGE_PAGE;
const int kCounter = CONFIG_COUNTER_PAGE;
const int kPaper = CONFIG_PAPER_PAGE;
const int kMachine = CONFIG_MACHINE_PAGE;
const int kFirmware = CONFIG_FIRMWARE_PAGE;
const int kAdjustment = CONFIG_ADJUSTMENT_PAGE;

// ---------------------------------------------------------------------------
// The rows, as the report's table lists them.

struct ExpectedRow {
    int page;  // of section, key and values alike
    int section;
    int key;
    const char* fixedName;
    int values[3];  // 0: none
    bool blankLine;
};

const ExpectedRow kExpectedRows[REPORT_ENTRY_COUNT] = {
    // 1..5
    {kSupplies,
     IDC_SUPPLIES_HEADING,
     IDC_SUPPLIES_CYAN_LABEL,
     nullptr,
     {IDC_SUPPLIES_CYAN_STATUS, IDC_SUPPLIES_CYAN_REMAINING, IDC_SUPPLIES_CYAN_TYPE},
     false},
    {kSupplies,
     IDC_SUPPLIES_HEADING,
     IDC_SUPPLIES_MAGENTA_LABEL,
     nullptr,
     {IDC_SUPPLIES_MAGENTA_STATUS, IDC_SUPPLIES_MAGENTA_REMAINING, IDC_SUPPLIES_MAGENTA_TYPE},
     false},
    {kSupplies,
     IDC_SUPPLIES_HEADING,
     IDC_SUPPLIES_YELLOW_LABEL,
     nullptr,
     {IDC_SUPPLIES_YELLOW_STATUS, IDC_SUPPLIES_YELLOW_REMAINING, IDC_SUPPLIES_YELLOW_TYPE},
     false},
    {kSupplies,
     IDC_SUPPLIES_HEADING,
     IDC_SUPPLIES_BLACK_LABEL,
     nullptr,
     {IDC_SUPPLIES_BLACK_STATUS, IDC_SUPPLIES_BLACK_REMAINING, IDC_SUPPLIES_BLACK_TYPE},
     false},
    {kSupplies,
     IDC_SUPPLIES_HEADING,
     IDC_SUPPLIES_IC_LABEL,
     nullptr,
     {IDC_SUPPLIES_IC_STATUS, IDC_SUPPLIES_IC_REMAINING, 0},
     true},
    // 6..18
    {kCoverage,
     IDC_COVERAGE_TOTAL_FACES_HEADING,
     IDC_COVERAGE_TOTAL_COLOR_LABEL,
     nullptr,
     {IDC_COVERAGE_TOTAL_COLOR_VALUE, 0, 0},
     false},
    {kCoverage,
     IDC_COVERAGE_TOTAL_FACES_HEADING,
     IDC_COVERAGE_TOTAL_MONO_LABEL,
     nullptr,
     {IDC_COVERAGE_TOTAL_MONO_VALUE, 0, 0},
     false},
    {kCoverage,
     IDC_COVERAGE_TOTAL_FACES_HEADING,
     IDC_COVERAGE_TOTAL_LABEL,
     nullptr,
     {IDC_COVERAGE_TOTAL_VALUE, 0, 0},
     true},
    {kCoverage,
     IDC_COVERAGE_COVERAGE_INFO_HEADING,
     IDC_COVERAGE_COLOR_LABEL,
     nullptr,
     {IDC_COVERAGE_COLOR_VALUE, 0, 0},
     false},
    {kCoverage,
     IDC_COVERAGE_COVERAGE_INFO_HEADING,
     IDC_COVERAGE_MONO_LABEL,
     nullptr,
     {IDC_COVERAGE_MONO_VALUE, 0, 0},
     true},
    {kCoverage,
     IDC_COVERAGE_CURRENT_HEADING,
     IDC_COVERAGE_AVERAGE_C_LABEL,
     nullptr,
     {IDC_COVERAGE_AVERAGE_C_VALUE, 0, 0},
     false},
    {kCoverage,
     IDC_COVERAGE_CURRENT_HEADING,
     IDC_COVERAGE_AVERAGE_M_LABEL,
     nullptr,
     {IDC_COVERAGE_AVERAGE_M_VALUE, 0, 0},
     false},
    {kCoverage,
     IDC_COVERAGE_CURRENT_HEADING,
     IDC_COVERAGE_AVERAGE_Y_LABEL,
     nullptr,
     {IDC_COVERAGE_AVERAGE_Y_VALUE, 0, 0},
     false},
    {kCoverage,
     IDC_COVERAGE_CURRENT_HEADING,
     IDC_COVERAGE_AVERAGE_K_LABEL,
     nullptr,
     {IDC_COVERAGE_AVERAGE_K_VALUE, 0, 0},
     true},
    {kCoverage,
     IDC_COVERAGE_LAST_JOB_HEADING,
     IDC_COVERAGE_LAST_C_LABEL,
     nullptr,
     {IDC_COVERAGE_LAST_C_VALUE, 0, 0},
     false},
    {kCoverage,
     IDC_COVERAGE_LAST_JOB_HEADING,
     IDC_COVERAGE_LAST_M_LABEL,
     nullptr,
     {IDC_COVERAGE_LAST_M_VALUE, 0, 0},
     false},
    {kCoverage,
     IDC_COVERAGE_LAST_JOB_HEADING,
     IDC_COVERAGE_LAST_Y_LABEL,
     nullptr,
     {IDC_COVERAGE_LAST_Y_VALUE, 0, 0},
     false},
    {kCoverage,
     IDC_COVERAGE_LAST_JOB_HEADING,
     IDC_COVERAGE_LAST_K_LABEL,
     nullptr,
     {IDC_COVERAGE_LAST_K_VALUE, 0, 0},
     true},
    // 19..24
    {kCounter,
     IDC_COUNTER_HEADING,
     IDC_COUNTER_TOTAL_LABEL,
     nullptr,
     {IDC_COUNTER_TOTAL_VALUE, 0, 0},
     false},
    {kCounter,
     IDC_COUNTER_HEADING,
     IDC_COUNTER_COLOR_LABEL,
     nullptr,
     {IDC_COUNTER_COLOR_VALUE, 0, 0},
     false},
    {kCounter,
     IDC_COUNTER_HEADING,
     IDC_COUNTER_MONO_LABEL,
     nullptr,
     {IDC_COUNTER_MONO_VALUE, 0, 0},
     true},
    {kCounter,
     IDC_COUNTER_TRAY_HEADING,
     IDC_COUNTER_TRAY1_LABEL,
     nullptr,
     {IDC_COUNTER_TRAY1_VALUE, 0, 0},
     true},
    {kCounter, 0, 0, "Replacement", {IDC_COUNTER_REPLACEMENT_LINE, 0, 0}, true},
    {kCounter, 0, 0, "Application Counter", {IDC_COUNTER_APPLICATION_LINE, 0, 0}, true},
    // 25..37
    {kPaper,
     IDC_PAPER_SIZE_HEADING,
     IDC_PAPER_SIZE_A4_LABEL,
     nullptr,
     {IDC_PAPER_SIZE_A4_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_SIZE_HEADING,
     IDC_PAPER_SIZE_B5_LABEL,
     nullptr,
     {IDC_PAPER_SIZE_B5_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_SIZE_HEADING,
     IDC_PAPER_SIZE_A5_LABEL,
     nullptr,
     {IDC_PAPER_SIZE_A5_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_SIZE_HEADING,
     IDC_PAPER_SIZE_LEGAL_LABEL,
     nullptr,
     {IDC_PAPER_SIZE_LEGAL_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_SIZE_HEADING,
     IDC_PAPER_SIZE_LETTER_LABEL,
     nullptr,
     {IDC_PAPER_SIZE_LETTER_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_SIZE_HEADING,
     IDC_PAPER_SIZE_OTHERS_LABEL,
     nullptr,
     {IDC_PAPER_SIZE_OTHERS_VALUE, 0, 0},
     true},
    {kPaper,
     IDC_PAPER_TYPE_HEADING,
     IDC_PAPER_MEDIA_PLAIN_LABEL,
     nullptr,
     {IDC_PAPER_MEDIA_PLAIN_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_TYPE_HEADING,
     IDC_PAPER_MEDIA_THICK1_LABEL,
     nullptr,
     {IDC_PAPER_MEDIA_THICK1_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_TYPE_HEADING,
     IDC_PAPER_MEDIA_THICK2_LABEL,
     nullptr,
     {IDC_PAPER_MEDIA_THICK2_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_TYPE_HEADING,
     IDC_PAPER_MEDIA_ENVELOPE_LABEL,
     nullptr,
     {IDC_PAPER_MEDIA_ENVELOPE_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_TYPE_HEADING,
     IDC_PAPER_MEDIA_LETTERHEAD_LABEL,
     nullptr,
     {IDC_PAPER_MEDIA_LETTERHEAD_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_TYPE_HEADING,
     IDC_PAPER_MEDIA_POSTCARD_LABEL,
     nullptr,
     {IDC_PAPER_MEDIA_POSTCARD_VALUE, 0, 0},
     false},
    {kPaper,
     IDC_PAPER_TYPE_HEADING,
     IDC_PAPER_MEDIA_LABELS_LABEL,
     nullptr,
     {IDC_PAPER_MEDIA_LABELS_VALUE, 0, 0},
     true},
    // 38..42
    {kMachine,
     IDC_MACHINE_HEADING,
     IDC_MACHINE_SERIAL_LABEL,
     nullptr,
     {IDC_MACHINE_SERIAL_VALUE, 0, 0},
     false},
    {kMachine,
     IDC_MACHINE_HEADING,
     IDC_MACHINE_ENERGY_SAVE_LABEL,
     nullptr,
     {IDC_MACHINE_ENERGY_SAVE_VALUE, 0, 0},
     false},
    {kMachine,
     IDC_MACHINE_HEADING,
     IDC_MACHINE_AUTO_CONTINUE_LABEL,
     nullptr,
     {IDC_MACHINE_AUTO_CONTINUE_VALUE, 0, 0},
     false},
    {kMachine,
     IDC_MACHINE_HEADING,
     IDC_MACHINE_TONER_OUT_STOP_LABEL,
     nullptr,
     {IDC_MACHINE_TONER_OUT_STOP_VALUE, 0, 0},
     false},
    {kMachine,
     IDC_MACHINE_HEADING,
     IDC_MACHINE_TONER_LOW_MESSAGE_LABEL,
     nullptr,
     {IDC_MACHINE_TONER_LOW_MESSAGE_VALUE, 0, 0},
     true},
    // 43..45
    {kFirmware,
     IDC_FIRMWARE_HEADING,
     IDC_FIRMWARE_ENGINE_LABEL,
     nullptr,
     {IDC_FIRMWARE_ENGINE_VALUE, 0, 0},
     false},
    {kFirmware,
     IDC_FIRMWARE_HEADING,
     IDC_FIRMWARE_BOOT_LABEL,
     nullptr,
     {IDC_FIRMWARE_BOOT_VALUE, 0, 0},
     false},
    {kFirmware,
     IDC_FIRMWARE_HEADING,
     IDC_FIRMWARE_CONTROLLER_LABEL,
     nullptr,
     {IDC_FIRMWARE_CONTROLLER_VALUE, 0, 0},
     true},
    // 46..56
    {kAdjustment,
     IDC_ADJUSTMENT_TOP_HEADING,
     IDC_ADJUSTMENT_TOP_PLAIN_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_TOP_PLAIN_VALUE, 0, 0},
     false},
    {kAdjustment,
     IDC_ADJUSTMENT_TOP_HEADING,
     IDC_ADJUSTMENT_TOP_THICK_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_TOP_THICK_VALUE, 0, 0},
     false},
    {kAdjustment,
     IDC_ADJUSTMENT_TOP_HEADING,
     IDC_ADJUSTMENT_TOP_ENVELOPE_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_TOP_ENVELOPE_VALUE, 0, 0},
     true},
    {kAdjustment,
     IDC_ADJUSTMENT_LEFT_HEADING,
     IDC_ADJUSTMENT_LEFT_FRONT_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_LEFT_FRONT_VALUE, 0, 0},
     false},
    {kAdjustment,
     IDC_ADJUSTMENT_IMAGE_LABEL,
     IDC_ADJUSTMENT_IMAGE_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_IMAGE_VALUE, 0, 0},
     false},
    {kAdjustment,
     IDC_ADJUSTMENT_TRANSFER_HEADING,
     IDC_ADJUSTMENT_TRANSFER_PLAIN_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_TRANSFER_PLAIN_VALUE, 0, 0},
     false},
    {kAdjustment,
     IDC_ADJUSTMENT_TRANSFER_HEADING,
     IDC_ADJUSTMENT_TRANSFER_THICK1_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_TRANSFER_THICK1_VALUE, 0, 0},
     false},
    {kAdjustment,
     IDC_ADJUSTMENT_TRANSFER_HEADING,
     IDC_ADJUSTMENT_TRANSFER_THICK2_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_TRANSFER_THICK2_VALUE, 0, 0},
     false},
    {kAdjustment,
     IDC_ADJUSTMENT_TRANSFER_HEADING,
     IDC_ADJUSTMENT_TRANSFER_ENVELOPE_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_TRANSFER_ENVELOPE_VALUE, 0, 0},
     false},
    {kAdjustment,
     IDC_ADJUSTMENT_TRANSFER_HEADING,
     IDC_ADJUSTMENT_TRANSFER_POSTCARD_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_TRANSFER_POSTCARD_VALUE, 0, 0},
     false},
    {kAdjustment,
     IDC_ADJUSTMENT_TRANSFER_HEADING,
     IDC_ADJUSTMENT_TRANSFER_LABELS_LABEL,
     nullptr,
     {IDC_ADJUSTMENT_TRANSFER_LABELS_VALUE, 0, 0},
     true},
};

TEST(ConfigReportRows, MatchTheReportTableRowByRow) {
    for (int i = 0; i < REPORT_ENTRY_COUNT; ++i) {
        const ReportRow& row = kReportRows[i];
        const ExpectedRow& expected = kExpectedRows[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        if (expected.fixedName != nullptr) {
            ASSERT_NE(nullptr, row.fixedName);
            EXPECT_STREQ(expected.fixedName, row.fixedName);
        } else {
            EXPECT_EQ(nullptr, row.fixedName);
            EXPECT_EQ(expected.page, row.section.page);
            EXPECT_EQ(expected.section, row.section.control);
            EXPECT_EQ(expected.page, row.key.page);
            EXPECT_EQ(expected.key, row.key.control);
        }
        int count = 0;
        while (count < 3 && expected.values[count] != 0) {
            ++count;
        }
        ASSERT_EQ(count, row.valueCount);
        for (int v = 0; v < count; ++v) {
            EXPECT_EQ(expected.page, row.values[v].page) << "value " << v;
            EXPECT_EQ(expected.values[v], row.values[v].control) << "value " << v;
        }
        EXPECT_EQ(expected.blankLine, row.blankLine);
    }
}

// ---------------------------------------------------------------------------
// The whole file from the texts of the pages.

struct ControlText {
    int page;
    int control;
    const char* text;
};

// English labels, and what the pages of a printer in use show.
const ControlText kPageTexts[] = {
    {kSupplies, IDC_SUPPLIES_HEADING, "- Supplies Status -"},
    {kSupplies, IDC_SUPPLIES_CYAN_LABEL, "Toner Cartridge Cyan"},
    {kSupplies, IDC_SUPPLIES_MAGENTA_LABEL, "Toner Cartridge Magenta             "},
    {kSupplies, IDC_SUPPLIES_YELLOW_LABEL, "Toner Cartridge Yellow"},
    {kSupplies, IDC_SUPPLIES_BLACK_LABEL, "Toner Cartridge Black"},
    {kSupplies, IDC_SUPPLIES_IC_LABEL, "Imaging Cartridge"},
    {kSupplies, IDC_SUPPLIES_CYAN_STATUS, "Ready"},
    {kSupplies, IDC_SUPPLIES_CYAN_REMAINING, "81%"},
    {kSupplies, IDC_SUPPLIES_CYAN_TYPE, "Standard"},
    {kSupplies, IDC_SUPPLIES_MAGENTA_STATUS, "Low"},
    {kSupplies, IDC_SUPPLIES_MAGENTA_REMAINING, "9%"},
    {kSupplies, IDC_SUPPLIES_MAGENTA_TYPE, "High"},
    {kSupplies, IDC_SUPPLIES_YELLOW_STATUS, ""},  // a state outside 0..4
    {kSupplies, IDC_SUPPLIES_YELLOW_REMAINING, "64%"},
    {kSupplies, IDC_SUPPLIES_YELLOW_TYPE, "Standard"},
    {kSupplies, IDC_SUPPLIES_BLACK_STATUS, "UnKnown"},
    {kSupplies, IDC_SUPPLIES_BLACK_REMAINING, "-"},
    {kSupplies, IDC_SUPPLIES_BLACK_TYPE, "-"},
    {kSupplies, IDC_SUPPLIES_IC_STATUS, "Ready"},
    {kSupplies, IDC_SUPPLIES_IC_REMAINING, "73%"},

    {kCoverage, IDC_COVERAGE_TOTAL_FACES_HEADING, "Normalized Total Faces Counter"},
    {kCoverage, IDC_COVERAGE_TOTAL_COLOR_LABEL, "Color Faces Printed"},
    {kCoverage, IDC_COVERAGE_TOTAL_MONO_LABEL, "Monochrome Faces Printed"},
    {kCoverage, IDC_COVERAGE_TOTAL_LABEL, "Total"},
    {kCoverage, IDC_COVERAGE_TOTAL_COLOR_VALUE, "4187"},
    {kCoverage, IDC_COVERAGE_TOTAL_MONO_VALUE, "8263"},
    {kCoverage, IDC_COVERAGE_TOTAL_VALUE, "12450"},
    {kCoverage, IDC_COVERAGE_COVERAGE_INFO_HEADING, "Normalized Coverage Information"},
    {kCoverage, IDC_COVERAGE_COLOR_LABEL, "Color"},
    {kCoverage, IDC_COVERAGE_MONO_LABEL, "Monochrome"},
    {kCoverage, IDC_COVERAGE_COLOR_VALUE, "6.1"},
    {kCoverage, IDC_COVERAGE_MONO_VALUE, "4.8"},
    {kCoverage, IDC_COVERAGE_CURRENT_HEADING, "<Current Toner Cartridge Coverage>"},
    {kCoverage, IDC_COVERAGE_AVERAGE_C_LABEL, "Average % Cyan"},
    {kCoverage, IDC_COVERAGE_AVERAGE_M_LABEL, "Average % Magenta"},
    {kCoverage, IDC_COVERAGE_AVERAGE_Y_LABEL, "Average % Yellow"},
    {kCoverage, IDC_COVERAGE_AVERAGE_K_LABEL, "Average % Black"},
    {kCoverage, IDC_COVERAGE_AVERAGE_C_VALUE, "5.3%"},
    {kCoverage, IDC_COVERAGE_AVERAGE_M_VALUE, "4.9%"},
    {kCoverage, IDC_COVERAGE_AVERAGE_Y_VALUE, "6.2%"},
    {kCoverage, IDC_COVERAGE_AVERAGE_K_VALUE, "5.8%"},
    {kCoverage, IDC_COVERAGE_LAST_JOB_HEADING, "<Last Job>"},
    {kCoverage, IDC_COVERAGE_LAST_C_LABEL, "Average % Cyan"},
    {kCoverage, IDC_COVERAGE_LAST_M_LABEL, "Average % Magenta"},
    {kCoverage, IDC_COVERAGE_LAST_Y_LABEL, "Average % Yellow"},
    {kCoverage, IDC_COVERAGE_LAST_K_LABEL, "Average % Black"},
    {kCoverage, IDC_COVERAGE_LAST_C_VALUE, "2.1%"},
    {kCoverage, IDC_COVERAGE_LAST_M_VALUE, "1.7%"},
    {kCoverage, IDC_COVERAGE_LAST_Y_VALUE, "3.0%"},
    {kCoverage, IDC_COVERAGE_LAST_K_VALUE, "4.4%"},

    {kCounter, IDC_COUNTER_HEADING, "- Counter -"},
    {kCounter, IDC_COUNTER_TOTAL_LABEL, "Total Faces Counter:                "},
    {kCounter, IDC_COUNTER_COLOR_LABEL, "Color Faces"},
    {kCounter, IDC_COUNTER_MONO_LABEL, "Monochrome Faces"},
    {kCounter, IDC_COUNTER_TOTAL_VALUE, "12450"},
    {kCounter, IDC_COUNTER_COLOR_VALUE, "4187"},
    {kCounter, IDC_COUNTER_MONO_VALUE, "8263"},
    {kCounter, IDC_COUNTER_TRAY_HEADING, "Sheets Printed by Paper Tray"},
    {kCounter, IDC_COUNTER_TRAY1_LABEL, "Tray1"},
    {kCounter, IDC_COUNTER_TRAY1_VALUE, "9876"},
    {kCounter, IDC_COUNTER_REPLACEMENT_LINE, "1520/3/0/12/7/0/0/2/0/0/1/0/5/0"},
    {kCounter, IDC_COUNTER_APPLICATION_LINE, "84/12/0/-1/3/0/0/0/1/0"},

    {kPaper, IDC_PAPER_SIZE_HEADING, "Sheets Printed by Paper Size"},
    {kPaper, IDC_PAPER_SIZE_A4_LABEL, "A4"},
    {kPaper, IDC_PAPER_SIZE_B5_LABEL, "B5(JIS)"},
    {kPaper, IDC_PAPER_SIZE_A5_LABEL, "A5"},
    {kPaper, IDC_PAPER_SIZE_LEGAL_LABEL, "Legal"},
    {kPaper, IDC_PAPER_SIZE_LETTER_LABEL, "Letter"},
    {kPaper, IDC_PAPER_SIZE_OTHERS_LABEL, "Others"},
    {kPaper, IDC_PAPER_SIZE_A4_VALUE, "8012"},
    {kPaper, IDC_PAPER_SIZE_B5_VALUE, "15"},
    {kPaper, IDC_PAPER_SIZE_A5_VALUE, "230"},
    {kPaper, IDC_PAPER_SIZE_LEGAL_VALUE, "4"},
    {kPaper, IDC_PAPER_SIZE_LETTER_VALUE, "1597"},
    {kPaper, IDC_PAPER_SIZE_OTHERS_VALUE, "18"},
    {kPaper, IDC_PAPER_TYPE_HEADING, "Sheets Printed by Paper Type"},
    {kPaper, IDC_PAPER_MEDIA_PLAIN_LABEL, "Plain Paper"},
    {kPaper, IDC_PAPER_MEDIA_THICK1_LABEL, "Thick1"},
    {kPaper, IDC_PAPER_MEDIA_THICK2_LABEL, "Thick2"},
    {kPaper, IDC_PAPER_MEDIA_ENVELOPE_LABEL, "Envelope"},
    {kPaper, IDC_PAPER_MEDIA_LETTERHEAD_LABEL, "Letterhead"},
    {kPaper, IDC_PAPER_MEDIA_POSTCARD_LABEL, "Postcard"},
    {kPaper, IDC_PAPER_MEDIA_LABELS_LABEL, "Labels"},
    {kPaper, IDC_PAPER_MEDIA_PLAIN_VALUE, "9321"},
    {kPaper, IDC_PAPER_MEDIA_THICK1_VALUE, "310"},
    {kPaper, IDC_PAPER_MEDIA_THICK2_VALUE, "42"},
    {kPaper, IDC_PAPER_MEDIA_ENVELOPE_VALUE, "57"},
    {kPaper, IDC_PAPER_MEDIA_LETTERHEAD_VALUE, "120"},
    {kPaper, IDC_PAPER_MEDIA_POSTCARD_VALUE, "24"},
    {kPaper, IDC_PAPER_MEDIA_LABELS_VALUE, "2"},

    {kMachine, IDC_MACHINE_HEADING, "- Machine Setting -"},
    {kMachine, IDC_MACHINE_SERIAL_LABEL, "Serial Number"},
    {kMachine, IDC_MACHINE_ENERGY_SAVE_LABEL, "Energy Save Mode (min)"},
    {kMachine, IDC_MACHINE_AUTO_CONTINUE_LABEL, "Auto Continue"},
    {kMachine, IDC_MACHINE_TONER_OUT_STOP_LABEL, "Toner Out Stop"},
    {kMachine, IDC_MACHINE_TONER_LOW_MESSAGE_LABEL, "Toner Low Message"},
    {kMachine, IDC_MACHINE_SERIAL_VALUE, "OV44C0012345"},
    {kMachine, IDC_MACHINE_ENERGY_SAVE_VALUE, "30"},
    {kMachine, IDC_MACHINE_AUTO_CONTINUE_VALUE, "On"},
    {kMachine, IDC_MACHINE_TONER_OUT_STOP_VALUE, "Off"},
    {kMachine, IDC_MACHINE_TONER_LOW_MESSAGE_VALUE, "On"},

    {kFirmware, IDC_FIRMWARE_HEADING, "- Firmware Version -"},
    {kFirmware, IDC_FIRMWARE_ENGINE_LABEL, "Engine"},
    {kFirmware, IDC_FIRMWARE_BOOT_LABEL, "Boot code"},
    {kFirmware, IDC_FIRMWARE_CONTROLLER_LABEL, "Controller"},
    {kFirmware, IDC_FIRMWARE_ENGINE_VALUE, "E1.02"},
    {kFirmware, IDC_FIRMWARE_BOOT_VALUE, "B0.15"},
    {kFirmware, IDC_FIRMWARE_CONTROLLER_VALUE, "C2.30.1"},

    {kAdjustment, IDC_ADJUSTMENT_TOP_HEADING, "Top Adjustment"},
    {kAdjustment, IDC_ADJUSTMENT_TOP_PLAIN_LABEL, "Plain Paper"},
    {kAdjustment, IDC_ADJUSTMENT_TOP_THICK_LABEL, "Thick Paper"},
    {kAdjustment, IDC_ADJUSTMENT_TOP_ENVELOPE_LABEL, "Envelope"},
    {kAdjustment, IDC_ADJUSTMENT_TOP_PLAIN_VALUE, "-3"},
    {kAdjustment, IDC_ADJUSTMENT_TOP_THICK_VALUE, "-1"},
    {kAdjustment, IDC_ADJUSTMENT_TOP_ENVELOPE_VALUE, "2"},
    {kAdjustment, IDC_ADJUSTMENT_LEFT_HEADING, "Left Adjustment"},
    {kAdjustment, IDC_ADJUSTMENT_LEFT_FRONT_LABEL, "Tray1 (Simplex Side)"},
    {kAdjustment, IDC_ADJUSTMENT_LEFT_FRONT_VALUE, "1"},
    {kAdjustment, IDC_ADJUSTMENT_IMAGE_LABEL, "Image Adj Param"},
    {kAdjustment, IDC_ADJUSTMENT_IMAGE_VALUE, "5"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_HEADING, "Transfer Power"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_PLAIN_LABEL, "Plain Paper"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_THICK1_LABEL, "Thick1"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_THICK2_LABEL, "Thick2"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_POSTCARD_LABEL, "Postcard"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_ENVELOPE_LABEL, "Envelope"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_LABELS_LABEL, "Labels"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_PLAIN_VALUE, "0"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_THICK1_VALUE, "-2"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_THICK2_VALUE, "1"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_POSTCARD_VALUE, "-4"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_ENVELOPE_VALUE, "3"},
    {kAdjustment, IDC_ADJUSTMENT_TRANSFER_LABELS_VALUE, "-8"},
};

// The file those pages give, line by line.
const char kExpectedReport[] =
    "[- Supplies Status -]\r\n"
    "Toner Cartridge Cyan=Ready, 81%, Standard\r\n"
    "Toner Cartridge Magenta=Low, 9%, High\r\n"
    "Toner Cartridge Yellow=, 64%, Standard\r\n"
    "Toner Cartridge Black=UnKnown, -, -\r\n"
    "Imaging Cartridge=Ready, 73%\r\n"
    "\r\n"
    "[Normalized Total Faces Counter]\r\n"
    "Color Faces Printed=4187\r\n"
    "Monochrome Faces Printed=8263\r\n"
    "Total=12450\r\n"
    "\r\n"
    "[Normalized Coverage Information]\r\n"
    "Color=6.1\r\n"
    "Monochrome=4.8\r\n"
    "\r\n"
    "[<Current Toner Cartridge Coverage>]\r\n"
    "Average % Cyan=5.3%\r\n"
    "Average % Magenta=4.9%\r\n"
    "Average % Yellow=6.2%\r\n"
    "Average % Black=5.8%\r\n"
    "\r\n"
    "[<Last Job>]\r\n"
    "Average % Cyan=2.1%\r\n"
    "Average % Magenta=1.7%\r\n"
    "Average % Yellow=3.0%\r\n"
    "Average % Black=4.4%\r\n"
    "\r\n"
    "[- Counter -]\r\n"
    "Total Faces Counter:=12450\r\n"
    "Color Faces=4187\r\n"
    "Monochrome Faces=8263\r\n"
    "\r\n"
    "[Sheets Printed by Paper Tray]\r\n"
    "Tray1=9876\r\n"
    "\r\n"
    "[Replacement]\r\n"
    "Replacement=1520/3/0/12/7/0/0/2/0/0/1/0/5/0\r\n"
    "\r\n"
    "[Application Counter]\r\n"
    "Application Counter=84/12/0/-1/3/0/0/0/1/0\r\n"
    "\r\n"
    "[Sheets Printed by Paper Size]\r\n"
    "A4=8012\r\n"
    "B5(JIS)=15\r\n"
    "A5=230\r\n"
    "Legal=4\r\n"
    "Letter=1597\r\n"
    "Others=18\r\n"
    "\r\n"
    "[Sheets Printed by Paper Type]\r\n"
    "Plain Paper=9321\r\n"
    "Thick1=310\r\n"
    "Thick2=42\r\n"
    "Envelope=57\r\n"
    "Letterhead=120\r\n"
    "Postcard=24\r\n"
    "Labels=2\r\n"
    "\r\n"
    "[- Machine Setting -]\r\n"
    "Serial Number=OV44C0012345\r\n"
    "Energy Save Mode (min)=30\r\n"
    "Auto Continue=On\r\n"
    "Toner Out Stop=Off\r\n"
    "Toner Low Message=On\r\n"
    "\r\n"
    "[- Firmware Version -]\r\n"
    "Engine=E1.02\r\n"
    "Boot code=B0.15\r\n"
    "Controller=C2.30.1\r\n"
    "\r\n"
    "[Top Adjustment]\r\n"
    "Plain Paper=-3\r\n"
    "Thick Paper=-1\r\n"
    "Envelope=2\r\n"
    "\r\n"
    "[Left Adjustment]\r\n"
    "Tray1 (Simplex Side)=1\r\n"
    "[Image Adj Param]\r\n"
    "Image Adj Param=5\r\n"
    "[Transfer Power]\r\n"
    "Plain Paper=0\r\n"
    "Thick1=-2\r\n"
    "Thick2=1\r\n"
    "Envelope=3\r\n"
    "Postcard=-4\r\n"
    "Labels=-8\r\n"
    "\r\n";

// As GetDlgItemTextA does: the text cut to size - 1 bytes, NUL-terminated.
// A control the report should not read is a failure.
void ReadPageText(void*, int page, int control, char* out, int size) {
    const char* text = nullptr;
    for (const ControlText& entry : kPageTexts) {
        if (entry.page == page && entry.control == control) {
            text = entry.text;
        }
    }
    if (text == nullptr) {
        ADD_FAILURE() << "read of control " << control << " on page " << page;
        text = "";
    }
    size_t length = strlen(text);
    if (length > static_cast<size_t>(size - 1)) {
        length = static_cast<size_t>(size - 1);
    }
    memcpy(out, text, length);
    out[length] = '\0';
}

TEST(ConfigReportFile, EnglishPagesGiveTheExpectedFileByteForByte) {
    std::vector<char> out(REPORT_MAX_SIZE);
    const size_t size = ComposeConfigReport(ReadPageText, nullptr, out.data(), out.size());
    ASSERT_LE(size, out.size());
    EXPECT_EQ(std::string(kExpectedReport, sizeof(kExpectedReport) - 1),
              std::string(out.data(), size));
}

// Every control gives a long text that starts with its page and id, without
// a terminating NUL: the reader fills the whole buffer.
void ReadUnterminated(void*, int page, int control, char* out, int size) {
    char head[32];
    const int headLength = snprintf(head, sizeof(head), "P%dC%d:", page, control);
    for (int i = 0; i < size; ++i) {
        out[i] = i < headLength ? head[i] : 'x';
    }
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(text.size(), start) << "text after the last line end";
    return lines;
}

TEST(ConfigReportFile, LongTextsAreCutAndBlankLinesKept) {
    std::vector<char> out(REPORT_MAX_SIZE);
    const size_t size = ComposeConfigReport(ReadUnterminated, nullptr, out.data(), out.size());
    ASSERT_LE(size, out.size());
    const std::vector<std::string> lines = SplitLines(std::string(out.data(), size));

    // Names of 255 characters; values cut to 255 bytes, or 253 before the
    // CR LF that a blank-line entry keeps.
    size_t sections = 0;
    size_t blanks = 0;
    for (const std::string& line : lines) {
        if (line.empty()) {
            ++blanks;
        } else if (line[0] == '[') {
            ++sections;
            if (line != "[Replacement]" && line != "[Application Counter]") {
                EXPECT_EQ(257u, line.size()) << line.substr(0, 12);
            }
        } else {
            const size_t equals = line.find('=');
            ASSERT_NE(std::string::npos, equals);
            if (line.compare(0, 12, "Replacement=") != 0 &&
                line.compare(0, 20, "Application Counter=") != 0) {
                EXPECT_EQ(255u, equals) << line.substr(0, 12);
            }
            EXPECT_LE(line.size() - equals - 1, 255u) << line.substr(0, 12);
        }
    }
    EXPECT_EQ(17u, sections);
    EXPECT_EQ(15u, blanks);

    // The imaging cartridge: its status text alone fills the value.
    char status[REPORT_TEXT_SIZE];
    ReadUnterminated(nullptr, kSupplies, IDC_SUPPLIES_IC_STATUS, status, REPORT_TEXT_SIZE);
    char label[REPORT_TEXT_SIZE];
    ReadUnterminated(nullptr, kSupplies, IDC_SUPPLIES_IC_LABEL, label, REPORT_TEXT_SIZE);
    const std::string icLine =
        std::string(label, 255) + "=" + std::string(status, 253) + "\r\n\r\n";
    EXPECT_NE(std::string::npos, std::string(out.data(), size).find(icLine));
}

// ---------------------------------------------------------------------------
// The layout of entries.

struct LayoutCase {
    const char* name;
    std::vector<IniEntry> entries;
    const char* expected;
};

TEST(ConfigReportLayout, LaysOutEntriesAsTheProfileWriterWould) {
    const LayoutCase cases[] = {
        {"one entry", {{"S", "k", "v"}}, "[S]\r\nk=v\r\n"},
        {"nothing", {}, ""},
        {"repeated key takes the later value in place",
         {{"S", "a", "1"}, {"S", "b", "2"}, {"S", "a", "3"}},
         "[S]\r\na=3\r\nb=2\r\n"},
        {"equal sections are one; a later entry goes to the end of the first",
         {{"A", "a", "1"}, {"B", "b", "2"}, {"A", "c", "3"}, {"B", "d", "4"}},
         "[A]\r\na=1\r\nc=3\r\n[B]\r\nb=2\r\nd=4\r\n"},
        {"ASCII names compare without case; the first spelling stays",
         {{"Paper", "Plain", "1"}, {"PAPER", "PLAIN", "2"}, {"paper", "Thick", "3"}},
         "[Paper]\r\nPlain=2\r\nThick=3\r\n"},
        {"bytes above ASCII compare exactly",
         {{"\xC4", "k", "1"}, {"\xE4", "k", "2"}, {"x", "\xC9t\xE9", "3"}, {"x", "\xE9t\xE9", "4"}},
         "[\xC4]\r\nk=1\r\n[\xE4]\r\nk=2\r\n[x]\r\n\xC9t\xE9=3\r\n\xE9t\xE9=4\r\n"},
        {"blanks around names go, values stay as they are",
         {{" \tCounter \t", "Total   ", "  12 "}, {"Counter", "\tTotal", "13"}},
         "[Counter]\r\nTotal=13\r\n"},
        {"a value with blanks", {{"S", " k ", "  v\t"}}, "[S]\r\nk=  v\t\r\n"},
        {"an empty value", {{"S", "k", ""}, {"S", "l", "x"}}, "[S]\r\nk=\r\nl=x\r\n"},
        {"a value ending in CR LF leaves a blank line",
         {{"S", "k", "v\r\n"}, {"T", "l", "w"}},
         "[S]\r\nk=v\r\n\r\n[T]\r\nl=w\r\n"},
        // Translated labels can coincide: here the top and left adjustment
        // headings, and two keys of one section that differ only in blanks.
        {"coinciding translated labels",
         {{"R\xE9glage", "Papier", "-3"},
          {"R\xE9glage", "Enveloppe", "2\r\n"},
          {"R\xE9glage ", "Bac 1", "1"},
          {"Puissance", "Papier ordinaire", "0"},
          {"Puissance", "Papier ordinaire   ", "-2"}},
         "[R\xE9glage]\r\nPapier=-3\r\nEnveloppe=2\r\n\r\nBac 1=1\r\n"
         "[Puissance]\r\nPapier ordinaire=-2\r\n"},
    };
    for (const LayoutCase& c : cases) {
        char out[512];
        const size_t size =
            LayOutIni(c.entries.data(), static_cast<int>(c.entries.size()), out, sizeof(out));
        ASSERT_LE(size, sizeof(out)) << c.name;
        EXPECT_EQ(c.expected, std::string(out, size)) << c.name;
    }
}

TEST(ConfigReportLayout, NeverWritesPastTheCapacity) {
    const IniEntry entries[] = {
        {"Top Adjustment", "Plain Paper", "-3"},
        {"Top Adjustment", "Envelope", "2\r\n"},
        {"Left Adjustment", "Tray1 (Simplex Side)", "1"},
    };
    const std::string expected =
        "[Top Adjustment]\r\nPlain Paper=-3\r\nEnvelope=2\r\n\r\n"
        "[Left Adjustment]\r\nTray1 (Simplex Side)=1\r\n";
    const size_t capacities[] = {0, 1, 17, expected.size() - 1, expected.size()};
    for (size_t capacity : capacities) {
        std::vector<char> out(capacity + 16, '#');
        EXPECT_EQ(expected.size(), LayOutIni(entries, 3, out.data(), capacity)) << capacity;
        // What fits is the text's beginning; nothing beyond is touched.
        EXPECT_EQ(expected.substr(0, capacity), std::string(out.data(), capacity)) << capacity;
        EXPECT_EQ(std::string(16, '#'), std::string(out.data() + capacity, 16)) << capacity;
    }
    EXPECT_EQ(expected.size(), LayOutIni(entries, 3, nullptr, 0));
}

// ---------------------------------------------------------------------------
// The proposed file name.

TEST(ConfigReportFileName, SerialFollowedByIniWithUnfitCharactersReplaced) {
    struct Case {
        const char* serial;
        const char* expected;
    };
    const Case cases[] = {
        {"1234", "1234.INI"},
        {"", ".INI"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.INI"},
        {"..\\..\\x", ".._.._x.INI"},
        {"\x01"
         "A\tB\x1f\x7f",
         "_A_B_\x7f.INI"},
        {"\xC4\xE9 9", "\xC4\xE9 9.INI"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234.INI"},
    };
    for (const Case& c : cases) {
        char out[REPORT_FILE_NAME_SIZE];
        memset(out, '#', sizeof(out));
        FormatReportFileName(c.serial, out, sizeof(out));
        EXPECT_STREQ(c.expected, out) << c.serial;
    }
}

TEST(ConfigReportFileName, CutToTheBufferAndAlwaysTerminated) {
    struct Case {
        size_t size;
        const char* expected;
    };
    const Case cases[] = {
        {9, "1234.INI"}, {8, "1234.IN"}, {6, "1234."}, {3, "12"}, {1, ""},
    };
    for (const Case& c : cases) {
        std::vector<char> out(c.size + 8, '#');
        FormatReportFileName("1234", out.data(), c.size);
        EXPECT_STREQ(c.expected, out.data()) << c.size;
        EXPECT_EQ(std::string(8, '#'), std::string(out.data() + c.size, 8)) << c.size;
    }
    char untouched = '#';
    FormatReportFileName("1234", &untouched, 0);
    EXPECT_EQ('#', untouched);

    // A serial as long as the buffer: cut, the extension with it.
    std::string serial(300, 'S');
    char out[REPORT_FILE_NAME_SIZE];
    FormatReportFileName(serial.c_str(), out, sizeof(out));
    EXPECT_EQ(std::string(REPORT_FILE_NAME_SIZE - 1, 'S'), out);
}

}  // namespace
