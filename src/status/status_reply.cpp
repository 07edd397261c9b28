#include "status/status_reply.h"

#include <string.h>

#include "status/split_text.h"

static void AppendEntry(StatusList* status, const char* code, int codeLength) {
    // Nothing between two separators: no entry.
    if (codeLength == 0 || status->statusCount >= STATUS_MAX_ENTRIES) {
        return;
    }
    char* entry = status->statusCodes + status->statusCount * STATUS_CODE_LENGTH;
    memset(entry, 0, STATUS_CODE_LENGTH);
    memcpy(entry, code, codeLength < STATUS_CODE_LENGTH ? codeLength : STATUS_CODE_LENGTH);
    status->statusCount++;
}

void ParseStatusReply(StatusList* status, uint32_t received, const uint8_t* reply) {
    memset(status->statusCodes, 0, sizeof(status->statusCodes));
    status->statusCount = 0;

    // The reply text: up to its first NUL, never past the bytes received.
    char text[STATUS_REPLY_SIZE + 1];
    size_t length = 0;
    while (length < received && length < STATUS_REPLY_SIZE && reply[length] != 0) {
        text[length] = static_cast<char>(reply[length]);
        ++length;
    }
    text[length] = '\0';

    char pieces[2][STATUS_REPLY_SIZE];
    memset(pieces, 0, sizeof(pieces));
    if (SplitText(text, "=", pieces[0], 2, STATUS_REPLY_SIZE) < 2) {
        return;  // no value text
    }
    const char* value = pieces[1];

    // A code ends at CR or "," (which are not part of it) and with the
    // character before an LF (which is dropped). Codes longer than the
    // 31-character buffer keep their first 31 characters.
    char code[STATUS_CODE_TEXT];
    int codeLength = 0;
    for (size_t j = 0; value[j] != '\0'; ++j) {
        const char c = value[j];
        const char next = value[j + 1];
        if (c == '\r' || c == ',' || next == '\n') {
            AppendEntry(status, code, codeLength);
            codeLength = 0;
        } else if (codeLength < STATUS_CODE_TEXT - 1) {
            code[codeLength++] = c;
        }
    }
}
