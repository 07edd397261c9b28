#include "cli/cli_json.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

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

// A JSON string of the first `size` bytes of `text`, stopping at a NUL.
void PutString(JsonWriter* writer, const char* text, size_t size) {
    static const char kHex[] = "0123456789abcdef";
    PutChar(writer, '"');
    for (size_t i = 0; i < size && text[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            PutChar(writer, '\\');
            PutChar(writer, static_cast<char>(c));
        } else if (c < 0x20) {
            PutText(writer, "\\u00");
            PutChar(writer, kHex[c >> 4]);
            PutChar(writer, kHex[c & 0x0F]);
        } else {
            PutChar(writer, static_cast<char>(c));
        }
    }
    PutChar(writer, '"');
}

// The members of a text record, each preceded by ", " but the first.
void PutRecordMembers(JsonWriter* writer, const char* const* keys, int keyCount, const void* record,
                      bool* first) {
    if (keys == nullptr || record == nullptr) {
        return;
    }
    for (int k = 0; k < keyCount; ++k) {
        if (!*first) {
            PutText(writer, ", ");
        }
        *first = false;
        PutString(writer, keys[k], strlen(keys[k]));
        PutText(writer, ": ");
        PutString(writer, InfoField(record, k), INFO_FIELD_SIZE);
    }
}

void PutNumbers(JsonWriter* writer, const char* name, const int32_t* readings, int count,
                bool* first) {
    if (!*first) {
        PutText(writer, ", ");
    }
    *first = false;
    PutString(writer, name, strlen(name));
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

int FormatRecordJson(const char* const* keys, int keyCount, const void* record, char* out,
                     size_t capacity) {
    JsonWriter writer = StartWriter(out, capacity);
    bool first = true;
    PutChar(&writer, '{');
    PutRecordMembers(&writer, keys, keyCount, record, &first);
    PutChar(&writer, '}');
    return FinishWriter(&writer);
}

int FormatCountersJson(const CounterInfo* counters, const ReplacementCounters* replacement,
                       const ApplicationCounters* application, char* out, size_t capacity) {
    JsonWriter writer = StartWriter(out, capacity);
    bool first = true;
    PutChar(&writer, '{');
    PutRecordMembers(&writer, kCounterKeys, COUNTER_FIELD_COUNT, counters, &first);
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

int FormatStatusJson(const StatusList& status, char* out, size_t capacity) {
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
        PutString(&writer, status.statusCodes + i * STATUS_CODE_LENGTH, STATUS_CODE_LENGTH);
    }
    PutText(&writer, "]}");
    return FinishWriter(&writer);
}
