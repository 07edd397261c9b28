// The real device link (SetupAPI, CreateFileA, DeviceIoControl) against the
// virtual Orvane 44C driver installed in the Wine prefix: discovery, the
// transport, status and commands, the request log, unplugging and a second
// printer. The driver's control interface sets the printer up and reads back
// what it saw; the firmware model, run here on the same state, says what
// each reply must be byte for byte.
#include <gtest/gtest.h>

#include <windows.h>
#include <setupapi.h>

#include <ctype.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "control.h"
#include "device/commands.h"
#include "device/device_platform.h"
#include "device/printer_connection.h"
#include "device/vendor_request.h"
#include "firmware.h"

// The connection the tests open and close, as a window borrows the program's.
static PrinterConnection g_printer;

namespace {

// The two interface paths differ only in the serial part; the tests compare them in lowercase.
const char kFirstPath[] =
    "\\\\?\\usb#vid_7f3a&pid_5d21#or44c7f3a01284#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
const char kSecondPath[] =
    "\\\\?\\usb#vid_7f3a&pid_5d21#or44c7f3a09999#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
// The hardware ids expected for the first printer, in the order the registry property lists them.
const char kFirstHardwareId[] = "USB\\VID_7F3A&PID_5D21&REV_0100";
const char kSecondHardwareId[] = "USB\\VID_7F3A&PID_5D21";

// One enumerated interface: its device path, left empty if the detail lookup failed, and its
// hardware id strings.
struct ListedPrinter {
    std::string path;
    std::vector<std::string> hardwareIds;
};

// What SetupAPI lists as present printing-class interfaces, in its order.
std::vector<ListedPrinter> ListPrinters() {
    std::vector<ListedPrinter> printers;
    HDEVINFO set = SetupDiGetClassDevsA(&kUsbPrintInterfaceClass, nullptr, nullptr,
                                        DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) {
        return printers;
    }
    // Indices count up from 0 until SetupDiEnumDeviceInterfaces fails, which ends the list whether
    // the reason is "no more items" or any other error.
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA interfaceData = {};
        interfaceData.cbSize = sizeof interfaceData;
        if (!SetupDiEnumDeviceInterfaces(set, nullptr, &kUsbPrintInterfaceClass, index,
                                         &interfaceData)) {
            break;
        }
        // The detail struct has a variable length; cbSize must be the size of the fixed struct,
        // not the size of the buffer. A path longer than the 1024-byte buffer makes the call fail,
        // and the path stays empty.
        std::vector<char> detailBytes(1024);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(detailBytes.data());
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
        // Receives the device element the interface belongs to, which the hardware-id read below
        // needs.
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        ListedPrinter printer;
        if (SetupDiGetDeviceInterfaceDetailA(set, &interfaceData, detail,
                                             static_cast<DWORD>(detailBytes.size()), nullptr,
                                             &device)) {
            printer.path = detail->DevicePath;
        }
        // SPDRP_HARDWAREID is a multi-string: zero-terminated strings followed by an empty one.
        // Offering two bytes less than the buffer keeps its last two bytes zero, so the walk ends
        // even on a truncated list; for example, "A\0B\0\0" yields "A" and then "B".
        char ids[1024] = {};
        if (SetupDiGetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID, nullptr,
                                              reinterpret_cast<BYTE*>(ids), sizeof ids - 2,
                                              nullptr)) {
            for (const char* id = ids; *id != '\0'; id += strlen(id) + 1) {
                printer.hardwareIds.push_back(id);
            }
        }
        printers.push_back(printer);
    }
    SetupDiDestroyDeviceInfoList(set);
    return printers;
}

// The PnP manager adds and removes children after the control request has
// returned: wait until SetupAPI lists `count` printers.
bool WaitForPrinters(size_t count) {
    // Polls every 20 ms for up to 5000 ms, about 250 tries, and needs the exact count, so one
    // printer too many keeps it waiting just like one too few; it returns false on timeout.
    for (int waited = 0; waited < 5000; waited += 20) {
        if (ListPrinters().size() == count) {
            return true;
        }
        Sleep(20);
    }
    return false;
}

