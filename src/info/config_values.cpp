/*
 * Turns the printer's information records into what each value control of the configuration pages
 * shows. Two tables drive it: cartridge rows for the supplies page, and value rows for every later
 * page, each naming a control, the record and byte offset of a fixed-size text field, and a rule.
 * ComposeConfigValues walks the cartridge rows and then the value rows. For each control it copies
 * the field out with ReadField, formats it through one of the public formatters, and appends a
 * ConfigValue, in table order, up to the caller's capacity. A record pointer that is null reads as
 * a zero-filled record, so its fields come out as empty text.
 */
#include "info/config_values.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "resources/resource.h"

namespace {

// Which information record a value comes from.
enum RecordKind {
    RECORD_SUPPLIES,
    RECORD_COUNTERS,
    RECORD_MACHINE,
    RECORD_ADJUSTMENTS,
    RECORD_REPLACEMENT,
    RECORD_APPLICATION
};

// RowValue picks its formatter by this kind; every kind but RULE_READINGS reads one text field at
// `field` of the row's record.
enum RuleKind {
    RULE_TEXT,     // the field as received
    RULE_PERCENT,  // the field followed by "%"
    RULE_SWITCH,   // "Off" when the field is exactly `offWord`, else "On"
    RULE_OFFSET,   // the field as a number, minus `offset`
    RULE_READINGS  // every reading of the record, joined by "/"
};

// One value control of a page other than the supplies page.
struct ValueRow {
    ConfigPageIndex page;
    int control;
    RuleKind rule;
    RecordKind record;
    size_t field;  // byte offset of the text field in its record
    // Used only by RULE_OFFSET and passed unchanged to FieldNumber; zero in every other row.
    int32_t offset;
    // Used only by RULE_SWITCH; a null word compares as empty text, so an empty field would then
    // show Off.
    const char* offWord;
};

// One cartridge row of the supplies page; no type control: typeControl 0.
struct CartridgeRow {
    int statusControl;
    // Decides the row's branch in ComposeConfigValues: a state of "0" replaces the remaining and
    // type values with "-".
    size_t stateField;
    int remainingControl;
    size_t remainingField;
    int typeControl;
    size_t typeField;
};

// Each macro yields a byte offset into one record type. The offset is later applied to whatever
// record the row's RecordKind selects, so a row's macro must match its record kind: the toner-low
// row on the machine page uses SUPPLY with RECORD_SUPPLIES.
#define SUPPLY(field) offsetof(SuppliesInfo, field)
#define COUNTER(field) offsetof(CounterInfo, field)
#define MACHINE(field) offsetof(MachineInfo, field)
#define ADJUSTMENT(field) offsetof(AdjustmentInfo, field)

// Emitted first, in this order. The IC row has no type control, so it yields two values and the
// four colour rows yield three each.
const CartridgeRow kCartridgeRows[] = {
    {IDC_SUPPLIES_CYAN_STATUS, SUPPLY(CONSUMETCSTATEC), IDC_SUPPLIES_CYAN_REMAINING,
     SUPPLY(CONSUMETCREMAINC), IDC_SUPPLIES_CYAN_TYPE, SUPPLY(CONSUMETCTYPEC)},
    {IDC_SUPPLIES_MAGENTA_STATUS, SUPPLY(CONSUMETCSTATEM), IDC_SUPPLIES_MAGENTA_REMAINING,
     SUPPLY(CONSUMETCREMAINM), IDC_SUPPLIES_MAGENTA_TYPE, SUPPLY(CONSUMETCTYPEM)},
    {IDC_SUPPLIES_YELLOW_STATUS, SUPPLY(CONSUMETCSTATEY), IDC_SUPPLIES_YELLOW_REMAINING,
     SUPPLY(CONSUMETCREMAINY), IDC_SUPPLIES_YELLOW_TYPE, SUPPLY(CONSUMETCTYPEY)},
    {IDC_SUPPLIES_BLACK_STATUS, SUPPLY(CONSUMETCSTATEK), IDC_SUPPLIES_BLACK_REMAINING,
     SUPPLY(CONSUMETCREMAINK), IDC_SUPPLIES_BLACK_TYPE, SUPPLY(CONSUMETCTYPEK)},
    {IDC_SUPPLIES_IC_STATUS, SUPPLY(CONSUMEICSTATE), IDC_SUPPLIES_IC_REMAINING,
     SUPPLY(CONSUMEICREMAIN), 0, 0},
};

// The pages after the supplies page, in tab order, each in its own order.
const ValueRow kValueRows[] = {
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_COLOR_VALUE, RULE_TEXT, RECORD_SUPPLIES,
     SUPPLY(COVERAGETOTALCOLOR), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_MONO_VALUE, RULE_TEXT, RECORD_SUPPLIES,
     SUPPLY(COVERAGETOTALMONO), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_VALUE, RULE_TEXT, RECORD_SUPPLIES,
     SUPPLY(COVERAGETOTAL), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_COLOR_VALUE, RULE_TEXT, RECORD_SUPPLIES,
     SUPPLY(COVERAGECOLOR), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_MONO_VALUE, RULE_TEXT, RECORD_SUPPLIES,
     SUPPLY(COVERAGEMONO), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_C_VALUE, RULE_PERCENT, RECORD_SUPPLIES,
     SUPPLY(COVERAGEAVERAGEC), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_M_VALUE, RULE_PERCENT, RECORD_SUPPLIES,
     SUPPLY(COVERAGEAVERAGEM), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_Y_VALUE, RULE_PERCENT, RECORD_SUPPLIES,
     SUPPLY(COVERAGEAVERAGEY), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_K_VALUE, RULE_PERCENT, RECORD_SUPPLIES,
     SUPPLY(COVERAGEAVERAGEK), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_C_VALUE, RULE_PERCENT, RECORD_SUPPLIES,
     SUPPLY(COVERAGELASTC), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_M_VALUE, RULE_PERCENT, RECORD_SUPPLIES,
     SUPPLY(COVERAGELASTM), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_Y_VALUE, RULE_PERCENT, RECORD_SUPPLIES,
     SUPPLY(COVERAGELASTY), 0, nullptr},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_K_VALUE, RULE_PERCENT, RECORD_SUPPLIES,
     SUPPLY(COVERAGELASTK), 0, nullptr},

    {CONFIG_COUNTER_PAGE, IDC_COUNTER_TOTAL_VALUE, RULE_TEXT, RECORD_COUNTERS, COUNTER(COUNTTOTAL),
     0, nullptr},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_COLOR_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTCOLORPRINT), 0, nullptr},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_MONO_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTMONOPRINT), 0, nullptr},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_TRAY1_VALUE, RULE_TEXT, RECORD_COUNTERS, COUNTER(COUNTTRAY1),
     0, nullptr},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_REPLACEMENT_LINE, RULE_READINGS, RECORD_REPLACEMENT, 0, 0,
     nullptr},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_APPLICATION_LINE, RULE_READINGS, RECORD_APPLICATION, 0, 0,
     nullptr},

    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_A4_VALUE, RULE_TEXT, RECORD_COUNTERS, COUNTER(COUNTSIZEA4),
     0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_B5_VALUE, RULE_TEXT, RECORD_COUNTERS, COUNTER(COUNTSIZEB5),
     0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_A5_VALUE, RULE_TEXT, RECORD_COUNTERS, COUNTER(COUNTSIZEA5),
     0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_LEGAL_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTSIZELEGAL), 0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_LETTER_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTSIZELETTER), 0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_OTHERS_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTSIZEOTHERS), 0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_PLAIN_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTMEDIAPLAIN), 0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_THICK1_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTMEDIATHICK), 0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_THICK2_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTMEDIATHICK2), 0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_ENVELOPE_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTMEDIAENVELOPE), 0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_LETTERHEAD_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTMEDIALETTERHEAD), 0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_POSTCARD_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTMEDIAPOSTCARD), 0, nullptr},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_LABELS_VALUE, RULE_TEXT, RECORD_COUNTERS,
     COUNTER(COUNTMEDIALABELS), 0, nullptr},

    {CONFIG_MACHINE_PAGE, IDC_MACHINE_SERIAL_VALUE, RULE_TEXT, RECORD_MACHINE,
     MACHINE(MACHINESERIAL), 0, nullptr},
    {CONFIG_MACHINE_PAGE, IDC_MACHINE_ENERGY_SAVE_VALUE, RULE_TEXT, RECORD_MACHINE,
     MACHINE(MACHINEENERGYSAVE), 0, nullptr},
    {CONFIG_MACHINE_PAGE, IDC_MACHINE_AUTO_CONTINUE_VALUE, RULE_SWITCH, RECORD_MACHINE,
     MACHINE(MACHINEAUTOCONTO), 0, "OFF"},
    {CONFIG_MACHINE_PAGE, IDC_MACHINE_TONER_OUT_STOP_VALUE, RULE_SWITCH, RECORD_MACHINE,
     MACHINE(MACHINETONEREMPTY), 0, "OFF"},
    {CONFIG_MACHINE_PAGE, IDC_MACHINE_TONER_LOW_MESSAGE_VALUE, RULE_SWITCH, RECORD_SUPPLIES,
     SUPPLY(TONERLOWMSG), 0, "0"},

    {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_ENGINE_VALUE, RULE_TEXT, RECORD_MACHINE,
     MACHINE(MACHINEVERSIONENGINE), 0, nullptr},
    {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_BOOT_VALUE, RULE_TEXT, RECORD_MACHINE,
     MACHINE(MACHINEVERSIONBOOT), 0, nullptr},
    {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_CONTROLLER_VALUE, RULE_TEXT, RECORD_MACHINE,
     MACHINE(MACHINEVERSIONFW), 0, nullptr},

    // The back-side values are not shown: their controls stay empty.
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_PLAIN_VALUE, RULE_OFFSET, RECORD_ADJUSTMENTS,
     ADJUSTMENT(ADJTOPPLAIN), 15, nullptr},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_THICK_VALUE, RULE_OFFSET, RECORD_ADJUSTMENTS,
     ADJUSTMENT(ADJTOPTHICK), 15, nullptr},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_ENVELOPE_VALUE, RULE_OFFSET, RECORD_ADJUSTMENTS,
     ADJUSTMENT(ADJTOPENVELOPE), 15, nullptr},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_LEFT_FRONT_VALUE, RULE_OFFSET, RECORD_ADJUSTMENTS,
     ADJUSTMENT(ADJLEFTFRONT), 15, nullptr},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_IMAGE_VALUE, RULE_TEXT, RECORD_ADJUSTMENTS,
     ADJUSTMENT(ADJIMAGE), 0, nullptr},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_PLAIN_VALUE, RULE_OFFSET, RECORD_ADJUSTMENTS,
     ADJUSTMENT(ADJTRANSPLAINFRONT), 8, nullptr},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_THICK1_VALUE, RULE_OFFSET, RECORD_ADJUSTMENTS,
     ADJUSTMENT(ADJTRANSTHICK1), 8, nullptr},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_THICK2_VALUE, RULE_OFFSET, RECORD_ADJUSTMENTS,
     ADJUSTMENT(ADJTRANSTHICK2), 8, nullptr},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_POSTCARD_VALUE, RULE_OFFSET,
     RECORD_ADJUSTMENTS, ADJUSTMENT(ADJTRANSPOSTCARD), 8, nullptr},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_ENVELOPE_VALUE, RULE_OFFSET,
     RECORD_ADJUSTMENTS, ADJUSTMENT(ADJTRANSENVELOPE), 8, nullptr},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_LABELS_VALUE, RULE_OFFSET, RECORD_ADJUSTMENTS,
     ADJUSTMENT(ADJTRANSLABEL), 8, nullptr},
};

