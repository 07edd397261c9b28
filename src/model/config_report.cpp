#include "model/config_report.h"

#include <stdio.h>
#include <string.h>

#include "model/config_items.h"

// A name as the profile writer keys it: without surrounding blanks.
struct NameSpan {
    const char* text;
    size_t length;
};

static bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

static NameSpan TrimName(const char* name) {
    NameSpan span = {"", 0};
    if (name == nullptr) {
        return span;
    }
    while (IsBlank(*name)) {
        ++name;
    }
    size_t length = strlen(name);
    while (length > 0 && IsBlank(name[length - 1])) {
        --length;
    }
    span.text = name;
    span.length = length;
    return span;
}

static unsigned char FoldAscii(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// ASCII letters without regard to case; every other byte exactly, so that
// no code page's lead or trail bytes are folded.
static bool SameName(const NameSpan& a, const NameSpan& b) {
    if (a.length != b.length) {
        return false;
    }
    for (size_t i = 0; i < a.length; ++i) {
        if (FoldAscii(a.text[i]) != FoldAscii(b.text[i])) {
            return false;
        }
    }
    return true;
}

// Appends bytes at `*used`, copying only what fits in `capacity`; `*used`
// always grows by the whole length, so it ends as the size the text needs.
static void Emit(char* out, size_t capacity, size_t* used, const char* bytes, size_t length) {
    if (*used < capacity) {
        const size_t room = capacity - *used;
        memcpy(out + *used, bytes, length < room ? length : room);
    }
    *used += length;
}

size_t LayOutIni(const IniEntry* entries, int count, char* out, size_t capacity) {
    // Entries past the report's own count are not laid out.
    const int n = count < 0 ? 0 : (count > REPORT_ENTRY_COUNT ? REPORT_ENTRY_COUNT : count);

    NameSpan sections[REPORT_ENTRY_COUNT];
    NameSpan keys[REPORT_ENTRY_COUNT];
    int sectionOf[REPORT_ENTRY_COUNT];  // first entry of the same section
    int keyOf[REPORT_ENTRY_COUNT];      // first entry of the same section and key
    int valueOf[REPORT_ENTRY_COUNT];    // for a first entry: the last one of its key
    for (int i = 0; i < n; ++i) {
        sections[i] = TrimName(entries[i].section);
        keys[i] = TrimName(entries[i].key);
        sectionOf[i] = i;
        for (int j = 0; j < i; ++j) {
            if (SameName(sections[j], sections[i])) {
                sectionOf[i] = sectionOf[j];
                break;
            }
        }
        keyOf[i] = i;
        for (int j = 0; j < i; ++j) {
            if (sectionOf[j] == sectionOf[i] && SameName(keys[j], keys[i])) {
                keyOf[i] = keyOf[j];
                break;
            }
        }
        valueOf[i] = i;
        valueOf[keyOf[i]] = i;
    }

    size_t used = 0;
    for (int s = 0; s < n; ++s) {
        if (sectionOf[s] != s) {
            continue;
        }
        Emit(out, capacity, &used, "[", 1);
        Emit(out, capacity, &used, sections[s].text, sections[s].length);
        Emit(out, capacity, &used, "]\r\n", 3);
        // The section's keys in order of first use, wherever they came.
        for (int k = s; k < n; ++k) {
            if (sectionOf[k] != s || keyOf[k] != k) {
                continue;
            }
            const char* value = entries[valueOf[k]].value;
            if (value == nullptr) {
                value = "";
            }
            Emit(out, capacity, &used, keys[k].text, keys[k].length);
            Emit(out, capacity, &used, "=", 1);
            Emit(out, capacity, &used, value, strlen(value));
            Emit(out, capacity, &used, "\r\n", 2);
        }
    }
    return used;
}

// Appends `text` to `value` (holding `*length` characters), keeping at most
// `limit` characters.
static void AppendCut(char* value, size_t* length, size_t limit, const char* text) {
    while (*text != '\0' && *length < limit) {
        value[(*length)++] = *text++;
    }
    value[*length] = '\0';
}

// A value as its control shows it: a message in the user's language, a
// number as SetDlgItemInt writes it, a text as it stands.
static void ShownText(const ShownValue& shown, LoadMessageFunction load, void* context, char* out) {
    out[0] = '\0';
    switch (shown.kind) {
        case SHOWN_TEXT:
            snprintf(out, REPORT_TEXT_SIZE, "%s", shown.text);
            break;
        case SHOWN_MESSAGE:
            load(context, shown.message, out, REPORT_TEXT_SIZE - 1);
            break;
        case SHOWN_NUMBER:
            snprintf(out, REPORT_TEXT_SIZE, "%d", static_cast<int>(shown.number));
            break;
        case SHOWN_NOTHING:
            break;
    }
    out[REPORT_TEXT_SIZE - 1] = '\0';
}

static void LoadName(uint16_t id, LoadMessageFunction load, void* context, char* out) {
    out[0] = '\0';
    load(context, id, out, REPORT_TEXT_SIZE - 1);
    out[REPORT_TEXT_SIZE - 1] = '\0';
}

void ComposeItemTexts(const ConfigItem& item, const InfoRecords& records, LoadMessageFunction load,
                      void* context, size_t valueRoom, ConfigItemTexts* out) {
    if (item.section == SECTION_FIXED_NAME) {
        snprintf(out->section, REPORT_TEXT_SIZE, "%s",
                 item.fixedName != nullptr ? item.fixedName : "");
        snprintf(out->key, REPORT_TEXT_SIZE, "%s", out->section);
    } else {
        LoadName(ConfigSectionText(item), load, context, out->section);
        LoadName(item.label, load, context, out->key);
    }
    if (valueRoom > REPORT_TEXT_SIZE - 1) {
        valueRoom = REPORT_TEXT_SIZE - 1;
    }
    size_t length = 0;
    out->value[0] = '\0';
    for (int v = 0; v < item.valueCount && v < CONFIG_ITEM_VALUES; ++v) {
        char text[REPORT_TEXT_SIZE];
        ShownText(ConfigItemValue(item, v, records), load, context, text);
        if (v > 0) {
            AppendCut(out->value, &length, valueRoom, ", ");
        }
        AppendCut(out->value, &length, valueRoom, text);
    }
}

size_t ComposeConfigReport(const InfoRecords& records, LoadMessageFunction load, void* context,
                           char* out, size_t capacity) {
    // About 48 KB: every text of the report, each in its own buffer.
    static_assert(REPORT_TEXT_SIZE > 2, "room for CR LF and NUL");
    ConfigItemTexts texts[REPORT_ENTRY_COUNT];
    IniEntry entries[REPORT_ENTRY_COUNT];
    for (int i = 0; i < REPORT_ENTRY_COUNT; ++i) {
        const ConfigItem& item = kConfigItems[i];
        // The CR LF of a blank-line entry is kept even when the texts are cut.
        const size_t room = REPORT_TEXT_SIZE - 1 - (item.blankLine ? 2 : 0);
        ComposeItemTexts(item, records, load, context, room, &texts[i]);
        if (item.blankLine) {
            size_t length = strlen(texts[i].value);
            AppendCut(texts[i].value, &length, room + 2, "\r\n");
        }
        entries[i] = IniEntry{texts[i].section, texts[i].key, texts[i].value};
    }
    return LayOutIni(entries, REPORT_ENTRY_COUNT, out, capacity);
}

void FormatReportFileName(const char* serial, char* out, size_t size) {
    if (size == 0) {
        return;
    }
    if (serial == nullptr) {
        serial = "";
    }
    static const char kExtension[] = ".INI";
    size_t length = 0;
    for (const char* c = serial; *c != '\0' && length < size - 1; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        // No folder separators, drive colons or wildcards from the printer.
        const bool unfit = byte < 0x20 || strchr("\\/:*?\"<>|", byte) != nullptr;
        out[length++] = unfit ? '_' : *c;
    }
    for (const char* c = kExtension; *c != '\0' && length < size - 1; ++c) {
        out[length++] = *c;
    }
    out[length] = '\0';
}
