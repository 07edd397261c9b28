// The characters of the ANSI code page the program runs in, as the output
// formats read the printer's texts with them.
#ifndef TELVANE_CLI_ANSI_CHARACTERS_H
#define TELVANE_CLI_ANSI_CHARACTERS_H

#include "cli/printer_text.h"

// Lead bytes as IsDBCSLeadByteEx tells them, each character on its own
// through MultiByteToWideChar, which is asked to refuse bytes that make no
// character: without that it gives the code page's default character (or a
// private-use one) and U+FFFD would never be seen.
CodePageCharacters AnsiCodePageCharacters();

#endif
