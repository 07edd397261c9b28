// What each value control of the configuration page shows: the single value
// rules and the whole list composed from the information records.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "model/config_items.h"
#include "model/config_values.h"
#include "model/info_records.h"
#include "resources/resource.h"

namespace {

// One row of an expected page: page and control name the value control, and kind decides which of
// message, number or text ExpectShown compares; the other two members stay at zero or null and are
// never read.
struct Expected {
    int page;
    int control;
    ShownKind kind;
    uint16_t message;  // SHOWN_MESSAGE
    int32_t number;    // SHOWN_NUMBER
    const char* text;  // SHOWN_TEXT
};

// Msg, Txt, Num and Untouched each fill only the member that matches their kind, so each table
// below reads as one call per control; in the single-rule tests page and control are 0 because
// only the ShownValue is checked there.
constexpr Expected Msg(int page, int control, uint16_t message) {
    return {page, control, SHOWN_MESSAGE, message, 0, nullptr};
}
constexpr Expected Txt(int page, int control, const char* text) {
    return {page, control, SHOWN_TEXT, 0, 0, text};
}
constexpr Expected Num(int page, int control, int32_t number) {
    return {page, control, SHOWN_NUMBER, 0, number, nullptr};
}
constexpr Expected Untouched(int page, int control) {
    return {page, control, SHOWN_NOTHING, 0, 0, nullptr};
}

// Short page names for the tables; each is compared with ConfigValue::page entry by entry, so they
// must hold whatever the CONFIG_*_PAGE constants hold.
const int kSupplies = CONFIG_SUPPLIES_PAGE;
const int kCoverage = CONFIG_COVERAGE_PAGE;
const int kCounter = CONFIG_COUNTER_PAGE;
const int kPaper = CONFIG_PAPER_PAGE;
const int kMachine = CONFIG_MACHINE_PAGE;
const int kFirmware = CONFIG_FIRMWARE_PAGE;
const int kAdjustment = CONFIG_ADJUSTMENT_PAGE;

// Every value control of the page is listed; with 5 cartridge rows (3 + 3 +
// 3 + 3 + 2), 13 coverage, 6 counter, 13 paper, 5 machine, 3 firmware and
// 11 adjustment values that makes 65.
const int kAllValues = 65;

// Renders a ShownValue on one line for failure messages, so a kind mismatch also shows what was
// produced instead.
std::string Describe(const ShownValue& shown) {
    // Room for the whole text field plus the fixed labels and two numbers; snprintf cuts the line
    // rather than writing past it.
    char line[SHOWN_TEXT_SIZE + 64];
    snprintf(line, sizeof(line), "kind %d message %u number %d text \"%s\"",
             static_cast<int>(shown.kind), static_cast<unsigned>(shown.message),
             static_cast<int>(shown.number), shown.text);
    return line;
}

// Compares one ShownValue with its expected row; where names the entry in every failure message.
void ExpectShown(const Expected& expected, const ShownValue& shown, const std::string& where) {
    // Checked fatally first because message, number and text mean something only for the matching
    // kind, so comparing them after a kind mismatch would only add noise; the ASSERT returns from
    // this helper alone, so the caller's loop goes on to the next entry.
    ASSERT_EQ(expected.kind, shown.kind) << where << ": " << Describe(shown);
    // SHOWN_NOTHING carries no payload, so an untouched control passes on its kind alone.
    switch (expected.kind) {
        case SHOWN_MESSAGE:
            EXPECT_EQ(expected.message, shown.message) << where;
            break;
        case SHOWN_NUMBER:
            EXPECT_EQ(expected.number, shown.number) << where;
            break;
        case SHOWN_TEXT:
            EXPECT_STREQ(expected.text, shown.text) << where;
            break;
        case SHOWN_NOTHING:
            break;
    }
}

// Checks a composed list against an expected table in order: entry k must name the same page and
// control and show the same value as row k.
void ExpectValues(const Expected* expected, int expectedCount, const ConfigValue* values,
                  int count) {
    // A count mismatch stops here, before the loop could index expected past its end.
    ASSERT_EQ(expectedCount, count);
    for (int k = 0; k < count; ++k) {
        // Built once per entry, so every check of that entry says which index, page and control
        // failed.
        const std::string where = "entry " + std::to_string(k) + " (page " +
                                  std::to_string(expected[k].page) + ", control " +
                                  std::to_string(expected[k].control) + ")";
        EXPECT_EQ(expected[k].page, values[k].page) << where;
        EXPECT_EQ(expected[k].control, values[k].control) << where;
        ExpectShown(expected[k], values[k].shown, where);
    }
}

// Writes text into a fixed char array of any size; N is deduced from the array type, so a caller
// cannot pass a wrong length.
template <size_t N>
void Set(char (&field)[N], const char* text) {
    // snprintf cuts text to N - 1 characters and always terminates, e.g. a 10-character text
    // written into a char[8] keeps 7 characters and a NUL.
    snprintf(field, N, "%s", text);
}

// ---------------------------------------------------------------- the rules

TEST(ConfigValueRules, StateWords) {
    // State words are matched exactly: only the single characters 0 to 4 map to a message, while a
    // leading or trailing space, a leading zero, empty text or any other digit leaves the status
    // control untouched.
    const struct {
        const char* state;
        Expected shown;
    } kCases[] = {
        {"1", Msg(0, 0, IDS_CFG_READY)},
        {"2", Msg(0, 0, IDS_CFG_LOW)},
        {"3", Msg(0, 0, IDS_CFG_END)},
        {"4", Msg(0, 0, IDS_CFG_LIFE_END)},
        {"0", Msg(0, 0, IDS_CFG_UNKNOWN)},
        {"9", Untouched(0, 0)},
        {"", Untouched(0, 0)},
        {" 1", Untouched(0, 0)},
        {"01", Untouched(0, 0)},
        {"1 ", Untouched(0, 0)},
        {"5", Untouched(0, 0)},
    };
    // Each state goes through CartridgeStatus alone; the quoted state in the trace makes spaces in
    // the failing input visible.
    for (const auto& item : kCases) {
        ExpectShown(item.shown, CartridgeStatus(item.state),
                    std::string("state \"") + item.state + "\"");
    }
}

// Type words need an exact two-character match too: 05, 15 and 25 map to messages, and anything
// else (a lone 5, 050, a trailing space, empty text, 35) shows a dash text rather than leaving the
// control untouched.
TEST(ConfigValueRules, TypeWords) {
    const struct {
        const char* type;
        Expected shown;
    } kCases[] = {
        {"05", Msg(0, 0, IDS_STARTER)},  {"15", Msg(0, 0, IDS_CFG_STANDARD)},
        {"25", Msg(0, 0, IDS_CFG_HIGH)}, {"5", Txt(0, 0, "-")},
        {"050", Txt(0, 0, "-")},         {"", Txt(0, 0, "-")},
        {"15 ", Txt(0, 0, "-")},         {"35", Txt(0, 0, "-")},
    };
    for (const auto& item : kCases) {
        ExpectShown(item.shown, CartridgeType(item.type),
                    std::string("type \"") + item.type + "\"");
    }
}

TEST(ConfigValueRules, PercentAndSwitch) {
    // PercentText appends % to whatever it gets, so an empty field shows a bare %, which is what
    // the empty page expects for every remaining and coverage percentage.
    ExpectShown(Txt(0, 0, "85%"), PercentText("85"), "85");
    ExpectShown(Txt(0, 0, "%"), PercentText(""), "empty");

    // SwitchText shows IDS_OFF only when the value equals the off word exactly, letter case and
    // length included; every other value, empty text among them, shows IDS_ON. The off word is
    // passed per field, OFF or 0 here.
    const struct {
        const char* value;
        const char* offWord;
        uint16_t message;
    } kCases[] = {
        {"OFF", "OFF", IDS_OFF}, {"off", "OFF", IDS_ON},  {"", "OFF", IDS_ON},
        {"ON", "OFF", IDS_ON},   {"OFF ", "OFF", IDS_ON}, {"0", "0", IDS_OFF},
        {"1", "0", IDS_ON},      {"", "0", IDS_ON},       {"00", "0", IDS_ON},
    };
    for (const auto& item : kCases) {
        ExpectShown(Msg(0, 0, item.message), SwitchText(item.value, item.offWord),
                    std::string("\"") + item.value + "\" off word " + item.offWord);
    }
}

// OffsetNumber reads the text the way atol does and subtracts the offset, holding the result at
// the int32 limits both while reading and while subtracting.
TEST(ConfigValueRules, OffsetNumberReadsAsAtolAndNeverOverflows) {
    // Worked rows: "  +17abc" skips whitespace and the sign and stops at the letter, 17 - 15 = 2;
    // "12-3" stops at the minus, 12 - 8 = 4; "2147483648" is held at INT32_MAX before 15 is taken
    // off; "-2147483633" - 15 is exactly INT32_MIN, and going further down stays at INT32_MIN;
    // empty, "x", "+" and "- 5" all read 0.
    const struct {
        const char* value;
        int32_t offset;
        int32_t number;
    } kCases[] = {
        {"  +17abc", 15, 2},
        {"\t\n\v\f\r 20", 15, 5},
        {"-3", 15, -18},
        {"-3", 0, -3},
        {"", 15, -15},
        {"", 8, -8},
        {"x", 8, -8},
        {"+", 0, 0},
        {"- 5", 0, 0},
        {"12-3", 8, 4},
        {"0008", 8, 0},
        {"2147483647", 0, INT32_MAX},
        {"2147483647", 15, INT32_MAX - 15},
        {"2147483648", 15, INT32_MAX - 15},
        {"99999999999", 15, INT32_MAX - 15},
        {"99999999999999999999999999999", 0, INT32_MAX},
        {"-2147483648", 0, INT32_MIN},
        {"-2147483648", 15, INT32_MIN},
        {"-2147483633", 15, INT32_MIN},
        {"-2147483632", 15, INT32_MIN + 1},
        {"-99999999999", 8, INT32_MIN},
        {"-99999999999", 0, INT32_MIN},
    };
    for (const auto& item : kCases) {
        ExpectShown(Num(0, 0, item.number), OffsetNumber(item.value, item.offset),
                    std::string("\"") + item.value + "\" - " + std::to_string(item.offset));
    }
}

TEST(ConfigValueRules, ReadingsLineJoinsSignedDecimals) {
    // Value-initialised, so all REPLACEMENT_READING_COUNT readings are 0 and the line is zeros
    // joined by slashes.
    const int32_t kZeros[REPLACEMENT_READING_COUNT] = {};
    ExpectShown(Txt(0, 0, "0/0/0/0/0/0/0/0/0/0/0/0/0/0"),
                ReadingsLine(kZeros, REPLACEMENT_READING_COUNT), "zeros");
    // INT32_MIN is included because it has no positive counterpart; it must print in full as its
    // eleven characters.
    const int32_t kMixed[] = {12, -7, INT32_MIN, INT32_MAX, 0};
    ExpectShown(Txt(0, 0, "12/-7/-2147483648/2147483647/0"), ReadingsLine(kMixed, 5), "mixed");
    // A single reading gets no slash, and zero readings give an empty text of kind SHOWN_TEXT
    // rather than no value.
    ExpectShown(Txt(0, 0, "-2147483648"), ReadingsLine(kMixed + 2, 1), "one");
    ExpectShown(Txt(0, 0, ""), ReadingsLine(kMixed, 0), "none");

    // More readings than the text holds: cut and terminated within it.
    int32_t many[40];
    // Forty readings of INT32_MIN need 40 × 12 - 1 = 479 characters, far more than the text holds.
    for (int32_t& reading : many) {
        reading = INT32_MIN;
    }
    const ShownValue shown = ReadingsLine(many, 40);
    ASSERT_EQ(SHOWN_TEXT, shown.kind);
    // Filled to the last usable byte, with the terminator at SHOWN_TEXT_SIZE - 1.
    EXPECT_EQ(static_cast<size_t>(SHOWN_TEXT_SIZE - 1), strlen(shown.text));
    // The first 24 characters are two whole readings with their slashes, so the line is cut at its
    // end, not shifted or restarted.
    EXPECT_EQ(0, strncmp(shown.text, "-2147483648/-2147483648/", 24));
}

// ---------------------------------------------------------- the whole page

// A healthy printer, every field with a value of its own so that a value
// taken from the wrong field shows.
using HealthyRecords = InfoRecordBlock;

// Fills one InfoRecordBlock with a distinct value per field, chosen so that each row of
// kHealthyPage can only have come from one field.
void FillHealthy(HealthyRecords* r) {
    // Zeroing first leaves every field not set below empty and terminated, and fixes any padding
    // bytes.
    memset(r, 0, sizeof(*r));
    SuppliesInfo& s = r->supplies;
    // State 1 for cyan and black and each of 2, 3 and 4 once, so every non-zero status message
    // appears on the page.
    Set(s.CONSUMETCSTATEC, "1");
    Set(s.CONSUMETCSTATEM, "2");
    Set(s.CONSUMETCSTATEY, "3");
    Set(s.CONSUMETCSTATEK, "1");
    Set(s.CONSUMEICSTATE, "4");
    Set(s.CONSUMETCREMAINC, "85");
    Set(s.CONSUMETCREMAINM, "12");
    Set(s.CONSUMETCREMAINY, "0");
    Set(s.CONSUMETCREMAINK, "100");
    Set(s.CONSUMEICREMAIN, "47");
    // Types cover 05, 15 and 25; yellow has state 3 with type 05, so a starter type still shows
    // while the state is not 0.
    Set(s.CONSUMETCTYPEC, "15");
    Set(s.CONSUMETCTYPEM, "25");
    Set(s.CONSUMETCTYPEY, "05");
    Set(s.CONSUMETCTYPEK, "25");
    Set(s.CONSUMEICTYPE, "15");
    // Totals are kept consistent (12345 + 6789 = 19134, and 12000 + 8000 = 20000 below), and the
    // page shows each of them as the field text unchanged.
    Set(s.COVERAGETOTALCOLOR, "12345");
    Set(s.COVERAGETOTALMONO, "6789");
    Set(s.COVERAGETOTAL, "19134");
    Set(s.COVERAGECOLOR, "3456");
    Set(s.COVERAGEMONO, "1234");
    Set(s.COVERAGEAVERAGEC, "5");
    Set(s.COVERAGEAVERAGEM, "6");
    Set(s.COVERAGEAVERAGEY, "7");
    Set(s.COVERAGEAVERAGEK, "8");
    Set(s.COVERAGELASTC, "11");
    Set(s.COVERAGELASTM, "12");
    Set(s.COVERAGELASTY, "13");
    Set(s.COVERAGELASTK, "14");
    // "0" equals the off word used for this field, so the toner-low message shows IDS_OFF on the
    // machine page.
    Set(s.TONERLOWMSG, "0");

    CounterInfo& c = r->counters;
    Set(c.COUNTTOTAL, "20000");
    Set(c.COUNTCOLORPRINT, "12000");
    Set(c.COUNTMONOPRINT, "8000");
    Set(c.COUNTTRAY1, "15000");
    Set(c.COUNTSIZEA4, "9000");
    Set(c.COUNTSIZEB5, "101");
    Set(c.COUNTSIZEA5, "202");
    Set(c.COUNTSIZELEGAL, "303");
    Set(c.COUNTSIZELETTER, "5004");
    Set(c.COUNTSIZEOTHERS, "405");
    Set(c.COUNTMEDIAPLAIN, "13006");
    Set(c.COUNTMEDIATHICK, "507");
    Set(c.COUNTMEDIATHICK2, "608");
    Set(c.COUNTMEDIAENVELOPE, "709");
    Set(c.COUNTMEDIALETTERHEAD, "80");
    Set(c.COUNTMEDIAPOSTCARD, "91");
    Set(c.COUNTMEDIALABELS, "32");

    MachineInfo& m = r->machine;
    Set(m.MACHINESERIAL, "OV44C0123456");
    Set(m.MACHINEENERGYSAVE, "30");
    // OFF and ON exercise both sides of the switch rule against the OFF off word.
    Set(m.MACHINEAUTOCONTO, "OFF");
    Set(m.MACHINETONEREMPTY, "ON");
    Set(m.MACHINEVERSIONENGINE, "E1.02");
    Set(m.MACHINEVERSIONFW, "C2.10");
    Set(m.MACHINEVERSIONBOOT, "B0.07");

    AdjustmentInfo& a = r->adjustments;
    // Adjustments sit around the offsets the page applies: top and left values lose 15 (15 shows
    // 0, 10 shows -5) and transfer values lose 8 (8 shows 0, 0 shows -8); ADJLEFTBACK and
    // ADJTRANSPLAINBACK have no row in kHealthyPage.
    Set(a.ADJTOPPLAIN, "15");
    Set(a.ADJTOPTHICK, "18");
    Set(a.ADJTOPENVELOPE, "10");
    Set(a.ADJLEFTFRONT, "30");
    Set(a.ADJLEFTBACK, "21");
    Set(a.ADJIMAGE, "3");
    Set(a.ADJTRANSPLAINFRONT, "8");
    Set(a.ADJTRANSTHICK1, "12");
    Set(a.ADJTRANSTHICK2, "0");
    Set(a.ADJTRANSPOSTCARD, "16");
    Set(a.ADJTRANSENVELOPE, "9");
    Set(a.ADJTRANSLABEL, "5");
    Set(a.ADJTRANSPLAINBACK, "14");

    // Fourteen replacement readings ending in INT32_MIN and ten application readings ending in a
    // negative value; sizeof of each local array fixes the copy length to its declared count.
    const int32_t kReplacement[REPLACEMENT_READING_COUNT] = {1200,    1, 0, -1, 45, 67, 89,
                                                             1000000, 2, 3, 4,  5,  6,  INT32_MIN};
    memcpy(r->replacement.readings, kReplacement, sizeof(kReplacement));
    const int32_t kApplication[APPLICATION_READING_COUNT] = {7, 8, 9, 10, 11, 12, 13, 14, 15, -16};
    memcpy(r->application.readings, kApplication, sizeof(kApplication));
}

// RecordsIn gives an InfoRecords view into the block; every test here keeps the block alive on its
// stack for as long as the composer uses that view.
InfoRecords Pointers(HealthyRecords& r) {
    return RecordsIn(&r);
}

// The expected page in compose order: supplies go colour by colour as status, remaining and type,
// with no type row for the IC; firmware lists boot before controller; adjustments skip left back
// and transfer back, and image is shown as plain text rather than an offset number.
const Expected kHealthyPage[] = {
    Msg(kSupplies, IDC_SUPPLIES_CYAN_STATUS, IDS_CFG_READY),
    Txt(kSupplies, IDC_SUPPLIES_CYAN_REMAINING, "85%"),
    Msg(kSupplies, IDC_SUPPLIES_CYAN_TYPE, IDS_CFG_STANDARD),
    Msg(kSupplies, IDC_SUPPLIES_MAGENTA_STATUS, IDS_CFG_LOW),
    Txt(kSupplies, IDC_SUPPLIES_MAGENTA_REMAINING, "12%"),
    Msg(kSupplies, IDC_SUPPLIES_MAGENTA_TYPE, IDS_CFG_HIGH),
    Msg(kSupplies, IDC_SUPPLIES_YELLOW_STATUS, IDS_CFG_END),
    Txt(kSupplies, IDC_SUPPLIES_YELLOW_REMAINING, "0%"),
    Msg(kSupplies, IDC_SUPPLIES_YELLOW_TYPE, IDS_STARTER),
    Msg(kSupplies, IDC_SUPPLIES_BLACK_STATUS, IDS_CFG_READY),
    Txt(kSupplies, IDC_SUPPLIES_BLACK_REMAINING, "100%"),
    Msg(kSupplies, IDC_SUPPLIES_BLACK_TYPE, IDS_CFG_HIGH),
    Msg(kSupplies, IDC_SUPPLIES_IC_STATUS, IDS_CFG_LIFE_END),
    Txt(kSupplies, IDC_SUPPLIES_IC_REMAINING, "47%"),

    Txt(kCoverage, IDC_COVERAGE_TOTAL_COLOR_VALUE, "12345"),
    Txt(kCoverage, IDC_COVERAGE_TOTAL_MONO_VALUE, "6789"),
    Txt(kCoverage, IDC_COVERAGE_TOTAL_VALUE, "19134"),
    Txt(kCoverage, IDC_COVERAGE_COLOR_VALUE, "3456"),
    Txt(kCoverage, IDC_COVERAGE_MONO_VALUE, "1234"),
    Txt(kCoverage, IDC_COVERAGE_AVERAGE_C_VALUE, "5%"),
    Txt(kCoverage, IDC_COVERAGE_AVERAGE_M_VALUE, "6%"),
    Txt(kCoverage, IDC_COVERAGE_AVERAGE_Y_VALUE, "7%"),
    Txt(kCoverage, IDC_COVERAGE_AVERAGE_K_VALUE, "8%"),
    Txt(kCoverage, IDC_COVERAGE_LAST_C_VALUE, "11%"),
    Txt(kCoverage, IDC_COVERAGE_LAST_M_VALUE, "12%"),
    Txt(kCoverage, IDC_COVERAGE_LAST_Y_VALUE, "13%"),
    Txt(kCoverage, IDC_COVERAGE_LAST_K_VALUE, "14%"),

    Txt(kCounter, IDC_COUNTER_TOTAL_VALUE, "20000"),
    Txt(kCounter, IDC_COUNTER_COLOR_VALUE, "12000"),
    Txt(kCounter, IDC_COUNTER_MONO_VALUE, "8000"),
    Txt(kCounter, IDC_COUNTER_TRAY1_VALUE, "15000"),
    Txt(kCounter, IDC_COUNTER_REPLACEMENT_LINE,
        "1200/1/0/-1/45/67/89/1000000/2/3/4/5/6/-2147483648"),
    Txt(kCounter, IDC_COUNTER_APPLICATION_LINE, "7/8/9/10/11/12/13/14/15/-16"),

    Txt(kPaper, IDC_PAPER_SIZE_A4_VALUE, "9000"),
    Txt(kPaper, IDC_PAPER_SIZE_B5_VALUE, "101"),
    Txt(kPaper, IDC_PAPER_SIZE_A5_VALUE, "202"),
    Txt(kPaper, IDC_PAPER_SIZE_LEGAL_VALUE, "303"),
    Txt(kPaper, IDC_PAPER_SIZE_LETTER_VALUE, "5004"),
    Txt(kPaper, IDC_PAPER_SIZE_OTHERS_VALUE, "405"),
    Txt(kPaper, IDC_PAPER_MEDIA_PLAIN_VALUE, "13006"),
    Txt(kPaper, IDC_PAPER_MEDIA_THICK1_VALUE, "507"),
    Txt(kPaper, IDC_PAPER_MEDIA_THICK2_VALUE, "608"),
    Txt(kPaper, IDC_PAPER_MEDIA_ENVELOPE_VALUE, "709"),
    Txt(kPaper, IDC_PAPER_MEDIA_LETTERHEAD_VALUE, "80"),
    Txt(kPaper, IDC_PAPER_MEDIA_POSTCARD_VALUE, "91"),
    Txt(kPaper, IDC_PAPER_MEDIA_LABELS_VALUE, "32"),

    Txt(kMachine, IDC_MACHINE_SERIAL_VALUE, "OV44C0123456"),
    Txt(kMachine, IDC_MACHINE_ENERGY_SAVE_VALUE, "30"),
    Msg(kMachine, IDC_MACHINE_AUTO_CONTINUE_VALUE, IDS_OFF),
    Msg(kMachine, IDC_MACHINE_TONER_OUT_STOP_VALUE, IDS_ON),
    Msg(kMachine, IDC_MACHINE_TONER_LOW_MESSAGE_VALUE, IDS_OFF),

    Txt(kFirmware, IDC_FIRMWARE_ENGINE_VALUE, "E1.02"),
    Txt(kFirmware, IDC_FIRMWARE_BOOT_VALUE, "B0.07"),
    Txt(kFirmware, IDC_FIRMWARE_CONTROLLER_VALUE, "C2.10"),

    Num(kAdjustment, IDC_ADJUSTMENT_TOP_PLAIN_VALUE, 0),
    Num(kAdjustment, IDC_ADJUSTMENT_TOP_THICK_VALUE, 3),
    Num(kAdjustment, IDC_ADJUSTMENT_TOP_ENVELOPE_VALUE, -5),
    Num(kAdjustment, IDC_ADJUSTMENT_LEFT_FRONT_VALUE, 15),
    Txt(kAdjustment, IDC_ADJUSTMENT_IMAGE_VALUE, "3"),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_PLAIN_VALUE, 0),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_THICK1_VALUE, 4),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_THICK2_VALUE, -8),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_ENVELOPE_VALUE, 1),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_POSTCARD_VALUE, 8),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_LABELS_VALUE, -3),
};
// Fails the build if a row is added or dropped without changing kAllValues.
static_assert(sizeof(kHealthyPage) / sizeof(kHealthyPage[0]) == kAllValues, "every control");

