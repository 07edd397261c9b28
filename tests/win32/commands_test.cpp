// Every operation of the command catalogue over the emulated printer: the
// request, value and reply length it sends, and how it judges the reply.
// The catalogue tests also run against the virtual printer driver
// (printer_backend.h), through the real system.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "device/commands.h"
#include "device/printer_connection.h"
#include "printer_backend.h"
#ifndef TELVANE_DRIVER_BACKEND
#include "modal_watch.h"
#include "resources/resource.h"
#include "ui/printer_command.h"
#endif

// The connection the tests open and close, as a window borrows the program's.
static PrinterConnection g_printer;

namespace {

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend is reset before the connection opens and the log is cleared after it, so the
        // requests made while opening never count toward the logCount and requestsTotal checks in
        // the tests.
        ASSERT_TRUE(BackendReset());
        SetPrinterTarget(&g_printer);
        ASSERT_NE(0, OpenPrinterDevice(&g_printer));
        ASSERT_TRUE(BackendClearLog());
    }
    void TearDown() override { ClosePrinterDevice(&g_printer); }

    // Registers one fault rule for a request number. FAULT_REPLY_BYTES uses bytes and length as
    // the whole reply, and FAULT_SHORT_REPLY uses length alone as the reply size. Because an
    // ASSERT in a void helper only returns from the helper, a failed registration marks the test
    // failed but does not stop it.
    static void Fault(int32_t request, FaultKind kind, const void* bytes = nullptr,
                      uint32_t length = 0) {
        ASSERT_TRUE(BackendAddFault(BackendFaultRule(request, kind, length, bytes)));
    }
    // Reads the whole firmware state, changes the one field named by the pointer-to-member, and
    // writes the state back, so every other field keeps its current value.
    static void SetField(int32_t FirmwareState::*field, int32_t value) {
        FirmwareState state = BackendGetState();
        state.*field = value;
        ASSERT_TRUE(BackendSetState(state));
    }
};

// One catalogue entry: send performs the operation, and request and value are what the backend log
// must record for it.
struct Row {
    const char* name;
    std::function<bool()> send;
    uint8_t request;
    uint16_t value;
};

