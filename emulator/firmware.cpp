// Firmware model of the emulated Orvane 44C. Every reply is written through a
// bounded writer, so whatever the state or a fault rule holds, nothing lands
// past the host's reply length.
#include "firmware.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

const char* const kInfoEchoText[4] = {
    "@PJL INFO CONFIGTONER",
    "@PJL INFO CONFIGCOUNT",
    "@PJL INFO CONFIGMACHINE",
    "@PJL INFO CONFIGADJUST",
};

namespace {

// The reader of the information replies keeps 31 characters of a line.
const size_t kInfoLineLimit = 31;

// Field of FirmwareState addressed by byte offset, so one table row can name a
// plain field or an array element alike.
#define STATE_FIELD(member) offsetof(FirmwareState, member)
// Byte offset of element `index` of an int32_t array member. For example,
// STATE_ELEMENT(tonerState, TONER_K) is offsetof(tonerState) plus 3 * 4 = 12 bytes. It fits only
// arrays whose elements are int32_t.
#define STATE_ELEMENT(member, index) (offsetof(FirmwareState, member) + (index) * sizeof(int32_t))

// Writable view of the int32_t field at a table offset. Setting writes and commands use it to
// store, count up or clear a field.
int32_t* StateInt(FirmwareState* state, size_t offset) {
    return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(state) + offset);
}

int32_t StateIntValue(const FirmwareState* state, size_t offset) {
    // Reads through memcpy rather than through a cast pointer. The numeric information lines and
    // the table-driven readings use it.
    int32_t value;
    memcpy(&value, reinterpret_cast<const char*>(state) + offset, sizeof value);
    return value;
}

const char* StateText(const FirmwareState* state, size_t offset) {
    // Start of a char array field at a table offset. The text may lack a terminator, so callers
    // bound it with BoundedLength.
    return reinterpret_cast<const char*>(state) + offset;
}

// Length of a text that may fill its array without a terminator.
size_t BoundedLength(const char* text, size_t limit) {
    size_t length = 0;
    // Stops at `limit`, so a full array with no NUL gives `limit` and no byte past it is read.
    while (length < limit && text[length] != '\0') {
        ++length;
    }
    return length;
}

// Bounded reply buffer: `out` holds `capacity` bytes and `length` counts those written so far.
// Every Put function keeps length at or below capacity.
struct ReplyWriter {
    uint8_t* out;
    uint32_t capacity;
    uint32_t length;
};

void PutBytes(ReplyWriter* writer, const void* bytes, size_t count) {
    // The subtraction cannot underflow, because every earlier write was cut to the room left. For
    // example, capacity 6 after 4 bytes leaves 2, so a four-byte number lands only its first 2
    // bytes.
    size_t room = writer->capacity - writer->length;
    if (count > room) {
        count = room;
    }
    // A zero count, including a write into a full buffer, copies nothing and leaves length
    // unchanged.
    if (count > 0) {
        memcpy(writer->out + writer->length, bytes, count);
        writer->length += static_cast<uint32_t>(count);
    }
}

void PutText(ReplyWriter* writer, const char* text, size_t limit) {
    // Sends the text without its terminator, at most `limit` bytes of it.
    PutBytes(writer, text, BoundedLength(text, limit));
}

void PutNumber(ReplyWriter* writer, int32_t value) {
    // Little-endian four-byte form, so 13539 (0x34E3) goes out as E3 34 00 00. A negative value
    // keeps its two's-complement bits.
    uint32_t bits = static_cast<uint32_t>(value);
    uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                        static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    PutBytes(writer, bytes, sizeof bytes);
}

void PutAnswer(ReplyWriter* writer, bool accepted) {
    // Settings and commands alike are acknowledged with four bytes: two letters padded with zeros.
    static const uint8_t kOk[4] = {'O', 'K', 0, 0};
    static const uint8_t kRefused[4] = {'N', 'G', 0, 0};
    PutBytes(writer, accepted ? kOk : kRefused, 4);
}

// ---- Status reply (request 9) ----

void PutStatusReply(ReplyWriter* writer, const FirmwareState* state) {
    // The key is bounded by its array size, so a key filling all 32 bytes is sent whole and no
    // byte after it is read.
    PutText(writer, state->statusKey, FIRMWARE_TEXT);
    PutBytes(writer, "=", 1);
    // statusCodes goes out as stored. It matches the condition fields only after
    // FirmwareComposeStatus has run, unless a test wrote it directly.
    PutText(writer, state->statusCodes, FIRMWARE_STATUS_TEXT);
    PutBytes(writer, "\r\n", 2);
}

// ---- Information replies (request 13) ----

enum InfoValueKind {
    INFO_NUMBER,     // decimal
    INFO_TWO_DIGIT,  // cartridge type: at least two digits
    INFO_SUM,        // decimal sum of two fields
    INFO_ON_OFF,     // "ON" / "OFF"
    INFO_TEXT        // text field of FIRMWARE_TEXT bytes
};

// One key of an information reply and how its value is rendered. `field` and `secondField` are
// byte offsets into FirmwareState.
struct InfoLine {
    const char* key;
    InfoValueKind kind;
    size_t field;
    size_t secondField;  // INFO_SUM only
};

