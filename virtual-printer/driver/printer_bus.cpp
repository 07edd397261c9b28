/*
 * Puts the emulator's VirtualBus and each printer's Firmware behind the plain C calls declared in
 * printer_bus.h. Printers are named by their index into bus->devices. PrinterBusPresent,
 * PrinterBusRequest and the control helper check that index against deviceCount, but
 * PrinterBusHardwareIds and PrinterBusSerial index directly. PrinterBusRequest passes vendor
 * requests to the firmware and turns unplugs and failures into bus codes. PrinterBusControl
 * decodes control-interface buffers, reads its input before writing output, and sets rescan when
 * the set of printers may have changed.
 */
#include "printer_bus.h"

#include <string.h>

#include "control.h"
#include "printer_states.h"
#include "virtual_bus.h"

// Ties the driver's printer limit to the bus's device array, so any index the bus hands out also
// fits the driver's children.
static_assert(static_cast<int>(PRINTER_BUS_MAX_PRINTERS) == static_cast<int>(BUS_MAX_DEVICES),
              "the driver's children are the bus's printers");

size_t PrinterBusSize(void) {
    return sizeof(VirtualBus);
}

void PrinterBusStart(VirtualBus* bus) {
    BusResetWithOrvane(bus);
}

int PrinterBusPresent(const VirtualBus* bus, int index) {
    // The range test runs first, so an out-of-range index never reads devices.
    return index >= 0 && index < bus->deviceCount && BusDevicePresent(&bus->devices[index]);
}

// No bounds check here: index must already be a valid device, for example one PrinterBusPresent
// accepted.
const char* PrinterBusHardwareIds(const VirtualBus* bus, int index, size_t* size) {
    const BusDevice* device = &bus->devices[index];
    *size = device->hardwareIdsSize;
    return device->hardwareIds;
}

const char* PrinterBusDeviceId(void) {
    // Every printer on this bus shares one device id, element 1 of kOrvaneHardwareIds, so no bus
    // or index is taken.
    return kOrvaneHardwareIds[1];
}

const char* PrinterBusSerial(const VirtualBus* bus, int index) {
    return bus->devices[index].firmware.state.serial;
}

int32_t PrinterBusRequest(VirtualBus* bus, int index, const uint8_t input[3], uint8_t* reply,
                          uint32_t capacity, int* pulled) {
    *pulled = 0;
    if (index < 0 || index >= bus->deviceCount) {
        return PRINTER_BUS_GONE;
    }
    Firmware* firmware = &bus->devices[index].firmware;
    // Saving the plug state from before the call lets pulled report only an unplug caused by this
    // very request. A printer already unplugged gives GONE with pulled left at 0.
    const bool wasPlugged = !firmware->unplugged;
    // Bytes 1 and 2 form a little-endian value: input {0x05, 0x34, 0x12} asks request 0x05 with
    // value 0x1234.
    const uint16_t value = static_cast<uint16_t>(input[1] | (input[2] << 8));
    int32_t result = FirmwareAnswer(firmware, input[0], value, reply, capacity);
    // Checked before result, so an unplug outranks any reply length the firmware returned.
    if (firmware->unplugged) {
        *pulled = wasPlugged ? 1 : 0;
        return PRINTER_BUS_GONE;
    }
    // A transfer that would never complete fails here: the driver does not
    // keep requests pending.
    return result < 0 ? PRINTER_BUS_FAILED : result;
}

namespace {

// The printer a control request names first in its input, or null.
Firmware* Addressed(VirtualBus* bus, const void* input, uint32_t inputSize, size_t needed) {
    int32_t index;
    // needed covers the whole record the caller will read. The second test still guarantees the
    // leading int32 index can be copied.
    if (inputSize < needed || inputSize < sizeof index) {
        return nullptr;
    }
    memcpy(&index, input, sizeof index);
    if (index < 0 || index >= bus->deviceCount) {
        return nullptr;
    }
    return &bus->devices[index].firmware;
}

}  // namespace

