// The text splitter against strtok: the first input bytes choose the slot
// count, the slot width and up to three delimiter characters, the rest is the
// source text. Slots and source sit in buffers of exactly their size.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "model/split_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const int slotCount = data[0] % 5;
    const int slotWidth = data[1] % 40;  // 0 too: then nothing is stored
    const size_t delimiterCount = data[2] % 4;
    if (size < 3 + delimiterCount) {
        return 0;
    }
    const std::string delimiters(reinterpret_cast<const char*>(data + 3), delimiterCount);
    const uint8_t* text = data + 3 + delimiterCount;
    const size_t textSize = size - 3 - delimiterCount;
    std::vector<char> source(text, text + textSize);
    source.push_back('\0');

    const size_t slotBytes = static_cast<size_t>(slotCount) * static_cast<size_t>(slotWidth);
    std::vector<char> slots(slotBytes, 'x');
    const int pieces =
        SplitText(source.data(), delimiters.c_str(), slots.data(), slotCount, slotWidth);

    // strtok over the first 1023 characters gives the same pieces.
    std::vector<char> work(source.begin(), source.end());
    if (work.size() > SPLIT_TEXT_LIMIT + 1) {
        work.resize(SPLIT_TEXT_LIMIT + 1);
        work[SPLIT_TEXT_LIMIT] = '\0';
    }
    int expected = 0;
    for (char* piece = strtok(work.data(), delimiters.c_str()); piece != nullptr;
         piece = strtok(nullptr, delimiters.c_str())) {
        if (expected < slotCount && slotWidth > 0) {
            const char* slot = slots.data() + static_cast<size_t>(expected) * slotWidth;
            const size_t stored = strnlen(slot, slotWidth);
            const size_t length = strlen(piece);
            const size_t want =
                length < static_cast<size_t>(slotWidth - 1) ? length : slotWidth - 1;
            if (stored != want || memcmp(slot, piece, want) != 0) {
                abort();
            }
        }
        ++expected;
    }
    if (pieces != expected) {
        abort();
    }
    return 0;
}
