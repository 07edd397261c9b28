/*
 * Maps six-character printer status codes to two things: the lines the status box draws, and the
 * severity, problem words and cartridge effect a monitoring check reports. FindRow resolves a code
 * in a fixed order and the first hit wins: exact single rows, then paper-size families (a
 * four-character prefix and a two-digit size), then colour-mask families (a five-character prefix
 * and a hex mask digit). LookupStatusCode and StatusCodeMeaning both go through FindRow, so for a
 * tabled code the display and the meaning come from the same row. Lines carry only message ids.
 * ComposeStatusLine turns them into text through a loader the caller supplies, sizing each message
 * with StatusMessageRoom.
 */
#include "model/status_codes.h"

#include <stdio.h>
#include <string.h>

#include "resources/resource.h"

namespace {

// ---- What a code means to a monitoring check ----

struct Meaning {
    // How bad the code is; StatusCodeMeaning copies it out unchanged.
    StatusSeverity severity;
    // Static English words, or null when the code is fine or its cartridge effect says enough.
    const char* problem;
    CartridgeEffect effect;
};

// Meaning of codes where the printer works: no problem words and no cartridge effect.
constexpr Meaning kFine = {SEVERITY_OK, nullptr, NO_CARTRIDGE_EFFECT};
// A problem with words and no cartridge effect; constexpr so the tables below are built at compile
// time.
constexpr Meaning Problem(StatusSeverity severity, const char* words) {
    return {severity, words, NO_CARTRIDGE_EFFECT};
}
// A cartridge problem: the effect stands in place of words, so problem stays null.
constexpr Meaning Cartridges(StatusSeverity severity, CartridgeEffect effect) {
    return {severity, nullptr, effect};
}

// Shared by every 1000xx row and by the '1' class, so a tabled and an untabled service call read
// alike.
constexpr Meaning kServiceCall = Problem(SEVERITY_CRITICAL, "service call");
constexpr Meaning kPaperJam = Problem(SEVERITY_CRITICAL, "paper jam");
constexpr Meaning kProcessError = Problem(SEVERITY_CRITICAL, "process error");

// ---- Single rows ----

constexpr StatusLine kNoLine = {LINE_NONE, 0, 0};

// A one-message line; second stays 0 and ComposeStatusLine never loads it for LINE_PLAIN.
constexpr StatusLine Plain(uint16_t id) {
    return {LINE_PLAIN, id, 0};
}
// A display whose second line is LINE_NONE, which ComposeStatusLine renders as an empty string.
constexpr StatusDisplay One(uint16_t id) {
    return {Plain(id), kNoLine};
}
constexpr StatusDisplay Two(uint16_t id1, uint16_t id2) {
    return {Plain(id1), Plain(id2)};
}

// One exact code: its NUL-terminated six-character literal, its two lines and its meaning.
struct SingleRow {
    const char* code;
    StatusDisplay display;
    Meaning meaning;
};

// Searched first and by exact strcmp. It holds 44 rows, which ListStatusCodes copies out as 7-byte
// strings.
const SingleRow kSingleRows[] = {
    {"000000", One(IDS_LCD_READY), kFine},
    {"000001", One(IDS_LCD_RECEIVING), kFine},
    {"000002", One(IDS_LCD_PRINTING), kFine},
    {"001000", One(IDS_LCD_ENERGY_SAVE), kFine},
    // The Panel tab's own commands at work, shown with the buttons' texts.
    {"002000", One(IDS_CHANGE_TONER), kFine},
    {"002001", One(IDS_P_H_CLEAN_UP), kFine},
    {"002002", One(IDS_EJECT_ALL_TONER), kFine},
    {"100000", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0001), kServiceCall},
    {"100001", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_001B), kServiceCall},
    {"100002", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_004C), kServiceCall},
    {"100003", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_004E), kServiceCall},
    {"100004", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0092), kServiceCall},
    // 100005 is no code of the printer.
    {"100006", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0094), kServiceCall},
    {"100007", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0300), kServiceCall},
    {"100008", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0310), kServiceCall},
    {"100009", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0500), kServiceCall},
    {"100010", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0502), kServiceCall},
    {"100011", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0503), kServiceCall},
    {"100012", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0510), kServiceCall},
    {"100013", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0520), kServiceCall},
    {"100014", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_0F51), kServiceCall},
    {"100015", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_13C0), kServiceCall},
    {"100016", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_13DD), kServiceCall},
    {"100017", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_13F0), kServiceCall},
    {"100018", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_3C00), kServiceCall},
    {"100019", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_3C10), kServiceCall},
    {"100020", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_13E2), kServiceCall},
    {"100021", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_1038), kServiceCall},
    {"100022", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_3FFF), kServiceCall},
    {"100023", Two(IDS_LCD_MACHINE_TROUBLE, IDS_LCD_SERVICE_CALL_3C40), kServiceCall},
    {"200100", Two(IDS_LCD_TRANSFER_JAM, IDS_LCD_OPEN_TOP_COVER), kPaperJam},
    {"200200", Two(IDS_LCD_FUSER_JAM, IDS_LCD_OPEN_TOP_COVER), kPaperJam},
    {"200300", Two(IDS_LCD_OUTPUT_JAM, IDS_LCD_OPEN_TOP_COVER), kPaperJam},
    {"201000", Two(IDS_LCD_TOP_COVER_OPEN, IDS_LCD_CLOSE_TOP_COVER),
     Problem(SEVERITY_CRITICAL, "top cover open")},
    {"203001", Two(IDS_LCD_I_C_LIFE_END, IDS_LCD_REPLACE_I_C),
     Cartridges(SEVERITY_CRITICAL, IMAGING_LIFE_END)},
    {"205000", Two(IDS_LCD_PROCESS_ERROR_BELT, IDS_LCD_CLEAR_BY_COVER), kProcessError},
    {"205001", Two(IDS_LCD_PROCESS_ERROR_IDC, IDS_LCD_CLEAR_BY_COVER), kProcessError},
    {"207000", Two(IDS_LCD_OUTPUT_TRAY_FULL, IDS_LCD_REMOVE_PAPER),
     Problem(SEVERITY_CRITICAL, "output tray full")},
    {"209000", One(IDS_LCD_MEMORY_FULL), Problem(SEVERITY_CRITICAL, "memory full")},
    {"301000", One(IDS_LCD_I_C_LOW), Cartridges(SEVERITY_WARNING, IMAGING_LOW)},
    {"303000", One(IDS_LCD_T_C_MEMORY_ERROR), Problem(SEVERITY_WARNING, "toner memory error")},
    {"304000", One(IDS_LCD_VIDEO_I_F_ERROR), Problem(SEVERITY_WARNING, "video interface error")},
    {"305000", One(IDS_LCD_PROCESS_CAUTION_IDC), Problem(SEVERITY_WARNING, "process caution")},
    {"307000", One(IDS_LCD_I_C_END), Cartridges(SEVERITY_CRITICAL, IMAGING_END)},
};

