/*
 * Reads what the printer tells about itself into the records that hang in AppState. A table
 * indexed by TextRecordKind gives each text record its information request, the echo line to check
 * and its keys. ReadTextRecord sends the request and parses the reply into the record, and the
 * four text readers add a message box for each bad outcome. The two counter readers fetch one
 * reading per element. AllocateAndReadInfo allocates the chosen set through the replaceable
 * allocator and, only once every slot is had, runs the readers in a fixed order; when an
 * allocation fails it frees every slot instead.
 */
#include "info/info_readers.h"

#include "device/commands.h"
#include "info/info_records.h"
#include "info/info_reply.h"
#include "resources/resource.h"
#include "ui/ui_text.h"

namespace {

// What ReadTextRecord needs for one text record: the information to request, the echo line the
// reply is checked against, and the `keyCount` keys the parser looks for.
struct TextReader {
    InformationKind kind;
    const char* echo;  // null: the echo line is not examined
    const char* const* keys;
    int keyCount;
};

// Indexed directly by TextRecordKind, so the rows must stay in that enum's order. The adjustment
// reply's echo is not examined.
const TextReader kTextReaders[4] = {
    {INFORMATION_SUPPLIES, kSuppliesEcho, kSuppliesKeys, SUPPLIES_FIELD_COUNT},
    {INFORMATION_COUNTERS, kCounterEcho, kCounterKeys, COUNTER_FIELD_COUNT},
    {INFORMATION_MACHINE, kMachineEcho, kMachineKeys, MACHINE_FIELD_COUNT},
    {INFORMATION_ADJUSTMENTS, nullptr, kAdjustmentKeys, ADJUSTMENT_FIELD_COUNT},
};

// Shared body of the four text readers. An unallocated record sends no request at all, and a reply
// that was read says nothing to the user.
void ReadTextInfo(HWND owner, AppState* state, TextRecordKind kind, void* record) {
    if (record == nullptr) {
        return;
    }
    switch (ReadTextRecord(kind, record)) {
        case INFO_NO_REPLY:
            ShowMessage(state->instance, owner, IDS_MSG_SEND_COMMAND_TO_F_W, MB_OK);
            break;
        case INFO_FOREIGN:
            ShowMessage(state->instance, owner, IDS_MSG_NOT_COMPATIBLE_COMMANDS, MB_OK);
            break;
        case INFO_READ:
            break;
    }
}

// The default allocator: HEAP_ZERO_MEMORY gives the zero-filled record that ReadTextRecord expects
// its caller to supply.
void* AllocateFromProcessHeap(size_t size) {
    return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
}

// A slot that already holds a record keeps it, so allocating twice reuses the first block; true
// only when the slot ends up set.
template <typename Record>
bool Allocate(Record** slot) {
    if (*slot == nullptr) {
        *slot = static_cast<Record*>(g_infoRecordAllocator(sizeof(Record)));
    }
    return *slot != nullptr;
}

// The slot is emptied after the free, so calling FreeInfoRecords a second time, or on a set that
// was never whole, frees nothing twice.
template <typename Record>
void Free(Record** slot) {
    if (*slot != nullptr) {
        HeapFree(GetProcessHeap(), 0, *slot);
        *slot = nullptr;
    }
}

}  // namespace

InfoRecordAllocator g_infoRecordAllocator = AllocateFromProcessHeap;

// `kind` indexes kTextReaders without a check, so it must be one of the four enum values.
InfoReadResult ReadTextRecord(TextRecordKind kind, void* record) {
    const TextReader& reader = kTextReaders[kind];
    uint8_t reply[INFORMATION_REPLY_SIZE];
    const uint32_t received = ReadInformation(reader.kind, reply);
    // A reply of zero bytes is taken as no reply; any parse result other than foreign counts as
    // read.
    if (received == 0) {
        return INFO_NO_REPLY;
    }
    return ParseInfoReply(reply, received, reader.echo, reader.keys, reader.keyCount, record) ==
                   INFO_REPLY_FOREIGN
               ? INFO_FOREIGN
               : INFO_READ;
}

void ReadSuppliesInfo(HWND owner, AppState* state) {
    ReadTextInfo(owner, state, SUPPLIES_RECORD, state->suppliesInfo);
}

void ReadCounterInfo(HWND owner, AppState* state) {
    ReadTextInfo(owner, state, COUNTER_RECORD, state->counterInfo);
}

void ReadMachineInfo(HWND owner, AppState* state) {
    ReadTextInfo(owner, state, MACHINE_RECORD, state->machineInfo);
}

void ReadAdjustmentInfo(HWND owner, AppState* state) {
    ReadTextInfo(owner, state, ADJUSTMENT_RECORD, state->adjustmentInfo);
}

void ReadReplacementCounters(AppState* state) {
    if (state->replacementCounters == nullptr) {
        return;
    }
    // Every request is sent, even after one fails, because each reading only overwrites its own
    // element.
    for (int k = 0; k < REPLACEMENT_READING_COUNT; ++k) {
        ReadReplacementCounter(k, &state->replacementCounters->readings[k]);
    }
}

void ReadApplicationCounters(AppState* state) {
    if (state->applicationCounters == nullptr) {
        return;
    }
    for (int k = 0; k < APPLICATION_READING_COUNT; ++k) {
        ReadApplicationCounter(k, &state->applicationCounters->readings[k]);
    }
}

bool AllocateInfoRecords(AppState* state, InfoRecordSet set) {
    // Stop at the first failure: the caller frees what was had.
    bool whole = Allocate(&state->suppliesInfo) && Allocate(&state->counterInfo) &&
                 Allocate(&state->machineInfo) && Allocate(&state->adjustmentInfo);
    // The two counter records are added only for ALL_INFO_RECORDS; with TEXT_INFO_RECORDS their
    // slots are left as they were.
    if (whole && set == ALL_INFO_RECORDS) {
        whole = Allocate(&state->replacementCounters) && Allocate(&state->applicationCounters);
    }
    return whole;
}

void FreeInfoRecords(AppState* state) {
    Free(&state->suppliesInfo);
    Free(&state->counterInfo);
    Free(&state->machineInfo);
    Free(&state->adjustmentInfo);
    Free(&state->replacementCounters);
    Free(&state->applicationCounters);
}

bool AllocateAndReadInfo(HWND owner, AppState* state, InfoRecordSet set) {
    // On failure the slots that were allocated are freed here, so the caller needs no cleanup of
    // its own.
    if (!AllocateInfoRecords(state, set)) {
        FreeInfoRecords(state);
        return false;
    }
    ReadSuppliesInfo(owner, state);
    ReadCounterInfo(owner, state);
    ReadMachineInfo(owner, state);
    ReadAdjustmentInfo(owner, state);
    // The counter readers run last and only for the full set, matching what AllocateInfoRecords
    // allocated.
    if (set == ALL_INFO_RECORDS) {
        ReadReplacementCounters(state);
        ReadApplicationCounters(state);
    }
    return true;
}
