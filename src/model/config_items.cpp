/*
 * Describes every label and value control of the configuration page in constant tables and works
 * out each value control's text from the information records. kConfigItems lists the items page by
 * page. Each item carries up to three value specs, each naming a record field and the rule that
 * formats it, along with its section and a blank-line flag. ConfigItemValue copies one field with
 * its own terminator, uses an all-empty record in place of any null pointer, and applies the rule.
 * ComposeConfigValues walks every item's values into an output array, and ListConfigLabels gathers
 * captions, section headings and item labels.
 */
#include "model/config_items.h"

#include <string.h>

#include "model/request_values.h"
#include "resources/resource.h"

// Indexed by ConfigSection in ConfigSectionText, so the rows must stay in that enum's order. Each
// row gives the page, the heading control and its string.
const ConfigLabel kConfigSections[CONFIG_SECTION_COUNT] = {
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_HEADING, IDS_CFG_HEADING_SUPPLIES_STATUS},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_FACES_HEADING,
     IDS_CFG_NORMALIZED_TOTAL_FACES_COUNTER},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_COVERAGE_INFO_HEADING,
     IDS_CFG_NORMALIZED_COVERAGE_INFORMATION},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_CURRENT_HEADING, IDS_CFG_CURRENT_TONER_CARTRIDGE_COVERAGE},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_JOB_HEADING, IDS_CFG_LAST_JOB},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_HEADING, IDS_CFG_HEADING_COUNTER},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_TRAY_HEADING, IDS_CFG_SHEETS_PRINTED_BY_PAPER_TRAY},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_HEADING, IDS_CFG_SHEETS_PRINTED_BY_PAPER_SIZE},
    {CONFIG_PAPER_PAGE, IDC_PAPER_TYPE_HEADING, IDS_CFG_SHEETS_PRINTED_BY_PAPER_TYPE},
    {CONFIG_MACHINE_PAGE, IDC_MACHINE_HEADING, IDS_CFG_HEADING_MACHINE_SETTING},
    {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_HEADING, IDS_CFG_HEADING_FIRMWARE_VERSION},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_HEADING, IDS_TOP_ADJUSTMENT},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_LEFT_HEADING, IDS_CFG_LEFT_ADJUSTMENT},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_HEADING, IDS_CFG_TRANSFER_POWER},
};

// Page headings that are no report section, column heads and notes.
const ConfigLabel kConfigCaptions[CONFIG_CAPTION_COUNT] = {
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_STATUS_LABEL, IDS_STATUS},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_REMAINING_LABEL, IDS_CFG_REMAINING},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_TYPE_LABEL, IDS_CFG_CARTRIDGE_TYPE},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_HEADING, IDS_CFG_HEADING_COVERAGE_INFORMATION},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_NORMALIZATION_NOTE,
     IDS_LCD_NORMALIZATION_ALL_SIZES_CONVERTED_TO},
    {CONFIG_PAPER_PAGE, IDC_PAPER_HEADING, IDS_CFG_HEADING_PAPER},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_HEADING, IDS_CFG_HEADING_ADJUSTMENT},
};