// Supplies lines in reply order. Each group of four toner rows follows C, M, Y, K.
const InfoLine kSuppliesLines[] = {
    {"CONSUMETCSTATEC", INFO_NUMBER, STATE_ELEMENT(tonerState, TONER_C), 0},
    {"CONSUMETCSTATEM", INFO_NUMBER, STATE_ELEMENT(tonerState, TONER_M), 0},
    {"CONSUMETCSTATEY", INFO_NUMBER, STATE_ELEMENT(tonerState, TONER_Y), 0},
    {"CONSUMETCSTATEK", INFO_NUMBER, STATE_ELEMENT(tonerState, TONER_K), 0},
    {"CONSUMEICSTATE", INFO_NUMBER, STATE_FIELD(icState), 0},
    {"CONSUMETCREMAINC", INFO_NUMBER, STATE_ELEMENT(tonerRemain, TONER_C), 0},
    {"CONSUMETCREMAINM", INFO_NUMBER, STATE_ELEMENT(tonerRemain, TONER_M), 0},
    {"CONSUMETCREMAINY", INFO_NUMBER, STATE_ELEMENT(tonerRemain, TONER_Y), 0},
    {"CONSUMETCREMAINK", INFO_NUMBER, STATE_ELEMENT(tonerRemain, TONER_K), 0},
    {"CONSUMEICREMAIN", INFO_NUMBER, STATE_FIELD(icRemain), 0},
    {"CONSUMETCTYPEC", INFO_TWO_DIGIT, STATE_ELEMENT(tonerType, TONER_C), 0},
    {"CONSUMETCTYPEM", INFO_TWO_DIGIT, STATE_ELEMENT(tonerType, TONER_M), 0},
    {"CONSUMETCTYPEY", INFO_TWO_DIGIT, STATE_ELEMENT(tonerType, TONER_Y), 0},
    {"CONSUMETCTYPEK", INFO_TWO_DIGIT, STATE_ELEMENT(tonerType, TONER_K), 0},
    {"CONSUMEICTYPE", INFO_TWO_DIGIT, STATE_FIELD(icType), 0},
    {"COVERAGETOTALCOLOR", INFO_NUMBER, STATE_FIELD(coverageTotalColor), 0},
    {"COVERAGETOTALMONO", INFO_NUMBER, STATE_FIELD(coverageTotalMono), 0},
    {"COVERAGETOTAL", INFO_SUM, STATE_FIELD(coverageTotalColor), STATE_FIELD(coverageTotalMono)},
    {"COVERAGECOLOR", INFO_NUMBER, STATE_FIELD(coverageColor), 0},
    {"COVERAGEMONO", INFO_NUMBER, STATE_FIELD(coverageMono), 0},
    {"COVERAGEAVERAGEC", INFO_NUMBER, STATE_ELEMENT(coverageAverage, TONER_C), 0},
    {"COVERAGEAVERAGEM", INFO_NUMBER, STATE_ELEMENT(coverageAverage, TONER_M), 0},
    {"COVERAGEAVERAGEY", INFO_NUMBER, STATE_ELEMENT(coverageAverage, TONER_Y), 0},
    {"COVERAGEAVERAGEK", INFO_NUMBER, STATE_ELEMENT(coverageAverage, TONER_K), 0},
    {"COVERAGELASTC", INFO_NUMBER, STATE_ELEMENT(coverageLast, TONER_C), 0},
    {"COVERAGELASTM", INFO_NUMBER, STATE_ELEMENT(coverageLast, TONER_M), 0},
    {"COVERAGELASTY", INFO_NUMBER, STATE_ELEMENT(coverageLast, TONER_Y), 0},
    {"COVERAGELASTK", INFO_NUMBER, STATE_ELEMENT(coverageLast, TONER_K), 0},
    {"TONERLOWMSG", INFO_NUMBER, STATE_FIELD(tonerLowMessage), 0},
};

// Counter lines. With the reset values, COUNTTOTAL reads 8412 + 5127 = 13539.
const InfoLine kCounterLines[] = {
    {"COUNTTOTAL", INFO_SUM, STATE_FIELD(countColorPrint), STATE_FIELD(countMonoPrint)},
    {"COUNTCOLORPRINT", INFO_NUMBER, STATE_FIELD(countColorPrint), 0},
    {"COUNTMONOPRINT", INFO_NUMBER, STATE_FIELD(countMonoPrint), 0},
    {"COUNTTRAY1", INFO_NUMBER, STATE_FIELD(countTray1), 0},
    {"COUNTSIZEA4", INFO_NUMBER, STATE_ELEMENT(countSize, 0), 0},
    {"COUNTSIZEB5", INFO_NUMBER, STATE_ELEMENT(countSize, 1), 0},
    {"COUNTSIZEA5", INFO_NUMBER, STATE_ELEMENT(countSize, 2), 0},
    {"COUNTSIZELEGAL", INFO_NUMBER, STATE_ELEMENT(countSize, 3), 0},
    {"COUNTSIZELETTER", INFO_NUMBER, STATE_ELEMENT(countSize, 4), 0},
    {"COUNTSIZEOTHERS", INFO_NUMBER, STATE_ELEMENT(countSize, 5), 0},
    {"COUNTMEDIAPLAIN", INFO_NUMBER, STATE_ELEMENT(countMedia, 0), 0},
    {"COUNTMEDIATHICK", INFO_NUMBER, STATE_ELEMENT(countMedia, 1), 0},
    {"COUNTMEDIATHICK2", INFO_NUMBER, STATE_ELEMENT(countMedia, 2), 0},
    {"COUNTMEDIAENVELOPE", INFO_NUMBER, STATE_ELEMENT(countMedia, 3), 0},
    {"COUNTMEDIALETTERHEAD", INFO_NUMBER, STATE_ELEMENT(countMedia, 4), 0},
    {"COUNTMEDIAPOSTCARD", INFO_NUMBER, STATE_ELEMENT(countMedia, 5), 0},
    {"COUNTMEDIALABELS", INFO_NUMBER, STATE_ELEMENT(countMedia, 6), 0},
};

