// Printer texts and labels on their way to a terminal. No Windows headers.
#ifndef TELVANE_CLI_CLI_TEXT_H
#define TELVANE_CLI_CLI_TEXT_H

#include <stddef.h>

// Replaces control bytes (below 0x20, and 0x7F) of `text` with "?" in place,
// up to its NUL or `size` bytes: a printer's serial or version text must not
// carry terminal escape sequences or line breaks into the output that people
// and scripts read. Bytes of 0x80 and above (the code page's letters) stay.
void MakePrintable(char* text, size_t size);

// The length of a page's label as the command line prints it before ": ":
// without the blanks at its end (ASCII and ideographic) and without a colon
// (ASCII or full-width) that the label already ends with, nor the blanks
// before that colon ("Compteur total de faces :"). The first `length`
// characters of `label` count.
size_t LabelLength(const wchar_t* label, size_t length);

// The length of a heading without the blanks at its end.
size_t HeadingLength(const wchar_t* heading, size_t length);

#endif
