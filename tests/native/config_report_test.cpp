// The configuration report: the rows it is made of, the INI layout the
// profile writer would leave, the whole file from the records and the
// English texts, and the file name the save dialog proposes.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "model/config_items.h"
#include "model/config_report.h"
#include "resources/resource.h"
#include "english_texts.h"

namespace {

// The page ids are given short names so that each row of the table below fits its page, section,
// key and values in a few lines; every row's page is compared with ConfigItem.page, and with
// kConfigSections[].page where the row has a section entry.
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
    // For fixed-name rows this page is checked only through the value loop of the test, since the
    // section branch that compares row.page is skipped for them.
    int page;  // of section, key and values alike
    int section;
    int key;
    // Non-null marks a row whose section is SECTION_FIXED_NAME; section and key are then 0 and
    // never compared, and the name itself is matched byte for byte.
    const char* fixedName;
    // Leading non-zero ids give the value count, e.g. the imaging cartridge's {STATUS, REMAINING,
    // 0} gives 2, while the coverage rows give 1.
    int values[3];  // 0: none
    // A true row is followed by an empty line in the composed file, as in kExpectedReport after
    // "Imaging Cartridge=Ready, 73%"; Left Adjustment and Image Adj Param are false and run
    // straight into the next heading.
    bool blankLine;
};

// Indexed in step with kConfigItems, so the order here is the file's order; the comments count
// rows from 1 as SCOPED_TRACE does. The Image Adj Param row names one id as both section and key,
// because its item heads its own section, and SectionControl then returns the label for both.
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

// The page control that holds an item's section heading.
int SectionControl(const ConfigItem& item) {
    // An item whose section is SECTION_OWN_LABEL uses its own label as heading; any other section
    // is an index into kConfigSections. SECTION_FIXED_NAME must not reach here, as the caller
    // asserts before calling.
    return item.section == SECTION_OWN_LABEL ? item.labelControl
                                             : kConfigSections[item.section].control;
}

// Walks kExpectedRows and the first REPORT_ENTRY_COUNT entries of kConfigItems together, so a row
// inserted or dropped shifts every later comparison.
TEST(ConfigReportRows, MatchTheReportTableRowByRow) {
    for (int i = 0; i < REPORT_ENTRY_COUNT; ++i) {
        const ConfigItem& row = kConfigItems[i];
        const ExpectedRow& expected = kExpectedRows[i];
        // Numbered from 1 to match the row comments of kExpectedRows.
        SCOPED_TRACE("row " + std::to_string(i + 1));
        if (expected.fixedName != nullptr) {
            // ASSERT rather than EXPECT ends the test at the first row whose kind differs, instead
            // of comparing fields that mean nothing for that kind.
            ASSERT_EQ(SECTION_FIXED_NAME, row.section);
            ASSERT_NE(nullptr, row.fixedName);
            EXPECT_STREQ(expected.fixedName, row.fixedName);
        } else {
            ASSERT_NE(SECTION_FIXED_NAME, row.section);
            EXPECT_EQ(nullptr, row.fixedName);
            EXPECT_EQ(expected.page, row.page);
            // Own-label rows have no entry in kConfigSections, so only the others can be checked
            // for the section's page.
            if (row.section != SECTION_OWN_LABEL) {
                EXPECT_EQ(expected.page, kConfigSections[row.section].page);
            }
            EXPECT_EQ(expected.section, SectionControl(row));
            EXPECT_EQ(expected.key, row.labelControl);
        }
        // Stops at the first 0 or after three ids, whichever comes first.
        int count = 0;
        while (count < 3 && expected.values[count] != 0) {
            ++count;
        }
        // Fatal, because the loop below reads row.values[v] for every v below count.
        ASSERT_EQ(count, row.valueCount);
        for (int v = 0; v < count; ++v) {
            // The values are on the row's page; for fixed-name rows this is the only check that
            // the page is right.
            EXPECT_EQ(expected.page, row.page) << "value " << v;
            EXPECT_EQ(expected.values[v], row.values[v].control) << "value " << v;
        }
        EXPECT_EQ(expected.blankLine, row.blankLine);
    }
}

