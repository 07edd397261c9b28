// The hardware-id list walk over whatever a device's property may hold: the
// first input byte splits it into device id and property bytes.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "device/hardware_id.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    size_t idLength = data[0] % 128;
    const uint8_t* rest = data + 1;
    size_t restSize = size - 1;
    if (idLength > restSize) {
        idLength = restSize;
    }
    char deviceId[128] = {};
    memcpy(deviceId, rest, idLength);
    deviceId[127] = '\0';

    // Exactly as the device link allocates it: the reported bytes and two
    // zero bytes, so a walk past them shows up under AddressSanitizer.
    size_t propertySize = restSize - idLength;
    std::vector<char> property(propertySize + 2, '\0');
    memcpy(property.data(), rest + idLength, propertySize);
    HardwareIdListMatches(property.data(), propertySize, deviceId, UpperCaseAscii);
    return 0;
}