// The printer answered nothing.
const Expected kEmptyPage[] = {
    Untouched(kSupplies, IDC_SUPPLIES_CYAN_STATUS),
    Txt(kSupplies, IDC_SUPPLIES_CYAN_REMAINING, "%"),
    Txt(kSupplies, IDC_SUPPLIES_CYAN_TYPE, "-"),
    Untouched(kSupplies, IDC_SUPPLIES_MAGENTA_STATUS),
    Txt(kSupplies, IDC_SUPPLIES_MAGENTA_REMAINING, "%"),
    Txt(kSupplies, IDC_SUPPLIES_MAGENTA_TYPE, "-"),
    Untouched(kSupplies, IDC_SUPPLIES_YELLOW_STATUS),
    Txt(kSupplies, IDC_SUPPLIES_YELLOW_REMAINING, "%"),
    Txt(kSupplies, IDC_SUPPLIES_YELLOW_TYPE, "-"),
    Untouched(kSupplies, IDC_SUPPLIES_BLACK_STATUS),
    Txt(kSupplies, IDC_SUPPLIES_BLACK_REMAINING, "%"),
    Txt(kSupplies, IDC_SUPPLIES_BLACK_TYPE, "-"),
    Untouched(kSupplies, IDC_SUPPLIES_IC_STATUS),
    Txt(kSupplies, IDC_SUPPLIES_IC_REMAINING, "%"),

    Txt(kCoverage, IDC_COVERAGE_TOTAL_COLOR_VALUE, ""),
    Txt(kCoverage, IDC_COVERAGE_TOTAL_MONO_VALUE, ""),
    Txt(kCoverage, IDC_COVERAGE_TOTAL_VALUE, ""),
    Txt(kCoverage, IDC_COVERAGE_COLOR_VALUE, ""),
    Txt(kCoverage, IDC_COVERAGE_MONO_VALUE, ""),
    Txt(kCoverage, IDC_COVERAGE_AVERAGE_C_VALUE, "%"),
    Txt(kCoverage, IDC_COVERAGE_AVERAGE_M_VALUE, "%"),
    Txt(kCoverage, IDC_COVERAGE_AVERAGE_Y_VALUE, "%"),
    Txt(kCoverage, IDC_COVERAGE_AVERAGE_K_VALUE, "%"),
    Txt(kCoverage, IDC_COVERAGE_LAST_C_VALUE, "%"),
    Txt(kCoverage, IDC_COVERAGE_LAST_M_VALUE, "%"),
    Txt(kCoverage, IDC_COVERAGE_LAST_Y_VALUE, "%"),
    Txt(kCoverage, IDC_COVERAGE_LAST_K_VALUE, "%"),

    Txt(kCounter, IDC_COUNTER_TOTAL_VALUE, ""),
    Txt(kCounter, IDC_COUNTER_COLOR_VALUE, ""),
    Txt(kCounter, IDC_COUNTER_MONO_VALUE, ""),
    Txt(kCounter, IDC_COUNTER_TRAY1_VALUE, ""),
    Txt(kCounter, IDC_COUNTER_REPLACEMENT_LINE, "0/0/0/0/0/0/0/0/0/0/0/0/0/0"),
    Txt(kCounter, IDC_COUNTER_APPLICATION_LINE, "0/0/0/0/0/0/0/0/0/0"),

    Txt(kPaper, IDC_PAPER_SIZE_A4_VALUE, ""),
    Txt(kPaper, IDC_PAPER_SIZE_B5_VALUE, ""),
    Txt(kPaper, IDC_PAPER_SIZE_A5_VALUE, ""),
    Txt(kPaper, IDC_PAPER_SIZE_LEGAL_VALUE, ""),
    Txt(kPaper, IDC_PAPER_SIZE_LETTER_VALUE, ""),
    Txt(kPaper, IDC_PAPER_SIZE_OTHERS_VALUE, ""),
    Txt(kPaper, IDC_PAPER_MEDIA_PLAIN_VALUE, ""),
    Txt(kPaper, IDC_PAPER_MEDIA_THICK1_VALUE, ""),
    Txt(kPaper, IDC_PAPER_MEDIA_THICK2_VALUE, ""),
    Txt(kPaper, IDC_PAPER_MEDIA_ENVELOPE_VALUE, ""),
    Txt(kPaper, IDC_PAPER_MEDIA_LETTERHEAD_VALUE, ""),
    Txt(kPaper, IDC_PAPER_MEDIA_POSTCARD_VALUE, ""),
    Txt(kPaper, IDC_PAPER_MEDIA_LABELS_VALUE, ""),

    Txt(kMachine, IDC_MACHINE_SERIAL_VALUE, ""),
    Txt(kMachine, IDC_MACHINE_ENERGY_SAVE_VALUE, ""),
    Msg(kMachine, IDC_MACHINE_AUTO_CONTINUE_VALUE, IDS_ON),
    Msg(kMachine, IDC_MACHINE_TONER_OUT_STOP_VALUE, IDS_ON),
    Msg(kMachine, IDC_MACHINE_TONER_LOW_MESSAGE_VALUE, IDS_ON),

    Txt(kFirmware, IDC_FIRMWARE_ENGINE_VALUE, ""),
    Txt(kFirmware, IDC_FIRMWARE_BOOT_VALUE, ""),
    Txt(kFirmware, IDC_FIRMWARE_CONTROLLER_VALUE, ""),

    Num(kAdjustment, IDC_ADJUSTMENT_TOP_PLAIN_VALUE, -15),
    Num(kAdjustment, IDC_ADJUSTMENT_TOP_THICK_VALUE, -15),
    Num(kAdjustment, IDC_ADJUSTMENT_TOP_ENVELOPE_VALUE, -15),
    Num(kAdjustment, IDC_ADJUSTMENT_LEFT_FRONT_VALUE, -15),
    Txt(kAdjustment, IDC_ADJUSTMENT_IMAGE_VALUE, ""),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_PLAIN_VALUE, -8),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_THICK1_VALUE, -8),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_THICK2_VALUE, -8),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_ENVELOPE_VALUE, -8),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_POSTCARD_VALUE, -8),
    Num(kAdjustment, IDC_ADJUSTMENT_TRANSFER_LABELS_VALUE, -8),
};
// The same 65 controls as the healthy page; only the values differ: status untouched, bare
// percentages, dash types, switches on and offsets of -15 or -8 from reading empty text as 0.
static_assert(sizeof(kEmptyPage) / sizeof(kEmptyPage[0]) == kAllValues, "every control");

