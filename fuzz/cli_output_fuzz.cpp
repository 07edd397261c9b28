// The command line's machine output from any printer bytes: the records and
// the status list filled from the input, then the check line and the JSON
// objects into bounded buffers. Every output stays inside its buffer, ends
// in a NUL, and the check line never carries a second "|" or a newline that
// a monitoring engine would misread.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "cli/cli_check.h"
#include "cli/cli_json.h"
#include "model/info_records.h"
#include "model/status_list.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const size_t capacity = data[0] * 8u;  // 0 .. 2040, small ones cut the output
    const int warning = data[1] % 101;
    data += 2;
    size -= 2;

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
    FormatRecordJson(kSuppliesKeys, SUPPLIES_FIELD_COUNT, &supplies, out, capacity);
    ExpectTerminated(out, capacity);
    FormatStatusJson(status, out, capacity);
    ExpectTerminated(out, capacity);
    if (out[capacity] != 0x5A) {
        abort();
    }
    free(out);
    return 0;
}
