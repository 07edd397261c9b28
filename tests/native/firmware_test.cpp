// The emulated printer's firmware: reply formats, state round trips, fault
// rules, the request log and the reply-length bound.
#include "firmware.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Fill byte for the slack after each reply buffer; any other value there means the firmware wrote
// past the capacity it was given.
const uint8_t kCanary = 0xA5;

class FirmwareTest : public ::testing::Test {
protected:
    // Every test starts from a freshly reset printer; tests that loop over cases also reset per
    // case, so earlier writes do not leak into later ones.
    void SetUp() override { FirmwareReset(&fw); }

    // Reply bytes as a string; result in *result.
    std::string Ask(int request, int value, uint32_t capacity = 1024, int32_t* result = nullptr) {
        // Sixteen spare canary bytes after the capacity catch writes past it.
        std::vector<uint8_t> buffer(capacity + 16, kCanary);
        // Request is cut to 8 bits and value to 16 bits before they reach the firmware.
        int32_t n = FirmwareAnswer(&fw, static_cast<uint8_t>(request), static_cast<uint16_t>(value),
                                   buffer.data(), capacity);
        for (size_t i = capacity; i < buffer.size(); ++i) {
            EXPECT_EQ(buffer[i], kCanary) << "request " << request << " wrote past " << capacity;
        }
        if (result != nullptr) {
            *result = n;
        }
        // A reply may never report more bytes than its capacity; a negative result gives an empty
        // string.
        EXPECT_LE(n, static_cast<int32_t>(capacity));
        return std::string(reinterpret_cast<const char*>(buffer.data()), n > 0 ? n : 0);
    }

    // A write counts as acknowledged only on the exact four bytes O, K and two NULs.
    bool Acked(int request, int value) {
        int32_t n = 0;
        std::string reply = Ask(request, value, 4, &n);
        return n == 4 && reply == std::string("OK\0\0", 4);
    }

    // Reads a four-byte reply as a little-endian int32, e.g. bytes 00 03 02 01 give 0x01020300; a
    // reply of any other length fails the check and yields 0.
    int32_t ReadNumber(int request) {
        int32_t n = 0;
        std::string reply = Ask(request, 0, 4, &n);
        EXPECT_EQ(n, 4) << "request " << request;
        uint32_t bits = 0;
        for (int i = 3; i >= 0 && n == 4; --i) {
            bits = (bits << 8) | static_cast<uint8_t>(reply[i]);
        }
        return static_cast<int32_t>(bits);
    }

    // Every byte of the state, to show that a refused request changed nothing.
    std::vector<uint8_t> StateBytes() const {
        // The whole FirmwareState byte by byte, padding included; comparing snapshots before and
        // after a request shows whether it changed anything.
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&fw.state);
        return std::vector<uint8_t>(bytes, bytes + sizeof fw.state);
    }

    Firmware fw;
};

// An information reply split into its first line (the echo) and its key/value lines in reply
// order.
struct InfoText {
    std::string echo;
    std::vector<std::pair<std::string, std::string>> lines;  // key, value
};

// Splits an information reply the way the program reads it, checking the line
// format on the way: CR LF endings, at most 31 characters, one "=" per line.
InfoText SplitInfoReply(const std::string& reply) {
    InfoText info;
    size_t start = 0;
    bool first = true;
    while (start < reply.size()) {
        // A trailing fragment without CR LF is reported and dropped.
        size_t end = reply.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "line without CR LF: " << reply.substr(start);
        if (end == std::string::npos) {
            break;
        }
        std::string line = reply.substr(start, end - start);
        // At most 31 characters per line before its CR LF.
        EXPECT_LE(line.size(), 31u) << line;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        // The first line echoes the request and carries no key.
        if (first) {
            info.echo = line;
            first = false;
        } else {
            // Split at the first =, so a value may itself contain =; a line without = becomes a
            // key with an empty value after the failure is reported.
            size_t eq = line.find('=');
            EXPECT_NE(eq, std::string::npos) << line;
            info.lines.emplace_back(line.substr(0, eq),
                                    eq == std::string::npos ? "" : line.substr(eq + 1));
        }
        start = end + 2;
    }
    return info;
}

// Returns the first value for key; "<missing>" equals no expected value, so an absent key fails
// the comparison.
std::string ValueOf(const InfoText& info, const std::string& key) {
    for (const auto& line : info.lines) {
        if (line.first == key) {
            return line.second;
        }
    }
    return "<missing>";
}

