#include "model/info_reply.h"

#include <stddef.h>
#include <string.h>

#include "model/info_records.h"
#include "model/split_text.h"

const char kSuppliesEcho[] = "@PJL INFO CONFIGTONER";
const char kCounterEcho[] = "@PJL INFO CONFIGCOUNT";
const char kMachineEcho[] = "@PJL INFO CONFIGMACHINE";

namespace {

enum { NAMES_INDEXED = 64 };

// The key table with its first 64 names chained by length, worked out once
// per reply, so that a line's key is compared only with names of its own
// length: the cost of a line does not grow with the table.
struct KeyNames {
    const char* const* keys;
    int keyCount;
    int firstOfLength[INFO_LINE_SIZE];  // -1: no such name
    int nextOfLength[NAMES_INDEXED];    // the next higher index, or -1
};

// A key comes from a line of at most 31 characters: a longer name (or a
// missing one) never matches and counts as -1.
int NameLength(const char* name) {
    if (name == nullptr) {
        return -1;
    }
    int length = 0;
    while (length < INFO_LINE_SIZE && name[length] != '\0') {
        ++length;
    }
    return length < INFO_LINE_SIZE ? length : -1;
}

void IndexNames(const char* const* keys, int keyCount, KeyNames* names) {
    names->keys = keys;
    names->keyCount = keys != nullptr && keyCount > 0 ? keyCount : 0;
    for (int length = 0; length < INFO_LINE_SIZE; ++length) {
        names->firstOfLength[length] = -1;
    }
    // From the last name back, so that each chain runs in table order.
    const int indexed = names->keyCount < NAMES_INDEXED ? names->keyCount : NAMES_INDEXED;
    for (int k = indexed - 1; k >= 0; --k) {
        const int length = NameLength(keys[k]);
        if (length >= 0) {
            names->nextOfLength[k] = names->firstOfLength[length];
            names->firstOfLength[length] = k;
        }
    }
}

// Index of the first name equal to `key`, or -1.
int FindName(const KeyNames& names, const char* key) {
    const size_t length = strlen(key);
    if (length < INFO_LINE_SIZE) {
        for (int k = names.firstOfLength[length]; k >= 0; k = names.nextOfLength[k]) {
            // Names of one length mostly differ in their last letter (the
            // toner colour): look at it before the rest.
            const char* name = names.keys[k];
            if (length == 0 ||
                (name[length - 1] == key[length - 1] && memcmp(name, key, length - 1) == 0)) {
                return k;
            }
        }
    }
    for (int k = NAMES_INDEXED; k < names.keyCount; ++k) {
        if (names.keys[k] != nullptr && strcmp(names.keys[k], key) == 0) {
            return k;
        }
    }
    return -1;
}

// One complete line: the echo check, then the key match. Returns false when
// the line is a single piece other than the echo text.
bool HandleLine(const char* line, const char* echo, const KeyNames& names, char* record) {
    char slots[2][INFO_SLOT_SIZE];
    memset(slots, 0, sizeof(slots));
    const int pieces = SplitText(line, "=", slots[0], 2, INFO_SLOT_SIZE);
    const char* key = slots[0];
    const char* value = slots[1];

    if (echo != nullptr && pieces == 1) {
        return strcmp(key, echo) == 0;
    }
    if (pieces == 0) {
        return true;  // no key: matches no name
    }
    const int k = FindName(names, key);
    if (k >= 0) {
        // The value with its terminator; the line buffer keeps it under 32
        // bytes already, the cut guards the field on its own.
        size_t length = 0;
        while (length < INFO_FIELD_SIZE - 1 && value[length] != '\0') {
            ++length;
        }
        char* field = InfoField(record, k);
        memcpy(field, value, length);
        field[length] = '\0';
    }
    return true;
}

// Position of the first `byte` in [from, n), or n.
size_t Find(const uint8_t* reply, size_t from, size_t n, uint8_t byte) {
    if (from >= n) {
        return n;
    }
    const void* found = memchr(reply + from, byte, n - from);
    return found != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(found) - reply) : n;
}

}  // namespace

InfoParseResult ParseInfoReply(const uint8_t* reply, uint32_t received, const char* echo,
                               const char* const* keys, int keyCount, void* record) {
    // The reply buffer holds 1024 bytes; a larger count is not believed.
    size_t n = received;
    if (n > INFO_REPLY_SIZE) {
        n = INFO_REPLY_SIZE;
    }
    if (reply == nullptr || record == nullptr) {
        n = 0;
    }
    KeyNames names;
    IndexNames(keys, keyCount, &names);

    // A line starting at j ends at the first byte b that is a CR or is
    // followed by an LF; b is not part of it and the byte after b is skipped.
    // Past the last byte received the zero-filled buffer reads 0, which ends
    // nothing. The next CR and LF are remembered, so each byte is searched
    // once whatever the number of lines.
    size_t cr = Find(reply, 0, n, '\r');
    size_t lf = Find(reply, 1, n, '\n');
    size_t j = 0;
    while (j < n) {
        if (cr < j) {
            cr = Find(reply, j, n, '\r');
        }
        if (lf < j + 1) {
            lf = Find(reply, j + 1, n, '\n');
        }
        const size_t beforeLf = lf < n ? lf - 1 : n;
        const size_t end = cr < beforeLf ? cr : beforeLf;
        if (end >= n) {
            break;  // the rest is no complete line
        }

        // Characters past the 31st are dropped. A NUL byte stays in the line
        // and ends its text there.
        char line[INFO_LINE_SIZE];
        size_t length = end - j;
        if (length > INFO_LINE_SIZE - 1) {
            length = INFO_LINE_SIZE - 1;
        }
        memcpy(line, reply + j, length);
        line[length] = '\0';
        if (!HandleLine(line, echo, names, static_cast<char*>(record))) {
            return INFO_REPLY_FOREIGN;
        }
        j = end + 2;
    }
    return INFO_REPLY_PARSED;
}