// Text rows copy at most FIRMWARE_TEXT bytes of their field, and then the 31-character line limit
// applies.
const InfoLine kMachineLines[] = {
    {"MACHINESERIAL", INFO_TEXT, STATE_FIELD(serial), 0},
    {"MACHINEENERGYSAVE", INFO_NUMBER, STATE_FIELD(energySaveMinutes), 0},
    {"MACHINEAUTOCONTO", INFO_ON_OFF, STATE_FIELD(autoContinue), 0},
    {"MACHINETONEREMPTY", INFO_ON_OFF, STATE_FIELD(tonerOutStop), 0},
    {"MACHINEVERSIONENGINE", INFO_TEXT, STATE_FIELD(versionEngine), 0},
    {"MACHINEVERSIONFW", INFO_TEXT, STATE_FIELD(versionController), 0},
    {"MACHINEVERSIONBOOT", INFO_TEXT, STATE_FIELD(versionBoot), 0},
};

// Adjustments are reported as stored, offset included. After reset, ADJTOPPLAIN=15 and
// ADJTRANSLABEL=8.
const InfoLine kAdjustmentLines[] = {
    {"ADJTOPPLAIN", INFO_NUMBER, STATE_FIELD(adjTopPlain), 0},
    {"ADJTOPTHICK", INFO_NUMBER, STATE_FIELD(adjTopThick), 0},
    {"ADJTOPENVELOPE", INFO_NUMBER, STATE_FIELD(adjTopEnvelope), 0},
    {"ADJLEFTFRONT", INFO_NUMBER, STATE_FIELD(adjLeftFront), 0},
    {"ADJLEFTBACK", INFO_NUMBER, STATE_FIELD(adjLeftBack), 0},
    {"ADJIMAGE", INFO_NUMBER, STATE_FIELD(adjImage), 0},
    {"ADJTRANSPLAINFRONT", INFO_NUMBER, STATE_FIELD(adjTransPlainFront), 0},
    {"ADJTRANSTHICK1", INFO_NUMBER, STATE_FIELD(adjTransThick1), 0},
    {"ADJTRANSTHICK2", INFO_NUMBER, STATE_FIELD(adjTransThick2), 0},
    {"ADJTRANSPOSTCARD", INFO_NUMBER, STATE_FIELD(adjTransPostcard), 0},
    {"ADJTRANSENVELOPE", INFO_NUMBER, STATE_FIELD(adjTransEnvelope), 0},
    {"ADJTRANSLABEL", INFO_NUMBER, STATE_FIELD(adjTransLabel), 0},
    {"ADJTRANSPLAINBACK", INFO_NUMBER, STATE_FIELD(adjTransPlainBack), 0},
};

// The lines of one information reply and how many there are.
struct InfoReply {
    const InfoLine* lines;
    size_t lineCount;
};

// Request 13, values 0x0100..0x0400 in this order.
const InfoReply kInfoReplies[4] = {
    {kSuppliesLines, sizeof kSuppliesLines / sizeof kSuppliesLines[0]},
    {kCounterLines, sizeof kCounterLines / sizeof kCounterLines[0]},
    {kMachineLines, sizeof kMachineLines / sizeof kMachineLines[0]},
    {kAdjustmentLines, sizeof kAdjustmentLines / sizeof kAdjustmentLines[0]},
};

// One "KEY=value" line; snprintf cuts it to the reader's 31 characters.
void PutInfoLine(ReplyWriter* writer, const FirmwareState* state, const InfoLine& line) {
    // Room for 31 characters plus the NUL that snprintf always writes, so the PutText below sends
    // at most 31 bytes.
    char text[kInfoLineLimit + 1];
    int32_t value = 0;
    // A text line's field is a char array, so no integer is read for it.
    if (line.kind != INFO_TEXT) {
        value = StateIntValue(state, line.field);
    }
    switch (line.kind) {
        case INFO_NUMBER:
            snprintf(text, sizeof text, "%s=%ld", line.key, static_cast<long>(value));
            break;
        case INFO_TWO_DIGIT:
            // Zero-padded to at least two digits: type 5 prints "05", 15 prints "15" and 105
            // prints "105".
            snprintf(text, sizeof text, "%s=%02ld", line.key, static_cast<long>(value));
            break;
        // With the reset values, COVERAGETOTAL is 8530 + 5190 = 13720.
        case INFO_SUM:
            // 64 bits: two large counters must not overflow.
            snprintf(text, sizeof text, "%s=%lld", line.key,
                     static_cast<long long>(value) + StateIntValue(state, line.secondField));
            break;
        case INFO_ON_OFF:
            // Any nonzero value prints ON, so a stored 2 also reads ON.
            snprintf(text, sizeof text, "%s=%s", line.key, value != 0 ? "ON" : "OFF");
            break;
        case INFO_TEXT:
            // The precision limits the copy to the field's bounded length, so an unterminated
            // 32-byte field is never read past. "MACHINESERIAL=" plus the 14-character reset
            // serial is 28 characters and fits whole. A 31-byte serial would be cut to its first
            // 17.
            snprintf(text, sizeof text, "%s=%.*s", line.key,
                     static_cast<int>(BoundedLength(StateText(state, line.field), FIRMWARE_TEXT)),
                     StateText(state, line.field));
            break;
    }
    // Each line ends in CR LF, even one that snprintf cut short.
    PutText(writer, text, sizeof text);
    PutBytes(writer, "\r\n", 2);
}

