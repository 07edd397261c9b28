// The device link over the emulated printing-class bus: discovery, opening,
// closing and the vendor request transport, with the bus's bookkeeping read
// back after every path. The transport tests also run against the virtual
// printer driver (printer_backend.h), through the real system.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "device/device_platform.h"
#include "device/printer_connection.h"
#include "device/vendor_request.h"
#include "printer_backend.h"

// The connection the tests open and close, as a window borrows the program's.
static PrinterConnection g_printer;

namespace {

#ifndef TELVANE_DRIVER_BACKEND

// Hardware-id lists for discovery. The cases below show a lower-case id still matches, but an id
// one character short or one with a revision suffix does not, so only the whole id, ignoring case,
// counts.
const char* const kOtherIds[] = {"USB\\VID_04B8&PID_0005", "USBPRINT\\OTHERPRINTER"};
const char* const kLowerCaseIds[] = {"usb\\vid_7f3a&pid_5d21"};
const char* const kPrefixOnlyIds[] = {"USB\\VID_7F3A&PID_5D2"};
const char* const kWithRevisionOnlyIds[] = {"USB\\VID_7F3A&PID_5D21&REV_0100"};

class DeviceLink : public ::testing::Test {
protected:
    // Any connection left over is closed first, then the bus and the record of emulated calls are
    // reset before the new target is set.
    void SetUp() override {
        ClosePrinterDevice(&g_printer);
        bus = EmulatedBus();
        BusReset(bus);
        ResetEmulatedCalls();
        SetPrinterTarget(&g_printer);
    }
    void TearDown() override { ClosePrinterDevice(&g_printer); }

    // Nothing of a search may outlive it, whatever its outcome.
    void ExpectSearchReleasedEverything() {
        // Both open device sets and live allocations must be back to zero after a search.
        EXPECT_EQ(0, BusOpenSets(bus));
        EXPECT_EQ(0, bus->liveAllocations);
    }
    void ExpectClosed() {
        // Closed means the bus holds no open handle and neither handle of the connection is open.
        EXPECT_EQ(0, BusOpenHandles(bus));
        EXPECT_FALSE(IsPrinterHandleOpen(g_printer.requestHandle));
        EXPECT_FALSE(IsPrinterHandleOpen(g_printer.spareHandle));
    }
    Firmware* OrvaneFirmware(int device = 0) { return &bus->devices[device].firmware; }

    VirtualBus* bus = nullptr;
};

TEST_F(DeviceLink, SetPrinterTargetWritesTheHardwareIdAndLeavesTheHandles) {
    PrinterConnection* connection = &g_printer;
    // Filling deviceId with 'x' first proves SetPrinterTarget writes the whole id and its
    // terminator, not just part of it.
    memset(connection->deviceId, 'x', sizeof(connection->deviceId));
    HANDLE before = connection->requestHandle;
    SetPrinterTarget(&g_printer);
    EXPECT_STREQ("USB\\VID_7F3A&PID_5D21", connection->deviceId);
    EXPECT_EQ(before, connection->requestHandle);
}

TEST_F(DeviceLink, OpensThePrinterWithTheDriverInterfaceAndTwoReadWriteHandles) {
    BusAddOrvane(bus);
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));

    const EmulatedCallRecord* calls = EmulatedCalls();
    EXPECT_TRUE(IsEqualGUID(kUsbPrintInterfaceClass, calls->classGuid));
    EXPECT_EQ(0x12u, calls->classFlags);
    EXPECT_FALSE(calls->classEnumeratorGiven);
    EXPECT_EQ(5u, calls->detailSizeSet);
    // Opening makes two create calls with read and write access and shared read and write, giving
    // two different handles that both count on device 0.
    EXPECT_EQ(2, calls->createCalls);
    EXPECT_EQ(static_cast<DWORD>(GENERIC_READ | GENERIC_WRITE), calls->createAccess);
    EXPECT_EQ(static_cast<DWORD>(FILE_SHARE_READ | FILE_SHARE_WRITE), calls->createShare);
    EXPECT_EQ(static_cast<DWORD>(OPEN_EXISTING), calls->createDisposition);
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL), calls->createFlags);

    PrinterConnection* connection = &g_printer;
    EXPECT_TRUE(IsPrinterHandleOpen(connection->requestHandle));
    EXPECT_TRUE(IsPrinterHandleOpen(connection->spareHandle));
    EXPECT_NE(connection->requestHandle, connection->spareHandle);
    EXPECT_EQ(2, bus->devices[0].openHandles);
    ExpectSearchReleasedEverything();

    // Closing returns 1 and sets both handles to INVALID_HANDLE_VALUE.
    EXPECT_EQ(1, ClosePrinterDevice(&g_printer));
    ExpectClosed();
    EXPECT_EQ(INVALID_HANDLE_VALUE, connection->requestHandle);
    EXPECT_EQ(INVALID_HANDLE_VALUE, connection->spareHandle);
    EXPECT_EQ(1, ClosePrinterDevice(&g_printer));  // closing a closed connection is harmless
}

