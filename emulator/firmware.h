// Firmware model of the emulated Orvane 44C: answers every vendor request the
// program sends with replies in the printer's own formats, keeps its state
// between requests and can be told to misbehave. No Windows headers here, so
// the model is tested natively as well.
#ifndef TELVANE_EMULATOR_FIRMWARE_H
#define TELVANE_EMULATOR_FIRMWARE_H

#include <stddef.h>
#include <stdint.h>

enum {
    FIRMWARE_TEXT = 32,           // serial and version texts, NUL included
    FIRMWARE_STATUS_TEXT = 1024,  // status code list, NUL included
    FIRMWARE_LOG_SIZE = 4096,     // requests kept in the log
    FIRMWARE_FAULT_SLOTS = 16,
    FIRMWARE_FAULT_BYTES = 1024,
    FIRMWARE_INFO_RAW = 1024,  // raw information reply, the host's whole buffer
    FIRMWARE_INFO_REPLIES = 4  // request 13, values 0x0100..0x0400
};

// Where paper is jammed.
enum JamLocation { JAM_NONE = 0, JAM_TRANSFER = 1, JAM_FUSER = 2, JAM_OUTPUT = 3 };

// Toner cartridges in the order the printer's keys name them.
enum { TONER_C = 0, TONER_M = 1, TONER_Y = 2, TONER_K = 3, TONER_COUNT = 4 };

// Everything the printer remembers. Tests set fields directly; the replies are
// composed from these fields at the moment a request arrives, so a write is
// seen by every later read and information reply.
struct FirmwareState {
    // Status reply: key "=" statusCodes CR LF. statusCodes is sent as it
    // stands (codes joined by ","), so tests can put any text here.
    char statusKey[FIRMWARE_TEXT];
    char statusCodes[FIRMWARE_STATUS_TEXT];

    // Supplies (information reply 1).
    int32_t tonerState[TONER_COUNT];   // 0 n/a, 1 ready, 2 low, 3 end, 4 life end
    int32_t tonerRemain[TONER_COUNT];  // percent
    int32_t tonerType[TONER_COUNT];    // 5 starter, 15 standard, 25 high (sent as two digits)
    int32_t icState;
    int32_t icRemain;
    int32_t icType;
    int32_t coverageTotalColor;
    int32_t coverageTotalMono;  // COVERAGETOTAL is the sum of the two
    int32_t coverageColor;
    int32_t coverageMono;
    int32_t coverageAverage[TONER_COUNT];
    int32_t coverageLast[TONER_COUNT];
    int32_t tonerLowMessage;  // request 19; TONERLOWMSG

    // Counters (information reply 2), in the reply's key order:
    // COUNTTOTAL is colour + mono; the rest are stored as they are.
    int32_t countColorPrint;
    int32_t countMonoPrint;
    int32_t countTray1;
    int32_t countSize[6];   // A4, B5, A5, LEGAL, LETTER, OTHERS
    int32_t countMedia[7];  // PLAIN, THICK, THICK2, ENVELOPE, LETTERHEAD, POSTCARD, LABELS

    // Machine (information reply 3).
    char serial[FIRMWARE_TEXT];
    int32_t energySaveMinutes;  // request 16; MACHINEENERGYSAVE
    int32_t autoContinue;       // request 17; MACHINEAUTOCONTO "ON"/"OFF"
    int32_t tonerOutStop;       // request 15; MACHINETONEREMPTY "ON"/"OFF"
    char versionEngine[FIRMWARE_TEXT];
    char versionController[FIRMWARE_TEXT];
    char versionBoot[FIRMWARE_TEXT];

    // Adjustments (information reply 4), stored as the printer keeps them:
    // top/left with +15, transfer with +8, image without offset.
    int32_t adjTopPlain;         // request 27
    int32_t adjTopThick;         // request 28
    int32_t adjTopEnvelope;      // request 29
    int32_t adjLeftFront;        // request 30
    int32_t adjLeftBack;         // never written by the program
    int32_t adjImage;            // request 26
    int32_t adjTransPlainFront;  // request 32
    int32_t adjTransThick1;      // request 33
    int32_t adjTransThick2;      // request 34
    int32_t adjTransPostcard;    // request 35
    int32_t adjTransEnvelope;    // request 36
    int32_t adjTransLabel;       // request 37
    int32_t adjTransPlainBack;   // never written by the program

    // User service settings: read 20/22/24, written 21/23/25.
    int32_t gdiTimeout;
    int32_t energySaveOn;
    int32_t flicker;

    // Service mode settings: read 40/42/44/46/48, written 41/43/45/47/49.
    int32_t tonerLowWarning;
    int32_t icLowWarning;
    int32_t plainPaperTemp;
    int32_t thickPaperTemp;
    int32_t envelopeTemp;

    // Service counters: read 53, 54, 81, 82, 83, 84.
    int32_t jamCounter;
    int32_t troubleCounter;
    int32_t transferBeltCounter;
    int32_t drumUnitCounter;
    int32_t transferRollerCounter;  // reset by request 50
    int32_t fuserUnitCounter;       // reset by request 51

    int32_t replacementCounters[14];  // requests 55..68
    int32_t applicationCounters[10];  // requests 69..78

    uint8_t variant;  // first byte of the reply to request 80

    // The rest of the printer's condition; FirmwareComposeStatus writes the
    // status list from it and from the toner and imaging cartridge states.
    int32_t jam;             // JamLocation
    int32_t topCoverOpen;    // 1: open
    int32_t serviceCall;     // 0, or the service-call status code (100000..100023)
    int32_t refuseCommands;  // 1: every setting and command is answered "NG"

