// The status reply parser over any bytes the printer might send: the input is
// the reply, in a buffer of exactly its size, with all of it received.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "model/status_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reply buffer holds 1024 bytes.
    if (size > STATUS_REPLY_SIZE) {
        size = STATUS_REPLY_SIZE;
    }
    std::vector<uint8_t> reply(data, data + size);

    StatusList status;
    status.statusCount = -1;
    memset(status.statusCodes, 0xAA, sizeof(status.statusCodes));
    status.statusIndex = 0x5A5A5A5A;
    ParseStatusReply(&status, static_cast<uint32_t>(size), reply.data());

    if (status.statusCount < 0 || status.statusCount > STATUS_MAX_ENTRIES) {
        abort();
    }
    if (status.statusIndex != 0x5A5A5A5A) {
        abort();  // written past statusCodes
    }
    const int used = status.statusCount * STATUS_CODE_LENGTH;
    for (int i = used; i < STATUS_CODES_SIZE; ++i) {
        if (status.statusCodes[i] != '\0') {
            abort();
        }
    }
    for (int i = 0; i < status.statusCount; ++i) {
        const char* entry = status.statusCodes + i * STATUS_CODE_LENGTH;
        // An entry is a code of one to six characters, NUL-padded; separators
        // and the "=" that ends the value text are never part of it.
        if (entry[0] == '\0') {
            abort();
        }
        bool ended = false;
        for (int k = 0; k < STATUS_CODE_LENGTH; ++k) {
            const char c = entry[k];
            if (c == '\0') {
                ended = true;
            } else if (ended || c == ',' || c == '\r' || c == '=') {
                abort();
            }
        }
    }
    return 0;
}
