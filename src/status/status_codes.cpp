/*
 * Maps six-character status codes to string-table identifiers for the status box. Lookup tries the
 * explicit rows first, then the paper-size families (a four-character prefix plus two decimal
 * digits that index the size messages), then the colour-mask families (a five-character prefix
 * plus one hex digit that picks a row of kMaskMessages). ComposeStatusLine turns a line into text
 * through a loader the caller supplies, and ListStatusCodes enumerates every code the tables
 * accept.
 */
#include "status/status_codes.h"

#include <stdio.h>
#include <string.h>

namespace {

// A code that is matched whole, with both of its lines given directly.
struct SingleRow {
    const char* code;
    StatusDisplay display;
};

const StatusLine kNoLine = {LINE_NONE, 0, 0};

StatusLine Plain(uint16_t id) {
    return {LINE_PLAIN, id, 0};
}

// ROW1 builds a row with one plain line; ROW2 builds a row with two.
#define ROW1(code, id)             \
    {                              \
        code, {                    \
            {LINE_PLAIN, id, 0}, { \
                LINE_NONE, 0, 0    \
            }                      \
        }                          \
    }
#define ROW2(code, id1, id2)        \
    {                               \
        code, {                     \
            {LINE_PLAIN, id1, 0}, { \
                LINE_PLAIN, id2, 0  \
            }                       \
        }                           \
    }

// Codes with a row of their own.
const SingleRow kSingleRows[] = {
    ROW1("000000", 233),      ROW1("000001", 234),      ROW1("000002", 235),
    ROW1("001000", 236),      ROW1("002000", 17),       ROW1("002001", 117),
    ROW1("002002", 18),       ROW2("100000", 261, 237), ROW2("100001", 261, 238),
    ROW2("100002", 261, 239), ROW2("100003", 261, 240), ROW2("100004", 261, 241),
    ROW2("100006", 261, 242), ROW2("100007", 261, 243), ROW2("100008", 261, 244),
    ROW2("100009", 261, 245), ROW2("100010", 261, 246), ROW2("100011", 261, 247),
    ROW2("100012", 261, 248), ROW2("100013", 261, 249), ROW2("100014", 261, 250),
    ROW2("100015", 261, 251), ROW2("100016", 261, 252), ROW2("100017", 261, 253),
    ROW2("100018", 261, 254), ROW2("100019", 261, 255), ROW2("100020", 261, 256),
    ROW2("100021", 261, 257), ROW2("100022", 261, 258), ROW2("100023", 261, 1202),
    ROW2("200100", 284, 287), ROW2("200200", 285, 287), ROW2("200300", 286, 287),
    ROW2("201000", 288, 289), ROW2("203001", 308, 306), ROW2("205000", 312, 326),
    ROW2("205001", 313, 326), ROW2("207000", 317, 318), ROW1("209000", 319),
    ROW1("301000", 321),      ROW1("303000", 322),      ROW1("304000", 323),
    ROW1("305000", 324),      ROW1("307000", 307),
};

#undef ROW1
#undef ROW2

// Paper-size families: four characters and a size number 00..22.
struct PaperFamily {
    const char* prefix;
    uint16_t line1;
    uint16_t line2First;  // joined with the size message
};
const PaperFamily kPaperFamilies[] = {{"2000", 262, 315}, {"2060", 314, 316}};
const uint16_t kSizeMessages[] = {259, 260, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272,
                                  273, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283};
// Size numbers from 23 to 99 match no family.
const int kSizeCount = sizeof(kSizeMessages) / sizeof(kSizeMessages[0]);

// Colour-mask families: five characters and a mask digit 1..F naming toner
// colours (1 Y, 2 M, 4 C, 8 K). Each family line takes a fixed message, a
// message of the mask, or both.
enum MaskColumn {
    // No mask message: the line uses its fixed message, or the line does not exist.
    MASK_NONE,
    MASK_LETTERS,
    MASK_CHECK,
    MASK_CHANGE,
    MASK_OUT,
    MASK_LOW,
    MASK_INCORRECT
};

// One message for each column, for a single mask value; row 0 is never used, because a mask of 0
// is rejected.
struct MaskMessages {
    uint16_t letters, check, change, out, low, incorrect;
};
// Indexed by the mask value; the identifiers do not run in mask order.
const MaskMessages kMaskMessages[16] = {
    {0, 0, 0, 0, 0, 0},
    {291, 346, 372, 1221, 1206, 1236},  // Y
    {292, 347, 373, 1222, 1207, 1237},  // M
    {295, 350, 376, 1225, 1210, 1240},  // YM
    {293, 348, 374, 1223, 1208, 1238},  // C
    {296, 351, 377, 1226, 1211, 1241},  // YC
    {300, 368, 383, 1232, 1217, 1247},  // MC
    {298, 353, 379, 1228, 1213, 1243},  // YMC
    {294, 349, 375, 1224, 1209, 1239},  // K
    {297, 352, 378, 1227, 1212, 1242},  // YK
    {301, 369, 384, 1233, 1218, 1248},  // MK
    {304, 365, 380, 1229, 1214, 1244},  // YMK
    {303, 371, 386, 1235, 1220, 1250},  // CK
    {305, 366, 381, 1230, 1215, 1245},  // YCK
    {302, 370, 385, 1234, 1219, 1249},  // MCK
    {299, 367, 382, 1231, 1216, 1246},  // YMCK
};

struct MaskLine {
    StatusLineKind kind;
    uint16_t fixed;     // LINE_PLAIN with MASK_NONE, or the first part of LINE_SPACED
    MaskColumn column;  // the mask's message: the whole plain line or the spaced part
};

// A five-character prefix and the two lines its codes show; a line of LINE_NONE is left out.
struct MaskFamily {
    const char* prefix;
    MaskLine line1;
    MaskLine line2;
};
const MaskFamily kMaskFamilies[] = {
    {"20200", {LINE_PLAIN, 290, MASK_NONE}, {LINE_PLAIN, 0, MASK_CHECK}},
    {"20400", {LINE_PLAIN, 309, MASK_NONE}, {LINE_PLAIN, 0, MASK_CHANGE}},
    {"21000", {LINE_PLAIN, 387, MASK_NONE}, {LINE_PLAIN, 0, MASK_CHANGE}},
    {"30000", {LINE_PLAIN, 0, MASK_OUT}, {LINE_NONE, 0, MASK_NONE}},
    {"30200", {LINE_PLAIN, 0, MASK_LOW}, {LINE_NONE, 0, MASK_NONE}},
    {"30600", {LINE_SPACED, 325, MASK_LETTERS}, {LINE_NONE, 0, MASK_NONE}},
    {"30800", {LINE_PLAIN, 0, MASK_INCORRECT}, {LINE_PLAIN, 1201, MASK_NONE}},
};

// Messages loaded with room for 31 characters only.
const uint16_t kShortMessages[] = {17, 18, 117, 315, 316, 325, 387};

// MASK_NONE gives 0; in kMaskFamilies it is only paired with a fixed plain line or an absent line,
// so 0 is never loaded.
uint16_t MaskMessage(const MaskMessages& messages, MaskColumn column) {
    switch (column) {
        case MASK_LETTERS:
            return messages.letters;
        case MASK_CHECK:
            return messages.check;
        case MASK_CHANGE:
            return messages.change;
        case MASK_OUT:
            return messages.out;
        case MASK_LOW:
            return messages.low;
        case MASK_INCORRECT:
            return messages.incorrect;
        case MASK_NONE:
            break;
    }
    return 0;
}

StatusLine MaskedLine(const MaskLine& line, const MaskMessages& messages) {
    if (line.kind == LINE_NONE) {
        return kNoLine;
    }
    const uint16_t variable = MaskMessage(messages, line.column);
    if (line.kind == LINE_SPACED) {
        return {LINE_SPACED, line.fixed, variable};
    }
    // A plain line shows either its fixed message or the mask's message, never both.
    return Plain(line.column == MASK_NONE ? line.fixed : variable);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Upper-case hexadecimal digit 1..F, or -1.
int MaskValue(char c) {
    if (c >= '1' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool LookupStatusCode(const char* code, StatusDisplay* display) {
    // Exactly six characters.
    if (code == nullptr || strlen(code) != 6) {
        return false;
    }
    // Explicit rows are checked first, so a row would take precedence over a family pattern with
    // the same prefix.
    for (const SingleRow& row : kSingleRows) {
        if (strcmp(row.code, code) == 0) {
            *display = row.display;
            return true;
        }
    }
    for (const PaperFamily& family : kPaperFamilies) {
        if (strncmp(family.prefix, code, 4) == 0 && IsDigit(code[4]) && IsDigit(code[5])) {
            const int size = (code[4] - '0') * 10 + (code[5] - '0');
            if (size < kSizeCount) {
                display->line1 = Plain(family.line1);
                display->line2 = {LINE_JOINED, family.line2First, kSizeMessages[size]};
                return true;
            }
        }
    }
    for (const MaskFamily& family : kMaskFamilies) {
        // The mask comes from the last character, while the prefix is compared against the first
        // five.
        const int mask = MaskValue(code[5]);
        if (strncmp(family.prefix, code, 5) == 0 && mask > 0) {
            display->line1 = MaskedLine(family.line1, kMaskMessages[mask]);
            display->line2 = MaskedLine(family.line2, kMaskMessages[mask]);
            return true;
        }
    }
    // When no table matches, `display` is left untouched.
    return false;
}

// Identifiers in kShortMessages are checked first, then the range 1206..1250; those get 31
// characters and all others get 59.
size_t StatusMessageRoom(uint16_t id) {
    for (uint16_t shortId : kShortMessages) {
        if (shortId == id) {
            return 31;
        }
    }
    return (id >= 1206 && id <= 1250) ? 31 : 59;
}

void ComposeStatusLine(const StatusLine& line, LoadMessageFunction load, void* context, char* out,
                       size_t outSize) {
    if (outSize == 0) {
        return;
    }
    out[0] = '\0';
    if (line.kind == LINE_NONE) {
        return;
    }
    // Each buffer of 60 bytes holds the largest room, 59 characters, plus the NUL.
    char first[60] = {};
    char second[60] = {};
    load(context, line.first, first, StatusMessageRoom(line.first));
    // A plain line loads only `first`; `second` stays empty, so the format adds nothing after it.
    if (line.kind != LINE_PLAIN) {
        load(context, line.second, second, StatusMessageRoom(line.second));
    }
    const char* separator = line.kind == LINE_SPACED ? " " : "";
    // snprintf cuts the result to outSize - 1 characters. Example: "A" and "B" give "A B" on a
    // spaced line and "AB" on a joined line.
    snprintf(out, outSize, "%s%s%s", first, separator, second);
}

// Codes come in lookup order: 44 explicit rows, then 2 paper families of 23 sizes each, then 7
// mask families of masks 1..F. That makes 44 + 46 + 105 = 195, which is STATUS_TABLE_ROWS. The
// count keeps rising past `capacity`.
int ListStatusCodes(char (*codes)[7], int capacity) {
    int count = 0;
    auto add = [&](const char* code) {
        if (count < capacity) {
            // Each code is copied with its NUL, which makes 7 bytes.
            memcpy(codes[count], code, 7);
        }
        ++count;
    };
    for (const SingleRow& row : kSingleRows) {
        add(row.code);
    }
    char code[7];
    for (const PaperFamily& family : kPaperFamilies) {
        for (int size = 0; size < kSizeCount; ++size) {
            snprintf(code, sizeof(code), "%s%02d", family.prefix, size);
            add(code);
        }
    }
    for (const MaskFamily& family : kMaskFamilies) {
        for (int mask = 1; mask < 16; ++mask) {
            snprintf(code, sizeof(code), "%s%X", family.prefix, mask);
            add(code);
        }
    }
    return count;
}
