// A strict JSON reader for the tests of the command line's machine output,
// natively, under Wine and in the fuzz target alike.
#ifndef TELVANE_TESTS_JSON_READER_H
#define TELVANE_TESTS_JSON_READER_H

#include <ctype.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "utf8_check.h"

// A strict reader of the JSON grammar (RFC 8259), enough to prove that an
// object parses: objects, arrays, strings, numbers; no raw control byte in a
// string, and the text valid UTF-8 (no overlong form, no surrogate, nothing
// past U+10FFFF; a \u escape of a surrogate only as a pair). Collects the
// object's top-level keys and every string value in document order, decoded
// to UTF-8.
struct JsonReader {
    const std::string& text;
    size_t at;
    std::vector<std::string> keys;
    std::vector<std::string> strings;

    void Space() {
        while (at < text.size() && strchr(" \t\r\n", text[at]) != nullptr) {
            ++at;
        }
    }
    bool Take(char c) {
        Space();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    static void PutUtf8(uint32_t code, std::string* out) {
        if (code < 0x80) {
            out->push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out->push_back(static_cast<char>(0xC0 | (code >> 6)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out->push_back(static_cast<char>(0xE0 | (code >> 12)));
            out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out->push_back(static_cast<char>(0xF0 | (code >> 18)));
            out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    // One raw UTF-8 character starting with `lead` (0x80 or above, just
    // taken), its bytes appended to `value`.
    bool Utf8Character(unsigned char lead, std::string* value) {
        const size_t length = Utf8CharacterLength(text, at - 1);
        if (length < 2) {
            return false;
        }
        value->push_back(static_cast<char>(lead));
        value->append(text, at, length - 1);
        at += length - 1;
        return true;
    }
    // Four hex digits after "\u".
    bool Hex4(uint32_t* unit) {
        if (at + 4 > text.size()) {
            return false;
        }
        *unit = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[at + static_cast<size_t>(k)];
            if (!isxdigit(static_cast<unsigned char>(c))) {
                return false;
            }
            static const char kDigits[] = "0123456789abcdef";
            *unit =
                *unit * 16 + static_cast<uint32_t>(
                                 strchr(kDigits, tolower(static_cast<unsigned char>(c))) - kDigits);
        }
        at += 4;
        return true;
    }
    bool Escape(std::string* value) {
        if (at >= text.size()) {
            return false;
        }
        static const char kShort[] = "\"\\/bfnrt";
        static const char kMeaning[] = "\"\\/\b\f\n\r\t";
        const char e = text[at++];
        if (e != 'u') {
            const char* found = strchr(kShort, e);
            if (e == '\0' || found == nullptr) {
                return false;
            }
            value->push_back(kMeaning[found - kShort]);
            return true;
        }
        uint32_t unit = 0;
        if (!Hex4(&unit) || (unit >= 0xDC00 && unit <= 0xDFFF)) {
            return false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            uint32_t low = 0;
            if (text.compare(at, 2, "\\u") != 0) {
                return false;
            }
            at += 2;
            if (!Hex4(&low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        PutUtf8(unit, value);
        return true;
    }
    bool String(std::string* value) {
        if (!Take('"')) {
            return false;
        }
        while (at < text.size()) {
            const unsigned char c = static_cast<unsigned char>(text[at++]);
            if (c == '"') {
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (!Escape(value)) {
                    return false;
                }
            } else if (c < 0x80) {
                value->push_back(static_cast<char>(c));
            } else if (!Utf8Character(c, value)) {
                return false;
            }
        }
        return false;
    }
    bool Digits() {
        const size_t start = at;
        while (at < text.size() && isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        return at > start;
    }
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?
    bool Number() {
        Space();
        if (at < text.size() && text[at] == '-') {
            ++at;
        }
        if (at < text.size() && text[at] == '0') {
            ++at;
        } else if (at >= text.size() || text[at] < '1' || text[at] > '9' || !Digits()) {
            return false;
        }
        if (at < text.size() && text[at] == '.') {
            ++at;
            if (!Digits()) {
                return false;
            }
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
                ++at;
            }
            return Digits();
        }
        return true;
    }
    bool Value(int depth) {
        Space();
        if (at >= text.size() || depth > 8) {
            return false;
        }
        switch (text[at]) {
            case '{':
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"': {
                std::string value;
                if (!String(&value)) {
                    return false;
                }
                strings.push_back(value);
                return true;
            }
            default:
                return Number();
        }
    }
    bool Array(int depth) {
        Take('[');
        if (Take(']')) {
            return true;
        }
        do {
            if (!Value(depth)) {
                return false;
            }
        } while (Take(','));
        return Take(']');
    }
    bool Object(int depth) {
        Take('{');
        if (Take('}')) {
            return true;
        }
        do {
            std::string key;
            if (!String(&key) || !Take(':') || !Value(depth)) {
                return false;
            }
            if (depth == 0) {
                keys.push_back(key);
            }
        } while (Take(','));
        return Take('}');
    }
};

// True when `text` (white space around it allowed) is exactly one JSON
// object; its top-level keys in order, and (when `strings` is given) every
// string value in document order, decoded.
inline bool ParsesAsObject(const std::string& text, std::vector<std::string>* keys,
                           std::vector<std::string>* strings = nullptr) {
    JsonReader reader{text, 0, {}, {}};
    reader.Space();
    if (reader.at >= text.size() || text[reader.at] != '{' || !reader.Object(0)) {
        return false;
    }
    reader.Space();
    *keys = reader.keys;
    if (strings != nullptr) {
        *strings = reader.strings;
    }
    return reader.at == text.size();
}

#endif