#undef SUPPLY
#undef COUNTER
#undef MACHINE
#undef ADJUSTMENT

// Stand-ins for records that were not allocated.
const SuppliesInfo kNoSupplies = {};
// Zero-filled records used when a record pointer is null; ReadField then returns empty text and
// readings lines show zeros.
const CounterInfo kNoCounters = {};
const MachineInfo kNoMachine = {};
const AdjustmentInfo kNoAdjustments = {};
const ReplacementCounters kNoReplacement = {};
const ApplicationCounters kNoApplication = {};

// Returns the record that a text field is read from, falling back to the matching zero-filled
// record when the pointer is null.
const void* TextRecord(const ConfigRecords& records, RecordKind record) {
    switch (record) {
        case RECORD_SUPPLIES:
            return records.supplies ? static_cast<const void*>(records.supplies) : &kNoSupplies;
        case RECORD_COUNTERS:
            return records.counters ? static_cast<const void*>(records.counters) : &kNoCounters;
        case RECORD_MACHINE:
            return records.machine ? static_cast<const void*>(records.machine) : &kNoMachine;
        case RECORD_ADJUSTMENTS:
        // RowValue handles the two readings kinds before it calls here, so only the four text
        // records arrive; any other value falls to the adjustments record.
        default:
            return records.adjustments ? static_cast<const void*>(records.adjustments)
                                       : &kNoAdjustments;
    }
}

