#include "model/split_text.h"

#include <string.h>

namespace {

// Which characters separate pieces: a table, looked up once per character
// (the information replies split every line of a reply).
struct DelimiterSet {
    bool is[256];
};

void MakeDelimiterSet(const char* delimiters, DelimiterSet* set) {
    memset(set->is, 0, sizeof(set->is));
    for (const char* d = delimiters; *d != '\0'; ++d) {
        set->is[static_cast<unsigned char>(*d)] = true;
    }
}

// End of the run of characters from `at` that are (or are not) delimiters.
size_t SkipRun(const char* text, size_t at, size_t length, const DelimiterSet& set,
               bool delimiter) {
    while (at < length && set.is[static_cast<unsigned char>(text[at])] == delimiter) {
        ++at;
    }
    return at;
}

// End of the piece that starts at `at`. With a single delimiter character,
// as every caller has, memchr finds it far faster than a look-up per
// character: the value text of a status reply is one piece of up to 1023.
size_t EndOfPiece(const char* text, size_t at, size_t length, const char* delimiters,
                  const DelimiterSet& set) {
    if (delimiters[0] != '\0' && delimiters[1] == '\0') {
        const void* found = memchr(text + at, delimiters[0], length - at);
        return found == nullptr ? length
                                : static_cast<size_t>(static_cast<const char*>(found) - text);
    }
    return SkipRun(text, at, length, set, false);
}

}  // namespace

int SplitText(const char* source, const char* delimiters, char* slots, int slotCount,
              int slotWidth) {
    // The source is read in place, up to its NUL or its 1023rd character;
    // the pieces are copied out, so it is never changed.
    const size_t length = strnlen(source, SPLIT_TEXT_LIMIT);
    DelimiterSet set;
    MakeDelimiterSet(delimiters, &set);

    int pieces = 0;
    size_t at = SkipRun(source, 0, length, set, true);
    while (at < length) {
        const size_t start = at;
        at = EndOfPiece(source, at, length, delimiters, set);
        if (pieces < slotCount && slotWidth > 0) {
            size_t size = at - start;
            if (size > static_cast<size_t>(slotWidth - 1)) {
                size = static_cast<size_t>(slotWidth - 1);
            }
            char* slot = slots + static_cast<size_t>(pieces) * static_cast<size_t>(slotWidth);
            memcpy(slot, source + start, size);
            slot[size] = '\0';
        }
        ++pieces;
        at = SkipRun(source, at, length, set, true);
    }
    return pieces;
}