// `echo` replaces the reply's own first line when a fault rule says so.
void PutInfoReply(ReplyWriter* writer, const FirmwareState* state, int index, const char* echo,
                  size_t echoLimit) {
    // The echo line comes first. Its own text is bounded to 31 characters, a foreign echo to
    // FIRMWARE_FAULT_BYTES.
    PutText(writer, echo, echoLimit);
    PutBytes(writer, "\r\n", 2);
    // `index` is 0..3 here, because AnswerNormally checks the range before calling.
    const InfoReply& reply = kInfoReplies[index];
    for (size_t i = 0; i < reply.lineCount; ++i) {
        PutInfoLine(writer, state, reply.lines[i]);
    }
}

// ---- Settings, commands and readings ----

// A setting travels in the value's high byte with the low byte 0; anything
// else, or a high byte above the setting's range, is refused. The ranges are
// all that the program's encodings can give for each setting.
struct SettingWrite {
    uint8_t request;
    size_t field;
    // Largest setting accepted. The smallest is 0, since the high byte of a 16-bit value cannot be
    // negative.
    int32_t highest;
};

// Example: request 27 with value 0x1E00 stores 30. Value 0x1F00 exceeds 30 and 0x1E01 has a
// nonzero low byte, so both are answered NG and change nothing.
const SettingWrite kSettingWrites[] = {
    {15, STATE_FIELD(tonerOutStop), 1},  // off or on
    {16, STATE_FIELD(energySaveMinutes), 255},
    {17, STATE_FIELD(autoContinue), 1},     // off or on
    {19, STATE_FIELD(tonerLowMessage), 1},  // off or on
    {21, STATE_FIELD(gdiTimeout), 255},
    {23, STATE_FIELD(energySaveOn), 255},
    {25, STATE_FIELD(flicker), 255},
    {26, STATE_FIELD(adjImage), 255},
    {27, STATE_FIELD(adjTopPlain), 30},  // (-15..15) + 15
    {28, STATE_FIELD(adjTopThick), 30},
    {29, STATE_FIELD(adjTopEnvelope), 30},
    {30, STATE_FIELD(adjLeftFront), 30},
    {32, STATE_FIELD(adjTransPlainFront), 15},  // (-8..7) + 8
    {33, STATE_FIELD(adjTransThick1), 15},
    {34, STATE_FIELD(adjTransThick2), 15},
    {35, STATE_FIELD(adjTransPostcard), 15},
    {36, STATE_FIELD(adjTransEnvelope), 15},
    {37, STATE_FIELD(adjTransLabel), 15},
    {41, STATE_FIELD(tonerLowWarning), 255},
    {43, STATE_FIELD(icLowWarning), 255},
    {45, STATE_FIELD(plainPaperTemp), 2},  // choice 0, 1 or 2
    {47, STATE_FIELD(thickPaperTemp), 2},
    {49, STATE_FIELD(envelopeTemp), 2},
};

// No state field: a command that counts nothing or clears nothing.
const size_t kNoField = static_cast<size_t>(-1);

// Each command with the one value it takes; a request listed here with no
// row for the value sent is refused. `cleared` fields start again from 0.
struct Command {
    uint8_t request;
    uint16_t value;
    // Offset of the field counted up on success, or kNoField.
    size_t counter;
    // Up to two offsets zeroed on success; unused slots hold kNoField.
    size_t cleared[2];
};

// A request may have several rows, one per value it takes. RunCommand scans every row of the
// request before refusing.
const Command kCommands[] = {
    {14, 0x0000, STATE_FIELD(changeTonerCount), {kNoField, kNoField}},
    {14, 0x0100, STATE_FIELD(ejectTonerCount), {kNoField, kNoField}},
    {14, 0x0200, STATE_FIELD(cleanUpCount), {kNoField, kNoField}},
    {18, 0x0000, STATE_FIELD(calibrationCount), {kNoField, kNoField}},
    {39, 0x0000, STATE_ELEMENT(testPatternCount, 0), {kNoField, kNoField}},
    {39, 0x0100, STATE_ELEMENT(testPatternCount, 1), {kNoField, kNoField}},
    // A new part starts counting from zero.
    {50, 0x0000, kNoField, {STATE_FIELD(transferRollerCounter), kNoField}},
    {51, 0x0000, kNoField, {STATE_FIELD(fuserUnitCounter), kNoField}},
    {52, 0x0000, STATE_FIELD(bkClearCount), {STATE_FIELD(jamCounter), STATE_FIELD(troubleCounter)}},
    {85, 0x0000, STATE_FIELD(imageRefreshCount), {kNoField, kNoField}},
};

struct NumericReading {
    uint8_t request;
    size_t field;
};

const NumericReading kNumericReadings[] = {
    {20, STATE_FIELD(gdiTimeout)},
    {22, STATE_FIELD(energySaveOn)},
    {24, STATE_FIELD(flicker)},
    {40, STATE_FIELD(tonerLowWarning)},
    {42, STATE_FIELD(icLowWarning)},
    {44, STATE_FIELD(plainPaperTemp)},
    {46, STATE_FIELD(thickPaperTemp)},
    {48, STATE_FIELD(envelopeTemp)},
    {53, STATE_FIELD(jamCounter)},
    {54, STATE_FIELD(troubleCounter)},
    {81, STATE_FIELD(transferBeltCounter)},
    {82, STATE_FIELD(drumUnitCounter)},
    {83, STATE_FIELD(transferRollerCounter)},
    {84, STATE_FIELD(fuserUnitCounter)},
};

