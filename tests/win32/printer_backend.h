// The printer below the device link in the tests that run one body against
// two back ends: the emulated bus in the test process (default), or the
// virtual printer driver installed in the Wine prefix, reached through its
// control interface while the device link uses the real system
// (TELVANE_DRIVER_BACKEND). Either way the test sets the firmware's state
// and fault rules and reads its request log here.
#ifndef TELVANE_TESTS_WIN32_PRINTER_BACKEND_H
#define TELVANE_TESTS_WIN32_PRINTER_BACKEND_H

#include <windows.h>
#include <setupapi.h>

#include <string.h>

#include <memory>

#include "device/device_platform.h"
#include "firmware.h"

#ifdef TELVANE_DRIVER_BACKEND
#include "control.h"
#else
#include "emulated_platform.h"
#include "virtual_bus.h"
#endif

// A copy of the firmware's request log that outlives the call. In the driver build its layout must
// match the driver's log record, as the static_assert checks.
struct BackendLog {
    int32_t logCount;
    int32_t requestsTotal;
    RequestLogEntry log[FIRMWARE_LOG_SIZE];
};

inline FaultRule BackendFaultRule(int32_t request, FaultKind kind, uint32_t length = 0,
                                  const void* bytes = nullptr) {
    // The rule is zeroed first, so fields not set here and the bytes past length are 0. value and
    // times are both set to -1.
    FaultRule rule;
    memset(&rule, 0, sizeof rule);
    rule.request = request;
    rule.value = -1;
    rule.kind = kind;
    rule.times = -1;
    rule.length = length;
    // Bytes are copied only when they fit; otherwise the byte area stays zero while length keeps
    // the value passed in.
    if (bytes != nullptr && length <= sizeof rule.bytes) {
        memcpy(rule.bytes, bytes, length);
    }
    return rule;
}

#ifdef TELVANE_DRIVER_BACKEND

inline HANDLE BackendControl() {
    // The control device is opened once and the handle is cached for the process. A failed open
    // leaves INVALID_HANDLE_VALUE, so the next call tries again.
    static HANDLE control = INVALID_HANDLE_VALUE;
    if (control == INVALID_HANDLE_VALUE) {
        control = CreateFileA(VIRTUAL_PRINTER_CONTROL_PATH, GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    }
    return control;
}

inline bool BackendCall(DWORD code, const void* input, DWORD inputSize, void* output = nullptr,
                        DWORD outputSize = 0) {
    // Only success of the control request is returned; the returned byte count is ignored.
    DWORD returned = 0;
    return DeviceIoControl(BackendControl(), code, const_cast<void*>(input), inputSize, output,
                           outputSize, &returned, nullptr) != FALSE;
}

inline int BackendListedPrinters() {
    HDEVINFO set = SetupDiGetClassDevsA(&kUsbPrintInterfaceClass, nullptr, nullptr,
                                        DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) {
        return 0;
    }
    // Counts present USB print interfaces by enumerating index 0, 1, 2 and so on until enumeration
    // fails.
    int count = 0;
    SP_DEVICE_INTERFACE_DATA data = {};
    data.cbSize = sizeof data;
    while (SetupDiEnumDeviceInterfaces(set, nullptr, &kUsbPrintInterfaceClass,
                                       static_cast<DWORD>(count), &data)) {
        ++count;
    }
    SetupDiDestroyDeviceInfoList(set);
    return count;
}

// One Orvane 44C as it starts on the bus, listed by SetupAPI (the PnP
// manager adds it after the control request has returned).
inline bool BackendReset() {
    VirtualPrinterStateName name = {};
    strcpy(name.name, "default");
    if (!BackendCall(VIRTUAL_PRINTER_APPLY_STATE, &name, sizeof name)) {
        return false;
    }
    // Polls every 20 ms for up to 5000 ms. Any listed count other than exactly one for that whole
    // time is a failure.
    for (int waited = 0; waited < 5000; waited += 20) {
        if (BackendListedPrinters() == 1) {
            return true;
        }
        Sleep(20);
    }
    return false;
}

inline FirmwareState BackendGetState() {
    FirmwareState state;
    // Zeroed first, so a failed control call yields an all-zero state.
    memset(&state, 0, sizeof state);
    VirtualPrinterDevice device = {0};
    BackendCall(VIRTUAL_PRINTER_GET_STATE, &device, sizeof device, &state, sizeof state);
    return state;
}

inline bool BackendSetState(const FirmwareState& state) {
    auto record = std::make_unique<VirtualPrinterStateRecord>();
    // Device 0, the same device the emulated build reaches as devices[0].
    record->device = 0;
    record->state = state;
    return BackendCall(VIRTUAL_PRINTER_SET_STATE, record.get(), sizeof *record);
}

inline bool BackendAddFault(const FaultRule& rule) {
    auto record = std::make_unique<VirtualPrinterFaultRecord>();
    record->device = 0;
    record->rule = rule;
    return BackendCall(VIRTUAL_PRINTER_ADD_FAULT, record.get(), sizeof *record);
}

inline bool BackendClearFaults() {
    VirtualPrinterDevice device = {0};
    return BackendCall(VIRTUAL_PRINTER_CLEAR_FAULTS, &device, sizeof device);
}

inline bool BackendClearLog() {
    VirtualPrinterDevice device = {0};
    return BackendCall(VIRTUAL_PRINTER_CLEAR_LOG, &device, sizeof device);
}

inline std::unique_ptr<BackendLog> BackendReadLog() {
    static_assert(sizeof(BackendLog) == sizeof(VirtualPrinterLog), "the same record");
    auto log = std::make_unique<BackendLog>();
    memset(log.get(), 0, sizeof *log);
    VirtualPrinterDevice device = {0};
    BackendCall(VIRTUAL_PRINTER_READ_LOG, &device, sizeof device, log.get(), sizeof *log);
    return log;
}

#else

// In this build every helper works on the first device of the emulated bus directly, without any
// control request.
inline Firmware* BackendFirmware() {
    return &EmulatedBus()->devices[0].firmware;
}

inline bool BackendReset() {
    // Rebuilds the bus with one printer and clears the recorded platform calls; it never reports
    // failure.
    BusResetWithOrvane(EmulatedBus());
    ResetEmulatedCalls();
    return true;
}

inline FirmwareState BackendGetState() {
    return BackendFirmware()->state;
}

inline bool BackendSetState(const FirmwareState& state) {
    BackendFirmware()->state = state;
    return true;
}

inline bool BackendAddFault(const FaultRule& rule) {
    return FirmwareAddFault(BackendFirmware(), rule);
}

inline bool BackendClearFaults() {
    FirmwareClearFaults(BackendFirmware());
    return true;
}

inline bool BackendClearLog() {
    FirmwareClearLog(BackendFirmware());
    return true;
}

inline std::unique_ptr<BackendLog> BackendReadLog() {
    const Firmware* firmware = BackendFirmware();
    auto log = std::make_unique<BackendLog>();
    log->logCount = firmware->logCount;
    log->requestsTotal = firmware->requestsTotal;
    // Copies the whole fixed-size array, entries past logCount included.
    memcpy(log->log, firmware->log, sizeof log->log);
    return log;
}

#endif

#endif
