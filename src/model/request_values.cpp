/*
 * Turns setting values into the 16-bit values that vendor requests carry, and reads the fixed
 * 4-byte replies: the acknowledgement check and the little-endian reading. IsCatalogueRequest
 * accepts a request number only if it falls inside one of a short list of inclusive runs.
 */
#include "model/request_values.h"

#include "model/requests.h"

uint16_t EncodeSetting(int32_t setting) {
    // Only the low byte survives the mask, so -1 travels as 0xFF00 and 256 as 0x0000.
    return static_cast<uint16_t>((static_cast<uint32_t>(setting) & 0xFFu) << 8);
}

uint16_t EncodeTopLeftAdjustment(int32_t adjustment) {
    // The sum is taken unsigned, so -15 gives 0x0000, 0 gives 0x0F00 and 15 gives 0x1E00.
    return static_cast<uint16_t>((static_cast<uint32_t>(adjustment) + TOP_LEFT_OFFSET) * 256u);
}

uint16_t EncodeTransferAdjustment(int32_t value) {
    return static_cast<uint16_t>((static_cast<uint32_t>(value) + TRANSFER_OFFSET) * 256u);
}

bool EncodeTemperature(int32_t setting, uint16_t* value) {
    // The check comes before the store, so *value is left untouched when false is returned.
    if (setting < 0 || setting > 2) {
        return false;
    }
    *value = static_cast<uint16_t>(setting * 256);
    return true;
}

bool IsAcknowledged(const uint8_t reply[ACK_REPLY_SIZE]) {
    return reply[0] == 'O' && reply[1] == 'K' && reply[2] == 0;
}

int32_t DecodeReading(const uint8_t reply[READING_REPLY_SIZE]) {
    // Byte 0 is the lowest byte, so FE FF FF FF reads as -2 after the signed cast.
    const uint32_t bits = static_cast<uint32_t>(reply[0]) | (static_cast<uint32_t>(reply[1]) << 8) |
                          (static_cast<uint32_t>(reply[2]) << 16) |
                          (static_cast<uint32_t>(reply[3]) << 24);
    return static_cast<int32_t>(bits);
}

namespace {

// The runs of request numbers the catalogue holds; the numbers between them
// belong to no request of the program.
struct RequestRun {
    uint32_t first;
    uint32_t last;
};
const RequestRun kCatalogueRuns[] = {
    {REQUEST_STATUS, REQUEST_STATUS},
    {REQUEST_INFORMATION, REQUEST_WRITE_LEFT_FRONT},
    {REQUEST_WRITE_TRANSFER_PLAIN, REQUEST_WRITE_TRANSFER_LABELS},
    {REQUEST_TEST_PATTERN, REQUEST_LAST_APPLICATION_COUNTER},
    {REQUEST_PRINTER_VARIANT, REQUEST_IMAGE_REFRESH},
};

}  // namespace

bool IsCatalogueRequest(uint32_t request) {
    // A linear scan over the runs, each inclusive at both ends.
    for (const RequestRun& run : kCatalogueRuns) {
        if (request >= run.first && request <= run.last) {
            return true;
        }
    }
    return false;
}
