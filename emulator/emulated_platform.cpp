/*
 * Gives the device link a platform whose SetupAPI enumeration, file opening and closing, vendor
 * ioctls and heap allocation are all answered from the virtual bus that EmulatedBus returns.
 * Device-information sets and open files become tagged numbers whose low byte is a slot index in
 * the bus, and each entry point decodes and checks that number before touching the bus. Each entry
 * point that takes arguments worth checking writes them into one shared record, which tests read
 * through EmulatedCalls and clear with ResetEmulatedCalls. Failure switches kept in the bus
 * (failDeviceSet, failInterface, failDetail, and per device propertyError and propertyGrowth)
 * steer calls into the failing paths with the system's error codes.
 */
#include "emulated_platform.h"

#include <stddef.h>
#include <string.h>

#include "device/device_platform.h"

// Emulated handles are small tagged numbers that no system call hands out.
static const UINT_PTR kSetTag = 0x5E700000u;
// The file tag differs from the set tag, so a file handle passed where a set is expected fails the
// tag check. Only the low byte carries the slot index, so at most 256 slots can be named.
static const UINT_PTR kFileTag = 0x5E710000u;

// Later calls overwrite each field, so the record holds only the latest arguments; createCalls is
// the one field that counts up until the next reset.
static EmulatedCallRecord g_calls;

EmulatedCallRecord* EmulatedCalls() {
    return &g_calls;
}

void ResetEmulatedCalls() {
    memset(&g_calls, 0, sizeof(g_calls));
}

// For example 0x5E700003 names set 3, and it is accepted only if 3 is below BUS_MAX_SETS and that
// set is in use. Any other value, INVALID_HANDLE_VALUE included, gives null.
static BusDeviceSet* SetFromHandle(HDEVINFO handle) {
    UINT_PTR raw = reinterpret_cast<UINT_PTR>(handle);
    if ((raw & ~static_cast<UINT_PTR>(0xFF)) != kSetTag) {
        return nullptr;
    }
    UINT_PTR index = raw & 0xFF;
    VirtualBus* bus = EmulatedBus();
    if (index >= BUS_MAX_SETS || !bus->sets[index].inUse) {
        return nullptr;
    }
    return &bus->sets[index];
}

// Unlike SetFromHandle this does not check that the slot is open; BusClose and the handleDevice
// test in EmuDeviceIoControl decide that.
static int FileSlot(HANDLE handle) {
    UINT_PTR raw = reinterpret_cast<UINT_PTR>(handle);
    if ((raw & ~static_cast<UINT_PTR>(0xFF)) != kFileTag) {
        return -1;
    }
    // A forged or stale handle may carry any low byte: only the bus's own
    // slots are slots.
    const int slot = static_cast<int>(raw & 0xFF);
    return slot < BUS_MAX_HANDLES ? slot : -1;
}

