// Valid UTF-8, as the strict readers of the tests take it: no overlong
// form, no surrogate, nothing past U+10FFFF, no character cut short.
#ifndef TELVANE_TESTS_UTF8_CHECK_H
#define TELVANE_TESTS_UTF8_CHECK_H

#include <stddef.h>
#include <stdint.h>

#include <string>

// The bytes of the character that starts at text[at] (1 to 4), or 0 when
// the bytes there make no valid character.
inline size_t Utf8CharacterLength(const std::string& text, size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return 1;
    }
    // By lead byte: how many bytes follow, the lead's bits, the smallest
    // code point of that length.
    static const struct {
        unsigned char first, last;
        int more;
        uint32_t bits, lowest;
    } kLeads[] = {
        {0xC2, 0xDF, 1, 0x1F, 0x80}, {0xE0, 0xEF, 2, 0x0F, 0x800}, {0xF0, 0xF4, 3, 0x07, 0x10000}};
    int more = 0;
    uint32_t code = 0;
    uint32_t lowest = 0;
    for (const auto& row : kLeads) {
        if (lead >= row.first && lead <= row.last) {
            more = row.more;
            code = lead & row.bits;
            lowest = row.lowest;
        }
    }
    if (more == 0 || at + static_cast<size_t>(more) >= text.size()) {
        return 0;  // a continuation byte alone, a bad lead, or cut short
    }
    for (int k = 1; k <= more; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[at + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (c & 0x3Fu);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return static_cast<size_t>(more) + 1;
}

#endif
