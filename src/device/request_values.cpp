/*
 * Turns settings into the 16-bit value of a vendor request and replies into results; every encoder
 * puts its result in the high byte.
 */
#include "device/request_values.h"

uint16_t EncodeSetting(int32_t setting) {
    return static_cast<uint16_t>((static_cast<uint32_t>(setting) & 0xFFu) << 8);
}

uint16_t EncodeTopLeftAdjustment(int32_t adjustment) {
    // Offset by 15 into the high byte: -3 gives 12 * 256 = 0x0C00.
    return static_cast<uint16_t>((static_cast<uint32_t>(adjustment) + 15u) * 256u);
}

uint16_t EncodeTransferAdjustment(int32_t value) {
    // Offset by 8: 0 gives 0x0800.
    return static_cast<uint16_t>((static_cast<uint32_t>(value) + 8u) * 256u);
}

bool EncodeTemperature(int32_t setting, uint16_t* value) {
    // Only 0, 1 and 2 pass, as 0x0000, 0x0100 and 0x0200; any other setting leaves *value
    // untouched.
    if (setting < 0 || setting > 2) {
        return false;
    }
    *value = static_cast<uint16_t>(setting * 256);
    return true;
}

bool IsAcknowledged(const uint8_t reply[ACK_REPLY_SIZE]) {
    return reply[0] == 'O' && reply[1] == 'K' && reply[2] == 0;
}

// Least significant byte first: bytes 10 27 00 00 (hex) give 10000.
int32_t DecodeReading(const uint8_t reply[READING_REPLY_SIZE]) {
    const uint32_t bits = static_cast<uint32_t>(reply[0]) | (static_cast<uint32_t>(reply[1]) << 8) |
                          (static_cast<uint32_t>(reply[2]) << 16) |
                          (static_cast<uint32_t>(reply[3]) << 24);
    return static_cast<int32_t>(bits);
}

bool IsCatalogueRequest(uint32_t request) {
    if (request == 9 || (request >= 13 && request <= 30) || (request >= 32 && request <= 37)) {
        return true;
    }
    return (request >= 39 && request <= 78) || (request >= 80 && request <= 85);
}
