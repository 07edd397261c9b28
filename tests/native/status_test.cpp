// The status panel's Windows-free logic: the status code table and the lines
// it composes, the text splitter and the status reply parser.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/split_text.h"
#include "model/status_codes.h"
#include "model/status_reply.h"
#include "english_texts.h"

namespace {

struct ExpectedRow {
    const char* code;
    const char* line1;
    const char* line2;  // nullptr: no second line
};
const ExpectedRow kExpectedRows[] = {
#include "status_table_rows.inc"
};

std::string Compose(const StatusLine& line, LoadMessageFunction load) {
    char out[256];
    memset(out, 'x', sizeof(out));
    ComposeStatusLine(line, load, nullptr, out, sizeof(out));
    return out;
}

TEST(StatusCodeTable, EveryCodeShowsItsEnglishLines) {
    ASSERT_EQ(STATUS_TABLE_ROWS,
              static_cast<int>(sizeof(kExpectedRows) / sizeof(kExpectedRows[0])));
    for (const ExpectedRow& row : kExpectedRows) {
        StatusDisplay display;
        ASSERT_TRUE(LookupStatusCode(row.code, &display)) << row.code;
        EXPECT_EQ(row.line1, Compose(display.line1, LoadEnglish)) << row.code;
        if (row.line2 == nullptr) {
            EXPECT_EQ(LINE_NONE, display.line2.kind) << row.code;
            EXPECT_EQ("", Compose(display.line2, LoadEnglish)) << row.code;
        } else {
            EXPECT_EQ(row.line2, Compose(display.line2, LoadEnglish)) << row.code;
        }
    }
}

TEST(StatusCodeTable, ListsExactlyTheCodesOfTheTable) {
    std::set<std::string> expected;
    for (const ExpectedRow& row : kExpectedRows) {
        expected.insert(row.code);
    }
    // Exactly sized, so a write past the capacity shows up under AddressSanitizer.
    std::unique_ptr<char[][7]> codes(new char[STATUS_TABLE_ROWS][7]);
    ASSERT_EQ(STATUS_TABLE_ROWS, ListStatusCodes(codes.get(), STATUS_TABLE_ROWS));
    std::set<std::string> listed;
    for (int i = 0; i < STATUS_TABLE_ROWS; ++i) {
        listed.insert(std::string(codes[i], strnlen(codes[i], 7)));
    }
    EXPECT_EQ(expected, listed);

    std::unique_ptr<char[][7]> few(new char[3][7]);
    EXPECT_EQ(STATUS_TABLE_ROWS, ListStatusCodes(few.get(), 3));
}

TEST(StatusCodeTable, CodesOutsideTheTableShowNothing) {
    const char* const codes[] = {
        "100005",                                   // skipped by the service calls
        "202000", "204000",  "210000",  "300000",   // mask digit 0
        "302000", "306000",  "308000",              //
        "200023", "200099",  "206023",  "206099",   // no such paper size
        "20400a", "30000f",  "00000a",              // lower case
        "30000",  "3000011", "2000011", "0000000",  // five and seven characters
        "",       "20400G",  "2000 1",  "200-01",   //
    };
    for (const char* code : codes) {
        StatusDisplay display;
        EXPECT_FALSE(LookupStatusCode(code, &display)) << '"' << code << '"';
    }
}

// Loads every message as a 70-character text that starts with its id.
void LoadLong(void*, uint16_t id, char* out, size_t room) {
    char text[71];
    snprintf(text, sizeof(text), "%u", id);
    size_t length = strlen(text);
    while (length < 70) {
        text[length] = static_cast<char>('a' + length % 26);
        ++length;
    }
    text[70] = '\0';
    if (length > room) {
        length = room;
    }
    memcpy(out, text, length);
    out[length] = '\0';
}

std::string LongText(uint16_t id, size_t room) {
    char text[72];
    LoadLong(nullptr, id, text, room);
    return text;
}

TEST(StatusCodeTable, LongTranslationsAreCutToTheirRoomButLinesStayWhole) {
    struct Case {
        const char* code;
        std::string line1, line2;
    };
    const Case cases[] = {
        {"000000", LongText(233, 59), ""},
        {"002002", LongText(18, 31), ""},
        {"002001", LongText(117, 31), ""},
        {"302001", LongText(1206, 31), ""},
        {"30000F", LongText(1231, 31), ""},
        {"30800C", LongText(1250, 31), LongText(1201, 59)},
        {"21000B", LongText(387, 31), LongText(380, 59)},
        {"200001", LongText(262, 59), LongText(315, 31) + LongText(260, 59)},
        {"206022", LongText(314, 59), LongText(316, 31) + LongText(283, 59)},
        {"30600C", LongText(325, 31) + " " + LongText(303, 59), ""},
        {"100023", LongText(261, 59), LongText(1202, 59)},
    };
    for (const Case& c : cases) {
        StatusDisplay display;
        ASSERT_TRUE(LookupStatusCode(c.code, &display)) << c.code;
        EXPECT_EQ(c.line1, Compose(display.line1, LoadLong)) << c.code;
        EXPECT_EQ(c.line2, Compose(display.line2, LoadLong)) << c.code;
    }
}

TEST(StatusCodeTable, ShortRoomForTheNamedMessagesOnly) {
    for (const EnglishText& entry : kEnglishTexts) {
        const unsigned id = entry.id;
        const bool isShort = id == 17 || id == 18 || id == 117 || id == 315 || id == 316 ||
                             id == 325 || id == 387 || (id >= 1206 && id <= 1250);
        EXPECT_EQ(isShort ? 31u : 59u, StatusMessageRoom(static_cast<uint16_t>(id))) << id;
    }
}

// SplitText into exactly sized slots followed by canary bytes.
TEST(SplitText, BreaksLikeStrtokAndCountsPiecesItCannotStore) {
    struct Case {
        std::string source;
        const char* delimiters;
        int slotCount, slotWidth;
        int pieces;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"KEY=VALUE", "=", 2, 1024, 2, {"KEY", "VALUE"}},
        {"a,b", ",", 4, 8, 2, {"a", "b"}},
        {",,a,,,b,,", ",", 4, 8, 2, {"a", "b"}},
        {"a;b,,;c", ";,", 4, 8, 3, {"a", "b", "c"}},
        {"header", "=", 2, 64, 1, {"header"}},
        {"KEY=", "=", 2, 64, 1, {"KEY"}},  // one delimiter, the last character
        {"a,b", "", 2, 8, 1, {"a,b"}},
        {"", ",", 2, 8, 0, {}},
        {",,,", ",", 2, 8, 0, {}},
        {"abcdefghij,xy", ",", 2, 4, 2, {"abc", "xy"}},
        {"abcd", ",", 1, 4, 1, {"abc"}},
        {"abc", ",", 1, 4, 1, {"abc"}},
        {"ab,cd", ",", 2, 1, 2, {"", ""}},
        {"a,b,c,d,e", ",", 2, 8, 5, {"a", "b"}},
        {"KEY=A=B", "=", 2, 1024, 3, {"KEY", "A"}},
        {"a,b", ",", 0, 8, 2, {}},
        {std::string(1021, 'a') + ",b,c", ",", 3, 2048, 2, {std::string(1021, 'a'), "b"}},
        {std::string(5000, 'a'), ",", 1, 2048, 1, {std::string(1023, 'a')}},
    };
    const char kCanary = 0x5A;
    for (const Case& c : cases) {
        const size_t slotBytes = static_cast<size_t>(c.slotCount) * c.slotWidth;
        std::vector<char> slots(slotBytes + 16, kCanary);
        EXPECT_EQ(c.pieces,
                  SplitText(c.source.c_str(), c.delimiters, slots.data(), c.slotCount, c.slotWidth))
            << c.source.substr(0, 40);
        for (size_t k = 0; k < c.stored.size(); ++k) {
            const char* slot = slots.data() + k * c.slotWidth;
            EXPECT_EQ(c.stored[k], std::string(slot, strnlen(slot, c.slotWidth)))
                << c.source.substr(0, 40) << " slot " << k;
            EXPECT_EQ('\0', slot[c.stored[k].size()]) << c.source.substr(0, 40) << " slot " << k;
        }
        for (size_t i = slotBytes; i < slots.size(); ++i) {
            ASSERT_EQ(kCanary, slots[i]) << c.source.substr(0, 40) << " byte " << i;
        }
    }
}

