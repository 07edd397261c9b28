/*
 * Writes the printer's readings as metrics text in the Prometheus exposition format, where each
 * family has a "# HELP" and "# TYPE" line followed by its sample lines. FormatMetrics decides
 * whether the printer answered and always writes telvane_printer_up. Only when it answered does it
 * pass each record it was given to one writer function, in the order of kFamilies. Every function
 * appends to the one TextWriter it is handed. A FamilyOutput holds back its family's header until
 * the first sample, so a record with nothing usable leaves no lines. Printer texts are decoded
 * from the caller's code page into characters before they are escaped as label values.
 */
#include "cli/cli_metrics.h"

#include <stdio.h>
#include <string.h>

#include "cli/cartridges.h"
#include "cli/text_writer.h"
#include "model/config_values.h"
#include "model/status_codes.h"

namespace {

// Indexes kFamilies, whose entries must stay in this order. PutCounterFields walks FAMILY_PAGES
// through FAMILY_TYPE_SHEETS as a range, so those four must stay next to each other.
enum MetricFamilyId {
    FAMILY_PRINTER_UP,
    FAMILY_PRINTER_INFO,
    FAMILY_STATUS_SEVERITY,
    FAMILY_STATUS_CODE,
    FAMILY_TONER_LEVEL,
    FAMILY_TONER_STATE,
    FAMILY_IMAGING_LEVEL,
    FAMILY_IMAGING_STATE,
    FAMILY_PAGES,
    FAMILY_TRAY_SHEETS,
    FAMILY_SIZE_SHEETS,
    FAMILY_TYPE_SHEETS,
    FAMILY_REPLACEMENT,
    FAMILY_APPLICATION,
    FAMILY_COUNT
};

// `label` names the single label that PutCounterFields and PutReadings write as {label="value"}.
// It is null for the gauge families, which build their own labels.
struct MetricFamily {
    const char* name;
    const char* type;
    const char* label;  // the one label of a counter family's samples
    const char* help;
};

// In the order they are written.
const MetricFamily kFamilies[FAMILY_COUNT] = {
    {"telvane_printer_up", "gauge", nullptr,
     "Whether the printer answered: 1 when it did, 0 when it was not found or did not answer "
     "(no other telvane metric is then written)."},
    {"telvane_printer_info", "gauge", nullptr,
     "The printer's serial number and firmware versions as labels; always 1."},
    {"telvane_status_severity", "gauge", nullptr,
     "The worst of the status codes the printer reports: 0 OK, 1 warning, 2 critical."},
    {"telvane_status_code", "gauge", nullptr,
     "Each status code the printer reports now, with its severity; always 1."},
    {"telvane_toner_level_ratio", "gauge", nullptr, "Toner left in each cartridge, 0 to 1."},
    {"telvane_toner_state", "gauge", nullptr,
     "The state each toner cartridge reports: 1 for the state it is in, 0 for the others."},
    {"telvane_imaging_cartridge_level_ratio", "gauge", nullptr,
     "Life left in the imaging cartridge, 0 to 1."},
    {"telvane_imaging_cartridge_state", "gauge", nullptr,
     "The state the imaging cartridge reports: 1 for the state it is in, 0 for the others."},
    {"telvane_pages_printed_total", "counter", "kind",
     "Faces printed, in colour and in monochrome."},
    {"telvane_tray_sheets_printed_total", "counter", "tray",
     "Sheets printed from each paper tray."},
    {"telvane_paper_size_sheets_printed_total", "counter", "size",
     "Sheets printed on each paper size."},
    {"telvane_paper_type_sheets_printed_total", "counter", "type",
     "Sheets printed on each paper type."},
    {"telvane_replacement_reading_total", "counter", "place",
     "The replacement counters, by their place (1 to 14) in the configuration page's "
     "Replacement line."},
    {"telvane_application_reading_total", "counter", "place",
     "The application counters, by their place (1 to 10) in the configuration page's "
     "Application Counter line."},
};

#define COUNTER_FIELD(key) INFO_FIELD_INDEX(CounterInfo, key)

// The page counters of the counter record, each a sample of its family.
struct CounterField {
    MetricFamilyId family;
    const char* labelValue;
    int field;  // of CounterInfo
};

// PutCounterFields scans this whole table once per family, so a family's samples come out in the
// order of its rows here.
const CounterField kCounterFields[] = {
    {FAMILY_PAGES, "colour", COUNTER_FIELD(COUNTCOLORPRINT)},
    {FAMILY_PAGES, "mono", COUNTER_FIELD(COUNTMONOPRINT)},
    {FAMILY_TRAY_SHEETS, "1", COUNTER_FIELD(COUNTTRAY1)},
    {FAMILY_SIZE_SHEETS, "a4", COUNTER_FIELD(COUNTSIZEA4)},
    {FAMILY_SIZE_SHEETS, "b5", COUNTER_FIELD(COUNTSIZEB5)},
    {FAMILY_SIZE_SHEETS, "a5", COUNTER_FIELD(COUNTSIZEA5)},
    {FAMILY_SIZE_SHEETS, "legal", COUNTER_FIELD(COUNTSIZELEGAL)},
    {FAMILY_SIZE_SHEETS, "letter", COUNTER_FIELD(COUNTSIZELETTER)},
    {FAMILY_SIZE_SHEETS, "other", COUNTER_FIELD(COUNTSIZEOTHERS)},
    {FAMILY_TYPE_SHEETS, "plain", COUNTER_FIELD(COUNTMEDIAPLAIN)},
    {FAMILY_TYPE_SHEETS, "thick1", COUNTER_FIELD(COUNTMEDIATHICK)},
    {FAMILY_TYPE_SHEETS, "thick2", COUNTER_FIELD(COUNTMEDIATHICK2)},
    {FAMILY_TYPE_SHEETS, "envelope", COUNTER_FIELD(COUNTMEDIAENVELOPE)},
    {FAMILY_TYPE_SHEETS, "letterhead", COUNTER_FIELD(COUNTMEDIALETTERHEAD)},
    {FAMILY_TYPE_SHEETS, "postcard", COUNTER_FIELD(COUNTMEDIAPOSTCARD)},
    {FAMILY_TYPE_SHEETS, "labels", COUNTER_FIELD(COUNTMEDIALABELS)},
};

// The state label of a cartridge, one sample each: a one-hot state set.
struct StateName {
    CartridgeState state;
    const char* name;
};
// PutCartridges writes one sample per row for each cartridge, giving 1 to the row whose state the
// cartridge reports and 0 to every other row.
const StateName kStateNames[] = {
    {CARTRIDGE_READY, "ready"},     {CARTRIDGE_LOW, "low"},
    {CARTRIDGE_END, "end"},         {CARTRIDGE_LIFE_END, "life_end"},
    {CARTRIDGE_UNKNOWN, "unknown"}, {CARTRIDGE_STATE_OTHER, "other"},
};

// Indexed by a StatusSeverity value in PutStatus, so 0, 1 and 2 must mean ok, warning and
// critical, as the severity family's help text says.
const char* const kSeverityNames[] = {"ok", "warning", "critical"};

// A family's # HELP and # TYPE lines, written before its first sample, so
// that a family without samples leaves no trace.
struct FamilyOutput {
    TextWriter* writer;
    MetricFamilyId family;
    bool started;
};

// Writes nothing. The header is left to the first StartSample, so a family that gets no sample
// writes no lines at all.
FamilyOutput StartFamily(TextWriter* writer, MetricFamilyId family) {
    FamilyOutput output = {writer, family, false};
    return output;
}

// Starts a sample line: the family's name, after its header the first time.
void StartSample(FamilyOutput* output) {
    const MetricFamily& family = kFamilies[output->family];
    // The first sample of this output writes the header, and later samples skip it. Using one
    // FamilyOutput per family keeps the header to a single copy.
    if (!output->started) {
        output->started = true;
        PutText(output->writer, "# HELP ");
        PutText(output->writer, family.name);
        PutChar(output->writer, ' ');
        PutText(output->writer, family.help);
        PutText(output->writer, "\n# TYPE ");
        PutText(output->writer, family.name);
        PutChar(output->writer, ' ');
        PutText(output->writer, family.type);
        PutChar(output->writer, '\n');
    }
    // Only the name is written here. The caller appends any labels and then ends the line with
    // EndSample.
    PutText(output->writer, family.name);
}

// ` value\n` after the sample's name and labels.
void EndSample(TextWriter* writer, const char* value) {
    PutChar(writer, ' ');
    PutText(writer, value);
    PutChar(writer, '\n');
}

// A sample of the program's own labels: `labels` is "" or "{...}".
void PutSample(FamilyOutput* output, const char* labels, const char* value) {
    StartSample(output);
    PutText(output->writer, labels);
    EndSample(output->writer, value);
}

// One character of a label value as the format requires it.
void PutLabelCharacter(TextWriter* writer, uint32_t code) {
    // The exposition format escapes backslash, double quote and newline inside a quoted label
    // value.
    if (code == '\\' || code == '"') {
        PutChar(writer, '\\');
        PutChar(writer, static_cast<char>(code));
        return;
    }
    if (code == '\n') {
        PutText(writer, "\\n");
        return;
    }
    // No escape exists for the other control characters.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
        code = REPLACEMENT_CHARACTER;
    }
    char bytes[UTF8_CHARACTER_SIZE];
    const int size = Utf8FromCodePoint(code, bytes);
    for (int b = 0; b < size; ++b) {
        PutChar(writer, bytes[b]);
    }
}

