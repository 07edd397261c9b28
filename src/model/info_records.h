// The six records that hold what the printer tells about itself while the
// configuration page or a download uses it: four text records filled from
// "KEY=value" replies and two arrays of 32-bit readings. No Windows headers.
#ifndef TELVANE_MODEL_INFO_RECORDS_H
#define TELVANE_MODEL_INFO_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#include "model/requests.h"

enum {
    INFO_FIELD_SIZE = 32,  // a text field: at most 31 characters and a NUL
    SUPPLIES_FIELD_COUNT = 29,
    COUNTER_FIELD_COUNT = 17,
    MACHINE_FIELD_COUNT = 7,
    ADJUSTMENT_FIELD_COUNT = 13,
    // One reading per counter request.
    REPLACEMENT_READING_COUNT =
        REQUEST_LAST_REPLACEMENT_COUNTER - REQUEST_FIRST_REPLACEMENT_COUNTER + 1,
    APPLICATION_READING_COUNT =
        REQUEST_LAST_APPLICATION_COUNTER - REQUEST_FIRST_APPLICATION_COUNTER + 1
};

// Each text field bears the name of the reply key that fills it; the fields
// stand in the order of the key tables below.
struct SuppliesInfo {
    char CONSUMETCSTATEC[INFO_FIELD_SIZE];
    char CONSUMETCSTATEM[INFO_FIELD_SIZE];
    char CONSUMETCSTATEY[INFO_FIELD_SIZE];
    char CONSUMETCSTATEK[INFO_FIELD_SIZE];
    char CONSUMEICSTATE[INFO_FIELD_SIZE];
    char CONSUMETCREMAINC[INFO_FIELD_SIZE];
    char CONSUMETCREMAINM[INFO_FIELD_SIZE];
    char CONSUMETCREMAINY[INFO_FIELD_SIZE];
    char CONSUMETCREMAINK[INFO_FIELD_SIZE];
    char CONSUMEICREMAIN[INFO_FIELD_SIZE];
    char CONSUMETCTYPEC[INFO_FIELD_SIZE];
    char CONSUMETCTYPEM[INFO_FIELD_SIZE];
    char CONSUMETCTYPEY[INFO_FIELD_SIZE];
    char CONSUMETCTYPEK[INFO_FIELD_SIZE];
    char CONSUMEICTYPE[INFO_FIELD_SIZE];
    char COVERAGETOTALCOLOR[INFO_FIELD_SIZE];
    char COVERAGETOTALMONO[INFO_FIELD_SIZE];
    char COVERAGETOTAL[INFO_FIELD_SIZE];
    char COVERAGECOLOR[INFO_FIELD_SIZE];
    char COVERAGEMONO[INFO_FIELD_SIZE];
    char COVERAGEAVERAGEC[INFO_FIELD_SIZE];
    char COVERAGEAVERAGEM[INFO_FIELD_SIZE];
    char COVERAGEAVERAGEY[INFO_FIELD_SIZE];
    char COVERAGEAVERAGEK[INFO_FIELD_SIZE];
    char COVERAGELASTC[INFO_FIELD_SIZE];
    char COVERAGELASTM[INFO_FIELD_SIZE];
    char COVERAGELASTY[INFO_FIELD_SIZE];
    char COVERAGELASTK[INFO_FIELD_SIZE];
    char TONERLOWMSG[INFO_FIELD_SIZE];
};

struct CounterInfo {
    char COUNTTOTAL[INFO_FIELD_SIZE];
    char COUNTCOLORPRINT[INFO_FIELD_SIZE];
    char COUNTMONOPRINT[INFO_FIELD_SIZE];
    char COUNTTRAY1[INFO_FIELD_SIZE];
    char COUNTSIZEA4[INFO_FIELD_SIZE];
    char COUNTSIZEB5[INFO_FIELD_SIZE];
    char COUNTSIZEA5[INFO_FIELD_SIZE];
    char COUNTSIZELEGAL[INFO_FIELD_SIZE];
    char COUNTSIZELETTER[INFO_FIELD_SIZE];
    char COUNTSIZEOTHERS[INFO_FIELD_SIZE];
    char COUNTMEDIAPLAIN[INFO_FIELD_SIZE];
    char COUNTMEDIATHICK[INFO_FIELD_SIZE];
    char COUNTMEDIATHICK2[INFO_FIELD_SIZE];
    char COUNTMEDIAENVELOPE[INFO_FIELD_SIZE];
    char COUNTMEDIALETTERHEAD[INFO_FIELD_SIZE];
    char COUNTMEDIAPOSTCARD[INFO_FIELD_SIZE];
    char COUNTMEDIALABELS[INFO_FIELD_SIZE];
};

