// Machine output of the command-line companion: one JSON object per command,
// keyed by the printer's own key names so that monitoring jobs never depend
// on the wording the people read. No Windows headers.
//
// The printer's texts are read as characters of the code page the caller
// hands in (printer_text.h) and only then escaped, so the object is valid
// UTF-8 whatever the printer sent.
#ifndef TELVANE_CLI_CLI_JSON_H
#define TELVANE_CLI_CLI_JSON_H

#include <stddef.h>
#include <stdint.h>

#include "cli/printer_text.h"
#include "model/info_records.h"
#include "model/status_list.h"

// Every function below works as snprintf does: it writes at most
// `capacity` - 1 characters and a NUL (nothing when capacity is 0) and
// returns the length of the whole object. A return value of `capacity` or
// more means the object was cut; call again with a larger buffer.

// {"KEY": "value", ...}: field k of the text `record` (32-byte fields, read
// up to the field's NUL or its end) under keys[k], in table order.
// Texts are read with `codePage` (see CodePointsFromCodePage).
int FormatRecordJson(const char* const* keys, int keyCount, const void* record,
                     const CodePageCharacters* codePage, char* out, size_t capacity);

// The counter page: every field of `counters` as FormatRecordJson writes
// them, then "replacement": [14 numbers] and "application": [10 numbers].
// A null record leaves its part out.
int FormatCountersJson(const CounterInfo* counters, const ReplacementCounters* replacement,
                       const ApplicationCounters* application, const CodePageCharacters* codePage,
                       char* out, size_t capacity);

// {"codes": ["000000", ...]}: the entries of the status list in order, each
// up to six characters (a shorter code ends at its NUL padding).
int FormatStatusJson(const StatusList& status, const CodePageCharacters* codePage, char* out,
                     size_t capacity);

#endif
