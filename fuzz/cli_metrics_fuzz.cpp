// The command line's metrics from any printer bytes: the records, the status
// list and which of them were read come from the input, under a double-byte,
// a western or no code page. The text stays inside its buffer, a cut one is
// the beginning of the whole, and the whole, read by the strict reader of
// the exposition format, gives back every fact as a reference worked out
// here says: each printer text as the code page reads it, each level, state
// and counter there exactly when its field is a number, each status code
// once with its severity, and the worst of them.
#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_metrics.h"
#include "model/info_records.h"
#include "model/status_codes.h"
#include "model/status_list.h"

#include "../tests/code_page_model.h"
#include "../tests/metrics_names.h"
#include "../tests/metrics_reader.h"

namespace {

typedef std::vector<MetricFamilyRead> Families;
typedef std::map<std::string, std::string> Labels;

// Without a code page the program reads ASCII: the same as a model that
// holds the ASCII bytes and nothing else.
const ByteRun kAsciiSingles[] = {{0x01, 0x7F, 0x01}};
const CodePageModel kAsciiModel = {kAsciiSingles, 1, nullptr, 0, nullptr, 0};

// State texts and their names; any other text is "other".
const char* const kStateTexts[][2] = {
    {"1", "ready"}, {"2", "low"}, {"3", "end"}, {"4", "life_end"}, {"0", "unknown"}};
// Input bits saying which records were read.
enum {
    READ_STATUS = 1,
    READ_SUPPLIES = 2,
    READ_COUNTERS = 4,
    READ_MACHINE = 8,
    READ_REPLACEMENT = 16,
    READ_APPLICATION = 32
};

void Check(bool fact) {
    if (!fact) {
        abort();
    }
}

void Fill(void* target, size_t size, const uint8_t*& data, size_t& left) {
    const size_t n = left < size ? left : size;
    memcpy(target, data, n);
    data += n;
    left -= n;
}

uint32_t TakeBits(const uint8_t*& data, size_t& left) {
    uint32_t bits = 0;
    for (int b = 0; b < 2 && left > 0; ++b, ++data, --left) {
        bits |= static_cast<uint32_t>(data[0]) << (8 * b);
    }
    return bits;
}

// A field's text up to its NUL, at most the field.
std::string FieldText(const char* field) {
    return std::string(field, strnlen(field, INFO_FIELD_SIZE));
}

// What the printer's bytes read as in a label value: the code page model's
// reading, as a label value holds it.
std::string LabelText(const CodePageModel& model, const char* bytes, size_t size) {
    return AsLabelValue(ModelTextUtf8(model, bytes, size));
}

bool AllDigits(const std::string& text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !text.empty();
}

// The percentage of a cartridge, or -1 when it has none to show.
int ReferenceLevel(const SuppliesInfo& supplies, const CartridgeFields& cartridge) {
    const std::string remain = FieldText(supplies.*cartridge.remain);
    if (FieldText(supplies.*cartridge.state) == "0" || remain.size() > 3 || !AllDigits(remain)) {
        return -1;
    }
    const int percent = atoi(remain.c_str());
    return percent <= 100 ? percent : -1;
}

std::string ReferenceState(const SuppliesInfo& supplies, const CartridgeFields& cartridge) {
    const std::string state = FieldText(supplies.*cartridge.state);
    for (const auto& row : kStateTexts) {
        if (state == row[0]) {
            return row[1];
        }
    }
    return "other";
}

// A counter's value: the field's digits without leading zeros; "" for none.
// A field with no NUL in its bytes holds no number.
std::string ReferenceCounter(const char* field) {
    if (memchr(field, '\0', INFO_FIELD_SIZE) == nullptr || !AllDigits(field)) {
        return std::string();
    }
    const std::string digits = field;
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

size_t SampleCount(const Families& families, const std::string& name) {
    const MetricFamilyRead* family = FindFamily(families, name);
    return family == nullptr ? 0 : family->samples.size();
}

// Readings by place: exactly those that came and are not negative.
size_t CheckReadings(const Families& families, const char* name, const int32_t* readings, int count,
                     uint32_t read) {
    size_t expected = 0;
    for (int k = 0; k < count; ++k) {
        const std::string value = SampleValue(families, name, {{"place", std::to_string(k + 1)}});
        if ((read & (1u << k)) != 0 && readings[k] >= 0) {
            Check(value == std::to_string(readings[k]));
            ++expected;
        } else {
            Check(value.empty());
        }
    }
    Check(SampleCount(families, name) == expected);
    return expected;
}

// The cut text in `capacity` bytes is the beginning of the whole one, and
// both tell the same length.
void CheckCut(const char* cut, size_t capacity, int cutLength, const std::string& whole) {
    Check(cutLength == static_cast<int>(whole.size()));
    if (capacity > 0) {
        const size_t kept = whole.size() < capacity - 1 ? whole.size() : capacity - 1;
        Check(memcmp(cut, whole.data(), kept) == 0 && cut[kept] == '\0');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const int records = data[0];
    const int page = data[1] % 3;
    const CodePageModel& model = page == 0   ? kDoubleByteModel
                                 : page == 1 ? kWesternModel
                                             : kAsciiModel;
    const CodePageCharacters characters = ModelCharacters(&model);
    const CodePageCharacters* codePage = page == 2 ? nullptr : &characters;
    const size_t capacity = data[2] * 32u;  // 0 .. 8160: cuts anywhere in most texts
    data += 3;
    size -= 3;
    // The reader sets a bit for each reading that exists and came.
    const uint32_t replacementRead = TakeBits(data, size) & ((1u << REPLACEMENT_READING_COUNT) - 1);
    const uint32_t applicationRead = TakeBits(data, size) & ((1u << APPLICATION_READING_COUNT) - 1);
    // Below zero and beyond the list too.
    const int32_t statusCount = static_cast<int16_t>(TakeBits(data, size));

    static MachineInfo machine;
    static SuppliesInfo supplies;
    static CounterInfo counters;
    static ReplacementCounters replacement;
    static ApplicationCounters application;
    static StatusList status;
    memset(&machine, 0, sizeof machine);
    memset(&supplies, 0, sizeof supplies);
    memset(&counters, 0, sizeof counters);
    memset(&replacement, 0, sizeof replacement);
    memset(&application, 0, sizeof application);
    memset(&status, 0, sizeof status);
    Fill(&machine, sizeof machine, data, size);
    Fill(&supplies, sizeof supplies, data, size);
    Fill(&counters, sizeof counters, data, size);
    Fill(&replacement, sizeof replacement, data, size);
    Fill(&application, sizeof application, data, size);
    Fill(&status.statusCodes, sizeof status.statusCodes, data, size);
    status.statusCount = statusCount;

    MetricsInput input = {};
    input.status = (records & READ_STATUS) != 0 ? &status : nullptr;
    input.supplies = (records & READ_SUPPLIES) != 0 ? &supplies : nullptr;
    input.counters = (records & READ_COUNTERS) != 0 ? &counters : nullptr;
    input.machine = (records & READ_MACHINE) != 0 ? &machine : nullptr;
    input.replacement = (records & READ_REPLACEMENT) != 0 ? &replacement : nullptr;
    input.replacementRead = replacementRead;
    input.application = (records & READ_APPLICATION) != 0 ? &application : nullptr;
    input.applicationRead = applicationRead;
    input.codePage = codePage;

    static char wholeBuffer[METRICS_SIZE];
    const int length = FormatMetrics(input, wholeBuffer, sizeof wholeBuffer);
    Check(length >= 0 && length < METRICS_SIZE && strlen(wholeBuffer) == size_t(length));
    const std::string whole(wholeBuffer, static_cast<size_t>(length));

    const char kGuard = 0x5A;
    char* cut = static_cast<char*>(malloc(capacity + 1));
    cut[capacity] = kGuard;
    CheckCut(cut, capacity, FormatMetrics(input, cut, capacity), whole);
    Check(cut[capacity] == kGuard);
    free(cut);

    Families families;
    Check(ReadMetrics(whole, &families));
    for (const MetricFamilyRead& family : families) {
        Check(!family.samples.empty());  // no header without a sample
    }

    // Which families the reference expects, checked against those written.
    std::map<std::string, bool> expected;
    const bool answered = input.status != nullptr || input.supplies != nullptr ||
                          input.counters != nullptr || input.machine != nullptr ||
                          (input.replacement != nullptr && replacementRead != 0) ||
                          (input.application != nullptr && applicationRead != 0);
    Check(!families.empty() && families[0].name == kUp && families[0].samples.size() == 1 &&
          families[0].samples[0].labels.empty());
    Check(families[0].samples[0].value == (answered ? "1" : "0"));
    expected[kUp] = true;

    if (answered && input.machine != nullptr) {
        const Labels labels = {
            {"serial", LabelText(model, machine.MACHINESERIAL, INFO_FIELD_SIZE)},
            {"firmware", LabelText(model, machine.MACHINEVERSIONFW, INFO_FIELD_SIZE)},
            {"engine", LabelText(model, machine.MACHINEVERSIONENGINE, INFO_FIELD_SIZE)},
            {"boot", LabelText(model, machine.MACHINEVERSIONBOOT, INFO_FIELD_SIZE)}};
        Check(SampleCount(families, kInfo) == 1 && SampleValue(families, kInfo, labels) == "1");
        expected[kInfo] = true;
    }

    if (answered && input.status != nullptr) {
        // Each label once, in the order first reported, with its code's
        // severity; a label read from other bytes must mean the same.
        std::vector<std::pair<std::string, int>> codes;
        const int count = statusCount < 0                    ? 0
                          : statusCount > STATUS_MAX_ENTRIES ? STATUS_MAX_ENTRIES
                                                             : statusCount;
        int worst = SEVERITY_OK;
        for (int i = 0; i < count; ++i) {
            const char* bytes = status.statusCodes + i * STATUS_CODE_LENGTH;
            char code[STATUS_CODE_LENGTH + 1] = {};
            memcpy(code, bytes, STATUS_CODE_LENGTH);
            const std::string label = LabelText(model, bytes, STATUS_CODE_LENGTH);
            const int severity = StatusCodeMeaning(code).severity;
            worst = severity > worst ? severity : worst;
            bool seen = false;
            for (const auto& entry : codes) {
                if (entry.first == label) {
                    Check(entry.second == severity);
                    seen = true;
                }
            }
            if (!seen) {
                codes.push_back(std::make_pair(label, severity));
            }
        }
        if (!codes.empty()) {
            Check(SampleCount(families, kSeverity) == 1 &&
                  SampleValue(families, kSeverity) == std::to_string(worst));
            const MetricFamilyRead* family = FindFamily(families, kCode);
            Check(family != nullptr && family->samples.size() == codes.size());
            for (size_t i = 0; i < codes.size(); ++i) {
                const Labels labels = {{"code", codes[i].first},
                                       {"severity", kSeverityNames[codes[i].second]}};
                Check(family->samples[i].labels == labels && family->samples[i].value == "1");
            }
            expected[kSeverity] = true;
            expected[kCode] = true;
        }
    }

    if (answered && input.supplies != nullptr) {
        for (const CartridgeFields& cartridge : kCartridgeFields) {
            const bool toner = cartridge.colour != nullptr;
            const char* levelFamily = toner ? kTonerLevel : kImagingLevel;
            const char* stateFamily = toner ? kTonerState : kImagingState;
            Labels labels;
            if (toner) {
                labels["colour"] = cartridge.colour;
            }
            const int percent = ReferenceLevel(supplies, cartridge);
            const std::string level = SampleValue(families, levelFamily, labels);
            if (percent < 0) {
                Check(level.empty());
            } else {
                const double ratio = strtod(level.c_str(), nullptr);
                Check(!level.empty() && ratio >= 0 && ratio <= 1 && lround(ratio * 100) == percent);
                expected[levelFamily] = true;
            }
            const std::string state = ReferenceState(supplies, cartridge);
            for (const char* name : kStateNames) {
                labels["state"] = name;
                Check(SampleValue(families, stateFamily, labels) == (state == name ? "1" : "0"));
            }
            expected[stateFamily] = true;
        }
        size_t levels = 0;
        for (size_t k = 0; k + 1 < sizeof kCartridgeFields / sizeof kCartridgeFields[0]; ++k) {
            levels += ReferenceLevel(supplies, kCartridgeFields[k]) >= 0 ? 1 : 0;
        }
        Check(SampleCount(families, kTonerLevel) == levels);
        Check(SampleCount(families, kTonerState) == 4 * kStateCount);
        Check(SampleCount(families, kImagingState) == kStateCount);
    }

    if (answered && input.counters != nullptr) {
        std::map<std::string, size_t> perFamily;
        for (const CounterSample& sample : kCounterSamples) {
            const std::string value = ReferenceCounter(counters.*sample.field);
            Check(SampleValue(families, sample.family, {{sample.label, sample.labelValue}}) ==
                  value);
            if (!value.empty()) {
                ++perFamily[sample.family];
                expected[sample.family] = true;
            }
        }
        for (const char* name : {kPages, kTray, kSize, kType}) {
            Check(SampleCount(families, name) == perFamily[name]);
        }
    }

    if (input.replacement != nullptr &&
        CheckReadings(families, kReplacement, replacement.readings, REPLACEMENT_READING_COUNT,
                      replacementRead) > 0) {
        expected[kReplacement] = true;
    }
    if (input.application != nullptr &&
        CheckReadings(families, kApplication, application.readings, APPLICATION_READING_COUNT,
                      applicationRead) > 0) {
        expected[kApplication] = true;
    }

    // Exactly the expected families, in their order.
    std::vector<std::string> order;
    for (const char* name : kFamilyOrder) {
        if (expected.count(name) != 0) {
            order.push_back(name);
        }
    }
    Check(order.size() == families.size());
    for (size_t i = 0; i < order.size(); ++i) {
        Check(families[i].name == order[i]);
    }
    return 0;
}