// A printer's text of at most `size` bytes as a quoted label value.
void PutLabelValue(TextWriter* writer, const char* text, size_t size,
                   const CodePageCharacters* codePage) {
    // Decodes the bytes first and escapes the characters afterwards, for the same reason as the
    // JSON output: escaping raw bytes could split a multibyte character.
    uint32_t codes[INFO_FIELD_SIZE];
    if (size > INFO_FIELD_SIZE) {
        size = INFO_FIELD_SIZE;
    }
    const size_t count = CodePointsFromCodePage(codePage, text, size, codes, INFO_FIELD_SIZE);
    PutChar(writer, '"');
    for (size_t i = 0; i < count; ++i) {
        PutLabelCharacter(writer, codes[i]);
    }
    PutChar(writer, '"');
}

// A counter field as the sample's value: digits only, one to the field's
// size, written without leading zeros. False for anything else.
bool CounterValue(const char* field, char value[INFO_FIELD_SIZE]) {
    // strnlen never reads past the field. A length of INFO_FIELD_SIZE means the field has no NUL,
    // and such a field is rejected, as is an empty one.
    const size_t length = strnlen(field, INFO_FIELD_SIZE);
    if (length == 0 || length >= INFO_FIELD_SIZE) {
        return false;
    }
    size_t first = 0;
    for (size_t i = 0; i < length; ++i) {
        if (field[i] < '0' || field[i] > '9') {
            return false;
        }
    }
    // Strips leading zeros but always keeps the last digit. For example, "000120" becomes "120"
    // and "0000" becomes "0".
    while (first + 1 < length && field[first] == '0') {
        ++first;
    }
    memcpy(value, field + first, length - first);
    value[length - first] = '\0';
    return true;
}

