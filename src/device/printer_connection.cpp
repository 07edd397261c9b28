/*
 * Finds and opens the printer on the USB printing class interface, making every system call
 * through the DevicePlatform table. OpenPrinterDevice first closes any old handles and takes a
 * NUL-terminated copy of printer->deviceId, which SetPrinterTarget fills. FindPrinterMember then
 * walks the present devices, reading each hardware-id list until one matches. OpenMember fetches
 * the interface path at that index, and OpenInterfacePath opens it twice into requestHandle and
 * spareHandle. ClosePrinterDevice sets both handles back to INVALID_HANDLE_VALUE, so it works on a
 * connection that is open, half open or already closed.
 */
#include "device/printer_connection.h"

#include <string.h>

#include "device/device_platform.h"
#include "device/hardware_id.h"

const char kPrinterHardwareId[] = "USB\\VID_7F3A&PID_5D21";

// {28D78FAD-5A12-11D1-AE5B-0000F803A8C2}
const GUID kUsbPrintInterfaceClass = {
    0x28d78fad, 0x5a12, 0x11d1, {0xae, 0x5b, 0x00, 0x00, 0xf8, 0x03, 0xa8, 0xc2}};

// The fixed part of SP_DEVICE_INTERFACE_DETAIL_DATA_A as the 32-bit SetupAPI
// checks it in cbSize.
enum : DWORD { INTERFACE_DETAIL_FIXED_SIZE = 5 };
// A DWORD plus the one-character DevicePath array only makes 5 without padding. Any build where
// the record is padded stops here, since cbSize is set to this constant.
static_assert(sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A) == INTERFACE_DETAIL_FIXED_SIZE,
              "the 32-bit, byte-packed interface detail record");

// A property that keeps growing between size query and read is given up on
// after this many tries rather than looping for ever.
enum { PROPERTY_READ_TRIES = 16 };

// Both values count as closed: CreateFile fails with INVALID_HANDLE_VALUE, while a zeroed
// connection holds null.
bool IsPrinterHandleOpen(HANDLE handle) {
    return handle != INVALID_HANDLE_VALUE && handle != nullptr;
}

void SetPrinterTarget(PrinterConnection* printer) {
    memset(printer->deviceId, 0, sizeof(printer->deviceId));
    // sizeof copies the NUL as well, and the memset leaves every byte after it zero.
    memcpy(printer->deviceId, kPrinterHardwareId, sizeof(kPrinterHardwareId));
}

int ClosePrinterDevice(PrinterConnection* printer) {
    const DevicePlatform* os = GetDevicePlatform();
    if (IsPrinterHandleOpen(printer->requestHandle)) {
        os->closeHandle(printer->requestHandle);
    }
    if (IsPrinterHandleOpen(printer->spareHandle)) {
        os->closeHandle(printer->spareHandle);
    }
    printer->requestHandle = INVALID_HANDLE_VALUE;
    printer->spareHandle = INVALID_HANDLE_VALUE;
    return 1;
}

static void UpperCaseWin32(char* text) {
    CharUpperA(text);
}

enum PropertyResult { PROPERTY_READ, PROPERTY_MISSING, PROPERTY_FAILED };

// Reads the device's hardware-id list into a buffer the caller releases.
// Two extra zero bytes keep the walk inside the buffer whatever the property
// holds.
static PropertyResult ReadHardwareIds(const DevicePlatform* os, HDEVINFO set,
                                      SP_DEVINFO_DATA* device, char** list, DWORD* size) {
    DWORD required = 0;
    // A size-only query: there is no buffer, so `required` receives the length and the expected
    // error is ERROR_INSUFFICIENT_BUFFER.
    BOOL ok = os->getDeviceRegistryProperty(set, device, SPDRP_HARDWAREID, nullptr, nullptr, 0,
                                            &required);
    DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    for (int tries = 0; tries < PROPERTY_READ_TRIES; ++tries) {
        // SetupAPI reports a device without this property as ERROR_INVALID_DATA. That device is
        // then skipped, not treated as a failure.
        if (error == ERROR_INVALID_DATA) {
            return PROPERTY_MISSING;
        }
        if (error != ERROR_SUCCESS && error != ERROR_INSUFFICIENT_BUFFER) {
            return PROPERTY_FAILED;
        }
        // Only `required` bytes are read into the block, so the two extra zero bytes stay NUL and
        // list[size] is always inside the buffer.
        char* buffer = static_cast<char*>(os->allocateZeroed(static_cast<size_t>(required) + 2));
        if (buffer == nullptr) {
            return PROPERTY_FAILED;
        }
        DWORD returned = 0;
        ok = os->getDeviceRegistryProperty(set, device, SPDRP_HARDWAREID, nullptr,
                                           reinterpret_cast<BYTE*>(buffer), required, &returned);
        if (ok) {
            *list = buffer;
            *size = returned < required ? returned : required;
            return PROPERTY_READ;
        }
        error = GetLastError();
        os->release(buffer);
        // A failed read reports the new size in `returned`. If the list grew from 40 to 60 bytes,
        // the next try allocates 62.
        required = returned;
    }
    return PROPERTY_FAILED;
}

