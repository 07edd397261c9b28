// The metrics as a dashboard asks for them, written out by hand apart from
// the program's own tables: family names in the order they are written, the
// supplies fields behind each cartridge's labels, the state names, and the
// counter fields behind each counter sample; and how a text reads back from
// a label value. For the native tests, the Wine tests and the fuzz target.
#ifndef TELVANE_TESTS_METRICS_NAMES_H
#define TELVANE_TESTS_METRICS_NAMES_H

#include <stddef.h>

#include <string>

#include "model/info_records.h"

const char kUp[] = "telvane_printer_up";
const char kInfo[] = "telvane_printer_info";
const char kSeverity[] = "telvane_status_severity";
const char kCode[] = "telvane_status_code";
const char kTonerLevel[] = "telvane_toner_level_ratio";
const char kTonerState[] = "telvane_toner_state";
const char kImagingLevel[] = "telvane_imaging_cartridge_level_ratio";
const char kImagingState[] = "telvane_imaging_cartridge_state";
const char kPages[] = "telvane_pages_printed_total";
const char kTray[] = "telvane_tray_sheets_printed_total";
const char kSize[] = "telvane_paper_size_sheets_printed_total";
const char kType[] = "telvane_paper_type_sheets_printed_total";
const char kReplacement[] = "telvane_replacement_reading_total";
const char kApplication[] = "telvane_application_reading_total";

// The families in the order they are written.
const char* const kFamilyOrder[] = {
    kUp,           kInfo,  kSeverity, kCode, kTonerLevel, kTonerState,  kImagingLevel,
    kImagingState, kPages, kTray,     kSize, kType,       kReplacement, kApplication};

typedef char Field[INFO_FIELD_SIZE];

// The supplies fields of each cartridge, as the metrics name it.
struct CartridgeFields {
    const char* colour;  // null: the imaging cartridge
    Field SuppliesInfo::*state;
    Field SuppliesInfo::*remain;
};
const CartridgeFields kCartridgeFields[] = {
    {"cyan", &SuppliesInfo::CONSUMETCSTATEC, &SuppliesInfo::CONSUMETCREMAINC},
    {"magenta", &SuppliesInfo::CONSUMETCSTATEM, &SuppliesInfo::CONSUMETCREMAINM},
    {"yellow", &SuppliesInfo::CONSUMETCSTATEY, &SuppliesInfo::CONSUMETCREMAINY},
    {"black", &SuppliesInfo::CONSUMETCSTATEK, &SuppliesInfo::CONSUMETCREMAINK},
    {nullptr, &SuppliesInfo::CONSUMEICSTATE, &SuppliesInfo::CONSUMEICREMAIN},
};
const size_t kCartridgeCount = sizeof kCartridgeFields / sizeof kCartridgeFields[0];

// The state label's values; a state text other than "1".."4" and "0" is
// "other".
const char* const kStateNames[] = {"ready", "low", "end", "life_end", "unknown", "other"};
const size_t kStateCount = sizeof kStateNames / sizeof kStateNames[0];

const char* const kSeverityNames[] = {"ok", "warning", "critical"};

// Each counter field and its sample.
struct CounterSample {
    const char* family;
    const char* label;
    const char* labelValue;
    Field CounterInfo::*field;
};
const CounterSample kCounterSamples[] = {
    {kPages, "kind", "colour", &CounterInfo::COUNTCOLORPRINT},
    {kPages, "kind", "mono", &CounterInfo::COUNTMONOPRINT},
    {kTray, "tray", "1", &CounterInfo::COUNTTRAY1},
    {kSize, "size", "a4", &CounterInfo::COUNTSIZEA4},
    {kSize, "size", "b5", &CounterInfo::COUNTSIZEB5},
    {kSize, "size", "a5", &CounterInfo::COUNTSIZEA5},
    {kSize, "size", "legal", &CounterInfo::COUNTSIZELEGAL},
    {kSize, "size", "letter", &CounterInfo::COUNTSIZELETTER},
    {kSize, "size", "other", &CounterInfo::COUNTSIZEOTHERS},
    {kType, "type", "plain", &CounterInfo::COUNTMEDIAPLAIN},
    {kType, "type", "thick1", &CounterInfo::COUNTMEDIATHICK},
    {kType, "type", "thick2", &CounterInfo::COUNTMEDIATHICK2},
    {kType, "type", "envelope", &CounterInfo::COUNTMEDIAENVELOPE},
    {kType, "type", "letterhead", &CounterInfo::COUNTMEDIALETTERHEAD},
    {kType, "type", "postcard", &CounterInfo::COUNTMEDIAPOSTCARD},
    {kType, "type", "labels", &CounterInfo::COUNTMEDIALABELS},
};
const size_t kCounterSampleCount = sizeof kCounterSamples / sizeof kCounterSamples[0];

// A UTF-8 text as it reads back from a label value: the control characters
// the format has no escape for (U+0000..U+001F but line feed,
// U+007F..U+009F) as U+FFFD.
inline std::string AsLabelValue(const std::string& utf8) {
    const unsigned char kC1Lead = 0xC2;  // U+0080..U+009F are C2 80..C2 9F
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const bool c0 = (c < 0x20 && c != '\n') || c == 0x7F;
        const bool c1 =
            c == kC1Lead && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        if (c0 || c1) {
            out += "\xEF\xBF\xBD";
            i += c1 ? 1 : 0;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

#endif
