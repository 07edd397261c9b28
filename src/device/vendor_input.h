// The 3 bytes that the printing class driver turns into one vendor request.
#ifndef TELVANE_DEVICE_VENDOR_INPUT_H
#define TELVANE_DEVICE_VENDOR_INPUT_H

#include <stdint.h>

enum { VENDOR_INPUT_SIZE = 3 };

// Request number in byte 0 (low 8 bits only), value in bytes 1-2, least
// significant byte first (low 16 bits only).
void BuildVendorInput(uint32_t request, uint32_t value, uint8_t input[VENDOR_INPUT_SIZE]);

#endif
