// The string loader under a given user language and code page, as Wine sets
// them from the process's locale. ctest runs this program once per locale,
// telling it in TELVANE_EXPECTED_LANGUAGE which language's texts must come
// back and in TELVANE_EXPECTED_CODEPAGE through which code page.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "resource_languages.h"
#include "resources/resource.h"

namespace {

UINT ExpectedNumber(const char* name) {
    const char* value = getenv(name);
    return value != nullptr ? static_cast<UINT>(strtoul(value, nullptr, 10)) : 0;
}

TEST(Locale, LoadStringGivesTheLanguageInItsCodePage) {
    const LANGID language = static_cast<LANGID>(ExpectedNumber("TELVANE_EXPECTED_LANGUAGE"));
    const UINT codePage = ExpectedNumber("TELVANE_EXPECTED_CODEPAGE");
    ASSERT_NE(0, language) << "run through ctest, which sets the expected language";
    EXPECT_EQ(codePage, GetACP());

    HMODULE module = GetModuleHandleA(nullptr);
    const UINT ids[] = {IDS_MSG_OPEN_USB_IS_FAILED,
                        IDS_PANEL,
                        IDS_LCD_READY,
                        IDS_EJECT_ALL_TONER,
                        IDS_WHEN_YOU_PRINT_MANY_COLOR,
                        IDS_CFG_TONER_CARTRIDGE_MAGENTA};
    for (UINT id : ids) {
        std::wstring stored;
        ASSERT_TRUE(ResourceString(module, id, language, &stored)) << id;
        char loaded[256];
        LoadStringA(module, id, loaded, sizeof(loaded));
        EXPECT_EQ(ToCodePage(stored, codePage), loaded) << "id " << id;
    }
}

TEST(Locale, TextsTheCodePageCannotHoldComeBackAsQuestionMarks) {
    if (ExpectedNumber("TELVANE_EXPECTED_CODEPAGE") != 1252 ||
        ExpectedNumber("TELVANE_EXPECTED_LANGUAGE") != 1041) {
        GTEST_SKIP() << "only for Japanese texts under a Western code page";
    }
    char loaded[256];
    LoadStringA(GetModuleHandleA(nullptr), IDS_MSG_OPEN_USB_IS_FAILED, loaded, sizeof(loaded));
    const std::string text = loaded;
    ASSERT_FALSE(text.empty());
    EXPECT_NE(std::string::npos, text.find('?')) << text;
}

}  // namespace
