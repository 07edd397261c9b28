// The resources as the program finds them: every string in every language,
// the dialog templates control by control, icon, menu and manifest.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <string.h>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resource_languages.h"
#include "resources/resource.h"
#include "template_table.h"

namespace {

// One row of the English reference table: a string id and its exact English text as UTF-8,
// trailing blanks included.
struct EnglishText {
    UINT id;
    const char* text;
};
// Filled from english_strings.inc; its 324 ids are the set that every language table is held to
// below.
const EnglishText kEnglishTexts[] = {
#include "../english_strings.inc"
};

// The dialog ids walked by both the language-neutral byte comparison and the parameterised
// DialogTemplate suite; a dialog missing from this list is tested by neither.
const int kDialogs[] = {
    IDD_MAIN,         IDD_PANEL,           IDD_USER_SERVICE,    IDD_SERVICE_MODE,
    IDD_CONFIG,       IDD_CONFIG_SUPPLIES, IDD_CONFIG_COVERAGE, IDD_CONFIG_COUNTER,
    IDD_CONFIG_PAPER, IDD_CONFIG_MACHINE,  IDD_CONFIG_FIRMWARE, IDD_CONFIG_ADJUSTMENT,
    IDD_ABOUT};

HMODULE Module() {
    // The handle of the running test executable, so every resource read here is one linked into
    // the test binary itself.
    return GetModuleHandleA(nullptr);
}

std::string Utf8(const std::wstring& text) {
    // Goes through ToCodePage so loaded wide texts compare directly with the UTF-8 literals of
    // kEnglishTexts.
    return ToCodePage(text, CP_UTF8);
}

// Texts that a translation may leave as in English: the product name, paper
// size names and the toner colour letters in every language, and the words
// that a language shares with English.
struct SharedWords {
    LANGID language;
    std::vector<UINT> ids;
};
// One row per language id; an id listed here may equal English only in that language, unlike the
// fixed ranges in MayStayEnglish, which hold for every language.
const SharedWords kSharedWords[] = {
    {1029, {IDS_PANEL}},
    {1031, {IDS_STATUS, IDS_START, IDS_CFG_STANDARD, IDS_CFG_CONTROLLER, IDS_STARTER}},
    {1034, {IDS_PANEL, IDS_CFG_TOTAL, IDS_CFG_COLOR}},
    {1036, {IDS_CFG_STANDARD, IDS_CFG_TOTAL, IDS_CFG_MONOCHROME}},
    {1040, {IDS_CFG_STANDARD, IDS_CFG_CONTROLLER}},
    {1038, {IDS_PANEL}},
    {1045, {IDS_START, IDS_PANEL}},
    {1046, {IDS_STATUS, IDS_ENVELOPE, IDS_CFG_TOTAL}},
    {1051, {IDS_MIN_1_120_MIN, IDS_PANEL}},
};

bool MayStayEnglish(LANGID language, UINT id) {
    // These ids pass in any language; the span 259–283 minus the two LCD message ids is the same
    // span PaperSizesStayDistinct walks up to 283.
    if (id == IDS_TELVANE || (id >= 191 && id <= 195) ||
        (id >= 259 && id <= 283 && id != IDS_LCD_MACHINE_TROUBLE &&
         id != IDS_LCD_CHECK_TRAY_PAPER) ||
        (id >= 291 && id <= 305)) {
        return true;
    }
    // Otherwise the language and id must appear together in one row of kSharedWords.
    for (const SharedWords& words : kSharedWords) {
        for (UINT shared : words.ids) {
            if (words.language == language && shared == id) {
                return true;
            }
        }
    }
    return false;
}

// Characters (in the language's code page) that the status box loads a panel
// display text with; 0 for texts that are not panel display texts.
size_t DisplayRoom(UINT id) {
    // Tested before the 59-character ranges because these ids lie inside them (315 falls in
    // 233–326, 1206–1250 in 1200–1250); with the order swapped they would get 59.
    if (id == IDS_CHANGE_TONER || id == IDS_EJECT_ALL_TONER || id == IDS_P_H_CLEAN_UP ||
        id == 315 || id == 316 || id == 325 || id == 387 || (id >= 1206 && id <= 1250)) {
        return 31;
    }
    // Ids outside every range get 0: 240 gives 59, 330 gives 0.
    if ((id >= 233 && id <= 326) || (id >= 346 && id <= 387) || (id >= 1200 && id <= 1250)) {
        return 59;
    }
    return 0;
}

// Strings ------------------------------------------------------------------

TEST(StringTable, EnglishTextsAreExactTrailingBlanksIncluded) {
    // Exactly 324 entries, so a string added to the resources must also be added to
    // english_strings.inc before this test passes.
    ASSERT_EQ(324u, sizeof(kEnglishTexts) / sizeof(kEnglishTexts[0]));
    for (const EnglishText& expected : kEnglishTexts) {
        std::wstring text;
        // ASSERT, so one missing id stops the loop rather than reporting every later entry as
        // well.
        ASSERT_TRUE(ResourceString(Module(), expected.id, kEnglish, &text)) << expected.id;
        // Comparing the whole text catches lost or added trailing blanks as well as changed words.
        EXPECT_EQ(expected.text, Utf8(text)) << "id " << expected.id;
    }
}

TEST(StringTable, EveryLanguageCarriesExactlyTheSameIdsAndNoEmptyText) {
    std::set<UINT> ids;
    for (const EnglishText& expected : kEnglishTexts) {
        ids.insert(expected.id);
    }
    for (const ResourceLanguage& language : kResourceLanguages) {
        int found = 0;
        // Scans the whole 16-bit id space so that a string present in a language but absent from
        // english_strings.inc is reported as stray.
        for (UINT id = 0; id < 0x10000; ++id) {
            std::wstring text;
            if (ResourceString(Module(), id, language.id, &text)) {
                EXPECT_TRUE(ids.count(id)) << language.name << " has stray id " << id;
                EXPECT_FALSE(text.empty());
                ++found;
            }
        }
        // Together with the stray check, 324 found means each language holds exactly the reference
        // id set.
        EXPECT_EQ(324, found) << language.name;
    }
}

TEST(StringTable, RegionalVariantsCarryTheirBaseLanguage) {
    for (const ResourceLanguage& language : kResourceLanguages) {
        // A language whose base is itself is a base language; only regional variants are compared
        // here.
        if (language.base == language.id) {
            continue;
        }
        for (const EnglishText& expected : kEnglishTexts) {
            std::wstring variant, base;
            ASSERT_TRUE(ResourceString(Module(), expected.id, language.id, &variant));
            ASSERT_TRUE(ResourceString(Module(), expected.id, language.base, &base));
            // Whole wide strings are compared, so any character that differs between variant and
            // base fails.
            EXPECT_EQ(base, variant) << language.name << " id " << expected.id;
        }
    }
}

TEST(StringTable, TranslationsAreTranslatedAndFitTheirCodePage) {
    for (const ResourceLanguage& language : kResourceLanguages) {
        // English is the reference and variants are held to their base by the test above, so only
        // base translations are checked here.
        if (language.id == kEnglish || language.base != language.id) {
            continue;
        }
        int translated = 0;
        for (const EnglishText& expected : kEnglishTexts) {
            std::wstring text;
            ASSERT_TRUE(ResourceString(Module(), expected.id, language.id, &text));
            const bool same = Utf8(text) == expected.text;
            translated += same ? 0 : 1;
            // An unchanged text fails unless MayStayEnglish allows that id in this language.
            EXPECT_TRUE(!same || MayStayEnglish(language.id, expected.id))
                << language.name << " id " << expected.id << " is still English";
            // Every character must reach the screen through the language's
            // own ANSI code page.
            BOOL lost = FALSE;
            // With no output buffer and size 0 the call only measures; lost is set when a
            // character has no mapping in the code page, and WC_NO_BEST_FIT_CHARS keeps a
            // look-alike substitute from passing as a mapping.
            WideCharToMultiByte(language.codePage, WC_NO_BEST_FIT_CHARS, text.data(),
                                static_cast<int>(text.size()), nullptr, 0, nullptr, &lost);
            EXPECT_FALSE(lost) << language.name << " id " << expected.id;
            // Panel display texts fit the room the status box loads them into.
            const size_t room = DisplayRoom(expected.id);
            if (room != 0) {
                // Measured in code page bytes, so a double-byte character takes two: a
                // 20-character double-byte text needs 40 bytes and fails a room of 31.
                EXPECT_LE(ToCodePage(text, language.codePage).size(), room)
                    << language.name << " id " << expected.id;
            }
            // The same trailing blanks as the English text.
            const std::string english = expected.text;
            // Blanks after the last non-blank: "Abc  " has size 5 and its last non-blank at 2, so
            // 5 - 2 - 1 = 2; an all-blank text gives npos, and the unsigned subtraction wraps to
            // its full length.
            const size_t englishBlanks = english.size() - english.find_last_not_of(' ') - 1;
            const size_t blanks = text.size() - text.find_last_not_of(L' ') - 1;
            EXPECT_EQ(englishBlanks, blanks) << language.name << " id " << expected.id;
        }
        // More than 250 of the 324 texts must differ from English, so a table copied mostly from
        // English fails even if each copy is allowed.
        EXPECT_GT(translated, 250) << language.name;
    }
}

// The text of `id` in `language`, in lower case, as UTF-8.
std::string LowerText(UINT id, LANGID language) {
    std::wstring text;
    // EXPECT rather than ASSERT: a missing text is reported and the empty result then contains no
    // forbidden piece.
    EXPECT_TRUE(ResourceString(Module(), id, language, &text));
    if (!text.empty()) {
        // Lowered in place because the forbidden pieces are given in lower case; an empty text is
        // left alone.
        CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    }
    return Utf8(text);
}

struct ForbiddenWords {
    LANGID language;
    std::vector<const char*> words;  // lower-case UTF-8 pieces
};

// "Set Default" names the printer's default settings that Apply sends, and
// message 24 says they were sent: neither may read as restoring anything.
TEST(Translations, SettingsSentAreNotReadAsRestoringTheDefaults) {
    // Pieces are stems matched anywhere in the lowered text, so one stem covers every inflection
    // of a word.
    const std::vector<ForbiddenWords> restore = {
        {1033, {"restore", "reset", "initiali", "factory"}},
        {1028, {"還原", "恢復", "復原", "重置", "重設", "復位", "初始化", "出廠"}},
        {1029, {"obnov", "reset", "inicializ", "továrn", "vynulov", "vrát"}},
        {1031, {"zurück", "wiederherst", "rücksetz", "initialis", "werks", "reset"}},
        {1034, {"restablec", "restaur", "reinici", "inicializ", "fábrica", "reset"}},
        {1036, {"rétabli", "restaur", "réinit", "initialis", "remise", "usine", "reset"}},
        {1038, {"vissza", "alaphelyzet", "alapállapot", "reset", "inicializ", "gyári"}},
        {1040, {"ripristin", "reimpost", "inizializz", "azzer", "fabbrica", "reset"}},
        {1041, {"戻", "リセット", "初期化", "復元", "工場出荷", "リストア"}},
        {1042, {"초기화", "복원", "재설정", "리셋", "되돌", "공장"}},
        {1045, {"przywr", "reset", "inicj", "fabryczn", "wyzer", "zerow"}},
        {1046, {"restaur", "redefin", "reinici", "inicializ", "fábrica", "reset"}},
        {1049, {"восстан", "сброс", "сбрасыв", "инициализ", "заводск", "возврат", "вернут"}},
        {1051, {"obnov", "reset", "inicializ", "výrobn", "vynulov", "vrát", "pôvodn"}},
        {2052, {"恢复", "还原", "复原", "重置", "复位", "重设", "初始化", "出厂"}},
    };
    for (const ForbiddenWords& language : restore) {
        // The button text and the message shown after Apply are held to the same list.
        for (UINT id : {IDS_SET_DEFAULT, IDS_MSG_SEND_SET_DEFAULT_COMMAND_TO}) {
            const std::string text = LowerText(id, language.language);
            for (const char* word : language.words) {
                EXPECT_EQ(std::string::npos, text.find(word))
                    << "language " << language.language << " id " << id << ": " << text;
            }
        }
    }
}

// Transfer Power is the transfer voltage per paper type, not a power.
TEST(Translations, TransferPowerIsNotAPower) {
    const std::vector<ForbiddenWords> power = {
        {1028, {"強度", "功率", "出力"}},
        {1029, {"výkon"}},
        {1031, {"leistung"}},
        {1034, {"potencia"}},
        {1036, {"puissance"}},
        {1040, {"potenza"}},
        {1041, {"出力"}},
        {1042, {"출력"}},
        {1045, {"moc "}},
        {1046, {"potência"}},
        {1049, {"мощност"}},
        {1051, {"výkon"}},
        {2052, {"强度", "功率", "出力"}},
    };
    for (const ForbiddenWords& language : power) {
        // A blank is appended so that a piece ending in a blank, such as "moc ", also matches a
        // word at the very end of the text.
        const std::string text = LowerText(IDS_CFG_TRANSFER_POWER, language.language) + " ";
        for (const char* word : language.words) {
            EXPECT_EQ(std::string::npos, text.find(word)) << language.language << ": " << text;
        }
    }
}

// The status box spells the parts out: no translation keeps the English
// abbreviations of the imaging cartridge, toner cartridge, print head or
// interface in a panel display text, nor in the Service Mode check box that
// warns of the imaging cartridge running low.
TEST(Translations, PanelTextsSpellThePartsOut) {
    for (const ResourceLanguage& language : kResourceLanguages) {
        if (language.id == kEnglish || language.base != language.id) {
            continue;
        }
        for (const EnglishText& expected : kEnglishTexts) {
            // Only panel display texts, those with a non-zero DisplayRoom, and the Service Mode
            // check box IDS_I_C_LOW are checked.
            if (DisplayRoom(expected.id) == 0 && expected.id != IDS_I_C_LOW) {
                continue;
            }
            std::wstring text;
            ASSERT_TRUE(ResourceString(Module(), expected.id, language.id, &text));
            // The search is case-sensitive on the wide text, so only the upper-case forms are
            // caught.
            for (const wchar_t* abbreviation : {L"I/C", L"T/C", L"P/H", L"I/F"}) {
                EXPECT_EQ(std::wstring::npos, text.find(abbreviation))
                    << language.name << " id " << expected.id << ": " << Utf8(text);
            }
        }
    }
}

// Whether `text`, its trailing blanks left aside, ends with a full stop.
bool EndsWithFullStop(std::wstring text) {
    // Cuts the trailing blanks; an all-blank text gives npos + 1 = 0 and becomes empty, which
    // counts as no full stop.
    text.erase(text.find_last_not_of(L' ') + 1);
    // Both the ASCII full stop and the ideographic one count.
    return !text.empty() && (text.back() == L'.' || text.back() == L'。');
}

// The message boxes of a table all end alike: the message that the report
// could not be saved ends with a full stop only in the tables whose other
// messages do.
TEST(Translations, ReportNotSavedEndsLikeTheOtherMessages) {
    const UINT others[] = {IDS_MSG_COMMAND_SENT,
                           IDS_MSG_EJECT_SENT,
                           IDS_MSG_SEND_CALIBRATION_COMMAND_TO_MACHINE,
                           IDS_MSG_SEND_SET_DEFAULT_COMMAND_TO,
                           IDS_MSG_SEND_COMMAND_TO_F_W,
                           IDS_MSG_OPEN_USB_IS_FAILED,
                           IDS_MSG_SEND_PRINT_COMMAND_TO_MACHINE,
                           IDS_MSG_NOT_COMPATIBLE_COMMANDS,
                           IDS_MSG_PRINT_TEST_PATTERN_1_OK,
                           IDS_MSG_PRINT_TEST_PATTERN_2_OK,
                           IDS_MSG_BK_CLEAR_OK,
                           IDS_MSG_REPLACE_FUSER_UNIT_OK,
                           IDS_MSG_REPLACE_TRANSFER_ROLLER_OK};
    for (const ResourceLanguage& language : kResourceLanguages) {
        if (language.id == kEnglish || language.base != language.id) {
            continue;
        }
        size_t stops = 0;
        for (UINT id : others) {
            std::wstring text;
            ASSERT_TRUE(ResourceString(Module(), id, language.id, &text)) << id;
            stops += EndsWithFullStop(text) ? 1 : 0;
        }
        std::wstring report;
        ASSERT_TRUE(ResourceString(Module(), IDS_MSG_REPORT_NOT_SAVED, language.id, &report));
        // Passes only when all 13 others end with a full stop and the report does too, or none
        // does and neither does the report; 7 of 13 fails either way.
        EXPECT_EQ(EndsWithFullStop(report) ? std::size(others) : 0, stops)
            << language.name << ": \"" << Utf8(report) << "\", and " << stops << " of "
            << std::size(others) << " other messages end with a full stop";
    }
}

// The 23 paper sizes the status box appends to LOAD PAPER and RESET PAPER
// stay tellable apart in every language (KAI 16 is not 16K).
TEST(Translations, PaperSizesStayDistinct) {
    for (const ResourceLanguage& language : kResourceLanguages) {
        std::set<std::wstring> sizes;
        // Walks every id from IDS_LCD_LETTER to 283 except the two LCD message ids, in every
        // language including English and variants.
        for (UINT id = IDS_LCD_LETTER; id <= 283; ++id) {
            if (id == IDS_LCD_MACHINE_TROUBLE || id == IDS_LCD_CHECK_TRAY_PAPER) {
                continue;
            }
            std::wstring text;
            ASSERT_TRUE(ResourceString(Module(), id, language.id, &text)) << id;
            // insert reports false for a text already seen, naming the id that repeats an earlier
            // paper size.
            EXPECT_TRUE(sizes.insert(text).second) << language.name << " id " << id;
        }
        // Exactly 23 distinct texts, so the walked span must hold 23 sizes.
        EXPECT_EQ(23u, sizes.size()) << language.name;
    }
}

TEST(StringTable, IdsTwentyOneAndTwentyTwoAreTheSameTextInEveryLanguage) {
    // Every language is checked, English and regional variants included.
    for (const ResourceLanguage& language : kResourceLanguages) {
        std::wstring first, second;
        ASSERT_TRUE(ResourceString(Module(), IDS_MSG_COMMAND_SENT, language.id, &first));
        ASSERT_TRUE(ResourceString(Module(), IDS_MSG_EJECT_SENT, language.id, &second));
        EXPECT_EQ(first, second) << language.name;
    }
}

TEST(StringTable, LongTextIsCutToTheBufferNotRefused) {
    // Filled with 'x' so that a buffer left unterminated or unwritten shows up as a mismatch.
    char buffer[32];
    memset(buffer, 'x', sizeof(buffer));
    // Under the English user interface of the test run.
    const char* note =
        "When you print many color images, the calibration is effective to adjust "
        "the color density.";
    // The 32-byte buffer takes 31 characters and the terminator; LoadStringA returns the 31 copied
    // rather than failing on the longer text.
    EXPECT_EQ(31, LoadStringA(Module(), IDS_WHEN_YOU_PRINT_MANY_COLOR, buffer, sizeof(buffer)));
    EXPECT_EQ(std::string(note, 31), buffer);
    EXPECT_EQ(0, LoadStringA(Module(), 4, buffer, sizeof(buffer)));  // no such id
    // After an id that is not found, the test expects the buffer to hold an empty string.
    EXPECT_STREQ("", buffer);
}

// Templates, icon, menu, manifest -------------------------------------------

TEST(LanguageNeutralResources, AreByteIdenticalInAllTwentyThreeLanguages) {
    // A resource type and an integer name, which MAKEINTRESOURCEA turns into a resource name.
    struct Item {
        LPCSTR type;
        int name;
    };
    std::vector<Item> items;
    for (int dialog : kDialogs) {
        items.push_back({RT_DIALOG, dialog});
    }
    // The menu and the manifest are compared like the dialogs.
    items.push_back({RT_MENU, IDR_UNUSED_MENU});
    items.push_back({RT_MANIFEST, IDR_MANIFEST});
    for (const Item& item : items) {
        const std::string english =
            ResourceBytes(Module(), item.type, MAKEINTRESOURCEA(item.name), kEnglish);
        // A missing English resource would let every comparison below pass on empty bytes, so the
        // test stops here.
        ASSERT_FALSE(english.empty()) << item.name;
        for (const ResourceLanguage& language : kResourceLanguages) {
            EXPECT_EQ(english,
                      ResourceBytes(Module(), item.type, MAKEINTRESOURCEA(item.name), language.id))
                << "resource " << item.name << " in " << language.name;
        }
    }
}

// The icon group of a language names its own image (windres numbers the
// images), so the group is compared without that number, and the images whole.
TEST(LanguageNeutralResources, IconImageIsTheSameInAllTwentyThreeLanguages) {
    std::string englishGroup =
        ResourceBytes(Module(), RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_TELVANE), kEnglish);
    // A 6-byte header and one 14-byte entry, as the next test checks field by field.
    ASSERT_EQ(20u, englishGroup.size());
    auto imageOf = [](const std::string& group, LANGID language) {
        // The entry's image id, a little-endian WORD in the last two bytes of the group (offset 6
        // + 12).
        const WORD image = static_cast<WORD>(static_cast<unsigned char>(group[18]) |
                                             (static_cast<unsigned char>(group[19]) << 8));
        return ResourceBytes(Module(), RT_ICON, MAKEINTRESOURCEA(image), language);
    };
    const std::string englishImage = imageOf(englishGroup, kEnglish);
    // A 40-byte BITMAPINFOHEADER, a 16-colour palette of 4 bytes each (64), 32×32 pixels at 4 bits
    // (512) and a 1-bit mask of 32 rows of 4 bytes (128).
    ASSERT_EQ(40u + 64u + 512u + 128u, englishImage.size());
    for (const ResourceLanguage& language : kResourceLanguages) {
        std::string group =
            ResourceBytes(Module(), RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_TELVANE), language.id);
        ASSERT_EQ(englishGroup.size(), group.size()) << language.name;
        // Only the first 18 bytes are compared; the image id in the last two may differ per
        // language, and the image it names is compared whole instead.
        EXPECT_EQ(englishGroup.substr(0, 18), group.substr(0, 18)) << language.name;
        EXPECT_EQ(englishImage, imageOf(group, language.id)) << language.name;
    }
}

