// Printer texts on their way to a terminal. No Windows headers.
#ifndef TELVANE_CLI_CLI_TEXT_H
#define TELVANE_CLI_CLI_TEXT_H

#include <stddef.h>

// Replaces control bytes (below 0x20, and 0x7F) of `text` with "?" in place,
// up to its NUL or `size` bytes: a printer's serial or version text must not
// carry terminal escape sequences or line breaks into the output that people
// and scripts read. Bytes of 0x80 and above (the code page's letters) stay.
void MakePrintable(char* text, size_t size);

#endif
