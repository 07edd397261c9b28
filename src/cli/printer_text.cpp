#include "cli/printer_text.h"

namespace {

const unsigned char kFirstNonAscii = 0x80;

// UTF-16: a code point past U+FFFF is a high surrogate and a low one.
enum {
    HIGH_SURROGATE_FIRST = 0xD800,
    LOW_SURROGATE_FIRST = 0xDC00,
    LOW_SURROGATE_LAST = 0xDFFF,
    FIRST_PAIRED_CODE_POINT = 0x10000
};

bool IsHighSurrogate(uint32_t unit) {
    return unit >= HIGH_SURROGATE_FIRST && unit < LOW_SURROGATE_FIRST;
}

bool IsLowSurrogate(uint32_t unit) {
    return unit >= LOW_SURROGATE_FIRST && unit <= LOW_SURROGATE_LAST;
}

// The code page's answer for one character of `size` bytes, checked: a
// unit that is no surrogate, or a surrogate pair, and no more units than
// bytes. Anything else is no character (0).
int CharacterToWide(const CodePageCharacters& codePage, const char* bytes, int size,
                    uint16_t wide[2]) {
    uint16_t units[2] = {0, 0};
    const int count = codePage.toWide(codePage.context, bytes, size, units);
    if (count == 1 && !IsHighSurrogate(units[0]) && !IsLowSurrogate(units[0])) {
        wide[0] = units[0];
        return 1;
    }
    if (count == 2 && size == 2 && IsHighSurrogate(units[0]) && IsLowSurrogate(units[1])) {
        wide[0] = units[0];
        wide[1] = units[1];
        return 2;
    }
    return 0;
}

// The character at text[*at] (the caller knows it is there and no NUL):
// its units into `units` (returns 1 or 2), and *at moved past its bytes.
int NextCharacter(const CodePageCharacters* codePage, const char* text, size_t size, size_t* at,
                  uint16_t units[2]) {
    const bool known =
        codePage != nullptr && codePage->isLeadByte != nullptr && codePage->toWide != nullptr;
    const size_t i = *at;
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    units[0] = REPLACEMENT_CHARACTER;
    units[1] = 0;
    int unitCount = 1;
    size_t taken = 1;
    if (!known) {
        if (byte < kFirstNonAscii) {
            units[0] = byte;
        }
    } else if (codePage->isLeadByte(codePage->context, byte)) {
        // A lead byte at the end of the text stays U+FFFD.
        if (i + 1 < size && text[i + 1] != '\0') {
            const bool asciiPartner = static_cast<unsigned char>(text[i + 1]) < kFirstNonAscii;
            const int found = CharacterToWide(*codePage, text + i, 2, units);
            // An ASCII byte after a lead byte that makes no character is
            // read again on its own: a quote or backslash stays one.
            taken = found > 0 || !asciiPartner ? 2 : 1;
            unitCount = found > 0 ? found : 1;
        }
    } else {
        CharacterToWide(*codePage, text + i, 1, units);  // U+FFFD stays when none
    }
    *at = i + taken;
    return unitCount;
}

}  // namespace

size_t WideFromCodePage(const CodePageCharacters* codePage, const char* text, size_t size,
                        uint16_t* wide, size_t capacity) {
    size_t count = 0;
    size_t i = 0;
    while (i < size && text[i] != '\0') {
        uint16_t units[2];
        const int unitCount = NextCharacter(codePage, text, size, &i, units);
        if (count + static_cast<size_t>(unitCount) > capacity) {
            break;  // the room is full: never half a surrogate pair
        }
        for (int u = 0; u < unitCount; ++u) {
            wide[count++] = units[u];
        }
    }
    return count;
}

size_t CodePointsFromCodePage(const CodePageCharacters* codePage, const char* text, size_t size,
                              uint32_t* codes, size_t capacity) {
    size_t count = 0;
    size_t i = 0;
    while (i < size && text[i] != '\0' && count < capacity) {
        uint16_t units[2];
        // NextCharacter gives a pair only when it is whole, and a single
        // unit that is never a surrogate.
        if (NextCharacter(codePage, text, size, &i, units) == 2) {
            codes[count++] = FIRST_PAIRED_CODE_POINT +
                             ((static_cast<uint32_t>(units[0]) - HIGH_SURROGATE_FIRST) << 10) +
                             (static_cast<uint32_t>(units[1]) - LOW_SURROGATE_FIRST);
        } else {
            codes[count++] = units[0];
        }
    }
    return count;
}

int Utf8FromCodePoint(uint32_t code, char out[UTF8_CHARACTER_SIZE]) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}