// Keys of each information reply in the order the firmware must send them; ExpectInfoLayout
// compares whole vectors, so order, gaps and duplicates all fail.
const std::vector<std::string> kInfoKeys[4] = {
    {"CONSUMETCSTATEC",   "CONSUMETCSTATEM",  "CONSUMETCSTATEY",  "CONSUMETCSTATEK",
     "CONSUMEICSTATE",    "CONSUMETCREMAINC", "CONSUMETCREMAINM", "CONSUMETCREMAINY",
     "CONSUMETCREMAINK",  "CONSUMEICREMAIN",  "CONSUMETCTYPEC",   "CONSUMETCTYPEM",
     "CONSUMETCTYPEY",    "CONSUMETCTYPEK",   "CONSUMEICTYPE",    "COVERAGETOTALCOLOR",
     "COVERAGETOTALMONO", "COVERAGETOTAL",    "COVERAGECOLOR",    "COVERAGEMONO",
     "COVERAGEAVERAGEC",  "COVERAGEAVERAGEM", "COVERAGEAVERAGEY", "COVERAGEAVERAGEK",
     "COVERAGELASTC",     "COVERAGELASTM",    "COVERAGELASTY",    "COVERAGELASTK",
     "TONERLOWMSG"},
    {"COUNTTOTAL", "COUNTCOLORPRINT", "COUNTMONOPRINT", "COUNTTRAY1", "COUNTSIZEA4", "COUNTSIZEB5",
     "COUNTSIZEA5", "COUNTSIZELEGAL", "COUNTSIZELETTER", "COUNTSIZEOTHERS", "COUNTMEDIAPLAIN",
     "COUNTMEDIATHICK", "COUNTMEDIATHICK2", "COUNTMEDIAENVELOPE", "COUNTMEDIALETTERHEAD",
     "COUNTMEDIAPOSTCARD", "COUNTMEDIALABELS"},
    {"MACHINESERIAL", "MACHINEENERGYSAVE", "MACHINEAUTOCONTO", "MACHINETONEREMPTY",
     "MACHINEVERSIONENGINE", "MACHINEVERSIONFW", "MACHINEVERSIONBOOT"},
    {"ADJTOPPLAIN", "ADJTOPTHICK", "ADJTOPENVELOPE", "ADJLEFTFRONT", "ADJLEFTBACK", "ADJIMAGE",
     "ADJTRANSPLAINFRONT", "ADJTRANSTHICK1", "ADJTRANSTHICK2", "ADJTRANSPOSTCARD",
     "ADJTRANSENVELOPE", "ADJTRANSLABEL", "ADJTRANSPLAINBACK"},
};

const char* const kEchoLines[4] = {"@PJL INFO CONFIGTONER", "@PJL INFO CONFIGCOUNT",
                                   "@PJL INFO CONFIGMACHINE", "@PJL INFO CONFIGADJUST"};

void ExpectInfoLayout(const std::string& reply, int index) {
    InfoText info = SplitInfoReply(reply);
    EXPECT_EQ(info.echo, kEchoLines[index]);
    std::vector<std::string> keys;
    for (const auto& line : info.lines) {
        keys.push_back(line.first);
    }
    EXPECT_EQ(keys, kInfoKeys[index]) << "information reply " << index + 1;
}

// ---- Reply formats ----

TEST_F(FirmwareTest, InformationRepliesHaveEveryKeyOnceInOrder) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(kInfoEchoText[i], kEchoLines[i]);
        // Request 13 takes the reply number in the high byte of the value: (i + 1) << 8 gives
        // 0x0100 to 0x0400 for replies 0 to 3.
        ExpectInfoLayout(Ask(13, (i + 1) << 8), i);
    }
}

TEST_F(FirmwareTest, InformationLinesStayWithin31CharactersWhateverTheStateHolds) {
    // Texts without a terminator and numbers of the widest width.
    FirmwareState* s = &fw.state;
    // Texts filled to their full size with no NUL and counts at INT_MIN, the longest decimal text;
    // every line must still fit in 31 characters.
    memset(s->serial, 'S', sizeof s->serial);
    memset(s->versionEngine, 'E', sizeof s->versionEngine);
    memset(s->versionController, 'V', sizeof s->versionController);
    memset(s->versionBoot, 'B', sizeof s->versionBoot);
    s->countColorPrint = INT_MIN;
    s->countMonoPrint = INT_MIN;
    s->countMedia[4] = INT_MIN;
    s->coverageTotalColor = INT_MAX;
    s->coverageTotalMono = INT_MAX;
    for (int i = 0; i < 4; ++i) {
        ExpectInfoLayout(Ask(13, (i + 1) << 8), i);
    }
}

