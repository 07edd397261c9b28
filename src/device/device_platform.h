// The calls the device link makes into the system: SetupAPI enumeration,
// CreateFileA/CloseHandle, DeviceIoControl and its working buffers. One table
// per executable: telvane.exe points it at the real system, the emulated
// build at the virtual printing-class bus. Same signatures, same semantics
// (results, GetLastError codes), so discovery and transport run unchanged.
#ifndef TELVANE_DEVICE_DEVICE_PLATFORM_H
#define TELVANE_DEVICE_DEVICE_PLATFORM_H

#include <windows.h>
#include <setupapi.h>

#include <stddef.h>

// Interface class published by the USB printing class driver.
extern const GUID kUsbPrintInterfaceClass;

// DeviceIoControl code of the driver's device-to-host vendor request (the
// driver-kit header that also defines it is not needed for this one value).
#ifndef IOCTL_USBPRINT_VENDOR_GET_COMMAND
#define IOCTL_USBPRINT_VENDOR_GET_COMMAND 0x0022003C
#endif

struct DevicePlatform {
    HDEVINFO(WINAPI* getClassDevs)(const GUID*, PCSTR, HWND, DWORD);
    BOOL(WINAPI* enumDeviceInfo)(HDEVINFO, DWORD, PSP_DEVINFO_DATA);
    BOOL(WINAPI* getDeviceRegistryProperty)
    (HDEVINFO, PSP_DEVINFO_DATA, DWORD, PDWORD, PBYTE, DWORD, PDWORD);
    BOOL(WINAPI* enumDeviceInterfaces)
    (HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD, PSP_DEVICE_INTERFACE_DATA);
    BOOL(WINAPI* getDeviceInterfaceDetail)
    (HDEVINFO, PSP_DEVICE_INTERFACE_DATA, PSP_DEVICE_INTERFACE_DETAIL_DATA_A, DWORD, PDWORD,
     PSP_DEVINFO_DATA);
    BOOL(WINAPI* destroyDeviceInfoList)(HDEVINFO);
    HANDLE(WINAPI* createFile)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
    BOOL(WINAPI* closeHandle)(HANDLE);
    BOOL(WINAPI* deviceIoControl)
    (HANDLE, DWORD, LPVOID, DWORD, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
    void* (*allocateZeroed)(size_t size);  // null when the memory is not there
    void (*release)(void* block);
};

// Defined once per executable (device_platform_win32.cpp or the emulator).
const DevicePlatform* GetDevicePlatform();

#endif