// A percentage 0..100 as a ratio: "0", "0.07", "0.64", "1".
void RatioText(int percent, char out[8]) {
    // Out-of-range percentages are clamped. For example, 7 gives "0.07" and 64 gives "0.64". The
    // longest text, "0.99", fits in the 8 bytes.
    if (percent >= 100) {
        snprintf(out, 8, "1");
    } else if (percent <= 0) {
        snprintf(out, 8, "0");
    } else {
        snprintf(out, 8, "0.%02d", percent);
    }
}

void PutPrinterInfo(TextWriter* writer, const MachineInfo& machine,
                    const CodePageCharacters* codePage) {
    // The four machine fields become the labels of a single sample whose value is always 1.
    const struct {
        const char* label;
        const char* field;
    } labels[] = {
        {"serial", machine.MACHINESERIAL},
        {"firmware", machine.MACHINEVERSIONFW},
        {"engine", machine.MACHINEVERSIONENGINE},
        {"boot", machine.MACHINEVERSIONBOOT},
    };
    FamilyOutput output = StartFamily(writer, FAMILY_PRINTER_INFO);
    StartSample(&output);
    for (size_t i = 0; i < sizeof labels / sizeof labels[0]; ++i) {
        PutChar(writer, i == 0 ? '{' : ',');
        PutText(writer, labels[i].label);
        PutChar(writer, '=');
        PutLabelValue(writer, labels[i].field, INFO_FIELD_SIZE, codePage);
    }
    PutChar(writer, '}');
    EndSample(writer, "1");
}

// Each of the six characters may become a backslash pair or a multibyte UTF-8 sequence. The + 3
// leaves room for the two quotes and the NUL.
enum { CODE_LABEL_SIZE = STATUS_CODE_LENGTH * 2 * UTF8_CHARACTER_SIZE + 3 };

