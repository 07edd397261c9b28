// The status reply parser over any bytes the printer might send, checked entry
// by entry against a plain scan of the reply written here from its rules. The
// input is the reply; it is parsed from a buffer of exactly its size with all
// of it received, with half of it received, and from the reader's zero-filled
// 1024-byte buffer with a count above the buffer's size.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "model/status_reply.h"

namespace {

const int32_t kIndexCanary = 0x5A5A5A5A;
const size_t kTextKeeps = 1023;  // characters of the reply that are looked at

// The reply's entries, written from its rules: the text up to its first NUL,
// never past the bytes received nor its 1023rd character; the value text is
// its second "=" piece (pieces as strtok makes them). A code is complete at
// CR or "," (not part of it) or at the character before an LF (dropped; the
// LF starts the next code). An empty code is no entry, an entry keeps six
// characters NUL-padded, the list holds 170. Returns the number of entries.
int ExpectEntries(const uint8_t* reply, size_t received, char entries[STATUS_CODES_SIZE]) {
    memset(entries, 0, STATUS_CODES_SIZE);
    size_t length = 0;
    while (length < received && length < kTextKeeps && reply[length] != 0) {
        ++length;
    }
    const char* text = reinterpret_cast<const char*>(reply);
    // The second piece: past the first run of "=" after the first piece.
    size_t at = 0;
    while (at < length && text[at] == '=') {
        ++at;
    }
    while (at < length && text[at] != '=') {
        ++at;
    }
    while (at < length && text[at] == '=') {
        ++at;
    }
    size_t end = at;
    while (end < length && text[end] != '=') {
        ++end;
    }

    int count = 0;
    size_t codeLength = 0;
    for (size_t j = at; j < end; ++j) {
        const char next = j + 1 < end ? text[j + 1] : '\0';
        if (text[j] == '\r' || text[j] == ',' || next == '\n') {
            if (codeLength > 0 && count < STATUS_MAX_ENTRIES) {
                ++count;
            }
            codeLength = 0;
        } else {
            if (codeLength < STATUS_CODE_LENGTH && count < STATUS_MAX_ENTRIES) {
                entries[count * STATUS_CODE_LENGTH + codeLength] = text[j];
            }
            ++codeLength;
        }
    }
    // Characters after the last complete code are no entry.
    if (count < STATUS_MAX_ENTRIES) {
        memset(entries + count * STATUS_CODE_LENGTH, 0, STATUS_CODE_LENGTH);
    }
    return count;
}

void Check(const uint8_t* reply, uint32_t received, size_t modelled) {
    StatusList status;
    status.statusCount = -1;
    memset(status.statusCodes, 0xAA, sizeof(status.statusCodes));
    status.statusIndex = kIndexCanary;
    ParseStatusReply(&status, received, reply);

    if (status.statusIndex != kIndexCanary) {
        abort();  // written past statusCodes, or the index touched
    }
    char expected[STATUS_CODES_SIZE];
    const int count = ExpectEntries(reply, modelled, expected);
    if (status.statusCount != count ||
        memcmp(expected, status.statusCodes, sizeof(expected)) != 0) {
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reply buffer holds 1024 bytes.
    if (size > STATUS_REPLY_SIZE) {
        size = STATUS_REPLY_SIZE;
    }
    std::vector<uint8_t> reply(data, data + size);
    Check(reply.data(), static_cast<uint32_t>(size), size);
    Check(reply.data(), static_cast<uint32_t>(size / 2), size / 2);

    // A count above the buffer's size: the zero bytes after the reply end it.
    uint8_t buffer[STATUS_REPLY_SIZE] = {};
    memcpy(buffer, data, size);
    Check(buffer, UINT32_MAX, STATUS_REPLY_SIZE);
    return 0;
}
