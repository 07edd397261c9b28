/*
 * Prepares texts for the console. MakePrintable turns control bytes into '?' in place.
 * HeadingLength trims trailing blanks, including the ideographic space. LabelLength also drops one
 * trailing ASCII or full-width colon.
 */
#include "cli/cli_text.h"

namespace {

const wchar_t kIdeographicSpace = 0x3000;
const wchar_t kFullWidthColon = 0xFF1A;

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == kIdeographicSpace;
}

bool IsColon(wchar_t c) {
    return c == L':' || c == kFullWidthColon;
}

}  // namespace

void MakePrintable(char* text, size_t size) {
    for (size_t i = 0; i < size && text[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            text[i] = '?';
        }
    }
}

size_t HeadingLength(const wchar_t* heading, size_t length) {
    while (length > 0 && IsBlank(heading[length - 1])) {
        --length;
    }
    return length;
}

size_t LabelLength(const wchar_t* label, size_t length) {
    // Only one colon goes: L"Name :  " trims to L"Name :", then the colon and the blank before it
    // are dropped, giving 4.
    length = HeadingLength(label, length);
    if (length > 0 && IsColon(label[length - 1])) {
        length = HeadingLength(label, length - 1);
    }
    return length;
}
