// The printers of the virtual bus as the kernel-mode glue (C, because the
// driver kit headers are C) sees them: the emulator's bus and firmware model
// behind plain C calls. No Windows headers.
#ifndef TELVANE_VIRTUAL_PRINTER_PRINTER_BUS_H
#define TELVANE_VIRTUAL_PRINTER_PRINTER_BUS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct VirtualBus;

enum { PRINTER_BUS_MAX_PRINTERS = 8 };

// Bytes to allocate for the bus (it holds every printer's firmware).
size_t PrinterBusSize(void);

// One Orvane 44C, as the emulated printer starts (the state `default`).
void PrinterBusStart(struct VirtualBus* bus);

// Nonzero when printer `index` is on the bus and plugged in.
int PrinterBusPresent(const struct VirtualBus* bus, int index);

// The printer's hardware-id list (strings ending in an empty one) and its
// size in bytes; the device id is the list's last id, without revision.
const char* PrinterBusHardwareIds(const struct VirtualBus* bus, int index, size_t* size);
const char* PrinterBusDeviceId(void);

// The printer's serial number, which makes its instance id.
const char* PrinterBusSerial(const struct VirtualBus* bus, int index);

enum { PRINTER_BUS_FAILED = -1, PRINTER_BUS_GONE = -2 };

// One vendor request (3 input bytes as the printing class driver takes
// them). Returns the reply's length, PRINTER_BUS_FAILED when the transfer
// fails, PRINTER_BUS_GONE when the printer is unplugged (also by this very
// request: then `*pulled` is set).
int32_t PrinterBusRequest(struct VirtualBus* bus, int index, const uint8_t input[3], uint8_t* reply,
                          uint32_t capacity, int* pulled);

enum PrinterControlResult {
    PRINTER_CONTROL_DONE,
    PRINTER_CONTROL_BAD_INPUT,     // sizes, or no such printer
    PRINTER_CONTROL_UNKNOWN_NAME,  // no state of that name
    PRINTER_CONTROL_FULL,          // no room for the fault rule or printer
    PRINTER_CONTROL_UNKNOWN_CODE
};

// One request of the control interface (control.h). `input` and `output`
// may be the same buffer: the input is read whole first. Sets `*written`
// and, when the printers on the bus may have changed, `*rescan`.
enum PrinterControlResult PrinterBusControl(struct VirtualBus* bus, uint32_t code,
                                            const void* input, uint32_t inputSize, void* output,
                                            uint32_t outputSize, uint32_t* written, int* rescan);

#ifdef __cplusplus
}
#endif

#endif
