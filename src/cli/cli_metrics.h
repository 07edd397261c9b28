// The printer's state for Prometheus: the text exposition format 0.0.4 that
// the text-file collectors of windows_exporter and node_exporter read. Names,
// labels and help texts are the program's own and never change with the
// user's language. No Windows headers.
#ifndef TELVANE_CLI_CLI_METRICS_H
#define TELVANE_CLI_CLI_METRICS_H

#include <stddef.h>
#include <stdint.h>

#include "cli/printer_text.h"
#include "model/info_records.h"
#include "model/status_list.h"

// Room for every text FormatMetrics writes: a full status list of codes
// whose every byte grows to an escaped or replaced character included.
enum { METRICS_SIZE = 32768 };

// What was read from the printer: a record that was not read is null, a
// counter reading whose bit is clear did not come (bits past the last
// reading mean nothing). Nothing at all read means
// the printer did not answer.
struct MetricsInput {
    const StatusList* status;
    const SuppliesInfo* supplies;
    const CounterInfo* counters;
    const MachineInfo* machine;
    const ReplacementCounters* replacement;
    uint32_t replacementRead;  // bit k: reading k came
    const ApplicationCounters* application;
    uint32_t applicationRead;
    const CodePageCharacters* codePage;  // the printer's texts; null: ASCII
};

// Writes the metrics as snprintf does (at most capacity - 1 characters and a
// NUL) and returns the length of the whole text. Lines end in LF alone and
// the text is UTF-8. `telvane_printer_up` comes first: 0 and nothing else
// when nothing was read, else 1 and every family that has a sample. A value
// the printer did not give as a number (a level that is no percentage, a
// counter field that is not all digits, a negative counter reading) leaves
// its sample out rather than report a wrong one. Label values are the
// printer's texts read through `codePage`, with backslash, quote and line
// feed escaped; other control characters have no escape in the format and
// become U+FFFD. A status code reported twice is written once.
int FormatMetrics(const MetricsInput& input, char* out, size_t capacity);

#endif