TEST(LanguageNeutralResources, IconIsOneImageOf32By32In16Colours) {
    std::string group =
        ResourceBytes(Module(), RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_TELVANE), kEnglish);
    ASSERT_EQ(6u + 14u, group.size());  // header and one entry
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(group.data());
    EXPECT_EQ(1, bytes[4] | (bytes[5] << 8));    // images
    EXPECT_EQ(32, bytes[6]);                     // width
    EXPECT_EQ(32, bytes[7]);                     // height
    EXPECT_EQ(16, bytes[8]);                     // colours
    EXPECT_EQ(4, bytes[12] | (bytes[13] << 8));  // bits per pixel
    HICON icon = LoadIconA(Module(), MAKEINTRESOURCEA(IDI_TELVANE));
    // The group must also load as an icon through the window API.
    EXPECT_NE(nullptr, icon);
}

TEST(LanguageNeutralResources, MenuHoldsTwoCommandsWithoutText) {
    HMENU menu = LoadMenuA(Module(), MAKEINTRESOURCEA(IDR_UNUSED_MENU));
    ASSERT_NE(nullptr, menu);
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_NE(nullptr, popup);
    // ASSERT, as the id checks below read positions 0 and 1.
    ASSERT_EQ(2, GetMenuItemCount(popup));
    EXPECT_EQ(static_cast<UINT>(IDM_UNUSED_FIRST), GetMenuItemID(popup, 0));
    EXPECT_EQ(static_cast<UINT>(IDM_UNUSED_SECOND), GetMenuItemID(popup, 1));
    // Pre-filled so that GetMenuStringA returning 0 is the only sign that the item has no text.
    char text[16] = "x";
    EXPECT_EQ(0, GetMenuStringA(popup, 0, text, sizeof(text), MF_BYPOSITION));
    DestroyMenu(menu);
}

