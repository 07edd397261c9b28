// What the status box shows for each status code: one or two lines, each
// made of one or two messages of the string table.
#ifndef TELVANE_STATUS_STATUS_CODES_H
#define TELVANE_STATUS_STATUS_CODES_H

#include <stddef.h>
#include <stdint.h>

enum StatusLineKind {
    LINE_NONE,    // no such line
    LINE_PLAIN,   // the text of `first`
    LINE_JOINED,  // `first` directly followed by `second`
    LINE_SPACED   // `first`, one blank, `second`
};

struct StatusLine {
    StatusLineKind kind;
    uint16_t first;
    uint16_t second;
};

struct StatusDisplay {
    StatusLine line1;
    StatusLine line2;
};

enum { STATUS_TABLE_ROWS = 195 };

// The row of `code`: exactly six characters, case-sensitive. False when the
// code is not in the table (the box then stays blank).
bool LookupStatusCode(const char* code, StatusDisplay* display);

// Characters a message is loaded with when it is drawn: 31 for the short
// display texts, 59 for the others.
size_t StatusMessageRoom(uint16_t id);

// Loads message `id` cut to `room` characters into `out` (room + 1 bytes);
// on Windows this is LoadStringA.
typedef void (*LoadMessageFunction)(void* context, uint16_t id, char* out, size_t room);

// Composes a line whole into `out` (at most outSize - 1 characters): each
// message loaded with its room, joined or spaced as the line says.
void ComposeStatusLine(const StatusLine& line, LoadMessageFunction load, void* context, char* out,
                       size_t outSize);

// Every code of the table, for tests and tools: fills `codes` with up to
// `capacity` NUL-terminated codes and returns how many there are.
int ListStatusCodes(char (*codes)[7], int capacity);

#endif