// Each control of a page is written by one row only: a label by its caption,
// heading or item, a value by its item; and the declared counts hold them.
TEST(ConfigItems, EveryControlOfAPageHasOneTextOnly) {
    // The same control id may appear on two pages; only a repeat within one page is counted as a
    // clash.
    std::set<std::pair<int, int>> controls;  // page, control
    // Four slots beyond CONFIG_LABEL_COUNT leave room for a list longer than expected to show up
    // in labelCount rather than stopping exactly at the expected size.
    std::vector<ConfigLabel> labels(CONFIG_LABEL_COUNT + 4);
    const int labelCount = ListConfigLabels(labels.data(), static_cast<int>(labels.size()));
    EXPECT_EQ(CONFIG_LABEL_COUNT, labelCount);
    for (int i = 0; i < labelCount; ++i) {
        // A text id of 0 would leave the control without a text.
        EXPECT_NE(0, labels[i].text) << "label " << labels[i].control;
        // insert().second is false when the pair is already in the set, which is the duplicate
        // this test looks for.
        EXPECT_TRUE(controls.insert({labels[i].page, labels[i].control}).second)
            << "control " << labels[i].control << " on page " << labels[i].page << " twice";
    }
    int values = 0;
    // Covers every entry of kConfigItems, not only the first REPORT_ENTRY_COUNT, and value
    // controls share the set with the labels, so a value placed on a label's control also fails.
    for (const ConfigItem& item : kConfigItems) {
        for (int v = 0; v < item.valueCount; ++v, ++values) {
            EXPECT_TRUE(controls.insert({item.page, item.values[v].control}).second)
                << "control " << item.values[v].control << " on page " << item.page << " twice";
        }
    }
    // The total across all items must match the declared value count.
    EXPECT_EQ(CONFIG_VALUE_COUNT, values);
}

// ---------------------------------------------------------------------------
// The whole file from the records and the English texts.

template <size_t N>
void Set(char (&field)[N], const char* text) {
    // N is taken from the array, so the text is cut to N-1 characters and always terminated;
    // passing it through "%s" keeps any '%' in the text from being read as a format.
    snprintf(field, N, "%s", text);
}