std::string ManifestFor(const char* exeName) {
    // Expected manifest bytes, exact to spaces and newlines; only the assembly name differs
    // between the two executables.
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
               "  <assemblyIdentity type=\"win32\" name=\"") +
           exeName +
           "\" version=\"5.1.0.0\" processorArchitecture=\"x86\"/>\n"
           "  <description>Telvane</description>\n"
           "  <dependency>\n"
           "    <dependentAssembly>\n"
           "      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" "
           "version=\"6.0.0.0\" processorArchitecture=\"x86\" "
           "publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\n"
           "    </dependentAssembly>\n"
           "  </dependency>\n"
           "</assembly>\n";
}

TEST(LanguageNeutralResources, ManifestNamesTheExecutableAndAsksForCommonControlsSix) {
    const char* executables[] = {"telvane.exe", "telvane-emulated.exe"};
    char path[MAX_PATH];
    // Both executables are looked up in the directory of the running test binary.
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    // Keeps the trailing separator; with none, find_last_of gives npos, npos + 1 is 0, and the
    // name is tried on its own.
    directory.resize(directory.find_last_of("\\/") + 1);
    for (const char* exe : executables) {
        HMODULE program =
            LoadLibraryExA((directory + exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, program) << exe;
        // Each executable's English manifest must match the text built for its own name.
        EXPECT_EQ(ManifestFor(exe),
                  ResourceBytes(program, RT_MANIFEST, MAKEINTRESOURCEA(IDR_MANIFEST), kEnglish));
        FreeLibrary(program);
    }
}

// The styles as the template stores them (a control may change its own
// style once created, as a combo box does with its scroll bar).
struct RawTemplate {
    // Set for the extended template form; weight, italic and charset are read only in that form
    // and stay 0 otherwise.
    bool extended = false;
    WORD weight = 0;
    BYTE italic = 0, charset = 0;
    // One stored style per item, in template order.
    std::vector<DWORD> itemStyles;
};

// Skips a name-or-ordinal field: 0xFFFF followed by a 16-bit ordinal takes 4 bytes, otherwise a
// zero-terminated UTF-16 string, so an empty field (a single 0) takes 2.
size_t SkipNameOrOrdinal(const std::string& bytes, size_t at) {
    WORD first = 0;
    memcpy(&first, bytes.data() + at, 2);
    if (first == 0xFFFF) {
        return at + 4;
    }
    // Stops at the end of the bytes when no terminator is found.
    while (at + 2 <= bytes.size()) {
        WORD c;
        memcpy(&c, bytes.data() + at, 2);
        at += 2;
        if (c == 0) {
            break;
        }
    }
    return at;
}

RawTemplate ParseTemplate(int dialog) {
    RawTemplate raw;
    // Always the English template; the other languages are held to its bytes by
    // LanguageNeutralResources.
    const std::string bytes =
        ResourceBytes(Module(), RT_DIALOG, MAKEINTRESOURCEA(dialog), kEnglish);
    auto word = [&](size_t at) {
        WORD value = 0;
        memcpy(&value, bytes.data() + at, 2);
        return value;
    };
    auto dword = [&](size_t at) {
        DWORD value = 0;
        memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    // An extended template starts with version 1 and then 0xFFFF; anything else is read as the
    // classic layout.
    raw.extended = word(0) == 1 && word(2) == 0xFFFF;
    // Extended: version, signature, help id and extended style come first, putting style at 12 and
    // the item count at 16; classic: style at 0, count at 8.
    const DWORD style = raw.extended ? dword(12) : dword(0);
    const WORD count = raw.extended ? word(16) : word(8);
    // Past four 16-bit coordinates: 18 + 8 = 26 for extended, 10 + 8 = 18 for classic.
    size_t at = raw.extended ? 26 : 18;
    at = SkipNameOrOrdinal(bytes, at);  // menu
    at = SkipNameOrOrdinal(bytes, at);  // class
    at = SkipNameOrOrdinal(bytes, at);  // title
    // Font fields follow only when the style carries DS_SETFONT.
    if (style & DS_SETFONT) {
        at += 2;  // point size
        // Only the extended form stores weight, italic and charset between point size and face
        // name.
        if (raw.extended) {
            raw.weight = word(at);
            raw.italic = static_cast<BYTE>(bytes[at + 2]);
            raw.charset = static_cast<BYTE>(bytes[at + 3]);
            at += 4;
        }
        // The face name, a zero-terminated string.
        at = SkipNameOrOrdinal(bytes, at);
    }
    // Also stops at the end of the bytes, so a count larger than the data cannot drive reads past
    // it.
    for (WORD item = 0; item < count && at < bytes.size(); ++item) {
        // Each item starts on a 4-byte boundary: 46 rounds up to 48, 48 stays.
        at = (at + 3) & ~static_cast<size_t>(3);
        // An extended item stores help id and extended style first, so its style sits at 8; a
        // classic item starts with its style.
        raw.itemStyles.push_back(raw.extended ? dword(at + 8) : dword(at));
        // Fixed item header: 4 + 4 + 4 + 8 coordinates + 4-byte id = 24 extended, 4 + 4 + 8 +
        // 2-byte id = 18 classic.
        at += raw.extended ? 24 : 18;
        at = SkipNameOrOrdinal(bytes, at);  // class
        at = SkipNameOrOrdinal(bytes, at);  // text
        // A WORD byte count followed by that many bytes.
        at += 2 + word(at);                 // creation data
    }
    return raw;
}

// The exact bits each kind stores besides WS_CHILD | WS_VISIBLE; since the test compares whole
// words, any extra or missing bit in the resource fails.
DWORD TemplateStyleOf(ControlKind kind) {
    switch (kind) {
        case CONTROL_GROUP:
            return BS_GROUPBOX;
        case CONTROL_PUSH:
            return BS_PUSHBUTTON | WS_TABSTOP;
        case CONTROL_RADIO_FIRST:
            return BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
        case CONTROL_RADIO:
            return BS_AUTORADIOBUTTON;
        case CONTROL_CHECK:
            return BS_AUTOCHECKBOX | WS_TABSTOP;
        case CONTROL_LABEL:
            return SS_LEFTNOWORDWRAP;
        case CONTROL_STATIC:
        case CONTROL_VALUE0:
        case CONTROL_ADMIN:
            return SS_LEFT;
        case CONTROL_CENTER:
            return SS_CENTER;
        case CONTROL_COMBO:
            return CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
        case CONTROL_TRACKBAR:
            return TBS_HORZ | TBS_NOTICKS | TBS_BOTH | WS_TABSTOP;
        case CONTROL_TAB:
            return WS_TABSTOP;
        case CONTROL_EDIT:
            return ES_AUTOHSCROLL | WS_TABSTOP;
    }
    // Reached only for a kind outside the switch.
    return 0;
}

// Dialog templates, created for real and read back control by control.

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) {
    // Returns FALSE for every message, leaving all handling to the dialog manager, so controls
    // keep the text and styles the template gave them.
    return FALSE;
}

// What a created control must show: its class, and the bits under typeMask equal to type; a zero
// mask makes the type check always pass.
struct ExpectedStyle {
    const char* className;
    DWORD typeMask;  // bits that name the control's type
    DWORD type;
    bool tabStop;
    bool group;
};

// The trackbar mask includes TBS_VERT while the expected value leaves it clear, so it must be
// horizontal; the combo mask includes CBS_SORT, so the list must not sort; tab and edit are
// checked by class and tab stop only.
ExpectedStyle StyleOf(ControlKind kind) {
    switch (kind) {
        case CONTROL_GROUP:
            return {"Button", BS_TYPEMASK, BS_GROUPBOX, false, false};
        case CONTROL_PUSH:
            return {"Button", BS_TYPEMASK, BS_PUSHBUTTON, true, false};
        case CONTROL_RADIO_FIRST:
            return {"Button", BS_TYPEMASK, BS_AUTORADIOBUTTON, true, true};
        case CONTROL_RADIO:
            return {"Button", BS_TYPEMASK, BS_AUTORADIOBUTTON, false, false};
        case CONTROL_CHECK:
            return {"Button", BS_TYPEMASK, BS_AUTOCHECKBOX, true, false};
        case CONTROL_LABEL:
            return {"Static", SS_TYPEMASK, SS_LEFTNOWORDWRAP, false, false};
        case CONTROL_STATIC:
        case CONTROL_VALUE0:
        case CONTROL_ADMIN:
            return {"Static", SS_TYPEMASK, SS_LEFT, false, false};
        case CONTROL_CENTER:
            return {"Static", SS_TYPEMASK, SS_CENTER, false, false};
        case CONTROL_COMBO:
            return {"ComboBox", CBS_DROPDOWNLIST | CBS_SORT, CBS_DROPDOWNLIST, true, false};
        case CONTROL_TRACKBAR:
            return {"msctls_trackbar32", TBS_VERT | TBS_NOTICKS | TBS_BOTH, TBS_NOTICKS | TBS_BOTH,
                    true, false};
        case CONTROL_TAB:
            return {"SysTabControl32", 0, 0, true, false};
        case CONTROL_EDIT:
            return {"Edit", 0, 0, true, false};
    }
    return {"", 0, 0, false, false};
}

std::string TemplateText(ControlKind kind) {
    // Only VALUE0 and ADMIN controls carry text; every other control must start empty.
    return kind == CONTROL_VALUE0 ? "0" : kind == CONTROL_ADMIN ? "&admin" : "";
}

class DialogTemplate : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // A popup without WS_VISIBLE, so neither it nor the dialog it hosts appears on screen.
        host = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 800, 700, nullptr, nullptr, Module(),
                             nullptr);
        dialog =
            CreateDialogParamA(Module(), MAKEINTRESOURCEA(GetParam()), host, PlainDialogProc, 0);
        ASSERT_NE(nullptr, dialog);
    }
    void TearDown() override {
        // The dialog is destroyed before its host.
        DestroyWindow(dialog);
        DestroyWindow(host);
    }
    // Pixels of a rectangle in dialog units, rounded as the dialog manager
    // places controls: position and size each converted on their own.
    RECT DialogUnits(int x, int y, int width, int height) {
        RECT units = {x, y, width, height};
        MapDialogRect(dialog, &units);
        return RECT{units.left, units.top, units.left + units.right, units.top + units.bottom};
    }
    HWND host = nullptr;
    HWND dialog = nullptr;
};

