/*
 * Builds the configuration report as INI text. Each row of kReportRows names the page controls
 * whose text gives a section, a key and up to three values, or a fixed name that is both section
 * and key. ComposeConfigReport reads every control through the caller's ReadControlText, joins the
 * values with ", " and ends blank-line rows with CR LF. LayOutIni then groups the entries by
 * trimmed, ASCII case-folded section and key names in order of first use, lets a repeated key take
 * its last value, and writes into the caller's buffer, answering the size the whole text needs.
 * FormatReportFileName derives the report's file name from a serial number.
 */
#include "info/config_report.h"

#include <string.h>

#include "info/config_values.h"
#include "resources/resource.h"

// The entries of the report in the order they are written. A section comes
// from a page's heading or group label, a key from the label beside the
// value controls.
const ReportRow kReportRows[REPORT_ENTRY_COUNT] = {
    // Supplies Status page
    {{CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_HEADING},
     {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_LABEL},
     nullptr,
     {{CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_STATUS},
      {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_REMAINING},
      {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_TYPE}},
     3,
     false},
    {{CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_HEADING},
     {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_LABEL},
     nullptr,
     {{CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_STATUS},
      {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_REMAINING},
      {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_TYPE}},
     3,
     false},
    {{CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_HEADING},
     {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_YELLOW_LABEL},
     nullptr,
     {{CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_YELLOW_STATUS},
      {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_YELLOW_REMAINING},
      {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_YELLOW_TYPE}},
     3,
     false},
    {{CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_HEADING},
     {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_BLACK_LABEL},
     nullptr,
     {{CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_BLACK_STATUS},
      {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_BLACK_REMAINING},
      {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_BLACK_TYPE}},
     3,
     false},
    {{CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_HEADING},
     {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_IC_LABEL},
     nullptr,
     {{CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_IC_STATUS},
      {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_IC_REMAINING},
      {0, 0}},
     2,
     true},

    // Coverage Information page
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_FACES_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_COLOR_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_COLOR_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_FACES_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_MONO_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_MONO_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_FACES_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_VALUE}, {0, 0}, {0, 0}},
     1,
     true},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_COVERAGE_INFO_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_COLOR_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_COLOR_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_COVERAGE_INFO_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_MONO_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_MONO_VALUE}, {0, 0}, {0, 0}},
     1,
     true},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_CURRENT_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_C_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_C_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_CURRENT_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_M_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_M_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_CURRENT_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_Y_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_Y_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_CURRENT_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_K_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_K_VALUE}, {0, 0}, {0, 0}},
     1,
     true},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_JOB_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_C_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_C_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_JOB_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_M_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_M_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_JOB_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_Y_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_Y_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_JOB_HEADING},
     {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_K_LABEL},
     nullptr,
     {{CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_K_VALUE}, {0, 0}, {0, 0}},
     1,
     true},

    // Counter page
    {{CONFIG_COUNTER_PAGE, IDC_COUNTER_HEADING},
     {CONFIG_COUNTER_PAGE, IDC_COUNTER_TOTAL_LABEL},
     nullptr,
     {{CONFIG_COUNTER_PAGE, IDC_COUNTER_TOTAL_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COUNTER_PAGE, IDC_COUNTER_HEADING},
     {CONFIG_COUNTER_PAGE, IDC_COUNTER_COLOR_LABEL},
     nullptr,
     {{CONFIG_COUNTER_PAGE, IDC_COUNTER_COLOR_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_COUNTER_PAGE, IDC_COUNTER_HEADING},
     {CONFIG_COUNTER_PAGE, IDC_COUNTER_MONO_LABEL},
     nullptr,
     {{CONFIG_COUNTER_PAGE, IDC_COUNTER_MONO_VALUE}, {0, 0}, {0, 0}},
     1,
     true},
    {{CONFIG_COUNTER_PAGE, IDC_COUNTER_TRAY_HEADING},
     {CONFIG_COUNTER_PAGE, IDC_COUNTER_TRAY1_LABEL},
     nullptr,
     {{CONFIG_COUNTER_PAGE, IDC_COUNTER_TRAY1_VALUE}, {0, 0}, {0, 0}},
     1,
     true},
    // Fixed names, the same in every language.
    {{0, 0},
     {0, 0},
     "Replacement",
     {{CONFIG_COUNTER_PAGE, IDC_COUNTER_REPLACEMENT_LINE}, {0, 0}, {0, 0}},
     1,
     true},
    {{0, 0},
     {0, 0},
     "Application Counter",
     {{CONFIG_COUNTER_PAGE, IDC_COUNTER_APPLICATION_LINE}, {0, 0}, {0, 0}},
     1,
     true},

    // Paper page
    {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_A4_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_A4_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_B5_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_B5_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_A5_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_A5_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_LEGAL_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_LEGAL_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_LETTER_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_LETTER_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_OTHERS_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_OTHERS_VALUE}, {0, 0}, {0, 0}},
     1,
     true},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_TYPE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_PLAIN_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_PLAIN_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_TYPE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_THICK1_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_THICK1_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_TYPE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_THICK2_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_THICK2_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_TYPE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_ENVELOPE_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_ENVELOPE_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_TYPE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_LETTERHEAD_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_LETTERHEAD_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_TYPE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_POSTCARD_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_POSTCARD_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_PAPER_PAGE, IDC_PAPER_TYPE_HEADING},
     {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_LABELS_LABEL},
     nullptr,
     {{CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_LABELS_VALUE}, {0, 0}, {0, 0}},
     1,
     true},

    // Machine Setting page
    {{CONFIG_MACHINE_PAGE, IDC_MACHINE_HEADING},
     {CONFIG_MACHINE_PAGE, IDC_MACHINE_SERIAL_LABEL},
     nullptr,
     {{CONFIG_MACHINE_PAGE, IDC_MACHINE_SERIAL_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_MACHINE_PAGE, IDC_MACHINE_HEADING},
     {CONFIG_MACHINE_PAGE, IDC_MACHINE_ENERGY_SAVE_LABEL},
     nullptr,
     {{CONFIG_MACHINE_PAGE, IDC_MACHINE_ENERGY_SAVE_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_MACHINE_PAGE, IDC_MACHINE_HEADING},
     {CONFIG_MACHINE_PAGE, IDC_MACHINE_AUTO_CONTINUE_LABEL},
     nullptr,
     {{CONFIG_MACHINE_PAGE, IDC_MACHINE_AUTO_CONTINUE_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_MACHINE_PAGE, IDC_MACHINE_HEADING},
     {CONFIG_MACHINE_PAGE, IDC_MACHINE_TONER_OUT_STOP_LABEL},
     nullptr,
     {{CONFIG_MACHINE_PAGE, IDC_MACHINE_TONER_OUT_STOP_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_MACHINE_PAGE, IDC_MACHINE_HEADING},
     {CONFIG_MACHINE_PAGE, IDC_MACHINE_TONER_LOW_MESSAGE_LABEL},
     nullptr,
     {{CONFIG_MACHINE_PAGE, IDC_MACHINE_TONER_LOW_MESSAGE_VALUE}, {0, 0}, {0, 0}},
     1,
     true},

    // Firmware Version page
    {{CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_HEADING},
     {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_ENGINE_LABEL},
     nullptr,
     {{CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_ENGINE_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_HEADING},
     {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_BOOT_LABEL},
     nullptr,
     {{CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_BOOT_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_HEADING},
     {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_CONTROLLER_LABEL},
     nullptr,
     {{CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_CONTROLLER_VALUE}, {0, 0}, {0, 0}},
     1,
     true},

    // Adjustment page: its heading is no section; the group labels are.
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_HEADING},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_PLAIN_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_PLAIN_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_HEADING},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_THICK_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_THICK_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_HEADING},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_ENVELOPE_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_ENVELOPE_VALUE}, {0, 0}, {0, 0}},
     1,
     true},
    // The left adjustment and the image parameter have no blank line after
    // them; the image parameter's label is both its section and its key.
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_LEFT_HEADING},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_LEFT_FRONT_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_LEFT_FRONT_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_IMAGE_LABEL},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_IMAGE_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_IMAGE_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_HEADING},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_PLAIN_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_PLAIN_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_HEADING},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_THICK1_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_THICK1_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_HEADING},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_THICK2_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_THICK2_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    // The report lists envelope before postcard.
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_HEADING},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_ENVELOPE_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_ENVELOPE_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_HEADING},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_POSTCARD_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_POSTCARD_VALUE}, {0, 0}, {0, 0}},
     1,
     false},
    {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_HEADING},
     {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_LABELS_LABEL},
     nullptr,
     {{CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_LABELS_VALUE}, {0, 0}, {0, 0}},
     1,
     true},
};