// Interface paths compare without regard to letter case, as on Windows.
std::string Lower(std::string text) {
    // tolower is given the char as unsigned char, because passing it a negative value other than
    // EOF is undefined.
    for (char& c : text) {
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Each test starts from the driver's "default" state with one printer listed and the device link
// pointed at g_printer; TearDown closes the link and restores the same single-printer bus for the
// next test.
class VirtualPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        control = CreateFileA(VIRTUAL_PRINTER_CONTROL_PATH, GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
        // If the control device cannot be opened, the test stops here and TearDown skips the
        // driver reset.
        ASSERT_NE(INVALID_HANDLE_VALUE, control) << "the driver is not installed";
        ASSERT_TRUE(ApplyState("default"));
        ASSERT_TRUE(WaitForPrinters(1));
        SetPrinterTarget(&g_printer);
    }
    void TearDown() override {
        ClosePrinterDevice(&g_printer);
        if (control != INVALID_HANDLE_VALUE) {
            ApplyState("default");
            WaitForPrinters(1);
            CloseHandle(control);
        }
    }

    // Sends a synchronous control request on the control handle and reports only success; the byte
    // count returned is discarded, and const is cast away because DeviceIoControl takes a
    // non-const input pointer.
    bool Control(DWORD code, const void* input, DWORD inputSize, void* output = nullptr,
                 DWORD outputSize = 0) {
        DWORD returned = 0;
        return DeviceIoControl(control, code, const_cast<void*>(input), inputSize, output,
                               outputSize, &returned, nullptr) != FALSE;
    }
    bool ApplyState(const char* name) {
        VirtualPrinterStateName record = {};
        // Longer names are cut to fit, and the zeroed record keeps the last byte as the
        // terminator.
        strncpy(record.name, name, sizeof record.name - 1);
        return Control(VIRTUAL_PRINTER_APPLY_STATE, &record, sizeof record);
    }
    // A failed read is recorded as a test failure but does not stop the test; a zeroed state is
    // returned instead.
    FirmwareState GetState(int32_t device = 0) {
        FirmwareState state = {};
        VirtualPrinterDevice record = {device};
        EXPECT_TRUE(
            Control(VIRTUAL_PRINTER_GET_STATE, &record, sizeof record, &state, sizeof state));
        return state;
    }
    void SetState(const FirmwareState& state, int32_t device = 0) {
        auto record = std::make_unique<VirtualPrinterStateRecord>();
        record->device = device;
        record->state = state;
        ASSERT_TRUE(Control(VIRTUAL_PRINTER_SET_STATE, record.get(), sizeof *record));
    }
    bool AddFault(const FaultRule& rule, int32_t device = 0) {
        auto record = std::make_unique<VirtualPrinterFaultRecord>();
        record->device = device;
        record->rule = rule;
        return Control(VIRTUAL_PRINTER_ADD_FAULT, record.get(), sizeof *record);
    }
    // For control codes whose only input is the device index.
    bool ForDevice(DWORD code, int32_t device = 0) {
        VirtualPrinterDevice record = {device};
        return Control(code, &record, sizeof record);
    }
    std::unique_ptr<VirtualPrinterLog> ReadLog(int32_t device = 0) {
        auto log = std::make_unique<VirtualPrinterLog>();
        VirtualPrinterDevice record = {device};
        EXPECT_TRUE(
            Control(VIRTUAL_PRINTER_READ_LOG, &record, sizeof record, log.get(), sizeof *log));
        return log;
    }
    // The plugged flag is sent as 1 or 0.
    bool SetPlugged(int32_t device, bool plugged) {
        VirtualPrinterPlug record = {device, plugged ? 1 : 0};
        return Control(VIRTUAL_PRINTER_SET_PLUGGED, &record, sizeof record);
    }

    HANDLE control = INVALID_HANDLE_VALUE;
};

// Builds a rule for one request number; the reply bytes are copied without a terminator and their
// length is taken with strlen, so with the default no bytes are copied.
FaultRule Rule(int32_t request, FaultKind kind, const char* bytes = "") {
    FaultRule rule = {};
    rule.request = request;
    rule.value = -1;
    rule.kind = kind;
    rule.times = -1;
    rule.length = static_cast<uint32_t>(strlen(bytes));
    memcpy(rule.bytes, bytes, rule.length);
    return rule;
}

// Exactly one interface must be listed, with the expected path (compared in lowercase) and
// hardware ids in order; the device link must then open both of its handles.
TEST_F(VirtualPrinter, DiscoveryFindsTheChildWithItsUsbPathAndHardwareIds) {
    std::vector<ListedPrinter> printers = ListPrinters();
    ASSERT_EQ(1u, printers.size());
    EXPECT_EQ(Lower(kFirstPath), Lower(printers[0].path));
    EXPECT_EQ((std::vector<std::string>{kFirstHardwareId, kSecondHardwareId}),
              printers[0].hardwareIds);
    EXPECT_NE(0, OpenPrinterDevice(&g_printer));
    EXPECT_TRUE(IsPrinterHandleOpen(g_printer.requestHandle));
    EXPECT_TRUE(IsPrinterHandleOpen(g_printer.spareHandle));
}

// The status reply in the named states, as the panel reads it.
TEST_F(VirtualPrinter, StatusReplyFollowsTheNamedState) {
    struct Case {
        const char* state;
        const char* reply;
    };
    const Case cases[] = {
        {"default", "CODE=000000,302008,301000\r\n"},
        {"healthy", "CODE=000000\r\n"},
        {"jammed", "CODE=200200,302008,301000\r\n"},
        {"cover-open", "CODE=201000,302008,301000\r\n"},
        {"toner-out", "CODE=204008,301000\r\n"},
    };
    // Each state is applied, the bus is awaited and the link is reopened before asking for status.
    // The reply must equal both the literal and statusKey=statusCodes from the state read back
    // from the driver.
    for (const Case& c : cases) {
        ASSERT_TRUE(ApplyState(c.state)) << c.state;
        ASSERT_TRUE(WaitForPrinters(1)) << c.state;
        ASSERT_NE(0, OpenPrinterDevice(&g_printer)) << c.state;
        char reply[1024] = {};
        // One byte less than the buffer is requested, and the reply is compared only over the
        // received count.
        uint32_t received = SendVendorRequest(&g_printer, 9, 0, sizeof reply - 1, reply);
        EXPECT_EQ(std::string(c.reply), std::string(reply, received)) << c.state;
        FirmwareState state = GetState();
        EXPECT_EQ(std::string(state.statusKey) + "=" + state.statusCodes + "\r\n",
                  std::string(reply, received))
            << c.state;
    }
    // An unknown state name must be refused.
    EXPECT_FALSE(ApplyState("on-fire"));
}

// Every kind of reply, compared byte for byte with the firmware model run
// here on the state read back from the driver: the driver's own formatter
// must write what the C runtime writes, also for large and negative numbers.
TEST_F(VirtualPrinter, RepliesMatchTheFirmwareModelByteForByte) {
    // The state is read back, changed where formatting is hardest, and written back before the
    // link is opened.
    FirmwareState state = GetState();
    state.countColorPrint = 2000000000;  // COUNTTOTAL needs 64 bits
    state.countMonoPrint = 2000000000;
    state.adjImage = -5;
    state.tonerType[TONER_C] = 5;  // two digits: "05"
    strcpy(state.versionController, "V2.10.3-LONG-VERSION-TEXT-CUT");
    SetState(state);
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));

    struct Case {
        uint8_t request;
        uint16_t value;
        uint16_t length;
    };
    const Case cases[] = {
        {9, 0, 1024},       {9, 0, 7},  // cut by the host's length
        {13, 0x0100, 1024}, {13, 0x0200, 1024}, {13, 0x0300, 1024}, {13, 0x0400, 1024}, {20, 0, 4},
        {53, 0, 4},         {80, 0, 4},         {21, 0x0600, 4},    {27, 0x2000, 4},  // refused
        {14, 0x0200, 4},    {20, 5, 4},  // a reading with a value: no bytes
    };
    // Before each case the model is reset and loaded with the driver's current state, so both
    // start equal. After the request the driver's state must match the model's byte for byte, so
    // any change a request makes must happen in both alike.
    Firmware* model = new Firmware;
    for (const Case& c : cases) {
        FirmwareReset(model);
        model->state = GetState();
        uint8_t expected[1024] = {};
        int32_t expectedLength = FirmwareAnswer(model, c.request, c.value, expected, c.length);
        uint8_t reply[1024] = {};
        uint32_t received = SendVendorRequest(&g_printer, c.request, c.value, c.length, reply);
        // A negative expected length stops the test before it is cast to unsigned for the
        // comparison.
        ASSERT_GE(expectedLength, 0);
        EXPECT_EQ(static_cast<uint32_t>(expectedLength), received) << int(c.request);
        // Exactly c.length bytes are compared; both buffers start zeroed, so any bytes past the
        // reply must match as zero too.
        EXPECT_EQ(0, memcmp(expected, reply, c.length))
            << int(c.request) << ": " << std::string(reinterpret_cast<char*>(reply), received);
        FirmwareState after = GetState();
        EXPECT_EQ(0, memcmp(&model->state, &after, sizeof after)) << int(c.request);
    }
    delete model;

    char reply[1024] = {};
    SendVendorRequest(&g_printer, 13, 0x0200, sizeof reply - 1, reply);
    // The two counters of 2,000,000,000 sum to 4,000,000,000, which is above the 32-bit signed
    // maximum of 2,147,483,647.
    EXPECT_NE(nullptr, strstr(reply, "\r\nCOUNTTOTAL=4000000000\r\n")) << reply;
    SendVendorRequest(&g_printer, 13, 0x0400, sizeof reply - 1, reply);
    // The -5 set above must appear with its sign.
    EXPECT_NE(nullptr, strstr(reply, "\r\nADJIMAGE=-5\r\n")) << reply;
}