TEST_P(DialogTemplate, ControlsMatchTheTableInTemplateOrder) {
    // This dialog's rows in table order, which must be the template order.
    std::vector<TemplateControl> expected;
    for (const TemplateControl& control : kTemplateControls) {
        if (control.dialog == GetParam()) {
            expected.push_back(control);
        }
    }
    // Parsed once; raw.itemStyles is indexed alongside the table.
    const RawTemplate raw = ParseTemplate(GetParam());
    size_t index = 0;
    // Controls are created in template order, each below the last, so following GW_CHILD and then
    // GW_HWNDNEXT visits them in that order.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT), ++index) {
        ASSERT_LT(index, expected.size()) << "more controls than the table";
        const TemplateControl& control = expected[index];
        SCOPED_TRACE("control " + std::to_string(index) + " id " + std::to_string(control.id));
        // Both sides cut to 16 bits, as a classic template item stores a 16-bit id.
        EXPECT_EQ(static_cast<WORD>(control.id), static_cast<WORD>(GetDlgCtrlID(child)));

        const ExpectedStyle style = StyleOf(control.kind);
        char className[64] = {};
        GetClassNameA(child, className, sizeof(className));
        // Case-insensitive because window class names are.
        EXPECT_STRCASEEQ(style.className, className);
        const DWORD bits = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        EXPECT_EQ(style.type, bits & style.typeMask);
        EXPECT_EQ(style.tabStop, (bits & WS_TABSTOP) != 0);
        // WS_GROUP is checked only for radio buttons, where it marks the first button of a group.
        if (control.kind == CONTROL_RADIO_FIRST || control.kind == CONTROL_RADIO) {
            EXPECT_EQ(style.group, (bits & WS_GROUP) != 0);
        }
        EXPECT_TRUE(bits & WS_CHILD);
        EXPECT_TRUE(bits & WS_VISIBLE);
        ASSERT_LT(index, raw.itemStyles.size());
        // The stored style, before any control could change it, must be exactly these bits.
        EXPECT_EQ(WS_CHILD | WS_VISIBLE | TemplateStyleOf(control.kind), raw.itemStyles[index]);

        RECT rect;
        GetWindowRect(child, &rect);
        // From screen to dialog client coordinates; the rectangle is passed as its two corner
        // points.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        const RECT want = DialogUnits(control.x, control.y, control.width, control.height);
        EXPECT_EQ(want.left, rect.left);
        EXPECT_EQ(want.top, rect.top);
        EXPECT_EQ(want.right, rect.right);
        if (control.kind != CONTROL_COMBO) {  // a closed drop-down list keeps its own height
            EXPECT_EQ(want.bottom, rect.bottom);
        }

        char text[64] = {};
        GetWindowTextA(child, text, sizeof(text));
        // Compared as ANSI text, at most 63 characters.
        EXPECT_EQ(TemplateText(control.kind), text);
    }
    // Also fails when the dialog has fewer controls than the table.
    EXPECT_EQ(expected.size(), index);
}