// ---- Paper-size families: four characters and a size number 00..22 ----

struct PaperFamily {
    const char* prefix;
    uint16_t line1;
    // The first message of the joined second line; the size message follows it with no blank.
    uint16_t line2First;  // joined with the size message
    Meaning meaning;
};
// Each prefix covers 23 codes, sizes 00..22; a size of 23 or more is not a paper code.
const PaperFamily kPaperFamilies[] = {
    {"2000", IDS_LCD_CHECK_TRAY_PAPER, IDS_LCD_LOAD_PAPER, Problem(SEVERITY_CRITICAL, "paper out")},
    {"2060", IDS_LCD_PAPER_SIZE_ERROR, IDS_LCD_RESET_PAPER,
     Problem(SEVERITY_CRITICAL, "paper size error")},
};
// Indexed by the two-digit size: for example, "200015" reads index 15, IDS_LCD_LEGAL.
const uint16_t kSizeMessages[] = {
    IDS_LCD_LETTER,      IDS_LCD_A4,           IDS_LCD_16K,          IDS_LCD_A5,
    IDS_LCD_B5_ISO,      IDS_LCD_STATEMENT,    IDS_LCD_UK_QUARTO,    IDS_LCD_B5,
    IDS_LCD_KAI_16,      IDS_LCD_G_LETTER,     IDS_LCD_EXECUTIVE,    IDS_LCD_DL,
    IDS_LCD_C6,          IDS_LCD_J_POSTCARD,   IDS_LCD_KAI_32,       IDS_LCD_LEGAL,
    IDS_LCD_LETTER_PLUS, IDS_LCD_FOLIO,        IDS_LCD_FOOLSCAP,     IDS_LCD_G_LEGAL,
    IDS_LCD_OFICIO,      IDS_LCD_CUSTOM_PLAIN, IDS_LCD_CUSTOM_THICK,
};
// 23 here. FindRow uses it to reject larger sizes, and ListStatusCodes uses it to list every size.
const int kSizeCount = sizeof(kSizeMessages) / sizeof(kSizeMessages[0]);