TEST_F(VirtualPrinter, CommandsAndSettingsChangeThePrinterAndAreLogged) {
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));
    // The log is cleared after opening, so only the three commands below are counted.
    ASSERT_TRUE(ForDevice(VIRTUAL_PRINTER_CLEAR_LOG));
    const int32_t calibrations = GetState().calibrationCount;
    EXPECT_TRUE(SendCalibration(&g_printer));
    EXPECT_TRUE(WriteTopAdjustment(&g_printer, 27, -3));
    int32_t timeout = 0;
    EXPECT_TRUE(ReadGdiTimeout(&g_printer, &timeout));
    EXPECT_EQ(6, timeout);

    FirmwareState state = GetState();
    // Calibration adds exactly one to the count, and the top adjustment of -3 is stored as -3 + 15
    // = 12.
    EXPECT_EQ(calibrations + 1, state.calibrationCount);
    EXPECT_EQ(12, state.adjTopPlain);  // stored with +15

    // The expected log entries, in send order: request, value, length and result.
    const RequestLogEntry expected[] = {{18, 0x0000, 4, 4}, {27, 0x0C00, 4, 4}, {20, 0, 4, 4}};
    std::unique_ptr<VirtualPrinterLog> log = ReadLog();
    ASSERT_EQ(3, log->logCount);
    // logCount and requestsTotal must both be 3, so nothing else reached the printer after the
    // clear.
    EXPECT_EQ(3, log->requestsTotal);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i].request, log->log[i].request) << i;
        EXPECT_EQ(expected[i].value, log->log[i].value) << i;
        EXPECT_EQ(expected[i].length, log->log[i].length) << i;
        EXPECT_EQ(expected[i].result, log->log[i].result) << i;
    }
}