// Walks the device set for the first device whose hardware-id list holds
// `deviceId`. True with its member index; false when none matches or a
// property cannot be read.
static bool FindPrinterMember(const DevicePlatform* os, HDEVINFO set, char* deviceId,
                              DWORD* member) {
    for (DWORD index = 0;; ++index) {
        SP_DEVINFO_DATA device;
        memset(&device, 0, sizeof(device));
        device.cbSize = sizeof(device);
        // The walk ends when enumeration fails, normally because no member is left, and that gives
        // false.
        if (!os->enumDeviceInfo(set, index, &device)) {
            return false;
        }
        char* list = nullptr;
        DWORD size = 0;
        PropertyResult read = ReadHardwareIds(os, set, &device, &list, &size);
        if (read == PROPERTY_MISSING) {
            continue;
        }
        // A missing property skips the device, but a failed read stops the whole search.
        if (read == PROPERTY_FAILED) {
            return false;
        }
        // Upper-cases OpenPrinterDevice's local copy of the id, not printer->deviceId.
        bool match = HardwareIdListMatches(list, size, deviceId, UpperCaseWin32);
        os->release(list);
        if (match) {
            *member = index;
            return true;
        }
    }
}

// Opens the interface path twice into the connection; on failure both
// handles end up closed.
static int OpenInterfacePath(const DevicePlatform* os, const char* path,
                             PrinterConnection* printer) {
    const DWORD access = GENERIC_READ | GENERIC_WRITE;
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    // Both opens share read and write access, so the second open of the same path can succeed
    // while the first is still open.
    printer->requestHandle =
        os->createFile(path, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    printer->spareHandle =
        os->createFile(path, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!IsPrinterHandleOpen(printer->requestHandle) ||
        !IsPrinterHandleOpen(printer->spareHandle)) {
        // Closes whichever handle did open and resets both.
        ClosePrinterDevice(printer);
        return 0;
    }
    return 1;
}

static int OpenMember(const DevicePlatform* os, HDEVINFO set, DWORD member,
                      PrinterConnection* printer) {
    SP_DEVICE_INTERFACE_DATA interfaceData;
    memset(&interfaceData, 0, sizeof(interfaceData));
    interfaceData.cbSize = sizeof(interfaceData);
    // The device info is null, so `member` counts among all interfaces of the class in the set.
    if (!os->enumDeviceInterfaces(set, nullptr, &kUsbPrintInterfaceClass, member, &interfaceData)) {
        return 0;
    }
    DWORD required = 0;
    // This call only learns the size; its failure for the missing buffer is expected.
    os->getDeviceInterfaceDetail(set, &interfaceData, nullptr, 0, &required, nullptr);
    // Anything no bigger than the fixed part leaves no room for a path.
    if (required <= INTERFACE_DETAIL_FIXED_SIZE) {
        return 0;
    }
    // One zero byte beyond the reported size keeps the path terminated.
    auto* detail = static_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(
        os->allocateZeroed(static_cast<size_t>(required) + 1));
    if (detail == nullptr) {
        return 0;
    }
    // cbSize must be the fixed record size, not the size of the allocation.
    detail->cbSize = INTERFACE_DETAIL_FIXED_SIZE;
    int result = 0;
    if (os->getDeviceInterfaceDetail(set, &interfaceData, detail, required, nullptr, nullptr)) {
        result = OpenInterfacePath(os, detail->DevicePath, printer);
    }
    os->release(detail);
    return result;
}

int OpenPrinterDevice(PrinterConnection* printer) {
    // Any earlier handles are closed first, so a reopen replaces them instead of keeping them
    // open.
    ClosePrinterDevice(printer);
    const DevicePlatform* os = GetDevicePlatform();

    char deviceId[PRINTER_DEVICE_ID_SIZE];
    memcpy(deviceId, printer->deviceId, sizeof(deviceId));
    // Forcing the last byte to NUL keeps strcmp inside the copy even when deviceId is full.
    deviceId[sizeof(deviceId) - 1] = '\0';

    HDEVINFO set = os->getClassDevs(&kUsbPrintInterfaceClass, nullptr, nullptr,
                                    DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) {
        return 0;
    }
    DWORD member = 0;
    int result = 0;
    if (FindPrinterMember(os, set, deviceId, &member)) {
        result = OpenMember(os, set, member, printer);
    }
    // The device list is destroyed on every path once getClassDevs has succeeded.
    os->destroyDeviceInfoList(set);
    return result;
}
