// The command line's JSON from texts in a double-byte code page: each text
// is read as the code page's characters before it is escaped, so the object
// is valid UTF-8 whatever bytes the printer sent.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "cli/cli_json.h"
#include "model/info_records.h"
#include "model/status_list.h"

#include "../code_page_model.h"
#include "../json_reader.h"

namespace {

const CodePageCharacters kDoubleByte = ModelCharacters(&kDoubleByteModel);

// `bytes` as field 0 of a record that is followed by bytes that must never
// show, formatted under the key "K".
std::string FieldJson(const std::string& bytes, const CodePageCharacters* codePage) {
    char field[INFO_FIELD_SIZE + 4];
    memset(field, 'Q', sizeof field);
    memset(field, 0, INFO_FIELD_SIZE);
    memcpy(field, bytes.data(), bytes.size() < INFO_FIELD_SIZE ? bytes.size() : INFO_FIELD_SIZE);
    const char* const keys[] = {"K"};
    char out[512];
    FormatRecordJson(keys, 1, field, codePage, out, sizeof out);
    return out;
}

TEST(CliJsonCodePage, DoubleByteTextsAreReadBeforeTheyAreEscaped) {
    const struct {
        std::string field;  // at most 32 bytes; not terminated when 32
        const char* json;
    } cases[] = {
        // A lead byte before a quote: U+FFFD, and the quote escaped.
        {"AB\x81\"CD", u8"{\"K\": \"AB\uFFFD\\\"CD\"}"},
        // A backslash byte is the second half of a character, no backslash.
        {"AB\x81\\CD", u8"{\"K\": \"AB\u301CCD\"}"},
        {"\xe0\\\xe0\"", u8"{\"K\": \"\u641C\uFFFD\\\"\"}"},
        // A lead byte with no pair before a backslash: the backslash escaped.
        {"\x85\\n", u8"{\"K\": \"\uFFFD\\\\n\"}"},
        // A lead byte at the end of the text, before its NUL, at the field's end.
        {"ABC\x81", u8"{\"K\": \"ABC\uFFFD\"}"},
        {std::string("x\x81\0@", 4), u8"{\"K\": \"x\uFFFD\"}"},
        {std::string(31, 'z') + "\x81", u8"{\"K\": \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\uFFFD\"}"},
        // Control bytes after a lead byte stay control bytes, escaped.
        {"\x81\x01\x1b[", u8"{\"K\": \"\uFFFD\\u0001\\u001b[\"}"},
        {"\x88\x7f", u8"{\"K\": \"\uFFFD\x7f\"}"},
        // A pair the code page does not hold: one U+FFFD for both bytes.
        {"\x85\x80X", u8"{\"K\": \"\uFFFDX\"}"},
        // Single bytes with no character, and with one.
        {"\xa0\xfd\xff", u8"{\"K\": \"\uFFFD\uFFFD\uFFFD\"}"},
        {"\xa1\xdf\x80", u8"{\"K\": \"\uFF61\uFF9F\u20AC\"}"},
        // Pairs: a lead byte as second byte, and characters beyond U+FFFF.
        {"\x81\x81@", u8"{\"K\": \"\u3401@\"}"},
        {"\x88\x9f\x7f", u8"{\"K\": \"\u541F\x7f\"}"},
        {"\xf0@\xf9\xfc", u8"{\"K\": \"\U00020000\U000208E1\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string json = FieldJson(c.field, &kDoubleByte);
        EXPECT_EQ(c.json, json);
        std::vector<std::string> keys;
        std::vector<std::string> strings;
        ASSERT_TRUE(ParsesAsObject(json, &keys, &strings)) << json;
        ASSERT_EQ(1u, strings.size());
        // The reference the fuzz target checks against reads the same.
        EXPECT_EQ(
            ModelTextUtf8(kDoubleByteModel, c.field.data(),
                          c.field.size() < INFO_FIELD_SIZE ? c.field.size() : INFO_FIELD_SIZE),
            strings[0]);
    }
}

TEST(CliJsonCodePage, StatusCodesAreReadEntryByEntry) {
    StatusList status;
    memset(&status, 0, sizeof status);
    // A lead byte at an entry's end never takes the next entry's first byte.
    memcpy(status.statusCodes, "a\x81\"b\\\x81@ABCDE", 12);
    status.statusCount = 2;
    char out[128];
    FormatStatusJson(status, &kDoubleByte, out, sizeof out);
    EXPECT_STREQ(u8"{\"codes\": [\"a\uFFFD\\\"b\\\\\uFFFD\", \"@ABCDE\"]}", out);
}

TEST(CliJsonCodePage, WithoutACodePageTextsAreAscii) {
    CodePageCharacters halfMissing = kDoubleByte;
    halfMissing.toWide = nullptr;
    for (const CodePageCharacters* codePage :
         {static_cast<const CodePageCharacters*>(nullptr),
          static_cast<const CodePageCharacters*>(&halfMissing)}) {
        EXPECT_EQ(u8"{\"K\": \"caf\uFFFD\\\"\uFFFD\"}", FieldJson("caf\xe9\"\x81", codePage));
    }
}

// A code page whose answers are wrong in a way the platform's never should
// be: each is taken as no character.
struct Answer {
    int count;
    uint16_t units[2];
};

bool EveryHighByteLeads(void*, unsigned char byte) {
    return byte >= 0x80;
}

int GiveAnswer(void* context, const char*, int, uint16_t wide[2]) {
    const Answer* answer = static_cast<const Answer*>(context);
    wide[0] = answer->units[0];
    wide[1] = answer->units[1];
    return answer->count;
}

TEST(CliJsonCodePage, AnswersThatAreNoCharacterBecomeReplacements) {
    const struct {
        Answer answer;
        const char* text;
        std::vector<uint16_t> wide;
    } cases[] = {
        {{1, {0x3042, 0}}, "a\x81\x81", {0x3042, 0x3042}},               // sane
        {{1, {0xD800, 0}}, "a\x81\x81", {0xFFFD, 0xFFFD}},               // half a pair
        {{1, {0xDC00, 0}}, "a", {0xFFFD}},                               // half a pair
        {{2, {0x3042, 0x3042}}, "a\x81\x81", {0xFFFD, 0xFFFD}},          // two characters
        {{2, {0xD840, 0xDC00}}, "a\x81\x81", {0xFFFD, 0xD840, 0xDC00}},  // a pair from 2 bytes
        {{2, {0xDC00, 0xD840}}, "\x81\x81", {0xFFFD}},                   // pair reversed
        {{3, {0x3042, 0x3042}}, "a", {0xFFFD}},                          // too many units
        {{-1, {0x3042, 0}}, "a\x81\x81", {0xFFFD, 0xFFFD}},              // a failure
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Answer answer = c.answer;
        const CodePageCharacters lying = {EveryHighByteLeads, GiveAnswer, &answer};
        uint16_t wide[8];
        const size_t count = WideFromCodePage(&lying, c.text, strlen(c.text), wide, 8);
        EXPECT_EQ(c.wide, std::vector<uint16_t>(wide, wide + count));
    }
}

TEST(CliJsonCodePage, UnitsStayInsideTheirRoomAndPairsWhole) {
    const char text[] = "ab\xf0\x40";  // U+20000 is two units
    const struct {
        size_t capacity;
        std::vector<uint16_t> wide;
    } cases[] = {
        {0, {}},
        {2, {'a', 'b'}},
        {3, {'a', 'b'}},  // never half a pair
        {4, {'a', 'b', 0xD840, 0xDC00}},
        {6, {'a', 'b', 0xD840, 0xDC00}},
    };
    for (const auto& c : cases) {
        uint16_t wide[8];
        for (uint16_t& unit : wide) {
            unit = 0x5A5A;
        }
        const size_t count =
            WideFromCodePage(&kDoubleByte, text, sizeof text - 1, wide, c.capacity);
        EXPECT_EQ(c.wide, std::vector<uint16_t>(wide, wide + count)) << c.capacity;
        EXPECT_EQ(0x5A5A, wide[c.capacity]) << "written past the room";
    }
    // Only the first `size` bytes count: the lead byte at the end has no partner.
    uint16_t wide[4];
    ASSERT_EQ(3u, WideFromCodePage(&kDoubleByte, text, 3, wide, 4));
    EXPECT_EQ(0xFFFD, wide[2]);
}

}  // namespace