TEST_F(FirmwareTest, InformationValuesAreComposedFromTheState) {
    FirmwareState* s = &fw.state;
    // Type 5 must print as two digits, 05.
    s->tonerType[TONER_C] = 5;
    s->coverageTotalColor = 2000000000;
    s->coverageTotalMono = 2000000000;
    s->tonerLowMessage = 0;
    s->countColorPrint = 120;
    s->countMonoPrint = 34;
    s->autoContinue = 0;
    s->tonerOutStop = 1;

    InfoText supplies = SplitInfoReply(Ask(13, 0x0100));
    EXPECT_EQ(ValueOf(supplies, "CONSUMETCTYPEC"), "05");
    EXPECT_EQ(ValueOf(supplies, "CONSUMETCTYPEK"), "25");
    // 2000000000 + 2000000000 = 4000000000, above INT_MAX, so the total must be formed in a wider
    // type than int.
    EXPECT_EQ(ValueOf(supplies, "COVERAGETOTAL"), "4000000000");
    EXPECT_EQ(ValueOf(supplies, "TONERLOWMSG"), "0");
    EXPECT_EQ(ValueOf(supplies, "CONSUMETCREMAINK"), std::to_string(s->tonerRemain[TONER_K]));

    InfoText counters = SplitInfoReply(Ask(13, 0x0200));
    // 120 colour plus 34 mono prints give a total of 154.
    EXPECT_EQ(ValueOf(counters, "COUNTTOTAL"), "154");

    InfoText machine = SplitInfoReply(Ask(13, 0x0300));
    EXPECT_EQ(ValueOf(machine, "MACHINESERIAL"), s->serial);
    // autoContinue 0 shows OFF and tonerOutStop 1 shows ON.
    EXPECT_EQ(ValueOf(machine, "MACHINEAUTOCONTO"), "OFF");
    EXPECT_EQ(ValueOf(machine, "MACHINETONEREMPTY"), "ON");
}

TEST_F(FirmwareTest, FreshPrinterIsReadyWithConsistentCounters) {
    EXPECT_EQ(fw.logCount, 0);
    EXPECT_EQ(fw.faultCount, 0);
    EXPECT_EQ(Ask(9, 0), "CODE=000000,302008,301000\r\n");
    const FirmwareState& s = fw.state;
    int sizes = 0;
    int media = 0;
    // Tray 1 count must equal both the sum of size counts and the sum of media counts, and not
    // exceed all prints.
    for (int v : s.countSize) {
        sizes += v;
    }
    for (int v : s.countMedia) {
        media += v;
    }
    EXPECT_EQ(s.countTray1, sizes);
    EXPECT_EQ(s.countTray1, media);
    EXPECT_LE(s.countTray1, s.countColorPrint + s.countMonoPrint);
    EXPECT_EQ(s.tonerState[TONER_K], 2);
}

TEST_F(FirmwareTest, StatusReplyIsCutToTheBufferWithoutTerminator) {
    // No NUL in key or codes: the reply is key, =, codes, cut at 1024 bytes with no terminator, 32
    // + 1 + 991 = 1024.
    memset(fw.state.statusKey, 'K', sizeof fw.state.statusKey);
    memset(fw.state.statusCodes, '7', sizeof fw.state.statusCodes);
    int32_t n = 0;
    std::string reply = Ask(9, 0, 1024, &n);
    EXPECT_EQ(n, 1024);
    EXPECT_EQ(reply, std::string(32, 'K') + "=" + std::string(991, '7'));

    // With short codes again, a capacity of 8 still cuts inside the unterminated key.
    snprintf(fw.state.statusCodes, sizeof fw.state.statusCodes, "%s", "000000");
    EXPECT_EQ(Ask(9, 0, 8), "KKKKKKKK");
}

// ---- Writes, readings and commands ----

struct RoundTrip {
    // Request that sets the value; the setting rides in the high byte of value.
    int write;
    int value;
    int read;       // numeric reading, or 0 to look at an information reply
    int infoValue;  // request 13 value holding `key`
    const char* key;
    const char* expected;
};

