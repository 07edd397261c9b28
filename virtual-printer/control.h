// The virtual printer's private control interface: a device object of its
// own that tests (never the program) open to set the printer's state, add
// fault rules, unplug and replug it and read its request log. Shared by the
// driver, the installer and the tests; no Windows headers.
#ifndef TELVANE_VIRTUAL_PRINTER_CONTROL_H
#define TELVANE_VIRTUAL_PRINTER_CONTROL_H

#include <stdint.h>

#include "firmware.h"

// Where user mode opens the control device.
#define VIRTUAL_PRINTER_CONTROL_PATH "\\\\.\\TelvaneVirtualPrinter"

// Hardware id of the root-enumerated bus that the INF matches.
#define VIRTUAL_PRINTER_BUS_HARDWARE_ID "Root\\TelvaneVirtualPrinterBus"

// Control codes: device type FILE_DEVICE_UNKNOWN, function codes from 0x900
// (the range left to vendors), METHOD_BUFFERED, any access.
constexpr uint32_t VirtualPrinterControlCode(uint32_t function) {
    return (0x22u << 16) | (function << 2);
}

enum : uint32_t {
    // in: VirtualPrinterStateName. The whole bus takes the named state of
    // the emulated printer (`unplugged`: no printer at all).
    VIRTUAL_PRINTER_APPLY_STATE = VirtualPrinterControlCode(0x900),
    // in: VirtualPrinterDevice; out: FirmwareState.
    VIRTUAL_PRINTER_GET_STATE = VirtualPrinterControlCode(0x901),
    // in: VirtualPrinterStateRecord.
    VIRTUAL_PRINTER_SET_STATE = VirtualPrinterControlCode(0x902),
    // in: VirtualPrinterFaultRecord.
    VIRTUAL_PRINTER_ADD_FAULT = VirtualPrinterControlCode(0x903),
    // in: VirtualPrinterDevice.
    VIRTUAL_PRINTER_CLEAR_FAULTS = VirtualPrinterControlCode(0x904),
    VIRTUAL_PRINTER_CLEAR_LOG = VirtualPrinterControlCode(0x905),
    // in: VirtualPrinterDevice; out: VirtualPrinterLog.
    VIRTUAL_PRINTER_READ_LOG = VirtualPrinterControlCode(0x906),
    // in: VirtualPrinterPlug. Unplugging is a surprise removal of the child.
    VIRTUAL_PRINTER_SET_PLUGGED = VirtualPrinterControlCode(0x907),
    // in: VirtualPrinterNewPrinter; out: int32_t index of the new printer.
    VIRTUAL_PRINTER_ADD_PRINTER = VirtualPrinterControlCode(0x908),
};

struct VirtualPrinterStateName {
    char name[32];  // NUL-terminated
};

// Printers are numbered in bus order from 0.
struct VirtualPrinterDevice {
    int32_t device;
};

struct VirtualPrinterStateRecord {
    int32_t device;
    FirmwareState state;
};

struct VirtualPrinterFaultRecord {
    int32_t device;
    FaultRule rule;
};

struct VirtualPrinterLog {
    int32_t logCount;
    int32_t requestsTotal;
    RequestLogEntry log[FIRMWARE_LOG_SIZE];
};

struct VirtualPrinterPlug {
    int32_t device;
    int32_t plugged;  // 0: unplugged
};

// Another Orvane 44C on the bus, as it starts, with this serial number; the
// serial is also its device instance id (letters and digits only).
struct VirtualPrinterNewPrinter {
    char serial[FIRMWARE_TEXT];
};

#endif