// ---- Colour-mask families: five characters and a mask digit 1..F ----
// Each family line takes a fixed message, a message of the mask, or both.

enum MaskColumn {
    MASK_NONE,
    MASK_LETTERS,
    MASK_CHECK,
    MASK_CHANGE,
    MASK_OUT,
    MASK_LOW,
    MASK_INCORRECT
};

// One message per MaskColumn except MASK_NONE; MaskMessage picks the field.
struct MaskMessages {
    uint16_t letters, check, change, out, low, incorrect;
};
// Indexed by the mask value; the identifiers do not run in mask order.
const MaskMessages kMaskMessages[16] = {
    {0, 0, 0, 0, 0, 0},
    {IDS_LCD_Y, IDS_LCD_CHECK_Y_TONER, IDS_LCD_CHANGE_Y_TONER, IDS_LCD_TONER_OUT_Y,
     IDS_LCD_TONER_LOW_Y, IDS_LCD_INCORRECT_TONER_Y},
    {IDS_LCD_M, IDS_LCD_CHECK_M_TONER, IDS_LCD_CHANGE_M_TONER, IDS_LCD_TONER_OUT_M,
     IDS_LCD_TONER_LOW_M, IDS_LCD_INCORRECT_TONER_M},
    {IDS_LCD_YM, IDS_LCD_CHECK_YM_TONER, IDS_LCD_CHANGE_YM_TONER, IDS_LCD_TONER_OUT_YM,
     IDS_LCD_TONER_LOW_YM, IDS_LCD_INCORRECT_TONER_YM},
    {IDS_LCD_C, IDS_LCD_CHECK_C_TONER, IDS_LCD_CHANGE_C_TONER, IDS_LCD_TONER_OUT_C,
     IDS_LCD_TONER_LOW_C, IDS_LCD_INCORRECT_TONER_C},
    {IDS_LCD_YC, IDS_LCD_CHECK_YC_TONER, IDS_LCD_CHANGE_YC_TONER, IDS_LCD_TONER_OUT_YC,
     IDS_LCD_TONER_LOW_YC, IDS_LCD_INCORRECT_TONER_YC},
    {IDS_LCD_MC, IDS_LCD_CHECK_MC_TONER, IDS_LCD_CHANGE_MC_TONER, IDS_LCD_TONER_OUT_MC,
     IDS_LCD_TONER_LOW_MC, IDS_LCD_INCORRECT_TONER_MC},
    {IDS_LCD_YMC, IDS_LCD_CHECK_YMC_TONER, IDS_LCD_CHANGE_YMC_TONER, IDS_LCD_TONER_OUT_YMC,
     IDS_LCD_TONER_LOW_YMC, IDS_LCD_INCORRECT_TONER_YMC},
    {IDS_LCD_K, IDS_LCD_CHECK_K_TONER, IDS_LCD_CHANGE_K_TONER, IDS_LCD_TONER_OUT_K,
     IDS_LCD_TONER_LOW_K, IDS_LCD_INCORRECT_TONER_K},
    {IDS_LCD_YK, IDS_LCD_CHECK_YK_TONER, IDS_LCD_CHANGE_YK_TONER, IDS_LCD_TONER_OUT_YK,
     IDS_LCD_TONER_LOW_YK, IDS_LCD_INCORRECT_TONER_YK},
    {IDS_LCD_MK, IDS_LCD_CHECK_MK_TONER, IDS_LCD_CHANGE_MK_TONER, IDS_LCD_TONER_OUT_MK,
     IDS_LCD_TONER_LOW_MK, IDS_LCD_INCORRECT_TONER_MK},
    {IDS_LCD_YMK, IDS_LCD_CHECK_YMK_TONER, IDS_LCD_CHANGE_YMK_TONER, IDS_LCD_TONER_OUT_YMK,
     IDS_LCD_TONER_LOW_YMK, IDS_LCD_INCORRECT_TONER_YMK},
    {IDS_LCD_CK, IDS_LCD_CHECK_CK_TONER, IDS_LCD_CHANGE_CK_TONER, IDS_LCD_TONER_OUT_CK,
     IDS_LCD_TONER_LOW_CK, IDS_LCD_INCORRECT_TONER_CK},
    {IDS_LCD_YCK, IDS_LCD_CHECK_YCK_TONER, IDS_LCD_CHANGE_YCK_TONER, IDS_LCD_TONER_OUT_YCK,
     IDS_LCD_TONER_LOW_YCK, IDS_LCD_INCORRECT_TONER_YCK},
    {IDS_LCD_MCK, IDS_LCD_CHECK_MCK_TONER, IDS_LCD_CHANGE_MCK_TONER, IDS_LCD_TONER_OUT_MCK,
     IDS_LCD_TONER_LOW_MCK, IDS_LCD_INCORRECT_TONER_MCK},
    {IDS_LCD_YMCK, IDS_LCD_CHECK_YMCK_TONER, IDS_LCD_CHANGE_YMCK_TONER, IDS_LCD_TONER_OUT_YMCK,
     IDS_LCD_TONER_LOW_YMCK, IDS_LCD_INCORRECT_TONER_YMCK},
};

