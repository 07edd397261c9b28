// The configuration page as one table: a row for each value the page shows
// (its page, report section, label, value controls, record fields and value
// rules), the section headings and the captions that belong to no value.
// The page's labels and values, the report's entries and the command line's
// lines all come from these rows. No Windows headers.
#ifndef TELVANE_MODEL_CONFIG_ITEMS_H
#define TELVANE_MODEL_CONFIG_ITEMS_H

#include <stdint.h>

#include "model/config_values.h"
#include "model/info_records.h"

// The seven pages in tab order.
enum ConfigPageIndex {
    CONFIG_SUPPLIES_PAGE = 0,
    CONFIG_COVERAGE_PAGE,
    CONFIG_COUNTER_PAGE,
    CONFIG_PAPER_PAGE,
    CONFIG_MACHINE_PAGE,
    CONFIG_FIRMWARE_PAGE,
    CONFIG_ADJUSTMENT_PAGE,
    CONFIG_TAB_COUNT
};

// A text control of a page and the string it shows.
struct ConfigLabel {
    ConfigPageIndex page;
    int control;
    uint16_t text;
};

// The headings that name the report's sections.
enum ConfigSection {
    SECTION_SUPPLIES,
    SECTION_TOTAL_FACES,
    SECTION_COVERAGE,
    SECTION_CURRENT_CARTRIDGE,
    SECTION_LAST_JOB,
    SECTION_COUNTER,
    SECTION_PAPER_TRAY,
    SECTION_PAPER_SIZE,
    SECTION_PAPER_TYPE,
    SECTION_MACHINE,
    SECTION_FIRMWARE,
    SECTION_TOP_ADJUSTMENT,
    SECTION_LEFT_ADJUSTMENT,
    SECTION_TRANSFER_POWER,
    CONFIG_SECTION_COUNT,
    SECTION_OWN_LABEL = CONFIG_SECTION_COUNT,  // the item's label is its section too
    SECTION_FIXED_NAME                         // the item's fixed name is section and key
};
extern const ConfigLabel kConfigSections[CONFIG_SECTION_COUNT];

// Which record a value comes from.
enum RecordKind {
    RECORD_SUPPLIES,
    RECORD_COUNTERS,
    RECORD_MACHINE,
    RECORD_ADJUSTMENTS,
    RECORD_REPLACEMENT,
    RECORD_APPLICATION
};

enum ValueRule {
    RULE_TEXT,       // the field as received
    RULE_PERCENT,    // the field followed by "%"
    RULE_SWITCH,     // IDS_OFF when the field is exactly `offWord`, else IDS_ON
    RULE_OFFSET,     // the field as a number, minus `offset`
    RULE_READINGS,   // every reading of the record, joined by "/"
    RULE_STATE,      // the cartridge state's word
    RULE_REMAINING,  // "-" for a cartridge of unknown state, else as RULE_PERCENT
    RULE_TYPE        // "-" for a cartridge of unknown state, else the type's word
};

// A field of a text record (RECORD_REPLACEMENT and RECORD_APPLICATION have
// none: their value is the whole record).
struct FieldRef {
    RecordKind record;
    int field;  // index in the record's key table
};

struct ConfigValueSpec {
    int control;
    ValueRule rule;
    FieldRef from;
    int stateField;       // RULE_REMAINING, RULE_TYPE: the cartridge's state field
    int32_t offset;       // RULE_OFFSET
    const char* offWord;  // RULE_SWITCH
};

enum { CONFIG_ITEM_VALUES = 3 };

struct ConfigItem {
    ConfigPageIndex page;
    ConfigSection section;
    int labelControl;       // the label beside the values; 0 for a fixed name
    uint16_t label;         // its string
    const char* fixedName;  // SECTION_FIXED_NAME: the same in every language
    ConfigValueSpec values[CONFIG_ITEM_VALUES];
    int valueCount;
    bool blankLine;  // the report leaves an empty line after the entry
};

enum {
    CONFIG_ITEM_COUNT = 56,
    CONFIG_VALUE_COUNT = 65,   // value controls of the items together
    CONFIG_CAPTION_COUNT = 7,  // labels that belong to no value and name no section
    CONFIG_LABEL_COUNT = 75    // every label control of the seven pages
};

// In the report's order.
extern const ConfigItem kConfigItems[CONFIG_ITEM_COUNT];
extern const ConfigLabel kConfigCaptions[CONFIG_CAPTION_COUNT];

// The string of an item's section heading (its label for SECTION_OWN_LABEL);
// 0 for a fixed name.
uint16_t ConfigSectionText(const ConfigItem& item);

// What value `v` of `item` shows for `records` (a null record reads as all
// empty).
ShownValue ConfigItemValue(const ConfigItem& item, int v, const InfoRecords& records);

// A value control with what it shows.
struct ConfigValue {
    int page;  // ConfigPageIndex
    int control;
    ShownValue shown;
};

// Every value control of the seven pages with what it shows, in the items'
// order. Writes at most `capacity` entries and returns how many it wrote.
int ComposeConfigValues(const InfoRecords& records, ConfigValue* out, int capacity);

// Every label control of the seven pages with its string: captions, section
// headings and the items' labels, each once. Writes at most `capacity`
// entries and returns how many there are.
int ListConfigLabels(ConfigLabel* out, int capacity);

#endif
