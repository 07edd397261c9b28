// The emulated firmware's replies never leave the host's buffer, whatever the
// request, value, reply length, fault rule or texts in its state.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "firmware.h"

static Firmware g_firmware;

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
    if (mode & 2) {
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

    std::vector<uint8_t> reply(capacity);
    int32_t received = FirmwareAnswer(&g_firmware, request, value, reply.data(), capacity);
    if (received > static_cast<int32_t>(capacity)) {
        abort();
    }
    return 0;
}
