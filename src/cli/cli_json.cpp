#include "cli/cli_json.h"

#include <stdint.h>
#include <stdio.h>

namespace {

// Output that counts every character, written or not, so that one pass
// gives both the bounded text and the size it needs.
struct JsonWriter {
    char* out;
    size_t capacity;
    size_t length;
};

JsonWriter StartWriter(char* out, size_t capacity) {
    JsonWriter writer = {out, out == nullptr ? 0 : capacity, 0};
    return writer;
}

void PutChar(JsonWriter* writer, char c) {
    if (writer->length + 1 < writer->capacity) {
        writer->out[writer->length] = c;
    }
    ++writer->length;
}

void PutText(JsonWriter* writer, const char* text) {
    for (const char* at = text; *at != '\0'; ++at) {
        PutChar(writer, *at);
    }
}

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

// One UTF-8 character (one to four bytes) of a code point below 0x110000.
void PutCodePoint(JsonWriter* writer, uint32_t code) {
    if (code < 0x80) {
        PutChar(writer, static_cast<char>(code));
    } else if (code < 0x800) {
        PutChar(writer, static_cast<char>(0xC0 | (code >> 6)));
        PutChar(writer, static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        PutChar(writer, static_cast<char>(0xE0 | (code >> 12)));
        PutChar(writer, static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        PutChar(writer, static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        PutChar(writer, static_cast<char>(0xF0 | (code >> 18)));
        PutChar(writer, static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        PutChar(writer, static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        PutChar(writer, static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// One character of a JSON string: quotes, backslashes and control
// characters escaped, the rest in UTF-8.
void PutEscaped(JsonWriter* writer, uint32_t code) {
    static const char kHex[] = "0123456789abcdef";
    if (code == '"' || code == '\\') {
        PutChar(writer, '\\');
        PutChar(writer, static_cast<char>(code));
    } else if (code < 0x20) {
        PutText(writer, "\\u00");
        PutChar(writer, kHex[code >> 4]);
        PutChar(writer, kHex[code & 0x0F]);
    } else {
        PutCodePoint(writer, code);
    }
}

// A JSON string of `count` UTF-16 units. A surrogate without its partner
// has no UTF-8 form and becomes U+FFFD.
void PutWideString(JsonWriter* writer, const uint16_t* wide, size_t count) {
    PutChar(writer, '"');
    for (size_t i = 0; i < count; ++i) {
        uint32_t code = wide[i];
        if (IsHighSurrogate(code) && i + 1 < count && IsLowSurrogate(wide[i + 1])) {
            code = FIRST_PAIRED_CODE_POINT + ((code - HIGH_SURROGATE_FIRST) << 10) +
                   (wide[i + 1] - LOW_SURROGATE_FIRST);
            ++i;
        } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
            code = REPLACEMENT_CHARACTER;
        }
        PutEscaped(writer, code);
    }
    PutChar(writer, '"');
}

// A printer's text of at most `size` bytes (up to a NUL) as a JSON string.
// A text is turned into UTF-16 before it is escaped: escaping its bytes
// would put a backslash where a lead byte takes it as its second half.
void PutString(JsonWriter* writer, const char* text, size_t size,
               const CodePageCharacters* codePage) {
    uint16_t wide[INFO_FIELD_SIZE];
    if (size > INFO_FIELD_SIZE) {
        size = INFO_FIELD_SIZE;  // every text here is a field or a status code
    }
    const size_t count = WideFromCodePage(codePage, text, size, wide, INFO_FIELD_SIZE);
    PutWideString(writer, wide, count);
}

// A name of the program's own (a key), in ASCII.
void PutName(JsonWriter* writer, const char* name) {
    PutChar(writer, '"');
    for (const char* at = name; *at != '\0'; ++at) {
        const unsigned char c = static_cast<unsigned char>(*at);
        PutEscaped(writer, c < kFirstNonAscii ? c : static_cast<uint32_t>(REPLACEMENT_CHARACTER));
    }
    PutChar(writer, '"');
}

// The members of a text record, each preceded by ", " but the first.
void PutRecordMembers(JsonWriter* writer, const char* const* keys, int keyCount, const void* record,
                      const CodePageCharacters* codePage, bool* first) {
    if (keys == nullptr || record == nullptr) {
        return;
    }
    for (int k = 0; k < keyCount; ++k) {
        if (!*first) {
            PutText(writer, ", ");
        }
        *first = false;
        PutName(writer, keys[k]);
        PutText(writer, ": ");
        PutString(writer, InfoField(record, k), INFO_FIELD_SIZE, codePage);
    }
}

void PutNumbers(JsonWriter* writer, const char* name, const int32_t* readings, int count,
                bool* first) {
    if (!*first) {
        PutText(writer, ", ");
    }
    *first = false;
    PutName(writer, name);
    PutText(writer, ": [");
    for (int k = 0; k < count; ++k) {
        char number[16];
        snprintf(number, sizeof number, k == 0 ? "%d" : ", %d", static_cast<int>(readings[k]));
        PutText(writer, number);
    }
    PutChar(writer, ']');
}

int FinishWriter(JsonWriter* writer) {
    if (writer->capacity > 0) {
        const size_t end =
            writer->length < writer->capacity ? writer->length : writer->capacity - 1;
        writer->out[end] = '\0';
    }
    return static_cast<int>(writer->length);
}

}  // namespace

size_t WideFromCodePage(const CodePageCharacters* codePage, const char* text, size_t size,
                        uint16_t* wide, size_t capacity) {
    const bool known =
        codePage != nullptr && codePage->isLeadByte != nullptr && codePage->toWide != nullptr;
    size_t count = 0;
    size_t i = 0;
    while (i < size && text[i] != '\0') {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        uint16_t units[2] = {REPLACEMENT_CHARACTER, 0};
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
        if (count + static_cast<size_t>(unitCount) > capacity) {
            break;  // the room is full: never half a surrogate pair
        }
        for (int u = 0; u < unitCount; ++u) {
            wide[count++] = units[u];
        }
        i += taken;
    }
    return count;
}

int FormatRecordJson(const char* const* keys, int keyCount, const void* record,
                     const CodePageCharacters* codePage, char* out, size_t capacity) {
    JsonWriter writer = StartWriter(out, capacity);
    bool first = true;
    PutChar(&writer, '{');
    PutRecordMembers(&writer, keys, keyCount, record, codePage, &first);
    PutChar(&writer, '}');
    return FinishWriter(&writer);
}

int FormatCountersJson(const CounterInfo* counters, const ReplacementCounters* replacement,
                       const ApplicationCounters* application, const CodePageCharacters* codePage,
                       char* out, size_t capacity) {
    JsonWriter writer = StartWriter(out, capacity);
    bool first = true;
    PutChar(&writer, '{');
    PutRecordMembers(&writer, kCounterKeys, COUNTER_FIELD_COUNT, counters, codePage, &first);
    if (replacement != nullptr) {
        PutNumbers(&writer, "replacement", replacement->readings, REPLACEMENT_READING_COUNT,
                   &first);
    }
    if (application != nullptr) {
        PutNumbers(&writer, "application", application->readings, APPLICATION_READING_COUNT,
                   &first);
    }
    PutChar(&writer, '}');
    return FinishWriter(&writer);
}

int FormatStatusJson(const StatusList& status, const CodePageCharacters* codePage, char* out,
                     size_t capacity) {
    JsonWriter writer = StartWriter(out, capacity);
    int count = status.statusCount;
    if (count < 0) {
        count = 0;
    }
    if (count > STATUS_MAX_ENTRIES) {
        count = STATUS_MAX_ENTRIES;
    }
    PutText(&writer, "{\"codes\": [");
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            PutText(&writer, ", ");
        }
        PutString(&writer, status.statusCodes + i * STATUS_CODE_LENGTH, STATUS_CODE_LENGTH,
                  codePage);
    }
    PutText(&writer, "]}");
    return FinishWriter(&writer);
}