const uint8_t kFirstReplacementReading = 55;
const uint8_t kFirstApplicationReading = 69;
const int kReplacementReadings = sizeof(FirmwareState::replacementCounters) / sizeof(int32_t);
const int kApplicationReadings = sizeof(FirmwareState::applicationCounters) / sizeof(int32_t);

template <typename Row, size_t N>
const Row* FindRequest(const Row (&table)[N], uint8_t request) {
    for (size_t i = 0; i < N; ++i) {
        if (table[i].request == request) {
            return &table[i];
        }
    }
    return nullptr;
}

// Returns false when the request is not a command at all.
bool RunCommand(ReplyWriter* writer, FirmwareState* state, uint8_t request, uint16_t value) {
    // Set once any row carries this request. A wrong value is then answered NG instead of falling
    // through to the readings.
    bool known = false;
    for (size_t i = 0; i < sizeof kCommands / sizeof kCommands[0]; ++i) {
        const Command& row = kCommands[i];
        if (row.request != request) {
            continue;
        }
        known = true;
        // With refuseCommands set, even a matching value ends in NG and nothing is counted or
        // cleared.
        if (row.value == value && state->refuseCommands == 0) {
            if (row.counter != kNoField) {
                ++*StateInt(state, row.counter);
            }
            // Both slots are checked, so a command may clear zero, one or two fields besides
            // counting.
            for (size_t field : row.cleared) {
                if (field != kNoField) {
                    *StateInt(state, field) = 0;
                }
            }
            PutAnswer(writer, true);
            return true;
        }
    }
    // Example: request 14 with value 0x0300 matches none of its three rows, so NG is sent and true
    // returned. A request with no rows writes nothing and returns false.
    if (known) {
        PutAnswer(writer, false);
    }
    return known;
}

bool IsReading(uint8_t request) {
    // Requests answered with data rather than OK/NG. Request 13 is not among them, so its value is
    // checked on its own path below.
    return request == 9 || request == 80 || FindRequest(kNumericReadings, request) != nullptr ||
           (request >= kFirstReplacementReading &&
            request < kFirstReplacementReading + kReplacementReadings) ||
           (request >= kFirstApplicationReading &&
            request < kFirstApplicationReading + kApplicationReadings);
}

// The reply a working printer gives, with its effect on the state. Returns
// the bytes written, or -1 for a request the printer does not know.
int32_t AnswerNormally(FirmwareState* state, uint8_t request, uint16_t value, ReplyWriter* writer,
                       const char* echo, size_t echoLimit) {
    // Returns before any state is read or changed, so the log records a result of 0.
    if (IsReading(request) && value != 0) {
        return 0;  // a reading takes no value: the transfer ends empty
    }
    if (request == 9) {
        PutStatusReply(writer, state);
        return static_cast<int32_t>(writer->length);
    }
    if (request == 13) {
        // The reply number travels in the high byte: 0x0100 is 1, the supplies reply.
        int index = value >> 8;
        // Example: 0x0200 gives the counters reply, while 0x0280 or 0x0500 skips this block and
        // ends with an empty reply.
        if ((value & 0xFF) == 0 && index >= 1 && index <= FIRMWARE_INFO_REPLIES) {
            // A raw reply replaces the composed one whole, and any foreign echo is ignored for it.
            if (state->infoRawSet[index - 1]) {
                uint32_t length = state->infoRawLength[index - 1];
                // Clipped again because a test can write infoRawLength directly, past what
                // FirmwareSetInfoReply allows.
                if (length > FIRMWARE_INFO_RAW) {
                    length = FIRMWARE_INFO_RAW;
                }
                PutBytes(writer, state->infoRaw[index - 1], length);
                return static_cast<int32_t>(writer->length);
            }
            // Without a foreign echo, the reply echoes its own request text, bounded to 31
            // characters.
            if (echo == nullptr) {
                echo = kInfoEchoText[index - 1];
                echoLimit = kInfoLineLimit;
            }
            PutInfoReply(writer, state, index - 1, echo, echoLimit);
        }
        // A malformed value also ends here: the transfer completes with 0 bytes rather than
        // failing with -1.
        return static_cast<int32_t>(writer->length);
    }
    // No request number appears in two of the setting, command and reading tables, so each request
    // reaches one branch at most.
    if (const SettingWrite* write = FindRequest(kSettingWrites, request)) {
        // 0..255, the value's high byte.
        int32_t setting = value >> 8;
        bool accepted =
            (value & 0xFF) == 0 && setting <= write->highest && state->refuseCommands == 0;
        if (accepted) {
            *StateInt(state, write->field) = setting;
        }
        // The answer is written whether or not the setting was stored.
        PutAnswer(writer, accepted);
        return static_cast<int32_t>(writer->length);
    }
    // RunCommand writes its own OK or NG. It returns false only when no command row names this
    // request.
    if (RunCommand(writer, state, request, value)) {
        return static_cast<int32_t>(writer->length);
    }
    if (const NumericReading* reading = FindRequest(kNumericReadings, request)) {
        // Table readings send the field as a four-byte little-endian number.
        PutNumber(writer, StateIntValue(state, reading->field));
        return static_cast<int32_t>(writer->length);
    }
    if (request >= kFirstReplacementReading &&
        request < kFirstReplacementReading + kReplacementReadings) {
        // The index is request - 55, so 0..13 for requests 55..68.
        PutNumber(writer, state->replacementCounters[request - kFirstReplacementReading]);
        return static_cast<int32_t>(writer->length);
    }
    if (request >= kFirstApplicationReading &&
        request < kFirstApplicationReading + kApplicationReadings) {
        // The index is request - 69, so 0..9 for requests 69..78.
        PutNumber(writer, state->applicationCounters[request - kFirstApplicationReading]);
        return static_cast<int32_t>(writer->length);
    }
    if (request == 80) {
        // Only the first byte carries data; FirmwareReset sets it to 1.
        const uint8_t bytes[4] = {state->variant, 0, 0, 0};
        PutBytes(writer, bytes, sizeof bytes);
        return static_cast<int32_t>(writer->length);
    }
    // Unknown requests make the transfer fail.
    return -1;
}