// The status codes, each once, and the worst of their severities.
void PutStatus(TextWriter* writer, const StatusList& status, const CodePageCharacters* codePage) {
    int count = status.statusCount;
    count = count < 0 ? 0 : count > STATUS_MAX_ENTRIES ? STATUS_MAX_ENTRIES : count;
    // Holds the quoted label of each distinct code kept so far. Slot `written` is always the
    // candidate for the current entry.
    static char labels[STATUS_MAX_ENTRIES][CODE_LABEL_SIZE];
    StatusSeverity severities[STATUS_MAX_ENTRIES];
    int written = 0;
    int worst = -1;
    for (int i = 0; i < count; ++i) {
        // An entry may fill all six bytes with no NUL, so it is copied into a buffer whose last
        // byte stays zero.
        char code[STATUS_CODE_LENGTH + 1] = {};
        memcpy(code, status.statusCodes + i * STATUS_CODE_LENGTH, STATUS_CODE_LENGTH);
        TextWriter label = StartWriter(labels[written], CODE_LABEL_SIZE);
        PutLabelValue(&label, code, STATUS_CODE_LENGTH, codePage);
        FinishWriter(&label);
        // Duplicates are found by comparing the escaped labels. When a duplicate is found,
        // `written` is not advanced, so the next entry overwrites the same slot.
        bool seen = false;
        for (int j = 0; j < written && !seen; ++j) {
            seen = strcmp(labels[j], labels[written]) == 0;
        }
        if (seen) {
            continue;
        }
        severities[written++] = StatusCodeMeaning(code).severity;
        // `worst` starts at -1 and is raised to the highest severity kept. It is only written out
        // when at least one code was kept, so the -1 never appears.
        worst = worst > severities[written - 1] ? worst : severities[written - 1];
    }
    // With no codes, neither the severity family nor the code family writes any line.
    if (written == 0) {
        return;  // nothing to judge
    }
    FamilyOutput severity = StartFamily(writer, FAMILY_STATUS_SEVERITY);
    char value[4];
    snprintf(value, sizeof value, "%d", worst);
    PutSample(&severity, "", value);
    FamilyOutput codes = StartFamily(writer, FAMILY_STATUS_CODE);
    // Each distinct code is written once, with its own severity as a second label next to the
    // code.
    for (int i = 0; i < written; ++i) {
        StartSample(&codes);
        PutText(writer, "{code=");
        PutText(writer, labels[i]);
        PutText(writer, ",severity=\"");
        PutText(writer, kSeverityNames[severities[i]]);
        PutText(writer, "\"}");
        EndSample(writer, "1");
    }
}

// The levels and one-hot states of the toners (`imaging` false) or of the
// imaging cartridge.
void PutCartridges(TextWriter* writer, const SuppliesInfo& supplies, bool imaging) {
    // Both outputs are created here, but levels and states are written in two separate passes.
    // This is because each family's samples must sit together under its own header.
    FamilyOutput levels = StartFamily(writer, imaging ? FAMILY_IMAGING_LEVEL : FAMILY_TONER_LEVEL);
    FamilyOutput states = StartFamily(writer, imaging ? FAMILY_IMAGING_STATE : FAMILY_TONER_STATE);
    char labels[64];
    char value[8];
    for (const Cartridge& cartridge : kCartridges) {
        // A cartridge with a null colour is the imaging cartridge. This test keeps the coloured
        // toners when `imaging` is false and keeps only the colourless cartridge when it is true.
        if ((cartridge.colour == nullptr) != imaging) {
            continue;
        }
        int level = 0;
        // A level that cannot be read gets no sample, whereas the state samples below are always
        // written.
        if (CartridgeLevel(supplies, cartridge, &level)) {
            RatioText(level, value);
            labels[0] = '\0';
            if (!imaging) {
                snprintf(labels, sizeof labels, "{colour=\"%s\"}", cartridge.colour);
            }
            PutSample(&levels, labels, value);
        }
    }
    for (const Cartridge& cartridge : kCartridges) {
        if ((cartridge.colour == nullptr) != imaging) {
            continue;
        }
        const CartridgeState state = ReadCartridgeState(InfoField(&supplies, cartridge.stateField));
        for (const StateName& name : kStateNames) {
            if (imaging) {
                snprintf(labels, sizeof labels, "{state=\"%s\"}", name.name);
            } else {
                snprintf(labels, sizeof labels, "{colour=\"%s\",state=\"%s\"}", cartridge.colour,
                         name.name);
            }
            PutSample(&states, labels, name.state == state ? "1" : "0");
        }
    }
}

