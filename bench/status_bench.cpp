// Time of the status panel's logic: parsing a status reply and looking codes
// up in the status code table.
#include <benchmark/benchmark.h>

#include <stdint.h>
#include <stdio.h>

#include <string>

#include "model/status_codes.h"
#include "model/status_reply.h"

namespace {

void ParseReply(benchmark::State& state, const std::string& reply) {
    StatusList status = {};
    for (auto _ : state) {
        ParseStatusReply(&status, static_cast<uint32_t>(reply.size()),
                         reinterpret_cast<const uint8_t*>(reply.data()));
        benchmark::DoNotOptimize(status.statusCount);
    }
}

void BM_ParseStatusReplyTypical(benchmark::State& state) {
    ParseReply(state, "CODE=000000,302008,301000\r\n");
}
BENCHMARK(BM_ParseStatusReplyTypical);

void BM_ParseStatusReplyFull(benchmark::State& state) {
    // The longest reply: codes separated by "," up to the whole 1024 bytes.
    std::string reply = "K=";
    for (int i = 0; reply.size() + 7 <= 1024; ++i) {
        char code[8];
        snprintf(code, sizeof(code), "3%05d", i);
        reply += code;
        reply += ',';
    }
    ParseReply(state, reply);
}
BENCHMARK(BM_ParseStatusReplyFull);

void BM_LookupEveryStatusCode(benchmark::State& state) {
    static char codes[STATUS_TABLE_ROWS][7];
    const int count = ListStatusCodes(codes, STATUS_TABLE_ROWS);
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < count; ++i) {
            StatusDisplay display;
            found += LookupStatusCode(codes[i], &display) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LookupEveryStatusCode);

}  // namespace

BENCHMARK_MAIN();