// First live rule that matches; counts down its remaining hits.
FaultRule* TakeFault(Firmware* fw, uint8_t request, uint16_t value) {
    // Bounded by both faultCount and the slot count, so a faultCount set past FIRMWARE_FAULT_SLOTS
    // reads no slot beyond the array. Rules are tried in slot order, and the first match wins.
    for (int32_t i = 0; i < fw->faultCount && i < FIRMWARE_FAULT_SLOTS; ++i) {
        FaultRule* rule = &fw->faults[i];
        // Cleared slots are FAULT_NONE, and a rule whose `times` reached 0 is spent; both are
        // skipped.
        if (rule->kind == FAULT_NONE || rule->times == 0) {
            continue;
        }
        // -1 in either field matches any request or any value.
        if ((rule->request != -1 && rule->request != request) ||
            (rule->value != -1 && rule->value != value)) {
            continue;
        }
        // A negative `times` never counts down, so the rule hits every match. With `times` 3, it
        // hits three matching requests and is then skipped.
        if (rule->times > 0) {
            --rule->times;
        }
        return rule;
    }
    return nullptr;
}

int32_t AnswerWithFaults(Firmware* fw, uint8_t request, uint16_t value, uint8_t* reply,
                         uint32_t capacity) {
    // Once unplugged, every request fails without consulting or using up any rule.
    if (fw->unplugged) {
        return -1;
    }
    ReplyWriter writer = {reply, capacity, 0};
    // The rule's hit is counted here, before its effect is carried out.
    const FaultRule* rule = TakeFault(fw, request, value);
    if (rule == nullptr) {
        return AnswerNormally(&fw->state, request, value, &writer, nullptr, 0);
    }
    switch (rule->kind) {
        case FAULT_UNPLUG:
            // The flag stays until FirmwareReset zeroes the whole Firmware.
            fw->unplugged = true;
            return -1;
        case FAULT_STALL:
            return -1;
        case FAULT_HANG:
            return FIRMWARE_NEVER_ANSWERS;
        case FAULT_NO_REPLY:
            // The transfer completes empty and the state is left as it was.
            return 0;
        case FAULT_SHORT_REPLY:
            // The cut applies to a normal answer, so its state effects still happen. With length
            // 2, a setting sends "OK" alone and is still stored.
            if (rule->length < writer.capacity) {
                writer.capacity = rule->length;
            }
            return AnswerNormally(&fw->state, request, value, &writer, nullptr, 0);
        case FAULT_REPLY_BYTES: {
            // These bytes are sent in place of the normal answer, so the state is untouched. The
            // length is clipped to the rule's byte array.
            uint32_t length = rule->length;
            if (length > sizeof rule->bytes) {
                length = sizeof rule->bytes;
            }
            PutBytes(&writer, rule->bytes, length);
            return static_cast<int32_t>(writer.length);
        }
        case FAULT_FOREIGN_ECHO:
            // The echo shows only in a composed information reply. Other requests and raw replies
            // ignore it.
            return AnswerNormally(&fw->state, request, value, &writer,
                                  reinterpret_cast<const char*>(rule->bytes), FIRMWARE_FAULT_BYTES);
        case FAULT_NONE:
            break;
    }
    // Any kind not handled above is answered as a working printer would answer it.
    return AnswerNormally(&fw->state, request, value, &writer, nullptr, 0);
}

void CopyText(char* field, const char* text) {
    // Copies at most 31 characters and always terminates, so a longer text is cut.
    snprintf(field, FIRMWARE_TEXT, "%s", text);
}

}  // namespace

int32_t FirmwareAnswer(Firmware* fw, uint8_t request, uint16_t value, uint8_t* reply,
                       uint32_t capacity) {
    // Without a buffer the capacity becomes 0, so PutBytes writes nothing through the null
    // pointer.
    int32_t result = AnswerWithFaults(fw, request, value, reply, reply != nullptr ? capacity : 0);
    // Once FIRMWARE_LOG_SIZE entries are kept, the log stops growing. A negative logCount also
    // skips logging.
    if (fw->logCount >= 0 && fw->logCount < FIRMWARE_LOG_SIZE) {
        RequestLogEntry* entry = &fw->log[fw->logCount++];
        entry->request = request;
        entry->value = value;
        // Only the low 16 bits of the capacity are kept, so 0x10000 is logged as 0.
        entry->length = static_cast<uint16_t>(capacity & 0xFFFF);
        entry->result = result;
    }
    // Counts every call, including those that no longer fit in the log.
    ++fw->requestsTotal;
    return result;
}

