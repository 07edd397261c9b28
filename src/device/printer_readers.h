// Reading what the printer tells about itself: the status list, the four text
// records and the counter readings. Each reader is given the open connection
// and says what happened; the panel or the command line decides what to tell
// the user.
#ifndef TELVANE_DEVICE_PRINTER_READERS_H
#define TELVANE_DEVICE_PRINTER_READERS_H

#include <stddef.h>
#include <stdint.h>

#include "device/printer_connection.h"
#include "model/info_records.h"
#include "model/status_list.h"

// The status request: false when no reply came, and the list stays as it
// was; otherwise the list is rebuilt from the reply (its index is the
// caller's).
bool ReadStatusList(const PrinterConnection* printer, StatusList* status);

// The four text records in their order: supplies, counters, machine,
// adjustments.
enum TextRecordKind {
    SUPPLIES_RECORD = 0,
    COUNTER_RECORD = 1,
    MACHINE_RECORD = 2,
    ADJUSTMENT_RECORD = 3,
    TEXT_RECORD_COUNT = 4
};

enum InfoReadResult {
    INFO_READ = 0,      // every complete line was read
    INFO_NO_REPLY = 1,  // nothing came back
    INFO_FOREIGN = 2    // a reply of another kind: read up to its foreign line
};

// Asks for one text record and reads the reply into `record` (its 32-byte
// fields, zero-filled by the caller).
InfoReadResult ReadTextRecord(const PrinterConnection* printer, TextRecordKind kind, void* record);

// The text record of `kind` among `records` (null when it is not there).
void* TextRecordOf(const InfoRecords& records, TextRecordKind kind);

// Counter readers: every request is sent; a reading that did not come keeps
// the element's value. Bit k of the answer is set when reading k came.
uint32_t ReadReplacementCounters(const PrinterConnection* printer, ReplacementCounters* counters);
uint32_t ReadApplicationCounters(const PrinterConnection* printer, ApplicationCounters* counters);

// Which records a reading covers: the four text records, or all six.
enum InfoRecordSet { TEXT_INFO_RECORDS = 4, ALL_INFO_RECORDS = 6 };

// Hears the outcome of each text reader as it comes, so that the caller can
// tell the user before the next request goes out.
typedef void (*TextReadListener)(void* context, TextRecordKind kind, InfoReadResult result);

// Runs the readers of `set` in order: the four text readers (each telling
// `listener`, which may be null), then for all six the two counter readers.
// A record that is not there is left alone and nothing is sent for it.
// True when every text record was read whole.
bool ReadInfoRecords(const PrinterConnection* printer, const InfoRecords& records,
                     InfoRecordSet set, TextReadListener listener, void* context);

// Allocates the records of `set` zero-filled, in slot order, into `records`
// (whose other slots stay). False when one cannot be had; the ones allocated
// so far stay for FreeInfoRecords.
bool AllocateInfoRecords(InfoRecords* records, InfoRecordSet set);

// Frees every record that is there and empties its slot.
void FreeInfoRecords(InfoRecords* records);

// The allocator behind AllocateInfoRecords (zero-filled blocks, null when
// none); tests replace it to see what a failed allocation does. Blocks are
// released through the device platform.
typedef void* (*InfoRecordAllocator)(size_t size);
extern InfoRecordAllocator g_infoRecordAllocator;

#endif