// A field copied out with a terminator of its own, so that a field filled
// to its last byte is still read no further than its 32 bytes.
struct FieldText {
    char text[INFO_FIELD_SIZE + 1];
};

// The field must lie whole inside the record: `field` plus INFO_FIELD_SIZE bytes are read from
// `record`.
FieldText ReadField(const void* record, size_t field) {
    FieldText out;
    // Copies the full width whether or not the field holds a NUL earlier; the added terminator
    // bounds every later strcmp and snprintf.
    memcpy(out.text, static_cast<const char*>(record) + field, INFO_FIELD_SIZE);
    out.text[INFO_FIELD_SIZE] = '\0';
    return out;
}

// Zeroes every member first, so the text is empty and the message and number are 0 unless a
// builder sets them; Message, Text and the formatters start from this.
ShownValue NoValue() {
    ShownValue shown;
    memset(&shown, 0, sizeof(shown));
    shown.kind = SHOWN_NOTHING;
    return shown;
}

ShownValue Message(uint16_t message) {
    ShownValue shown = NoValue();
    shown.kind = SHOWN_MESSAGE;
    shown.message = message;
    return shown;
}

// snprintf with "%s" cuts a text longer than the shown buffer and still terminates it.
ShownValue Text(const char* text) {
    ShownValue shown = NoValue();
    shown.kind = SHOWN_TEXT;
    snprintf(shown.text, sizeof(shown.text), "%s", text);
    return shown;
}