void FirmwareReset(Firmware* fw) {
    // Zeroes the whole Firmware: log, fault rules, the unplugged flag and the raw-reply flags.
    // Information replies are therefore composed again, and every field not set below starts at 0.
    memset(fw, 0, sizeof *fw);
    FirmwareState* s = &fw->state;

    // Ready, black toner low, imaging cartridge low.
    CopyText(s->statusKey, "CODE");
    // Ready, black toner low, imaging cartridge low (composed below).

    const int32_t remain[TONER_COUNT] = {64, 71, 58, 9};
    const int32_t type[TONER_COUNT] = {15, 15, 15, 25};
    const int32_t average[TONER_COUNT] = {6, 5, 7, 9};
    const int32_t last[TONER_COUNT] = {4, 3, 5, 11};
    for (int i = 0; i < TONER_COUNT; ++i) {
        // Every cartridge starts ready; black is then set to low below.
        s->tonerState[i] = 1;
        s->tonerRemain[i] = remain[i];
        s->tonerType[i] = type[i];
        s->coverageAverage[i] = average[i];
        s->coverageLast[i] = last[i];
    }
    s->tonerState[TONER_K] = 2;
    s->icState = 2;
    s->icRemain = 11;
    s->icType = 15;
    s->coverageTotalColor = 8530;
    s->coverageTotalMono = 5190;
    s->coverageColor = 18;
    s->coverageMono = 7;
    s->tonerLowMessage = 1;

    // Faces: colour + mono; sheets: tray 1 = sizes = media.
    s->countColorPrint = 8412;
    s->countMonoPrint = 5127;
    // Sheets by size. Their sum, 12266, becomes countTray1 and equals the sum of the media counts.
    const int32_t sizes[6] = {9120, 214, 388, 96, 2305, 143};
    const int32_t media[7] = {11302, 412, 97, 156, 181, 64, 54};
    for (int i = 0; i < 6; ++i) {
        s->countSize[i] = sizes[i];
        // countTray1 starts at 0 from the memset above.
        s->countTray1 += sizes[i];
    }
    for (int i = 0; i < 7; ++i) {
        s->countMedia[i] = media[i];
    }

    CopyText(s->serial, "OR44C7F3A01284");
    s->energySaveMinutes = 30;
    s->autoContinue = 1;
    s->tonerOutStop = 1;
    CopyText(s->versionEngine, "E1.07");
    CopyText(s->versionController, "V2.10.3");
    CopyText(s->versionBoot, "B1.02");

    // Adjustments at the middle of their ranges (stored with their offsets).
    s->adjTopPlain = 15;
    s->adjTopThick = 15;
    s->adjTopEnvelope = 15;
    s->adjLeftFront = 15;
    s->adjLeftBack = 15;
    // Image adjustment has no offset, so 0 is stored as it stands.
    s->adjImage = 0;
    s->adjTransPlainFront = 8;
    s->adjTransThick1 = 8;
    s->adjTransThick2 = 8;
    s->adjTransPostcard = 8;
    s->adjTransEnvelope = 8;
    s->adjTransLabel = 8;
    s->adjTransPlainBack = 8;

    s->gdiTimeout = 6;
    s->energySaveOn = 1;
    s->flicker = 0;
    s->tonerLowWarning = 1;
    s->icLowWarning = 1;

    s->jamCounter = 7;
    s->troubleCounter = 2;
    s->transferBeltCounter = 13539;
    s->drumUnitCounter = 4218;
    s->transferRollerCounter = 13539;
    s->fuserUnitCounter = 13539;

    const int32_t replacements[14] = {3, 2, 3, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    const int32_t applications[10] = {412, 96, 1284, 37, 5, 0, 0, 18, 0, 0};
    // These arrays have exactly the 14 and 10 entries of the state arrays, so the copies fill them
    // whole.
    memcpy(s->replacementCounters, replacements, sizeof replacements);
    memcpy(s->applicationCounters, applications, sizeof applications);

    s->variant = 1;
    // Must come last, because it reads the toner, cartridge and condition fields set above. With
    // these values it writes "000000,302008,301000".
    FirmwareComposeStatus(s);
}

void FirmwareClearLog(Firmware* fw) {
    memset(fw->log, 0, sizeof fw->log);
    // The state and fault rules stay untouched.
    fw->logCount = 0;
    fw->requestsTotal = 0;
}

void FirmwareClearFaults(Firmware* fw) {
    memset(fw->faults, 0, sizeof fw->faults);
    // Also empties every slot, so TakeFault finds only FAULT_NONE until rules are added again.
    fw->faultCount = 0;
}

bool FirmwareAddFault(Firmware* fw, const FaultRule& rule) {
    // A negative faultCount is refused as well, so the index below stays inside the array.
    if (fw->faultCount < 0 || fw->faultCount >= FIRMWARE_FAULT_SLOTS) {
        return false;
    }
    fw->faults[fw->faultCount++] = rule;
    return true;
}

namespace {

bool AddSimpleFault(Firmware* fw, int request, int value, FaultKind kind, uint32_t length,
                    const void* bytes) {
    FaultRule rule;
    // Zeroing first leaves every byte past `length` at 0.
    memset(&rule, 0, sizeof rule);
    rule.request = request;
    rule.value = value;
    rule.kind = kind;
    // -1 makes the rule hit every matching request.
    rule.times = -1;
    rule.length = length;
    // Calls without a payload pass nullptr and copy nothing.
    if (bytes != nullptr && length > 0) {
        memcpy(rule.bytes, bytes, length);
    }
    return FirmwareAddFault(fw, rule);
}

}  // namespace

bool FirmwareInjectNoReply(Firmware* fw, int request) {
    return AddSimpleFault(fw, request, -1, FAULT_NO_REPLY, 0, nullptr);
}

bool FirmwareInjectStall(Firmware* fw, int request) {
    return AddSimpleFault(fw, request, -1, FAULT_STALL, 0, nullptr);
}

bool FirmwareInjectShortReply(Firmware* fw, int request, uint32_t length) {
    // The length caps the writer. A length at or above the host's capacity leaves the reply as it
    // would be.
    return AddSimpleFault(fw, request, -1, FAULT_SHORT_REPLY, length, nullptr);
}

bool FirmwareInjectReply(Firmware* fw, int request, const void* bytes, uint32_t length) {
    // The payload must fit the rule's byte array, and a null pointer is only allowed with length
    // 0.
    if (length > FIRMWARE_FAULT_BYTES || (bytes == nullptr && length > 0)) {
        return false;
    }
    return AddSimpleFault(fw, request, -1, FAULT_REPLY_BYTES, length, bytes);
}

bool FirmwareInjectForeignEcho(Firmware* fw, int request, int value, const char* echo) {
    if (echo == nullptr) {
        return false;
    }
    // Keep room for the terminator the reply composer stops at.
    size_t length = BoundedLength(echo, FIRMWARE_FAULT_BYTES - 1);
    // At most FIRMWARE_FAULT_BYTES - 1 bytes are copied, and the rest stay zero from
    // AddSimpleFault, so the echo ends in a NUL inside the array.
    return AddSimpleFault(fw, request, value, FAULT_FOREIGN_ECHO, static_cast<uint32_t>(length),
                          echo);
}

bool FirmwareInjectUnplug(Firmware* fw, int request) {
    return AddSimpleFault(fw, request, -1, FAULT_UNPLUG, 0, nullptr);
}

bool FirmwareInjectHang(Firmware* fw, int request) {
    return AddSimpleFault(fw, request, -1, FAULT_HANG, 0, nullptr);
}

bool FirmwareSetInfoReply(Firmware* fw, int value, const void* bytes, uint32_t length) {
    if (value < 1 || value > FIRMWARE_INFO_REPLIES || length > FIRMWARE_INFO_RAW ||
        (bytes == nullptr && length > 0)) {
        return false;
    }
    FirmwareState* state = &fw->state;
    // Zeroed first, so bytes past `length` never keep an earlier reply.
    memset(state->infoRaw[value - 1], 0, sizeof state->infoRaw[value - 1]);
    if (length > 0) {
        memcpy(state->infoRaw[value - 1], bytes, length);
    }
    state->infoRawLength[value - 1] = length;
    // Stays set until FirmwareReset zeroes it.
    state->infoRawSet[value - 1] = true;
    return true;
}

namespace {

// The mask digit of a set of toner cartridges: Y 1, M 2, C 4, K 8.
int TonerMask(const FirmwareState* state, int32_t tonerState) {
    // Bits by slot: C and Y both in the given state give 4 | 1 = 5.
    static const int kBit[TONER_COUNT] = {4, 2, 1, 8};  // C, M, Y, K
    int mask = 0;
    for (int i = 0; i < TONER_COUNT; ++i) {
        if (state->tonerState[i] == tonerState) {
            mask |= kBit[i];
        }
    }
    return mask;
}

void AddCode(char* list, size_t size, const char* code) {
    const size_t used = strlen(list);
    // Appends with a comma after the first code. snprintf cuts at the list's end, so once the list
    // is full, later codes are dropped.
    snprintf(list + used, size - used, "%s%s", used > 0 ? "," : "", code);
}

void AddMaskCode(char* list, size_t size, const char* prefix, int mask) {
    if (mask != 0) {
        char code[8];
        // The mask is written as one hex digit; all four cartridges give "F", as in "30200F".
        snprintf(code, sizeof code, "%s%X", prefix, mask);
        AddCode(list, size, code);
    }
}

}  // namespace

void FirmwareComposeStatus(FirmwareState* state) {
    // Indexed by JamLocation. Entry 0 is never used, because JAM_NONE adds no code.
    static const char* const kJamCodes[] = {"", "200100", "200200", "200300"};
    char list[FIRMWARE_STATUS_TEXT] = {};
    const size_t size = sizeof list;
    // Values outside 100000..100023 add no code; 100005 is written as "100005".
    if (state->serviceCall >= 100000 && state->serviceCall <= 100023) {
        char code[8];
        snprintf(code, sizeof code, "%06d", static_cast<int>(state->serviceCall));
        AddCode(list, size, code);
    }
    if (state->jam > JAM_NONE && state->jam <= JAM_OUTPUT) {
        AddCode(list, size, kJamCodes[state->jam]);
    }
    if (state->topCoverOpen != 0) {
        AddCode(list, size, "201000");
    }
    // Cartridges in state 3. Their code depends on tonerOutStop: 20400x before the ready check
    // when printing stops, 30000x after it when printing goes on.
    const int tonerOut = TonerMask(state, 3);
    if (state->tonerOutStop != 0) {
        AddMaskCode(list, size, "20400", tonerOut);  // printing stops
    }
    AddMaskCode(list, size, "21000", TonerMask(state, 4));
    if (state->icState == 4) {
        AddCode(list, size, "203001");
    }
    // "000000" is added only when no stopping code came before it; the warnings follow it.
    if (list[0] == '\0') {
        AddCode(list, size, "000000");
    }
    if (state->tonerOutStop == 0) {
        AddMaskCode(list, size, "30000", tonerOut);  // printing goes on
    }
    AddMaskCode(list, size, "30200", TonerMask(state, 2));
    // States 3 and 2 each add one warning. State 4 was already listed above as a stopping code.
    if (state->icState == 3) {
        AddCode(list, size, "307000");
    } else if (state->icState == 2) {
        AddCode(list, size, "301000");
    }
    // Copies the whole buffer, terminator included, into statusCodes of the same size.
    memcpy(state->statusCodes, list, sizeof list);
}