struct MaskLine {
    StatusLineKind kind;
    uint16_t fixed;     // LINE_PLAIN with MASK_NONE, or the first part of LINE_SPACED
    MaskColumn column;  // the mask's message: the whole plain line or the spaced part
};

// A five-character prefix that matches with any mask digit 1..F, giving 15 codes per family.
struct MaskFamily {
    const char* prefix;
    MaskLine line1;
    MaskLine line2;
    Meaning meaning;  // a cartridge effect names the toners of the mask
};
// Second line of families that show only one line.
constexpr MaskLine kNoMaskLine = {LINE_NONE, 0, MASK_NONE};
// Seven families of 15 codes give 105 codes. With 44 single rows and 2 × 23 paper codes, that
// makes the 195 of STATUS_TABLE_ROWS.
const MaskFamily kMaskFamilies[] = {
    {"20200",
     {LINE_PLAIN, IDS_LCD_NOT_INSTALLED_TONER, MASK_NONE},
     {LINE_PLAIN, 0, MASK_CHECK},
     Cartridges(SEVERITY_CRITICAL, TONER_NOT_INSTALLED)},
    {"20400",
     {LINE_PLAIN, IDS_LCD_TONER_OUT, MASK_NONE},
     {LINE_PLAIN, 0, MASK_CHANGE},
     Cartridges(SEVERITY_CRITICAL, TONER_OUT)},
    {"21000",
     {LINE_PLAIN, IDS_LCD_TONER_LIFE_END, MASK_NONE},
     {LINE_PLAIN, 0, MASK_CHANGE},
     Cartridges(SEVERITY_CRITICAL, TONER_LIFE_END)},
    {"30000", {LINE_PLAIN, 0, MASK_OUT}, kNoMaskLine, Cartridges(SEVERITY_CRITICAL, TONER_OUT)},
    {"30200", {LINE_PLAIN, 0, MASK_LOW}, kNoMaskLine, Cartridges(SEVERITY_WARNING, TONER_LOW)},
    {"30600",
     {LINE_SPACED, IDS_LCD_WRONG_TONER, MASK_LETTERS},
     kNoMaskLine,
     Problem(SEVERITY_WARNING, "wrong toner")},
    {"30800",
     {LINE_PLAIN, 0, MASK_INCORRECT},
     {LINE_PLAIN, IDS_LCD_PRESS_CLEAR_KEY_TO_CONTINUE, MASK_NONE},
     Problem(SEVERITY_WARNING, "incorrect toner")},
};

// ---- Codes the table does not hold: by their first character ----

struct CodeClass {
    // Compared with code[0] only; the rest of the code is not read.
    char first;
    Meaning meaning;
};
// Used only when FindRow fails, including for codes of the wrong length: "1" alone is judged a
// service call.
const CodeClass kCodeClasses[] = {
    {'0', kFine},
    {'1', kServiceCall},
    {'2', Problem(SEVERITY_CRITICAL, "printer stopped")},
    {'3', Problem(SEVERITY_WARNING, "printer warning")},
};
// For any other first character, a null code or an empty one.
constexpr Meaning kUnknownClass = Problem(SEVERITY_WARNING, "unknown status");