// A name as the profile writer keys it: without surrounding blanks.
struct NameSpan {
    // Points into the caller's string, not a copy: the span holds only while that string lives.
    const char* text;
    // Count of bytes kept; the text is not terminated at this length.
    size_t length;
};

// Only space and tab are trimmed; CR, LF and other control bytes stay part of the name.
static bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

static NameSpan TrimName(const char* name) {
    // A null name becomes the empty span, the same as an empty string.
    NameSpan span = {"", 0};
    if (name == nullptr) {
        return span;
    }
    // Example: two spaces, Cyan, a space and a tab give the span Cyan of length 4: leading blanks
    // move the start here, trailing ones shorten the length below.
    while (IsBlank(*name)) {
        ++name;
    }
    size_t length = strlen(name);
    // An all-blank name ends with length 0, so it matches the empty name.
    while (length > 0 && IsBlank(name[length - 1])) {
        --length;
    }
    span.text = name;
    span.length = length;
    return span;
}

static unsigned char FoldAscii(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Compared as unsigned bytes, so bytes at or above 0x80 come back unchanged; only A to Z
    // become a to z.
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// ASCII letters without regard to case; every other byte exactly, so that
// no code page's lead or trail bytes are folded.
static bool SameName(const NameSpan& a, const NameSpan& b) {
    // Lengths must agree first; then Cyan and CYAN match byte for byte after folding.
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
    // Nothing is copied once the buffer is full, yet *used still grows: with capacity 10, *used 8
    // and 5 bytes, 2 are copied and *used becomes 13.
    if (*used < capacity) {
        const size_t room = capacity - *used;
        memcpy(out + *used, bytes, length < room ? length : room);
    }
    *used += length;
}

// Works in two passes: the first finds, for each entry, the first entry of its section and of its
// key, and the last value of each key; the second writes each section once with its keys.
// Comparisons are quadratic in the count, which is at most REPORT_ENTRY_COUNT.
size_t LayOutIni(const IniEntry* entries, int count, char* out, size_t capacity) {
    // Entries past the report's own count are not laid out.
    const int n = count < 0 ? 0 : (count > REPORT_ENTRY_COUNT ? REPORT_ENTRY_COUNT : count);

    NameSpan sections[REPORT_ENTRY_COUNT];
    NameSpan keys[REPORT_ENTRY_COUNT];
    int sectionOf[REPORT_ENTRY_COUNT];  // first entry of the same section
    int keyOf[REPORT_ENTRY_COUNT];      // first entry of the same section and key
    int valueOf[REPORT_ENTRY_COUNT];    // for a first entry: the last one of its key
    // Example: entries (Paper, A4, 1), (Machine, Serial, X), (PAPER, a4, 2) give sectionOf 0, 1, 0
    // and keyOf 0, 1, 0, and valueOf[0] becomes 2, so the text is [Paper] with A4=2, then
    // [Machine] with Serial=X.
    for (int i = 0; i < n; ++i) {
        sections[i] = TrimName(entries[i].section);
        keys[i] = TrimName(entries[i].key);
        sectionOf[i] = i;
        for (int j = 0; j < i; ++j) {
            // The lowest matching j is the group's earliest entry, whose sectionOf is itself, so
            // sectionOf always names the first entry of the section.
            if (SameName(sections[j], sections[i])) {
                sectionOf[i] = sectionOf[j];
                break;
            }
        }
        keyOf[i] = i;
        for (int j = 0; j < i; ++j) {
            // Keys are compared only within one section, so the same key name may appear under
            // several sections.
            if (sectionOf[j] == sectionOf[i] && SameName(keys[j], keys[i])) {
                keyOf[i] = keyOf[j];
                break;
            }
        }
        // A new key points to itself; for a repeated key the next line moves its first entry's
        // valueOf to i, so the last value wins.
        valueOf[i] = i;
        valueOf[keyOf[i]] = i;
    }

    size_t used = 0;
    // Sections come out in the order of their first entries.
    for (int s = 0; s < n; ++s) {
        // Only a section's first entry opens it; later entries of that section are written under
        // it, wherever they stand in the list.
        if (sectionOf[s] != s) {
            continue;
        }
        // The section name is written with the spelling of its first entry; later spellings are
        // only matched against it.
        Emit(out, capacity, &used, "[", 1);
        Emit(out, capacity, &used, sections[s].text, sections[s].length);
        Emit(out, capacity, &used, "]\r\n", 3);
        // The section's keys in order of first use, wherever they came.
        for (int k = s; k < n; ++k) {
            // Starting at s skips nothing, since no entry of the section comes before its first
            // one.
            if (sectionOf[k] != s || keyOf[k] != k) {
                continue;
            }
            // A null value is written as an empty one, leaving the key, = and CR LF.
            const char* value = entries[valueOf[k]].value;
            if (value == nullptr) {
                value = "";
            }
            // The key comes from its span, so its surrounding blanks are gone while inner ones
            // stay.
            Emit(out, capacity, &used, keys[k].text, keys[k].length);
            Emit(out, capacity, &used, "=", 1);
            Emit(out, capacity, &used, value, strlen(value));
            Emit(out, capacity, &used, "\r\n", 2);
        }
    }
    // No NUL is written, and an answer above capacity means the text was cut. With capacity 0 out
    // is never touched, so a call can measure the size first.
    return used;
}

// Reads one control's text, NUL-terminated whatever the reader leaves.
static void ReadText(ReadControlText read, void* context, const PageControl& control, char* out) {
    // Cleared first so that a reader that writes nothing leaves an empty text.
    out[0] = '\0';
    read(context, control.page, control.control, out, REPORT_TEXT_SIZE);
    // The last byte is forced to NUL even when the reader filled the whole buffer.
    out[REPORT_TEXT_SIZE - 1] = '\0';
}

// Appends `text` to `value` (holding `*length` characters), keeping at most
// `limit` characters.
static void AppendCut(char* value, size_t* length, size_t limit, const char* text) {
    // Characters past the limit are dropped; the NUL always goes at *length, so value needs room
    // for limit + 1 bytes.
    while (*text != '\0' && *length < limit) {
        value[(*length)++] = *text++;
    }
    value[*length] = '\0';
}

// Reads the controls in table order: for each row its section control, its key control (both
// skipped for fixed-name rows), then each value control.
size_t ComposeConfigReport(ReadControlText read, void* context, char* out, size_t capacity) {
    // About 48 KB: every text of the report, each in its own buffer.
    static_assert(REPORT_TEXT_SIZE > 2, "room for CR LF and NUL");
    // entries only points into these arrays and the fixed names, so the layout must happen within
    // this call, as it does at the end.
    char sections[REPORT_ENTRY_COUNT][REPORT_TEXT_SIZE];
    char keys[REPORT_ENTRY_COUNT][REPORT_TEXT_SIZE];
    char values[REPORT_ENTRY_COUNT][REPORT_TEXT_SIZE];
    IniEntry entries[REPORT_ENTRY_COUNT];

    for (int i = 0; i < REPORT_ENTRY_COUNT; ++i) {
        const ReportRow& row = kReportRows[i];
        // Fixed-name rows read no section or key control; the name is both, so the Replacement row
        // comes out as a section [Replacement] holding Replacement=value.
        if (row.fixedName != nullptr) {
            entries[i].section = row.fixedName;
            entries[i].key = row.fixedName;
        } else {
            ReadText(read, context, row.section, sections[i]);
            ReadText(read, context, row.key, keys[i]);
            entries[i].section = sections[i];
            entries[i].key = keys[i];
        }

        // The CR LF of a blank-line row is kept even when the texts are cut.
        const size_t limit = REPORT_TEXT_SIZE - 1 - (row.blankLine ? 2 : 0);
        size_t length = 0;
        values[i][0] = '\0';
        // The four supplies colour rows join status, remaining and type as "status, remaining,
        // type"; the IC row has two values and every other row one. At most three are read
        // whatever valueCount says.
        for (int v = 0; v < row.valueCount && v < 3; ++v) {
            char text[REPORT_TEXT_SIZE];
            ReadText(read, context, row.values[v], text);
            // The separator counts against the limit too, so a cut can leave a trailing ", " or
            // part of it.
            if (v > 0) {
                AppendCut(values[i], &length, limit, ", ");
            }
            AppendCut(values[i], &length, limit, text);
        }
        if (row.blankLine) {
            // With limit + 2 the CR LF always fits, because the values stopped two short of
            // REPORT_TEXT_SIZE - 1; with LayOutIni's own CR LF after it, an empty line follows the
            // key.
            AppendCut(values[i], &length, limit + 2, "\r\n");
        }
        entries[i].value = values[i];
    }
    // All REPORT_ENTRY_COUNT rows are laid out, and the answer is LayOutIni's: the size the text
    // needs, which may exceed capacity.
    return LayOutIni(entries, REPORT_ENTRY_COUNT, out, capacity);
}

// The serial takes priority over the extension: with size 6, serial ABCDEFG gives ABCDE and no
// .INI; with size 16, AB:12 gives AB_12.INI. A null serial gives just .INI.
void FormatReportFileName(const char* serial, char* out, size_t size) {
    // With size 0 not even the NUL fits, so out is left untouched.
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
    // Always terminated when size is at least 1, since both loops stop at size - 1.
    out[length] = '\0';
}