namespace {

// ---- Fields and value rules, as the rows below name them ----

#define SUPPLY(key)                                          \
    FieldRef {                                               \
        RECORD_SUPPLIES, INFO_FIELD_INDEX(SuppliesInfo, key) \
    }
// Like SUPPLY, these pair a record with a field's index inside it, so the rows below name fields
// by the record's own member names.
#define COUNTER(key)                                        \
    FieldRef {                                              \
        RECORD_COUNTERS, INFO_FIELD_INDEX(CounterInfo, key) \
    }
#define MACHINE(key)                                       \
    FieldRef {                                             \
        RECORD_MACHINE, INFO_FIELD_INDEX(MachineInfo, key) \
    }
#define ADJUSTMENT(key)                                           \
    FieldRef {                                                    \
        RECORD_ADJUSTMENTS, INFO_FIELD_INDEX(AdjustmentInfo, key) \
    }
// A bare field index with no record: Remaining and Type always read their state field from the
// supplies record, through StateUnknown.
#define STATE_OF(key) INFO_FIELD_INDEX(SuppliesInfo, key)

// Rules that need no state field, offset or off word get zero, zero and null.
constexpr ConfigValueSpec Spec(int control, ValueRule rule, FieldRef from) {
    return {control, rule, from, 0, 0, nullptr};
}
constexpr ConfigValueSpec Text(int control, FieldRef from) {
    return Spec(control, RULE_TEXT, from);
}
constexpr ConfigValueSpec Percent(int control, FieldRef from) {
    return Spec(control, RULE_PERCENT, from);
}
// `offWord` is compared with the whole field exactly, so only that spelling shows Off.
constexpr ConfigValueSpec Switch(int control, FieldRef from, const char* offWord) {
    return {control, RULE_SWITCH, from, 0, 0, offWord};
}
// The offset is subtracted from the field's number: a field "12" with an offset of 5 shows 7.
constexpr ConfigValueSpec Offset(int control, FieldRef from, int32_t offset) {
    return {control, RULE_OFFSET, from, 0, offset, nullptr};
}
// Field 0 is never read, because ConfigItemValue turns readings into a line before it copies any
// field.
constexpr ConfigValueSpec Readings(int control, RecordKind record) {
    return Spec(control, RULE_READINGS, FieldRef{record, 0});
}
constexpr ConfigValueSpec State(int control, FieldRef from) {
    return Spec(control, RULE_STATE, from);
}
// `stateField` names the cartridge's state field, so a cartridge of unknown state shows "-" here
// instead of its level.
constexpr ConfigValueSpec Remaining(int control, FieldRef from, int stateField) {
    return {control, RULE_REMAINING, from, stateField, 0, nullptr};
}
constexpr ConfigValueSpec Type(int control, FieldRef from, int stateField) {
    return {control, RULE_TYPE, from, stateField, 0, nullptr};
}
// Fills the unused value slots of an item. Its control 0 is what Cartridge tests to tell whether a
// type exists. No caller reads past valueCount, so these slots are never shown.
constexpr ConfigValueSpec kNoValue = {0, RULE_TEXT, {RECORD_SUPPLIES, 0}, 0, 0, nullptr};

// The items' blank-line flags, spelled out so each row reads plainly.
const bool BLANK_LINE = true;
const bool NO_BLANK_LINE = false;

// An item with one value beside its label.
constexpr ConfigItem Item(ConfigPageIndex page, ConfigSection section, int labelControl,
                          uint16_t label, ConfigValueSpec value, bool blankLine) {
    // One value, so valueCount is 1 and the two spare slots hold kNoValue. A null fixed name means
    // the label string is used.
    return {page, section, labelControl, label, nullptr, {value, kNoValue, kNoValue}, 1, blankLine};
}

// A cartridge of the supplies page: state, remaining level and, for a toner,
// its type.
constexpr ConfigItem Cartridge(int labelControl, uint16_t label, ConfigValueSpec state,
                               ConfigValueSpec remaining, ConfigValueSpec type, bool blankLine) {
    // Three values when the type spec has a control and two otherwise. The imaging cartridge
    // passes kNoValue, so only its state and remaining controls are filled.
    return {CONFIG_SUPPLIES_PAGE,     SECTION_SUPPLIES,          labelControl, label, nullptr,
            {state, remaining, type}, type.control != 0 ? 3 : 2, blankLine};
}

// A line of readings whose fixed name is its section and its key.
constexpr ConfigItem Named(const char* name, ConfigValueSpec value) {
    // No label control and no label string: ListConfigLabels skips these lines, and the fixed name
    // takes the place of a label.
    return {CONFIG_COUNTER_PAGE, SECTION_FIXED_NAME, 0, 0, name, {value, kNoValue, kNoValue}, 1,
            BLANK_LINE};
}

// Machine settings that read "OFF" (toner low message: "0") when off.
const char kOffWord[] = "OFF";
// Exact comparison: " 0" or "00" would show On.
const char kOffDigit[] = "0";

}  // namespace

