// The information reply parser over any bytes the printer might send. The
// first input byte picks the record and its key table (low two bits) and
// whether the echo line is checked (bit 2 clear, never for the adjustment
// reply); the rest is the reply, at most 1024 bytes, all of it received.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "model/info_records.h"
#include "model/info_reply.h"

namespace {

const size_t kGuardSize = 64;
const uint8_t kGuard = 0xA5;

// A record of up to the largest size between two guard areas.
struct GuardedRecord {
    uint8_t bytes[kGuardSize + sizeof(SuppliesInfo) + kGuardSize];
};

void Prepare(GuardedRecord* guarded, size_t recordSize) {
    memset(guarded->bytes, kGuard, sizeof(guarded->bytes));
    memset(guarded->bytes + kGuardSize, 0, recordSize);
}

bool Contains(const uint8_t* data, size_t size, const char* text) {
    const size_t length = strlen(text);
    for (size_t at = 0; at + length <= size; ++at) {
        if (memcmp(data + at, text, length) == 0) {
            return true;
        }
    }
    return false;
}

void Check(const GuardedRecord& guarded, size_t recordSize, const char* const* keys, int keyCount,
           const uint8_t* reply, size_t size) {
    for (size_t i = 0; i < sizeof(guarded.bytes); ++i) {
        if ((i < kGuardSize || i >= kGuardSize + recordSize) && guarded.bytes[i] != kGuard) {
            abort();  // written outside the record
        }
    }
    const uint8_t* record = guarded.bytes + kGuardSize;
    for (int k = 0; k < keyCount; ++k) {
        const uint8_t* field = record + k * INFO_FIELD_SIZE;
        const void* end = memchr(field, 0, INFO_FIELD_SIZE);
        if (end == nullptr) {
            abort();  // no terminator within the field
        }
        const size_t used = static_cast<size_t>(static_cast<const uint8_t*>(end) - field);
        // CR always ends a line and "=" always separates: neither is in a value.
        if (memchr(field, '\r', used) != nullptr || memchr(field, '=', used) != nullptr) {
            abort();
        }
        bool zero = true;
        for (int i = 0; i < INFO_FIELD_SIZE; ++i) {
            zero = zero && field[i] == 0;
        }
        // Only a line of the field's own key writes to it.
        if (!zero && !Contains(reply, size, keys[k])) {
            abort();
        }
    }
}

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
    const int keyCount = kind.keyCount;
    const size_t recordSize = kind.recordSize;
    const char* echo = kind.echo;
    if (pick & 4) {
        echo = nullptr;
    }

    // As the reader has it: a zero-filled 1024-byte buffer.
    uint8_t buffer[INFO_REPLY_SIZE] = {};
    memcpy(buffer, data, size);
    static GuardedRecord first;
    Prepare(&first, recordSize);
    const InfoParseResult result = ParseInfoReply(buffer, static_cast<uint32_t>(size), echo, keys,
                                                  keyCount, first.bytes + kGuardSize);
    if (result != INFO_REPLY_PARSED && result != INFO_REPLY_FOREIGN) {
        abort();
    }
    if (echo == nullptr && result != INFO_REPLY_PARSED) {
        abort();  // only the echo check stops a parse
    }
    Check(first, recordSize, keys, keyCount, data, size);

    // Again from a buffer of exactly the bytes received, so that a read past
    // them is caught, into a fresh record: the same result and bytes.
    std::vector<uint8_t> exact(data, data + size);
    static GuardedRecord second;
    Prepare(&second, recordSize);
    if (ParseInfoReply(exact.data(), static_cast<uint32_t>(size), echo, keys, keyCount,
                       second.bytes + kGuardSize) != result ||
        memcmp(first.bytes, second.bytes, sizeof(first.bytes)) != 0) {
        abort();
    }
    return 0;
}
