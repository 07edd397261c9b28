// The device link over the system's own SetupAPI and driver: with no Orvane
// attached (as under Wine here) every path ends closed and quiet.
#include <gtest/gtest.h>

#include <string.h>

#include "device/printer_connection.h"
#include "device/vendor_request.h"

namespace {

TEST(SystemPlatform, NoAttachedPrinterOpensNothingAndSendsNothing) {
    SetPrinterTarget();
    EXPECT_EQ(0, OpenPrinterDevice());
    EXPECT_FALSE(IsPrinterHandleOpen(GetPrinterConnection()->requestHandle));
    EXPECT_FALSE(IsPrinterHandleOpen(GetPrinterConnection()->spareHandle));

    unsigned char reply[16];
    memset(reply, 0x77, sizeof(reply));
    EXPECT_EQ(0u, SendVendorRequest(9, 0, sizeof(reply), reply));
    for (unsigned char byte : reply) {
        EXPECT_EQ(0x77, byte);
    }
    EXPECT_EQ(1, ClosePrinterDevice());
}

}  // namespace