// clang-format off
const ConfigItem kConfigItems[CONFIG_ITEM_COUNT] = {
    // Supplies Status page
    Cartridge(IDC_SUPPLIES_CYAN_LABEL, IDS_CFG_TONER_CARTRIDGE_CYAN,
              State(IDC_SUPPLIES_CYAN_STATUS, SUPPLY(CONSUMETCSTATEC)),
              Remaining(IDC_SUPPLIES_CYAN_REMAINING, SUPPLY(CONSUMETCREMAINC), STATE_OF(CONSUMETCSTATEC)),
              Type(IDC_SUPPLIES_CYAN_TYPE, SUPPLY(CONSUMETCTYPEC), STATE_OF(CONSUMETCSTATEC)),
              NO_BLANK_LINE),
    Cartridge(IDC_SUPPLIES_MAGENTA_LABEL, IDS_CFG_TONER_CARTRIDGE_MAGENTA,
              State(IDC_SUPPLIES_MAGENTA_STATUS, SUPPLY(CONSUMETCSTATEM)),
              Remaining(IDC_SUPPLIES_MAGENTA_REMAINING, SUPPLY(CONSUMETCREMAINM), STATE_OF(CONSUMETCSTATEM)),
              Type(IDC_SUPPLIES_MAGENTA_TYPE, SUPPLY(CONSUMETCTYPEM), STATE_OF(CONSUMETCSTATEM)),
              NO_BLANK_LINE),
    Cartridge(IDC_SUPPLIES_YELLOW_LABEL, IDS_CFG_TONER_CARTRIDGE_YELLOW,
              State(IDC_SUPPLIES_YELLOW_STATUS, SUPPLY(CONSUMETCSTATEY)),
              Remaining(IDC_SUPPLIES_YELLOW_REMAINING, SUPPLY(CONSUMETCREMAINY), STATE_OF(CONSUMETCSTATEY)),
              Type(IDC_SUPPLIES_YELLOW_TYPE, SUPPLY(CONSUMETCTYPEY), STATE_OF(CONSUMETCSTATEY)),
              NO_BLANK_LINE),
    Cartridge(IDC_SUPPLIES_BLACK_LABEL, IDS_CFG_TONER_CARTRIDGE_BLACK,
              State(IDC_SUPPLIES_BLACK_STATUS, SUPPLY(CONSUMETCSTATEK)),
              Remaining(IDC_SUPPLIES_BLACK_REMAINING, SUPPLY(CONSUMETCREMAINK), STATE_OF(CONSUMETCSTATEK)),
              Type(IDC_SUPPLIES_BLACK_TYPE, SUPPLY(CONSUMETCTYPEK), STATE_OF(CONSUMETCSTATEK)),
              NO_BLANK_LINE),
    // The imaging cartridge has no type control.
    Cartridge(IDC_SUPPLIES_IC_LABEL, IDS_CFG_IMAGING_CARTRIDGE,
              State(IDC_SUPPLIES_IC_STATUS, SUPPLY(CONSUMEICSTATE)),
              Remaining(IDC_SUPPLIES_IC_REMAINING, SUPPLY(CONSUMEICREMAIN), STATE_OF(CONSUMEICSTATE)),
              kNoValue, BLANK_LINE),

    // Coverage Information page
    Item(CONFIG_COVERAGE_PAGE, SECTION_TOTAL_FACES, IDC_COVERAGE_TOTAL_COLOR_LABEL, IDS_CFG_COLOR_FACES_PRINTED,
         Text(IDC_COVERAGE_TOTAL_COLOR_VALUE, SUPPLY(COVERAGETOTALCOLOR)), NO_BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_TOTAL_FACES, IDC_COVERAGE_TOTAL_MONO_LABEL, IDS_CFG_MONOCHROME_FACES_PRINTED,
         Text(IDC_COVERAGE_TOTAL_MONO_VALUE, SUPPLY(COVERAGETOTALMONO)), NO_BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_TOTAL_FACES, IDC_COVERAGE_TOTAL_LABEL, IDS_CFG_TOTAL,
         Text(IDC_COVERAGE_TOTAL_VALUE, SUPPLY(COVERAGETOTAL)), BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_COVERAGE, IDC_COVERAGE_COLOR_LABEL, IDS_CFG_COLOR,
         Text(IDC_COVERAGE_COLOR_VALUE, SUPPLY(COVERAGECOLOR)), NO_BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_COVERAGE, IDC_COVERAGE_MONO_LABEL, IDS_CFG_MONOCHROME,
         Text(IDC_COVERAGE_MONO_VALUE, SUPPLY(COVERAGEMONO)), BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_CURRENT_CARTRIDGE, IDC_COVERAGE_AVERAGE_C_LABEL, IDS_CFG_AVERAGE_CYAN,
         Percent(IDC_COVERAGE_AVERAGE_C_VALUE, SUPPLY(COVERAGEAVERAGEC)), NO_BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_CURRENT_CARTRIDGE, IDC_COVERAGE_AVERAGE_M_LABEL, IDS_CFG_AVERAGE_MAGENTA,
         Percent(IDC_COVERAGE_AVERAGE_M_VALUE, SUPPLY(COVERAGEAVERAGEM)), NO_BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_CURRENT_CARTRIDGE, IDC_COVERAGE_AVERAGE_Y_LABEL, IDS_CFG_AVERAGE_YELLOW,
         Percent(IDC_COVERAGE_AVERAGE_Y_VALUE, SUPPLY(COVERAGEAVERAGEY)), NO_BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_CURRENT_CARTRIDGE, IDC_COVERAGE_AVERAGE_K_LABEL, IDS_CFG_AVERAGE_BLACK,
         Percent(IDC_COVERAGE_AVERAGE_K_VALUE, SUPPLY(COVERAGEAVERAGEK)), BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_LAST_JOB, IDC_COVERAGE_LAST_C_LABEL, IDS_CFG_AVERAGE_CYAN,
         Percent(IDC_COVERAGE_LAST_C_VALUE, SUPPLY(COVERAGELASTC)), NO_BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_LAST_JOB, IDC_COVERAGE_LAST_M_LABEL, IDS_CFG_AVERAGE_MAGENTA,
         Percent(IDC_COVERAGE_LAST_M_VALUE, SUPPLY(COVERAGELASTM)), NO_BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_LAST_JOB, IDC_COVERAGE_LAST_Y_LABEL, IDS_CFG_AVERAGE_YELLOW,
         Percent(IDC_COVERAGE_LAST_Y_VALUE, SUPPLY(COVERAGELASTY)), NO_BLANK_LINE),
    Item(CONFIG_COVERAGE_PAGE, SECTION_LAST_JOB, IDC_COVERAGE_LAST_K_LABEL, IDS_CFG_AVERAGE_BLACK,
         Percent(IDC_COVERAGE_LAST_K_VALUE, SUPPLY(COVERAGELASTK)), BLANK_LINE),

    // Counter page
    Item(CONFIG_COUNTER_PAGE, SECTION_COUNTER, IDC_COUNTER_TOTAL_LABEL, IDS_CFG_TOTAL_FACES_COUNTER,
         Text(IDC_COUNTER_TOTAL_VALUE, COUNTER(COUNTTOTAL)), NO_BLANK_LINE),
    Item(CONFIG_COUNTER_PAGE, SECTION_COUNTER, IDC_COUNTER_COLOR_LABEL, IDS_CFG_COLOR_FACES,
         Text(IDC_COUNTER_COLOR_VALUE, COUNTER(COUNTCOLORPRINT)), NO_BLANK_LINE),
    Item(CONFIG_COUNTER_PAGE, SECTION_COUNTER, IDC_COUNTER_MONO_LABEL, IDS_CFG_MONOCHROME_FACES,
         Text(IDC_COUNTER_MONO_VALUE, COUNTER(COUNTMONOPRINT)), BLANK_LINE),
    Item(CONFIG_COUNTER_PAGE, SECTION_PAPER_TRAY, IDC_COUNTER_TRAY1_LABEL, IDS_TRAY1,
         Text(IDC_COUNTER_TRAY1_VALUE, COUNTER(COUNTTRAY1)), BLANK_LINE),
    Named("Replacement", Readings(IDC_COUNTER_REPLACEMENT_LINE, RECORD_REPLACEMENT)),
    Named("Application Counter", Readings(IDC_COUNTER_APPLICATION_LINE, RECORD_APPLICATION)),

    // Paper page
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_SIZE, IDC_PAPER_SIZE_A4_LABEL, IDS_CFG_A4,
         Text(IDC_PAPER_SIZE_A4_VALUE, COUNTER(COUNTSIZEA4)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_SIZE, IDC_PAPER_SIZE_B5_LABEL, IDS_CFG_B5_JIS,
         Text(IDC_PAPER_SIZE_B5_VALUE, COUNTER(COUNTSIZEB5)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_SIZE, IDC_PAPER_SIZE_A5_LABEL, IDS_CFG_A5,
         Text(IDC_PAPER_SIZE_A5_VALUE, COUNTER(COUNTSIZEA5)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_SIZE, IDC_PAPER_SIZE_LEGAL_LABEL, IDS_CFG_LEGAL,
         Text(IDC_PAPER_SIZE_LEGAL_VALUE, COUNTER(COUNTSIZELEGAL)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_SIZE, IDC_PAPER_SIZE_LETTER_LABEL, IDS_CFG_LETTER,
         Text(IDC_PAPER_SIZE_LETTER_VALUE, COUNTER(COUNTSIZELETTER)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_SIZE, IDC_PAPER_SIZE_OTHERS_LABEL, IDS_CFG_OTHERS,
         Text(IDC_PAPER_SIZE_OTHERS_VALUE, COUNTER(COUNTSIZEOTHERS)), BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_TYPE, IDC_PAPER_MEDIA_PLAIN_LABEL, IDS_PLAIN_PAPER,
         Text(IDC_PAPER_MEDIA_PLAIN_VALUE, COUNTER(COUNTMEDIAPLAIN)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_TYPE, IDC_PAPER_MEDIA_THICK1_LABEL, IDS_THICK1,
         Text(IDC_PAPER_MEDIA_THICK1_VALUE, COUNTER(COUNTMEDIATHICK)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_TYPE, IDC_PAPER_MEDIA_THICK2_LABEL, IDS_THICK2,
         Text(IDC_PAPER_MEDIA_THICK2_VALUE, COUNTER(COUNTMEDIATHICK2)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_TYPE, IDC_PAPER_MEDIA_ENVELOPE_LABEL, IDS_ENVELOPE,
         Text(IDC_PAPER_MEDIA_ENVELOPE_VALUE, COUNTER(COUNTMEDIAENVELOPE)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_TYPE, IDC_PAPER_MEDIA_LETTERHEAD_LABEL, IDS_CFG_LETTERHEAD,
         Text(IDC_PAPER_MEDIA_LETTERHEAD_VALUE, COUNTER(COUNTMEDIALETTERHEAD)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_TYPE, IDC_PAPER_MEDIA_POSTCARD_LABEL, IDS_POSTCARD,
         Text(IDC_PAPER_MEDIA_POSTCARD_VALUE, COUNTER(COUNTMEDIAPOSTCARD)), NO_BLANK_LINE),
    Item(CONFIG_PAPER_PAGE, SECTION_PAPER_TYPE, IDC_PAPER_MEDIA_LABELS_LABEL, IDS_LABELS,
         Text(IDC_PAPER_MEDIA_LABELS_VALUE, COUNTER(COUNTMEDIALABELS)), BLANK_LINE),

    // Machine Setting page
    Item(CONFIG_MACHINE_PAGE, SECTION_MACHINE, IDC_MACHINE_SERIAL_LABEL, IDS_CFG_SERIAL_NUMBER,
         Text(IDC_MACHINE_SERIAL_VALUE, MACHINE(MACHINESERIAL)), NO_BLANK_LINE),
    Item(CONFIG_MACHINE_PAGE, SECTION_MACHINE, IDC_MACHINE_ENERGY_SAVE_LABEL, IDS_CFG_ENERGY_SAVE_MODE_MIN,
         Text(IDC_MACHINE_ENERGY_SAVE_VALUE, MACHINE(MACHINEENERGYSAVE)), NO_BLANK_LINE),
    Item(CONFIG_MACHINE_PAGE, SECTION_MACHINE, IDC_MACHINE_AUTO_CONTINUE_LABEL, IDS_AUTO_CONTINUE,
         Switch(IDC_MACHINE_AUTO_CONTINUE_VALUE, MACHINE(MACHINEAUTOCONTO), kOffWord), NO_BLANK_LINE),
    Item(CONFIG_MACHINE_PAGE, SECTION_MACHINE, IDC_MACHINE_TONER_OUT_STOP_LABEL, IDS_TONER_OUT_STOP,
         Switch(IDC_MACHINE_TONER_OUT_STOP_VALUE, MACHINE(MACHINETONEREMPTY), kOffWord), NO_BLANK_LINE),
    Item(CONFIG_MACHINE_PAGE, SECTION_MACHINE, IDC_MACHINE_TONER_LOW_MESSAGE_LABEL, IDS_TONER_LOW_MESSAGE,
         Switch(IDC_MACHINE_TONER_LOW_MESSAGE_VALUE, SUPPLY(TONERLOWMSG), kOffDigit), BLANK_LINE),

    // Firmware Version page
    Item(CONFIG_FIRMWARE_PAGE, SECTION_FIRMWARE, IDC_FIRMWARE_ENGINE_LABEL, IDS_CFG_ENGINE,
         Text(IDC_FIRMWARE_ENGINE_VALUE, MACHINE(MACHINEVERSIONENGINE)), NO_BLANK_LINE),
    Item(CONFIG_FIRMWARE_PAGE, SECTION_FIRMWARE, IDC_FIRMWARE_BOOT_LABEL, IDS_CFG_BOOT_CODE,
         Text(IDC_FIRMWARE_BOOT_VALUE, MACHINE(MACHINEVERSIONBOOT)), NO_BLANK_LINE),
    Item(CONFIG_FIRMWARE_PAGE, SECTION_FIRMWARE, IDC_FIRMWARE_CONTROLLER_LABEL, IDS_CFG_CONTROLLER,
         Text(IDC_FIRMWARE_CONTROLLER_VALUE, MACHINE(MACHINEVERSIONFW)), BLANK_LINE),

    // Adjustment page: its heading is no section; the group labels are. The
    // back-side values are not shown: their controls stay empty.
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_TOP_ADJUSTMENT, IDC_ADJUSTMENT_TOP_PLAIN_LABEL, IDS_PLAIN_PAPER,
         Offset(IDC_ADJUSTMENT_TOP_PLAIN_VALUE, ADJUSTMENT(ADJTOPPLAIN), TOP_LEFT_OFFSET), NO_BLANK_LINE),
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_TOP_ADJUSTMENT, IDC_ADJUSTMENT_TOP_THICK_LABEL, IDS_THICK_PAPER,
         Offset(IDC_ADJUSTMENT_TOP_THICK_VALUE, ADJUSTMENT(ADJTOPTHICK), TOP_LEFT_OFFSET), NO_BLANK_LINE),
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_TOP_ADJUSTMENT, IDC_ADJUSTMENT_TOP_ENVELOPE_LABEL, IDS_ENVELOPE,
         Offset(IDC_ADJUSTMENT_TOP_ENVELOPE_VALUE, ADJUSTMENT(ADJTOPENVELOPE), TOP_LEFT_OFFSET), BLANK_LINE),
    // The left adjustment and the image parameter have no blank line after
    // them; the image parameter's label is both its section and its key.
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_LEFT_ADJUSTMENT, IDC_ADJUSTMENT_LEFT_FRONT_LABEL, IDS_TRAY1_SIMPLEX_SIDE,
         Offset(IDC_ADJUSTMENT_LEFT_FRONT_VALUE, ADJUSTMENT(ADJLEFTFRONT), TOP_LEFT_OFFSET), NO_BLANK_LINE),
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_OWN_LABEL, IDC_ADJUSTMENT_IMAGE_LABEL, IDS_IMAGE_ADJ_PARAM,
         Text(IDC_ADJUSTMENT_IMAGE_VALUE, ADJUSTMENT(ADJIMAGE)), NO_BLANK_LINE),
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_TRANSFER_POWER, IDC_ADJUSTMENT_TRANSFER_PLAIN_LABEL, IDS_PLAIN_PAPER,
         Offset(IDC_ADJUSTMENT_TRANSFER_PLAIN_VALUE, ADJUSTMENT(ADJTRANSPLAINFRONT), TRANSFER_OFFSET), NO_BLANK_LINE),
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_TRANSFER_POWER, IDC_ADJUSTMENT_TRANSFER_THICK1_LABEL, IDS_THICK1,
         Offset(IDC_ADJUSTMENT_TRANSFER_THICK1_VALUE, ADJUSTMENT(ADJTRANSTHICK1), TRANSFER_OFFSET), NO_BLANK_LINE),
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_TRANSFER_POWER, IDC_ADJUSTMENT_TRANSFER_THICK2_LABEL, IDS_THICK2,
         Offset(IDC_ADJUSTMENT_TRANSFER_THICK2_VALUE, ADJUSTMENT(ADJTRANSTHICK2), TRANSFER_OFFSET), NO_BLANK_LINE),
    // The report lists envelope before postcard.
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_TRANSFER_POWER, IDC_ADJUSTMENT_TRANSFER_ENVELOPE_LABEL, IDS_ENVELOPE,
         Offset(IDC_ADJUSTMENT_TRANSFER_ENVELOPE_VALUE, ADJUSTMENT(ADJTRANSENVELOPE), TRANSFER_OFFSET), NO_BLANK_LINE),
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_TRANSFER_POWER, IDC_ADJUSTMENT_TRANSFER_POSTCARD_LABEL, IDS_POSTCARD,
         Offset(IDC_ADJUSTMENT_TRANSFER_POSTCARD_VALUE, ADJUSTMENT(ADJTRANSPOSTCARD), TRANSFER_OFFSET), NO_BLANK_LINE),
    Item(CONFIG_ADJUSTMENT_PAGE, SECTION_TRANSFER_POWER, IDC_ADJUSTMENT_TRANSFER_LABELS_LABEL, IDS_LABELS,
         Offset(IDC_ADJUSTMENT_TRANSFER_LABELS_VALUE, ADJUSTMENT(ADJTRANSLABEL), TRANSFER_OFFSET), BLANK_LINE),
};
// clang-format on