TEST_F(Catalogue, EachOperationSendsItsRequestAndValueWithFourReplyBytes) {
    // The read lambdas capture this by reference and share it; this test checks only what is sent,
    // never the value read.
    int32_t field = 0;
    // Settings travel in the high byte of value. Energy save 60 gives 0x3C00, but 300 gives 0x2C00
    // because only 300 mod 256 = 44 fits. Top adjustments are offset by 15 (-15→0x0000, 0→0x0F00,
    // 3→0x1200, +15→0x1E00), and transfer adjustments by 8 (-8→0, +7→0x0F00). Replacement counters
    // 0..13 map to requests 55..68, and application counters 0..9 to 69..78.
    const std::vector<Row> rows = {
        {"change toner", [] { return SendChangeToner(&g_printer); }, 14, 0x0000},
        {"eject all toner", [] { return SendEjectAllToner(&g_printer); }, 14, 0x0100},
        {"clean up", [] { return SendCleanUp(&g_printer); }, 14, 0x0200},
        {"toner out stop on", [] { return SendTonerOutStop(&g_printer, true); }, 15, 0x0100},
        {"energy save 60", [] { return SendEnergySaveTime(&g_printer, 60); }, 16, 0x3C00},
        {"energy save 300", [] { return SendEnergySaveTime(&g_printer, 300); }, 16, 0x2C00},
        {"auto continue off", [] { return SendAutoContinue(&g_printer, false); }, 17, 0x0000},
        {"calibration", [] { return SendCalibration(&g_printer); }, 18, 0x0000},
        {"toner low message on", [] { return SendTonerLowMessage(&g_printer, true); }, 19, 0x0100},
        {"read GDI timeout", [&] { return ReadGdiTimeout(&g_printer, &field); }, 20, 0},
        {"write GDI timeout", [] { return WriteGdiTimeout(&g_printer, 6); }, 21, 0x0600},
        {"read energy save", [&] { return ReadEnergySaveOn(&g_printer, &field); }, 22, 0},
        {"write energy save", [] { return WriteEnergySaveOn(&g_printer, 1); }, 23, 0x0100},
        {"read flicker", [&] { return ReadFlicker(&g_printer, &field); }, 24, 0},
        {"write flicker", [] { return WriteFlicker(&g_printer, 2); }, 25, 0x0200},
        {"image adjust", [] { return WriteImageAdjust(&g_printer, 3); }, 26, 0x0300},
        {"top plain -15", [] { return WriteTopAdjustment(&g_printer, 27, -15); }, 27, 0x0000},
        {"top thick +15", [] { return WriteTopAdjustment(&g_printer, 28, 15); }, 28, 0x1E00},
        {"top envelope 0", [] { return WriteTopAdjustment(&g_printer, 29, 0); }, 29, 0x0F00},
        {"left front 3", [] { return WriteTopAdjustment(&g_printer, 30, 3); }, 30, 0x1200},
        {"transfer plain -8", [] { return WriteTransferAdjustment(&g_printer, 32, -8); }, 32,
         0x0000},
        {"transfer labels +7", [] { return WriteTransferAdjustment(&g_printer, 37, 7); }, 37,
         0x0F00},
        {"test pattern 1", [] { return SendTestPattern1(&g_printer); }, 39, 0x0000},
        {"test pattern 2", [] { return SendTestPattern2(&g_printer); }, 39, 0x0100},
        {"read toner low warning", [&] { return ReadTonerLowWarning(&g_printer, &field); }, 40, 0},
        {"write toner low warning", [] { return WriteTonerLowWarning(&g_printer, 1); }, 41, 0x0100},
        {"read I/C low warning", [&] { return ReadIcLowWarning(&g_printer, &field); }, 42, 0},
        {"write I/C low warning", [] { return WriteIcLowWarning(&g_printer, 0); }, 43, 0x0000},
        {"read plain temperature", [&] { return ReadTemperature(&g_printer, 44, &field); }, 44, 0},
        {"plain temperature 2", [] { return WriteTemperature(&g_printer, 45, 2); }, 45, 0x0200},
        {"thick temperature 1", [] { return WriteTemperature(&g_printer, 47, 1); }, 47, 0x0100},
        {"envelope temperature 0", [] { return WriteTemperature(&g_printer, 49, 0); }, 49, 0x0000},
        {"replace transfer roller", [] { return SendReplaceTransferRoller(&g_printer); }, 50, 0},
        {"replace fuser unit", [] { return SendReplaceFuserUnit(&g_printer); }, 51, 0},
        {"BK clear", [] { return SendBkClear(&g_printer); }, 52, 0},
        {"jam counter", [&] { return ReadNumeric(&g_printer, REQUEST_READ_JAM_COUNTER, &field); },
         53, 0},
        {"first replacement counter", [&] { return ReadReplacementCounter(&g_printer, 0, &field); },
         55, 0},
        {"last replacement counter", [&] { return ReadReplacementCounter(&g_printer, 13, &field); },
         68, 0},
        {"first application counter", [&] { return ReadApplicationCounter(&g_printer, 0, &field); },
         69, 0},
        {"last application counter", [&] { return ReadApplicationCounter(&g_printer, 9, &field); },
         78, 0},
        {"fuser unit counter",
         [&] { return ReadNumeric(&g_printer, REQUEST_READ_FUSER_UNIT_COUNTER, &field); }, 84, 0},
    };
    // The log is cleared for every row, so log[0] is that row's request. A logCount of 1 proves
    // each operation sends exactly one request, and every one asks for a four-byte reply.
    for (const Row& row : rows) {
        ASSERT_TRUE(BackendClearLog());
        EXPECT_TRUE(row.send()) << row.name;
        std::unique_ptr<BackendLog> log = BackendReadLog();
        ASSERT_EQ(1, log->logCount) << row.name;
        EXPECT_EQ(row.request, log->log[0].request) << row.name;
        EXPECT_EQ(row.value, log->log[0].value) << row.name;
        EXPECT_EQ(4, log->log[0].length) << row.name;
    }
}

TEST_F(Catalogue, WrongAcknowledgementsFail) {
    // A wrong case, an extra letter, another word and an empty reply must all be rejected.
    const char* replies[] = {"ok", "OKX", "NG", ""};
    for (const char* reply : replies) {
        ASSERT_TRUE(BackendClearFaults());
        // strlen leaves out the terminator, so the reply holds only the visible letters and is
        // zero bytes long for "".
        Fault(18, FAULT_REPLY_BYTES, reply, static_cast<uint32_t>(strlen(reply)));
        EXPECT_FALSE(SendCalibration(&g_printer)) << '"' << reply << '"';
    }
    // Clearing first ensures the accepted reply is the only rule left for request 18.
    ASSERT_TRUE(BackendClearFaults());
    Fault(18, FAULT_REPLY_BYTES, "OK", 2);  // the two letters alone count
    EXPECT_TRUE(SendCalibration(&g_printer));
    // A request that gets no answer also fails, not just a wrong one.
    Fault(52, FAULT_NO_REPLY);
    EXPECT_FALSE(SendBkClear(&g_printer));
}