// Eight spare entries, so a composer that wrote more than 65 values shows up as a count mismatch
// instead of running past the array.
const int kRoom = kAllValues + 8;

TEST(ConfigValuesCompose, HealthyPrinterFillsEveryValueControl) {
    HealthyRecords records;
    FillHealthy(&records);
    ConfigValue values[kRoom];
    // The returned count is the number of entries written; ExpectValues checks it against 65
    // before reading any entry.
    const int count = ComposeConfigValues(Pointers(records), values, kRoom);
    ExpectValues(kHealthyPage, kAllValues, values, count);
}

TEST(ConfigValuesCompose, EmptyRecordsAndMissingRecordsShowTheSame) {
    // A value-initialised view: the composer must accept it and show exactly what all-zero records
    // show.
    const InfoRecords missing = {};
    ConfigValue values[kRoom];
    // values is reused for the second call without clearing, so that call must write each of its
    // entries again.
    ExpectValues(kEmptyPage, kAllValues, values, ComposeConfigValues(missing, values, kRoom));

    HealthyRecords zero;
    // All-zero records give empty strings and zero readings, which must compose to the same page
    // as no records.
    memset(&zero, 0, sizeof(zero));
    ExpectValues(kEmptyPage, kAllValues, values,
                 ComposeConfigValues(Pointers(zero), values, kRoom));
}

