// The monitoring check of the command-line companion, as the common
// monitoring engines run plugins: an exit code, one line naming what is
// wrong, and performance data after "|". No Windows headers.
#ifndef TELVANE_CLI_CLI_CHECK_H
#define TELVANE_CLI_CLI_CHECK_H

#include <stddef.h>

#include "model/info_records.h"
#include "model/status_list.h"

enum CheckExit { CHECK_OK = 0, CHECK_WARNING = 1, CHECK_CRITICAL = 2, CHECK_UNKNOWN = 3 };

enum {
    CHECK_LINE_SIZE = 1024,  // room for every line ComposeCheck writes
    CHECK_MAX_PROBLEMS = 8   // problems named; the rest are counted
};

struct CheckInput {
    const SuppliesInfo* supplies;  // null: not read
    const StatusList* status;      // null: not read
    int warning;                   // percent: below it is WARNING
    int critical;                  // percent: below it is CRITICAL
};

// Judges the printer and writes the check's line into `out` (at most
// capacity - 1 characters and a NUL; CHECK_LINE_SIZE always holds it), no
// newline at its end. Returns the exit code. Each level's performance data
// carries the thresholds as the plugin ranges "W:" and "C:" (alert below),
// and a level judges by exactly those ranges.
//   WARNING: a toner or the imaging cartridge below `warning` or reported
//     low; a printing-goes-on status code (family 3xxxxx).
//   CRITICAL: below `critical`; out, end or life end; not installed;
//     a service call (1000xx); any code that stops printing (2xxxxx: jam,
//     open cover, paper, ...); toner out while printing goes on (30000x);
//     I/C end (307000).
//   UNKNOWN: no status code, or a level that is not a percentage (its
//     performance value is then "U"). A null record counts as an empty one;
//     with both null the line is "TELVANE UNKNOWN - no answer from the
//     printer" and has no performance data.
// The worst wins, in the order CRITICAL, WARNING, UNKNOWN, OK.
int ComposeCheck(const CheckInput& input, char* out, size_t capacity);

// "TELVANE UNKNOWN - <reason>" for a check that never reached the printer
// (no printer, no answer, no answer in time, a usage error). A "|" or control
// character of the reason becomes "?". Returns CHECK_UNKNOWN.
int ComposeCheckUnknown(const char* reason, char* out, size_t capacity);

#endif
