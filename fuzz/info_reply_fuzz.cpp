// The information reply parser over any bytes the printer might send, checked
// field by field against a plain walk of the reply written here from its rules.
// The first input byte chooses:
//   bits 0..1  the record, its key table and its echo line (never for the
//              adjustment reply);
//   bit 2      no echo check;
//   bit 3      a wide key table in place of the record's (more than 64 names,
//              repeats, a missing name, an empty one, one too long to match);
//   bit 4      a received count other than the reply's size, over the reader's
//              zero-filled 1024-byte buffer: bit 5 clear, half the size (the
//              rest sits in the buffer unreceived); bit 5 set, above 1024
//              (bit 7 set: the largest count);
//   bit 6      a record that holds older values (else zero-filled).
// The rest is the reply, at most 1024 bytes.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "model/info_records.h"
#include "model/info_reply.h"

namespace {

const size_t kGuardSize = 64;
const uint8_t kGuard = 0xA5;
const uint8_t kOldValue = 0x37;  // '7': an older value without a terminator

// ---- The reply's walk, written from its rules ----

const int kWideKeyCount = 70;  // the most names a key table here has
const size_t kLineKeeps = 31;  // characters a line keeps, and a field

struct ExpectedParse {
    InfoParseResult result;
    bool stored[kWideKeyCount];
    char values[kWideKeyCount][kLineKeeps + 1];
};

// The first two pieces of `line` between runs of "=" (none empty) into
// `first` and `second`; returns how many pieces there are.
int PiecesAtEquals(const char* line, char* first, char* second) {
    int pieces = 0;
    size_t length = 0;
    first[0] = second[0] = '\0';
    for (const char* c = line;; ++c) {
        if (*c == '=' || *c == '\0') {
            if (length > 0) {
                ++pieces;
            }
            length = 0;
            if (*c == '\0') {
                return pieces;
            }
            continue;
        }
        char* piece = pieces == 0 ? first : pieces == 1 ? second : nullptr;
        if (piece != nullptr) {
            piece[length] = *c;
            piece[length + 1] = '\0';
        }
        ++length;
    }
}

// False when the line stops the parse.
bool ExpectLine(const char* line, const char* echo, const char* const* keys, int keyCount,
                ExpectedParse* expected) {
    char key[kLineKeeps + 1];
    char value[kLineKeeps + 1];
    const int pieces = PiecesAtEquals(line, key, value);
    if (echo != nullptr && pieces == 1) {
        return strcmp(key, echo) == 0;
    }
    if (pieces == 0) {
        return true;
    }
    for (int k = 0; k < keyCount; ++k) {
        if (keys[k] != nullptr && strcmp(key, keys[k]) == 0) {
            expected->stored[k] = true;
            memcpy(expected->values[k], value, sizeof(value));
            break;  // the first name that is equal
        }
    }
    return true;
}

// Byte by byte: a line is complete at a CR, or at the byte before an LF; that
// byte is not part of it and the byte after it is skipped. A line keeps its
// first 31 bytes, and its text ends at a NUL among them. Past the bytes
// received the buffer reads zero, which completes nothing.
void ExpectParse(const uint8_t* buffer, uint32_t received, const char* echo,
                 const char* const* keys, int keyCount, ExpectedParse* expected) {
    memset(expected, 0, sizeof(*expected));
    expected->result = INFO_REPLY_PARSED;
    const size_t n = received < INFO_REPLY_SIZE ? received : INFO_REPLY_SIZE;
    char line[kLineKeeps + 1];
    size_t length = 0;
    size_t j = 0;
    while (j < n) {
        const uint8_t b = buffer[j];
        const uint8_t next = j + 1 < n ? buffer[j + 1] : 0;
        if (b == '\r' || next == '\n') {
            line[length] = '\0';
            if (!ExpectLine(line, echo, keys, keyCount, expected)) {
                expected->result = INFO_REPLY_FOREIGN;
                return;
            }
            length = 0;
            j += 2;
        } else {
            if (length < kLineKeeps) {
                line[length++] = static_cast<char>(b);
            }
            j += 1;
        }
    }
}

// ---- The record the parser fills ----

// The largest record between two guard areas.
const size_t kWideRecordSize = kWideKeyCount * INFO_FIELD_SIZE;
const size_t kLargestRecord = sizeof(SuppliesInfo) > kWideRecordSize ? sizeof(SuppliesInfo)
                                                                     : kWideRecordSize;
struct GuardedRecord {
    uint8_t bytes[kGuardSize + kLargestRecord + kGuardSize];
};

void Prepare(GuardedRecord* guarded, size_t recordSize, uint8_t fill) {
    memset(guarded->bytes, kGuard, sizeof(guarded->bytes));
    memset(guarded->bytes + kGuardSize, fill, recordSize);
}

void Check(const GuardedRecord& guarded, size_t recordSize, int keyCount, uint8_t fill,
           const ExpectedParse& expected) {
    for (size_t i = 0; i < sizeof(guarded.bytes); ++i) {
        if ((i < kGuardSize || i >= kGuardSize + recordSize) && guarded.bytes[i] != kGuard) {
            abort();  // written outside the record
        }
    }
    const uint8_t* record = guarded.bytes + kGuardSize;
    for (int k = 0; k < keyCount; ++k) {
        const uint8_t* field = record + k * INFO_FIELD_SIZE;
        if (!expected.stored[k]) {
            for (int i = 0; i < INFO_FIELD_SIZE; ++i) {
                if (field[i] != fill) {
                    abort();  // a field no line of its key names was written
                }
            }
            continue;
        }
        const char* value = expected.values[k];
        const size_t length = strlen(value);
        if (field[length] != '\0' || memcmp(field, value, length) != 0) {
            abort();  // not the value of the key's last line
        }
    }
}

// ---- Key tables ----

struct ReplyKind {
    const char* const* keys;
    int keyCount;
    size_t recordSize;
    const char* echo;
};
const ReplyKind kKinds[4] = {
    {kSuppliesKeys, SUPPLIES_FIELD_COUNT, sizeof(SuppliesInfo), kSuppliesEcho},
    {kCounterKeys, COUNTER_FIELD_COUNT, sizeof(CounterInfo), kCounterEcho},
    {kMachineKeys, MACHINE_FIELD_COUNT, sizeof(MachineInfo), kMachineEcho},
    {kAdjustmentKeys, ADJUSTMENT_FIELD_COUNT, sizeof(AdjustmentInfo), nullptr},
};

// Short names the fuzzer finds quickly; past the 64th name the parser looks
// names up another way, so some live there too.
const char* const* WideKeys() {
    static char names[kWideKeyCount][40];
    static const char* keys[kWideKeyCount];
    for (int k = 0; k < kWideKeyCount; ++k) {
        snprintf(names[k], sizeof(names[k]), "K%d", k);
        keys[k] = names[k];
    }
    const struct {
        int k;
        const char* name;
    } kChosen[] = {
        {0, "A"},
        {1, "B"},
        {2, "AB"},
        {3, "BA"},
        {4, "A"},  // a repeat: the first of equal names gets the value
        {6, ""},   // never a key: a line's key is never empty
        {7, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE"},   // 31: only a line without a value
        {8, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF"},  // 32: never matches
        {64, "C"},                                // only among the names past the 64th
        {65, "B"},                                // a repeat past the 64th
        {66, "CA"},
        {69, "C"},
    };
    for (const auto& chosen : kChosen) {
        snprintf(names[chosen.k], sizeof(names[chosen.k]), "%s", chosen.name);
    }
    keys[5] = nullptr;  // a missing name matches nothing
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t pick = data[0];
    ++data;
    --size;
    if (size > INFO_REPLY_SIZE) {
        size = INFO_REPLY_SIZE;
    }

    const ReplyKind& kind = kKinds[pick & 3];
    const char* const* keys = kind.keys;
    int keyCount = kind.keyCount;
    size_t recordSize = kind.recordSize;
    const char* echo = (pick & 4) ? nullptr : kind.echo;
    if (pick & 8) {
        static const char* const* wide = WideKeys();
        keys = wide;
        keyCount = kWideKeyCount;
        recordSize = kWideRecordSize;
    }
    const uint8_t fill = (pick & 0x40) ? kOldValue : 0;
    uint32_t received = static_cast<uint32_t>(size);
    if (pick & 0x10) {
        if (pick & 0x20) {
            received = (pick & 0x80) ? UINT32_MAX : INFO_REPLY_SIZE + 1 + received;
        } else {
            received /= 2;
        }
    }

    // As the reader has it: a zero-filled 1024-byte buffer.
    uint8_t buffer[INFO_REPLY_SIZE] = {};
    memcpy(buffer, data, size);
    static ExpectedParse expected;
    ExpectParse(buffer, received, echo, keys, keyCount, &expected);

    static GuardedRecord first;
    Prepare(&first, recordSize, fill);
    const InfoParseResult result =
        ParseInfoReply(buffer, received, echo, keys, keyCount, first.bytes + kGuardSize);
    if (result != expected.result) {
        abort();
    }
    Check(first, recordSize, keyCount, fill, expected);

    // Again from a buffer of exactly the bytes received, so that a read past
    // them is caught, into a fresh record: the same result and bytes.
    if (received == size) {
        std::vector<uint8_t> exact(data, data + size);
        static GuardedRecord second;
        Prepare(&second, recordSize, fill);
        if (ParseInfoReply(exact.data(), received, echo, keys, keyCount,
                           second.bytes + kGuardSize) != result ||
            memcmp(first.bytes, second.bytes, sizeof(first.bytes)) != 0) {
            abort();
        }
    }
    return 0;
}
