// Output into a caller's buffer that counts every character, written or
// not, so that one pass gives both the bounded text and the size it needs,
// as snprintf does. No Windows headers.
#ifndef TELVANE_CLI_TEXT_WRITER_H
#define TELVANE_CLI_TEXT_WRITER_H

#include <stddef.h>

struct TextWriter {
    char* out;
    size_t capacity;  // 0: nothing is written, only counted
    size_t length;    // every character put so far
};

TextWriter StartWriter(char* out, size_t capacity);
void PutChar(TextWriter* writer, char c);
void PutText(TextWriter* writer, const char* text);
// Ends the text with a NUL where it stands or where the buffer is full, and
// returns the length of the whole text: `capacity` or more means it was cut.
int FinishWriter(TextWriter* writer);

#endif