// Three rules each break a different request; every call must fail and leave its output untouched
// (77 and 9 stay as they were). After the rules are cleared, all three succeed and the variant
// reads 1.
TEST_F(VirtualPrinter, FaultRulesReachTheDeviceLinkUntilCleared) {
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));
    ASSERT_TRUE(AddFault(Rule(20, FAULT_STALL)));
    ASSERT_TRUE(AddFault(Rule(18, FAULT_REPLY_BYTES, "NG")));
    ASSERT_TRUE(AddFault(Rule(80, FAULT_NO_REPLY)));
    int32_t timeout = 77;
    EXPECT_FALSE(ReadGdiTimeout(&g_printer, &timeout));
    EXPECT_EQ(77, timeout);
    EXPECT_FALSE(SendCalibration(&g_printer));
    uint8_t variant = 9;
    EXPECT_FALSE(ReadPrinterVariant(&g_printer, &variant));

    ASSERT_TRUE(ForDevice(VIRTUAL_PRINTER_CLEAR_FAULTS));
    EXPECT_TRUE(ReadGdiTimeout(&g_printer, &timeout));
    EXPECT_TRUE(SendCalibration(&g_printer));
    EXPECT_TRUE(ReadPrinterVariant(&g_printer, &variant));
    EXPECT_EQ(1, variant);
}

TEST_F(VirtualPrinter, UnpluggedBetweenTwoRequestsTheSecondFailsAndAfterReplugItWorks) {
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));
    char reply[1024] = {};
    EXPECT_NE(0u, SendVendorRequest(&g_printer, 9, 0, sizeof reply, reply));

    // After unplugging, the still-open link gets 0 bytes back at once; once the bus lists no
    // printers, opening must fail.
    ASSERT_TRUE(SetPlugged(0, false));
    EXPECT_EQ(0u, SendVendorRequest(&g_printer, 9, 0, sizeof reply, reply));
    ASSERT_TRUE(WaitForPrinters(0));
    EXPECT_EQ(0, OpenPrinterDevice(&g_printer));

    // Plugging back in brings the printer back, and a fresh open then works.
    ASSERT_TRUE(SetPlugged(0, true));
    ASSERT_TRUE(WaitForPrinters(1));
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));
    EXPECT_NE(0u, SendVendorRequest(&g_printer, 9, 0, sizeof reply, reply));
}