TEST_F(FirmwareTest, EveryWriteIsSeenByItsReading) {
    // The setting travels in the high byte: 0x1E00 sets 30 and 0xF000 sets 240; numeric readings
    // return it as a little-endian number, the rest show up in information reply 0x0400, 0x0300 or
    // 0x0100.
    const RoundTrip cases[] = {
        {21, 0x0300, 20, 0, nullptr, "3"},
        {23, 0x0000, 22, 0, nullptr, "0"},
        {25, 0x0200, 24, 0, nullptr, "2"},
        {41, 0x0000, 40, 0, nullptr, "0"},
        {43, 0x0000, 42, 0, nullptr, "0"},
        {45, 0x0200, 44, 0, nullptr, "2"},
        {47, 0x0100, 46, 0, nullptr, "1"},
        {49, 0x0200, 48, 0, nullptr, "2"},
        {26, 0x0300, 0, 0x0400, "ADJIMAGE", "3"},
        {27, 0x1E00, 0, 0x0400, "ADJTOPPLAIN", "30"},
        {28, 0x0000, 0, 0x0400, "ADJTOPTHICK", "0"},
        {29, 0x0A00, 0, 0x0400, "ADJTOPENVELOPE", "10"},
        {30, 0x1400, 0, 0x0400, "ADJLEFTFRONT", "20"},
        {32, 0x0F00, 0, 0x0400, "ADJTRANSPLAINFRONT", "15"},
        {33, 0x0000, 0, 0x0400, "ADJTRANSTHICK1", "0"},
        {34, 0x0100, 0, 0x0400, "ADJTRANSTHICK2", "1"},
        {35, 0x0C00, 0, 0x0400, "ADJTRANSPOSTCARD", "12"},
        {36, 0x0300, 0, 0x0400, "ADJTRANSENVELOPE", "3"},
        {37, 0x0E00, 0, 0x0400, "ADJTRANSLABEL", "14"},
        {15, 0x0000, 0, 0x0300, "MACHINETONEREMPTY", "OFF"},
        {17, 0x0000, 0, 0x0300, "MACHINEAUTOCONTO", "OFF"},
        {16, 0xF000, 0, 0x0300, "MACHINEENERGYSAVE", "240"},
        {19, 0x0000, 0, 0x0100, "TONERLOWMSG", "0"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.write << " value " << c.value);
        // Reset per case, so each write is seen on its own against fresh values.
        FirmwareReset(&fw);
        EXPECT_TRUE(Acked(c.write, c.value));
        if (c.read != 0) {
            EXPECT_EQ(std::to_string(ReadNumber(c.read)), c.expected);
        } else {
            EXPECT_EQ(ValueOf(SplitInfoReply(Ask(13, c.infoValue)), c.key), c.expected);
        }
    }
    // Switches come back on as well.
    for (int request : {15, 17, 19}) {
        EXPECT_TRUE(Acked(request, 0x0000));
        EXPECT_TRUE(Acked(request, 0x0100));
    }
    EXPECT_EQ(ValueOf(SplitInfoReply(Ask(13, 0x0100)), "TONERLOWMSG"), "1");
    InfoText machine = SplitInfoReply(Ask(13, 0x0300));
    EXPECT_EQ(ValueOf(machine, "MACHINETONEREMPTY"), "ON");
    EXPECT_EQ(ValueOf(machine, "MACHINEAUTOCONTO"), "ON");
}

// Each value here would change a field of a fresh printer if it were taken.
// Rows: the low byte set (plain settings, switches, adjustments, temperatures),
// a switch neither on nor off, then values above the range (top/left 0..30,
// transfer 0..15, temperature 0..2).
TEST_F(FirmwareTest, WronglyEncodedSettingsAreRefusedAndChangeNothing) {
    const int cases[][2] = {
        {21, 0x04FF}, {16, 0x3C01}, {23, 0x0080}, {25, 0x0201}, {26, 0x0501}, {41, 0x00FF},
        {43, 0x0001}, {15, 0x0001}, {17, 0x0080}, {19, 0x0040}, {28, 0x0A01}, {30, 0x1401},
        {33, 0x0301}, {37, 0x0E80}, {45, 0x0101}, {49, 0x0280},

        {15, 0x0200}, {17, 0xFF00}, {19, 0x0200},

        {27, 0x1F00}, {29, 0xFF00}, {32, 0x1000}, {36, 0x8000}, {45, 0x0300}, {47, 0x0300},
        {49, 0xFF00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c[0] << " value " << c[1]);
        // Each case starts fresh, so a partly applied setting would show in the state bytes.
        FirmwareReset(&fw);
        const std::vector<uint8_t> before = StateBytes();
        // A refused setting answers NG and two NULs.
        EXPECT_EQ(Ask(c[0], c[1], 4), std::string("NG\0\0", 4));
        EXPECT_TRUE(StateBytes() == before);
    }
}

struct CommandCase {
    int request;
    int value;
    bool accepted;
    // Picks the counter an accepted command must raise by one; the captureless lambdas below
    // convert to this plain function pointer.
    int32_t* (*counter)(FirmwareState*);  // counts an accepted command
};

