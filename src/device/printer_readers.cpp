/*
 * Runs the printer's read requests and fills the caller's records. ReadStatusList sends the status
 * request and parses its reply. ReadTextRecord takes the information kind, echo and key list of
 * one text record from kTextReaders and parses the reply into that record. The counter readers
 * send one request per reading. ReadInfoRecords chains these over an InfoRecords set and reports
 * each text read to a listener, while AllocateInfoRecords and FreeInfoRecords own the record
 * blocks: allocated through the replaceable g_infoRecordAllocator, released through the device
 * platform, each slot null when empty.
 */
#include "device/printer_readers.h"

#include <string.h>

#include "device/commands.h"
#include "device/device_platform.h"
#include "device/vendor_request.h"
#include "model/info_reply.h"
#include "model/requests.h"
#include "model/status_reply.h"

namespace {

// How one text record is asked for and parsed: the information kind sent to the printer, and the
// echo and keyCount keys handed to ParseInfoReply.
struct TextReader {
    InformationKind kind;
    const char* echo;  // null: the echo line is not examined
    const char* const* keys;
    int keyCount;
};

// Indexed by TextRecordKind, so its rows must stay in that enum's order; the adjustments row has
// no echo to check.
const TextReader kTextReaders[TEXT_RECORD_COUNT] = {
    {INFORMATION_SUPPLIES, kSuppliesEcho, kSuppliesKeys, SUPPLIES_FIELD_COUNT},
    {INFORMATION_COUNTERS, kCounterEcho, kCounterKeys, COUNTER_FIELD_COUNT},
    {INFORMATION_MACHINE, kMachineEcho, kMachineKeys, MACHINE_FIELD_COUNT},
    {INFORMATION_ADJUSTMENTS, nullptr, kAdjustmentKeys, ADJUSTMENT_FIELD_COUNT},
};

// The default g_infoRecordAllocator: a zeroed block from the device platform, the same platform
// that Free releases it to.
void* AllocateFromPlatform(size_t size) {
    return GetDevicePlatform()->allocateZeroed(size);
}

// Fills an empty slot only: a slot that already holds a record keeps it, so calling
// AllocateInfoRecords again allocates just the missing ones. True when the slot ends up non-null.
template <typename Record>
bool Allocate(Record** slot) {
    if (*slot == nullptr) {
        *slot = static_cast<Record*>(g_infoRecordAllocator(sizeof(Record)));
    }
    return *slot != nullptr;
}

// Releases through the platform whatever allocator filled the slot, and nulls the slot so a second
// Free does nothing.
template <typename Record>
void Free(Record** slot) {
    if (*slot != nullptr) {
        GetDevicePlatform()->release(*slot);
        *slot = nullptr;
    }
}

}  // namespace

InfoRecordAllocator g_infoRecordAllocator = AllocateFromPlatform;

bool ReadStatusList(const PrinterConnection* printer, StatusList* status) {
    uint8_t reply[STATUS_REPLY_SIZE];
    // Cleared first because SendVendorRequest leaves bytes past those received untouched.
    memset(reply, 0, sizeof(reply));
    const uint32_t received = SendVendorRequest(printer, REQUEST_STATUS, 0, sizeof(reply), reply);
    if (received == 0) {
        return false;
    }
    // The parser is given the count that came, not the buffer size.
    ParseStatusReply(status, received, reply);
    return true;
}

InfoReadResult ReadTextRecord(const PrinterConnection* printer, TextRecordKind kind, void* record) {
    // kind indexes kTextReaders directly, so it must be below TEXT_RECORD_COUNT.
    const TextReader& reader = kTextReaders[kind];
    uint8_t reply[INFO_REPLY_SIZE];
    // The reply buffer is not cleared here; ParseInfoReply is given the received count to bound
    // its reading.
    const uint32_t received = ReadInformation(printer, reader.kind, reply);
    if (received == 0) {
        return INFO_NO_REPLY;
    }
    // Every parse outcome other than INFO_REPLY_FOREIGN counts as INFO_READ.
    return ParseInfoReply(reply, received, reader.echo, reader.keys, reader.keyCount, record) ==
                   INFO_REPLY_FOREIGN
               ? INFO_FOREIGN
               : INFO_READ;
}

// The TEXT_RECORD_COUNT case, and any value outside the enum, gives null, which ReadInfoRecords
// treats as a missing record.
void* TextRecordOf(const InfoRecords& records, TextRecordKind kind) {
    switch (kind) {
        case SUPPLIES_RECORD:
            return records.supplies;
        case COUNTER_RECORD:
            return records.counters;
        case MACHINE_RECORD:
            return records.machine;
        case ADJUSTMENT_RECORD:
            return records.adjustments;
        case TEXT_RECORD_COUNT:
            break;
    }
    return nullptr;
}

uint32_t ReadReplacementCounters(const PrinterConnection* printer, ReplacementCounters* counters) {
    uint32_t came = 0;
    if (counters == nullptr) {
        return came;
    }
    for (int k = 0; k < REPLACEMENT_READING_COUNT; ++k) {
        if (ReadReplacementCounter(printer, k, &counters->readings[k])) {
            // Bit k marks reading k: if only readings 0 and 2 came, the answer is binary 101,
            // which is 5.
            came |= 1u << k;
        }
    }
    return came;
}

uint32_t ReadApplicationCounters(const PrinterConnection* printer, ApplicationCounters* counters) {
    uint32_t came = 0;
    if (counters == nullptr) {
        return came;
    }
    for (int k = 0; k < APPLICATION_READING_COUNT; ++k) {
        if (ReadApplicationCounter(printer, k, &counters->readings[k])) {
            came |= 1u << k;
        }
    }
    return came;
}

bool ReadInfoRecords(const PrinterConnection* printer, const InfoRecords& records,
                     InfoRecordSet set, TextReadListener listener, void* context) {
    bool whole = true;
    for (int k = 0; k < TEXT_RECORD_COUNT; ++k) {
        const TextRecordKind kind = static_cast<TextRecordKind>(k);
        void* record = TextRecordOf(records, kind);
        if (record == nullptr) {
            continue;
        }
        const InfoReadResult result = ReadTextRecord(printer, kind, record);
        // A missing record neither clears nor counts toward whole, so with all four missing the
        // answer is true; once whole is false, the later reads still run.
        whole = whole && result == INFO_READ;
        if (listener != nullptr) {
            // Called after each read and before the next request goes out.
            listener(context, kind, result);
        }
    }
    // The counter readers' bit masks are dropped, so counter failures never change the answer; a
    // null counter record makes its reader return 0 at once.
    if (set == ALL_INFO_RECORDS) {
        ReadReplacementCounters(printer, records.replacement);
        ReadApplicationCounters(printer, records.application);
    }
    return whole;
}

bool AllocateInfoRecords(InfoRecords* records, InfoRecordSet set) {
    // Stop at the first failure: the caller frees what was had.
    bool whole = Allocate(&records->supplies) && Allocate(&records->counters) &&
                 Allocate(&records->machine) && Allocate(&records->adjustments);
    // The counter records are tried only after all four text records were had; with
    // TEXT_INFO_RECORDS the last two slots are not touched.
    if (whole && set == ALL_INFO_RECORDS) {
        whole = Allocate(&records->replacement) && Allocate(&records->application);
    }
    return whole;
}

// All six slots are freed whatever set they were allocated for; empty slots are skipped.
void FreeInfoRecords(InfoRecords* records) {
    Free(&records->supplies);
    Free(&records->counters);
    Free(&records->machine);
    Free(&records->adjustments);
    Free(&records->replacement);
    Free(&records->application);
}