// The status list as ParseStatusReply leaves it, from a reply in an exactly
// sized buffer; stale contents before and a canary after statusCodes.
const int32_t kIndexCanary = 0x5A5A5A5A;

StatusList Parse(const std::string& reply, uint32_t received) {
    StatusList status;
    status.statusCount = 99;
    memset(status.statusCodes, 0xAA, sizeof(status.statusCodes));
    status.statusIndex = kIndexCanary;
    std::vector<uint8_t> buffer(reply.begin(), reply.end());
    ParseStatusReply(&status, received, buffer.data());
    EXPECT_EQ(kIndexCanary, status.statusIndex) << "statusIndex changed or overwritten";
    return status;
}

StatusList Parse(const std::string& reply) {
    return Parse(reply, static_cast<uint32_t>(reply.size()));
}

// The entries as six NUL-padded bytes each and zero bytes after them.
void ExpectEntries(const StatusList& status, const std::vector<std::string>& entries,
                   const std::string& what) {
    ASSERT_EQ(static_cast<int32_t>(entries.size()), status.statusCount) << what;
    char expected[STATUS_CODES_SIZE] = {};
    for (size_t i = 0; i < entries.size(); ++i) {
        ASSERT_LE(entries[i].size(), 6u);
        memcpy(expected + 6 * i, entries[i].data(), entries[i].size());
    }
    for (int i = 0; i < STATUS_CODES_SIZE; ++i) {
        if (expected[i] != status.statusCodes[i]) {
            ADD_FAILURE() << what << ": byte " << i << " is " << int(status.statusCodes[i])
                          << ", expected " << int(expected[i]);
            return;
        }
    }
}

