// The information reply parser: replies of KEY "=" value lines read into the
// supplies, counter, machine and adjustment records by their key tables.
#include <gtest/gtest.h>

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "model/info_records.h"
#include "model/info_reply.h"

namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes inside a reply

// The garbage test casts round % 4 to this type and indexes its echo array by it, so the four
// enumerators must keep this order and start at zero.
enum RecordKind { SUPPLIES, COUNTER, MACHINE, ADJUSTMENT };

// Everything ParseInfoReply needs about one record kind besides the echo: the key names, how many
// there are, and the record's byte size, which also sizes the guarded buffer.
struct KeyTable {
    const char* const* keys;
    int keyCount;
    // Checked below to equal keyCount times INFO_FIELD_SIZE, because key k fills the field at k *
    // INFO_FIELD_SIZE.
    size_t recordSize;
};

// ADJUSTMENT leaves the switch by break and takes the final return, so that return also serves any
// value outside the four enumerators.
KeyTable TableOf(RecordKind kind) {
    switch (kind) {
        case SUPPLIES:
            return {kSuppliesKeys, SUPPLIES_FIELD_COUNT, sizeof(SuppliesInfo)};
        case COUNTER:
            return {kCounterKeys, COUNTER_FIELD_COUNT, sizeof(CounterInfo)};
        case MACHINE:
            return {kMachineKeys, MACHINE_FIELD_COUNT, sizeof(MachineInfo)};
        case ADJUSTMENT:
            break;
    }
    return {kAdjustmentKeys, ADJUSTMENT_FIELD_COUNT, sizeof(AdjustmentInfo)};
}

// A record between guard bytes, as whole bytes: two guard chunks, the record,
// two guard chunks.
const size_t kGuardSize = 2 * INFO_FIELD_SIZE;
// The record between the guards is zeroed, so a stray write into a guard, even of a zero byte,
// changes it and shows up as a negative or past-the-record chunk in ExpectSameBytes.
const uint8_t kGuard = 0xA5;

// Returns kGuardSize guard bytes, recordSize zero bytes, then kGuardSize guard bytes again;
// callers hand the parser data() + kGuardSize so field 0 starts right after the front guard.
std::vector<uint8_t> GuardedRecord(size_t recordSize) {
    std::vector<uint8_t> bytes(kGuardSize + recordSize + kGuardSize, kGuard);
    memset(bytes.data() + kGuardSize, 0, recordSize);
    return bytes;
}

// Parses `reply` (in a buffer of exactly its size) into a zeroed guarded record.
std::vector<uint8_t> Parse(RecordKind kind, const char* echo, const std::string& reply,
                           uint32_t received, InfoParseResult* result) {
    // One table supplies both the keys passed to the parser and the record size, so the guarded
    // record always matches the kind being parsed.
    const KeyTable table = TableOf(kind);
    std::vector<uint8_t> record = GuardedRecord(table.recordSize);
    // The copy holds exactly the reply's bytes, embedded NULs included, with no terminator after
    // the last one; how much of it the parser reads is set by the separate received count.
    std::vector<uint8_t> buffer(reply.begin(), reply.end());
    *result = ParseInfoReply(buffer.data(), received, echo, table.keys, table.keyCount,
                             record.data() + kGuardSize);
    // The whole vector is returned, guards included, so callers check both the field text and that
    // nothing was written outside the record.
    return record;
}