namespace {

// Stand-ins for records that are not there.
const SuppliesInfo kNoSupplies = {};
// Zero-initialised, so a null record reads with every text field empty and every reading 0.
const CounterInfo kNoCounters = {};
const MachineInfo kNoMachine = {};
const AdjustmentInfo kNoAdjustments = {};
const ReplacementCounters kNoReplacement = {};
const ApplicationCounters kNoApplication = {};

// Text fields only; the default branch also serves the adjustment record. Readings never come here
// because ConfigItemValue routes RULE_READINGS through ReadingsOf first.
const void* TextRecord(const InfoRecords& records, RecordKind record) {
    switch (record) {
        case RECORD_SUPPLIES:
            return records.supplies ? static_cast<const void*>(records.supplies) : &kNoSupplies;
        case RECORD_COUNTERS:
            return records.counters ? static_cast<const void*>(records.counters) : &kNoCounters;
        case RECORD_MACHINE:
            return records.machine ? static_cast<const void*>(records.machine) : &kNoMachine;
        case RECORD_ADJUSTMENTS:
        default:
            return records.adjustments ? static_cast<const void*>(records.adjustments)
                                       : &kNoAdjustments;
    }
}

// A field copied out with a terminator of its own, so that a field filled
// to its last byte is still read no further than its 32 bytes.
struct FieldText {
    // One byte beyond the 32-byte field, for the terminator.
    char text[INFO_FIELD_SIZE + 1];
};

FieldText ReadField(const InfoRecords& records, RecordKind record, int field) {
    FieldText out;
    // Exactly INFO_FIELD_SIZE bytes are copied, whatever the field holds. The terminator written
    // next ends even a field with no zero byte of its own.
    memcpy(out.text, InfoField(TextRecord(records, record), field), INFO_FIELD_SIZE);
    out.text[INFO_FIELD_SIZE] = '\0';
    return out;
}

// Any record kind other than RECORD_REPLACEMENT reads the application counters. Readings 3, -1 and
// 0 would show "3/-1/0".
ShownValue ReadingsOf(const InfoRecords& records, RecordKind record) {
    if (record == RECORD_REPLACEMENT) {
        const ReplacementCounters* counters =
            records.replacement ? records.replacement : &kNoReplacement;
        return ReadingsLine(counters->readings, REPLACEMENT_READING_COUNT);
    }
    const ApplicationCounters* counters =
        records.application ? records.application : &kNoApplication;
    return ReadingsLine(counters->readings, APPLICATION_READING_COUNT);
}

// A cartridge of unknown state shows "-" for its level and type.
bool StateUnknown(const InfoRecords& records, int stateField) {
    // The state is always read from the supplies record, missing or not, whichever record the
    // value itself comes from.
    return ReadCartridgeState(ReadField(records, RECORD_SUPPLIES, stateField).text) ==
           CARTRIDGE_UNKNOWN;
}

}  // namespace