struct MachineInfo {
    char MACHINESERIAL[INFO_FIELD_SIZE];
    char MACHINEENERGYSAVE[INFO_FIELD_SIZE];
    char MACHINEAUTOCONTO[INFO_FIELD_SIZE];
    char MACHINETONEREMPTY[INFO_FIELD_SIZE];
    char MACHINEVERSIONENGINE[INFO_FIELD_SIZE];
    char MACHINEVERSIONFW[INFO_FIELD_SIZE];
    char MACHINEVERSIONBOOT[INFO_FIELD_SIZE];
};

// Values carried with an offset: top and left TOP_LEFT_OFFSET, transfer
// power TRANSFER_OFFSET (request_values.h), ADJIMAGE without one.
struct AdjustmentInfo {
    char ADJTOPPLAIN[INFO_FIELD_SIZE];
    char ADJTOPTHICK[INFO_FIELD_SIZE];
    char ADJTOPENVELOPE[INFO_FIELD_SIZE];
    char ADJLEFTFRONT[INFO_FIELD_SIZE];
    char ADJLEFTBACK[INFO_FIELD_SIZE];
    char ADJIMAGE[INFO_FIELD_SIZE];
    char ADJTRANSPLAINFRONT[INFO_FIELD_SIZE];
    char ADJTRANSTHICK1[INFO_FIELD_SIZE];
    char ADJTRANSTHICK2[INFO_FIELD_SIZE];
    char ADJTRANSPOSTCARD[INFO_FIELD_SIZE];
    char ADJTRANSENVELOPE[INFO_FIELD_SIZE];
    char ADJTRANSLABEL[INFO_FIELD_SIZE];
    char ADJTRANSPLAINBACK[INFO_FIELD_SIZE];
};

// Element k is the reply to REQUEST_FIRST_REPLACEMENT_COUNTER + k or
// REQUEST_FIRST_APPLICATION_COUNTER + k, little-endian as received.
struct ReplacementCounters {
    int32_t readings[REPLACEMENT_READING_COUNT];
};
struct ApplicationCounters {
    int32_t readings[APPLICATION_READING_COUNT];
};

static_assert(sizeof(SuppliesInfo) == 928, "SuppliesInfo is 29 fields of 32 bytes");
static_assert(sizeof(CounterInfo) == 544, "CounterInfo is 17 fields of 32 bytes");
static_assert(sizeof(MachineInfo) == 224, "MachineInfo is 7 fields of 32 bytes");
static_assert(sizeof(AdjustmentInfo) == 416, "AdjustmentInfo is 13 fields of 32 bytes");
static_assert(sizeof(ReplacementCounters) == 56, "14 readings of 32 bits");
static_assert(sizeof(ApplicationCounters) == 40, "10 readings of 32 bits");

// The six records of one reading of the printer, as the command that reads
// them holds them; a record that is not there is null (and reads as empty).
struct InfoRecords {
    SuppliesInfo* supplies;
    CounterInfo* counters;
    MachineInfo* machine;
    AdjustmentInfo* adjustments;
    ReplacementCounters* replacement;
    ApplicationCounters* application;
};

// The six records held together, for a reader that keeps them in one place
// of its own (the command line), and the slots that point into it.
struct InfoRecordBlock {
    SuppliesInfo supplies;
    CounterInfo counters;
    MachineInfo machine;
    AdjustmentInfo adjustments;
    ReplacementCounters replacement;
    ApplicationCounters application;
};
InfoRecords RecordsIn(InfoRecordBlock* block);

// Key tables: position k names field k of its record.
extern const char* const kSuppliesKeys[SUPPLIES_FIELD_COUNT];
extern const char* const kCounterKeys[COUNTER_FIELD_COUNT];
extern const char* const kMachineKeys[MACHINE_FIELD_COUNT];
extern const char* const kAdjustmentKeys[ADJUSTMENT_FIELD_COUNT];

// A field's number as atol reads it (leading white space, an optional sign,
// the digits up to the first other character; 0 without digits), minus
// `offset`. Where atol would overflow, the number stops at the 32-bit limits,
// and so does the difference.
int32_t FieldNumber(const char* text, int32_t offset);

// The index of a text record's field, by its key: the position of its name in
// the record's key table.
#define INFO_FIELD_INDEX(Record, key) static_cast<int>(offsetof(Record, key) / INFO_FIELD_SIZE)

// Field k of a text record, for code that walks a record by its key table.
inline char* InfoField(void* record, int k) {
    return static_cast<char*>(record) + k * INFO_FIELD_SIZE;
}
inline const char* InfoField(const void* record, int k) {
    return static_cast<const char*>(record) + k * INFO_FIELD_SIZE;
}

#endif