TEST_P(DialogTemplate, SizeFontAndKindAreThoseOfTheWindow) {
    struct Shape {
        int dialog, width, height, points;
        bool child, caption, modalFrame, extended;
    };
    // Per dialog: client size in dialog units, font point size, whether it is a child window, has
    // a caption, a modal frame, and an extended template.
    const Shape shapes[] = {
        {IDD_PANEL, 340, 260, 9, true, false, false, false},
        {IDD_CONFIG, 360, 290, 9, false, true, true, false},
        {IDD_CONFIG_COUNTER, 325, 225, 9, true, false, false, false},
        {IDD_CONFIG_SUPPLIES, 325, 225, 9, true, false, false, false},
        {IDD_CONFIG_MACHINE, 325, 225, 9, true, false, false, false},
        {IDD_CONFIG_COVERAGE, 325, 225, 9, true, false, false, false},
        {IDD_MAIN, 350, 265, 10, false, true, true, false},
        {IDD_USER_SERVICE, 340, 260, 9, true, false, false, false},
        {IDD_SERVICE_MODE, 340, 260, 9, true, false, false, true},
        {IDD_CONFIG_PAPER, 325, 225, 9, true, false, false, false},
        {IDD_CONFIG_ADJUSTMENT, 325, 225, 9, true, false, false, false},
        {IDD_CONFIG_FIRMWARE, 325, 225, 9, true, false, false, false},
        {IDD_ABOUT, 187, 95, 9, false, false, true, false},
    };
    const Shape* shape = nullptr;
    for (const Shape& s : shapes) {
        // Scans all rows; the last match wins, and null, when the dialog is not listed, stops the
        // test.
        shape = s.dialog == GetParam() ? &s : shape;
    }
    ASSERT_NE(nullptr, shape);

    RECT client;
    GetClientRect(dialog, &client);
    // The client area is compared, so frame and caption do not count.
    const RECT want = DialogUnits(0, 0, shape->width, shape->height);
    EXPECT_EQ(want.right, client.right);
    EXPECT_EQ(want.bottom, client.bottom);

    const DWORD style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
    EXPECT_EQ(shape->child, (style & WS_CHILD) != 0);
    // WS_CAPTION is two bits, border and title bar; both must be set.
    EXPECT_EQ(shape->caption, (style & WS_CAPTION) == WS_CAPTION);
    EXPECT_EQ(shape->caption, (style & WS_SYSMENU) != 0);
    // The dialog is only created, never shown, so a visible bit could come only from the template.
    EXPECT_FALSE(style & WS_VISIBLE);
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE));
    EXPECT_EQ(shape->modalFrame, (exStyle & WS_EX_DLGMODALFRAME) != 0);

    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    EXPECT_STREQ("Tahoma", font.lfFaceName);
    HDC screen = GetDC(nullptr);
    // Points to pixels at the screen's DPI, negative for a character height: at 96 DPI, 9 points
    // gives -MulDiv(9, 96, 72) = -12 and 10 points gives -13.
    EXPECT_EQ(-MulDiv(shape->points, GetDeviceCaps(screen, LOGPIXELSY), 72), font.lfHeight);
    ReleaseDC(nullptr, screen);

    const RawTemplate raw = ParseTemplate(GetParam());
    EXPECT_EQ(shape->extended, raw.extended);
    if (raw.extended) {
        // An extended template must store weight 0, no italic and DEFAULT_CHARSET.
        EXPECT_EQ(0, raw.weight);
        EXPECT_EQ(0, raw.italic);
        EXPECT_EQ(DEFAULT_CHARSET, raw.charset);
    }

    char caption[32] = {};
    GetWindowTextA(dialog, caption, sizeof(caption));
    // Only IDD_CONFIG has the caption "Dialog"; every other template's caption is empty.
    EXPECT_STREQ(GetParam() == IDD_CONFIG ? "Dialog" : "", caption);
}

INSTANTIATE_TEST_SUITE_P(Resources, DialogTemplate, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Each instance is named after its dialog id, "Dialog" followed by
                             // the number.
                             return "Dialog" + std::to_string(info.param);
                         });

}  // namespace
