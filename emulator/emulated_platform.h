// The emulated printer below the device link: SetupAPI, CreateFileA,
// CloseHandle and DeviceIoControl answered from the virtual bus, with the
// system's results and error codes.
#ifndef TELVANE_EMULATOR_EMULATED_PLATFORM_H
#define TELVANE_EMULATOR_EMULATED_PLATFORM_H

#include <windows.h>

#include "virtual_bus.h"

// What the device link last asked of the platform, for tests to compare with
// what the real system must be asked.
struct EmulatedCallRecord {
    GUID classGuid;
    DWORD classFlags;
    bool classEnumeratorGiven;
    DWORD createAccess;
    DWORD createShare;
    DWORD createDisposition;
    DWORD createFlags;
    int createCalls;
    DWORD ioControlCode;
    DWORD ioInputSize;
    DWORD ioOutputSize;
    DWORD detailSizeSet;  // cbSize the caller put into the interface detail
};

EmulatedCallRecord* EmulatedCalls();
void ResetEmulatedCalls();

#endif
