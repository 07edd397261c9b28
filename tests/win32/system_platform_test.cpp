// The device link over the system's own SetupAPI and driver: with no Orvane
// attached (as under Wine here) every path ends closed and quiet.
#include <gtest/gtest.h>

#include <string.h>

#include "device/printer_connection.h"
#include "device/vendor_request.h"

// The connection the tests open and close, as a window borrows the program's.
static PrinterConnection g_printer;

namespace {

TEST(SystemPlatform, NoAttachedPrinterOpensNothingAndSendsNothing) {
    SetPrinterTarget(&g_printer);
    EXPECT_EQ(0, OpenPrinterDevice(&g_printer));
    EXPECT_FALSE(IsPrinterHandleOpen(g_printer.requestHandle));
    EXPECT_FALSE(IsPrinterHandleOpen(g_printer.spareHandle));

    unsigned char reply[16];
    memset(reply, 0x77, sizeof(reply));
    EXPECT_EQ(0u, SendVendorRequest(&g_printer, 9, 0, sizeof(reply), reply));
    for (unsigned char byte : reply) {
        EXPECT_EQ(0x77, byte);
    }
    EXPECT_EQ(1, ClosePrinterDevice(&g_printer));
}

}  // namespace
