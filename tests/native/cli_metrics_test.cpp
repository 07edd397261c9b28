// The command line's metrics for Prometheus: every text read back by the
// strict reader of the exposition format, each value found under the labels
// a dashboard asks for, values that are no numbers left out, the printer's
// texts read through their code page, and the `metrics` command line.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "cli/cli_metrics.h"
#include "model/info_records.h"
#include "model/status_list.h"

#include "../code_page_model.h"
#include "../metrics_names.h"
#include "../metrics_reader.h"

namespace {

typedef std::vector<MetricFamilyRead> Families;
typedef std::map<std::string, std::string> Labels;

// Both code pages are built from the same models that ModelTextUtf8 reads, so an expected label
// text computed through a model matches what the program gets from the matching
// CodePageCharacters.
const CodePageCharacters kDoubleByte = ModelCharacters(&kDoubleByteModel);
const CodePageCharacters kWestern = ModelCharacters(&kWesternModel);

// What the printer in the fixture read, in the order of kCounterSamples.
const char* const kCounterReadings[] = {"8412", "5127", "12266", "9120",  "214", "388",
                                        "96",   "2305", "143",   "11302", "412", "97",
                                        "156",  "181",  "64",    "54"};
// Keeps kCounterReadings in step with kCounterSamples: a sample added without its reading stops
// the build instead of shifting every later reading onto the wrong field.
static_assert(sizeof kCounterReadings / sizeof kCounterReadings[0] == kCounterSampleCount,
              "one reading per counter sample");

// Indexed by place minus one: entry k is written under the label place="k+1", which ByPlace and
// the expected maps below rely on.
const int32_t kReplacementReadings[REPLACEMENT_READING_COUNT] = {3, 2, 3, 1, 1, 0, 0,
                                                                 0, 1, 0, 0, 0, 0, 0};
const int32_t kApplicationReadings[APPLICATION_READING_COUNT] = {412, 96, 1284, 37, 5,
                                                                 0,   0,  18,   0,  0};
// One bit per reading, bit k standing for place k+1; with 14 readings this is (1 << 14) - 1 =
// 0x3FFF, every reading marked as come. The shift needs a count below 32.
const uint32_t kAllReplacement = (1u << REPLACEMENT_READING_COUNT) - 1;
const uint32_t kAllApplication = (1u << APPLICATION_READING_COUNT) - 1;

// Everything one reading of the printer holds.
struct Reading {
    StatusList status;
    SuppliesInfo supplies;
    CounterInfo counters;
    MachineInfo machine;
    // The counter records hold readings only; whether each one came is told apart, by the
    // replacementRead and applicationRead masks of MetricsInput.
    ReplacementCounters replacement;
    ApplicationCounters application;
};

// `bytes` as a whole field: NUL-padded, no terminator when 32 bytes long.
void SetField(char* field, const std::string& bytes) {
    // Clearing first leaves every byte after the text NUL; bytes of INFO_FIELD_SIZE or more are
    // cut to the field and leave no terminator, which lets the tests check that the program stops
    // at the field's end.
    memset(field, 0, INFO_FIELD_SIZE);
    memcpy(field, bytes.data(), bytes.size() < INFO_FIELD_SIZE ? bytes.size() : INFO_FIELD_SIZE);
}

// Codes lie back to back, STATUS_CODE_LENGTH bytes each with no separator: shorter ones are
// NUL-padded, longer ones cut, and the count is the number given, whether or not the list has room
// for that many.
void SetCodes(StatusList* status, const std::vector<std::string>& codes) {
    // Clearing the whole list leaves entries past the given codes as zero bytes and resets the
    // count before it is set again.
    memset(status, 0, sizeof *status);
    for (size_t i = 0; i < codes.size(); ++i) {
        const size_t size =
            codes[i].size() < STATUS_CODE_LENGTH ? codes[i].size() : STATUS_CODE_LENGTH;
        memcpy(status->statusCodes + i * STATUS_CODE_LENGTH, codes[i].data(), size);
    }
    status->statusCount = static_cast<int32_t>(codes.size());
}

// A printer in use: cyan just replaced, black low, the imaging cartridge at
// its end, a code of each severity; the rest as the emulator's default state.
void FillPrinter(Reading* r) {
    // Every field not set below stays all zero, an empty text, so the printer's state is fully
    // known before each case changes it.
    memset(r, 0, sizeof *r);
    SetCodes(&r->status, {"302008", "307000", "000000"});
    // In kCartridgeFields order (cyan, magenta, yellow, black, imaging): states "2" and "3" give
    // black "low" and the imaging cartridge "end", and remains "71" and "9" give the ratios 0.71
    // and 0.09 checked later.
    const char* const states[] = {"1", "1", "1", "2", "3"};
    const char* const remains[] = {"100", "71", "58", "9", "0"};
    for (size_t k = 0; k < kCartridgeCount; ++k) {
        SetField(r->supplies.*kCartridgeFields[k].state, states[k]);
        SetField(r->supplies.*kCartridgeFields[k].remain, remains[k]);
    }
    for (size_t k = 0; k < kCounterSampleCount; ++k) {
        SetField(r->counters.*kCounterSamples[k].field, kCounterReadings[k]);
    }
    // COUNTTOTAL belongs to no counter sample; setting it shows that the sample count stays at the
    // 16 of kCounterSamples.
    SetField(r->counters.COUNTTOTAL, "13539");
    SetField(r->machine.MACHINESERIAL, "OR44C7F3A01284");
    SetField(r->machine.MACHINEVERSIONFW, "V2.10.3");
    SetField(r->machine.MACHINEVERSIONENGINE, "E1.07");
    SetField(r->machine.MACHINEVERSIONBOOT, "B1.02");
    memcpy(r->replacement.readings, kReplacementReadings, sizeof kReplacementReadings);
    memcpy(r->application.readings, kApplicationReadings, sizeof kApplicationReadings);
}

// Every other pointer stays null and both masks stay zero, so only kUp and the supplies families
// can be written.
MetricsInput SuppliesOnly(const Reading& r) {
    MetricsInput input = {};
    input.supplies = &r.supplies;
    return input;
}

// Aggregate order must follow MetricsInput: status, supplies, counters, machine, replacement,
// replacementRead, application, applicationRead, codePage, as the named assignments in the
// partial-read test confirm.
MetricsInput Everything(const Reading& r, const CodePageCharacters* codePage) {
    const MetricsInput input = {&r.status,      &r.supplies,     &r.counters,
                                &r.machine,     &r.replacement,  kAllReplacement,
                                &r.application, kAllApplication, codePage};
    return input;
}

std::string Metrics(const MetricsInput& input) {
    // A static buffer of METRICS_SIZE; its text is copied into the returned string before the next
    // call writes it over.
    static char out[METRICS_SIZE];
    // The returned length must equal the written string's length and stay below METRICS_SIZE,
    // leaving room for the terminating NUL.
    const int length = FormatMetrics(input, out, sizeof out);
    EXPECT_LT(length, METRICS_SIZE);
    EXPECT_EQ(strlen(out), static_cast<size_t>(length));
    return out;
}

// The metrics read back whole; every family read has a sample.
Families ReadBack(const MetricsInput& input) {
    // ReadMetrics already refuses a family with no sample; the loop below names the offending
    // family when one slips through.
    const std::string text = Metrics(input);
    Families families;
    std::string error;
    EXPECT_TRUE(ReadMetrics(text, &families, &error)) << error << "\n" << text;
    for (const MetricFamilyRead& family : families) {
        EXPECT_FALSE(family.samples.empty()) << family.name << " has only its header";
    }
    return families;
}

std::vector<std::string> Names(const Families& families) {
    std::vector<std::string> names;
    for (const MetricFamilyRead& family : families) {
        names.push_back(family.name);
    }
    return names;
}

size_t SampleCount(const Families& families, const std::string& name) {
    const MetricFamilyRead* family = FindFamily(families, name);
    return family == nullptr ? 0 : family->samples.size();
}

std::string Level(const Families& families, const CartridgeFields& cartridge) {
    // Toner levels carry a colour label, while the imaging level has no label, so an empty label
    // map matches only its unlabelled sample; either way "" means no sample.
    return cartridge.colour != nullptr
               ? SampleValue(families, kTonerLevel, {{"colour", cartridge.colour}})
               : SampleValue(families, kImagingLevel);
}

// The one state whose sample is 1; "(broken)" unless all six are there, one
// is 1 and the others 0.
std::string StateOf(const Families& families, const CartridgeFields& cartridge) {
    // Needs all six state samples: a missing one gives "", which is neither "1" nor "0", so the
    // result is "(broken)". Example: ready 0, low 1, the rest 0 gives "low".
    std::string found;
    int ones = 0;
    for (const char* state : kStateNames) {
        Labels labels = {{"state", state}};
        if (cartridge.colour != nullptr) {
            labels["colour"] = cartridge.colour;
        }
        const std::string value = SampleValue(
            families, cartridge.colour != nullptr ? kTonerState : kImagingState, labels);
        if (value == "1") {
            found = state;
            ++ones;
        } else if (value != "0") {
            return "(broken)";
        }
    }
    return ones == 1 ? found : "(broken)";
}

// Each reading of a family by its place.
std::map<std::string, std::string> ByPlace(const Families& families, const std::string& name) {
    std::map<std::string, std::string> values;
    const MetricFamilyRead* family = FindFamily(families, name);
    for (size_t i = 0; family != nullptr && i < family->samples.size(); ++i) {
        // labels.at throws when a sample has no place label, which fails the test; values are
        // keyed by the place text, so "10" sorts before "2" in the map.
        values[family->samples[i].labels.at("place")] = family->samples[i].value;
    }
    return values;
}

// ---- a whole reading ----

TEST(CliMetrics, PrinterInUseReadsBackWhole) {
    // Static, and FillPrinter clears it on each use, so nothing carries over from another test.
    static Reading r;
    FillPrinter(&r);
    const Families families = ReadBack(Everything(r, &kWestern));

    // The family order written out again, apart from kFamilyOrder, so a change to either list
    // shows.
    const std::vector<std::string> order = {
        kUp,           kInfo,  kSeverity, kCode, kTonerLevel, kTonerState,  kImagingLevel,
        kImagingState, kPages, kTray,     kSize, kType,       kReplacement, kApplication};
    ASSERT_EQ(order, Names(families));
    for (const MetricFamilyRead& family : families) {
        // A family must be a counter exactly when its name ends in "_total"; the size test leaves
        // out a name that is "_total" alone.
        const bool counter =
            family.name.size() > 6 && family.name.compare(family.name.size() - 6, 6, "_total") == 0;
        EXPECT_EQ(counter ? "counter" : "gauge", family.type) << family.name;
        EXPECT_FALSE(family.help.empty()) << family.name;
    }
    EXPECT_EQ("1", SampleValue(families, kUp));
    // SampleValue compares whole label maps, so an extra or missing label on the info sample gives
    // "" and fails here.
    EXPECT_EQ("1", SampleValue(families, kInfo,
                               {{"serial", "OR44C7F3A01284"},
                                {"firmware", "V2.10.3"},
                                {"engine", "E1.07"},
                                {"boot", "B1.02"}}));

    // The worst severity as its index in kSeverityNames: the critical 307000 outweighs the warning
    // 302008, so 2.
    EXPECT_EQ("2", SampleValue(families, kSeverity));
    const std::vector<Labels> codes = {{{"code", "302008"}, {"severity", "warning"}},
                                       {{"code", "307000"}, {"severity", "critical"}},
                                       {{"code", "000000"}, {"severity", "ok"}}};
    ASSERT_EQ(codes.size(), SampleCount(families, kCode));
    for (size_t i = 0; i < codes.size(); ++i) {
        // Code samples keep the status list's order, each with exactly its code and severity
        // labels.
        EXPECT_EQ(codes[i], FindFamily(families, kCode)->samples[i].labels);
        EXPECT_EQ("1", FindFamily(families, kCode)->samples[i].value);
    }

    // Remains 100, 71, 58, 9, 0 become 1, 0.71, 0.58, 0.09 and 0: a whole hundred and zero lose
    // their fraction, the others keep two places.
    const char* const levels[] = {"1", "0.71", "0.58", "0.09", "0"};
    const char* const states[] = {"ready", "ready", "ready", "low", "end"};
    for (size_t k = 0; k < kCartridgeCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(levels[k], Level(families, kCartridgeFields[k]));
        EXPECT_EQ(states[k], StateOf(families, kCartridgeFields[k]));
    }
    EXPECT_EQ(4u, SampleCount(families, kTonerLevel));
    // Every colour writes all six states, one-hot, so 4 * 6 = 24 toner state samples and 6 for the
    // imaging cartridge.
    EXPECT_EQ(4u * kStateCount, SampleCount(families, kTonerState));
    EXPECT_EQ(1u * kStateCount, SampleCount(families, kImagingState));

    for (size_t k = 0; k < kCounterSampleCount; ++k) {
        const CounterSample& sample = kCounterSamples[k];
        EXPECT_EQ(kCounterReadings[k],
                  SampleValue(families, sample.family, {{sample.label, sample.labelValue}}))
            << sample.labelValue;
    }
    // 2 page kinds, 1 tray, 6 sizes and 7 types: the 16 counter samples, none more.
    EXPECT_EQ(2u + 1u + 6u + 7u, SampleCount(families, kPages) + SampleCount(families, kTray) +
                                     SampleCount(families, kSize) + SampleCount(families, kType));

    std::map<std::string, std::string> replacement;
    for (int k = 0; k < REPLACEMENT_READING_COUNT; ++k) {
        // Place labels count from 1, matching the index-plus-one order of the readings arrays.
        replacement[std::to_string(k + 1)] = std::to_string(kReplacementReadings[k]);
    }
    EXPECT_EQ(replacement, ByPlace(families, kReplacement));
    std::map<std::string, std::string> application;
    for (int k = 0; k < APPLICATION_READING_COUNT; ++k) {
        application[std::to_string(k + 1)] = std::to_string(kApplicationReadings[k]);
    }
    EXPECT_EQ(application, ByPlace(families, kApplication));
}

TEST(CliMetrics, NothingReadIsUpZeroAlone) {
    // When nothing was read, kUp with value 0 is the only family, header included, byte for byte.
    const char expected[] =
        "# HELP telvane_printer_up Whether the printer answered: 1 when it did, 0 when it was "
        "not found or did not answer (no other telvane metric is then written).\n"
        "# TYPE telvane_printer_up gauge\n"
        "telvane_printer_up 0\n";
    // The command hands over the counter records even when no reading came.
    static Reading r;
    FillPrinter(&r);
    const MetricsInput none = {};
    // The counter records and a code page alone write nothing: with both read masks zero, no
    // reading counts as come.
    MetricsInput noReadings = none;
    noReadings.replacement = &r.replacement;
    noReadings.application = &r.application;
    noReadings.codePage = &kWestern;
    for (const MetricsInput& input : {none, noReadings}) {
        EXPECT_EQ(expected, Metrics(input));
        char small[8];
        // An 8-byte buffer still yields the whole text's length, sizeof expected minus its NUL, so
        // a caller learns the room it needs.
        EXPECT_EQ(static_cast<int>(sizeof expected - 1), FormatMetrics(input, small, sizeof small));
    }
}

// What was read and nothing more: a family without a sample leaves no trace.
TEST(CliMetrics, PartialReadsWriteOnlyFamiliesWithSamples) {
    // Bit flags choosing which record pointers each case hands over.
    enum {
        STATUS = 1,
        SUPPLIES = 2,
        COUNTERS = 4,
        MACHINE = 8,
        REPLACEMENT = 16,
        APPLICATION = 32
    };
    const struct {
        const char* what;
        int records;
        uint32_t replacementRead;
        uint32_t applicationRead;
        void (*change)(Reading*);
        std::vector<std::string> families;
    } cases[] = {
        {"status", STATUS, 0, 0, nullptr, {kUp, kSeverity, kCode}},
        {"an empty status list",
         STATUS,
         0,
         0,
         [](Reading* r) { r->status.statusCount = 0; },
         {kUp}},
        {"a status count below zero",
         STATUS,
         0,
         0,
         [](Reading* r) { r->status.statusCount = -1; },
         {kUp}},
        {"machine", MACHINE, 0, 0, nullptr, {kUp, kInfo}},
        {"supplies",
         SUPPLIES,
         0,
         0,
         nullptr,
         {kUp, kTonerLevel, kTonerState, kImagingLevel, kImagingState}},
        {"supplies that cannot tell their levels",
         SUPPLIES,
         0,
         0,
         [](Reading* r) {
             // State "0" reads as unknown: levels are then left out, but the one-hot state samples
             // are still written.
             for (const CartridgeFields& cartridge : kCartridgeFields) {
                 SetField(r->supplies.*cartridge.state, "0");
             }
         },
         {kUp, kTonerState, kImagingState}},
        {"counters", COUNTERS, 0, 0, nullptr, {kUp, kPages, kTray, kSize, kType}},
        {"counters with only the tray",
         COUNTERS,
         0,
         0,
         [](Reading* r) {
             // Copied out before clearing; the tray text is shorter than the field, so the copy
             // stops at its NUL.
             const std::string tray = r->counters.COUNTTRAY1;
             memset(&r->counters, 0, sizeof r->counters);
             SetField(r->counters.COUNTTRAY1, tray);
         },
         {kUp, kTray}},
        {"empty counters",
         COUNTERS,
         0,
         0,
         [](Reading* r) { memset(&r->counters, 0, sizeof r->counters); },
         {kUp}},
        {"some replacement readings",
         REPLACEMENT | APPLICATION,
         1u | 1u << 13,
         0,
         nullptr,
         {kUp, kReplacement}},
        {"only negative readings came",
         REPLACEMENT | APPLICATION,
         0,
         1u << 2,
         [](Reading* r) { r->application.readings[2] = -1; },
         {kUp}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Static and refilled for each case, so one case's change never reaches the next.
        static Reading r;
        FillPrinter(&r);
        if (c.change != nullptr) {
            c.change(&r);
        }
        MetricsInput input = {};
        input.status = (c.records & STATUS) != 0 ? &r.status : nullptr;
        input.supplies = (c.records & SUPPLIES) != 0 ? &r.supplies : nullptr;
        input.counters = (c.records & COUNTERS) != 0 ? &r.counters : nullptr;
        input.machine = (c.records & MACHINE) != 0 ? &r.machine : nullptr;
        input.replacement = (c.records & REPLACEMENT) != 0 ? &r.replacement : nullptr;
        // Passing a record does not make its readings count; only the mask bits do, as the case
        // with no bits and a record passed shows.
        input.replacementRead = c.replacementRead;
        input.application = (c.records & APPLICATION) != 0 ? &r.application : nullptr;
        input.applicationRead = c.applicationRead;
        const Families families = ReadBack(input);
        EXPECT_EQ(c.families, Names(families));
        EXPECT_EQ("1", SampleValue(families, kUp));
        // Bits 0 and 13 give places 1 and 14 with kReplacementReadings[0] = 3 and [13] = 0: a
        // reading of zero that came is still written.
        if (c.replacementRead != 0) {
            const std::map<std::string, std::string> read = {{"1", "3"}, {"14", "0"}};
            EXPECT_EQ(read, ByPlace(families, kReplacement));
        }
    }
}

// ---- values ----

TEST(CliMetrics, LevelsOnlyForWholePercentagesOfAKnownState) {
    // A level is written only when the state text is not "0" and the remain is one to three digits
    // worth at most 100: "007" gives 0.07, while "0100", "101", "-5", " 64" and "6.4" give no
    // sample.
    const struct {
        const char* state;
        const char* remain;
        const char* ratio;  // "": no sample
    } cases[] = {
        {"1", "64", "0.64"}, {"2", "7", "0.07"}, {"1", "007", "0.07"}, {"1", "50", "0.50"},
        {"1", "100", "1"},   {"3", "0", "0"},    {"4", "000", "0"},    {"9", "64", "0.64"},
        {"", "64", "0.64"},  {"0", "64", ""},    {"0", "0", ""},       {"1", "abc", ""},
        {"1", "101", ""},    {"1", "", ""},      {"1", "1000", ""},    {"1", "0100", ""},
        {"1", "-5", ""},     {"1", " 64", ""},   {"1", "64%", ""},     {"1", "6.4", ""},
    };
    static Reading r;
    FillPrinter(&r);
    // The levels before any change, the reference for the cartridge that is not touched.
    const Families unchanged = ReadBack(SuppliesOnly(r));
    for (const auto& c : cases) {
        for (size_t k = 0; k < kCartridgeCount; ++k) {
            SCOPED_TRACE(std::string(c.state) + "/" + c.remain + " cartridge " + std::to_string(k));
            // Refilled inside the inner loop so only cartridge k differs from the unchanged
            // reading.
            FillPrinter(&r);
            SetField(r.supplies.*kCartridgeFields[k].state, c.state);
            SetField(r.supplies.*kCartridgeFields[k].remain, c.remain);
            const Families families = ReadBack(SuppliesOnly(r));
            EXPECT_EQ(c.ratio, Level(families, kCartridgeFields[k]));
            // The next cartridge keeps its own.
            const CartridgeFields& next = kCartridgeFields[(k + 1) % kCartridgeCount];
            // The modulo wraps from the imaging cartridge back to cyan, so every cartridge has a
            // neighbour to check.
            EXPECT_EQ(Level(unchanged, next), Level(families, next));
        }
    }
}

// Only the exact texts "1" to "4" and "0" name a state; "01", texts with blanks, the empty text
// and a field of ones with no terminator all read as "other".
TEST(CliMetrics, StatesAreOneHot) {
    const struct {
        std::string field;
        const char* state;
    } cases[] = {
        {"1", "ready"},     {"2", "low"},
        {"3", "end"},       {"4", "life_end"},
        {"0", "unknown"},   {"", "other"},
        {"5", "other"},     {"01", "other"},
        {"1 ", "other"},    {" 1", "other"},
        {"ready", "other"}, {std::string(INFO_FIELD_SIZE, '1'), "other"},  // no terminator
    };
    for (const auto& c : cases) {
        for (size_t k = 0; k < kCartridgeCount; ++k) {
            SCOPED_TRACE("'" + c.field + "' cartridge " + std::to_string(k));
            static Reading r;
            FillPrinter(&r);
            SetField(r.supplies.*kCartridgeFields[k].state, c.field);
            const Families families = ReadBack(SuppliesOnly(r));
            EXPECT_EQ(c.state, StateOf(families, kCartridgeFields[k]));
            // Whatever the state text, every one of the six state samples is written for each
            // cartridge.
            EXPECT_EQ(4u * kStateCount, SampleCount(families, kTonerState));
            EXPECT_EQ(1u * kStateCount, SampleCount(families, kImagingState));
        }
    }
}

TEST(CliMetrics, CountersOnlyFromFieldsOfDigits) {
    // The longest text a terminated field holds, INFO_FIELD_SIZE - 1 nines, far past a 64-bit
    // integer; it must come back digit for digit.
    const std::string longest(INFO_FIELD_SIZE - 1, '9');
    const struct {
        std::string field;
        std::string value;  // "": no sample
    } cases[] = {
        {"8412", "8412"},
        {"0", "0"},
        {"000", "0"},
        {"0070", "70"},
        {longest, longest},
        {"0" + longest.substr(1), longest.substr(1)},
        {std::string(INFO_FIELD_SIZE - 1, '0'), "0"},
        {"12a", ""},
        {"", ""},
        {" 5", ""},
        {"5 ", ""},
        {"-5", ""},
        {"+5", ""},
        {"1.5", ""},
        {std::string(INFO_FIELD_SIZE, '1'), ""},  // fills the field: no terminator
    };
    for (const auto& c : cases) {
        static Reading r;
        FillPrinter(&r);
        for (const CounterSample& sample : kCounterSamples) {
            SetField(r.counters.*sample.field, c.field);
        }
        // No code page here: counters are plain digits and need none.
        const Families families = ReadBack(Everything(r, nullptr));
        for (const CounterSample& sample : kCounterSamples) {
            EXPECT_EQ(c.value,
                      SampleValue(families, sample.family, {{sample.label, sample.labelValue}}))
                << "'" << c.field << "' as " << sample.labelValue;
        }
    }
}

// Places 2 and 5 hold negative readings and are left out; places 6 and 13 hold 7 and 14 but their
// bits are cleared, so they are left out too; INT32_MAX is written in full.
TEST(CliMetrics, ReadingsThatDidNotComeOrAreNegativeAreLeftOut) {
    static Reading r;
    FillPrinter(&r);
    const int32_t replacement[REPLACEMENT_READING_COUNT] = {
        5, -1, 0, INT32_MAX, INT32_MIN, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    memcpy(r.replacement.readings, replacement, sizeof replacement);
    MetricsInput input = Everything(r, nullptr);
    input.replacementRead = kAllReplacement & ~(1u << 5) & ~(1u << 12);
    // Only the last bit, so the application family has place "10" alone, with
    // kApplicationReadings[9] = 0.
    input.applicationRead = 1u << (APPLICATION_READING_COUNT - 1);
    const Families families = ReadBack(input);
    const std::map<std::string, std::string> expected = {
        {"1", "5"},  {"3", "0"},   {"4", "2147483647"}, {"7", "8"},   {"8", "9"},
        {"9", "10"}, {"10", "11"}, {"11", "12"},        {"12", "13"}, {"14", "15"}};
    EXPECT_EQ(expected, ByPlace(families, kReplacement));
    const std::map<std::string, std::string> last = {{"10", "0"}};
    EXPECT_EQ(last, ByPlace(families, kApplication));
}

// ---- the printer's texts ----

// What the printer's bytes read as in a label value: the code page model's
// reading, as a label value holds it.
std::string LabelText(const CodePageModel& model, const char* bytes, size_t size) {
    // The expected label text: the model's UTF-8 reading, with the control characters the label
    // format cannot escape turned into U+FFFD.
    return AsLabelValue(ModelTextUtf8(model, bytes, size));
}

TEST(CliMetrics, LabelValuesAreTheCodePagesCharactersEscaped) {
    // Thirty-one bytes, then a lead byte in the field's last place with no terminator after it.
    const std::string full(INFO_FIELD_SIZE - 1, 'z');
    const std::string fields[] = {
        "a\"b\\c\nd",
        "cr\rlf\n",
        "\x01\x1f \x7f~",
        std::string("\0after", 6),
        "\x81\"",    // a lead byte before a quote
        "\x81\\\"",  // a lead byte whose pair ends in a backslash
        "\x85\\n",   // a lead byte of no pair before a backslash
        "\x81\n\x88\x7f",
        full + "\x81",  // a lead byte at the field's end, no terminator
        std::string("x\x81\0@", 4),
        "\x80\x9f\xa0\xc2\x85\xff",
        "\xf0@\xe0\\",
        std::string(INFO_FIELD_SIZE, '"'),
        std::string(INFO_FIELD_SIZE, '\x01'),
    };
    const CodePageModel* const models[] = {&kWesternModel, &kDoubleByteModel};
    for (const CodePageModel* model : models) {
        const CodePageCharacters codePage = ModelCharacters(model);
        for (const std::string& bytes : fields) {
            SCOPED_TRACE(testing::PrintToString(bytes) +
                         (model == &kWesternModel ? " western" : " double-byte"));
            static Reading r;
            FillPrinter(&r);
            // The same bytes go into two info labels and, cut to one entry's length, into a status
            // code, so every escaping path sees them.
            SetField(r.machine.MACHINESERIAL, bytes);
            SetField(r.machine.MACHINEVERSIONBOOT, bytes);
            SetCodes(&r.status, {bytes.substr(0, STATUS_CODE_LENGTH)});
            const Families families = ReadBack(Everything(r, &codePage));
            ASSERT_EQ(1u, SampleCount(families, kInfo));
            // Built from the stored field over its whole size, not from bytes, so the reference
            // sees the same cut and NUL padding as the program.
            const std::string text = LabelText(*model, r.machine.MACHINESERIAL, INFO_FIELD_SIZE);
            const Labels info = {
                {"serial", text}, {"firmware", "V2.10.3"}, {"engine", "E1.07"}, {"boot", text}};
            EXPECT_EQ(info, FindFamily(families, kInfo)->samples[0].labels);
            ASSERT_EQ(1u, SampleCount(families, kCode));
            EXPECT_EQ(LabelText(*model, r.status.statusCodes, STATUS_CODE_LENGTH),
                      FindFamily(families, kCode)->samples[0].labels.at("code"));
        }
    }
    // The reference reads as the format wants it, and so does the program
    // without a code page: ASCII.
    const struct {
        const char* bytes;
        const CodePageCharacters* codePage;
        const char* serial;  // as written
    } written[] = {
        {"a\"b\\c\nd", &kWestern, "a\\\"b\\\\c\\nd"},
        {"\x81\"\x85\\n", &kDoubleByte, u8"\uFFFD\\\"\uFFFD\\\\n"},
        {"\x81\\\"", &kDoubleByte, u8"\u301C\\\""},
        {"\x9f\xa0\x01\r", &kWestern, u8"\uFFFD\u00A0\uFFFD\uFFFD"},
        {"caf\xe9\"\x7f", nullptr, u8"caf\uFFFD\\\"\uFFFD"},
    };
    for (const auto& c : written) {
        static Reading r;
        FillPrinter(&r);
        SetField(r.machine.MACHINESERIAL, c.bytes);
        // The exact written line: a quote becomes \", a backslash \\, a line feed \n, other
        // control bytes U+FFFD, and without a code page each byte of 0x80 or above is one U+FFFD.
        const std::string line = std::string("telvane_printer_info{serial=\"") + c.serial +
                                 "\",firmware=\"V2.10.3\",engine=\"E1.07\",boot=\"B1.02\"} 1\n";
        EXPECT_NE(std::string::npos, Metrics(Everything(r, c.codePage)).find(line)) << line;
    }
}

// ---- status codes ----

TEST(CliMetrics, EachStatusCodeOnceWithTheWorstSeverity) {
    // Pairs of code and severity, in the order the samples were written.
    typedef std::vector<std::pair<std::string, std::string>> Series;  // code, severity
    const struct {
        std::vector<std::string> codes;
        const CodePageCharacters* codePage;
        Series series;
        const char* worst;
    } cases[] = {
        {{"000000"}, &kWestern, {{"000000", "ok"}}, "0"},
        {{"302008", "302008"}, &kWestern, {{"302008", "warning"}}, "1"},
        {{"302008", "000000", "302008", "000000"},
         &kWestern,
         {{"302008", "warning"}, {"000000", "ok"}},
         "1"},
        // The worst is neither the first nor the last.
        {{"000001", "100000", "303000"},
         &kWestern,
         {{"000001", "ok"}, {"100000", "critical"}, {"303000", "warning"}},
         "2"},
        {{"Z", "000000"}, &kWestern, {{"Z", "warning"}, {"000000", "ok"}}, "1"},
        // Bytes that both become U+FFFD make one label.
        {{"3\x01"
          "0000",
          "3\x02"
          "0000"},
         &kWestern,
         {{u8"3\uFFFD0000", "warning"}},
         "1"},
        {{"2\x81"
          "0000",
          "2\x9f"
          "0000",
          "2\x1f"
          "0000"},
         &kWestern,
         {{u8"2\uFFFD0000", "critical"}},
         "2"},
        // A quote and a backslash stay apart once escaped.
        {{"30000\"", "30000\\"}, &kWestern, {{"30000\"", "warning"}, {"30000\\", "warning"}}, "1"},
        // A lead byte at an entry's end takes nothing of the next entry.
        {{"30100\x81", "@ABCDE"},
         &kDoubleByte,
         {{u8"30100\uFFFD", "warning"}, {"@ABCDE", "warning"}},
         "1"},
    };
    // Repeated codes, even ones that only match once read as label text, are written once at their
    // first place, and kSeverity holds the worst severity's index in kSeverityNames.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.codes));
        static Reading r;
        FillPrinter(&r);
        SetCodes(&r.status, c.codes);
        const Families families = ReadBack(Everything(r, c.codePage));
        Series series;
        const MetricFamilyRead* family = FindFamily(families, kCode);
        for (size_t i = 0; family != nullptr && i < family->samples.size(); ++i) {
            const Labels& labels = family->samples[i].labels;
            // Exactly two labels, code and severity; any other label would break series matching
            // for a dashboard.
            EXPECT_EQ(2u, labels.size());
            EXPECT_EQ("1", family->samples[i].value);
            series.push_back({labels.at("code"), labels.at("severity")});
        }
        EXPECT_EQ(c.series, series);
        EXPECT_EQ(c.worst, SampleValue(families, kSeverity));
    }
}

// Codes whose every byte grows to three in UTF-8 (double-byte katakana),
// a full list of distinct ones, beside every text and number at its longest.
TEST(CliMetrics, LongestTextFitsAndCutsArePrefixes) {
    static Reading r;
    FillPrinter(&r);
    const unsigned char kFirstKatakana = 0xA1;
    const int kKatakanaCount = 63;
    memset(&r.status, 0, sizeof r.status);
    for (int i = 0; i < STATUS_MAX_ENTRIES; ++i) {
        // Entry i writes its base-63 digits as bytes 0xA1 to 0xDF, lowest first; for example i =
        // 64 gives 0xA2, 0xA2 and then 0xA1 bytes, so every entry is distinct while the list holds
        // fewer than 63 to the power STATUS_CODE_LENGTH entries.
        for (int b = 0, rest = i; b < STATUS_CODE_LENGTH; ++b, rest /= kKatakanaCount) {
            r.status.statusCodes[i * STATUS_CODE_LENGTH + b] =
                static_cast<char>(kFirstKatakana + rest % kKatakanaCount);
        }
    }
    // A count past the list's room is expected to be cut to STATUS_MAX_ENTRIES samples.
    r.status.statusCount = STATUS_MAX_ENTRIES + 30;  // more than the list holds
    for (char* field : {r.machine.MACHINESERIAL, r.machine.MACHINEVERSIONFW,
                        r.machine.MACHINEVERSIONENGINE, r.machine.MACHINEVERSIONBOOT}) {
        // Each info field filled to its end with a byte that becomes three UTF-8 bytes, with no
        // terminator.
        memset(field, kFirstKatakana, INFO_FIELD_SIZE);
    }
    for (const CounterSample& sample : kCounterSamples) {
        SetField(r.counters.*sample.field, std::string(INFO_FIELD_SIZE - 1, '9'));
    }
    for (int32_t& reading : r.replacement.readings) {
        reading = INT32_MAX;
    }
    for (int32_t& reading : r.application.readings) {
        reading = INT32_MAX;
    }
    const MetricsInput input = Everything(r, &kDoubleByte);
    const std::string whole = Metrics(input);
    const int length = static_cast<int>(whole.size());
    EXPECT_LT(length, METRICS_SIZE);
    const Families families = ReadBack(input);
    EXPECT_EQ(static_cast<size_t>(STATUS_MAX_ENTRIES), SampleCount(families, kCode));
    // A null buffer of size zero still returns the whole length, so the size can be asked for
    // before writing.
    EXPECT_EQ(length, FormatMetrics(input, nullptr, 0));

    const char kGuard = 0x5A;
    for (size_t capacity : {size_t(0), size_t(1), size_t(2), size_t(100), whole.size() / 2,
                            whole.size(), whole.size() + 1}) {
        SCOPED_TRACE(capacity);
        // One guard byte past the room shows any write beyond capacity.
        std::vector<char> out(capacity + 1, kGuard);
        EXPECT_EQ(length, FormatMetrics(input, out.data(), capacity));
        EXPECT_EQ(kGuard, out[capacity]) << "written past the buffer";
        if (capacity > 0) {
            // The kept text is min(whole size, capacity - 1) then a NUL: capacity 100 keeps 99
            // bytes, capacity whole.size() + 1 keeps the whole text, and capacity 0 writes
            // nothing.
            const size_t kept = whole.size() < capacity - 1 ? whole.size() : capacity - 1;
            EXPECT_EQ(whole.substr(0, kept), std::string(out.data(), kept));
            EXPECT_EQ('\0', out[kept]);
        }
    }
}

// ---- the reader the tests judge by ----

TEST(MetricsReader, RefusesWhatCollectorsRefuse) {
    const std::string gauge = "# HELP g A gauge.\n# TYPE g gauge\n";
    const std::string counter = "# HELP c_total A counter.\n# TYPE c_total counter\n";
    // The escaped value x\\\"\n reads back as x, a backslash, a quote and a line feed.
    const std::string good = gauge + "g{a=\"x\\\\\\\"\\n\"} 0.5\n" + counter + "c_total 3\n";
    Families families;
    std::string error;
    ASSERT_TRUE(ReadMetrics(good, &families, &error)) << error;
    EXPECT_EQ("x\\\"\n", families[0].samples[0].labels.at("a"));
    // A line feed and "=" in a value make no other series.
    EXPECT_TRUE(
        ReadMetrics(gauge + "g{a=\"1\\nb=2\"} 1\ng{a=\"1\",b=\"2\"} 1\n", &families, &error))
        << error;

    // Each text breaks one rule the reader holds, the format's or a stricter one the program
    // keeps.
    const struct {
        const char* what;
        std::string text;
    } bad[] = {
        {"CR LF", "# HELP g A gauge.\r\n# TYPE g gauge\r\ng 1\r\n"},
        {"no final line feed", gauge + "g 1"},
        {"an empty line", gauge + "\ng 1\n"},
        {"a series twice", gauge + "g{a=\"1\"} 1\ng{a=\"1\"} 2\n"},
        {"a series twice, labels in another order",
         gauge + "g{a=\"1\",b=\"2\"} 1\ng{b=\"2\",a=\"1\"} 1\n"},
        {"a sample before its TYPE", "# HELP g A gauge.\ng 1\n# TYPE g gauge\n"},
        {"a sample without HELP", "# TYPE g gauge\ng 1\n"},
        {"a family split by another", gauge + "g 1\n" + counter + "c_total 1\ng{a=\"2\"} 1\n"},
        {"a header again after another family", gauge + "g 1\n" + counter + "c_total 1\n" + gauge},
        {"a timestamp", gauge + "g 1 1700000000000\n"},
        {"a value that is no number", gauge + "g one\n"},
        {"the escape \\t", gauge + "g{a=\"x\\ty\"} 1\n"},
        {"an unclosed quote", gauge + "g{a=\"x} 1\n"},
        {"a label twice", gauge + "g{a=\"1\",a=\"2\"} 1\n"},
        {"a byte that is no UTF-8", gauge + "g{a=\"\xff\"} 1\n"},
        {"an overlong form", gauge + "g{a=\"\xc0\xaf\"} 1\n"},
        {"a surrogate", gauge + "g{a=\"\xed\xa0\x80\"} 1\n"},
        {"a character cut short", gauge + "g{a=\"\xe3\x81\"} 1\n"},
        {"a counter not ending in _total", "# HELP c A.\n# TYPE c counter\nc 1\n"},
        {"a counter below zero", counter + "c_total -1\n"},
        {"an unknown type", "# HELP g A.\n# TYPE g meter\ng 1\n"},
        {"a family with no sample", gauge + counter + "c_total 1\n"},
        {"the last family with no sample", gauge + "g 1\n" + counter},
    };
    for (const auto& c : bad) {
        // Called with no error string, so the default argument path is used too.
        EXPECT_FALSE(ReadMetrics(c.text, &families)) << c.what;
    }
}

}  // namespace