// Renders bytes for a failure message: printable ASCII stays, while NUL, CR, LF, guard bytes and
// the backslash itself become \xNN, so an escape in the output is never mistaken for reply text.
std::string Printable(const uint8_t* bytes, size_t size) {
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t c = bytes[i];
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            snprintf(escaped, sizeof(escaped), "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

// Chunk by chunk of 32 bytes, so that a difference names its field.
void ExpectSameBytes(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual,
                     const std::string& what) {
    // ASSERT stops here so the chunk loop below cannot read past the end of the shorter vector.
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (size_t at = 0; at < expected.size(); at += INFO_FIELD_SIZE) {
        // Signed arithmetic turns guard chunks into negative numbers instead of wrapping: with a
        // guard of two fields, at = 0 gives -2, at = INFO_FIELD_SIZE gives -1 and at = kGuardSize
        // gives field 0; trailing guard chunks give numbers at or past the key count.
        const long field = (static_cast<long>(at) - static_cast<long>(kGuardSize)) /
                           static_cast<long>(INFO_FIELD_SIZE);
        // Escaped strings rather than raw bytes make a failing chunk print both versions readably,
        // NULs and guard bytes included.
        EXPECT_EQ(Printable(expected.data() + at, INFO_FIELD_SIZE),
                  Printable(actual.data() + at, INFO_FIELD_SIZE))
            << what << ": field " << field << " (negative or past the record: guard)";
    }
}

// The bytes of a field as a case expects them; bytes past `bytes` are zero.
struct FieldBytes {
    // Byte offset of the field inside its record, taken with offsetof through the SUPPLY, COUNT,
    // MACHINE_AT and ADJUST macros.
    size_t offset;
    // May hold NULs when built with the s suffix; must stay shorter than INFO_FIELD_SIZE, as the
    // case loop asserts, so the zero byte after it acts as the terminator.
    std::string bytes;
};

// Exactly 1024 bytes: `head`, lines of a key no table knows, `tail`.
std::string Fill1024(const std::string& head, const std::string& tail) {
    // head and tail together must not exceed 1024 bytes. Example: kOneSupply (44 bytes) and the
    // 18-byte tail "COVERAGELASTK=12\r\n" give room = 962, which is 137 lines of seven bytes with
    // 3 left over.
    const size_t room = 1024 - head.size() - tail.size();
    std::string filler;
    const size_t lines = room / 7;  // "PAD=1\r\n"
    for (size_t i = 0; i < lines; ++i) {
        // The first filler line absorbs the remainder: for room 962 it is "PAD=1111\r\n" (10
        // bytes), then 136 lines of seven follow, 10 + 952 = 962; at most six extra digits keep it
        // far below the 31 characters a line keeps.
        filler += i == 0 ? "PAD=1" + std::string(room % 7, '1') + "\r\n" : "PAD=1\r\n";
    }
    return head + filler + tail;
}

// Replaced by the reply's full length in the case loop, so a case can name the whole reply without
// counting its bytes.
const uint32_t kAll = UINT32_MAX;

// The supplies echo, then one line per supplies key in table order; values such as "05" and
// "1234.5" check that values are stored as text exactly as received.
const char kFullSupplies[] =
    "@PJL INFO CONFIGTONER\r\n"
    "CONSUMETCSTATEC=1\r\nCONSUMETCSTATEM=2\r\nCONSUMETCSTATEY=3\r\nCONSUMETCSTATEK=4\r\n"
    "CONSUMEICSTATE=0\r\n"
    "CONSUMETCREMAINC=85\r\nCONSUMETCREMAINM=9\r\nCONSUMETCREMAINY=100\r\n"
    "CONSUMETCREMAINK=42\r\nCONSUMEICREMAIN=77\r\n"
    "CONSUMETCTYPEC=05\r\nCONSUMETCTYPEM=15\r\nCONSUMETCTYPEY=25\r\nCONSUMETCTYPEK=15\r\n"
    "CONSUMEICTYPE=01\r\n"
    "COVERAGETOTALCOLOR=12345\r\nCOVERAGETOTALMONO=6789\r\nCOVERAGETOTAL=19134\r\n"
    "COVERAGECOLOR=1234.5\r\nCOVERAGEMONO=678.9\r\n"
    "COVERAGEAVERAGEC=5\r\nCOVERAGEAVERAGEM=6\r\nCOVERAGEAVERAGEY=7\r\nCOVERAGEAVERAGEK=8\r\n"
    "COVERAGELASTC=11\r\nCOVERAGELASTM=12\r\nCOVERAGELASTY=13\r\nCOVERAGELASTK=14\r\n"
    "TONERLOWMSG=1\r\n";

// Byte offsets of named fields in each record type, so a case lists its expected text by field
// name.
#define SUPPLY(field) offsetof(SuppliesInfo, field)
#define COUNT(field) offsetof(CounterInfo, field)
#define MACHINE_AT(field) offsetof(MachineInfo, field)
#define ADJUST(field) offsetof(AdjustmentInfo, field)

// Each case parses into a zeroed, guarded record and then every byte is compared, so a case proves
// that the fields it does not list stay all zero and the guards stay intact, as well as checking
// the fields it lists.
TEST(InfoReply, StoresEachValueInItsKeysFieldAndNothingElse) {
    struct Case {
        const char* what;
        RecordKind kind;
        const char* echo;
        std::string reply;
        uint32_t received;  // kAll: the whole reply
        // INFO_REPLY_FOREIGN cases still list the fields stored by lines that came before the line
        // that stopped the parse.
        InfoParseResult result;
        std::vector<FieldBytes> fields;
    };
    // 23 bytes of echo line plus a 21-byte key line, 44 in all; a received count of 23 + 21 + 19
    // ends right after "CONSUMETCREMAINM=40", before its LF, so that line is never terminated and
    // stays unstored.
    const std::string kOneSupply = "@PJL INFO CONFIGTONER\r\nCONSUMETCREMAINC=85\r\n";
    // A line's text keeps at most 31 characters: after "CONSUMETCREMAINC=" (17) come 14 digits,
    // after "COUNTMEDIALETTERHEAD=" (21) come 10. The text splits on runs of "=", the first piece
    // is the key, the second the value, later pieces are dropped. When an echo is given, a line
    // whose only piece is not exactly the echo returns FOREIGN and stops the parse.
    const Case cases[] = {
        {"echo and one key",
         SUPPLIES,
         kSuppliesEcho,
         kOneSupply,
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "85"}}},
        {"every supplies key",
         SUPPLIES,
         kSuppliesEcho,
         kFullSupplies,
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCSTATEC), "1"},      {SUPPLY(CONSUMETCSTATEM), "2"},
          {SUPPLY(CONSUMETCSTATEY), "3"},      {SUPPLY(CONSUMETCSTATEK), "4"},
          {SUPPLY(CONSUMEICSTATE), "0"},       {SUPPLY(CONSUMETCREMAINC), "85"},
          {SUPPLY(CONSUMETCREMAINM), "9"},     {SUPPLY(CONSUMETCREMAINY), "100"},
          {SUPPLY(CONSUMETCREMAINK), "42"},    {SUPPLY(CONSUMEICREMAIN), "77"},
          {SUPPLY(CONSUMETCTYPEC), "05"},      {SUPPLY(CONSUMETCTYPEM), "15"},
          {SUPPLY(CONSUMETCTYPEY), "25"},      {SUPPLY(CONSUMETCTYPEK), "15"},
          {SUPPLY(CONSUMEICTYPE), "01"},       {SUPPLY(COVERAGETOTALCOLOR), "12345"},
          {SUPPLY(COVERAGETOTALMONO), "6789"}, {SUPPLY(COVERAGETOTAL), "19134"},
          {SUPPLY(COVERAGECOLOR), "1234.5"},   {SUPPLY(COVERAGEMONO), "678.9"},
          {SUPPLY(COVERAGEAVERAGEC), "5"},     {SUPPLY(COVERAGEAVERAGEM), "6"},
          {SUPPLY(COVERAGEAVERAGEY), "7"},     {SUPPLY(COVERAGEAVERAGEK), "8"},
          {SUPPLY(COVERAGELASTC), "11"},       {SUPPLY(COVERAGELASTM), "12"},
          {SUPPLY(COVERAGELASTY), "13"},       {SUPPLY(COVERAGELASTK), "14"},
          {SUPPLY(TONERLOWMSG), "1"}}},
        {"machine texts with spaces, other records' keys ignored",
         MACHINE,
         kMachineEcho,
         "@PJL INFO CONFIGMACHINE\r\nMACHINESERIAL=AB12345678\r\nMACHINEAUTOCONTO=OFF\r\n"
         "CONSUMETCREMAINC=85\r\nMACHINEVERSIONFW=V1.02 07-05-11\r\nMACHINEVERSIONBOOT=B0.9\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{MACHINE_AT(MACHINESERIAL), "AB12345678"},
          {MACHINE_AT(MACHINEAUTOCONTO), "OFF"},
          {MACHINE_AT(MACHINEVERSIONFW), "V1.02 07-05-11"},
          {MACHINE_AT(MACHINEVERSIONBOOT), "B0.9"}}},
        {"echo line anywhere, blank and NUL-only lines are no pieces",
         COUNTER,
         kCounterEcho,
         "COUNTTRAY1=7\r\n\r\n@PJL INFO CONFIGCOUNT\r\n\0\r\nCOUNTMEDIALABELS=3\r\n"s,
         kAll,
         INFO_REPLY_PARSED,
         {{COUNT(COUNTTRAY1), "7"}, {COUNT(COUNTMEDIALABELS), "3"}}},
        {"empty reply", SUPPLIES, kSuppliesEcho, "", kAll, INFO_REPLY_PARSED, {}},

        // The echo check: one piece must be the whole echo text, same case.
        {"key with an empty value stops an echo-checked parse",
         SUPPLIES,
         kSuppliesEcho,
         kOneSupply + "CONSUMETCREMAINM=\r\nCONSUMETCREMAINY=70\r\n",
         kAll,
         INFO_REPLY_FOREIGN,
         {{SUPPLY(CONSUMETCREMAINC), "85"}}},
        {"another kind's echo",
         COUNTER,
         kCounterEcho,
         "COUNTTOTAL=5\r\n@PJL INFO CONFIGTONER\r\nCOUNTTRAY1=7\r\n",
         kAll,
         INFO_REPLY_FOREIGN,
         {{COUNT(COUNTTOTAL), "5"}}},
        {"echo with more after it",
         MACHINE,
         kMachineEcho,
         "@PJL INFO CONFIGMACHINEX\r\nMACHINESERIAL=A1\r\n",
         kAll,
         INFO_REPLY_FOREIGN,
         {}},
        {"echo in lower case",
         SUPPLIES,
         kSuppliesEcho,
         "@pjl info configtoner\r\nTONERLOWMSG=0\r\n",
         kAll,
         INFO_REPLY_FOREIGN,
         {}},
        {"echo cut by a NUL",
         SUPPLIES,
         kSuppliesEcho,
         "@PJL INFO\0 CONFIGTONER\r\nTONERLOWMSG=0\r\n"s,
         kAll,
         INFO_REPLY_FOREIGN,
         {}},
        {"lone key with no echo to check",
         SUPPLIES,
         nullptr,
         "GARBAGE\r\nTONERLOWMSG\r\nTONERLOWMSG=0\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(TONERLOWMSG), "0"}}},

        // Runs of "=" and pieces after the second.
        {"COUNTTOTAL==1234",
         COUNTER,
         kCounterEcho,
         "COUNTTOTAL==1234\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{COUNT(COUNTTOTAL), "1234"}}},
        {"COUNTTOTAL=12=34",
         COUNTER,
         kCounterEcho,
         "COUNTTOTAL=12=34\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{COUNT(COUNTTOTAL), "12"}}},
        {"leading and trailing =",
         COUNTER,
         kCounterEcho,
         "==COUNTSIZEA4=3==\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{COUNT(COUNTSIZEA4), "3"}}},
        {"leading = before a lone value",
         COUNTER,
         kCounterEcho,
         "COUNTTRAY1=7\r\n=42\r\nCOUNTTOTAL=1\r\n",
         kAll,
         INFO_REPLY_FOREIGN,
         {{COUNT(COUNTTRAY1), "7"}}},

        // Whole keys, same case.
        {"COVERAGETOTALCOLOR never fills COVERAGETOTAL",
         SUPPLIES,
         kSuppliesEcho,
         "COVERAGETOTALCOLOR=100\r\nCOVERAGETOTA=1\r\nCOVERAGETOTALX=2\r\n"
         "coveragetotal=3\r\nCoverageTotalMono=4\r\n COVERAGETOTAL=5\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(COVERAGETOTALCOLOR), "100"}}},
        {"COVERAGETOTAL never fills COVERAGETOTALCOLOR",
         SUPPLIES,
         kSuppliesEcho,
         "COVERAGETOTAL=300\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(COVERAGETOTAL), "300"}}},

        // Line ends.
        {"CR alone loses the next line's first byte",
         SUPPLIES,
         kSuppliesEcho,
         "CONSUMETCREMAINC=85\rCONSUMETCREMAINM=40\r\nXCONSUMETCREMAINY=30\rXCONSUMETCREMAINK="
         "20\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "85"}, {SUPPLY(CONSUMETCREMAINK), "20"}}},
        {"LF alone loses its line's last byte",
         SUPPLIES,
         kSuppliesEcho,
         "CONSUMETCREMAINC=85\nCONSUMETCREMAINM=40\r\nCONSUMETCREMAINY=75\n",
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "8"},
          {SUPPLY(CONSUMETCREMAINM), "40"},
          {SUPPLY(CONSUMETCREMAINY), "7"}}},
        {"CR CR LF: the LF is the next line's first byte",
         SUPPLIES,
         kSuppliesEcho,
         "CONSUMETCREMAINC=85\r\r\nXCONSUMETCREMAINM=40\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "85"}}},
        {"last line without CR LF",
         SUPPLIES,
         kSuppliesEcho,
         kOneSupply + "CONSUMETCREMAINM=40",
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "85"}}},
        {"last line ended by CR alone",
         SUPPLIES,
         kSuppliesEcho,
         kOneSupply + "CONSUMETCREMAINM=40\r",
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "85"}, {SUPPLY(CONSUMETCREMAINM), "40"}}},
        {"bytes past the count received are not seen",
         SUPPLIES,
         kSuppliesEcho,
         kOneSupply + "CONSUMETCREMAINM=40\nX",
         23 + 21 + 19,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "85"}}},
        {"nothing received", SUPPLIES, kSuppliesEcho, kOneSupply, 0, INFO_REPLY_PARSED, {}},

        // Long lines keep 31 characters; a NUL ends the line's text.
        {"value cut with the line",
         SUPPLIES,
         kSuppliesEcho,
         "CONSUMETCREMAINC=" + std::string(40, '7') + "\r\nCONSUMETCREMAINM=1\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), std::string(14, '7')}, {SUPPLY(CONSUMETCREMAINM), "1"}}},
        {"longest key keeps ten value characters",
         COUNTER,
         kCounterEcho,
         "COUNTMEDIALETTERHEAD=0123456789ABCDEFGHIJ\r\nCOUNTMEDIAPOSTCARD=2\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{COUNT(COUNTMEDIALETTERHEAD), "0123456789"}, {COUNT(COUNTMEDIAPOSTCARD), "2"}}},
        {"a key cut by the line matches nothing",
         ADJUSTMENT,
         nullptr,
         std::string(28, ' ') + "ADJIMAGE=5\r\nADJTOPPLAIN=" + std::string(300, '9') +
             "\r\nADJTRANSLABEL=8\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{ADJUST(ADJTOPPLAIN), std::string(19, '9')}, {ADJUST(ADJTRANSLABEL), "8"}}},
        {"an overlong lone piece is foreign",
         SUPPLIES,
         kSuppliesEcho,
         "@PJL INFO CONFIGTONER" + std::string(100, ' ') + "\r\nTONERLOWMSG=1\r\n",
         kAll,
         INFO_REPLY_FOREIGN,
         {}},
        {"NUL inside a value",
         SUPPLIES,
         kSuppliesEcho,
         "CONSUMETCREMAINC=8\0"
         "5\r\n"s,
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "8"}}},
        {"NUL inside a key",
         SUPPLIES,
         kSuppliesEcho,
         "CONSUMETCREMAINC=8\r\nCONSUMETCREMAINM\0=5\r\nCONSUMETCREMAINY=6\r\n"s,
         kAll,
         INFO_REPLY_FOREIGN,
         {{SUPPLY(CONSUMETCREMAINC), "8"}}},

        // A key that comes twice: its last line's value with its terminator;
        // the field's bytes after that terminator keep the earlier value.
        {"key twice",
         COUNTER,
         kCounterEcho,
         "COUNTTOTAL=123456\r\nCOUNTTOTAL=99\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{COUNT(COUNTTOTAL),
           "99\0"
           "456"s}}},

        // The adjustment reply: no echo check, a lone key empties its field.
        {"adjustment with any echo line",
         ADJUSTMENT,
         nullptr,
         "@PJL INFO CONFIGSOMETHING\r\nADJTOPPLAIN=17\r\nADJTRANSPLAINBACK=8\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{ADJUST(ADJTOPPLAIN), "17"}, {ADJUST(ADJTRANSPLAINBACK), "8"}}},
        {"adjustment key with = and no value",
         ADJUSTMENT,
         nullptr,
         "ADJLEFTBACK=22\r\nADJTOPTHICK=9\r\nADJLEFTBACK=\r\nADJLEFTFRONT=14\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{ADJUST(ADJLEFTBACK),
           "\0"
           "2"s},  // empty; the "2" of "22" stays behind
          {ADJUST(ADJTOPTHICK), "9"},
          {ADJUST(ADJLEFTFRONT), "14"}}},
        {"ADJIMAGE alone",
         ADJUSTMENT,
         nullptr,
         "ADJIMAGE=3\r\nADJTRANSTHICK1=10\r\nADJIMAGE\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{ADJUST(ADJTRANSTHICK1), "10"}}},

        // Full 1024-byte replies, no NUL anywhere.
        {"1024 bytes ending in CR LF",
         SUPPLIES,
         kSuppliesEcho,
         Fill1024(kOneSupply, "COVERAGELASTK=12\r\n"),
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "85"}, {SUPPLY(COVERAGELASTK), "12"}}},
        {"1024 bytes ending in CR",
         SUPPLIES,
         kSuppliesEcho,
         Fill1024(kOneSupply, "COVERAGELASTK=12\r"),
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "85"}, {SUPPLY(COVERAGELASTK), "12"}}},
        {"1024 bytes ending inside a line",
         SUPPLIES,
         kSuppliesEcho,
         Fill1024(kOneSupply, "COVERAGELASTK=12"),
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "85"}}},
        // A count beyond the 1024-byte reply buffer is not believed.
        {"count past 1024",
         SUPPLIES,
         kSuppliesEcho,
         Fill1024(kOneSupply, "COVERAGELASTK=12") + "\r\nTONERLOWMSG=1\r\n",
         kAll,
         INFO_REPLY_PARSED,
         {{SUPPLY(CONSUMETCREMAINC), "85"}}},
    };
    // As the line-end cases trace: a CR ends its line and the byte after it is skipped, so after
    // "=85\r" the next text is "ONSUMETCREMAINM=40" and matches nothing; an LF alone ends the line
    // one byte early, so "CONSUMETCREMAINC=85\n" stores "8".
    for (const Case& c : cases) {
        // For "count past 1024" this length exceeds 1024, yet nothing after byte 1024 is read, so
        // the unterminated COVERAGELASTK line and everything after it stay unstored.
        const uint32_t received =
            c.received == kAll ? static_cast<uint32_t>(c.reply.size()) : c.received;
        InfoParseResult result;
        const std::vector<uint8_t> actual = Parse(c.kind, c.echo, c.reply, received, &result);
        EXPECT_EQ(c.result, result) << c.what;

        // The expectation starts from the same zeroed, guarded layout; for "key twice" the listed
        // bytes "99\0456" show the second value and its terminator written over "123456", with
        // "456" left behind.
        std::vector<uint8_t> expected = GuardedRecord(TableOf(c.kind).recordSize);
        for (const FieldBytes& field : c.fields) {
            // With each text shorter than a field, the next byte is still zero and serves as its
            // terminator, and the memcpy cannot reach the neighbouring field.
            ASSERT_LT(field.bytes.size(), static_cast<size_t>(INFO_FIELD_SIZE)) << c.what;
            memcpy(expected.data() + kGuardSize + field.offset, field.bytes.data(),
                   field.bytes.size());
        }
        // Any byte written outside the listed fields, whether into another field or a guard, fails
        // here under that chunk's field number.
        ExpectSameBytes(expected, actual, c.what);
    }
}

