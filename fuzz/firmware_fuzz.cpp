// The emulated firmware over sequences of requests, state changes, fault rules
// and raw information replies. After every request: nothing lands past the
// host's reply length; an "NG" leaves the state as it was, and so does every
// request that is no setting or command. Without fault rules also: a reading
// asked with a value other than 0 gets no bytes, no value with its low byte
// set is acknowledged, a raw information reply comes back as it stands, and
// when the sequence asks for the status or an information reply, that reply
// composed whole from the state of the moment, read back through the
// program's parser, gives that state again.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "firmware.h"
#include "model/info_records.h"
#include "model/info_reply.h"
#include "model/requests.h"
#include "model/status_reply.h"

namespace {

Firmware g_firmware;

// ---- What the requests are ----

// Requests that may change the state: the settings and the commands.
const uint8_t kChangingRequests[] = {
    REQUEST_TONER,
    REQUEST_TONER_OUT_STOP,
    REQUEST_ENERGY_SAVE_TIME,
    REQUEST_AUTO_CONTINUE,
    REQUEST_CALIBRATION,
    REQUEST_TONER_LOW_MESSAGE,
    REQUEST_WRITE_GDI_TIMEOUT,
    REQUEST_WRITE_ENERGY_SAVE,
    REQUEST_WRITE_FLICKER,
    REQUEST_WRITE_IMAGE_ADJUST,
    REQUEST_WRITE_TOP_PLAIN,
    REQUEST_WRITE_TOP_THICK,
    REQUEST_WRITE_TOP_ENVELOPE,
    REQUEST_WRITE_LEFT_FRONT,
    REQUEST_WRITE_TRANSFER_PLAIN,
    REQUEST_WRITE_TRANSFER_THICK1,
    REQUEST_WRITE_TRANSFER_THICK2,
    REQUEST_WRITE_TRANSFER_POSTCARD,
    REQUEST_WRITE_TRANSFER_ENVELOPE,
    REQUEST_WRITE_TRANSFER_LABELS,
    REQUEST_TEST_PATTERN,
    REQUEST_WRITE_TONER_LOW_WARNING,
    REQUEST_WRITE_IC_LOW_WARNING,
    REQUEST_WRITE_PLAIN_TEMP,
    REQUEST_WRITE_THICK_TEMP,
    REQUEST_WRITE_ENVELOPE_TEMP,
    REQUEST_REPLACE_TRANSFER_ROLLER,
    REQUEST_REPLACE_FUSER_UNIT,
    REQUEST_BK_CLEAR,
    REQUEST_IMAGE_REFRESH,
};

// Readings: they take the value 0 only.
const uint8_t kReadings[] = {
    REQUEST_STATUS,
    REQUEST_READ_GDI_TIMEOUT,
    REQUEST_READ_ENERGY_SAVE,
    REQUEST_READ_FLICKER,
    REQUEST_READ_TONER_LOW_WARNING,
    REQUEST_READ_IC_LOW_WARNING,
    REQUEST_READ_PLAIN_TEMP,
    REQUEST_READ_THICK_TEMP,
    REQUEST_READ_ENVELOPE_TEMP,
    REQUEST_READ_JAM_COUNTER,
    REQUEST_READ_TROUBLE_COUNTER,
    REQUEST_PRINTER_VARIANT,
    REQUEST_READ_TRANSFER_BELT_COUNTER,
    REQUEST_READ_DRUM_UNIT_COUNTER,
    REQUEST_READ_TRANSFER_ROLLER_COUNTER,
    REQUEST_READ_FUSER_UNIT_COUNTER,
};

bool IsIn(const uint8_t* list, size_t count, uint8_t request) {
    for (size_t i = 0; i < count; ++i) {
        if (list[i] == request) {
            return true;
        }
    }
    return false;
}

bool IsReading(uint8_t request) {
    return IsIn(kReadings, sizeof kReadings, request) ||
           (request >= REQUEST_FIRST_REPLACEMENT_COUNTER &&
            request <= REQUEST_LAST_APPLICATION_COUNTER);
}

// ---- State changes the sequence makes directly ----

// The 32-bit fields a step may set to any value, as runs of the state. The
// counters that commands count up stay out: they are not meant to wrap.
struct IntRun {
    size_t first, end;  // byte offsets
};
const IntRun kIntRuns[] = {
    {offsetof(FirmwareState, tonerState), offsetof(FirmwareState, serial)},
    {offsetof(FirmwareState, energySaveMinutes), offsetof(FirmwareState, versionEngine)},
    {offsetof(FirmwareState, adjTopPlain), offsetof(FirmwareState, variant)},
    {offsetof(FirmwareState, jam), offsetof(FirmwareState, changeTonerCount)},
};
static_assert(offsetof(FirmwareState, serial) % 4 == 0 &&
                  offsetof(FirmwareState, versionEngine) % 4 == 0 &&
                  offsetof(FirmwareState, variant) % 4 == 0 &&
                  offsetof(FirmwareState, changeTonerCount) % 4 == 0,
              "runs of whole 32-bit fields");

void SetIntField(FirmwareState* state, uint32_t pick, int32_t value) {
    size_t total = 0;
    for (const IntRun& run : kIntRuns) {
        total += (run.end - run.first) / sizeof(int32_t);
    }
    size_t index = pick % total;
    for (const IntRun& run : kIntRuns) {
        const size_t count = (run.end - run.first) / sizeof(int32_t);
        if (index < count) {
            memcpy(reinterpret_cast<char*>(state) + run.first + index * sizeof(int32_t), &value,
                   sizeof value);
            return;
        }
        index -= count;
    }
}

// The number of a step that sets a field (see LLVMFuzzerTestOneInput).
int32_t StepNumber(const uint8_t step[6]) {
    switch ((step[0] >> 3) & 3) {
        case 0:
            return static_cast<int8_t>(step[2]);
        case 1:
            return static_cast<int16_t>(step[2] | (step[3] << 8));
        default: {
            const uint32_t bits = static_cast<uint32_t>(step[2]) | (step[3] << 8) |
                                  (step[4] << 16) | (static_cast<uint32_t>(step[5]) << 24);
            int32_t value;
            memcpy(&value, &bits, sizeof value);
            return value;
        }
    }
}

// A text of the state: `length` characters (32 fills the array without a
// terminator) cycling through three; CR, LF and "=" would cut a reply line
// where the state has none, so they become "_". A NUL ends the text early.
void SetText(FirmwareState* state, int which, size_t length, const uint8_t chars[3]) {
    char* const texts[] = {state->statusKey, state->serial, state->versionEngine,
                           state->versionController, state->versionBoot};
    char* text = texts[which];
    memset(text, 0, FIRMWARE_TEXT);
    for (size_t i = 0; i < length && i < FIRMWARE_TEXT; ++i) {
        const char c = static_cast<char>(chars[i % 3]);
        text[i] = (c == '\r' || c == '\n' || c == '=') ? '_' : c;
    }
}

// A list of `count` codes of one to eight characters, joined by ",".
void SetStatusCodes(FirmwareState* state, int count, const uint8_t seed[3]) {
    static const char kAlphabet[] = "0123456789ABCDEFabxz .";
    const size_t letters = sizeof kAlphabet - 1;
    std::string list;
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            list += ',';
        }
        const int length = 1 + (seed[0] + k) % 8;
        for (int i = 0; i < length; ++i) {
            list += kAlphabet[(seed[1] + k * seed[2] + i * (seed[0] | 1)) % letters];
        }
    }
    memset(state->statusCodes, 0, sizeof state->statusCodes);
    memcpy(state->statusCodes, list.data(), list.size());
}