// What a printer in use tells; each value has a text of its own, so that a
// value from the wrong field shows.
void FillPrinterInUse(InfoRecordBlock* r) {
    // Zeroing leaves every field not set below as an empty string, and both reading arrays at zero
    // before they are copied in.
    memset(r, 0, sizeof(*r));
    SuppliesInfo& s = r->supplies;
    // State 1 comes out as "Ready", 2 as "Low" and 0 as "UnKnown" in kExpectedReport; type 15
    // shows as "Standard" and 25 as "High".
    Set(s.CONSUMETCSTATEC, "1");
    Set(s.CONSUMETCREMAINC, "81");
    Set(s.CONSUMETCTYPEC, "15");
    Set(s.CONSUMETCSTATEM, "2");
    Set(s.CONSUMETCREMAINM, "9");
    Set(s.CONSUMETCTYPEM, "25");
    // The expected Yellow line has an empty status, "=, 64%, Standard", so an unknown state gives
    // no text while the remaining level and type are still shown.
    Set(s.CONSUMETCSTATEY, "7");  // a state outside 0..4
    Set(s.CONSUMETCREMAINY, "64");
    Set(s.CONSUMETCTYPEY, "15");
    // Although remaining 33 and type 25 are set, the expected Black line is "UnKnown, -, -": state
    // 0 replaces both with a dash.
    Set(s.CONSUMETCSTATEK, "0");
    Set(s.CONSUMETCREMAINK, "33");
    Set(s.CONSUMETCTYPEK, "25");
    Set(s.CONSUMEICSTATE, "1");
    Set(s.CONSUMEICREMAIN, "73");
    Set(s.COVERAGETOTALCOLOR, "4187");
    Set(s.COVERAGETOTALMONO, "8263");
    Set(s.COVERAGETOTAL, "12450");
    Set(s.COVERAGECOLOR, "6.1");
    Set(s.COVERAGEMONO, "4.8");
    // The average and last-job values get a "%" appended in the file ("5.3%"), while the
    // normalized coverage values 6.1 and 4.8 are written as given.
    Set(s.COVERAGEAVERAGEC, "5.3");
    Set(s.COVERAGEAVERAGEM, "4.9");
    Set(s.COVERAGEAVERAGEY, "6.2");
    Set(s.COVERAGEAVERAGEK, "5.8");
    Set(s.COVERAGELASTC, "2.1");
    Set(s.COVERAGELASTM, "1.7");
    Set(s.COVERAGELASTY, "3.0");
    Set(s.COVERAGELASTK, "4.4");
    // This field lives in the supplies record but is written under Machine Setting, as "On" for
    // "1".
    Set(s.TONERLOWMSG, "1");

    CounterInfo& c = r->counters;
    Set(c.COUNTTOTAL, "12450");
    Set(c.COUNTCOLORPRINT, "4187");
    Set(c.COUNTMONOPRINT, "8263");
    Set(c.COUNTTRAY1, "9876");
    Set(c.COUNTSIZEA4, "8012");
    Set(c.COUNTSIZEB5, "15");
    Set(c.COUNTSIZEA5, "230");
    Set(c.COUNTSIZELEGAL, "4");
    Set(c.COUNTSIZELETTER, "1597");
    Set(c.COUNTSIZEOTHERS, "18");
    Set(c.COUNTMEDIAPLAIN, "9321");
    Set(c.COUNTMEDIATHICK, "310");
    Set(c.COUNTMEDIATHICK2, "42");
    Set(c.COUNTMEDIAENVELOPE, "57");
    Set(c.COUNTMEDIALETTERHEAD, "120");
    Set(c.COUNTMEDIAPOSTCARD, "24");
    Set(c.COUNTMEDIALABELS, "2");

    MachineInfo& m = r->machine;
    Set(m.MACHINESERIAL, "OV44C0012345");
    Set(m.MACHINEENERGYSAVE, "30");
    // "ON" and "OFF" come out as "On" and "Off".
    Set(m.MACHINEAUTOCONTO, "ON");
    Set(m.MACHINETONEREMPTY, "OFF");
    Set(m.MACHINEVERSIONENGINE, "E1.02");
    // In the file the order is Engine, Boot code, Controller, and Controller is read from this
    // field.
    Set(m.MACHINEVERSIONFW, "C2.30.1");
    Set(m.MACHINEVERSIONBOOT, "B0.15");

    // Top and left with their offset of 15, transfer power with 8.
    AdjustmentInfo& a = r->adjustments;
    // With the offset, 12, 14 and 17 come out as -3, -1 and 2, and the left front value 16 as 1.
    Set(a.ADJTOPPLAIN, "12");
    Set(a.ADJTOPTHICK, "14");
    Set(a.ADJTOPENVELOPE, "17");
    Set(a.ADJLEFTFRONT, "16");
    // Neither this field nor ADJTRANSPLAINBACK appears in kExpectedReport; their distinct values
    // (-12 and -1 after the offsets) would show if either were written by mistake.
    Set(a.ADJLEFTBACK, "3");
    // The image parameter is written unchanged, 5.
    Set(a.ADJIMAGE, "5");
    // Transfer power: 8, 6, 9, 11, 4 and 0 become 0, -2, 1, 3, -4 and -8; the file puts envelope
    // before postcard, unlike the order of these fields.
    Set(a.ADJTRANSPLAINFRONT, "8");
    Set(a.ADJTRANSTHICK1, "6");
    Set(a.ADJTRANSTHICK2, "9");
    Set(a.ADJTRANSPOSTCARD, "4");
    Set(a.ADJTRANSENVELOPE, "11");
    Set(a.ADJTRANSLABEL, "0");
    Set(a.ADJTRANSPLAINBACK, "7");

    // The readings are joined with "/" in index order, and a negative reading keeps its sign, as
    // the -1 in the application line shows.
    const int32_t replacement[REPLACEMENT_READING_COUNT] = {1520, 3, 0, 12, 7, 0, 0,
                                                            2,    0, 0, 1,  0, 5, 0};
    // Copies exactly sizeof(replacement) bytes, the count of readings times four, into the record.
    memcpy(r->replacement.readings, replacement, sizeof(replacement));
    const int32_t application[APPLICATION_READING_COUNT] = {84, 12, 0, -1, 3, 0, 0, 0, 1, 0};
    memcpy(r->application.readings, application, sizeof(application));
}

// The file that printer gives, line by line.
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

