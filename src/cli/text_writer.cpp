/*
 * Writes text into a caller's buffer through a TextWriter that counts every character, whether it
 * fits or not. This way one pass gives both the cut text and the full length, and a null buffer
 * only counts.
 */
#include "cli/text_writer.h"

TextWriter StartWriter(char* out, size_t capacity) {
    TextWriter writer = {out, out == nullptr ? 0 : capacity, 0};
    return writer;
}

void PutChar(TextWriter* writer, char c) {
    // Keeps the last byte free for the NUL that FinishWriter writes. With capacity 4, "abcdef"
    // stores "abc", while length still reaches 6.
    if (writer->length + 1 < writer->capacity) {
        writer->out[writer->length] = c;
    }
    ++writer->length;
}

void PutText(TextWriter* writer, const char* text) {
    for (const char* at = text; *at != '\0'; ++at) {
        PutChar(writer, *at);
    }
}

int FinishWriter(TextWriter* writer) {
    if (writer->capacity > 0) {
        const size_t end =
            writer->length < writer->capacity ? writer->length : writer->capacity - 1;
        writer->out[end] = '\0';
    }
    return static_cast<int>(writer->length);
}
