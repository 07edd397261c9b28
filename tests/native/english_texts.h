// The English string table for native tests, as the programs load it: by id,
// cut to the room asked for.
#ifndef TELVANE_TESTS_NATIVE_ENGLISH_TEXTS_H
#define TELVANE_TESTS_NATIVE_ENGLISH_TEXTS_H

#include <gtest/gtest.h>

#include <stddef.h>
#include <stdint.h>
#include <string.h>

struct EnglishText {
    unsigned id;
    const char* text;
};
inline const EnglishText kEnglishTexts[] = {
#include "../english_strings.inc"
};

// The text of `id`, or null when there is no such message.
inline const char* FindEnglish(uint16_t id) {
    for (const EnglishText& entry : kEnglishTexts) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return nullptr;
}

// As LoadStringA does: the text cut to `room` characters, NUL-terminated. A
// message that does not exist is a failure of the test.
inline void LoadEnglish(void*, uint16_t id, char* out, size_t room) {
    const char* text = FindEnglish(id);
    if (text == nullptr) {
        ADD_FAILURE() << "no message " << id;
        text = "";
    }
    size_t length = strlen(text);
    if (length > room) {
        length = room;
    }
    memcpy(out, text, length);
    out[length] = '\0';
}

#endif