// Display texts that are loaded with room for SHORT_STATUS_ROOM characters:
// these ids, and the run of toner low, out and incorrect messages.
const uint16_t kShortMessages[] = {
    IDS_CHANGE_TONER,    IDS_EJECT_ALL_TONER, IDS_P_H_CLEAN_UP,       IDS_LCD_LOAD_PAPER,
    IDS_LCD_RESET_PAPER, IDS_LCD_WRONG_TONER, IDS_LCD_TONER_LIFE_END,
};
// Bounds of a numeric id range: any id between them, inclusive, gets the short room. Their order
// in the resource numbering therefore matters.
const uint16_t kFirstShortMaskMessage = IDS_LCD_TONER_LOW_Y;
const uint16_t kLastShortMaskMessage = IDS_LCD_INCORRECT_TONER_CK;

// Returns 0 for MASK_NONE. MaskedLine then uses the fixed id instead, or for a spaced line stores
// 0 as the second message.
uint16_t MaskMessage(const MaskMessages& messages, MaskColumn column) {
    switch (column) {
        case MASK_LETTERS:
            return messages.letters;
        case MASK_CHECK:
            return messages.check;
        case MASK_CHANGE:
            return messages.change;
        case MASK_OUT:
            return messages.out;
        case MASK_LOW:
            return messages.low;
        case MASK_INCORRECT:
            return messages.incorrect;
        case MASK_NONE:
            break;
    }
    return 0;
}

