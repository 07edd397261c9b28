/*
 * Keeps a bus of emulated devices in fixed arrays: devices appended in order, handle slots mapped
 * to a device index, and device sets that snapshot the present devices. Devices are never removed.
 * One counts as absent when its firmware is marked unplugged, so the indices held by slots and
 * sets stay valid. The bus is reset before devices are added, and EmulatedBus does this once for
 * the process bus on first use. Transfers on an open slot go to that device's firmware.
 */
#include "virtual_bus.h"

#include <stdio.h>
#include <string.h>

// The full id with its revision comes first, then the shorter id it begins with.
const char* const kOrvaneHardwareIds[2] = {"USB\\VID_7F3A&PID_5D21&REV_0100",
                                           "USB\\VID_7F3A&PID_5D21"};
const char* const kOrvaneInterfacePath =
    "\\\\?\\usb#vid_7f3a&pid_5d21#or44c7f3a01284#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";

// Zero-initialized, so `configured` stays false until EmulatedBus or a test resets it.
static VirtualBus g_bus;

VirtualBus* EmulatedBus() {
    if (!g_bus.configured) {
        BusResetWithOrvane(&g_bus);
    }
    return &g_bus;
}

void BusReset(VirtualBus* bus) {
    memset(bus, 0, sizeof(*bus));
    bus->configured = true;
    // Needed after the memset: 0 is device index 0, so a zeroed table would show every slot open
    // on the first device.
    for (int i = 0; i < BUS_MAX_HANDLES; ++i) {
        bus->handleDevice[i] = -1;
    }
}

static BusDevice* NewDevice(VirtualBus* bus, const char* path) {
    if (bus->deviceCount >= BUS_MAX_DEVICES) {
        return nullptr;
    }
    BusDevice* device = &bus->devices[bus->deviceCount++];
    memset(device, 0, sizeof(*device));
    // snprintf cuts a longer path to BUS_PATH - 1 characters.
    snprintf(device->path, sizeof(device->path), "%s", path);
    FirmwareReset(&device->firmware);
    return device;
}

int BusAddDevice(VirtualBus* bus, const char* const* ids, int count, const char* path) {
    BusDevice* device = NewDevice(bus, path);
    if (device == nullptr) {
        return -1;
    }
    device->hasHardwareId = true;
    size_t used = 0;
    for (int i = 0; i < count; ++i) {
        size_t length = strlen(ids[i]);
        // Room is needed for the id, its NUL and the list's final NUL. An id that does not fit
        // ends the list there, dropping it and every id after it.
        if (used + length + 2 > sizeof(device->hardwareIds)) {
            break;
        }
        memcpy(device->hardwareIds + used, ids[i], length + 1);
        used += length + 1;
    }
    // For the two Orvane ids (30 and 21 characters), used ends at 31 + 22 + 1 = 54; with count 0
    // the list is a single NUL of size 1.
    device->hardwareIds[used++] = '\0';  // the empty string that ends the list
    device->hardwareIdsSize = static_cast<uint32_t>(used);
    return bus->deviceCount - 1;
}

int BusAddDeviceWithoutHardwareId(VirtualBus* bus, const char* path) {
    // hasHardwareId and hardwareIdsSize stay zero from NewDevice's memset.
    return NewDevice(bus, path) == nullptr ? -1 : bus->deviceCount - 1;
}

int BusAddOrvane(VirtualBus* bus) {
    return BusAddDevice(bus, kOrvaneHardwareIds, 2, kOrvaneInterfacePath);
}

Firmware* BusResetWithOrvane(VirtualBus* bus) {
    BusReset(bus);
    // The reset bus is empty, so the Orvane lands at index 0 and the add cannot fail.
    return &bus->devices[BusAddOrvane(bus)].firmware;
}

bool BusDevicePresent(const BusDevice* device) {
    return !device->firmware.unplugged;
}

int BusMakeSet(VirtualBus* bus) {
    // Takes the first free set and records the present devices' indices in bus order; devices
    // unplugged later stay in the set.
    for (int s = 0; s < BUS_MAX_SETS; ++s) {
        BusDeviceSet* set = &bus->sets[s];
        if (set->inUse) {
            continue;
        }
        memset(set, 0, sizeof(*set));
        set->inUse = true;
        for (int d = 0; d < bus->deviceCount; ++d) {
            if (BusDevicePresent(&bus->devices[d])) {
                set->device[set->count++] = d;
            }
        }
        bus->setsMade++;
        return s;
    }
    return -1;
}

bool BusFreeSet(VirtualBus* bus, int set) {
    // A set that is already free gives false, so a second free is reported.
    if (set < 0 || set >= BUS_MAX_SETS || !bus->sets[set].inUse) {
        return false;
    }
    bus->sets[set].inUse = false;
    return true;
}

int BusOpenSets(const VirtualBus* bus) {
    int open = 0;
    for (const BusDeviceSet& set : bus->sets) {
        open += set.inUse ? 1 : 0;
    }
    return open;
}

static bool SamePath(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // Folds only ASCII capitals; both strings must end together to match.
        char ca = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
        char cb = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (ca != cb) {
            return false;
        }
        if (ca == '\0') {
            return true;
        }
    }
}

int BusOpen(VirtualBus* bus, const char* path) {
    for (int d = 0; d < bus->deviceCount; ++d) {
        BusDevice* device = &bus->devices[d];
        if (!BusDevicePresent(device) || !SamePath(device->path, path)) {
            continue;
        }
        // Every attempt is counted, failed ones included, so bit n of failOpenMask refers to this
        // device's nth open counted from 0; from the 33rd open on, none is made to fail. For
        // example, mask 0b10 fails only the second open.
        int attempt = device->opensTried++;
        if (attempt < 32 && (device->failOpenMask >> attempt) & 1u) {
            return -1;
        }
        // Only the first present device with the path is tried; with all 64 slots taken the open
        // fails.
        for (int slot = 0; slot < BUS_MAX_HANDLES; ++slot) {
            if (bus->handleDevice[slot] < 0) {
                bus->handleDevice[slot] = d;
                device->openHandles++;
                return slot;
            }
        }
        return -1;
    }
    return -1;
}

bool BusClose(VirtualBus* bus, int slot) {
    if (slot < 0 || slot >= BUS_MAX_HANDLES || bus->handleDevice[slot] < 0) {
        return false;
    }
    // The slot stays tied to its device even after an unplug, so closing still balances
    // openHandles.
    bus->devices[bus->handleDevice[slot]].openHandles--;
    bus->handleDevice[slot] = -1;
    return true;
}

int BusOpenHandles(const VirtualBus* bus) {
    int open = 0;
    for (int slot = 0; slot < BUS_MAX_HANDLES; ++slot) {
        open += bus->handleDevice[slot] >= 0 ? 1 : 0;
    }
    return open;
}

int32_t BusTransfer(VirtualBus* bus, int slot, const uint8_t input[3], uint8_t* reply,
                    uint32_t capacity) {
    if (slot < 0 || slot >= BUS_MAX_HANDLES || bus->handleDevice[slot] < 0) {
        return -1;
    }
    // An unplugged printer still logs the request; its firmware refuses it.
    BusDevice* device = &bus->devices[bus->handleDevice[slot]];
    // The value is little-endian: input {0x05, 0x34, 0x12} sends request 0x05 with value 0x1234.
    uint16_t value = static_cast<uint16_t>(input[1] | (input[2] << 8));
    return FirmwareAnswer(&device->firmware, input[0], value, reply, capacity);
}