TEST_F(FirmwareTest, CommandsAreCountedOrRefused) {
    const CommandCase cases[] = {
        {14, 0x0000, true, [](FirmwareState* s) { return &s->changeTonerCount; }},
        {14, 0x0100, true, [](FirmwareState* s) { return &s->ejectTonerCount; }},
        {14, 0x0200, true, [](FirmwareState* s) { return &s->cleanUpCount; }},
        {14, 0x0300, false, [](FirmwareState* s) { return &s->changeTonerCount; }},
        {18, 0x0000, true, [](FirmwareState* s) { return &s->calibrationCount; }},
        {39, 0x0000, true, [](FirmwareState* s) { return &s->testPatternCount[0]; }},
        {39, 0x0100, true, [](FirmwareState* s) { return &s->testPatternCount[1]; }},
        {39, 0x0200, false, [](FirmwareState* s) { return &s->testPatternCount[0]; }},
        {52, 0x0000, true, [](FirmwareState* s) { return &s->bkClearCount; }},
        {85, 0x0000, true, [](FirmwareState* s) { return &s->imageRefreshCount; }},
        // Every other value is refused, whichever byte carries it.
        {14, 0x0001, false, [](FirmwareState* s) { return &s->changeTonerCount; }},
        {18, 0x0100, false, [](FirmwareState* s) { return &s->calibrationCount; }},
        {18, 0x0001, false, [](FirmwareState* s) { return &s->calibrationCount; }},
        {39, 0x0101, false, [](FirmwareState* s) { return &s->testPatternCount[1]; }},
        {50, 0x0100, false, [](FirmwareState* s) { return &s->transferRollerCounter; }},
        {51, 0x0001, false, [](FirmwareState* s) { return &s->fuserUnitCounter; }},
        {52, 0x0001, false, [](FirmwareState* s) { return &s->bkClearCount; }},
        {52, 0x0100, false, [](FirmwareState* s) { return &s->jamCounter; }},
        {85, 0x0100, false, [](FirmwareState* s) { return &s->imageRefreshCount; }},
        {85, 0xFFFF, false, [](FirmwareState* s) { return &s->imageRefreshCount; }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " value " << c.value);
        FirmwareReset(&fw);
        const std::vector<uint8_t> before = StateBytes();
        // Read before the request; an accepted command must leave it exactly one higher.
        int32_t counted = *c.counter(&fw.state);
        EXPECT_EQ(Ask(c.request, c.value, 4), std::string(c.accepted ? "OK\0\0" : "NG\0\0", 4));
        if (c.accepted) {
            EXPECT_EQ(*c.counter(&fw.state), counted + 1);
        } else {
            // A refused command leaves every byte of the state as it was, so its counter entry
            // only fills the row.
            EXPECT_TRUE(StateBytes() == before);
        }
    }
}

TEST_F(FirmwareTest, ServiceCommandsClearTheirCounters) {
    // A fresh printer starts these readings non-zero; otherwise clearing them would prove nothing.
    ASSERT_NE(ReadNumber(53), 0);
    ASSERT_NE(ReadNumber(54), 0);
    EXPECT_TRUE(Acked(52, 0));
    EXPECT_EQ(ReadNumber(53), 0);
    EXPECT_EQ(ReadNumber(54), 0);

    ASSERT_NE(ReadNumber(83), 0);
    // Request 50 clears reading 83 only; 84 stays until request 51.
    EXPECT_TRUE(Acked(50, 0));
    EXPECT_EQ(ReadNumber(83), 0);
    EXPECT_NE(ReadNumber(84), 0);
    EXPECT_TRUE(Acked(51, 0));
    EXPECT_EQ(ReadNumber(84), 0);
}

TEST_F(FirmwareTest, ReadingsAreLittleEndianAndCutToTheBuffer) {
    // Readings 55 to 68 return the 14 replacement counters, 69 to 78 the 10 application counters
    // and 81 to 84 four single counters.
    for (int k = 0; k < 14; ++k) {
        fw.state.replacementCounters[k] = 0x01020300 + k;
    }
    for (int k = 0; k < 10; ++k) {
        fw.state.applicationCounters[k] = -1000 - k;
    }
    fw.state.transferBeltCounter = 81;
    fw.state.drumUnitCounter = 82;
    fw.state.transferRollerCounter = 83;
    fw.state.fuserUnitCounter = 84;
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(ReadNumber(55 + k), 0x01020300 + k);
    }
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(ReadNumber(69 + k), -1000 - k);
    }
    for (int request = 81; request <= 84; ++request) {
        EXPECT_EQ(ReadNumber(request), request);
    }
    // Capacity 2 keeps the low two bytes of 0x01020300: 00, then 03.
    EXPECT_EQ(Ask(55, 0, 2), std::string("\x00\x03", 2));

    fw.state.variant = 2;
    // Reading 80 returns variant as a four-byte little-endian number.
    EXPECT_EQ(Ask(80, 0, 4), std::string("\x02\0\0\0", 4));
}

TEST_F(FirmwareTest, UnknownRequestsStallAndWriteNothing) {
    // Unlisted requests return -1, first with capacity 0 through Ask and then with a 16-byte
    // buffer that must stay untouched.
    for (int request : {0, 1, 8, 10, 11, 12, 31, 38, 79, 86, 128, 255}) {
        int32_t n = 0;
        Ask(request, 0, 0, &n);
        EXPECT_EQ(n, -1) << "request " << request;
        std::vector<uint8_t> buffer(16, kCanary);
        EXPECT_EQ(FirmwareAnswer(&fw, static_cast<uint8_t>(request), 0, buffer.data(), 16), -1);
        EXPECT_EQ(buffer, std::vector<uint8_t>(16, kCanary)) << "request " << request;
    }
}

