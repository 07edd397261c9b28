/*
 * Names the reply key behind each text field and reads a field as a number. The key tables must
 * keep the order of the record structs, because INFO_FIELD_INDEX and InfoField find a field by its
 * byte offset divided by 32. RecordsIn points the six slots at one block. FieldNumber parses the
 * way atol does, but clamps the result and the difference to 32 bits.
 */
#include "model/info_records.h"

#include <stdint.h>

// The reply keys, spelled as the printer sends them, in the order of the
// record fields they fill.
const char* const kSuppliesKeys[SUPPLIES_FIELD_COUNT] = {
    "CONSUMETCSTATEC",   "CONSUMETCSTATEM",  "CONSUMETCSTATEY",  "CONSUMETCSTATEK",
    "CONSUMEICSTATE",    "CONSUMETCREMAINC", "CONSUMETCREMAINM", "CONSUMETCREMAINY",
    "CONSUMETCREMAINK",  "CONSUMEICREMAIN",  "CONSUMETCTYPEC",   "CONSUMETCTYPEM",
    "CONSUMETCTYPEY",    "CONSUMETCTYPEK",   "CONSUMEICTYPE",    "COVERAGETOTALCOLOR",
    "COVERAGETOTALMONO", "COVERAGETOTAL",    "COVERAGECOLOR",    "COVERAGEMONO",
    "COVERAGEAVERAGEC",  "COVERAGEAVERAGEM", "COVERAGEAVERAGEY", "COVERAGEAVERAGEK",
    "COVERAGELASTC",     "COVERAGELASTM",    "COVERAGELASTY",    "COVERAGELASTK",
    "TONERLOWMSG",
};

const char* const kCounterKeys[COUNTER_FIELD_COUNT] = {
    "COUNTTOTAL",       "COUNTCOLORPRINT",    "COUNTMONOPRINT",       "COUNTTRAY1",
    "COUNTSIZEA4",      "COUNTSIZEB5",        "COUNTSIZEA5",          "COUNTSIZELEGAL",
    "COUNTSIZELETTER",  "COUNTSIZEOTHERS",    "COUNTMEDIAPLAIN",      "COUNTMEDIATHICK",
    "COUNTMEDIATHICK2", "COUNTMEDIAENVELOPE", "COUNTMEDIALETTERHEAD", "COUNTMEDIAPOSTCARD",
    "COUNTMEDIALABELS",
};

const char* const kMachineKeys[MACHINE_FIELD_COUNT] = {
    "MACHINESERIAL",        "MACHINEENERGYSAVE", "MACHINEAUTOCONTO",   "MACHINETONEREMPTY",
    "MACHINEVERSIONENGINE", "MACHINEVERSIONFW",  "MACHINEVERSIONBOOT",
};

const char* const kAdjustmentKeys[ADJUSTMENT_FIELD_COUNT] = {
    "ADJTOPPLAIN",       "ADJTOPTHICK",      "ADJTOPENVELOPE",     "ADJLEFTFRONT",
    "ADJLEFTBACK",       "ADJIMAGE",         "ADJTRANSPLAINFRONT", "ADJTRANSTHICK1",
    "ADJTRANSTHICK2",    "ADJTRANSPOSTCARD", "ADJTRANSENVELOPE",   "ADJTRANSLABEL",
    "ADJTRANSPLAINBACK",
};

// Every slot is non-null and stays valid for as long as the block does.
InfoRecords RecordsIn(InfoRecordBlock* block) {
    return {&block->supplies,    &block->counters,    &block->machine,
            &block->adjustments, &block->replacement, &block->application};
}

namespace {

// The same characters that isspace accepts in the C locale: space, tab, LF, VT, FF and CR.
bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int32_t Saturate(int64_t value) {
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t FieldNumber(const char* text, int32_t offset) {
    const char* at = text;
    while (IsCSpace(*at)) {
        ++at;
    }
    bool negative = false;
    if (*at == '+' || *at == '-') {
        negative = *at == '-';
        ++at;
    }
    // Capping the magnitude at 2^31 keeps a long run of digits from overflowing 64 bits, and 2^31
    // still negates exactly to INT32_MIN.
    const int64_t kMagnitudeLimit = static_cast<int64_t>(INT32_MAX) + 1;
    int64_t magnitude = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        magnitude = magnitude * 10 + (*at - '0');
        if (magnitude > kMagnitudeLimit) {
            magnitude = kMagnitudeLimit;
        }
    }
    // "-2147483648" gives INT32_MIN exactly, while "3000000000" is capped at 2^31 and becomes
    // INT32_MAX.
    const int32_t number = Saturate(negative ? -magnitude : magnitude);
    // The difference is taken in 64 bits, so INT32_MIN minus 1 stays INT32_MIN; "  12abc" with
    // offset 5 gives 7.
    return Saturate(static_cast<int64_t>(number) - offset);
}