// Sets the thread's last error and returns FALSE, so every failing BOOL entry point reports the
// way the system's calls do.
static BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// The arguments are recorded before anything can fail, so tests see them even when set creation is
// switched off.
static HDEVINFO WINAPI EmuGetClassDevs(const GUID* guid, PCSTR enumerator, HWND, DWORD flags) {
    VirtualBus* bus = EmulatedBus();
    g_calls.classGuid = guid != nullptr ? *guid : GUID();
    g_calls.classFlags = flags;
    g_calls.classEnumeratorGiven = enumerator != nullptr;
    int set = bus->failDeviceSet ? -1 : BusMakeSet(bus);
    if (set < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Only printing-class interfaces of present devices are on this bus.
    if (guid == nullptr || !IsEqualGUID(*guid, kUsbPrintInterfaceClass) ||
        (flags & DIGCF_DEVICEINTERFACE) == 0) {
        // For a wrong class or a missing DIGCF_DEVICEINTERFACE the set is still handed out, but
        // emptied, so enumerating it ends at once with ERROR_NO_MORE_ITEMS.
        bus->sets[set].count = 0;
    }
    return reinterpret_cast<HDEVINFO>(kSetTag | static_cast<UINT_PTR>(set));
}

static BOOL WINAPI EmuEnumDeviceInfo(HDEVINFO handle, DWORD index, PSP_DEVINFO_DATA data) {
    BusDeviceSet* set = SetFromHandle(handle);
    if (set == nullptr) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (data == nullptr || data->cbSize != sizeof(SP_DEVINFO_DATA)) {
        return Fail(ERROR_INVALID_USER_BUFFER);
    }
    if (index >= static_cast<DWORD>(set->count)) {
        return Fail(ERROR_NO_MORE_ITEMS);
    }
    memset(&data->ClassGuid, 0, sizeof(data->ClassGuid));
    // Reserved carries the device's bus index plus one, so zero never names a device. DeviceOf
    // reverses this, for example Reserved 3 means bus device 2.
    data->DevInst = index + 1;
    data->Reserved = static_cast<ULONG_PTR>(set->device[index]) + 1;
    return TRUE;
}

// Only devices listed in this set match, so data filled in from another set gives null and the
// caller fails with ERROR_INVALID_PARAMETER.
static BusDevice* DeviceOf(BusDeviceSet* set, ULONG_PTR reserved) {
    for (int i = 0; i < set->count; ++i) {
        if (static_cast<ULONG_PTR>(set->device[i]) + 1 == reserved) {
            return &EmulatedBus()->devices[set->device[i]];
        }
    }
    return nullptr;
}

// A compatible id appended when a test makes the property grow between the
// size query and the read.
static void GrowHardwareIds(BusDevice* device) {
    static const char kExtra[] = "USB\\CLASS_07&SUBCLASS_01";
    // The new id overwrites the list's final empty string, and one new terminator follows it.
    // Example: size 40 and the 25-byte id are copied to indexes 39 to 63, the size becomes 65 and
    // index 64 gets the new NUL, so 65 bytes are needed, which is exactly what this check asks
    // for.
    if (device->hardwareIdsSize + sizeof(kExtra) > sizeof(device->hardwareIds)) {
        return;
    }
    // Replace the final empty string by the new id and end the list again.
    memcpy(device->hardwareIds + device->hardwareIdsSize - 1, kExtra, sizeof(kExtra));
    device->hardwareIdsSize += sizeof(kExtra);
    device->hardwareIds[device->hardwareIdsSize - 1] = '\0';
}

static BOOL WINAPI EmuGetDeviceRegistryProperty(HDEVINFO handle, PSP_DEVINFO_DATA data,
                                                DWORD property, PDWORD type, PBYTE buffer,
                                                DWORD size, PDWORD required) {
    BusDeviceSet* set = SetFromHandle(handle);
    if (set == nullptr) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    BusDevice* device = data != nullptr ? DeviceOf(set, data->Reserved) : nullptr;
    if (device == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (property != SPDRP_HARDWAREID || !device->hasHardwareId) {
        return Fail(ERROR_INVALID_DATA);
    }
    if (device->propertyError != 0) {
        return Fail(device->propertyError);
    }
    // A null buffer with size zero is a size query. It falls through, fills in required, and fails
    // with ERROR_INSUFFICIENT_BUFFER.
    if (buffer == nullptr && size != 0) {
        return Fail(ERROR_INVALID_USER_BUFFER);
    }
    // Growth happens only on a call that brings a buffer, that is the read after the size query.
    // The size the caller just learned is then too small, so it gets ERROR_INSUFFICIENT_BUFFER and
    // a new required size. propertyGrowth says how many reads grow the list.
    if (buffer != nullptr && device->propertyGrowth > 0) {
        device->propertyGrowth--;
        GrowHardwareIds(device);
    }
    if (type != nullptr) {
        *type = REG_MULTI_SZ;
    }
    if (required != nullptr) {
        *required = device->hardwareIdsSize;
    }
    if (size < device->hardwareIdsSize) {
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    memcpy(buffer, device->hardwareIds, device->hardwareIdsSize);
    return TRUE;
}

static BOOL WINAPI EmuEnumDeviceInterfaces(HDEVINFO handle, PSP_DEVINFO_DATA filter,
                                           const GUID* guid, DWORD index,
                                           PSP_DEVICE_INTERFACE_DATA data) {
    BusDeviceSet* set = SetFromHandle(handle);
    if (set == nullptr) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (data == nullptr || data->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA)) {
        return Fail(ERROR_INVALID_USER_BUFFER);
    }
    // Interfaces are indexed over the same device list as device infos. A filter device or any
    // class other than USB printing ends the enumeration.
    if (EmulatedBus()->failInterface || filter != nullptr || guid == nullptr ||
        !IsEqualGUID(*guid, kUsbPrintInterfaceClass) || index >= static_cast<DWORD>(set->count)) {
        return Fail(ERROR_NO_MORE_ITEMS);
    }
    data->InterfaceClassGuid = *guid;
    data->Flags = SPINT_ACTIVE;
    data->Reserved = static_cast<ULONG_PTR>(set->device[index]) + 1;
    return TRUE;
}

static BOOL WINAPI EmuGetDeviceInterfaceDetail(HDEVINFO handle, PSP_DEVICE_INTERFACE_DATA data,
                                               PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail,
                                               DWORD size, PDWORD required, PSP_DEVINFO_DATA) {
    BusDeviceSet* set = SetFromHandle(handle);
    if (set == nullptr) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    BusDevice* device = data != nullptr ? DeviceOf(set, data->Reserved) : nullptr;
    if (device == nullptr || EmulatedBus()->failDetail) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // The fixed part up to DevicePath, then the path and its NUL. For example, a 40-character path
    // needs offset 4 + 41 = 45 bytes.
    const DWORD needed = static_cast<DWORD>(
        offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath) + strlen(device->path) + 1);
    if (required != nullptr) {
        *required = needed;
    }
    // With no detail buffer only the size is reported; a nonzero size without a buffer counts as a
    // bad buffer instead.
    if (detail == nullptr) {
        return Fail(size == 0 ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_USER_BUFFER);
    }
    // The caller's cbSize is recorded before it is checked, so tests also see a wrong value.
    g_calls.detailSizeSet = detail->cbSize;
    // The 32-bit SetupAPI insists on the 5-byte fixed part.
    if (detail->cbSize != 5) {
        return Fail(ERROR_INVALID_USER_BUFFER);
    }
    if (size < needed) {
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    memcpy(detail->DevicePath, device->path, strlen(device->path) + 1);
    return TRUE;
}

// The slot is freed only after SetFromHandle has found a live set, so destroying the same handle a
// second time fails with ERROR_INVALID_HANDLE.
static BOOL WINAPI EmuDestroyDeviceInfoList(HDEVINFO handle) {
    UINT_PTR raw = reinterpret_cast<UINT_PTR>(handle);
    if (SetFromHandle(handle) == nullptr) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    BusFreeSet(EmulatedBus(), static_cast<int>(raw & 0xFF));
    return TRUE;
}

// Each open attempt is recorded, failing ones included, and createCalls counts them.
static HANDLE WINAPI EmuCreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES,
                                   DWORD disposition, DWORD flags, HANDLE) {
    g_calls.createAccess = access;
    g_calls.createShare = share;
    g_calls.createDisposition = disposition;
    g_calls.createFlags = flags;
    g_calls.createCalls++;
    int slot = path != nullptr ? BusOpen(EmulatedBus(), path) : -1;
    if (slot < 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return reinterpret_cast<HANDLE>(kFileTag | static_cast<UINT_PTR>(slot));
}

static BOOL WINAPI EmuCloseHandle(HANDLE handle) {
    // A handle that is not a file handle reaches BusClose as slot -1, and a false answer from
    // BusClose becomes ERROR_INVALID_HANDLE.
    if (!BusClose(EmulatedBus(), FileSlot(handle))) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    return TRUE;
}

static BOOL WINAPI EmuDeviceIoControl(HANDLE handle, DWORD code, LPVOID input, DWORD inputSize,
                                      LPVOID output, DWORD outputSize, LPDWORD returned,
                                      LPOVERLAPPED) {
    g_calls.ioControlCode = code;
    g_calls.ioInputSize = inputSize;
    g_calls.ioOutputSize = outputSize;
    int slot = FileSlot(handle);
    // A negative handleDevice means this slot has no device open.
    if (slot < 0 || EmulatedBus()->handleDevice[slot] < 0) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    // At least 3 input bytes are required. The output may be null only when its size is zero.
    if (code != IOCTL_USBPRINT_VENDOR_GET_COMMAND || input == nullptr || inputSize < 3 ||
        returned == nullptr || (output == nullptr && outputSize != 0)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    *returned = 0;
    int32_t received = BusTransfer(EmulatedBus(), slot, static_cast<const uint8_t*>(input),
                                   static_cast<uint8_t*>(output), outputSize);
    if (received == FIRMWARE_NEVER_ANSWERS) {
        // As a driver whose device never completes the transfer: the call
        // does not come back.
        Sleep(INFINITE);
    }
    // Any other negative result from BusTransfer is reported as ERROR_GEN_FAILURE.
    if (received < 0) {
        return Fail(ERROR_GEN_FAILURE);
    }
    *returned = static_cast<DWORD>(received);
    return TRUE;
}

// liveAllocations goes up for each block handed out and down for each released, so tests can check
// that the device link frees all it takes.
static void* EmuAllocate(size_t size) {
    void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (block != nullptr) {
        EmulatedBus()->liveAllocations++;
    }
    return block;
}

static void EmuRelease(void* block) {
    if (block != nullptr) {
        EmulatedBus()->liveAllocations--;
        HeapFree(GetProcessHeap(), 0, block);
    }
}

// Positional initialisation: the order must match the field order of DevicePlatform.
static const DevicePlatform kEmulatedPlatform = {
    EmuGetClassDevs,
    EmuEnumDeviceInfo,
    EmuGetDeviceRegistryProperty,
    EmuEnumDeviceInterfaces,
    EmuGetDeviceInterfaceDetail,
    EmuDestroyDeviceInfoList,
    EmuCreateFile,
    EmuCloseHandle,
    EmuDeviceIoControl,
    EmuAllocate,
    EmuRelease,
};

const DevicePlatform* GetDevicePlatform() {
    return &kEmulatedPlatform;
}