TEST_F(FirmwareTest, ReadingsWithAValueTheyDoNotTakeReplyNothing) {
    // Readings given a value they do not take complete with 0 bytes; n starts at -1 so a result
    // left unset cannot pass as 0.
    const int cases[][2] = {
        {13, 0x0000}, {13, 0x0500}, {13, 0x0101}, {13, 0xFFFF},  // no such information
        {9, 0x0100},  {9, 0x0001},  {20, 0x0100}, {22, 0x0100}, {24, 0x0100}, {40, 0x0100},
        {42, 0x0100}, {44, 0x0100}, {46, 0x0100}, {48, 0x0100}, {53, 0x0100}, {54, 0x0100},
        {55, 0x0100}, {68, 0x0001}, {69, 0x0100}, {78, 0x8000}, {80, 0x0100}, {81, 0x0100},
        {82, 0x0100}, {83, 0x0100}, {84, 0xFFFF},
    };
    // One snapshot for all cases, since none of them may change anything.
    const std::vector<uint8_t> before = StateBytes();
    for (const auto& c : cases) {
        int32_t n = -1;
        Ask(c[0], c[1], 1024, &n);
        EXPECT_EQ(n, 0) << "request " << c[0] << " value " << c[1];
    }
    EXPECT_TRUE(StateBytes() == before);
}

TEST_F(FirmwareTest, SmallBuffersGetAPrefixAndNothingPastThem) {
    // A mix of status, each information reply, a write, a reading, a command and a refused write.
    const int requests[][2] = {{9, 0},       {13, 0x0100}, {13, 0x0200}, {13, 0x0300},
                               {13, 0x0400}, {21, 0x0600}, {20, 0},      {80, 0},
                               {85, 0},      {45, 0x0300}};
    for (const auto& r : requests) {
        std::string full = Ask(r[0], r[1], 1024);
        // Each cut reply must equal the first capacity bytes of the full one, capacity 0 giving
        // nothing.
        for (uint32_t capacity : {0u, 1u, 3u, 4u, 25u}) {
            SCOPED_TRACE(testing::Message() << "request " << r[0] << " capacity " << capacity);
            std::string cut = Ask(r[0], r[1], capacity);
            EXPECT_EQ(cut, full.substr(0, capacity));
        }
    }
}

// ---- Fault rules ----

FaultRule Rule(int request, int value, FaultKind kind, int times) {
    // Zeroed first, so members not set here, such as length, start at 0.
    FaultRule rule;
    memset(&rule, 0, sizeof rule);
    rule.request = request;
    rule.value = value;
    rule.kind = kind;
    rule.times = times;
    return rule;
}

// A stalled request returns -1 and a no-reply request 0; neither write is applied, so the readings
// keep their fresh values 6 and 1.
TEST_F(FirmwareTest, StallAndNoReplyLeaveTheStateAlone) {
    ASSERT_TRUE(FirmwareInjectStall(&fw, 21));
    ASSERT_TRUE(FirmwareInjectNoReply(&fw, 23));
    int32_t n = 0;
    Ask(21, 0x0100, 4, &n);
    EXPECT_EQ(n, -1);
    Ask(23, 0x0000, 4, &n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ReadNumber(20), 6);
    EXPECT_EQ(ReadNumber(22), 1);
}

TEST_F(FirmwareTest, ShortReplyCutsTheNormalReplyAndKeepsItsEffect) {
    std::string full = Ask(13, 0x0200);
    ASSERT_TRUE(FirmwareInjectShortReply(&fw, 13, 40));
    // A short reply cuts the normal reply to the given length, or to the capacity when that is
    // smaller, yet the request still takes effect: gdiTimeout becomes 2.
    ASSERT_TRUE(FirmwareInjectShortReply(&fw, 21, 2));
    EXPECT_EQ(Ask(13, 0x0200), full.substr(0, 40));
    EXPECT_EQ(Ask(13, 0x0200, 10), full.substr(0, 10));
    EXPECT_EQ(Ask(21, 0x0200, 4), "OK");
    EXPECT_EQ(fw.state.gdiTimeout, 2);
}

TEST_F(FirmwareTest, InjectedBytesReplaceTheReplyWithoutEffect) {
    ASSERT_TRUE(FirmwareInjectReply(&fw, 21, "ok\0\0", 4));
    ASSERT_TRUE(FirmwareInjectReply(&fw, 9, "GARBAGE", 7));
    EXPECT_EQ(Ask(21, 0x0200, 4), std::string("ok\0\0", 4));
    // Injected bytes replace the reply without running the request, so gdiTimeout keeps its fresh
    // 6.
    EXPECT_EQ(fw.state.gdiTimeout, 6);
    EXPECT_EQ(Ask(9, 0, 3), "GAR");
    // More than FIRMWARE_FAULT_BYTES bytes cannot be injected.
    EXPECT_FALSE(FirmwareInjectReply(&fw, 9, "x", FIRMWARE_FAULT_BYTES + 1));
}

TEST_F(FirmwareTest, ForeignEchoReplacesOnlyTheFirstLineOfTheChosenReply) {
    std::string counters = Ask(13, 0x0200);
    std::string supplies = Ask(13, 0x0100);
    ASSERT_TRUE(FirmwareInjectForeignEcho(&fw, 13, 0x0200, "@PJL INFO CONFIGTONER"));
    std::string foreign = Ask(13, 0x0200);
    // Only the echo line up to the first CR LF is swapped, and the other reply is unchanged.
    EXPECT_EQ(foreign, "@PJL INFO CONFIGTONER" + counters.substr(counters.find("\r\n")));
    EXPECT_EQ(Ask(13, 0x0100), supplies);
}

