// The configuration report: an INI text made of what the configuration
// page shows, composed whole in memory from the records and written once.
// No Windows headers.
#ifndef TELVANE_MODEL_CONFIG_REPORT_H
#define TELVANE_MODEL_CONFIG_REPORT_H

#include <stddef.h>

#include "model/config_items.h"
#include "model/info_records.h"
#include "model/message_text.h"

enum {
    REPORT_ENTRY_COUNT = CONFIG_ITEM_COUNT,
    REPORT_TEXT_SIZE = 256,       // a value, a name (as a control holds them)
    REPORT_FILE_NAME_SIZE = 256,  // the save dialog's file name buffer
    // Every entry at its longest, with its section line: the composed file
    // never needs more.
    REPORT_MAX_SIZE = REPORT_ENTRY_COUNT * (3 * REPORT_TEXT_SIZE + 8)
};

// A text of the report as composed, before it is laid out.
struct IniEntry {
    const char* section;
    const char* key;
    const char* value;
};

// Lays out entries as the profile writer would leave them: "[section]"
// lines in order of first use, key=value lines in order, CR LF after each;
// a repeated key (in one section) takes the later value in place, sections
// of equal name are one. Names lose surrounding blanks; names compare as the
// profile writer compares them (ASCII letters without regard to case).
// Writes at most `capacity` bytes; returns the bytes the whole text needs,
// so a result above `capacity` means it did not fit.
size_t LayOutIni(const IniEntry* entries, int count, char* out, size_t capacity);

// The texts of one item as the page shows them: its section heading, its
// label (for a fixed name, that name twice) and its values joined by ", ",
// cut to `valueRoom` characters. Messages come through `load`.
struct ConfigItemTexts {
    char section[REPORT_TEXT_SIZE];
    char key[REPORT_TEXT_SIZE];
    char value[REPORT_TEXT_SIZE];
};
void ComposeItemTexts(const ConfigItem& item, const InfoRecords& records, LoadMessageFunction load,
                      void* context, size_t valueRoom, ConfigItemTexts* out);

// The whole report of `records` (a null record reads as empty), with the
// texts the configuration page shows, as LayOutIni lays it out: an entry
// per item in the items' order, a blank line after the entries that close a
// group. Returns the size it needs, as LayOutIni does.
size_t ComposeConfigReport(const InfoRecords& records, LoadMessageFunction load, void* context,
                           char* out, size_t capacity);

// The name the save dialog proposes: the serial number followed by ".INI",
// with characters that a file name cannot hold (\ / : * ? " < > | and
// control characters) replaced by "_".
void FormatReportFileName(const char* serial, char* out, size_t size);

#endif