// Builds a display line for one mask. For example, "30600" with mask 5 gives LINE_SPACED of
// IDS_LCD_WRONG_TONER, then IDS_LCD_YC.
StatusLine MaskedLine(const MaskLine& line, const MaskMessages& messages) {
    if (line.kind == LINE_NONE) {
        return kNoLine;
    }
    const uint16_t variable = MaskMessage(messages, line.column);
    if (line.kind == LINE_SPACED) {
        return {LINE_SPACED, line.fixed, variable};
    }
    // A plain line shows either the fixed message (MASK_NONE) or the mask's message, never both.
    return Plain(line.column == MASK_NONE ? line.fixed : variable);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Upper-case hexadecimal digit 1..F, or -1.
int MaskValue(char c) {
    // '0' falls through to -1, so a mask of zero is rejected like a non-hex character, and
    // kMaskMessages[0] is never read.
    if (c >= '1' && c <= '9') {
        return c - '0';
    }
    // Upper case only, matching the "%X" that ListStatusCodes writes; "2020a" as a prefix plus 'a'
    // is not found.
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The row of a code, found once for both readers of the table.
struct FoundRow {
    StatusDisplay display;
    Meaning meaning;
    int mask;  // of a colour-mask family, else 0
};

// Returns false and leaves found unspecified when no family accepts the code.
bool FindRow(const char* code, FoundRow* found) {
    // Exactly six characters.
    if (code == nullptr || strlen(code) != 6) {
        return false;
    }
    // Set before the searches, so single and paper rows report mask 0.
    found->mask = 0;
    // Single rows come first, so an exact row would win over any family that also matched.
    for (const SingleRow& row : kSingleRows) {
        if (strcmp(row.code, code) == 0) {
            found->display = row.display;
            found->meaning = row.meaning;
            return true;
        }
    }
    for (const PaperFamily& family : kPaperFamilies) {
        // Both size characters must be digits. For example, "200015" gives prefix "2000", size 15,
        // and line2 is IDS_LCD_LOAD_PAPER joined to IDS_LCD_LEGAL.
        if (strncmp(family.prefix, code, 4) == 0 && IsDigit(code[4]) && IsDigit(code[5])) {
            const int size = (code[4] - '0') * 10 + (code[5] - '0');
            // An out-of-range size such as "200099" is not a paper code and goes on to the mask
            // families.
            if (size < kSizeCount) {
                found->display.line1 = Plain(family.line1);
                found->display.line2 = {LINE_JOINED, family.line2First, kSizeMessages[size]};
                found->meaning = family.meaning;
                return true;
            }
        }
    }
    for (const MaskFamily& family : kMaskFamilies) {
        const int mask = MaskValue(code[5]);
        // For example, "202003" matches "20200" with mask 3 (Y and M): line1 is
        // IDS_LCD_NOT_INSTALLED_TONER and line2 is IDS_LCD_CHECK_YM_TONER.
        if (strncmp(family.prefix, code, 5) == 0 && mask > 0) {
            found->display.line1 = MaskedLine(family.line1, kMaskMessages[mask]);
            found->display.line2 = MaskedLine(family.line2, kMaskMessages[mask]);
            found->meaning = family.meaning;
            found->mask = mask;
            return true;
        }
    }
    return false;
}

// inTable tells a check whether the meaning is a row's own or only its class's.
StatusMeaning MeaningOf(const Meaning& meaning, int mask, bool inTable) {
    return {meaning.severity, meaning.problem, meaning.effect, mask, inTable};
}

}  // namespace

// On a miss, *display is left as it was.
bool LookupStatusCode(const char* code, StatusDisplay* display) {
    FoundRow found;
    if (!FindRow(code, &found)) {
        return false;
    }
    *display = found.display;
    return true;
}

StatusMeaning StatusCodeMeaning(const char* code) {
    FoundRow found;
    if (FindRow(code, &found)) {
        return MeaningOf(found.meaning, found.mask, true);
    }
    // A null code reads as '\0', which no class has, so it ends as an unknown status.
    const char first = code != nullptr ? code[0] : '\0';
    for (const CodeClass& codeClass : kCodeClasses) {
        if (codeClass.first == first) {
            return MeaningOf(codeClass.meaning, 0, false);
        }
    }
    return MeaningOf(kUnknownClass, 0, false);
}

// The room for every id not listed here is STATUS_ROOM.
size_t StatusMessageRoom(uint16_t id) {
    for (uint16_t shortId : kShortMessages) {
        if (shortId == id) {
            return SHORT_STATUS_ROOM;
        }
    }
    return (id >= kFirstShortMaskMessage && id <= kLastShortMaskMessage) ? SHORT_STATUS_ROOM
                                                                         : STATUS_ROOM;
}

void ComposeStatusLine(const StatusLine& line, LoadMessageFunction load, void* context, char* out,
                       size_t outSize) {
    // With no room there is not even space for the terminator, so out is left untouched.
    if (outSize == 0) {
        return;
    }
    // Cleared first so a LINE_NONE line yields an empty string.
    out[0] = '\0';
    if (line.kind == LINE_NONE) {
        return;
    }
    // Sized for the larger room plus a terminator and zeroed, so second stays "" for a plain line.
    char first[STATUS_ROOM + 1] = {};
    char second[STATUS_ROOM + 1] = {};
    load(context, line.first, first, StatusMessageRoom(line.first));
    // Joined and spaced lines load their second message; a plain line skips the load.
    if (line.kind != LINE_PLAIN) {
        load(context, line.second, second, StatusMessageRoom(line.second));
    }
    const char* separator = line.kind == LINE_SPACED ? " " : "";
    // snprintf cuts the result to outSize - 1 characters and always terminates it.
    snprintf(out, outSize, "%s%s%s", first, separator, second);
}

// Writes only the first capacity codes but counts them all, so a call with capacity 0 returns 195,
// the size needed.
int ListStatusCodes(char (*codes)[7], int capacity) {
    int count = 0;
    auto add = [&](const char* code) {
        if (count < capacity) {
            // Seven bytes: six characters and the NUL, for literals and for the snprintf output
            // alike.
            memcpy(codes[count], code, 7);
        }
        ++count;
    };
    for (const SingleRow& row : kSingleRows) {
        add(row.code);
    }
    char code[7];
    for (const PaperFamily& family : kPaperFamilies) {
        for (int size = 0; size < kSizeCount; ++size) {
            // Four prefix characters and two size digits fill the 7-byte buffer exactly: "2000"
            // and 15 give "200015".
            snprintf(code, sizeof(code), "%s%02d", family.prefix, size);
            add(code);
        }
    }
    for (const MaskFamily& family : kMaskFamilies) {
        // Starts at 1 because FindRow rejects mask 0.
        for (int mask = 1; mask < 16; ++mask) {
            // Upper-case hex so that each listed code is accepted again by MaskValue.
            snprintf(code, sizeof(code), "%s%X", family.prefix, mask);
            add(code);
        }
    }
    return count;
}
