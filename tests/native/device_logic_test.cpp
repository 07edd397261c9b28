// Windows-free pieces of the device link: the driver input bytes and the
// hardware-id list walk.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "device/hardware_id.h"
#include "device/vendor_input.h"

namespace {

// BuildVendorInput packs three bytes: the low byte of the request, then the low 16 bits of the
// value, low byte first; e.g. request 0x1FF with value 0x12345 gives FF 45 23.
TEST(VendorInput, CarriesTheLowBitsOfRequestAndValueLeastSignificantByteFirst) {
    struct Case {
        uint32_t request, value;
        uint8_t bytes[3];
    };
    const Case cases[] = {
        {9, 0x0000, {9, 0x00, 0x00}},           {13, 0x0100, {13, 0x00, 0x01}},
        {27, 0x1E00, {27, 0x00, 0x1E}},         {0x1FF, 0x12345, {0xFF, 0x45, 0x23}},
        {256, 0xFFFFFFFFu, {0x00, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        // Prefilled with 0xAA so that a byte the builder skipped would fail the comparison.
        uint8_t input[VENDOR_INPUT_SIZE] = {0xAA, 0xAA, 0xAA};
        BuildVendorInput(c.request, c.value, input);
        EXPECT_EQ(0, memcmp(c.bytes, input, 3)) << "request " << c.request << " value " << c.value;
    }
}

// A property buffer as the device link allocates it: the reported bytes and
// zero bytes after them.
std::vector<char> Property(const std::string& bytes) {
    std::vector<char> buffer(bytes.begin(), bytes.end());
    // Two zeros after the bytes, so even an unterminated list finds a terminator and an empty
    // entry just past the reported size.
    buffer.push_back('\0');
    buffer.push_back('\0');
    return buffer;
}

bool Matches(const std::string& bytes, size_t size, const char* id) {
    std::vector<char> list = Property(bytes);
    // A zeroed 128-byte copy; strncpy stops one byte short, so the id stays terminated.
    char deviceId[128] = {};
    strncpy(deviceId, id, sizeof(deviceId) - 1);
    // UpperCaseAscii is passed in as the case folding, which is why the matches below ignore
    // letter case.
    return HardwareIdListMatches(list.data(), size, deviceId, UpperCaseAscii);
}

TEST(HardwareIdList, MatchesWholeEntriesIgnoringLetterCase) {
    // The explicit length 55 keeps the embedded NULs: two entries and the closing empty entry.
    const std::string list("USB\\VID_7F3A&PID_5D21&REV_0100\0usb\\vid_7f3a&pid_5d21\0\0", 55);
    struct Case {
        const char* id;
        bool match;
    };
    const Case cases[] = {
        {"USB\\VID_7F3A&PID_5D21", true},
        {"Usb\\Vid_7f3a&Pid_5d21&Rev_0100", true},
        {"USB\\VID_7F3A&PID_5D2", false},
        {"USB\\VID_7F3A&PID_5D21&", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.match, Matches(list, list.size(), c.id)) << c.id;
    }
}

TEST(HardwareIdList, StopsAtTheEmptyEntryAndAtTheReportedSize) {
    // The empty entry after OTHER ends the list, so the id behind it is never reached.
    const std::string afterEmpty("OTHER\0\0USB\\VID_7F3A&PID_5D21\0\0", 31);
    EXPECT_FALSE(Matches(afterEmpty, afterEmpty.size(), "USB\\VID_7F3A&PID_5D21"));

    const std::string list("OTHER\0USB\\VID_7F3A&PID_5D21\0\0", 29);
    EXPECT_TRUE(Matches(list, list.size(), "USB\\VID_7F3A&PID_5D21"));
    // Size 6 covers only OTHER and its NUL, so the walk must not read on into the zero bytes after
    // it.
    EXPECT_FALSE(Matches(list, 6, "USB\\VID_7F3A&PID_5D21"));  // size ends after "OTHER"
    EXPECT_FALSE(Matches(list, 0, "OTHER"));
}

TEST(HardwareIdList, UnterminatedLastEntryEndsAtTheBufferEnd) {
    // No NUL within the 21 reported bytes: the last entry ends at the reported size.
    const std::string unterminated("USB\\VID_7F3A&PID_5D21", 21);
    EXPECT_TRUE(Matches(unterminated, unterminated.size(), "usb\\vid_7f3a&pid_5d21"));
}

}  // namespace