const char* OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// Builds one value-row result. Readings rows bypass ReadField and format the record's whole
// readings array; every other row reads its field and formats it by rule. An unknown rule shows
// the field as plain text.
ShownValue RowValue(const ValueRow& row, const ConfigRecords& records) {
    if (row.rule == RULE_READINGS) {
        if (row.record == RECORD_REPLACEMENT) {
            const ReplacementCounters* counters =
                records.replacement ? records.replacement : &kNoReplacement;
            // A readings row whose record is not RECORD_REPLACEMENT is read from the application
            // counters.
            return ReadingsLine(counters->readings, REPLACEMENT_READING_COUNT);
        }
        const ApplicationCounters* counters =
            records.application ? records.application : &kNoApplication;
        return ReadingsLine(counters->readings, APPLICATION_READING_COUNT);
    }
    const FieldText field = ReadField(TextRecord(records, row.record), row.field);
    switch (row.rule) {
        case RULE_PERCENT:
            return PercentText(field.text);
        case RULE_SWITCH:
            return SwitchText(field.text, row.offWord);
        case RULE_OFFSET:
            return OffsetNumber(field.text, row.offset);
        case RULE_TEXT:
        default:
            return Text(field.text);
    }
}

// Appends one value at `*count` and advances it. Once `capacity` entries are written, later values
// are dropped, so the count never exceeds capacity.
void Emit(ConfigValue* out, int capacity, int* count, int page, int control,
          const ShownValue& shown) {
    if (*count >= capacity) {
        return;
    }
    ConfigValue& value = out[*count];
    value.page = page;
    value.control = control;
    value.shown = shown;
    ++*count;
}

}  // namespace

// Maps a cartridge state field to a message: "1" ready, "2" low, "3" end, "4" life end, "0"
// unknown. Matching is exact, so " 1" or "01" matches nothing.
ShownValue CartridgeStatus(const char* state) {
    struct StateWord {
        const char* state;
        uint16_t message;
    };
    static const StateWord kStateWords[] = {
        {"1", IDS_CFG_READY},    {"2", IDS_CFG_LOW},     {"3", IDS_CFG_END},
        {"4", IDS_CFG_LIFE_END}, {"0", IDS_CFG_UNKNOWN},
    };
    for (const StateWord& word : kStateWords) {
        // A null state is compared as empty text.
        if (strcmp(OrEmpty(state), word.state) == 0) {
            return Message(word.message);
        }
    }
    // An empty or unlisted state yields SHOWN_NOTHING, the zero-filled value with no message.
    return NoValue();
}

// Appends "%" to the text: "42" gives "42%", and null or empty text gives "%" alone.
ShownValue PercentText(const char* value) {
    ShownValue shown = NoValue();
    shown.kind = SHOWN_TEXT;
    snprintf(shown.text, sizeof(shown.text), "%s%%", OrEmpty(value));
    return shown;
}