// ---- The replies read back ----

size_t TextLength(const char* text, size_t limit) {
    size_t length = 0;
    while (length < limit && text[length] != '\0') {
        ++length;
    }
    return length;
}

// The status list the state's codes make: the pieces between ",", each
// kept to six characters. Only for a state whose reply the parser reads
// whole and whose codes hold no CR, LF or "=".
void CheckStatusRoundTrip(Firmware* fw) {
    const FirmwareState& s = fw->state;
    const size_t keyLength = TextLength(s.statusKey, FIRMWARE_TEXT);
    const std::string codes(s.statusCodes, TextLength(s.statusCodes, FIRMWARE_STATUS_TEXT));
    if (keyLength + 1 + codes.size() + 2 > STATUS_REPLY_SIZE - 1 ||
        codes.find_first_of("\r\n=") != std::string::npos ||
        memchr(s.statusKey, '=', keyLength) != nullptr) {
        return;
    }
    std::vector<std::string> expected;
    if (keyLength > 0) {  // without a key the codes are the first piece
        size_t start = 0;
        while (start <= codes.size()) {
            size_t end = codes.find(',', start);
            if (end == std::string::npos) {
                end = codes.size();
            }
            if (end > start) {
                expected.push_back(codes.substr(start, end - start).substr(0, STATUS_CODE_LENGTH));
            }
            start = end + 1;
        }
    }

    uint8_t reply[STATUS_REPLY_SIZE] = {};
    const int32_t n = FirmwareAnswer(fw, REQUEST_STATUS, 0, reply, sizeof reply);
    StatusList status;
    memset(&status, 0x5A, sizeof status);
    ParseStatusReply(&status, n > 0 ? static_cast<uint32_t>(n) : 0, reply);
    char entries[STATUS_CODES_SIZE] = {};
    for (size_t i = 0; i < expected.size(); ++i) {
        memcpy(entries + i * STATUS_CODE_LENGTH, expected[i].data(), expected[i].size());
    }
    if (status.statusCount != static_cast<int32_t>(expected.size()) ||
        memcmp(entries, status.statusCodes, sizeof entries) != 0) {
        abort();
    }
}

