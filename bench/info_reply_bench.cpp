// Time of the information reply parser on full 1024-byte replies: a real
// supplies reply and the replies that make it work hardest.
#include <benchmark/benchmark.h>

#include <stdint.h>
#include <string.h>

#include <string>

#include "model/info_records.h"
#include "model/info_reply.h"

namespace {

void ParseSupplies(benchmark::State& state, const std::string& reply) {
    uint8_t buffer[INFO_REPLY_SIZE] = {};
    const size_t size = reply.size() < sizeof(buffer) ? reply.size() : sizeof(buffer);
    memcpy(buffer, reply.data(), size);
    SuppliesInfo supplies = {};
    for (auto _ : state) {
        InfoParseResult result = ParseInfoReply(buffer, static_cast<uint32_t>(size), kSuppliesEcho,
                                                kSuppliesKeys, SUPPLIES_FIELD_COUNT, &supplies);
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

// `lines` over and over, cut at 1024 bytes.
std::string Repeat(const std::string& lines) {
    std::string reply;
    while (reply.size() < INFO_REPLY_SIZE) {
        reply += lines;
    }
    reply.resize(INFO_REPLY_SIZE);
    return reply;
}

void BM_ParseSuppliesReplyFull(benchmark::State& state) {
    // The echo, the 29 keys, then the same keys again up to 1024 bytes.
    const std::string keys =
        "CONSUMETCSTATEC=1\r\nCONSUMETCSTATEM=1\r\nCONSUMETCSTATEY=2\r\nCONSUMETCSTATEK=1\r\n"
        "CONSUMEICSTATE=1\r\nCONSUMETCREMAINC=85\r\nCONSUMETCREMAINM=60\r\n"
        "CONSUMETCREMAINY=12\r\nCONSUMETCREMAINK=97\r\nCONSUMEICREMAIN=73\r\n"
        "CONSUMETCTYPEC=15\r\nCONSUMETCTYPEM=15\r\nCONSUMETCTYPEY=05\r\nCONSUMETCTYPEK=25\r\n"
        "CONSUMEICTYPE=01\r\nCOVERAGETOTALCOLOR=10234\r\nCOVERAGETOTALMONO=5120\r\n"
        "COVERAGETOTAL=15354\r\nCOVERAGECOLOR=512.3\r\nCOVERAGEMONO=204.8\r\n"
        "COVERAGEAVERAGEC=5\r\nCOVERAGEAVERAGEM=6\r\nCOVERAGEAVERAGEY=4\r\n"
        "COVERAGEAVERAGEK=7\r\nCOVERAGELASTC=3\r\nCOVERAGELASTM=2\r\nCOVERAGELASTY=1\r\n"
        "COVERAGELASTK=9\r\nTONERLOWMSG=1\r\n";
    ParseSupplies(state, Repeat("@PJL INFO CONFIGTONER\r\n" + keys));
}
BENCHMARK(BM_ParseSuppliesReplyFull);

void BM_ParseShortLines(benchmark::State& state) {
    ParseSupplies(state, Repeat("K=V\r\n"));
}
BENCHMARK(BM_ParseShortLines);

void BM_ParseNearKeys(benchmark::State& state) {
    // Keys that share a long start with several names, and miss them all.
    ParseSupplies(state, Repeat("COVERAGEAVERAGEX=1\r\nCONSUMETCREMAINX=2\r\n"));
}
BENCHMARK(BM_ParseNearKeys);

void BM_ParseOneHugeLine(benchmark::State& state) {
    ParseSupplies(state, std::string(INFO_REPLY_SIZE - 2, 'A') + "\r\n");
}
BENCHMARK(BM_ParseOneHugeLine);

}  // namespace

BENCHMARK_MAIN();