// Maps a cartridge type code to a message by exact match: "15" gives IDS_CFG_STANDARD.
ShownValue CartridgeType(const char* type) {
    struct TypeWord {
        const char* type;
        uint16_t message;
    };
    static const TypeWord kTypeWords[] = {
        {"05", IDS_STARTER},
        {"15", IDS_CFG_STANDARD},
        {"25", IDS_CFG_HIGH},
    };
    for (const TypeWord& word : kTypeWords) {
        if (strcmp(OrEmpty(type), word.type) == 0) {
            return Message(word.message);
        }
    }
    // Any other code, including empty text, shows "-".
    return Text("-");
}

// Off only on an exact, case-sensitive match: with offWord "OFF", "OFF" gives IDS_OFF, while
// "off", "ON" and empty text give IDS_ON.
ShownValue SwitchText(const char* value, const char* offWord) {
    return Message(strcmp(OrEmpty(value), OrEmpty(offWord)) == 0 ? IDS_OFF : IDS_ON);
}

// Passes the text and the row's offset to FieldNumber and keeps its result as a number to show.
ShownValue OffsetNumber(const char* value, int32_t offset) {
    ShownValue shown = NoValue();
    shown.kind = SHOWN_NUMBER;
    shown.number = FieldNumber(OrEmpty(value), offset);
    return shown;
}

// Joins readings with "/": readings {12, 0, 7} with count 3 give "12/0/7". A null array, or a
// count of zero or less, leaves the text empty but of kind SHOWN_TEXT.
ShownValue ReadingsLine(const int32_t* readings, int count) {
    ShownValue shown = NoValue();
    shown.kind = SHOWN_TEXT;
    if (readings == nullptr) {
        return shown;
    }
    size_t used = 0;
    for (int k = 0; k < count; ++k) {
        // `used` stays below the buffer size, because the loop breaks before adding a write that
        // did not fit, so `room` is at least 1.
        const size_t room = sizeof(shown.text) - used;
        const int written =
            snprintf(shown.text + used, room, k == 0 ? "%d" : "/%d", static_cast<int>(readings[k]));
        // A cut reading remains at the end of the text, since snprintf has already written its
        // first part.
        if (written < 0 || static_cast<size_t>(written) >= room) {
            break;  // the text is full; snprintf has cut and terminated it
        }
        used += static_cast<size_t>(written);
    }
    return shown;
}

// Fills `out` with one entry per value control and returns how many were written. The tables hold
// 14 supplies values and 51 others, so a capacity of at least 65 receives all of them. A smaller
// capacity keeps the first entries in table order.
int ComposeConfigValues(const ConfigRecords& records, ConfigValue* out, int capacity) {
    // A null array or negative capacity writes nothing, and the function returns 0.
    if (out == nullptr || capacity < 0) {
        capacity = 0;
    }
    int count = 0;

    // Looked up once for all cartridge rows, since every cartridge field lives in the supplies
    // record.
    const void* supplies = TextRecord(records, RECORD_SUPPLIES);
    for (const CartridgeRow& row : kCartridgeRows) {
        const FieldText state = ReadField(supplies, row.stateField);
        Emit(out, capacity, &count, CONFIG_SUPPLIES_PAGE, row.statusControl,
             CartridgeStatus(state.text));
        // A state of "0" shows "-" for the remaining and type values instead of reading their
        // fields; an empty state from a missing record does not match, so it shows "%" and "-".
        if (strcmp(state.text, "0") == 0) {
            Emit(out, capacity, &count, CONFIG_SUPPLIES_PAGE, row.remainingControl, Text("-"));
            if (row.typeControl != 0) {
                Emit(out, capacity, &count, CONFIG_SUPPLIES_PAGE, row.typeControl, Text("-"));
            }
            continue;
        }
        // Every other state, including ones CartridgeStatus leaves blank, shows the remaining
        // field with "%" and the type looked up by CartridgeType.
        Emit(out, capacity, &count, CONFIG_SUPPLIES_PAGE, row.remainingControl,
             PercentText(ReadField(supplies, row.remainingField).text));
        if (row.typeControl != 0) {
            Emit(out, capacity, &count, CONFIG_SUPPLIES_PAGE, row.typeControl,
                 CartridgeType(ReadField(supplies, row.typeField).text));
        }
    }

    // Covers every page after the supplies page, in the order of the table.
    for (const ValueRow& row : kValueRows) {
        Emit(out, capacity, &count, row.page, row.control, RowValue(row, records));
    }
    // Equals the number of entries actually written, at most `capacity`.
    return count;
}
