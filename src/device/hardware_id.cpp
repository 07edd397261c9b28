/*
 * Matches a device id against each string of a hardware-id multi-string, upper-casing both in
 * place with the given function before an exact compare.
 */
#include "device/hardware_id.h"

#include <string.h>

bool HardwareIdListMatches(char* list, size_t size, char* deviceId, UpperCaseFunction upper) {
    size_t pos = 0;
    while (pos < size && list[pos] != '\0') {
        char* entry = list + pos;
        upper(deviceId);
        upper(entry);
        if (strcmp(deviceId, entry) == 0) {
            return true;
        }
        // Steps past the entry and its NUL to the next string. The caller's extra NUL keeps this
        // inside the buffer.
        pos += strlen(entry) + 1;
    }
    return false;
}

void UpperCaseAscii(char* text) {
    for (; *text != '\0'; ++text) {
        if (*text >= 'a' && *text <= 'z') {
            *text = static_cast<char>(*text - 'a' + 'A');
        }
    }
}
