// The configuration report: an INI text made of what the configuration
// page's controls show, composed whole in memory and written once. No
// Windows headers.
#ifndef TELVANE_INFO_CONFIG_REPORT_H
#define TELVANE_INFO_CONFIG_REPORT_H

#include <stddef.h>

enum {
    REPORT_ENTRY_COUNT = 56,
    REPORT_TEXT_SIZE = 256,       // a control's text, a value, a name
    REPORT_FILE_NAME_SIZE = 256,  // the save dialog's file name buffer
    // Every entry at its longest, with its section line: the composed file
    // never needs more.
    REPORT_MAX_SIZE = REPORT_ENTRY_COUNT * (3 * REPORT_TEXT_SIZE + 8)
};

// A control of one configuration page (page index as in config_values.h).
struct PageControl {
    int page;
    int control;
};

// One entry of the report: its section, key and value come from controls;
// `fixedName`, when set, is both section and key instead. The value joins
// the texts of `valueCount` controls with ", " and, with `blankLine`, ends in
// CR LF, which leaves an empty line after the entry.
struct ReportRow {
    PageControl section;
    PageControl key;
    const char* fixedName;
    PageControl values[3];
    int valueCount;
    bool blankLine;
};

extern const ReportRow kReportRows[REPORT_ENTRY_COUNT];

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

// Reads the current text of `control` on configuration page `page` into
// `out` (`size` bytes, always NUL-terminated).
typedef void (*ReadControlText)(void* context, int page, int control, char* out, int size);

// The whole report from the controls' texts, as LayOutIni lays it out.
size_t ComposeConfigReport(ReadControlText read, void* context, char* out, size_t capacity);

// The name the save dialog proposes: the serial number followed by ".INI",
// with characters that a file name cannot hold (\ / : * ? " < > | and
// control characters) replaced by "_".
void FormatReportFileName(const char* serial, char* out, size_t size);

#endif