TEST(ConfigReportFile, EnglishPagesGiveTheExpectedFileByteForByte) {
    InfoRecordBlock readings;
    FillPrinterInUse(&readings);
    // REPORT_MAX_SIZE is used as the buffer size for any report.
    std::vector<char> out(REPORT_MAX_SIZE);
    // LoadEnglish supplies every label and message text; the context argument is passed as
    // nullptr.
    const size_t size =
        ComposeConfigReport(RecordsIn(&readings), LoadEnglish, nullptr, out.data(), out.size());
    // Checked first, because a returned size larger than the buffer would make the string below
    // read past it.
    ASSERT_LE(size, out.size());
    // sizeof minus 1 drops the literal's terminating NUL, so the comparison covers every byte
    // including each CR LF.
    EXPECT_EQ(std::string(kExpectedReport, sizeof(kExpectedReport) - 1),
              std::string(out.data(), size));
}

// Every message is a long text that starts with its id and fills the room
// it is loaded with.
void LoadLong(void*, uint16_t id, char* out, size_t room) {
    // Fills out[0..room) with "M<id>:" followed by 'x', e.g. id 7 and room 6 give "M7:xxx"; if
    // room is shorter than the head, only the head's start is written. Sixteen bytes hold "M", any
    // 16-bit id and the colon.
    char head[16];
    const int headLength = snprintf(head, sizeof(head), "M%u:", static_cast<unsigned>(id));
    for (size_t i = 0; i < room; ++i) {
        out[i] = i < static_cast<size_t>(headLength) ? head[i] : 'x';
    }
    // The terminator goes one past room, so the caller must provide room + 1 bytes, as the test
    // below does with REPORT_TEXT_SIZE - 1.
    out[room] = '\0';
}

// Splits at each CR LF, so "a\r\n\r\nb\r\n" gives "a", "" and "b"; an empty string stands for a
// blank line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // Anything after the last CR LF is not a line and fails here instead of being dropped without
    // notice.
    EXPECT_EQ(text.size(), start) << "text after the last line end";
    return lines;
}

TEST(ConfigReportFile, LongTextsAreCutAndBlankLinesKept) {
    // Every field as long as it can be: 31 characters.
    InfoRecordBlock readings;
    // Zeroing first leaves the last byte of each field at 0 after the fill below, so every field
    // stays terminated.
    memset(&readings, 0, sizeof(readings));
    // Each record paired with its field count lets InfoField reach every field by index without
    // naming the fields.
    const struct {
        void* record;
        int fields;
    } records[] = {{&readings.supplies, SUPPLIES_FIELD_COUNT},
                   {&readings.counters, COUNTER_FIELD_COUNT},
                   {&readings.machine, MACHINE_FIELD_COUNT},
                   {&readings.adjustments, ADJUSTMENT_FIELD_COUNT}};
    for (const auto& record : records) {
        for (int k = 0; k < record.fields; ++k) {
            memset(InfoField(record.record, k), 'v', INFO_FIELD_SIZE - 1);
        }
    }
    // Ready cartridges, so that the status and type show long messages.
    Set(readings.supplies.CONSUMETCSTATEC, "1");
    Set(readings.supplies.CONSUMETCSTATEM, "1");
    Set(readings.supplies.CONSUMETCSTATEY, "1");
    Set(readings.supplies.CONSUMETCSTATEK, "1");
    Set(readings.supplies.CONSUMEICSTATE, "1");
    std::vector<char> out(REPORT_MAX_SIZE);
    const size_t size =
        ComposeConfigReport(RecordsIn(&readings), LoadLong, nullptr, out.data(), out.size());
    ASSERT_LE(size, out.size());
    const std::vector<std::string> lines = SplitLines(std::string(out.data(), size));

    // Names of 255 characters; values cut to 255 bytes, or 253 before the
    // CR LF that a blank-line entry keeps.
    size_t sections = 0;
    size_t blanks = 0;
    // Every line is a blank, a heading or a key=value entry; anything else fails on the '='
    // search.
    for (const std::string& line : lines) {
        if (line.empty()) {
            ++blanks;
        } else if (line[0] == '[') {
            ++sections;
            // These two headings are fixed names rather than loaded texts, so they keep their
            // short length; all others are 255 characters between two brackets, 257 in all.
            if (line != "[Replacement]" && line != "[Application Counter]") {
                EXPECT_EQ(257u, line.size()) << line.substr(0, 12);
            }
        } else {
            const size_t equals = line.find('=');
            ASSERT_NE(std::string::npos, equals);
            // The fixed-name keys are likewise short; any other '=' at index 255 means the key is
            // exactly 255 characters.
            if (line.compare(0, 12, "Replacement=") != 0 &&
                line.compare(0, 20, "Application Counter=") != 0) {
                EXPECT_EQ(255u, equals) << line.substr(0, 12);
            }
            // Counts the bytes after the '=', which never exceed 255.
            EXPECT_LE(line.size() - equals - 1, 255u) << line.substr(0, 12);
        }
    }
    // Each loaded heading starts with its own "M<id>:", so no two of them coincide and merge; the
    // count is the same 17 headings as in the English file.
    EXPECT_EQ(17u, sections);
    // One blank per row with blankLine set: 15 rows in kExpectedRows, matching the 15 empty lines
    // of kExpectedReport.
    EXPECT_EQ(15u, blanks);

    // The imaging cartridge: its status text alone fills the value.
    char status[REPORT_TEXT_SIZE];
    // Room REPORT_TEXT_SIZE - 1 plus the terminator fills the whole buffer.
    LoadLong(nullptr, IDS_CFG_READY, status, REPORT_TEXT_SIZE - 1);
    char label[REPORT_TEXT_SIZE];
    LoadLong(nullptr, IDS_CFG_IMAGING_CARTRIDGE, label, REPORT_TEXT_SIZE - 1);
    // Worked through: 255 label bytes, "=", then 253 bytes of the status text alone, so the ",
    // 73%" part is cut away entirely, and the two CR LF pairs close the entry and leave its blank
    // line.
    const std::string icLine =
        std::string(label, 255) + "=" + std::string(status, 253) + "\r\n\r\n";
    EXPECT_NE(std::string::npos, std::string(out.data(), size).find(icLine));
}