// Which device of the bus gets opened, for bus layouts that a search meets.
struct BusLayoutCase {
    // Used as the name of each generated test.
    const char* name;
    std::vector<std::vector<std::string>> devices;  // empty list: no hardware-id property
    int openedDevice;                               // -1: the search finds nothing
};

class BusLayout : public DeviceLink, public ::testing::WithParamInterface<BusLayoutCase> {};

TEST_P(BusLayout, OpensTheFirstMatchingDevice) {
    const BusLayoutCase& layout = GetParam();
    for (size_t d = 0; d < layout.devices.size(); ++d) {
        std::string path = "\\\\?\\usb#device" + std::to_string(d);
        if (layout.devices[d].empty()) {
            BusAddDeviceWithoutHardwareId(bus, path.c_str());
            continue;
        }
        std::vector<const char*> ids;
        for (const std::string& id : layout.devices[d]) {
            // The pointers stay valid because the strings belong to the test parameter, which
            // outlives the open.
            ids.push_back(id.c_str());
        }
        BusAddDevice(bus, ids.data(), static_cast<int>(ids.size()), path.c_str());
    }

    int result = OpenPrinterDevice(&g_printer);
    ExpectSearchReleasedEverything();
    if (layout.openedDevice < 0) {
        EXPECT_EQ(0, result);
        ExpectClosed();
        return;
    }
    ASSERT_NE(0, result);
    // Only the chosen device may hold handles, two of them; every other device holds none.
    for (int d = 0; d < bus->deviceCount; ++d) {
        EXPECT_EQ(d == layout.openedDevice ? 2 : 0, bus->devices[d].openHandles) << "device " << d;
    }
}

const std::vector<std::string> kOrvane = {kOrvaneHardwareIds[0], kOrvaneHardwareIds[1]};

// For example, DeviceWithoutHardwareIdIsSkipped puts a device with no id at 0 and the printer at
// 1, so device 1 is opened. TwoPrintersTheFirstWins opens device 0.
INSTANTIATE_TEST_SUITE_P(
    Discovery, BusLayout,
    ::testing::Values(BusLayoutCase{"NoDevice", {}, -1},
                      BusLayoutCase{"OnlyTheOrvane", {kOrvane}, 0},
                      BusLayoutCase{"IdInLowerCase", {{kLowerCaseIds[0]}}, 0},
                      BusLayoutCase{"DeviceWithoutHardwareIdIsSkipped", {{}, kOrvane}, 1},
                      BusLayoutCase{"OnlyADeviceWithoutHardwareId", {{}}, -1},
                      BusLayoutCase{
                          "OtherPrinterFirst", {{kOtherIds[0], kOtherIds[1]}, kOrvane}, 1},
                      BusLayoutCase{"TwoPrintersTheFirstWins", {kOrvane, kOrvane}, 0},
                      BusLayoutCase{"IdPrefixIsNoMatch", {{kPrefixOnlyIds[0]}}, -1},
                      BusLayoutCase{"LongerIdIsNoMatch", {{kWithRevisionOnlyIds[0]}}, -1}),
    [](const ::testing::TestParamInfo<BusLayoutCase>& info) { return info.param.name; });

