/*
 * Lays out one vendor request as request byte, then value low and high bytes.
 */
#include "device/vendor_input.h"

void BuildVendorInput(uint32_t request, uint32_t value, uint8_t input[VENDOR_INPUT_SIZE]) {
    input[0] = static_cast<uint8_t>(request & 0xFF);
    input[1] = static_cast<uint8_t>(value & 0xFF);
    input[2] = static_cast<uint8_t>((value >> 8) & 0xFF);
}
