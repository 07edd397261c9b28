// Reading what the printer tells about itself into the records that hang in
// AppState while a command shows or uses them. The printer must be open.
#ifndef TELVANE_INFO_INFO_READERS_H
#define TELVANE_INFO_INFO_READERS_H

#include <windows.h>

#include <stddef.h>

#include "ui/app_state.h"

// The four text records in their order: supplies, counters, machine,
// adjustments.
enum TextRecordKind {
    SUPPLIES_RECORD = 0,
    COUNTER_RECORD = 1,
    MACHINE_RECORD = 2,
    ADJUSTMENT_RECORD = 3
};

enum InfoReadResult {
    INFO_READ = 0,      // every complete line was read
    INFO_NO_REPLY = 1,  // nothing came back
    INFO_FOREIGN = 2    // a reply of another kind: read up to its foreign line
};

// Asks for one text record and reads the reply into `record` (its 32-byte
// fields, zero-filled by the caller), telling nobody: the panel's readers and
// the command line each tell the outcome their own way.
InfoReadResult ReadTextRecord(TextRecordKind kind, void* record);

// Text readers: message 25 (owned by `owner`) when no reply came, message 29
// when the reply is of another kind; a record that is not allocated is left
// alone and nothing is sent for it.
void ReadSuppliesInfo(HWND owner, AppState* state);
void ReadCounterInfo(HWND owner, AppState* state);
void ReadMachineInfo(HWND owner, AppState* state);
void ReadAdjustmentInfo(HWND owner, AppState* state);

// Counter readers: every request is sent; a reading that did not come keeps
// the element's value. Silent.
void ReadReplacementCounters(AppState* state);
void ReadApplicationCounters(AppState* state);

// Which records an allocation covers: the four text records, or all six.
enum InfoRecordSet { TEXT_INFO_RECORDS = 4, ALL_INFO_RECORDS = 6 };

// Allocates the records zero-filled from the process heap into their AppState
// slots, in slot order. False when one cannot be had; the ones allocated so
// far stay in their slots for FreeInfoRecords.
bool AllocateInfoRecords(AppState* state, InfoRecordSet set);

// Frees every record that is set and empties its slot, in slot order.
void FreeInfoRecords(AppState* state);

// Allocates the records of `set` and runs their readers in order: the four
// text readers, then (for all six) the two counter readers. When a record
// cannot be allocated, the others are freed, nothing is sent and the result
// is false; the caller tells the user.
bool AllocateAndReadInfo(HWND owner, AppState* state, InfoRecordSet set);

// The allocator behind AllocateInfoRecords (zero-filled blocks, null when
// none); tests replace it to see what a failed allocation does.
typedef void* (*InfoRecordAllocator)(size_t size);
extern InfoRecordAllocator g_infoRecordAllocator;

#endif