TEST(ConfigValuesCompose, StateZeroShowsUnknownAndDashes) {
    HealthyRecords records;
    FillHealthy(&records);
    SuppliesInfo& s = records.supplies;
    Set(s.CONSUMETCSTATEC, "0");
    Set(s.CONSUMETCSTATEY, "0");
    Set(s.CONSUMEICSTATE, "0");
    // State 0 shows IDS_CFG_UNKNOWN and replaces remaining and type with dashes, even though
    // FillHealthy set remaining and type values for cyan, yellow and the IC.
    const Expected kSuppliesPage[] = {
        Msg(kSupplies, IDC_SUPPLIES_CYAN_STATUS, IDS_CFG_UNKNOWN),
        Txt(kSupplies, IDC_SUPPLIES_CYAN_REMAINING, "-"),
        Txt(kSupplies, IDC_SUPPLIES_CYAN_TYPE, "-"),
        Msg(kSupplies, IDC_SUPPLIES_MAGENTA_STATUS, IDS_CFG_LOW),
        Txt(kSupplies, IDC_SUPPLIES_MAGENTA_REMAINING, "12%"),
        Msg(kSupplies, IDC_SUPPLIES_MAGENTA_TYPE, IDS_CFG_HIGH),
        Msg(kSupplies, IDC_SUPPLIES_YELLOW_STATUS, IDS_CFG_UNKNOWN),
        Txt(kSupplies, IDC_SUPPLIES_YELLOW_REMAINING, "-"),
        Txt(kSupplies, IDC_SUPPLIES_YELLOW_TYPE, "-"),
        Msg(kSupplies, IDC_SUPPLIES_BLACK_STATUS, IDS_CFG_READY),
        Txt(kSupplies, IDC_SUPPLIES_BLACK_REMAINING, "100%"),
        Msg(kSupplies, IDC_SUPPLIES_BLACK_TYPE, IDS_CFG_HIGH),
        Msg(kSupplies, IDC_SUPPLIES_IC_STATUS, IDS_CFG_UNKNOWN),
        Txt(kSupplies, IDC_SUPPLIES_IC_REMAINING, "-"),
    };
    const int kRows = static_cast<int>(sizeof(kSuppliesPage) / sizeof(kSuppliesPage[0]));
    ConfigValue values[kRoom];
    // The whole page is still composed; only the first 14 entries, the supplies rows, are compared
    // below.
    ASSERT_EQ(kAllValues, ComposeConfigValues(Pointers(records), values, kRoom));
    ExpectValues(kSuppliesPage, kRows, values, kRows);
}

