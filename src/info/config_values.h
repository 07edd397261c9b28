// What each value control of the configuration page shows, worked out from
// the information records alone: record in, text out. The page only puts
// these into its controls. No Windows headers.
#ifndef TELVANE_INFO_CONFIG_VALUES_H
#define TELVANE_INFO_CONFIG_VALUES_H

#include <stdint.h>

#include "info/info_records.h"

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

enum ShownKind {
    SHOWN_NOTHING,  // the control keeps the text it has
    SHOWN_TEXT,     // `text`
    SHOWN_MESSAGE,  // string `message` of the string table
    SHOWN_NUMBER    // `number`, shown as a signed decimal
};

enum { SHOWN_TEXT_SIZE = 256, CONFIG_VALUE_COUNT = 65 };

struct ShownValue {
    ShownKind kind;
    uint16_t message;
    int32_t number;
    char text[SHOWN_TEXT_SIZE];
};

// The records a page is filled from; a null record reads as all empty.
struct ConfigRecords {
    const SuppliesInfo* supplies;
    const CounterInfo* counters;
    const MachineInfo* machine;
    const AdjustmentInfo* adjustments;
    const ReplacementCounters* replacement;
    const ApplicationCounters* application;
};

struct ConfigValue {
    int page;  // ConfigPageIndex
    int control;
    ShownValue shown;
};

// Every value control of the seven pages with what it shows, in the order
// the pages are filled (supplies, coverage, counter, paper, machine,
// firmware, adjustment; within a page in the order of its rules). Writes at
// most `capacity` entries and returns how many it wrote.
int ComposeConfigValues(const ConfigRecords& records, ConfigValue* out, int capacity);

// The single rules, each for one kind of value.
ShownValue CartridgeStatus(const char* state);  // "1".."4", "0"; else nothing
ShownValue PercentText(const char* value);      // value followed by "%"
ShownValue CartridgeType(const char* type);     // "05", "15", "25"; else "-"
// `offWord` exactly: string 11 "Off"; anything else string 10 "On".
ShownValue SwitchText(const char* value, const char* offWord);
// The field read as atol reads it, minus `offset`, as a number; values
// beyond 32 bits stop at the nearest limit.
ShownValue OffsetNumber(const char* value, int32_t offset);
// Readings as signed decimals joined by "/".
ShownValue ReadingsLine(const int32_t* readings, int count);

#endif
