// Matching the printer's device id against a device's hardware-id property.
#ifndef TELVANE_DEVICE_HARDWARE_ID_H
#define TELVANE_DEVICE_HARDWARE_ID_H

#include <stddef.h>

// Upper-cases a NUL-terminated text in place (CharUpperA on Windows).
typedef void (*UpperCaseFunction)(char* text);

// `list` holds zero-terminated strings ending in an empty string, as the
// property reports them in `size` bytes; the caller guarantees list[size] is
// a NUL, so an unterminated last string still ends inside the buffer. Walks
// the strings from the first until the empty one or the end of `size`,
// upper-cases `deviceId` and each string in place and compares them exactly.
bool HardwareIdListMatches(char* list, size_t size, char* deviceId, UpperCaseFunction upper);

// ASCII upper-casing, for callers without the Windows character tables.
void UpperCaseAscii(char* text);

#endif