TEST(ConfigValuesCompose, UnknownStateLeavesStatusAndStillShowsTheRest) {
    HealthyRecords records;
    FillHealthy(&records);
    SuppliesInfo& s = records.supplies;
    // Each row gets a state CartridgeStatus rejects (9, empty, " 0", "00"), so its status stays
    // untouched while remaining and type follow their own rules: cyan type 5 shows a dash, yellow
    // remaining empty shows a bare %, and yellow type 05 still shows starter.
    Set(s.CONSUMETCSTATEC, "9");
    Set(s.CONSUMETCTYPEC, "5");
    Set(s.CONSUMETCSTATEM, "");
    Set(s.CONSUMETCTYPEM, "050");
    Set(s.CONSUMETCSTATEY, " 0");
    Set(s.CONSUMETCREMAINY, "");
    Set(s.CONSUMETCTYPEK, "");
    Set(s.CONSUMEICSTATE, "00");
    const Expected kSuppliesPage[] = {
        Untouched(kSupplies, IDC_SUPPLIES_CYAN_STATUS),
        Txt(kSupplies, IDC_SUPPLIES_CYAN_REMAINING, "85%"),
        Txt(kSupplies, IDC_SUPPLIES_CYAN_TYPE, "-"),
        Untouched(kSupplies, IDC_SUPPLIES_MAGENTA_STATUS),
        Txt(kSupplies, IDC_SUPPLIES_MAGENTA_REMAINING, "12%"),
        Txt(kSupplies, IDC_SUPPLIES_MAGENTA_TYPE, "-"),
        Untouched(kSupplies, IDC_SUPPLIES_YELLOW_STATUS),
        Txt(kSupplies, IDC_SUPPLIES_YELLOW_REMAINING, "%"),
        Msg(kSupplies, IDC_SUPPLIES_YELLOW_TYPE, IDS_STARTER),
        Msg(kSupplies, IDC_SUPPLIES_BLACK_STATUS, IDS_CFG_READY),
        Txt(kSupplies, IDC_SUPPLIES_BLACK_REMAINING, "100%"),
        Txt(kSupplies, IDC_SUPPLIES_BLACK_TYPE, "-"),
        Untouched(kSupplies, IDC_SUPPLIES_IC_STATUS),
        Txt(kSupplies, IDC_SUPPLIES_IC_REMAINING, "47%"),
    };
    const int kRows = static_cast<int>(sizeof(kSuppliesPage) / sizeof(kSuppliesPage[0]));
    ConfigValue values[kRoom];
    ASSERT_EQ(kAllValues, ComposeConfigValues(Pointers(records), values, kRoom));
    ExpectValues(kSuppliesPage, kRows, values, kRows);
}