// Key k must be spelled exactly as the k-th member and that member must sit at k *
// INFO_FIELD_SIZE, the position the parse tests expect key k's value at.
TEST(InfoReply, KeyTablesNameTheRecordFieldsInOrder) {
    struct Named {
        const char* name;
        size_t offset;
    };
// #field stringizes the member name, so the expected key text cannot drift from the member it
// names.
#define NAMED(record, field) \
    { #field, offsetof(record, field) }
    const std::vector<Named> supplies = {
        NAMED(SuppliesInfo, CONSUMETCSTATEC),   NAMED(SuppliesInfo, CONSUMETCSTATEM),
        NAMED(SuppliesInfo, CONSUMETCSTATEY),   NAMED(SuppliesInfo, CONSUMETCSTATEK),
        NAMED(SuppliesInfo, CONSUMEICSTATE),    NAMED(SuppliesInfo, CONSUMETCREMAINC),
        NAMED(SuppliesInfo, CONSUMETCREMAINM),  NAMED(SuppliesInfo, CONSUMETCREMAINY),
        NAMED(SuppliesInfo, CONSUMETCREMAINK),  NAMED(SuppliesInfo, CONSUMEICREMAIN),
        NAMED(SuppliesInfo, CONSUMETCTYPEC),    NAMED(SuppliesInfo, CONSUMETCTYPEM),
        NAMED(SuppliesInfo, CONSUMETCTYPEY),    NAMED(SuppliesInfo, CONSUMETCTYPEK),
        NAMED(SuppliesInfo, CONSUMEICTYPE),     NAMED(SuppliesInfo, COVERAGETOTALCOLOR),
        NAMED(SuppliesInfo, COVERAGETOTALMONO), NAMED(SuppliesInfo, COVERAGETOTAL),
        NAMED(SuppliesInfo, COVERAGECOLOR),     NAMED(SuppliesInfo, COVERAGEMONO),
        NAMED(SuppliesInfo, COVERAGEAVERAGEC),  NAMED(SuppliesInfo, COVERAGEAVERAGEM),
        NAMED(SuppliesInfo, COVERAGEAVERAGEY),  NAMED(SuppliesInfo, COVERAGEAVERAGEK),
        NAMED(SuppliesInfo, COVERAGELASTC),     NAMED(SuppliesInfo, COVERAGELASTM),
        NAMED(SuppliesInfo, COVERAGELASTY),     NAMED(SuppliesInfo, COVERAGELASTK),
        NAMED(SuppliesInfo, TONERLOWMSG),
    };
    const std::vector<Named> counters = {
        NAMED(CounterInfo, COUNTTOTAL),           NAMED(CounterInfo, COUNTCOLORPRINT),
        NAMED(CounterInfo, COUNTMONOPRINT),       NAMED(CounterInfo, COUNTTRAY1),
        NAMED(CounterInfo, COUNTSIZEA4),          NAMED(CounterInfo, COUNTSIZEB5),
        NAMED(CounterInfo, COUNTSIZEA5),          NAMED(CounterInfo, COUNTSIZELEGAL),
        NAMED(CounterInfo, COUNTSIZELETTER),      NAMED(CounterInfo, COUNTSIZEOTHERS),
        NAMED(CounterInfo, COUNTMEDIAPLAIN),      NAMED(CounterInfo, COUNTMEDIATHICK),
        NAMED(CounterInfo, COUNTMEDIATHICK2),     NAMED(CounterInfo, COUNTMEDIAENVELOPE),
        NAMED(CounterInfo, COUNTMEDIALETTERHEAD), NAMED(CounterInfo, COUNTMEDIAPOSTCARD),
        NAMED(CounterInfo, COUNTMEDIALABELS),
    };
    const std::vector<Named> machine = {
        NAMED(MachineInfo, MACHINESERIAL),        NAMED(MachineInfo, MACHINEENERGYSAVE),
        NAMED(MachineInfo, MACHINEAUTOCONTO),     NAMED(MachineInfo, MACHINETONEREMPTY),
        NAMED(MachineInfo, MACHINEVERSIONENGINE), NAMED(MachineInfo, MACHINEVERSIONFW),
        NAMED(MachineInfo, MACHINEVERSIONBOOT),
    };
    const std::vector<Named> adjustments = {
        NAMED(AdjustmentInfo, ADJTOPPLAIN),        NAMED(AdjustmentInfo, ADJTOPTHICK),
        NAMED(AdjustmentInfo, ADJTOPENVELOPE),     NAMED(AdjustmentInfo, ADJLEFTFRONT),
        NAMED(AdjustmentInfo, ADJLEFTBACK),        NAMED(AdjustmentInfo, ADJIMAGE),
        NAMED(AdjustmentInfo, ADJTRANSPLAINFRONT), NAMED(AdjustmentInfo, ADJTRANSTHICK1),
        NAMED(AdjustmentInfo, ADJTRANSTHICK2),     NAMED(AdjustmentInfo, ADJTRANSPOSTCARD),
        NAMED(AdjustmentInfo, ADJTRANSENVELOPE),   NAMED(AdjustmentInfo, ADJTRANSLABEL),
        NAMED(AdjustmentInfo, ADJTRANSPLAINBACK),
    };
#undef NAMED
    const struct {
        RecordKind kind;
        const std::vector<Named>* fields;
    } records[] = {{SUPPLIES, &supplies},
                   {COUNTER, &counters},
                   {MACHINE, &machine},
                   {ADJUSTMENT, &adjustments}};
    for (const auto& record : records) {
        const KeyTable table = TableOf(record.kind);
        ASSERT_EQ(record.fields->size(), static_cast<size_t>(table.keyCount));
        // The record size matching fields times INFO_FIELD_SIZE rules out padding or further
        // members after the last field.
        ASSERT_EQ(table.recordSize, record.fields->size() * INFO_FIELD_SIZE);
        for (int k = 0; k < table.keyCount; ++k) {
            const Named& field = (*record.fields)[k];
            EXPECT_STREQ(field.name, table.keys[k]) << "key " << k;
            EXPECT_EQ(static_cast<size_t>(k) * INFO_FIELD_SIZE, field.offset) << field.name;
        }
    }
}

// Any key table: the first equal name takes the value, also past the 64th
// name; a missing name or one too long for a line matches nothing.
TEST(InfoReply, FirstEqualNameOfAnyTable) {
    // Seventy keys, more than 64; the renames below set up an early duplicate, a late duplicate
    // past the 64th name, and names at and beyond the line limit.
    const int kCount = 70;
    std::vector<std::string> names(kCount);
    for (int k = 0; k < kCount; ++k) {
        names[k] = "KEY" + std::to_string(k);
    }
    // "A" appears in no reply line, so field 1 must stay all zero; "B" at index 2 takes "B=9".
    names[1] = "A";
    names[2] = "B";
    // DUP at 3 and 5, LATE at 10 and 66: only the lower index is written, so fields 5 and 66 stay
    // zero.
    names[3] = "DUP";
    names[5] = "DUP";
    names[10] = "LATE";
    names[66] = "LATE";
    names[67] = "FAR";
    // 29 characters plus "=4" is exactly 31, the longest text a line keeps, so this name still
    // matches and field 20 gets "4".
    names[20] = std::string(29, 'L');
    names[21] = std::string(40, 'L');
    std::vector<const char*> keys(kCount);
    for (int k = 0; k < kCount; ++k) {
        keys[k] = names[k].c_str();
    }
    // With the entry null, "KEY30=7" stores nothing even though names[30] still reads KEY30, and
    // the parse still returns PARSED.
    keys[30] = nullptr;

    // The 40-character name never matches: its line keeps 31 characters.
    const std::string reply = "DUP=1\r\nFAR=2\r\nLATE=3\r\n" + std::string(29, 'L') + "=4\r\n" +
                              std::string(40, 'L') +
                              "=5\r\nKEY69=6\r\nKEY30=7\r\nKEY64=8\r\nB=9\r\n";
    // Sized from kCount because this table has no record struct.
    std::vector<uint8_t> record = GuardedRecord(kCount * INFO_FIELD_SIZE);
    std::vector<uint8_t> buffer(reply.begin(), reply.end());
    // No echo is passed, so the lone piece left by the cut 40-character line is not foreign and
    // the lines after it are still read.
    EXPECT_EQ(INFO_REPLY_PARSED,
              ParseInfoReply(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr,
                             keys.data(), kCount, record.data() + kGuardSize));

    std::vector<uint8_t> expected = GuardedRecord(kCount * INFO_FIELD_SIZE);
    const struct {
        int field;
        char value;
    } stored[] = {{3, '1'}, {67, '2'}, {10, '3'}, {20, '4'}, {69, '6'}, {64, '8'}, {2, '9'}};
    for (const auto& s : stored) {
        expected[kGuardSize + s.field * INFO_FIELD_SIZE] = static_cast<uint8_t>(s.value);
    }
    ExpectSameBytes(expected, record, "any table");
}

// Only three kinds have an echo; adjustment replies are parsed with a null echo.
TEST(InfoReply, EchoTexts) {
    EXPECT_STREQ("@PJL INFO CONFIGTONER", kSuppliesEcho);
    EXPECT_STREQ("@PJL INFO CONFIGCOUNT", kCounterEcho);
    EXPECT_STREQ("@PJL INFO CONFIGMACHINE", kMachineEcho);
}

// Garbage built from key names, separators, line ends, NUL and random bytes,
// longer than the reply buffer: the guards stay, every field keeps a NUL
// within its 32 bytes and holds no CR or "=".
TEST(InfoReply, GarbageLeavesEveryFieldTerminated) {
    // A fixed seed and a linear congruential step make each run build the same 2000 replies, so a
    // failing round number can be replayed; next() yields 15 bits, 0 to 32767.
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    // Index 5 is a NUL, which std::string(token) would read as empty, so it is appended below as
    // one explicit byte.
    const char* const tokens[] = {"=", "==", "\r", "\n", "\r\n", "\0", " ", "OFF", "12345678"};
    for (int round = 0; round < 2000; ++round) {
        const RecordKind kind = static_cast<RecordKind>(round % 4);
        const KeyTable table = TableOf(kind);
        const char* const echoes[] = {kSuppliesEcho, kCounterEcho, kMachineEcho, nullptr};
        // Rounds 0 to 3 of every 8 pass the kind's echo and rounds 4 to 7 pass none, so with kind
        // = round % 4 each kind is parsed both ways; the adjustment slot is null either way.
        const char* echo = round % 8 < 4 ? echoes[kind] : nullptr;

        std::string reply;
        // Up to 1199 bytes, so replies often run past the 1024 bytes the parser reads; pieces are
        // appended whole, so the final size can overshoot length.
        const size_t length = next() % 1200;
        while (reply.size() < length) {
            const unsigned pick = next() % 16;
            // Out of 16 picks, 0 to 5 add a key name from this table, 6 to 14 a token, and 15 one
            // random byte.
            if (pick < 6) {
                reply += table.keys[next() % table.keyCount];
            } else if (pick < 15) {
                const char* token = tokens[pick - 6];
                reply += pick - 6 == 5 ? std::string(1, '\0') : std::string(token);
                // After "12345678" comes a run of up to 59 copies of one digit, long enough to
                // push a line past the 31 characters it keeps.
                if (pick == 14) {
                    reply += std::string(next() % 60, static_cast<char>('0' + next() % 10));
                }
            } else {
                reply += static_cast<char>(next() & 0xFF);
            }
        }
        InfoParseResult result;
        const std::vector<uint8_t> record =
            Parse(kind, echo, reply, static_cast<uint32_t>(reply.size()), &result);
        for (size_t i = 0; i < kGuardSize; ++i) {
            ASSERT_EQ(kGuard, record[i]) << "round " << round;
            ASSERT_EQ(kGuard, record[record.size() - 1 - i]) << "round " << round;
        }
        for (int k = 0; k < table.keyCount; ++k) {
            const char* field =
                reinterpret_cast<const char*>(record.data() + kGuardSize) + k * INFO_FIELD_SIZE;
            // strnlen stops at INFO_FIELD_SIZE, so a field with no NUL at all yields exactly
            // INFO_FIELD_SIZE and fails the next check.
            const size_t used = strnlen(field, INFO_FIELD_SIZE);
            ASSERT_LT(used, static_cast<size_t>(INFO_FIELD_SIZE))
                << "round " << round << " field " << k;
            // Only the text before the terminator is scanned, since bytes after it may hold
            // leftovers of an earlier value, as in the "key twice" case.
            EXPECT_EQ(nullptr, memchr(field, '\r', used)) << "round " << round;
            EXPECT_EQ(nullptr, memchr(field, '=', used)) << "round " << round;
        }
    }
}

}  // namespace
