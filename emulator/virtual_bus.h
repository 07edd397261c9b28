// The virtual printing-class bus: the devices that the emulated SetupAPI lists,
// their interface paths, open handles and injected failures. No Windows
// headers here; the Windows-facing layer (emulated_platform.cpp) turns these
// answers into SetupAPI, CreateFileA and DeviceIoControl behaviour.
#ifndef TELVANE_EMULATOR_VIRTUAL_BUS_H
#define TELVANE_EMULATOR_VIRTUAL_BUS_H

#include <stdint.h>

#include "firmware.h"

enum {
    BUS_MAX_DEVICES = 8,
    BUS_MAX_HANDLES = 64,
    BUS_MAX_SETS = 8,
    BUS_ID_LIST = 512,
    BUS_PATH = 260
};

// Hardware ids of the Orvane 44C as its USB device node reports them.
extern const char* const kOrvaneHardwareIds[2];
extern const char* const kOrvaneInterfacePath;

struct BusDevice {
    char hardwareIds[BUS_ID_LIST];  // zero-terminated strings, then an empty one
    uint32_t hardwareIdsSize;       // bytes the property reports, final NUL included
    bool hasHardwareId;             // false: reading the property gives "invalid data"
    uint32_t propertyError;         // non-zero: reading the property fails with this error
    int32_t propertyGrowth;         // times the property grows between size query and read
    char path[BUS_PATH];            // device interface path
    uint32_t failOpenMask;          // bit n set: open attempt n (counted from 0) fails
    int32_t opensTried;
    int32_t openHandles;
    Firmware firmware;
};

// A device information set as the emulated SetupAPI hands it out: the devices
// present when it was made, in bus order.
struct BusDeviceSet {
    bool inUse;
    int32_t count;
    int32_t device[BUS_MAX_DEVICES];
};

struct VirtualBus {
    BusDevice devices[BUS_MAX_DEVICES];
    int32_t deviceCount;
    int32_t handleDevice[BUS_MAX_HANDLES];  // -1: free slot; else the device index
    BusDeviceSet sets[BUS_MAX_SETS];
    // Injected SetupAPI failures.
    bool failDeviceSet;  // SetupDiGetClassDevsA
    bool failInterface;  // SetupDiEnumDeviceInterfaces
    bool failDetail;     // SetupDiGetDeviceInterfaceDetailA
    bool configured;     // false until the first BusReset
    // Bookkeeping that tests read.
    int32_t setsMade;
    int32_t liveAllocations;  // device-link working buffers not yet released
};

// The one bus of the process. Unless a test has reset it, it starts with one
// Orvane 44C attached, as its firmware starts (the state `default`).
VirtualBus* EmulatedBus();

// No devices, no faults, no handles.
void BusReset(VirtualBus* bus);

// Adds a device whose hardware-id property lists `ids` (count 0 with
// hasHardwareId false for a device without the property). Returns its index,
// -1 when the bus is full. Its firmware starts as FirmwareReset leaves it.
int BusAddDevice(VirtualBus* bus, const char* const* ids, int count, const char* path);
int BusAddDeviceWithoutHardwareId(VirtualBus* bus, const char* path);
// The Orvane 44C with its real ids and path.
int BusAddOrvane(VirtualBus* bus);
// An empty bus, then one Orvane 44C as it starts; returns its firmware.
Firmware* BusResetWithOrvane(VirtualBus* bus);

bool BusDevicePresent(const BusDevice* device);

// Device sets: -1 when none can be made.
int BusMakeSet(VirtualBus* bus);
bool BusFreeSet(VirtualBus* bus, int set);
int BusOpenSets(const VirtualBus* bus);

// Opens the device whose interface path equals `path` (letter case ignored,
// as paths are on Windows). Returns a handle slot, or -1 when no present
// device has that path or the open attempt was told to fail.
int BusOpen(VirtualBus* bus, const char* path);
bool BusClose(VirtualBus* bus, int slot);
int BusOpenHandles(const VirtualBus* bus);

// One vendor request on an open handle: the 3 driver input bytes, the reply
// buffer and its size. Returns the bytes received, -1 when the transfer
// fails (bad slot, device gone).
int32_t BusTransfer(VirtualBus* bus, int slot, const uint8_t input[3], uint8_t* reply,
                    uint32_t capacity);

#endif
