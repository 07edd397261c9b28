// The real system below the device link: SetupAPI and the USB printing class
// driver.
#include "device/device_platform.h"

// HEAP_ZERO_MEMORY gives the zeroed blocks that allocateZeroed promises. HeapAlloc returns null on
// failure here, because no exception flag is passed.
static void* AllocateFromProcessHeap(size_t size) {
    return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
}

static void ReleaseToProcessHeap(void* block) {
    if (block != nullptr) {
        HeapFree(GetProcessHeap(), 0, block);
    }
}

// Aggregate initialisation is positional, so these entries must follow DevicePlatform's member
// order exactly.
static const DevicePlatform kSystemPlatform = {
    SetupDiGetClassDevsA,
    SetupDiEnumDeviceInfo,
    SetupDiGetDeviceRegistryPropertyA,
    SetupDiEnumDeviceInterfaces,
    SetupDiGetDeviceInterfaceDetailA,
    SetupDiDestroyDeviceInfoList,
    CreateFileA,
    CloseHandle,
    DeviceIoControl,
    AllocateFromProcessHeap,
    ReleaseToProcessHeap,
};

const DevicePlatform* GetDevicePlatform() {
    return &kSystemPlatform;
}