// Every way a search can fail ends with 0, no handle and nothing held.
struct FailureCase {
    const char* name;
    // Changes the bus after the printer has been added to it, and before the open.
    void (*inject)(VirtualBus* bus);
};

class SearchFailure : public DeviceLink, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SearchFailure, YieldsZeroAndLeavesNothingOpen) {
    BusAddOrvane(bus);
    GetParam().inject(bus);
    EXPECT_EQ(0, OpenPrinterDevice(&g_printer));
    ExpectClosed();
    ExpectSearchReleasedEverything();
}

INSTANTIATE_TEST_SUITE_P(
    Discovery, SearchFailure,
    ::testing::Values(
        FailureCase{"DeviceSetCannotBeMade", [](VirtualBus* b) { b->failDeviceSet = true; }},
        FailureCase{"InterfaceMissing", [](VirtualBus* b) { b->failInterface = true; }},
        FailureCase{"DetailUnreadable", [](VirtualBus* b) { b->failDetail = true; }},
        FailureCase{"PrinterUnplugged",
                    [](VirtualBus* b) { b->devices[0].firmware.unplugged = true; }},
        FailureCase{"FirstOpenFails", [](VirtualBus* b) { b->devices[0].failOpenMask = 1u; }},
        FailureCase{"SecondOpenFails", [](VirtualBus* b) { b->devices[0].failOpenMask = 2u; }},
        // Any property error other than a missing property ends the search,
        // even though a matching printer comes next.
        FailureCase{"PropertyErrorOnAnEarlierDevice",
                    [](VirtualBus* b) {
                        // Copying device 0 into slot 1 puts a matching printer after the failing
                        // one. Device 0's error is memory, not a missing property, so the search
                        // must stop there.
                        b->devices[1] = b->devices[0];
                        b->deviceCount = 2;
                        b->devices[0].propertyError = ERROR_NOT_ENOUGH_MEMORY;
                    }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(DeviceLink, PropertyThatGrowsBetweenSizeQueryAndReadIsReadAgain) {
    BusAddOrvane(bus);
    // The property grows by 3 bytes between the size query and the read. The open still succeeds,
    // and the growth counter drops to 0, which shows the larger property was read.
    bus->devices[0].propertyGrowth = 3;
    EXPECT_NE(0, OpenPrinterDevice(&g_printer));
    EXPECT_EQ(0, bus->devices[0].propertyGrowth);
    ExpectSearchReleasedEverything();
}

TEST_F(DeviceLink, OpeningAgainClosesTheEarlierConnectionFirst) {
    BusAddOrvane(bus);
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));
    ASSERT_NE(0, OpenPrinterDevice(&g_printer));
    // The second open leaves 2 live handles, not 4, but 4 opens were tried: the first pair was
    // closed before the new pair was made.
    EXPECT_EQ(2, BusOpenHandles(bus));
    EXPECT_EQ(4, bus->devices[0].opensTried);

    // A failing open after a good one leaves nothing of either behind.
    bus->devices[0].failOpenMask = 1u << 4;
    EXPECT_EQ(0, OpenPrinterDevice(&g_printer));
    ExpectClosed();
}

#endif  // TELVANE_DRIVER_BACKEND

// Transport ----------------------------------------------------------------

class Transport : public ::testing::Test {
protected:
    void SetUp() override {
        // Closes any leftover connection, resets the backend and opens fresh. The log is cleared
        // last so the open's own requests are not counted.
        ClosePrinterDevice(&g_printer);
        ASSERT_TRUE(BackendReset());
        SetPrinterTarget(&g_printer);
        ASSERT_NE(0, OpenPrinterDevice(&g_printer));
        ASSERT_TRUE(BackendClearLog());
    }
    void TearDown() override { ClosePrinterDevice(&g_printer); }
    RequestLogEntry LastRequest() {
        std::unique_ptr<BackendLog> log = BackendReadLog();
        // Returns a value-initialised entry when nothing has been logged yet.
        return log->logCount > 0 ? log->log[log->logCount - 1] : RequestLogEntry{};
    }
};

TEST_F(Transport, SendsOnlyTheLowBitsOfRequestValueAndLength) {
    struct Case {
        uint32_t request, value, length;
        uint8_t wireRequest;
        uint16_t wireValue, wireLength;
    };
    // Only the low bits reach the wire: request 0x114 is sent as 20 (0x14), value 0x10400 as
    // 0x0400, and length 0x10004 as 4.
    const Case cases[] = {
        {9, 0x0000, 1024, 9, 0x0000, 1024},
        {13, 0x0100, 1024, 13, 0x0100, 1024},
        {13, 0x10400, 1024, 13, 0x0400, 1024},      // value above 0xFFFF
        {0x114, 0, 4, 20, 0, 4},                    // request above 255
        {20, 0xFFFFFFFFu, 0x10004, 20, 0xFFFF, 4},  // length above 0xFFFF
    };
    for (const Case& c : cases) {
        uint8_t reply[1024] = {};
        SendVendorRequest(&g_printer, c.request, c.value, c.length, reply);
        const RequestLogEntry entry = LastRequest();
        EXPECT_EQ(c.wireRequest, entry.request) << "request " << c.request;
        EXPECT_EQ(c.wireValue, entry.value) << "value " << c.value;
        // The driver logs the reply length it was given: the output size.
        EXPECT_EQ(c.wireLength, entry.length) << "length " << c.length;
#ifndef TELVANE_DRIVER_BACKEND
        EXPECT_EQ(static_cast<DWORD>(IOCTL_USBPRINT_VENDOR_GET_COMMAND),
                  EmulatedCalls()->ioControlCode);
        // The emulated driver call gets 3 bytes of input, and its output size is the truncated
        // reply length.
        EXPECT_EQ(3u, EmulatedCalls()->ioInputSize);
        EXPECT_EQ(c.wireLength, EmulatedCalls()->ioOutputSize);
#endif
    }
}

TEST_F(Transport, ShortReplyLeavesTheRestOfTheBufferAsTheCallerLeftIt) {
    FirmwareState state = BackendGetState();
    // The reply bytes arrive as 0x01 first and 0x04 fourth, and the return value is the four bytes
    // received.
    state.gdiTimeout = 0x04030201;
    ASSERT_TRUE(BackendSetState(state));
    uint8_t reply[64];
    memset(reply, 0xCC, sizeof(reply));
    ASSERT_EQ(4u, SendVendorRequest(&g_printer, 20, 0, sizeof(reply), reply));
    EXPECT_EQ(0x01, reply[0]);
    EXPECT_EQ(0x04, reply[3]);
    // Every byte past the reply must keep the 0xCC the caller wrote there.
    for (size_t i = 4; i < sizeof(reply); ++i) {
        ASSERT_EQ(0xCC, reply[i]) << "byte " << i;
    }

    ASSERT_TRUE(BackendAddFault(BackendFaultRule(9, FAULT_SHORT_REPLY, 5)));
    memset(reply, 0xCC, sizeof(reply));
    // A five-byte short reply returns 5 and leaves byte 5 untouched.
    EXPECT_EQ(5u, SendVendorRequest(&g_printer, 9, 0, sizeof(reply), reply));
    EXPECT_EQ(0xCC, reply[5]);
}

TEST_F(Transport, ClosedConnectionSendsNothingAndTouchesNoByte) {
    ClosePrinterDevice(&g_printer);
    const uint32_t requests[] = {9, 13, 20, 80, 85};
    for (uint32_t request : requests) {
        uint8_t reply[1024];
        memset(reply, 0x5A, sizeof(reply));
        // With no open connection, each request returns 0, changes no byte of the buffer, and
        // sends nothing.
        EXPECT_EQ(0u, SendVendorRequest(&g_printer, request, 0, sizeof(reply), reply)) << request;
        for (size_t i = 0; i < sizeof(reply); ++i) {
            ASSERT_EQ(0x5A, reply[i]) << "request " << request << " byte " << i;
        }
    }
    EXPECT_EQ(0, BackendReadLog()->requestsTotal);
}

TEST_F(Transport, FailedTransfersReturnZero) {
    uint8_t reply[4] = {};
    ASSERT_TRUE(BackendAddFault(BackendFaultRule(20, FAULT_NO_REPLY)));
    ASSERT_TRUE(BackendAddFault(BackendFaultRule(22, FAULT_STALL)));
    EXPECT_EQ(0u, SendVendorRequest(&g_printer, 20, 0, 4, reply));
    EXPECT_EQ(0u, SendVendorRequest(&g_printer, 22, 0, 4, reply));
    // Faults apply per request: request 24, which has no fault rule, still returns 4.
    EXPECT_EQ(4u, SendVendorRequest(&g_printer, 24, 0, 4, reply));
}

TEST_F(Transport, RequestsOutsideTheCatalogueNeverLeave) {
    // 256 + 31 has 31 in its low byte, which is also not a catalogue request.
    const uint32_t unused[] = {0, 10, 11, 12, 31, 38, 79, 86, 255, 256 + 31};
    for (uint32_t request : unused) {
        uint8_t reply[4] = {};
        EXPECT_EQ(0u, SendVendorRequest(&g_printer, request, 0, sizeof(reply), reply)) << request;
    }
    EXPECT_EQ(0, BackendReadLog()->requestsTotal);
}

TEST_F(Transport, UnpluggedPrinterFailsEveryRequestAndCannotBeOpenedAgain) {
    uint8_t reply[1024] = {};
    ASSERT_TRUE(BackendAddFault(BackendFaultRule(13, FAULT_UNPLUG)));
    // The request before the unplug still succeeds. From the faulted request 13 onward, every
    // request fails and the printer cannot be opened again, leaving no handles.
    EXPECT_NE(0u, SendVendorRequest(&g_printer, 9, 0, sizeof(reply), reply));
    EXPECT_EQ(0u, SendVendorRequest(&g_printer, 13, 0x0100, sizeof(reply), reply));
    EXPECT_EQ(0u, SendVendorRequest(&g_printer, 9, 0, sizeof(reply), reply));
    EXPECT_EQ(0, OpenPrinterDevice(&g_printer));
    EXPECT_FALSE(IsPrinterHandleOpen(g_printer.requestHandle));
    EXPECT_FALSE(IsPrinterHandleOpen(g_printer.spareHandle));
#ifndef TELVANE_DRIVER_BACKEND
    EXPECT_EQ(0, BusOpenHandles(EmulatedBus()));
#endif
}

TEST_F(Transport, SettingWrittenThroughTheLinkComesBackInTheAdjustmentReply) {
    uint8_t ack[4] = {};
    // A top plain setting of -3 is sent as (-3 + 15) * 256 = 0x0C00, and the acknowledgement's
    // first three bytes are "OK" and a zero.
    ASSERT_EQ(4u, SendVendorRequest(&g_printer, 27, (-3 + 15) * 256, 4, ack));
    EXPECT_EQ(0, memcmp(ack, "OK\0", 3));

    char reply[1024] = {};
    // Leaving the last byte of the buffer zero gives strstr a terminated string.
    uint32_t received = SendVendorRequest(&g_printer, 13, 0x0400, sizeof(reply) - 1, reply);
    ASSERT_GT(received, 0u);
    // The adjustment reply holds the stored value 12, not the -3 the page would show.
    EXPECT_NE(nullptr, strstr(reply, "\r\nADJTOPPLAIN=12\r\n")) << reply;
}

}  // namespace
