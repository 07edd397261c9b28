/*
 * Gives the output formats the running ANSI code page as two callbacks that read the code page
 * number through the context pointer, which points at a static read once by GetACP and so outlives
 * every call.
 */
#include "cli/ansi_characters.h"

#include <windows.h>

namespace {

bool IsAnsiLeadByte(void* context, unsigned char byte) {
    return IsDBCSLeadByteEx(*static_cast<const UINT*>(context), byte) != FALSE;
}

int AnsiToWide(void* context, const char* bytes, int size, uint16_t wide[2]) {
    WCHAR units[2] = {};
    const int count = MultiByteToWideChar(*static_cast<const UINT*>(context), MB_ERR_INVALID_CHARS,
                                          bytes, size, units, 2);
    for (int u = 0; u < count; ++u) {
        wide[u] = units[u];
    }
    return count;
}

}  // namespace

CodePageCharacters AnsiCodePageCharacters() {
    // One code page for both questions, read once.
    static UINT codePage = GetACP();
    const CodePageCharacters characters = {IsAnsiLeadByte, AnsiToWide, &codePage};
    return characters;
}
