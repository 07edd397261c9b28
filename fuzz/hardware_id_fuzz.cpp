// The hardware-id list walk over whatever a device's property may hold: the
// first input byte splits it into device id and property bytes. Every answer
// is checked against a plain matcher written from the rule itself: the
// strings in order, stopping at the first empty one or at the end of the
// reported size, each equal to the device id when both are upper-cased. The
// walk may upper-case the property and the device id in place and nothing
// else: every other byte, and the two zero bytes the device link puts after
// the property, stay as they were.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "device/hardware_id.h"

namespace {

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the `length` bytes at `a` equal the NUL-terminated `id`, letter
// case aside.
bool SameIgnoringCase(const char* a, size_t length, const char* id) {
    if (strlen(id) != length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(id[i])) {
            return false;
        }
    }
    return true;
}

// Works on read-only copies: the code under test upper-cases in place.
bool ReferenceMatches(const char* property, size_t size, const char* deviceId) {
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && property[end] != '\0') {
            ++end;
        }
        if (end == start) {
            return false;  // the empty string ends the list
        }
        if (SameIgnoringCase(property + start, end - start, deviceId)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Each byte as it was or upper-cased.
bool OnlyUpperCased(const char* now, const char* before, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (now[i] != before[i] && now[i] != AsciiUpper(before[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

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

    const std::vector<char> propertyCopy(property);
    char deviceIdCopy[128];
    memcpy(deviceIdCopy, deviceId, sizeof(deviceId));

    const bool matched =
        HardwareIdListMatches(property.data(), propertySize, deviceId, UpperCaseAscii);
    if (matched != ReferenceMatches(propertyCopy.data(), propertySize, deviceIdCopy)) {
        abort();
    }
    if (property[propertySize] != '\0' || property[propertySize + 1] != '\0') {
        abort();  // written past the property
    }
    if (!OnlyUpperCased(property.data(), propertyCopy.data(), propertySize) ||
        !OnlyUpperCased(deviceId, deviceIdCopy, sizeof(deviceId))) {
        abort();
    }
    return 0;
}