TEST(StatusReply, BuildsTheListFromTheCodesAfterTheKey) {
    const uint32_t kAll = UINT32_MAX;
    struct Case {
        std::string reply;
        uint32_t received;  // kAll: the whole reply
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"STATUS=000000\r\n", kAll, {"000000"}},
        {"STATUS=200001,300008\r\n", kAll, {"200001", "300008"}},
        {"000000\r\n", kAll, {}},                         // no "="
        {"=000000\r\n", kAll, {}},                        // the code text is the first piece
        {"STATUS=", kAll, {}},                            // no value text
        {"STATUS=\r\n", kAll, {}},                        // empty value text
        {"STATUS==000000\r\n", kAll, {"000000"}},         // a run of "=" is one separator
        {"STATUS=000000,=301000\r\n", kAll, {"000000"}},  // the value ends at the next "="
        // A second line: the LF before its first code is part of that code.
        {"STATUS=000000,200001\r\n300008,301000\r\n",
         kAll,
         {"000000", "200001", "\n30000", "301000"}},
        // LF alone: the character before it completes the code and is dropped.
        {"STATUS=000000,301000\n", kAll, {"000000", "30100"}},
        {"STATUS=000000\r301000\r", kAll, {"000000", "301000"}},
        // An LF before an LF: the first one completes an empty code and adds
        // nothing, the second starts the next code.
        {"STATUS=000000\n\n301000\r\n", kAll, {"00000", "\n30100"}},
        // A one-character code before an LF completes an empty code (no
        // entry); the LF stays in the list as the first character of the
        // code after it, which the box then shows blank.
        {"STATUS=x\ny,000000,\r\n", kAll, {"\ny", "000000"}},
        // Empty codes add nothing.
        {"STATUS=000000,\r\n", kAll, {"000000"}},
        {"STATUS=,000000,,301000,\r\n", kAll, {"000000", "301000"}},
        // Text after the last separator forms no entry.
        {"STATUS=000000,301000", kAll, {"000000"}},
        // Up to the first NUL, and no further than the bytes received.
        {std::string("STATUS=000000,") + '\0' + "301000\r\n", kAll, {"000000"}},
        {"STATUS=000000,301000\r\n", 14, {"000000"}},
        {"STATUS=000000,301000\r\n", 20, {"000000"}},
        {"STATUS=000000,301000\r\n", 21, {"000000", "301000"}},
        {"STATUS=000000\r\n", 0, {}},
        {"", kAll, {}},  // an empty reply in an empty (null) buffer
        // Longer and shorter codes: the first six characters, NUL-padded.
        {"STATUS=3000011,000000\r\n", kAll, {"300001", "000000"}},
        {"STATUS=" + std::string(40, 'Q') + ",000000\r\n", kAll, {"QQQQQQ", "000000"}},
        {"STATUS=30000,1\r\n", kAll, {"30000", "1"}},
        {"STATUS=20400a\r\n", kAll, {"20400a"}},
        {"STATUS=" + std::string(1000, ',') + "\r\n", kAll, {}},
    };
    for (const Case& c : cases) {
        const uint32_t received =
            c.received == kAll ? static_cast<uint32_t>(c.reply.size()) : c.received;
        ExpectEntries(Parse(c.reply, received), c.entries, c.reply.substr(0, 40));
    }
}