TEST(ConfigValuesCompose, FieldsFilledToTheLastByteAreReadNoFurther) {
    // No terminator in any field: each value is cut at the field's 32 bytes.
    HealthyRecords records;
    // Every byte is '7', readings included, so no text field has a terminator and the composer
    // must stop at INFO_FIELD_SIZE bytes.
    memset(&records, '7', sizeof(records));
    ConfigValue values[kRoom];
    ASSERT_EQ(kAllValues, ComposeConfigValues(Pointers(records), values, kRoom));
    const std::string field(INFO_FIELD_SIZE, '7');
    // Indexes follow kHealthyPage order: 1 is cyan remaining, 14 the first coverage value, 54 top
    // plain.
    EXPECT_EQ(field + "%", values[1].shown.text);    // cyan remaining
    EXPECT_EQ(field, values[14].shown.text);         // colour faces
    EXPECT_EQ(SHOWN_NUMBER, values[54].shown.kind);  // top plain
    // Thirty-two 7s overflow int32, are held at INT32_MAX and then lose 15, as in the OffsetNumber
    // rule test.
    EXPECT_EQ(INT32_MAX - 15, values[54].shown.number);
}

TEST(ConfigValuesCompose, WritesNoMoreThanItsCapacity) {
    HealthyRecords records;
    FillHealthy(&records);
    // Capacities include 0, both edges of the supplies block (14 and 15) and one short of the full
    // page.
    for (int capacity : {0, 1, 2, 14, 15, 40, kAllValues - 1, kAllValues}) {
        ConfigValue values[kRoom];
        // Pattern fill marks every byte, so any change past the capacity shows a write out of
        // bounds.
        memset(values, 0xA5, sizeof(values));
        const int count = ComposeConfigValues(Pointers(records), values, capacity);
        // With too little room the composer fills exactly the room given, returns that, and writes
        // the start of the full page in the same order.
        ASSERT_EQ(capacity, count);
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(kHealthyPage[k].control, values[k].control) << capacity << " " << k;
        }
        // Every byte after the last allowed entry must still hold the fill pattern.
        const unsigned char* rest = reinterpret_cast<const unsigned char*>(values + capacity);
        const size_t restSize =
            sizeof(values) - static_cast<size_t>(capacity) * sizeof(ConfigValue);
        for (size_t b = 0; b < restSize; ++b) {
            ASSERT_EQ(0xA5, rest[b]) << "capacity " << capacity << " byte " << b;
        }
    }
    // A null array yields 0 even when a non-zero capacity is claimed.
    EXPECT_EQ(0, ComposeConfigValues(Pointers(records), nullptr, 0));
    EXPECT_EQ(0, ComposeConfigValues(Pointers(records), nullptr, 5));
}

TEST(ConfigValuesCompose, DeclaredCountHoldsEveryValueControl) {
    // Callers size their arrays with CONFIG_VALUE_COUNT.
    HealthyRecords records;
    FillHealthy(&records);
    ConfigValue values[kRoom];
    // CONFIG_VALUE_COUNT must be at least the number of entries the composer writes, so arrays
    // sized with it are never cut short.
    EXPECT_LE(ComposeConfigValues(Pointers(records), values, kRoom), CONFIG_VALUE_COUNT);
}

}  // namespace
