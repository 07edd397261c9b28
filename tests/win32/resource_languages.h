// The 23 languages of the resources and helpers that read them straight from
// the module, independent of the user's language.
#ifndef TELVANE_TESTS_RESOURCE_LANGUAGES_H
#define TELVANE_TESTS_RESOURCE_LANGUAGES_H

#include <windows.h>

#include <string>
#include <vector>

struct ResourceLanguage {
    LANGID id;
    LANGID base;  // the language whose texts it carries
    UINT codePage;
    const char* name;
};

const ResourceLanguage kResourceLanguages[] = {
    {1028, 1028, 950, "zh-TW"},  {1029, 1029, 1250, "cs"},    {1031, 1031, 1252, "de"},
    {1033, 1033, 1252, "en"},    {1034, 1034, 1252, "es"},    {1036, 1036, 1252, "fr"},
    {1038, 1038, 1250, "hu"},    {1040, 1040, 1252, "it"},    {1041, 1041, 932, "ja"},
    {1042, 1042, 949, "ko"},     {1045, 1045, 1250, "pl"},    {1046, 1046, 1252, "pt-BR"},
    {1049, 1049, 1251, "ru"},    {1051, 1051, 1250, "sk"},    {2052, 2052, 936, "zh-CN"},
    {2055, 1031, 1252, "de-CH"}, {2058, 1034, 1252, "es-MX"}, {2060, 1036, 1252, "fr-BE"},
    {2064, 1040, 1252, "it-CH"}, {2070, 1046, 1252, "pt-PT"}, {3079, 1031, 1252, "de-AT"},
    {3082, 1034, 1252, "es-ES"}, {4108, 1036, 1252, "fr-CH"},
};
const LANGID kEnglish = 1033;

// The raw bytes of a resource in exactly one language; empty when absent.
inline std::string ResourceBytes(HMODULE module, LPCSTR type, LPCSTR name, LANGID language) {
    HRSRC found = FindResourceExA(module, type, name, language);
    if (found == nullptr) {
        return std::string();
    }
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return std::string(data, SizeofResource(module, found));
}

// String `id` of the string table in `language`, as stored (UTF-16);
// false when the language has no such string.
inline bool ResourceString(HMODULE module, UINT id, LANGID language, std::wstring* text) {
    std::string block = ResourceBytes(module, RT_STRING, MAKEINTRESOURCEA(id / 16 + 1), language);
    size_t offset = 0;
    for (UINT entry = 0; entry < 16 && offset + 2 <= block.size(); ++entry) {
        WORD length;
        memcpy(&length, block.data() + offset, 2);
        offset += 2;
        if (entry == id % 16) {
            if (length == 0 || offset + length * 2u > block.size()) {
                return false;
            }
            text->assign(reinterpret_cast<const wchar_t*>(block.data() + offset), length);
            return true;
        }
        offset += length * 2u;
    }
    return false;
}

inline std::string ToCodePage(const std::wstring& text, UINT codePage) {
    if (text.empty()) {
        return std::string();
    }
    int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), &out[0], size,
                        nullptr, nullptr);
    return out;
}

#endif
