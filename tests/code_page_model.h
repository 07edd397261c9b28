// Code pages written as small tables, handed to the JSON formatter by the
// Windows-free tests and the fuzz target in place of the system's: a western
// single-byte one and a double-byte one shaped like Shift_JIS (lead bytes
// 0x81-0x9F and 0xE0-0xFC, second bytes from 0x40 with 0x5C among them,
// blocks with no characters, single-byte katakana, and a block beyond
// U+FFFF). Beside them, the rule for the bytes that make no character,
// written straight from the tables: the reference the formatter's output is
// checked against.
#ifndef TELVANE_TESTS_CODE_PAGE_MODEL_H
#define TELVANE_TESTS_CODE_PAGE_MODEL_H

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "cli/cli_json.h"

// Bytes first..last stand for the code points firstCode + (byte - first).
struct ByteRun {
    unsigned char first;
    unsigned char last;
    uint32_t firstCode;
};

// A lead byte in leadFirst..leadLast with a second byte in
// secondFirst..secondLast: the characters in rows of the second bytes' span.
struct PairBlock {
    unsigned char leadFirst;
    unsigned char leadLast;
    unsigned char secondFirst;
    unsigned char secondLast;
    uint32_t firstCode;
};

struct CodePageModel {
    const ByteRun* singles;
    size_t singleCount;
    const ByteRun* leads;  // firstCode unused
    size_t leadCount;
    const PairBlock* pairs;
    size_t pairCount;
};

// Western: every byte its own code point, but 0x80 the euro sign and 0x81
// no character.
const ByteRun kWesternSingles[] = {{0x01, 0x7F, 0x01}, {0x80, 0x80, 0x20AC}, {0x82, 0xFF, 0x82}};
const CodePageModel kWesternModel = {kWesternSingles, 3, nullptr, 0, nullptr, 0};

// Double-byte: 0xA0 and 0xFD-0xFF are no character; lead bytes 0x85-0x87 and
// 0xFA-0xFC start no character with any second byte, and 0x7F is no second
// byte.
const ByteRun kDoubleByteSingles[] = {
    {0x01, 0x7F, 0x01}, {0x80, 0x80, 0x20AC}, {0xA1, 0xDF, 0xFF61}};
const ByteRun kDoubleByteLeads[] = {{0x81, 0x9F, 0}, {0xE0, 0xFC, 0}};
const PairBlock kDoubleBytePairs[] = {
    {0x81, 0x84, 0x40, 0x7E, 0x3000},   // U+3000 .. U+30FB
    {0x81, 0x84, 0x80, 0xFC, 0x3400},   // U+3400 .. U+35F3
    {0x88, 0x9F, 0x40, 0x7E, 0x4E00},   // U+4E00 .. U+53E7
    {0x88, 0x9F, 0x80, 0xFC, 0x5400},   // U+5400 .. U+5FB7
    {0xE0, 0xEF, 0x40, 0x7E, 0x6400},   // U+6400 .. U+67EF
    {0xE0, 0xEF, 0x80, 0xFC, 0x6800},   // U+6800 .. U+6FCF
    {0xF0, 0xF9, 0x40, 0x7E, 0x20000},  // U+20000 .. U+20275: surrogate pairs
    {0xF0, 0xF9, 0x80, 0xFC, 0x20400},  // U+20400 .. U+208E1
};
const CodePageModel kDoubleByteModel = {kDoubleByteSingles, 3, kDoubleByteLeads, 2,
                                        kDoubleBytePairs,   8};

inline bool InRun(const ByteRun& run, unsigned char byte) {
    return byte >= run.first && byte <= run.last;
}

inline bool ModelIsLeadByte(void* context, unsigned char byte) {
    const CodePageModel* model = static_cast<const CodePageModel*>(context);
    for (size_t i = 0; i < model->leadCount; ++i) {
        if (InRun(model->leads[i], byte)) {
            return true;
        }
    }
    return false;
}

// The code point of one byte or one pair, or 0 for none.
inline uint32_t ModelCodePoint(const CodePageModel& model, const unsigned char* bytes, int size) {
    if (size == 1) {
        for (size_t i = 0; i < model.singleCount; ++i) {
            if (InRun(model.singles[i], bytes[0])) {
                return model.singles[i].firstCode + (bytes[0] - model.singles[i].first);
            }
        }
        return 0;
    }
    for (size_t i = 0; size == 2 && i < model.pairCount; ++i) {
        const PairBlock& block = model.pairs[i];
        if (bytes[0] >= block.leadFirst && bytes[0] <= block.leadLast &&
            bytes[1] >= block.secondFirst && bytes[1] <= block.secondLast) {
            const uint32_t rowLength = block.secondLast - block.secondFirst + 1u;
            return block.firstCode + (bytes[0] - block.leadFirst) * rowLength +
                   (bytes[1] - block.secondFirst);
        }
    }
    return 0;
}

inline int ModelToWide(void* context, const char* bytes, int size, uint16_t wide[2]) {
    const uint32_t code = ModelCodePoint(*static_cast<const CodePageModel*>(context),
                                         reinterpret_cast<const unsigned char*>(bytes), size);
    if (code == 0) {
        return 0;
    }
    if (code < 0x10000) {
        wide[0] = static_cast<uint16_t>(code);
        return 1;
    }
    wide[0] = static_cast<uint16_t>(0xD800 + ((code - 0x10000) >> 10));
    wide[1] = static_cast<uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    return 2;
}

inline CodePageCharacters ModelCharacters(const CodePageModel* model) {
    CodePageCharacters characters = {ModelIsLeadByte, ModelToWide,
                                     const_cast<CodePageModel*>(model)};
    return characters;
}

inline void AppendUtf8(uint32_t code, std::string* out) {
    if (code < 0x80) {
        *out += static_cast<char>(code);
    } else if (code < 0x800) {
        *out += static_cast<char>(0xC0 | (code >> 6));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out += static_cast<char>(0xE0 | (code >> 12));
        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (code >> 18));
        *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// What a text of at most `size` bytes (up to a NUL) reads as in UTF-8: each
// character the table holds; U+FFFD for a byte it does not hold, for a lead
// byte at the end, and for a lead byte whose pair it does not hold, which
// takes the second byte with it unless that byte is ASCII.
inline std::string ModelTextUtf8(const CodePageModel& model, const char* text, size_t size) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t end = 0;
    while (end < size && bytes[end] != 0) {
        ++end;
    }
    std::string out;
    for (size_t i = 0; i < end;) {
        uint32_t code = 0;
        size_t taken = 1;
        if (!ModelIsLeadByte(const_cast<CodePageModel*>(&model), bytes[i])) {
            code = ModelCodePoint(model, bytes + i, 1);
        } else if (i + 1 < end) {
            code = ModelCodePoint(model, bytes + i, 2);
            taken = code != 0 || bytes[i + 1] >= 0x80 ? 2 : 1;
        }
        AppendUtf8(code != 0 ? code : 0xFFFD, &out);
        i += taken;
    }
    return out;
}

#endif
