// How long a console program takes from CreateProcess to its exit, and the
// most memory it held, for two programs started in turn (A B A B ...), so
// that their ratio holds however the machine's speed drifts during the run.
// Usage: cli_probe RUNS "A.exe ARGS" "B.exe ARGS"
#include <windows.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds;
    double peakMiB;
};

bool Measure(const std::string& commandLine, Sample* sample) {
    std::string command = commandLine;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION info;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info);
    CloseHandle(nul);
    if (!started) {
        return false;
    }
    WaitForSingleObject(info.hProcess, INFINITE);
    QueryPerformanceCounter(&end);
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(info.hProcess, &counters, sizeof(counters));
    sample->milliseconds = 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                           static_cast<double>(frequency.QuadPart);
    sample->peakMiB = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: cli_probe RUNS \"A.exe ARGS\" \"B.exe ARGS\"\n");
        return 2;
    }
    const int runs = atoi(argv[1]);
    std::vector<double> timeA, timeB, memoryA, memoryB, timeRatio, memoryRatio;
    Sample a = {}, b = {};
    // One unmeasured pair: the first start of a program loads what later
    // ones find ready.
    if (!Measure(argv[2], &a) || !Measure(argv[3], &b)) {
        fprintf(stderr, "a program could not be started\n");
        return 1;
    }
    for (int run = 0; run < runs; ++run) {
        if (!Measure(argv[2], &a) || !Measure(argv[3], &b)) {
            return 1;
        }
        timeA.push_back(a.milliseconds);
        timeB.push_back(b.milliseconds);
        memoryA.push_back(a.peakMiB);
        memoryB.push_back(b.peakMiB);
        timeRatio.push_back(a.milliseconds / b.milliseconds);
        memoryRatio.push_back(a.peakMiB / b.peakMiB);
    }
    printf("%d pairs, medians\n", runs);
    printf("  A %-40s %8.1f ms %8.1f MiB peak\n", argv[2], Median(timeA), Median(memoryA));
    printf("  B %-40s %8.1f ms %8.1f MiB peak\n", argv[3], Median(timeB), Median(memoryB));
    printf("  A/B wall time %.2f (goal at most 1.5), peak memory %.2f (goal at most 1.3)\n",
           Median(timeRatio), Median(memoryRatio));
    return 0;
}