void PutCounterFields(TextWriter* writer, const CounterInfo& counters) {
    // For each family, writes the counter fields that belong to it and hold plain digits. A family
    // with none of them leaves no header.
    for (int family = FAMILY_PAGES; family <= FAMILY_TYPE_SHEETS; ++family) {
        FamilyOutput output = StartFamily(writer, static_cast<MetricFamilyId>(family));
        for (const CounterField& row : kCounterFields) {
            char value[INFO_FIELD_SIZE];
            if (row.family != family || !CounterValue(InfoField(&counters, row.field), value)) {
                continue;
            }
            char labels[64];
            snprintf(labels, sizeof labels, "{%s=\"%s\"}", kFamilies[family].label, row.labelValue);
            PutSample(&output, labels, value);
        }
    }
}

// Readings by their place, 1 to `count`, as the configuration page lists them.
void PutReadings(TextWriter* writer, MetricFamilyId family, const int32_t* readings, int count,
                 uint32_t read) {
    FamilyOutput output = StartFamily(writer, family);
    for (int k = 0; k < count; ++k) {
        // A reading is skipped when its bit in `read` is clear or when its value is negative.
        if ((read & (1u << k)) == 0 || readings[k] < 0) {
            continue;  // not read, or no count
        }
        char labels[32];
        char value[16];
        // The place label starts at 1, so readings[0] is written as place="1".
        snprintf(labels, sizeof labels, "{%s=\"%d\"}", kFamilies[family].label, k + 1);
        snprintf(value, sizeof value, "%d", static_cast<int>(readings[k]));
        PutSample(&output, labels, value);
    }
}

// Bit k of `read` for each of `count` readings; bits past them mean nothing.
uint32_t ReadingBits(const void* readings, uint32_t read, int count) {
    // Keeps only the low `count` bits. For example, a count of 14 gives the mask 0x3FFF. A null
    // readings record gives 0.
    return readings == nullptr ? 0 : read & ((1u << count) - 1);
}

}  // namespace

int FormatMetrics(const MetricsInput& input, char* out, size_t capacity) {
    TextWriter writer = StartWriter(out, capacity);
    const uint32_t replacementRead =
        ReadingBits(input.replacement, input.replacementRead, REPLACEMENT_READING_COUNT);
    const uint32_t applicationRead =
        ReadingBits(input.application, input.applicationRead, APPLICATION_READING_COUNT);
    // A readings record counts only when at least one of its readings was read. A non-null record
    // with no bits set does not make the printer "up".
    const bool answered = input.status != nullptr || input.supplies != nullptr ||
                          input.counters != nullptr || input.machine != nullptr ||
                          replacementRead != 0 || applicationRead != 0;
    // printer_up is always the first family written, whether or not the printer answered.
    FamilyOutput up = StartFamily(&writer, FAMILY_PRINTER_UP);
    PutSample(&up, "", answered ? "1" : "0");
    // When the printer did not answer, the text holds nothing but printer_up 0, as its help text
    // promises.
    if (!answered) {
        return FinishWriter(&writer);
    }
    // The records are written in the same order as kFamilies. Each one is skipped when its pointer
    // is null.
    if (input.machine != nullptr) {
        PutPrinterInfo(&writer, *input.machine, input.codePage);
    }
    if (input.status != nullptr) {
        PutStatus(&writer, *input.status, input.codePage);
    }
    if (input.supplies != nullptr) {
        PutCartridges(&writer, *input.supplies, false);
        PutCartridges(&writer, *input.supplies, true);
    }
    if (input.counters != nullptr) {
        PutCounterFields(&writer, *input.counters);
    }
    // Called even when no replacement bit is set. In that case PutReadings writes no sample, so
    // the family leaves no header.
    if (input.replacement != nullptr) {
        PutReadings(&writer, FAMILY_REPLACEMENT, input.replacement->readings,
                    REPLACEMENT_READING_COUNT, replacementRead);
    }
    if (input.application != nullptr) {
        PutReadings(&writer, FAMILY_APPLICATION, input.application->readings,
                    APPLICATION_READING_COUNT, applicationRead);
    }
    return FinishWriter(&writer);
}
