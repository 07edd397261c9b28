// The emulated printer's named states: every status code is one the panel
// knows, and the information replies tell the same story as the status list.
#include "printer_states.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "model/info_records.h"
#include "model/info_reply.h"
#include "model/status_codes.h"

namespace {

// Splits the comma-separated status list into separate codes. For example, "000000,302008" yields
// "000000" and then "302008". The loop then stops because start (14) is past the size (13).
std::vector<std::string> StatusCodes(const FirmwareState& state) {
    std::vector<std::string> codes;
    std::string list = state.statusCodes;
    size_t start = 0;
    // The `<=` keeps the piece after the last comma, so a trailing comma adds an empty code and an
    // empty list yields one empty code rather than none.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        codes.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return codes;
}

// Reads the supplies information through request 13 with value 0x0100 and parses it against the
// supplies keys. A zero or negative answer length is passed on as an empty reply. A parse failure
// is recorded without stopping the test, and the zeroed record is still returned.
SuppliesInfo Supplies(Firmware* fw) {
    uint8_t reply[1024] = {};
    const int32_t n = FirmwareAnswer(fw, 13, 0x0100, reply, sizeof reply);
    SuppliesInfo info;
    memset(&info, 0, sizeof info);
    EXPECT_EQ(INFO_REPLY_PARSED,
              ParseInfoReply(reply, n > 0 ? static_cast<uint32_t>(n) : 0, kSuppliesEcho,
                             kSuppliesKeys, SUPPLIES_FIELD_COUNT, &info));
    return info;
}

// The toner cartridges a colour-mask code names.
std::set<char> MaskColours(const std::vector<std::string>& codes, const std::string& prefix) {
    std::set<char> colours;
    for (const std::string& code : codes) {
        if (code.compare(0, prefix.size(), prefix) == 0) {
            // The text after the prefix is read as a hex mask with bits 1=Y, 2=M, 4=C, 8=K. For
            // example, "204008" with prefix "20400" leaves "8", which names K alone, and "302002"
            // with prefix "30200" leaves "2", which names M.
            const int mask = std::stoi(code.substr(prefix.size()), nullptr, 16);
            if (mask & 1)
                colours.insert('Y');
            if (mask & 2)
                colours.insert('M');
            if (mask & 4)
                colours.insert('C');
            if (mask & 8)
                colours.insert('K');
        }
    }
    return colours;
}

// Collects the colours whose toner state field equals the given text exactly. As used below, "1"
// means ready, "2" low and "3" out.
std::set<char> TonersInState(const SuppliesInfo& info, const char* state) {
    const struct {
        const char* field;
        char colour;
    } toners[] = {{info.CONSUMETCSTATEC, 'C'},
                  {info.CONSUMETCSTATEM, 'M'},
                  {info.CONSUMETCSTATEY, 'Y'},
                  {info.CONSUMETCSTATEK, 'K'}};
    std::set<char> colours;
    for (const auto& toner : toners) {
        if (strcmp(toner.field, state) == 0) {
            colours.insert(toner.colour);
        }
    }
    return colours;
}

// Exact whole-code match, so a prefix such as "3010" does not count as "301000".
bool Has(const std::vector<std::string>& codes, const char* code) {
    for (const std::string& each : codes) {
        if (each == code) {
            return true;
        }
    }
    return false;
}

TEST(PrinterStates, EveryStateShowsKnownCodesThatAgreeWithItsReplies) {
    VirtualBus bus;
    // One bus is reused for every state in turn, so each state's checks rely on ApplyPrinterState
    // setting every value they read rather than inheriting it from the previous state.
    for (const PrinterStateName& named : kPrinterStates) {
        SCOPED_TRACE(named.name);
        ASSERT_TRUE(ApplyPrinterState(&bus, named.name));
        if (strcmp(named.name, "unplugged") == 0) {
            EXPECT_EQ(0, bus.deviceCount);
            continue;
        }
        ASSERT_EQ(1, bus.deviceCount);
        Firmware* fw = &bus.devices[0].firmware;
        const std::vector<std::string> codes = StatusCodes(fw->state);
        ASSERT_FALSE(codes.empty());
        // Every code must be one the panel's table knows, with a first line that actually shows
        // something.
        for (const std::string& code : codes) {
            StatusDisplay display;
            ASSERT_TRUE(LookupStatusCode(code.c_str(), &display)) << code;
            EXPECT_NE(LINE_NONE, display.line1.kind) << code;
            EXPECT_NE(0, display.line1.first) << code;
        }
        // A silent printer answers both the status request (9) and the variant request (80) with
        // zero bytes.
        if (strcmp(named.name, "silent") == 0) {
            uint8_t reply[1024];
            EXPECT_EQ(0, FirmwareAnswer(fw, 9, 0, reply, sizeof reply));
            EXPECT_EQ(0, FirmwareAnswer(fw, 80, 0, reply, 4));
            continue;
        }
        if (strcmp(named.name, "hung") == 0) {
            // No request ever comes back: the emulated device link blocks.
            uint8_t reply[1024];
            EXPECT_EQ(FIRMWARE_NEVER_ANSWERS, FirmwareAnswer(fw, 9, 0, reply, sizeof reply));
            EXPECT_EQ(FIRMWARE_NEVER_ANSWERS, FirmwareAnswer(fw, 80, 0, reply, 4));
            continue;
        }
        const SuppliesInfo info = Supplies(fw);
        // Toner: out ("3") where a toner-out code names it, low ("2") where a
        // toner-low code does; an empty one has nothing left.
        std::set<char> out = MaskColours(codes, "20400");
        const std::set<char> outGoingOn = MaskColours(codes, "30000");
        out.insert(outGoingOn.begin(), outGoingOn.end());
        EXPECT_EQ(TonersInState(info, "3"), out);
        EXPECT_EQ(TonersInState(info, "2"), MaskColours(codes, "30200"));
        // Every toner that is out must also report nothing remaining.
        for (char colour : out) {
            const char* remain = colour == 'K'   ? info.CONSUMETCREMAINK
                                 : colour == 'C' ? info.CONSUMETCREMAINC
                                 : colour == 'M' ? info.CONSUMETCREMAINM
                                                 : info.CONSUMETCREMAINY;
            EXPECT_STREQ("0", remain) << colour;
        }
        // The imaging cartridge is in state "2" exactly when "301000" is among the codes.
        EXPECT_EQ(strcmp(info.CONSUMEICSTATE, "2") == 0, Has(codes, "301000"));
        // A jam or a service call shows, and its counter went up.
        const bool jam = Has(codes, "200100") || Has(codes, "200200") || Has(codes, "200300");
        EXPECT_EQ(jam, fw->state.jamCounter > 7);
        EXPECT_EQ(codes[0].compare(0, 4, "1000") == 0, fw->state.troubleCounter > 2);
        // READY exactly when nothing stops the printer.
        EXPECT_EQ(codes[0] == "000000", codes[0][0] == '0');
    }
}

TEST(PrinterStates, EachStateIsTheSituationItNames) {
    VirtualBus bus;
    const struct {
        const char* name;
        const char* statusList;
    } lists[] = {
        {"default", "000000,302008,301000"},      {"healthy", "000000"},
        {"toner-low", "000000,302002"},           {"toner-out", "204008,301000"},
        {"jammed", "200200,302008,301000"},       {"cover-open", "201000,302008,301000"},
        {"service-call", "100009,302008,301000"}, {"variant2", "000000,302008,301000"},
        {"stubborn", "000000,302008,301000"},
    };
    for (const auto& expected : lists) {
        ASSERT_TRUE(ApplyPrinterState(&bus, expected.name));
        EXPECT_STREQ(expected.statusList, bus.devices[0].firmware.state.statusCodes)
            << expected.name;
    }
    // Variant2 answers the variant request with 4 bytes, the first of them 2.
    ASSERT_TRUE(ApplyPrinterState(&bus, "variant2"));
    uint8_t reply[4] = {};
    EXPECT_EQ(4, FirmwareAnswer(&bus.devices[0].firmware, 80, 0, reply, 4));
    EXPECT_EQ(2, reply[0]);

    // Stubborn: every command refused, readings still answered.
    ASSERT_TRUE(ApplyPrinterState(&bus, "stubborn"));
    Firmware* fw = &bus.devices[0].firmware;
    // Request 27 is sent with value 0x0F00 and the others with 0. The reply is zeroed each time,
    // so an "NG" left over from an earlier request cannot pass for a new one.
    for (const int request : {14, 18, 19, 27, 52}) {
        memset(reply, 0, sizeof reply);
        FirmwareAnswer(fw, static_cast<uint8_t>(request), request == 27 ? 0x0F00 : 0, reply, 4);
        EXPECT_EQ(0, memcmp(reply, "NG\0\0", 4)) << request;
    }
    EXPECT_EQ(7, fw->state.jamCounter) << "BK Clear refused: nothing cleared";
    // A reading request (20) is still answered in full while commands are refused.
    EXPECT_EQ(4, FirmwareAnswer(fw, 20, 0, reply, 4));
}

// `default` is the printer the program sees without a switch: ready with a
// low black toner and a low imaging cartridge.
TEST(PrinterStates, DefaultIsThePrinterWithoutASwitch) {
    VirtualBus bus;
    ASSERT_TRUE(ApplyPrinterState(&bus, "default"));
    ASSERT_EQ(1, bus.deviceCount);
    const FirmwareState& named = bus.devices[0].firmware.state;
    // EmulatedBus() is the bus the program starts with. Its device state must equal the one
    // "default" builds byte for byte, and memcmp compares padding as well as fields.
    ASSERT_EQ(1, EmulatedBus()->deviceCount);
    const FirmwareState& started = EmulatedBus()->devices[0].firmware.state;
    EXPECT_EQ(0, memcmp(&started, &named, sizeof named));

    EXPECT_STREQ("000000,302008,301000", named.statusCodes);
    const SuppliesInfo info = Supplies(&bus.devices[0].firmware);
    // In the default printer, cyan, magenta and yellow are ready, black is low with 9 remaining,
    // and the imaging cartridge is low with 11 remaining.
    EXPECT_EQ((std::set<char>{'C', 'M', 'Y'}), TonersInState(info, "1"));
    EXPECT_EQ((std::set<char>{'K'}), TonersInState(info, "2"));
    EXPECT_STREQ("9", info.CONSUMETCREMAINK);
    EXPECT_STREQ("2", info.CONSUMEICSTATE);
    EXPECT_STREQ("11", info.CONSUMEICREMAIN);
}

// `healthy` has nothing to report: READY alone, every cartridge ready and
// far from low.
TEST(PrinterStates, HealthyHasNothingToReport) {
    const int kFarFromLow = 60;  // percent; the check warns at 20
    VirtualBus bus;
    ASSERT_TRUE(ApplyPrinterState(&bus, "healthy"));
    ASSERT_EQ(1, bus.deviceCount);
    EXPECT_STREQ("000000", bus.devices[0].firmware.state.statusCodes);
    const SuppliesInfo info = Supplies(&bus.devices[0].firmware);
    EXPECT_EQ((std::set<char>{'C', 'M', 'Y', 'K'}), TonersInState(info, "1"));
    EXPECT_STREQ("1", info.CONSUMEICSTATE);
    // atoi yields 0 for text that is not a number, so a missing or garbled value fails the lower
    // bound.
    for (const char* remain : {info.CONSUMETCREMAINC, info.CONSUMETCREMAINM, info.CONSUMETCREMAINY,
                               info.CONSUMETCREMAINK, info.CONSUMEICREMAIN}) {
        EXPECT_GE(atoi(remain), kFarFromLow) << remain;
        EXPECT_LE(atoi(remain), 100) << remain;
    }
}

// The list a person reads (message box, --help): one state a line, in the
// table's order, each line short enough for a message box not to wrap it.
TEST(PrinterStates, ListHasOneShortLinePerState) {
    // These names must be in the table's order, because line i is checked against entry i.
    const char* const kNames[] = {"default",   "healthy",    "toner-low",    "toner-out",
                                  "jammed",    "cover-open", "service-call", "variant2",
                                  "unplugged", "silent",     "hung",         "stubborn"};
    const size_t kLongestLine = 46;  // characters: Wine's box wraps at about 300 pixels
    ASSERT_EQ(static_cast<size_t>(PRINTER_STATE_COUNT), sizeof kNames / sizeof kNames[0]);
    // The list is checked once without indentation and once with two leading spaces.
    for (const char* lineStart : {"", "  "}) {
        SCOPED_TRACE('"' + std::string(lineStart) + '"');
        char text[PRINTER_STATE_LIST_SIZE];
        // The buffer is filled with 'x' so that a missing terminator would make strlen disagree
        // with the returned length.
        memset(text, 'x', sizeof text);
        const int length = ComposePrinterStateList(lineStart, text, sizeof text);
        ASSERT_GT(length, 0);
        ASSERT_LT(length, PRINTER_STATE_LIST_SIZE) << "the list fits its room";
        ASSERT_EQ(static_cast<size_t>(length), strlen(text));
        ASSERT_EQ('\n', text[length - 1]);
        std::vector<std::string> lines;
        // The final newline is dropped before splitting, so 12 states give 12 lines; a doubled
        // newline would add an empty line and fail the count.
        const std::string list(text, static_cast<size_t>(length) - 1);
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find('\n', start);
            end = end == std::string::npos ? list.size() : end;
            lines.push_back(list.substr(start, end - start));
            start = end + 1;
        }
        ASSERT_EQ(static_cast<size_t>(PRINTER_STATE_COUNT), lines.size()) << text;
        for (int i = 0; i < PRINTER_STATE_COUNT; ++i) {
            const std::string& line = lines[i];
            EXPECT_EQ(std::string(lineStart) + kNames[i] + ": " + kPrinterStates[i].shows, line);
            // The width limit applies to the text after the indentation.
            EXPECT_LE(line.size() - strlen(lineStart), kLongestLine) << line;
            EXPECT_EQ(std::string::npos, line.find('\t')) << line;
        }
    }
    // Cut to a small room: still a string, and the whole length told.
    char small[16];
    // Into 16 bytes, only 15 characters fit, and exactly "default: READY," (15 characters) is
    // kept. The return value is still the full length, which must equal what a buffer with room
    // enough reports.
    const int whole = ComposePrinterStateList("", small, sizeof small);
    EXPECT_EQ(sizeof small - 1, strlen(small));
    EXPECT_EQ(0, strncmp("default: READY,", small, sizeof small - 1));
    char full[PRINTER_STATE_LIST_SIZE];
    EXPECT_EQ(whole, ComposePrinterStateList("", full, sizeof full));
}