// ---- Raw information replies ----

TEST_F(FirmwareTest, RawInformationReplyIsSentAsItStandsInPlaceOfTheComposedOne) {
    // What the composer never makes: CR alone, LF alone, "==", a lower-case
    // key, a NUL inside, an overlong line and a last line without CR LF.
    const std::string raw =
        "@PJL INFO CONFIGCOUNT\r\nCOUNTTOTAL==12\rCOUNTTRAY1=3\ncounttotal=4\r\nA=" +
        std::string("\0B\r\n", 4) + "COUNTMEDIALETTERHEAD=123456789012345\r\nCOUNTSIZEA4=9";
    // Value 2 selects the counters reply; the raw bytes go out verbatim, malformed lines and the
    // embedded NUL included.
    ASSERT_TRUE(FirmwareSetInfoReply(&fw, 2, raw.data(), static_cast<uint32_t>(raw.size())));
    EXPECT_EQ(Ask(13, 0x0200), raw);
    EXPECT_EQ(Ask(13, 0x0200, 30), raw.substr(0, 30));
    // Replies 1, 3 and 4 are still composed.
    for (int i : {0, 2, 3}) {
        ExpectInfoLayout(Ask(13, (i + 1) << 8), i);
    }

    // A shorter reply set later leaves nothing of the longer one.
    ASSERT_TRUE(FirmwareSetInfoReply(&fw, 2, "AB", 2));
    EXPECT_EQ(Ask(13, 0x0200), "AB");

    // 1024 bytes fill the host's buffer with no terminator; nothing lands past it.
    const std::string full(FIRMWARE_INFO_RAW, 'A');
    // FIRMWARE_INFO_RAW bytes exactly fill the 1024-byte read.
    ASSERT_TRUE(FirmwareSetInfoReply(&fw, 4, full.data(), FIRMWARE_INFO_RAW));
    int32_t n = 0;
    EXPECT_EQ(Ask(13, 0x0400, 1024, &n), full);
    EXPECT_EQ(n, 1024);

    // An empty raw reply: the transfer completes with 0 bytes.
    ASSERT_TRUE(FirmwareSetInfoReply(&fw, 1, nullptr, 0));
    Ask(13, 0x0100, 1024, &n);
    EXPECT_EQ(n, 0);

    // Reset drops every raw reply.
    FirmwareReset(&fw);
    for (int i = 0; i < 4; ++i) {
        ExpectInfoLayout(Ask(13, (i + 1) << 8), i);
    }
}

TEST_F(FirmwareTest, RawInformationReplyRefusesBadArgumentsAndYieldsToFaults) {
    const std::string full(FIRMWARE_INFO_RAW + 1, 'A');
    // Reply numbers outside 1 to 4, an oversized reply and a null pointer with a length are
    // refused, leaving every reply composed.
    EXPECT_FALSE(FirmwareSetInfoReply(&fw, 0, "X", 1));
    EXPECT_FALSE(FirmwareSetInfoReply(&fw, 5, "X", 1));
    EXPECT_FALSE(FirmwareSetInfoReply(&fw, 1, full.data(), FIRMWARE_INFO_RAW + 1));
    EXPECT_FALSE(FirmwareSetInfoReply(&fw, 1, nullptr, 4));
    for (int i = 0; i < 4; ++i) {
        ExpectInfoLayout(Ask(13, (i + 1) << 8), i);
    }

    for (int value = 1; value <= 4; ++value) {
        ASSERT_TRUE(FirmwareSetInfoReply(&fw, value, "RAW\r\n", 5));
    }
    // Faults take precedence over raw replies: no-reply still returns 0 and a short reply cuts the
    // raw bytes.
    ASSERT_TRUE(FirmwareAddFault(&fw, Rule(13, 0x0100, FAULT_NO_REPLY, -1)));
    ASSERT_TRUE(FirmwareAddFault(&fw, Rule(13, 0x0200, FAULT_SHORT_REPLY, -1)));
    // Rule zeroes length, so the short-reply length is set in the slot directly.
    fw.faults[1].length = 2;
    ASSERT_TRUE(FirmwareInjectForeignEcho(&fw, 13, 0x0300, "@PJL INFO CONFIGTONER"));
    int32_t n = -1;
    Ask(13, 0x0100, 1024, &n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Ask(13, 0x0200), "RA");
    EXPECT_EQ(Ask(13, 0x0300), "RAW\r\n");  // no composed echo line to replace
    EXPECT_EQ(Ask(13, 0x0400), "RAW\r\n");
}

