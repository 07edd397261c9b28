#include "cli/cli_text.h"

void MakePrintable(char* text, size_t size) {
    for (size_t i = 0; i < size && text[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            text[i] = '?';
        }
    }
}
