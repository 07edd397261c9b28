// A strict JSON reader for the tests of the command line's machine output,
// natively and under Wine alike.
#ifndef TELVANE_TESTS_JSON_READER_H
#define TELVANE_TESTS_JSON_READER_H

#include <ctype.h>
#include <string.h>

#include <regex>
#include <string>
#include <vector>

// A strict reader of the JSON grammar (RFC 8259), enough to prove that an
// object parses: objects, arrays, strings, numbers; no raw control byte in a
// string. Bytes of 0x80 and above are taken as they are, since the console
// program converts them to UTF-8. Collects the object's top-level keys.
struct JsonReader {
    const std::string& text;
    size_t at;
    std::vector<std::string> keys;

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
            if (c != '\\') {
                value->push_back(static_cast<char>(c));
                continue;
            }
            if (at >= text.size()) {
                return false;
            }
            const char e = text[at++];
            if (e == 'u') {
                if (at + 4 > text.size()) {
                    return false;
                }
                for (int k = 0; k < 4; ++k) {
                    if (!isxdigit(static_cast<unsigned char>(text[at + k]))) {
                        return false;
                    }
                }
                value->push_back(static_cast<char>(std::stoi(text.substr(at, 4), nullptr, 16)));
                at += 4;
            } else if (strchr("\"\\/bfnrt", e) != nullptr) {
                value->push_back(e);
            } else {
                return false;
            }
        }
        return false;
    }
    bool Number() {
        Space();
        const std::regex number("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][-+]?[0-9]+)?");
        std::smatch match;
        const std::string rest = text.substr(at, 32);
        if (!std::regex_search(rest, match, number)) {
            return false;
        }
        at += static_cast<size_t>(match.length(0));
        return true;
    }
    bool Value(int depth) {
        Space();
        if (at >= text.size() || depth > 8) {
            return false;
        }
        std::string ignored;
        switch (text[at]) {
            case '{':
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"':
                return String(&ignored);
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
// object; its top-level keys in order.
inline bool ParsesAsObject(const std::string& text, std::vector<std::string>* keys) {
    JsonReader reader{text, 0, {}};
    reader.Space();
    if (reader.at >= text.size() || text[reader.at] != '{' || !reader.Object(0)) {
        return false;
    }
    reader.Space();
    *keys = reader.keys;
    return reader.at == text.size();
}

#endif