TEST_F(FirmwareTest, RulesMatchInSlotOrderAndRunOut) {
    // -1 acts as any value or any request: slot 0 answers twice with no reply, slot 1 stalls once,
    // slot 2 has no uses left and slot 3 stalls every 0x0100 request without end.
    ASSERT_TRUE(FirmwareAddFault(&fw, Rule(20, -1, FAULT_NO_REPLY, 2)));
    ASSERT_TRUE(FirmwareAddFault(&fw, Rule(20, 0, FAULT_STALL, 1)));
    ASSERT_TRUE(FirmwareAddFault(&fw, Rule(22, -1, FAULT_STALL, 0)));  // spent
    ASSERT_TRUE(FirmwareAddFault(&fw, Rule(-1, 0x0100, FAULT_STALL, -1)));
    int32_t n = 0;
    // Request 20 with value 0: slot 0 twice (0, 0), then slot 1 (-1), then no rule matches and the
    // normal four-byte reply follows.
    const int32_t expected[] = {0, 0, -1, 4, 4};
    for (int32_t e : expected) {
        Ask(20, 0, 4, &n);
        EXPECT_EQ(n, e);
    }
    // The spent rule on 22 never fires, so the reading comes back normally.
    EXPECT_EQ(ReadNumber(22), 1);
    for (int request : {13, 14, 23, 39, 45}) {
        Ask(request, 0x0100, 1024, &n);
        EXPECT_EQ(n, -1) << "request " << request;
    }
    // Stalled requests changed nothing: energy saving stays on and no toner was ejected.
    EXPECT_EQ(fw.state.energySaveOn, 1);
    EXPECT_EQ(fw.state.ejectTonerCount, 0);
}

TEST_F(FirmwareTest, UnplugIsPermanentAndSlotsAreLimited) {
    // After one firing the unplug stays: clearing the rules does not bring the printer back, only
    // resetting the flag does.
    FaultRule once = Rule(9, -1, FAULT_UNPLUG, 1);
    ASSERT_TRUE(FirmwareAddFault(&fw, once));
    EXPECT_TRUE(Acked(21, 0x0100));
    int32_t n = 0;
    Ask(9, 0, 1024, &n);
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(fw.unplugged);
    FirmwareClearFaults(&fw);
    for (int request : {9, 13, 20, 21, 80}) {
        Ask(request, 0, 1024, &n);
        EXPECT_EQ(n, -1) << "request " << request;
    }

    fw.unplugged = false;
    EXPECT_TRUE(Acked(21, 0x0100));
    // Request 200 is never sent, so these rules only take up slots; once all FIRMWARE_FAULT_SLOTS
    // are used, further rules are refused.
    for (int i = 0; i < FIRMWARE_FAULT_SLOTS; ++i) {
        ASSERT_TRUE(FirmwareInjectUnplug(&fw, 200));
    }
    EXPECT_FALSE(FirmwareInjectStall(&fw, 9));
    EXPECT_EQ(fw.faultCount, FIRMWARE_FAULT_SLOTS);
}

// ---- Request log ----

TEST_F(FirmwareTest, LogKeepsEveryRequestUntilFull) {
    ASSERT_TRUE(FirmwareInjectStall(&fw, 20));
    uint8_t buffer[4];
    FirmwareAnswer(&fw, 21, 0x0300, buffer, 4);
    // The logged length keeps the low 16 bits: 0x12344 becomes 0x2344.
    FirmwareAnswer(&fw, 20, 0, buffer, 0x12344);  // failure, with a length above 16 bits
    // An unknown request with no buffer is still logged, with result -1.
    FirmwareAnswer(&fw, 31, 0x0007, nullptr, 0);
    ASSERT_EQ(fw.logCount, 3);
    const RequestLogEntry expected[] = {{21, 0x0300, 4, 4}, {20, 0, 0x2344, -1}, {31, 7, 0, -1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fw.log[i].request, expected[i].request);
        EXPECT_EQ(fw.log[i].value, expected[i].value);
        EXPECT_EQ(fw.log[i].length, expected[i].length);
        EXPECT_EQ(fw.log[i].result, expected[i].result);
    }

    for (int i = 0; i < FIRMWARE_LOG_SIZE + 10; ++i) {
        FirmwareAnswer(&fw, 85, 0, buffer, 4);
    }
    // The log stops at FIRMWARE_LOG_SIZE entries, while requestsTotal counts all 3 +
    // FIRMWARE_LOG_SIZE + 10 requests.
    EXPECT_EQ(fw.logCount, FIRMWARE_LOG_SIZE);
    EXPECT_EQ(fw.requestsTotal, FIRMWARE_LOG_SIZE + 13);
    EXPECT_EQ(fw.log[FIRMWARE_LOG_SIZE - 1].request, 85);

    // Clearing the log resets both counts but keeps the fault rules.
    FirmwareClearLog(&fw);
    EXPECT_EQ(fw.logCount, 0);
    EXPECT_EQ(fw.requestsTotal, 0);
    EXPECT_EQ(fw.faultCount, 1);  // faults stay
}

}  // namespace