// An item whose section is SECTION_OWN_LABEL uses its own label as its heading; any other section
// outside kConfigSections gives 0, meaning no string.
uint16_t ConfigSectionText(const ConfigItem& item) {
    if (item.section == SECTION_OWN_LABEL) {
        return item.label;
    }
    if (item.section >= 0 && item.section < CONFIG_SECTION_COUNT) {
        return kConfigSections[item.section].text;
    }
    return 0;
}

ShownValue ConfigItemValue(const ConfigItem& item, int v, const InfoRecords& records) {
    // An index outside the item's used values, or beyond the array itself, gives empty text
    // instead of reading a spare or foreign slot.
    if (v < 0 || v >= item.valueCount || v >= CONFIG_ITEM_VALUES) {
        return PlainText("");
    }
    const ConfigValueSpec& spec = item.values[v];
    // Readings come before ReadField because their FieldRef carries no real field.
    if (spec.rule == RULE_READINGS) {
        return ReadingsOf(records, spec.from.record);
    }
    // Every other rule formats this one field; a missing record reads as an empty field here.
    const FieldText field = ReadField(records, spec.from.record, spec.from.field);
    switch (spec.rule) {
        case RULE_PERCENT:
            return PercentText(field.text);
        case RULE_SWITCH:
            return SwitchText(field.text, spec.offWord);
        case RULE_OFFSET:
            return OffsetNumber(field.text, spec.offset);
        case RULE_STATE:
            return CartridgeStatus(field.text);
        case RULE_REMAINING:
            // The level and the type depend on the state field, not on their own fields. When
            // cyan's state reads as unknown, its remaining control and its type control both show
            // "-", while its status control still shows CartridgeStatus of that same state. A
            // known state with a level field of "45" shows "45%".
            return StateUnknown(records, spec.stateField) ? PlainText("-")
                                                          : PercentText(field.text);
        case RULE_TYPE:
            return StateUnknown(records, spec.stateField) ? PlainText("-")
                                                          : CartridgeType(field.text);
        // Plain text shows the field up to its first zero byte, at most 32 characters.
        case RULE_TEXT:
        case RULE_READINGS:
        default:
            return PlainText(field.text);
    }
}

