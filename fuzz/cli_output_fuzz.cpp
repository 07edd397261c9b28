// The command line's machine output from any printer bytes: the records and
// the status list filled from the input, then the check line and the JSON
// objects into bounded buffers. Every output stays inside its buffer, ends
// in a NUL, and the check line never carries a second "|" or a newline that
// a monitoring engine would misread. Each JSON object, read in full by a
// strict reader, is valid UTF-8 and gives back every field under its key as
// the code page's own reading of the field's bytes (a double-byte one or a
// western one, chosen by the input).
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "cli/cli_check.h"
#include "cli/cli_json.h"
#include "model/info_records.h"
#include "model/status_list.h"

#include "../tests/code_page_model.h"
#include "../tests/json_reader.h"

namespace {

void Fill(void* target, size_t size, const uint8_t*& data, size_t& left) {
    const size_t n = left < size ? left : size;
    memcpy(target, data, n);
    data += n;
    left -= n;
}

void ExpectTerminated(const char* out, size_t capacity) {
    if (capacity > 0 && memchr(out, '\0', capacity) == nullptr) {
        abort();
    }
}

// Room for any object: every field escaped at its longest.
enum { WHOLE_OBJECT_SIZE = 16384 };

// The cut object in `capacity` bytes is the beginning of the whole one,
// and both tell the same length.
void ExpectCutFrom(const char* cut, size_t capacity, int cutNeeded, const char* whole, int needed) {
    if (needed < 0 || static_cast<size_t>(needed) >= WHOLE_OBJECT_SIZE || cutNeeded != needed) {
        abort();
    }
    if (capacity == 0) {
        return;
    }
    const size_t length = static_cast<size_t>(needed);
    const size_t kept = length < capacity - 1 ? length : capacity - 1;
    if (memcmp(cut, whole, kept) != 0 || cut[kept] != '\0') {
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const size_t capacity = data[0] * 8u;  // 0 .. 2040, small ones cut the output
    const int warning = data[1] % 101;
    const CodePageModel& model = data[2] % 2 == 0 ? kDoubleByteModel : kWesternModel;
    const CodePageCharacters codePage = ModelCharacters(&model);
    data += 3;
    size -= 3;

    SuppliesInfo supplies;
    memset(&supplies, 0, sizeof supplies);
    StatusList status;
    memset(&status, 0, sizeof status);
    Fill(&supplies, sizeof supplies, data, size);
    Fill(&status.statusCodes, sizeof status.statusCodes, data, size);
    status.statusCount = size > 0 ? data[0] : 0;  // also beyond the 170 the list holds

    char* out = static_cast<char*>(malloc(capacity + 1));
    out[capacity] = 0x5A;  // a guard past the buffer

    const CheckInput input = {&supplies, &status, warning, warning / 2};
    const int code = ComposeCheck(input, out, capacity);
    if (code < CHECK_OK || code > CHECK_UNKNOWN || out[capacity] != 0x5A) {
        abort();
    }
    ExpectTerminated(out, capacity);
    if (capacity >= CHECK_LINE_SIZE) {
        const char* bar = strchr(out, '|');
        if (strchr(out, '\n') != nullptr || (bar != nullptr && strchr(bar + 1, '|') != nullptr)) {
            abort();
        }
    }

    // Supplies: every key in table order, each field read back.
    static char whole[WHOLE_OBJECT_SIZE];
    int needed = FormatRecordJson(kSuppliesKeys, SUPPLIES_FIELD_COUNT, &supplies, &codePage, whole,
                                  sizeof whole);
    ExpectCutFrom(
        out, capacity,
        FormatRecordJson(kSuppliesKeys, SUPPLIES_FIELD_COUNT, &supplies, &codePage, out, capacity),
        whole, needed);
    std::string json = whole;
    std::vector<std::string> keys;
    std::vector<std::string> strings;
    if (!ParsesAsObject(json, &keys, &strings) || keys.size() != SUPPLIES_FIELD_COUNT ||
        strings.size() != SUPPLIES_FIELD_COUNT) {
        abort();
    }
    for (int k = 0; k < SUPPLIES_FIELD_COUNT; ++k) {
        if (keys[k] != kSuppliesKeys[k] ||
            strings[k] != ModelTextUtf8(model, InfoField(&supplies, k), INFO_FIELD_SIZE)) {
            abort();
        }
    }

    // Status: "codes" with every entry the list holds, each read back.
    needed = FormatStatusJson(status, &codePage, whole, sizeof whole);
    ExpectCutFrom(out, capacity, FormatStatusJson(status, &codePage, out, capacity), whole, needed);
    json = whole;
    const int entries =
        status.statusCount < STATUS_MAX_ENTRIES ? status.statusCount : STATUS_MAX_ENTRIES;
    if (!ParsesAsObject(json, &keys, &strings) || keys != std::vector<std::string>{"codes"} ||
        strings.size() != static_cast<size_t>(entries)) {
        abort();
    }
    for (int i = 0; i < entries; ++i) {
        if (strings[i] !=
            ModelTextUtf8(model, status.statusCodes + i * STATUS_CODE_LENGTH, STATUS_CODE_LENGTH)) {
            abort();
        }
    }
    if (out[capacity] != 0x5A) {
        abort();
    }
    free(out);
    return 0;
}
