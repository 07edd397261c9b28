// Machine output of the command-line companion: one JSON object per command,
// keyed by the printer's own key names so that monitoring jobs never depend
// on the wording the people read. No Windows headers.
//
// The printer's texts are in the ANSI code page the program runs in. Each is
// turned into UTF-16 first, one character at a time by the code page the
// caller hands in, and only then escaped, so the object is valid UTF-8
// whatever the printer sent: a quote or backslash byte that a broken
// double-byte character leaves behind is escaped as itself, and bytes the
// code page has no character for become U+FFFD.
#ifndef TELVANE_CLI_CLI_JSON_H
#define TELVANE_CLI_CLI_JSON_H

#include <stddef.h>
#include <stdint.h>

#include "model/info_records.h"
#include "model/status_list.h"

// The characters of a code page, as the platform knows them. The formatter
// calls these for the printer's texts; `context` is handed back to them.
struct CodePageCharacters {
    // True when `byte` starts a two-byte character.
    bool (*isLeadByte)(void* context, unsigned char byte);
    // The one character that `bytes[0..size)` stands for (one byte, or a
    // lead byte and the byte after it) in UTF-16 into `wide`: returns the
    // units written (1, or 2 for a surrogate pair), or 0 when the code page
    // has no character for these bytes.
    int (*toWide)(void* context, const char* bytes, int size, uint16_t wide[2]);
    void* context;
};

enum { REPLACEMENT_CHARACTER = 0xFFFD };

// The first `size` bytes of `text` (up to a NUL) in UTF-16, at most
// `capacity` units, never a character cut in half; returns the units
// written. A byte the code page has no character for, a lead byte at the
// end, and a lead byte with a byte after it that makes no character become
// U+FFFD; that second byte is read again as a character of its own when it
// is below 0x80 (a quote or backslash stays a quote or backslash), and goes
// with the lead byte otherwise. Without a code page (null, or a function
// missing) the text is taken as ASCII. No more units than bytes come out.
size_t WideFromCodePage(const CodePageCharacters* codePage, const char* text, size_t size,
                        uint16_t* wide, size_t capacity);

// Every function below works as snprintf does: it writes at most
// `capacity` - 1 characters and a NUL (nothing when capacity is 0) and
// returns the length of the whole object. A return value of `capacity` or
// more means the object was cut; call again with a larger buffer.

// {"KEY": "value", ...}: field k of the text `record` (32-byte fields, read
// up to the field's NUL or its end) under keys[k], in table order.
// Texts are read with `codePage` (see WideFromCodePage).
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