// A null `out` or a negative capacity writes nothing and returns 0. Values come in table order;
// the full table gives 65 of them. A capacity of 2 writes only cyan's status and remaining and
// returns 2, because the count stops at capacity.
int ComposeConfigValues(const InfoRecords& records, ConfigValue* out, int capacity) {
    if (out == nullptr || capacity < 0) {
        capacity = 0;
    }
    int count = 0;
    for (const ConfigItem& item : kConfigItems) {
        // The capacity check sits in the inner loop, so a full array stops within an item, and
        // each later item then adds nothing.
        for (int v = 0; v < item.valueCount && count < capacity; ++v) {
            ConfigValue& value = out[count++];
            value.page = item.page;
            value.control = item.values[v].control;
            value.shown = ConfigItemValue(item, v, records);
        }
    }
    return count;
}

// Unlike ComposeConfigValues, this counts every label even past capacity, so a call with a null
// `out` returns the full count. That is 75 labels: 7 captions, 14 sections and 54 item labels.
// Labels come in that order.
int ListConfigLabels(ConfigLabel* out, int capacity) {
    if (out == nullptr || capacity < 0) {
        capacity = 0;
    }
    int count = 0;
    auto add = [&](const ConfigLabel& label) {
        if (count < capacity) {
            out[count] = label;
        }
        ++count;
    };
    for (const ConfigLabel& caption : kConfigCaptions) {
        add(caption);
    }
    for (const ConfigLabel& section : kConfigSections) {
        add(section);
    }
    for (const ConfigItem& item : kConfigItems) {
        // Fixed-name lines have label control 0 and are left out, which is why the 56 items give
        // only 54 labels.
        if (item.labelControl != 0) {
            add(ConfigLabel{item.page, item.labelControl, item.label});
        }
    }
    return count;
}