// A value as the firmware writes it into its reply line.
std::string Number(long long value, const char* format = "%lld") {
    char text[32];
    snprintf(text, sizeof text, format, value);
    return text;
}
std::string OnOff(int32_t value) {
    return value != 0 ? "ON" : "OFF";
}
std::string Text(const char* text) {
    return std::string(text, TextLength(text, FIRMWARE_TEXT));
}

// The values of each information reply, in the order of its lines and of the
// record's fields.
std::vector<std::string> SuppliesValues(const FirmwareState& s) {
    std::vector<std::string> v;
    for (int t = TONER_C; t <= TONER_K; ++t) {
        v.push_back(Number(s.tonerState[t]));
    }
    v.push_back(Number(s.icState));
    for (int t = TONER_C; t <= TONER_K; ++t) {
        v.push_back(Number(s.tonerRemain[t]));
    }
    v.push_back(Number(s.icRemain));
    for (int t = TONER_C; t <= TONER_K; ++t) {
        v.push_back(Number(s.tonerType[t], "%02lld"));
    }
    v.push_back(Number(s.icType, "%02lld"));
    v.push_back(Number(s.coverageTotalColor));
    v.push_back(Number(s.coverageTotalMono));
    v.push_back(Number(static_cast<long long>(s.coverageTotalColor) + s.coverageTotalMono));
    v.push_back(Number(s.coverageColor));
    v.push_back(Number(s.coverageMono));
    for (int t = TONER_C; t <= TONER_K; ++t) {
        v.push_back(Number(s.coverageAverage[t]));
    }
    for (int t = TONER_C; t <= TONER_K; ++t) {
        v.push_back(Number(s.coverageLast[t]));
    }
    v.push_back(Number(s.tonerLowMessage));
    return v;
}

std::vector<std::string> CounterValues(const FirmwareState& s) {
    std::vector<std::string> v;
    v.push_back(Number(static_cast<long long>(s.countColorPrint) + s.countMonoPrint));
    v.push_back(Number(s.countColorPrint));
    v.push_back(Number(s.countMonoPrint));
    v.push_back(Number(s.countTray1));
    for (int32_t count : s.countSize) {
        v.push_back(Number(count));
    }
    for (int32_t count : s.countMedia) {
        v.push_back(Number(count));
    }
    return v;
}

std::vector<std::string> MachineValues(const FirmwareState& s) {
    return {Text(s.serial),        Number(s.energySaveMinutes), OnOff(s.autoContinue),
            OnOff(s.tonerOutStop), Text(s.versionEngine),       Text(s.versionController),
            Text(s.versionBoot)};
}

std::vector<std::string> AdjustmentValues(const FirmwareState& s) {
    const int32_t values[] = {s.adjTopPlain,        s.adjTopThick,      s.adjTopEnvelope,
                              s.adjLeftFront,       s.adjLeftBack,      s.adjImage,
                              s.adjTransPlainFront, s.adjTransThick1,   s.adjTransThick2,
                              s.adjTransPostcard,   s.adjTransEnvelope, s.adjTransLabel,
                              s.adjTransPlainBack};
    std::vector<std::string> v;
    for (int32_t value : values) {
        v.push_back(Number(value));
    }
    return v;
}

