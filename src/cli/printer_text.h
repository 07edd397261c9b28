// The printer's texts read as characters: the bytes of a text record field or
// a status code, in the ANSI code page the program runs in, turned into code
// points before any output format escapes them, so that a quote or backslash
// byte that a broken double-byte character leaves behind is escaped as
// itself, and bytes the code page has no character for become U+FFFD.
// No Windows headers.
#ifndef TELVANE_CLI_PRINTER_TEXT_H
#define TELVANE_CLI_PRINTER_TEXT_H

#include <stddef.h>
#include <stdint.h>

// The characters of a code page, as the platform knows them. The readers
// below call these for the printer's texts; `context` is handed back to them.
struct CodePageCharacters {
    // True when `byte` starts a two-byte character.
    bool (*isLeadByte)(void* context, unsigned char byte);
    // The one character that `bytes[0..size)` stands for (one byte, or a
    // lead byte and the byte after it) in UTF-16 into `wide`: returns the
    // units written (1, or 2 for a surrogate pair), or 0 when the code page
    // has no character for these bytes.
    int (*toWide)(void* context, const char* bytes, int size, uint16_t wide[2]);
    void* context;
};

enum { REPLACEMENT_CHARACTER = 0xFFFD, UTF8_CHARACTER_SIZE = 4 };

// The first `size` bytes of `text` (up to a NUL) in UTF-16, at most
// `capacity` units, never a character cut in half; returns the units
// written. A byte the code page has no character for, a lead byte at the
// end, and a lead byte with a byte after it that makes no character become
// U+FFFD; that second byte is read again as a character of its own when it
// is below 0x80 (a quote or backslash stays a quote or backslash), and goes
// with the lead byte otherwise. Without a code page (null, or a function
// missing) the text is taken as ASCII. No more units than bytes come out.
size_t WideFromCodePage(const CodePageCharacters* codePage, const char* text, size_t size,
                        uint16_t* wide, size_t capacity);

// The same text as code points, at most `capacity`: a surrogate pair is one
// code point, a surrogate without its partner U+FFFD. Returns the count.
size_t CodePointsFromCodePage(const CodePageCharacters* codePage, const char* text, size_t size,
                              uint32_t* codes, size_t capacity);

// The UTF-8 form of a code point below 0x110000 (one to four bytes) into
// `out`; returns the bytes written.
int Utf8FromCodePoint(uint32_t code, char out[UTF8_CHARACTER_SIZE]);

#endif