// The emulator state is 0x01020304. A two-byte reply yields 0x0304 and a one-byte reply 0x04, so a
// short reply still counts as success and the missing upper bytes read as zero rather than keeping
// the old 77. Four 0xFF bytes read as -1, which shows the value is taken as a signed 32-bit
// number.
TEST_F(Catalogue, ReadingsKeepTheOldValueWithoutReplyAndStoreWhatCame) {
    SetField(&FirmwareState::gdiTimeout, 0x01020304);
    int32_t field = 77;
    Fault(20, FAULT_NO_REPLY);
    EXPECT_FALSE(ReadGdiTimeout(&g_printer, &field));
    EXPECT_EQ(77, field);

    ASSERT_TRUE(BackendClearFaults());
    Fault(20, FAULT_SHORT_REPLY, nullptr, 2);
    EXPECT_TRUE(ReadGdiTimeout(&g_printer, &field));
    EXPECT_EQ(0x0304, field);
    ASSERT_TRUE(BackendClearFaults());
    Fault(20, FAULT_SHORT_REPLY, nullptr, 1);
    EXPECT_TRUE(ReadGdiTimeout(&g_printer, &field));
    EXPECT_EQ(0x04, field);

    const uint8_t ones[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(BackendClearFaults());
    Fault(53, FAULT_REPLY_BYTES, ones, 4);
    EXPECT_TRUE(ReadNumeric(&g_printer, REQUEST_READ_JAM_COUNTER, &field));
    EXPECT_EQ(-1, field);
}

// Unlike the numeric readings, a failed variant read does not keep the old value: it writes 0 over
// the 9 that was there before.
TEST_F(Catalogue, VariantIsTheFirstByteOrZeroWithoutReply) {
    FirmwareState state = BackendGetState();
    state.variant = 2;
    ASSERT_TRUE(BackendSetState(state));
    uint8_t variant = 9;
    EXPECT_TRUE(ReadPrinterVariant(&g_printer, &variant));
    EXPECT_EQ(2, variant);
    Fault(80, FAULT_NO_REPLY);
    EXPECT_FALSE(ReadPrinterVariant(&g_printer, &variant));
    EXPECT_EQ(0, variant);
}

// Rows in the first test show the temperature choices 0, 1 and 2 being sent. A value of 3 or -1
// returns false before anything reaches the printer, so the total request count stays 0.
TEST_F(Catalogue, TemperatureOutsideItsChoicesSendsNothing) {
    EXPECT_FALSE(WriteTemperature(&g_printer, 45, 3));
    EXPECT_FALSE(WriteTemperature(&g_printer, 47, -1));
    EXPECT_EQ(0, BackendReadLog()->requestsTotal);
}

// The result of SendImageRefresh is not checked. Even when request 85 stalls, it is still logged
// exactly once.
TEST_F(Catalogue, ImageRefreshIsSentWhateverComesBack) {
    Fault(85, FAULT_STALL);
    SendImageRefresh(&g_printer);
    std::unique_ptr<BackendLog> log = BackendReadLog();
    ASSERT_EQ(1, log->logCount);
    EXPECT_EQ(85, log->log[0].request);
}

#ifndef TELVANE_DRIVER_BACKEND

TEST_F(Catalogue, OutcomeMessagesNameTheCommandOrTheFailure) {
    // A hidden popup serves as the owner, so each box's owner can be compared against it.
    HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    std::vector<SeenBox> boxes;
    {
        // Each box the watch sees is recorded and then answered with OK, so neither ReportCommand
        // call blocks the test.
        ModalWatch watch([&](HWND box, const std::string&) {
            boxes.push_back(ReadMessageBox(box));
            PressButton(box, IDOK);
        });
        // The same string id is reported once as a success and once as a failure; only the success
        // shows the command's own text.
        ReportCommand(GetModuleHandleA(nullptr), owner, true, IDS_MSG_PRINT_TEST_PATTERN_2_OK);
        ReportCommand(GetModuleHandleA(nullptr), owner, false, IDS_MSG_PRINT_TEST_PATTERN_2_OK);
    }
    // The owner is destroyed only after the watch's scope has ended.
    DestroyWindow(owner);
    ASSERT_EQ(2u, boxes.size());
    // The comparison is exact, so the trailing spaces are part of the expected text.
    EXPECT_EQ("Print Test Pattern 2 OK             ", boxes[0].text);
    EXPECT_EQ("Send command to F/W is failed", boxes[1].text);
    for (const SeenBox& box : boxes) {
        EXPECT_EQ("", box.caption);
        EXPECT_EQ(owner, box.owner);
        EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
    }
}
#endif

}  // namespace