struct InfoKind {
    InformationKind kind;
    const char* echo;  // null: not checked
    const char* const* keys;
    int keyCount;
    std::vector<std::string> (*values)(const FirmwareState&);
};
const InfoKind kInfoKinds[] = {
    {INFORMATION_SUPPLIES, kSuppliesEcho, kSuppliesKeys, SUPPLIES_FIELD_COUNT, SuppliesValues},
    {INFORMATION_COUNTERS, kCounterEcho, kCounterKeys, COUNTER_FIELD_COUNT, CounterValues},
    {INFORMATION_MACHINE, kMachineEcho, kMachineKeys, MACHINE_FIELD_COUNT, MachineValues},
    {INFORMATION_ADJUSTMENTS, nullptr, kAdjustmentKeys, ADJUSTMENT_FIELD_COUNT, AdjustmentValues},
};
static_assert(INFORMATION_SUPPLIES == 1 && INFORMATION_ADJUSTMENTS == 4,
              "kInfoKinds stands in the order of the kinds");

// Each field holds its value as far as the 31-character line keeps it. An
// empty value leaves its line one piece: that stops a reply with an echo
// check there, as it would the program.
void CheckInfoRoundTrip(Firmware* fw, const InfoKind& info) {
    const std::vector<std::string> values = info.values(fw->state);
    if (static_cast<int>(values.size()) != info.keyCount) {
        abort();
    }
    char expected[sizeof(SuppliesInfo)] = {};
    InfoParseResult expectedResult = INFO_REPLY_PARSED;
    for (int k = 0; k < info.keyCount; ++k) {
        const size_t room = 31 - strlen(info.keys[k]) - 1;
        const std::string value = values[k].substr(0, room);
        if (value.empty() && info.echo != nullptr) {
            expectedResult = INFO_REPLY_FOREIGN;
            break;
        }
        memcpy(expected + k * INFO_FIELD_SIZE, value.data(), value.size());
    }

    uint8_t reply[INFO_REPLY_SIZE] = {};
    const uint16_t value = static_cast<uint16_t>(info.kind << 8);
    const int32_t n = FirmwareAnswer(fw, REQUEST_INFORMATION, value, reply, sizeof reply);
    char record[sizeof(SuppliesInfo)] = {};
    const InfoParseResult result = ParseInfoReply(reply, n > 0 ? static_cast<uint32_t>(n) : 0,
                                                  info.echo, info.keys, info.keyCount, record);
    if (result != expectedResult || memcmp(record, expected, sizeof record) != 0) {
        abort();
    }
}

// ---- One request ----

struct Sequence {
    bool faulty;                                      // a fault rule was added
    std::vector<uint8_t> raw[FIRMWARE_INFO_REPLIES];  // raw information replies set
    bool rawSet[FIRMWARE_INFO_REPLIES];
};

void CheckRequest(Sequence* sequence, uint8_t request, uint16_t value, uint32_t capacity) {
    Firmware* fw = &g_firmware;
    // Byte for byte, padding included, as the comparison below reads it.
    static FirmwareState before;
    memcpy(&before, &fw->state, sizeof before);
    // Exactly the host's length, so any byte written past it is caught.
    std::vector<uint8_t> reply(capacity);
    const int32_t received = FirmwareAnswer(fw, request, value, reply.data(), capacity);
    if (received > static_cast<int32_t>(capacity) || received < -1) {
        abort();
    }
    const bool unchanged = memcmp(&before, &fw->state, sizeof before) == 0;
    if (received >= 2 && reply[0] == 'N' && reply[1] == 'G' && !unchanged) {
        abort();  // refused, yet the state changed
    }
    if (!IsIn(kChangingRequests, sizeof kChangingRequests, request) && !unchanged) {
        abort();  // neither a setting nor a command, yet the state changed
    }
    if (sequence->faulty) {
        return;
    }
    if (IsReading(request) && value != 0 && received != 0) {
        abort();  // a reading takes the value 0 only
    }
    // Every value the printer takes has its low byte 0.
    if ((value & 0xFF) != 0 && received >= 3 && memcmp(reply.data(), "OK", 3) == 0) {
        abort();
    }
    if (request == REQUEST_INFORMATION) {
        const int kind = value >> 8;
        const bool known =
            (value & 0xFF) == 0 && kind >= INFORMATION_SUPPLIES && kind <= INFORMATION_ADJUSTMENTS;
        if (!known && received != 0) {
            abort();  // no such information reply
        }
        if (known && sequence->rawSet[kind - 1]) {
            const std::vector<uint8_t>& raw = sequence->raw[kind - 1];
            const size_t expected = raw.size() < capacity ? raw.size() : capacity;
            if (received != static_cast<int32_t>(expected) ||
                (expected > 0 && memcmp(reply.data(), raw.data(), expected) != 0)) {
                abort();  // a raw reply comes back as it stands
            }
        } else if (known) {
            CheckInfoRoundTrip(fw, kInfoKinds[kind - 1]);
        }
    }
    if (request == REQUEST_STATUS && value == 0) {
        CheckStatusRoundTrip(fw);
    }
}