PrinterControlResult PrinterBusControl(VirtualBus* bus, uint32_t code, const void* input,
                                       uint32_t inputSize, void* output, uint32_t outputSize,
                                       uint32_t* written, int* rescan) {
    *written = 0;
    *rescan = 0;
    // A null buffer counts as zero bytes, so the size checks below reject it instead of
    // dereferencing it.
    if (input == nullptr) {
        inputSize = 0;
    }
    if (output == nullptr) {
        outputSize = 0;
    }
    switch (code) {
        case VIRTUAL_PRINTER_APPLY_STATE: {
            VirtualPrinterStateName name;
            if (inputSize < sizeof name) {
                return PRINTER_CONTROL_BAD_INPUT;
            }
            memcpy(&name, input, sizeof name);
            // Forces a terminator, so a name that fills the field cannot run past it.
            name.name[sizeof name.name - 1] = '\0';
            if (!ApplyPrinterState(bus, name.name)) {
                return PRINTER_CONTROL_UNKNOWN_NAME;
            }
            *rescan = 1;
            return PRINTER_CONTROL_DONE;
        }
        case VIRTUAL_PRINTER_GET_STATE: {
            // When output shares the input buffer, the index has already been read before the
            // state overwrites it.
            Firmware* firmware = Addressed(bus, input, inputSize, sizeof(VirtualPrinterDevice));
            if (firmware == nullptr || outputSize < sizeof(FirmwareState)) {
                return PRINTER_CONTROL_BAD_INPUT;
            }
            memcpy(output, &firmware->state, sizeof(FirmwareState));
            *written = sizeof(FirmwareState);
            return PRINTER_CONTROL_DONE;
        }
        case VIRTUAL_PRINTER_SET_STATE: {
            Firmware* firmware =
                Addressed(bus, input, inputSize, sizeof(VirtualPrinterStateRecord));
            if (firmware == nullptr) {
                return PRINTER_CONTROL_BAD_INPUT;
            }
            // Addressed already checked that inputSize covers the whole record, so this read stays
            // in bounds.
            memcpy(&firmware->state, &static_cast<const VirtualPrinterStateRecord*>(input)->state,
                   sizeof(FirmwareState));
            return PRINTER_CONTROL_DONE;
        }
        case VIRTUAL_PRINTER_ADD_FAULT: {
            Firmware* firmware =
                Addressed(bus, input, inputSize, sizeof(VirtualPrinterFaultRecord));
            if (firmware == nullptr) {
                return PRINTER_CONTROL_BAD_INPUT;
            }
            FaultRule rule;
            memcpy(&rule, &static_cast<const VirtualPrinterFaultRecord*>(input)->rule, sizeof rule);
            // A false return from FirmwareAddFault means there is no room for another rule.
            return FirmwareAddFault(firmware, rule) ? PRINTER_CONTROL_DONE : PRINTER_CONTROL_FULL;
        }
        case VIRTUAL_PRINTER_CLEAR_FAULTS:
        case VIRTUAL_PRINTER_CLEAR_LOG: {
            Firmware* firmware = Addressed(bus, input, inputSize, sizeof(VirtualPrinterDevice));
            if (firmware == nullptr) {
                return PRINTER_CONTROL_BAD_INPUT;
            }
            // Both codes take the same input and checks and differ only in what they clear.
            if (code == VIRTUAL_PRINTER_CLEAR_FAULTS) {
                FirmwareClearFaults(firmware);
            } else {
                FirmwareClearLog(firmware);
            }
            return PRINTER_CONTROL_DONE;
        }
        case VIRTUAL_PRINTER_READ_LOG: {
            Firmware* firmware = Addressed(bus, input, inputSize, sizeof(VirtualPrinterDevice));
            if (firmware == nullptr || outputSize < sizeof(VirtualPrinterLog)) {
                return PRINTER_CONTROL_BAD_INPUT;
            }
            auto* log = static_cast<VirtualPrinterLog*>(output);
            log->logCount = firmware->logCount;
            log->requestsTotal = firmware->requestsTotal;
            memcpy(log->log, firmware->log, sizeof log->log);
            *written = sizeof(VirtualPrinterLog);
            return PRINTER_CONTROL_DONE;
        }
        case VIRTUAL_PRINTER_SET_PLUGGED: {
            Firmware* firmware = Addressed(bus, input, inputSize, sizeof(VirtualPrinterPlug));
            if (firmware == nullptr) {
                return PRINTER_CONTROL_BAD_INPUT;
            }
            // Only zero unplugs, and any nonzero value plugs the printer back in. Either way a
            // rescan follows, so the printer's presence is read again.
            firmware->unplugged = static_cast<const VirtualPrinterPlug*>(input)->plugged == 0;
            *rescan = 1;
            return PRINTER_CONTROL_DONE;
        }
        case VIRTUAL_PRINTER_ADD_PRINTER: {
            VirtualPrinterNewPrinter printer;
            if (inputSize < sizeof printer || outputSize < sizeof(int32_t)) {
                return PRINTER_CONTROL_BAD_INPUT;
            }
            // The input is copied whole before output is written, because the two may be the same
            // buffer.
            memcpy(&printer, input, sizeof printer);
            printer.serial[sizeof printer.serial - 1] = '\0';
            // A negative index means the bus has no free device slot.
            int32_t index = BusAddOrvane(bus);
            if (index < 0) {
                return PRINTER_CONTROL_FULL;
            }
            // Copies the serial with its forced terminator. The new printer's index is then
            // returned as an int32.
            memcpy(bus->devices[index].firmware.state.serial, printer.serial,
                   sizeof printer.serial);
            memcpy(output, &index, sizeof index);
            *written = sizeof index;
            *rescan = 1;
            return PRINTER_CONTROL_DONE;
        }
        default:
            return PRINTER_CONTROL_UNKNOWN_CODE;
    }
}