TEST(StatusReply, AFullReplyIsReadUpToIts1023rdCharacter) {
    // "K=", 145 codes each followed by "," and a five-character code with its
    // ",": 1023 bytes, 146 codes, no NUL.
    std::string reply = "K=";
    std::vector<std::string> entries;
    for (int i = 0; i < 145; ++i) {
        char code[8];
        snprintf(code, sizeof(code), "3%05d", i);
        reply += code;
        reply += ',';
        entries.push_back(code);
    }
    reply += "30145,";
    entries.push_back("30145");
    ASSERT_EQ(1023u, reply.size());
    ExpectEntries(Parse(reply), entries, "1023 bytes");

    // The splitter looks at 1023 characters: a separator in byte 1024 is not
    // seen, and neither is anything after it, whatever the count received says.
    entries.pop_back();
    reply.back() = '5';
    reply += ',';
    ASSERT_EQ(1024u, reply.size());
    ExpectEntries(Parse(reply), entries, "1024 bytes");
    ExpectEntries(Parse(reply + "301000,"), entries, "1031 bytes received");
}

TEST(StatusReply, StopsAt170Entries) {
    // "K=" and 511 one-character codes: more codes than there are entries.
    std::string reply = "K=";
    while (reply.size() < 1024) {
        reply += "1,";
    }
    ASSERT_EQ(1024u, reply.size());
    std::vector<std::string> entries(STATUS_MAX_ENTRIES, "1");
    ExpectEntries(Parse(reply), entries, "511 codes");
}