// ---------------------------------------------------------------------------
// The layout of entries.

struct LayoutCase {
    // Printed with every failure so that the failing case can be told apart.
    const char* name;
    std::vector<IniEntry> entries;
    const char* expected;
};

TEST(ConfigReportLayout, LaysOutEntriesAsTheProfileWriterWould) {
    // Cases as the test expects them: a repeated key keeps its first place but takes the last
    // value; a section met again gets its entries after its earlier ones; only ASCII letters
    // ignore case; spaces and tabs around sections and keys are trimmed but never around values;
    // and a value ending in CR LF leaves an empty line. In the last case the third section name
    // differs only by a trailing space, so "Bac 1" joins the first section after Enveloppe's blank
    // line.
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
        // 512 bytes hold every expected text in this table.
        char out[512];
        const size_t size =
            LayOutIni(c.entries.data(), static_cast<int>(c.entries.size()), out, sizeof(out));
        // Checked before reading size bytes from out.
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
    // 17 is the length of "[Top Adjustment]" with its CR, so that case cuts between the CR and the
    // LF of the first line.
    const size_t capacities[] = {0, 1, 17, expected.size() - 1, expected.size()};
    for (size_t capacity : capacities) {
        // Sixteen guard bytes of '#' past the capacity show any write beyond it.
        std::vector<char> out(capacity + 16, '#');
        // The return value is the full length whatever the capacity, so a caller can learn the
        // size it needs.
        EXPECT_EQ(expected.size(), LayOutIni(entries, 3, out.data(), capacity)) << capacity;
        // What fits is the text's beginning; nothing beyond is touched.
        EXPECT_EQ(expected.substr(0, capacity), std::string(out.data(), capacity)) << capacity;
        EXPECT_EQ(std::string(16, '#'), std::string(out.data() + capacity, 16)) << capacity;
    }
    // With no buffer and no room, it only measures.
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
        // Filling with '#' first makes a missing terminator show up as trailing '#'.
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
    // Size 9 fits "1234.INI" and its NUL exactly; each smaller size drops characters from the end,
    // down to size 1, which holds only the NUL.
    const Case cases[] = {
        {9, "1234.INI"}, {8, "1234.IN"}, {6, "1234."}, {3, "12"}, {1, ""},
    };
    for (const Case& c : cases) {
        // Eight guard bytes past the given size catch any write beyond it.
        std::vector<char> out(c.size + 8, '#');
        FormatReportFileName("1234", out.data(), c.size);
        EXPECT_STREQ(c.expected, out.data()) << c.size;
        EXPECT_EQ(std::string(8, '#'), std::string(out.data() + c.size, 8)) << c.size;
    }
    // A size of 0 writes nothing, not even a terminator.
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