// Names are matched exactly: case, a trailing space, an underscore or a partial name are all
// rejected. The bus must keep the jammed state applied before them.
TEST(PrinterStates, UnknownNameLeavesTheBusAsItWas) {
    VirtualBus bus;
    ASSERT_TRUE(ApplyPrinterState(&bus, "jammed"));
    for (const char* name : {"", "Healthy", "jam", "healthy ", "toner_out", "Default"}) {
        EXPECT_FALSE(ApplyPrinterState(&bus, name)) << '"' << name << '"';
    }
    EXPECT_EQ(JAM_FUSER, bus.devices[0].firmware.state.jam);
}

// The "/printer:" switch is matched without regard to case and may appear among other arguments.
// Its value ends at whitespace, and "/printers:", "/print:" or a missing slash do not count. A
// bare "/printer:" is found with an empty name. A name too long for the 16-byte buffer is cut to
// 15 characters, so "a-very-long-nam" is kept.
TEST(PrinterStates, SwitchIsFoundAnywhereOnTheCommandLine) {
    const struct {
        const char* commandLine;
        bool found;
        const char* name;
    } cases[] = {
        {"", false, ""},
        {"/printer:jammed", true, "jammed"},
        {"  /PRINTER:toner-out  ", true, "toner-out"},
        {"/service TRWQPLX /printer:silent --panel", true, "silent"},
        {"/printer:", true, ""},
        {"/printers:jammed", false, ""},
        {"/print:jammed printer:jammed", false, ""},
        {"/printer:a-very-long-name-that-does-not-fit-the-buffer", true, "a-very-long-nam"},
    };
    for (const auto& c : cases) {
        char name[16] = "unchanged";
        EXPECT_EQ(c.found, FindPrinterSwitch(c.commandLine, name, sizeof name)) << c.commandLine;
        // When no switch is found, the name buffer is not checked.
        if (c.found) {
            EXPECT_STREQ(c.name, name) << c.commandLine;
        }
    }
}

}  // namespace