// A fault rule that pulls the cable: the request fails and the child leaves
// the bus as in a surprise removal.
TEST_F(VirtualPrinter, UnplugRuleRemovesThePrinterFromTheBus) {
    // A status request made before the rule fires still gets a reply; request 13 returns nothing,
    // and so does the status request after it, because the printer has left the bus.
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));
    ASSERT_TRUE(AddFault(Rule(13, FAULT_UNPLUG)));
    uint8_t reply[1024] = {};
    EXPECT_NE(0u, SendVendorRequest(&g_printer, 9, 0, sizeof reply, reply));
    EXPECT_EQ(0u, SendVendorRequest(&g_printer, 13, 0x0100, sizeof reply, reply));
    EXPECT_EQ(0u, SendVendorRequest(&g_printer, 9, 0, sizeof reply, reply));
    EXPECT_TRUE(WaitForPrinters(0));
    EXPECT_EQ(0, OpenPrinterDevice(&g_printer));
}

TEST_F(VirtualPrinter, SecondPrinterOnTheBusIsListedAndUsedWhenTheFirstIsGone) {
    // The second printer is added with its own serial; the driver reports it at index 1, and
    // SetupAPI then lists both paths, first printer first.
    VirtualPrinterNewPrinter printer = {};
    strcpy(printer.serial, "OR44C7F3A09999");
    int32_t index = -1;
    ASSERT_TRUE(
        Control(VIRTUAL_PRINTER_ADD_PRINTER, &printer, sizeof printer, &index, sizeof index));
    EXPECT_EQ(1, index);
    ASSERT_TRUE(WaitForPrinters(2));
    std::vector<std::string> paths;
    for (const ListedPrinter& listed : ListPrinters()) {
        paths.push_back(Lower(listed.path));
    }
    EXPECT_EQ((std::vector<std::string>{Lower(kFirstPath), Lower(kSecondPath)}), paths);

    // The device link takes the first printer it meets.
    ASSERT_TRUE(ForDevice(VIRTUAL_PRINTER_CLEAR_LOG, 0));
    ASSERT_TRUE(ForDevice(VIRTUAL_PRINTER_CLEAR_LOG, 1));
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));
    uint8_t reply[1024] = {};
    EXPECT_NE(0u, SendVendorRequest(&g_printer, 9, 0, sizeof reply, reply));
    // One request on printer 0 and none on printer 1 show that the link took the first printer.
    EXPECT_EQ(1, ReadLog(0)->requestsTotal);
    EXPECT_EQ(0, ReadLog(1)->requestsTotal);

    // With printer 0 unplugged, reopening must reach printer 1: its count becomes 1, while printer
    // 0 stays at 1.
    ASSERT_TRUE(SetPlugged(0, false));
    ASSERT_TRUE(WaitForPrinters(1));
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));
    char text[64] = {};
    SendVendorRequest(&g_printer, 13, 0x0300, sizeof text - 1, text);
    EXPECT_EQ(1, ReadLog(1)->requestsTotal);
    EXPECT_EQ(1, ReadLog(0)->requestsTotal);
}

// The control interface refuses what it cannot do, and changes nothing.
TEST_F(VirtualPrinter, ControlRequestsOutsideTheBusAreRefused) {
    // Device index 1 does not exist on the one-printer bus, and neither do -1 or 8.
    VirtualPrinterDevice missing = {1};
    FirmwareState state = {};
    EXPECT_FALSE(
        Control(VIRTUAL_PRINTER_GET_STATE, &missing, sizeof missing, &state, sizeof state));
    EXPECT_FALSE(ForDevice(VIRTUAL_PRINTER_CLEAR_LOG, -1));
    EXPECT_FALSE(SetPlugged(8, false));
    // An input of 2 bytes, shorter than the device record, must be refused.
    EXPECT_FALSE(Control(VIRTUAL_PRINTER_GET_STATE, &missing, 2, &state, sizeof state));
    EXPECT_FALSE(Control(VirtualPrinterControlCode(0x9FF), nullptr, 0));
    // Fills all FIRMWARE_FAULT_SLOTS slots; one more rule must be refused, and the bus must still
    // list one printer.
    for (int i = 0; i < FIRMWARE_FAULT_SLOTS; ++i) {
        ASSERT_TRUE(AddFault(Rule(85, FAULT_STALL))) << i;
    }
    EXPECT_FALSE(AddFault(Rule(85, FAULT_STALL)));
    EXPECT_EQ(1u, ListPrinters().size());
}

}  // namespace
