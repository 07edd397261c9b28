// The status code table: for each status code the printer reports, the one
// or two lines the status box shows (each made of one or two messages of the
// string table) and what the code means to a monitoring check. The status
// box and the check read the same rows. No Windows headers.
#ifndef TELVANE_MODEL_STATUS_CODES_H
#define TELVANE_MODEL_STATUS_CODES_H

#include <stddef.h>
#include <stdint.h>

#include "model/message_text.h"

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

// How bad a code is for the people who watch many printers.
enum StatusSeverity {
    SEVERITY_OK,       // the printer works
    SEVERITY_WARNING,  // printing goes on, someone should look
    SEVERITY_CRITICAL  // printing has stopped or will stop
};

// What a code says of the cartridges, for codes that name them.
enum CartridgeEffect {
    NO_CARTRIDGE_EFFECT,
    TONER_NOT_INSTALLED,  // the toners of the code's colour mask
    TONER_OUT,
    TONER_LIFE_END,
    TONER_LOW,
    IMAGING_LOW,  // the imaging cartridge
    IMAGING_END,
    IMAGING_LIFE_END
};

// Colours of a mask digit: bit 0 Y, bit 1 M, bit 2 C, bit 3 K.
enum { MASK_Y = 1, MASK_M = 2, MASK_C = 4, MASK_K = 8 };

struct StatusMeaning {
    StatusSeverity severity;
    const char* problem;     // English words for a monitoring line; null for
                             // a code that is fine or names cartridges
    CartridgeEffect effect;  // with `tonerMask` for the toner effects
    int tonerMask;
    bool inTable;  // false: judged by the code's class (its first character)
};

// The meaning of any code: a row's, or for a code the table does not hold,
// its class's (0 fine, 1 service call, 2 printer stopped, 3 printer warning,
// anything else an unknown status to look at).
StatusMeaning StatusCodeMeaning(const char* code);

// Characters a message is loaded with when it is drawn: 31 for the short
// display texts, 59 for the others.
enum { SHORT_STATUS_ROOM = 31, STATUS_ROOM = 59 };
size_t StatusMessageRoom(uint16_t id);

// Composes a line whole into `out` (at most outSize - 1 characters): each
// message loaded with its room, joined or spaced as the line says.
void ComposeStatusLine(const StatusLine& line, LoadMessageFunction load, void* context, char* out,
                       size_t outSize);

// Every code of the table, for tests and tools: fills `codes` with up to
// `capacity` NUL-terminated codes and returns how many there are.
int ListStatusCodes(char (*codes)[7], int capacity);

#endif