// What each kind of code means to a monitoring check, from the same rows.
TEST(StatusCodeMeaning, RowsAndClassesSayHowBadACodeIs) {
    const struct {
        const char* code;
        StatusSeverity severity;
        const char* problem;  // nullptr: none
        CartridgeEffect effect;
        int mask;
        bool inTable;
    } cases[] = {
        {"000000", SEVERITY_OK, nullptr, NO_CARTRIDGE_EFFECT, 0, true},
        {"002001", SEVERITY_OK, nullptr, NO_CARTRIDGE_EFFECT, 0, true},
        {"100023", SEVERITY_CRITICAL, "service call", NO_CARTRIDGE_EFFECT, 0, true},
        {"200200", SEVERITY_CRITICAL, "paper jam", NO_CARTRIDGE_EFFECT, 0, true},
        {"201000", SEVERITY_CRITICAL, "top cover open", NO_CARTRIDGE_EFFECT, 0, true},
        {"200022", SEVERITY_CRITICAL, "paper out", NO_CARTRIDGE_EFFECT, 0, true},
        {"206000", SEVERITY_CRITICAL, "paper size error", NO_CARTRIDGE_EFFECT, 0, true},
        {"205001", SEVERITY_CRITICAL, "process error", NO_CARTRIDGE_EFFECT, 0, true},
        {"207000", SEVERITY_CRITICAL, "output tray full", NO_CARTRIDGE_EFFECT, 0, true},
        {"209000", SEVERITY_CRITICAL, "memory full", NO_CARTRIDGE_EFFECT, 0, true},
        {"203001", SEVERITY_CRITICAL, nullptr, IMAGING_LIFE_END, 0, true},
        {"307000", SEVERITY_CRITICAL, nullptr, IMAGING_END, 0, true},
        {"301000", SEVERITY_WARNING, nullptr, IMAGING_LOW, 0, true},
        {"20200C", SEVERITY_CRITICAL, nullptr, TONER_NOT_INSTALLED, MASK_C | MASK_K, true},
        {"204001", SEVERITY_CRITICAL, nullptr, TONER_OUT, MASK_Y, true},
        {"21000F", SEVERITY_CRITICAL, nullptr, TONER_LIFE_END, 15, true},
        {"300008", SEVERITY_CRITICAL, nullptr, TONER_OUT, MASK_K, true},
        {"302006", SEVERITY_WARNING, nullptr, TONER_LOW, MASK_M | MASK_C, true},
        {"303000", SEVERITY_WARNING, "toner memory error", NO_CARTRIDGE_EFFECT, 0, true},
        {"304000", SEVERITY_WARNING, "video interface error", NO_CARTRIDGE_EFFECT, 0, true},
        {"305000", SEVERITY_WARNING, "process caution", NO_CARTRIDGE_EFFECT, 0, true},
        {"306003", SEVERITY_WARNING, "wrong toner", NO_CARTRIDGE_EFFECT, 3, true},
        {"308008", SEVERITY_WARNING, "incorrect toner", NO_CARTRIDGE_EFFECT, 8, true},
        // Codes no row holds (the box stays blank): by their first character.
        {"100005", SEVERITY_CRITICAL, "service call", NO_CARTRIDGE_EFFECT, 0, false},
        {"200023", SEVERITY_CRITICAL, "printer stopped", NO_CARTRIDGE_EFFECT, 0, false},
        {"20400a", SEVERITY_CRITICAL, "printer stopped", NO_CARTRIDGE_EFFECT, 0, false},
        {"302000", SEVERITY_WARNING, "printer warning", NO_CARTRIDGE_EFFECT, 0, false},
        {"001001", SEVERITY_OK, nullptr, NO_CARTRIDGE_EFFECT, 0, false},
        {"0", SEVERITY_OK, nullptr, NO_CARTRIDGE_EFFECT, 0, false},
        {"9", SEVERITY_WARNING, "unknown status", NO_CARTRIDGE_EFFECT, 0, false},
        {"", SEVERITY_WARNING, "unknown status", NO_CARTRIDGE_EFFECT, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const StatusMeaning meaning = StatusCodeMeaning(c.code);
        EXPECT_EQ(c.severity, meaning.severity);
        EXPECT_STREQ(c.problem, meaning.problem);
        EXPECT_EQ(c.effect, meaning.effect);
        EXPECT_EQ(c.mask, meaning.tonerMask);
        EXPECT_EQ(c.inTable, meaning.inTable);
        StatusDisplay display;
        EXPECT_EQ(c.inTable, LookupStatusCode(c.code, &display)) << "the box and the check agree";
    }
    EXPECT_EQ(SEVERITY_WARNING, StatusCodeMeaning(nullptr).severity);
}

// Every row of the table means something: a code that names cartridges
// names which, a problem has words, and a fine code has neither.
TEST(StatusCodeMeaning, EveryRowIsJudged) {
    std::unique_ptr<char[][7]> codes(new char[STATUS_TABLE_ROWS][7]);
    ASSERT_EQ(STATUS_TABLE_ROWS, ListStatusCodes(codes.get(), STATUS_TABLE_ROWS));
    for (int i = 0; i < STATUS_TABLE_ROWS; ++i) {
        SCOPED_TRACE(codes[i]);
        const StatusMeaning meaning = StatusCodeMeaning(codes[i]);
        EXPECT_TRUE(meaning.inTable);
        const bool toner = meaning.effect == TONER_NOT_INSTALLED || meaning.effect == TONER_OUT ||
                           meaning.effect == TONER_LIFE_END || meaning.effect == TONER_LOW;
        EXPECT_EQ(toner, meaning.tonerMask > 0 && meaning.problem == nullptr) << meaning.tonerMask;
        if (meaning.severity == SEVERITY_OK) {
            EXPECT_EQ(nullptr, meaning.problem);
            EXPECT_EQ(NO_CARTRIDGE_EFFECT, meaning.effect);
        } else {
            EXPECT_NE(meaning.problem == nullptr, meaning.effect == NO_CARTRIDGE_EFFECT);
        }
    }
}

}  // namespace
