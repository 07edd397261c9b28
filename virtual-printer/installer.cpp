// telvane-virtual-printer.exe install|remove|status|state NAME: puts the
// virtual printer's bus on the machine from the INF beside this program
// (SetupAPI, no dialog), takes it away again, tells whether it runs, or
// puts the printer into one of the emulated printer's named states.
#include <windows.h>
#include <setupapi.h>
#include <newdev.h>

#include <stdio.h>
#include <string.h>

#include "control.h"

namespace {

const char kInstanceId[] = "ROOT\\TELVANE_VPRINT\\0000";
const char kInfName[] = "telvane_virtual_printer.inf";
const char kServiceName[] = "telvane_vprint";
const char kDriverFile[] = "\\drivers\\telvane_vprint.sys";

// {4D36E97D-E325-11CE-BFC1-08002BE10318}: the System class of the INF.
const GUID kSystemClass = {
    0x4d36e97d, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

int Fail(const char* what) {
    fprintf(stderr, "%s failed: error 0x%08lx\n", what, GetLastError());
    return 1;
}

bool InfPath(char* path, DWORD size) {
    DWORD length = GetModuleFileNameA(nullptr, path, size);
    if (length == 0 || length >= size) {
        return false;
    }
    char* slash = strrchr(path, '\\');
    size_t folder = slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
    if (folder + sizeof kInfName > size) {
        return false;
    }
    memcpy(path + folder, kInfName, sizeof kInfName);
    return true;
}

// The bus device if it is on the machine; false otherwise.
bool OpenBusDevice(HDEVINFO set, SP_DEVINFO_DATA* device) {
    memset(device, 0, sizeof(*device));
    device->cbSize = sizeof(*device);
    return SetupDiOpenDeviceInfoA(set, kInstanceId, nullptr, 0, device) != FALSE;
}

// The driver's service and file go with the bus, so that the next install
// copies the driver afresh (SetupAPI keeps a file of the same version).
void RemoveDriver() {
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (manager != nullptr) {
        SC_HANDLE service = OpenServiceA(manager, kServiceName, SERVICE_ALL_ACCESS);
        if (service != nullptr) {
            SERVICE_STATUS status;
            ControlService(service, SERVICE_CONTROL_STOP, &status);
            DeleteService(service);
            CloseServiceHandle(service);
        }
        CloseServiceHandle(manager);
    }
    char path[MAX_PATH];
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length > 0 && length + sizeof kDriverFile <= sizeof path) {
        memcpy(path + length, kDriverFile, sizeof kDriverFile);
        DeleteFileA(path);
    }
}

int Remove(bool quiet) {
    HDEVINFO set = SetupDiCreateDeviceInfoList(nullptr, nullptr);
    if (set == INVALID_HANDLE_VALUE) {
        return Fail("SetupDiCreateDeviceInfoList");
    }
    SP_DEVINFO_DATA device;
    int result = 0;
    if (!OpenBusDevice(set, &device)) {
        if (!quiet) {
            printf("not installed\n");
        }
    } else if (!SetupDiCallClassInstaller(DIF_REMOVE, set, &device)) {
        result = Fail("DIF_REMOVE");
    } else if (!quiet) {
        printf("removed %s\n", kInstanceId);
    }
    SetupDiDestroyDeviceInfoList(set);
    if (result == 0) {
        RemoveDriver();
    }
    return result;
}

int Install() {
    char inf[MAX_PATH];
    if (!InfPath(inf, sizeof inf)) {
        return Fail("GetModuleFileNameA");
    }
    // A bus left from an earlier run goes first, so the driver beside this
    // program is the one that runs.
    if (Remove(true) != 0) {
        return 1;
    }
    HDEVINFO set = SetupDiCreateDeviceInfoList(&kSystemClass, nullptr);
    if (set == INVALID_HANDLE_VALUE) {
        return Fail("SetupDiCreateDeviceInfoList");
    }
    SP_DEVINFO_DATA device;
    memset(&device, 0, sizeof device);
    device.cbSize = sizeof device;
    // The property is a multi-string: the id, then an empty string.
    char ids[sizeof VIRTUAL_PRINTER_BUS_HARDWARE_ID + 1] = VIRTUAL_PRINTER_BUS_HARDWARE_ID;
    ids[sizeof ids - 1] = '\0';
    int result = 0;
    if (!SetupDiCreateDeviceInfoA(set, kInstanceId, &kSystemClass, nullptr, nullptr, 0, &device)) {
        result = Fail("SetupDiCreateDeviceInfoA");
    } else if (!SetupDiSetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID,
                                                  reinterpret_cast<const BYTE*>(ids), sizeof ids)) {
        result = Fail("SPDRP_HARDWAREID");
    } else if (!SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set, &device)) {
        result = Fail("DIF_REGISTERDEVICE");
    } else {
        BOOL reboot = FALSE;
        if (!UpdateDriverForPlugAndPlayDevicesA(nullptr, VIRTUAL_PRINTER_BUS_HARDWARE_ID, inf,
                                                INSTALLFLAG_FORCE, &reboot)) {
            result = Fail("UpdateDriverForPlugAndPlayDevicesA");
            SetupDiCallClassInstaller(DIF_REMOVE, set, &device);
        } else {
            printf("installed %s from %s%s\n", kInstanceId, inf, reboot ? " (restart needed)" : "");
        }
    }
    SetupDiDestroyDeviceInfoList(set);
    return result;
}

// 0 when the bus is installed and its control device answers.
int Status() {
    HDEVINFO set = SetupDiCreateDeviceInfoList(nullptr, nullptr);
    if (set == INVALID_HANDLE_VALUE) {
        return Fail("SetupDiCreateDeviceInfoList");
    }
    SP_DEVINFO_DATA device;
    bool installed = OpenBusDevice(set, &device);
    SetupDiDestroyDeviceInfoList(set);
    HANDLE control = CreateFileA(VIRTUAL_PRINTER_CONTROL_PATH, GENERIC_READ | GENERIC_WRITE, 0,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    bool running = control != INVALID_HANDLE_VALUE;
    if (running) {
        CloseHandle(control);
    }
    printf("installed: %s\nrunning: %s\n", installed ? "yes" : "no", running ? "yes" : "no");
    return installed && running ? 0 : 1;
}

// The named state through the control interface (`./run.sh
// --virtual-printer STATE`); the driver knows the names.
int ApplyState(const char* name) {
    HANDLE control = CreateFileA(VIRTUAL_PRINTER_CONTROL_PATH, GENERIC_READ | GENERIC_WRITE, 0,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    if (control == INVALID_HANDLE_VALUE) {
        return Fail("opening the control device");
    }
    VirtualPrinterStateName record = {};
    strncpy(record.name, name, sizeof record.name - 1);
    DWORD returned = 0;
    BOOL ok = DeviceIoControl(control, VIRTUAL_PRINTER_APPLY_STATE, &record, sizeof record, nullptr,
                              0, &returned, nullptr);
    DWORD error = GetLastError();
    CloseHandle(control);
    if (!ok) {
        SetLastError(error);
        return Fail("applying the state");
    }
    printf("printer state: %s\n", name);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "install") == 0) {
        return Install();
    }
    if (argc == 2 && strcmp(argv[1], "remove") == 0) {
        return Remove(false);
    }
    if (argc == 2 && strcmp(argv[1], "status") == 0) {
        return Status();
    }
    if (argc == 3 && strcmp(argv[1], "state") == 0) {
        return ApplyState(argv[2]);
    }
    fprintf(stderr, "usage: telvane-virtual-printer install|remove|status|state NAME\n");
    return 2;
}
