// The emulated firmware's replies never leave the host's buffer, whatever the
// request, value, reply length, fault rule, raw information reply or texts in
// its state; a raw information reply comes back as it stands, cut to the
// buffer; and no value with its low byte set is ever acknowledged.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "firmware.h"

static Firmware g_firmware;

// Input: request, value (2 bytes), reply length (2 bytes), mode, then the
// bytes of the fault rule and of the raw information reply. Mode bit 0 fills
// the state's texts, bit 1 adds a fault rule of kind bits 2..4, bit 5 sets
// information reply 1 + bits 6..7 to the rest of the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) {
        return 0;
    }
    FirmwareReset(&g_firmware);
    const uint8_t request = data[0];
    const uint16_t value = static_cast<uint16_t>(data[1] | (data[2] << 8));
    const uint32_t capacity = static_cast<uint32_t>(data[3] | (data[4] << 8)) % 1100;
    const uint8_t mode = data[5];
    const uint8_t* rest = data + 6;
    const size_t restSize = size - 6;

    // Texts of the state filled to the brim, without a terminator.
    if (mode & 1) {
        memset(g_firmware.state.statusCodes, '7', sizeof(g_firmware.state.statusCodes));
        memset(g_firmware.state.serial, 'S', sizeof(g_firmware.state.serial));
        memset(g_firmware.state.versionEngine, 'E', sizeof(g_firmware.state.versionEngine));
    }
    const bool faulty = (mode & 2) != 0;
    if (faulty) {
        FaultRule rule;
        memset(&rule, 0, sizeof(rule));
        rule.request = request;
        rule.value = -1;
        rule.kind = static_cast<FaultKind>((mode >> 2) % 7);
        rule.times = 1;
        rule.length = static_cast<uint32_t>(restSize < FIRMWARE_FAULT_BYTES ? restSize
                                                                            : FIRMWARE_FAULT_BYTES);
        memcpy(rule.bytes, rest, rule.length);
        rule.bytes[FIRMWARE_FAULT_BYTES - 1] = 0;
        FirmwareAddFault(&g_firmware, rule);
    }
    const int rawValue = 1 + (mode >> 6);
    bool raw = false;
    if (mode & 0x20) {
        const uint32_t length = static_cast<uint32_t>(restSize < 0x10000 ? restSize : 0x10000);
        raw = FirmwareSetInfoReply(&g_firmware, rawValue, rest, length);
        if (raw != (length <= FIRMWARE_INFO_RAW)) {
            abort();
        }
    }

    // Exactly the host's length, so any byte written past it is caught.
    std::vector<uint8_t> reply(capacity);
    int32_t received = FirmwareAnswer(&g_firmware, request, value, reply.data(), capacity);
    if (received > static_cast<int32_t>(capacity)) {
        abort();
    }
    if (faulty) {
        return 0;
    }
    if (raw && request == 13 && value == (rawValue << 8)) {
        const size_t expected = restSize < capacity ? restSize : capacity;
        if (received != static_cast<int32_t>(expected) ||
            (expected > 0 && memcmp(reply.data(), rest, expected) != 0)) {
            abort();
        }
    }
    // Every value the printer takes has its low byte 0.
    if ((value & 0xFF) != 0 && received >= 3 && memcmp(reply.data(), "OK", 3) == 0) {
        abort();
    }
    return 0;
}
