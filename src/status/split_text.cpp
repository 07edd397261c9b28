/*
 * Splits text at any of the delimiter characters into fixed-width slots. Runs of delimiters are
 * skipped, so no empty piece is produced, and the return value counts every piece even when the
 * slots run out.
 */
#include "status/split_text.h"

#include <string.h>

static bool IsDelimiter(char c, const char* delimiters) {
    return c != '\0' && strchr(delimiters, c) != nullptr;
}

int SplitText(const char* source, const char* delimiters, char* slots, int slotCount,
              int slotWidth) {
    // A private copy, as the pieces are cut from it; longer text is cut.
    char work[SPLIT_TEXT_LIMIT + 1];
    size_t length = 0;
    while (length < SPLIT_TEXT_LIMIT && source[length] != '\0') {
        work[length] = source[length];
        ++length;
    }
    work[length] = '\0';

    int pieces = 0;
    size_t at = 0;
    while (at < length) {
        while (at < length && IsDelimiter(work[at], delimiters)) {
            ++at;
        }
        if (at == length) {
            break;
        }
        size_t start = at;
        while (at < length && !IsDelimiter(work[at], delimiters)) {
            ++at;
        }
        // Pieces beyond slotCount are counted but not stored, and each stored piece is cut to
        // slotWidth - 1 characters plus its NUL. Example: ",ab,,cde" with "," and slotWidth 3
        // gives "ab" and "cd" and returns 2.
        if (pieces < slotCount && slotWidth > 0) {
            size_t size = at - start;
            if (size > static_cast<size_t>(slotWidth - 1)) {
                size = static_cast<size_t>(slotWidth - 1);
            }
            char* slot = slots + static_cast<size_t>(pieces) * static_cast<size_t>(slotWidth);
            memcpy(slot, work + start, size);
            slot[size] = '\0';
        }
        ++pieces;
    }
    return pieces;
}