// A fault rule from a step: request a, value b | c << 8 (any with e's bit 7),
// kind d % 7, hits e % 4 (every one with e's bit 6), and one of a few replies
// (op's high bits) cut to (d / 8) bytes, sent in place of the normal one.
void AddFault(Sequence* sequence, const uint8_t step[6]) {
    static const struct {
        const char* bytes;
        uint32_t length;
    } kReplies[] = {
        {"OK\0\0", 4}, {"NG\0\0", 4}, {"ok", 2}, {"OKX", 3}, {"@PJL INFO CONFIGTONER", 22},
    };
    FaultRule rule;
    memset(&rule, 0, sizeof rule);
    rule.request = step[1];
    rule.value = (step[5] & 0x80) ? -1 : (step[2] | (step[3] << 8));
    rule.kind = static_cast<FaultKind>(step[4] % 7);
    rule.times = (step[5] & 0x40) ? -1 : (step[5] & 3);
    const auto& bytes = kReplies[(step[0] >> 4) % 5];
    rule.length = (step[4] >> 3) % (bytes.length + 1);
    memcpy(rule.bytes, bytes.bytes, bytes.length);
    FirmwareAddFault(&g_firmware, rule);
    sequence->faulty = true;
}

}  // namespace

// Input: a byte whose bit 0 makes the printer refuse every setting and
// command, then steps of six bytes [op, a, b, c, d, e]; op's low three bits:
//   0..3  request a, value b | c << 8, reply length (d | e << 8) % 1100;
//   4     32-bit field number a of the state set to a number: by op's bits
//         3..4, b as a signed byte, b | c << 8 as a signed 16-bit number, or
//         b..e as a signed 32-bit number (small numbers are the likelier);
//   5     text a % 6 of the state (status key, serial, three versions; 5:
//         the status codes filled to the brim with c): b % 33 characters
//         cycling through c, d, e;
//   6     status codes: a odd, composed from the printer's condition; else
//         (a / 2) % 24 codes made from b, c, d;
//   7     op's bit 3 set: a fault rule (see AddFault); else raw information
//         reply 1 + a % 4 of length b | c << 8: the input bytes that follow
//         this step.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    Firmware* fw = &g_firmware;
    FirmwareReset(fw);
    fw->state.refuseCommands = data[0] & 1;
    static Sequence sequence;
    sequence.faulty = false;
    for (int k = 0; k < FIRMWARE_INFO_REPLIES; ++k) {
        sequence.raw[k].clear();
        sequence.rawSet[k] = false;
    }

    size_t at = 1;
    for (int steps = 0; steps < 64 && at + 6 <= size; ++steps) {
        const uint8_t* step = data + at;
        at += 6;
        switch (step[0] & 7) {
            case 0:
            case 1:
            case 2:
            case 3:
                CheckRequest(&sequence, step[1], static_cast<uint16_t>(step[2] | (step[3] << 8)),
                             static_cast<uint32_t>(step[4] | (step[5] << 8)) % 1100);
                break;
            case 4:
                SetIntField(&fw->state, step[1], StepNumber(step));
                break;
            case 5:
                if (step[1] % 6 == 5) {
                    memset(fw->state.statusCodes, step[3] != 0 ? step[3] : '7',
                           sizeof fw->state.statusCodes);
                } else {
                    SetText(&fw->state, step[1] % 6, step[2] % 33u, step + 3);
                }
                break;
            case 6:
                if (step[1] & 1) {
                    FirmwareComposeStatus(&fw->state);
                } else {
                    SetStatusCodes(&fw->state, (step[1] / 2) % 24, step + 2);
                }
                break;
            case 7:
                if (step[0] & 8) {
                    AddFault(&sequence, step);
                } else {
                    const int index = step[1] % FIRMWARE_INFO_REPLIES;
                    const size_t wanted = static_cast<size_t>(step[2] | (step[3] << 8));
                    const size_t length = wanted < size - at ? wanted : size - at;
                    const bool set = FirmwareSetInfoReply(fw, index + 1, data + at,
                                                          static_cast<uint32_t>(length));
                    if (set != (length <= FIRMWARE_INFO_RAW)) {
                        abort();
                    }
                    if (set) {
                        sequence.raw[index].assign(data + at, data + at + length);
                        sequence.rawSet[index] = true;
                    }
                    at += length;
                }
                break;
        }
    }
    return 0;
}