    // How often each panel or service command was carried out.
    int32_t changeTonerCount;     // 14, value 0x0000
    int32_t ejectTonerCount;      // 14, value 0x0100
    int32_t cleanUpCount;         // 14, value 0x0200
    int32_t calibrationCount;     // 18
    int32_t testPatternCount[2];  // 39, value 0x0000 / 0x0100
    int32_t bkClearCount;         // 52 (also clears the jam and trouble counters)
    int32_t imageRefreshCount;    // 85

    // Raw information replies, entry k for request 13 with value (k + 1) * 256.
    // When set, the reply is exactly these bytes (cut to the host's length) in
    // place of the lines composed from the fields above, so tests can send
    // what the composer never makes: overlong lines, CR or LF alone, a last
    // line without CR LF, 1024 bytes without a NUL.
    uint8_t infoRaw[FIRMWARE_INFO_REPLIES][FIRMWARE_INFO_RAW];
    uint32_t infoRawLength[FIRMWARE_INFO_REPLIES];
    bool infoRawSet[FIRMWARE_INFO_REPLIES];  // false: the reply is composed
};

enum FaultKind {
    FAULT_NONE = 0,
    FAULT_NO_REPLY,      // the transfer completes with 0 bytes
    FAULT_STALL,         // the transfer fails (the driver reports an error)
    FAULT_SHORT_REPLY,   // the normal reply cut to `length` bytes
    FAULT_REPLY_BYTES,   // `bytes[0..length)` instead of the normal reply:
                         // wrong acknowledgements ("ok", "OKX"), garbage
    FAULT_FOREIGN_ECHO,  // information reply whose echo line is `bytes`
                         // (a NUL-terminated text) instead of its own
    FAULT_UNPLUG,        // the printer is gone from this request on
    FAULT_HANG           // the transfer never completes (a hung printer)
};

// FirmwareAnswer's result for a transfer that never completes: the emulated
// device link then blocks for good; the virtual driver fails the transfer.
enum { FIRMWARE_NEVER_ANSWERS = -2 };

struct FaultRule {
    int32_t request;  // request number 0..255, or -1 for any request
    int32_t value;    // 16-bit value, or -1 for any value
    FaultKind kind;
    int32_t times;    // how many matching requests it hits; -1 for every one
    uint32_t length;  // FAULT_SHORT_REPLY, FAULT_REPLY_BYTES
    uint8_t bytes[FIRMWARE_FAULT_BYTES];
};

struct RequestLogEntry {
    uint8_t request;
    uint16_t value;
    uint16_t length;  // reply length the host asked for
    int32_t result;   // bytes sent back, or -1 when the transfer failed
};

struct Firmware {
    FirmwareState state;
    FaultRule faults[FIRMWARE_FAULT_SLOTS];
    int32_t faultCount;
    bool unplugged;
    RequestLogEntry log[FIRMWARE_LOG_SIZE];
    int32_t logCount;       // entries kept (at most FIRMWARE_LOG_SIZE)
    int32_t requestsTotal;  // every request received, also past the log's end
};

// The printer as it starts (the named state `default`): ready, a low black
// toner and a low imaging cartridge in the status list, believable supplies,
// counters, versions and settings.
void FirmwareReset(Firmware* fw);

// Writes statusCodes from the printer's condition, most urgent first: a
// service call, a jam, an open cover, toner and imaging cartridge faults
// that stop printing; else READY; then the warnings (toner low, I/C low,
// toner out while printing goes on). Every code is one the panel knows.
void FirmwareComposeStatus(FirmwareState* state);

// Empties the log and removes every fault rule; the state stays.
void FirmwareClearLog(Firmware* fw);
void FirmwareClearFaults(Firmware* fw);

// Adds a fault rule; returns false when every slot is taken.
bool FirmwareAddFault(Firmware* fw, const FaultRule& rule);
// Convenience: rule for `request` (any value) hitting every matching request.
bool FirmwareInjectNoReply(Firmware* fw, int request);
bool FirmwareInjectStall(Firmware* fw, int request);
bool FirmwareInjectShortReply(Firmware* fw, int request, uint32_t length);
bool FirmwareInjectReply(Firmware* fw, int request, const void* bytes, uint32_t length);
bool FirmwareInjectForeignEcho(Firmware* fw, int request, int value, const char* echo);
bool FirmwareInjectUnplug(Firmware* fw, int request);
bool FirmwareInjectHang(Firmware* fw, int request);

// One vendor request as the device sees it: 8-bit request, 16-bit value and
// the host's reply length. Writes at most `capacity` bytes to `reply` and
// returns the number written, or -1 when the transfer fails (unknown request,
// stall, unplugged), or FIRMWARE_NEVER_ANSWERS. Every call is logged. As the real firmware, it is
// strict about values: a setting or command with a value it does not take is answered "NG" and
// changes nothing; a reading with a value other than 0 completes with 0 bytes.
int32_t FirmwareAnswer(Firmware* fw, uint8_t request, uint16_t value, uint8_t* reply,
                       uint32_t capacity);

// Makes information reply `value` (1..4, as in request 13's value 0x0100..
// 0x0400) send `bytes[0..length)` as it stands; length 0 sends nothing.
// Returns false for another value or a length above FIRMWARE_INFO_RAW. Fault
// rules still come first; a foreign echo leaves a raw reply as it is.
// FirmwareReset leaves every reply composed again.
bool FirmwareSetInfoReply(Firmware* fw, int value, const void* bytes, uint32_t length);

// Echo lines of the information replies (request 13, values 1..4).
extern const char* const kInfoEchoText[4];

#endif
