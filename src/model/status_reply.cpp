#include "model/status_reply.h"

#include <string.h>

#include "model/split_text.h"

// Stores the first six characters of a code as the next entry; statusCodes
// was cleared before the scan, so a shorter code is NUL-padded already.
static void AppendEntry(StatusList* status, const char* code, size_t codeLength) {
    // Nothing between two separators: no entry.
    if (codeLength == 0 || status->statusCount >= STATUS_MAX_ENTRIES) {
        return;
    }
    char* entry = status->statusCodes + status->statusCount * STATUS_CODE_LENGTH;
    // Six fixed steps: a copy of min(codeLength, 6) bytes becomes a library
    // memcpy call per code, which costs more than the six bytes themselves.
    for (size_t k = 0; k < STATUS_CODE_LENGTH; ++k) {
        if (k < codeLength) {
            entry[k] = code[k];
        }
    }
    status->statusCount++;
}

void ParseStatusReply(StatusList* status, uint32_t received, const uint8_t* reply) {
    memset(status->statusCodes, 0, sizeof(status->statusCodes));
    status->statusCount = 0;

    // The reply text: up to its first NUL, never past the bytes received.
    // SplitText looks at no more than SPLIT_TEXT_LIMIT characters, so the
    // copy stops there too. No byte received: the buffer is not touched.
    char text[SPLIT_TEXT_LIMIT + 1];
    size_t length = 0;
    if (received > 0) {
        const size_t limit = SPLIT_TEXT_LIMIT;
        length = received < limit ? received : limit;
        const void* nul = memchr(reply, 0, length);
        if (nul != nullptr) {
            length = static_cast<size_t>(static_cast<const uint8_t*>(nul) - reply);
        }
        memcpy(text, reply, length);
    }
    text[length] = '\0';

    // SplitText terminates every piece it stores: the slots need no clearing.
    char pieces[2][STATUS_REPLY_SIZE];
    if (SplitText(text, "=", pieces[0], 2, STATUS_REPLY_SIZE) < 2) {
        return;  // no value text
    }
    const char* value = pieces[1];

    // A code ends at CR or "," (which are not part of it) and with the
    // character before an LF: that character is dropped, and the LF itself
    // is kept as the first character of the next code, as the reply's walk
    // has it (so the first code after a line break matches no row and the
    // box stays blank for its second). The current code is the value text
    // from `start` up to j, read in place rather than copied into a code
    // buffer: only its first six characters are kept, so a code longer than
    // 31 characters gives the same entry as with a 32-byte buffer.
    size_t start = 0;
    for (size_t j = 0; value[j] != '\0'; ++j) {
        const char c = value[j];
        if (c == '\r' || c == ',' || value[j + 1] == '\n') {
            AppendEntry(status, value + start, j - start);
            start = j + 1;
        }
    }
}
