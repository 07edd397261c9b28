// How values travel to the printer and how its replies are judged.
#include <gtest/gtest.h>

#include "model/request_values.h"

namespace {

// Only 'O', 'K' and a zero byte at the start count as an acknowledgement, and the fourth byte is
// ignored. A buffer that is still all zero means no reply came.
TEST(Acknowledgement, OnlyOKFollowedByAZeroByteCounts) {
    struct Case {
        uint8_t reply[4];
        bool acknowledged;
        const char* what;
    };
    const Case cases[] = {
        {{'O', 'K', 0, 0}, true, "OK and zeros"},
        {{'O', 'K', 0, 'x'}, true, "OK, zero and one more byte"},
        {{'O', 'K', 'X', 0}, false, "OKX"},
        {{'o', 'k', 0, 0}, false, "lower case"},
        {{'O', 0, 0, 0}, false, "O alone"},
        {{0, 0, 0, 0}, false, "nothing came (buffer still zero)"},
        {{'N', 'G', 0, 0}, false, "NG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.acknowledged, IsAcknowledged(c.reply)) << c.what;
    }
}

// Four bytes are read least significant first as a signed value, so all 0xFF gives -1. A short
// reply relies on the caller having zeroed the buffer.
TEST(Reading, IsLittleEndianAndShortRepliesLeaveTheHighBytesZero) {
    const uint8_t full[4] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(0x12345678, DecodeReading(full));
    const uint8_t twoBytes[4] = {0x34, 0x12, 0, 0};  // 2 bytes into a zeroed buffer
    EXPECT_EQ(0x1234, DecodeReading(twoBytes));
    const uint8_t oneByte[4] = {0x07, 0, 0, 0};
    EXPECT_EQ(7, DecodeReading(oneByte));
    const uint8_t allOnes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(-1, DecodeReading(allOnes));
}

// A setting's low byte travels in the high byte, so 300 (0x12C) keeps only 0x2C and 0x100 sends 0.
// The top/left adjustment adds 15 before shifting (-15 to 0x0000, 25 to 0x2800), and 241 becomes
// 256, whose shift overflows 16 bits to 0. The transfer adjustment adds 8.
TEST(Encoding, SettingsAndAdjustmentsTravelInTheHighByte) {
    struct Case {
        uint16_t (*encode)(int32_t);
        int32_t input;
        uint16_t wire;
        const char* what;
    };
    const Case cases[] = {
        {EncodeSetting, 0, 0x0000, "off"},
        {EncodeSetting, 1, 0x0100, "on"},
        {EncodeSetting, 6, 0x0600, "GDI timeout choice 6"},
        {EncodeSetting, 30, 0x1E00, "30 minutes"},
        {EncodeSetting, 300, 0x2C00, "energy save 300 keeps its low byte"},
        {EncodeSetting, 0x100, 0x0000, "warning read back as 0x100"},
        {EncodeSetting, -1, 0xFF00, "negative setting"},
        {EncodeTopLeftAdjustment, -15, 0x0000, "top -15"},
        {EncodeTopLeftAdjustment, 0, 0x0F00, "top 0"},
        {EncodeTopLeftAdjustment, 15, 0x1E00, "top +15"},
        {EncodeTopLeftAdjustment, 25, 0x2800, "top 25 read back out of range"},
        {EncodeTransferAdjustment, -8, 0x0000, "transfer -8"},
        {EncodeTransferAdjustment, 0, 0x0800, "transfer 0"},
        {EncodeTransferAdjustment, 7, 0x0F00, "transfer +7"},
        {EncodeTopLeftAdjustment, 241, 0x0000, "cut to 16 bits"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.wire, c.encode(c.input)) << c.what;
    }
}

// For settings 0 to 2 the value is written as setting times 256 and true is returned. Any other
// setting returns false and leaves the value untouched, as the 0xABCD check shows.
TEST(Encoding, TemperatureOutsideZeroToTwoSendsNothing) {
    for (int32_t setting = -1; setting <= 3; ++setting) {
        uint16_t value = 0xABCD;
        const bool sent = EncodeTemperature(setting, &value);
        EXPECT_EQ(setting >= 0 && setting <= 2, sent) << setting;
        EXPECT_EQ(sent ? setting * 256 : 0xABCD, value) << setting;
    }
}

// 256 + 9 checks that numbers above 255 are not wrapped down to the status request 9. The 256
// numbers below that must hold exactly 71 known requests.
TEST(Catalogue, KnowsEveryRequestItSendsAndNoOther) {
    const uint32_t unused[] = {0, 8, 10, 11, 12, 31, 38, 79, 86, 255, 256 + 9};
    for (uint32_t request : unused) {
        EXPECT_FALSE(IsCatalogueRequest(request)) << request;
    }
    int known = 0;
    for (uint32_t request = 0; request < 256; ++request) {
        known += IsCatalogueRequest(request) ? 1 : 0;
    }
    EXPECT_EQ(1 + 18 + 6 + 40 + 6, known);  // 9; 13-30; 32-37; 39-78; 80-85
}

// Each of the 256 request numbers is compared with the hand-written list, which catches a wrong
// number that the count alone could miss.
TEST(Catalogue, EveryRequestNumberIsKnownExactlyWhenTheCatalogueListsIt) {
    // One by one from the catalogue's rows: 10-12, 31, 38 and 79 are unused.
    const uint32_t listed[] = {
        9,                                                           // status
        13,                                                          // information texts
        14, 15, 16, 17, 18, 19,                                      // Panel tab
        20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,                  // User Service
        32, 33, 34, 35, 36, 37,                                      // transfer power
        39,                                                          // test patterns
        40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54,  // Service Mode
        55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68,      // replacement counters
        69, 70, 71, 72, 73, 74, 75, 76, 77, 78,                      // application counters
        80,                                                          // printer variant
        81, 82, 83, 84,                                              // service counters
        85,                                                          // image refresh
    };
    bool isListed[256] = {};
    for (uint32_t request : listed) {
        isListed[request] = true;
    }
    for (uint32_t request = 0; request < 256; ++request) {
        EXPECT_EQ(isListed[request], IsCatalogueRequest(request)) << "request " << request;
    }
}

}  // namespace
