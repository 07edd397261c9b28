#include "cli/cli_json.h"

#include <stdint.h>
#include <stdio.h>

#include "cli/text_writer.h"

namespace {

const unsigned char kFirstNonAscii = 0x80;

// One character of a JSON string: quotes, backslashes and control
// characters escaped, the rest in UTF-8.
void PutEscaped(TextWriter* writer, uint32_t code) {
    static const char kHex[] = "0123456789abcdef";
    if (code == '"' || code == '\\') {
        PutChar(writer, '\\');
        PutChar(writer, static_cast<char>(code));
    } else if (code < 0x20) {
        PutText(writer, "\\u00");
        PutChar(writer, kHex[code >> 4]);
        PutChar(writer, kHex[code & 0x0F]);
    } else {
        char bytes[UTF8_CHARACTER_SIZE];
        const int size = Utf8FromCodePoint(code, bytes);
        for (int b = 0; b < size; ++b) {
            PutChar(writer, bytes[b]);
        }
    }
}

// A printer's text of at most `size` bytes (up to a NUL) as a JSON string.
// A text is turned into characters before it is escaped: escaping its bytes
// would put a backslash where a lead byte takes it as its second half.
void PutString(TextWriter* writer, const char* text, size_t size,
               const CodePageCharacters* codePage) {
    uint32_t codes[INFO_FIELD_SIZE];
    if (size > INFO_FIELD_SIZE) {
        size = INFO_FIELD_SIZE;  // every text here is a field or a status code
    }
    const size_t count = CodePointsFromCodePage(codePage, text, size, codes, INFO_FIELD_SIZE);
    PutChar(writer, '"');
    for (size_t i = 0; i < count; ++i) {
        PutEscaped(writer, codes[i]);
    }
    PutChar(writer, '"');
}

// A name of the program's own (a key), in ASCII.
void PutName(TextWriter* writer, const char* name) {
    PutChar(writer, '"');
    for (const char* at = name; *at != '\0'; ++at) {
        const unsigned char c = static_cast<unsigned char>(*at);
        PutEscaped(writer, c < kFirstNonAscii ? c : static_cast<uint32_t>(REPLACEMENT_CHARACTER));
    }
    PutChar(writer, '"');
}

// The members of a text record, each preceded by ", " but the first.
void PutRecordMembers(TextWriter* writer, const char* const* keys, int keyCount, const void* record,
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

void PutNumbers(TextWriter* writer, const char* name, const int32_t* readings, int count,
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

}  // namespace

int FormatRecordJson(const char* const* keys, int keyCount, const void* record,
                     const CodePageCharacters* codePage, char* out, size_t capacity) {
    TextWriter writer = StartWriter(out, capacity);
    bool first = true;
    PutChar(&writer, '{');
    PutRecordMembers(&writer, keys, keyCount, record, codePage, &first);
    PutChar(&writer, '}');
    return FinishWriter(&writer);
}

int FormatCountersJson(const CounterInfo* counters, const ReplacementCounters* replacement,
                       const ApplicationCounters* application, const CodePageCharacters* codePage,
                       char* out, size_t capacity) {
    TextWriter writer = StartWriter(out, capacity);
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
    TextWriter writer = StartWriter(out, capacity);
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
