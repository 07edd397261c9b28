// Measures how long a program takes from CreateProcess to its hidden main
// window, and the memory it then holds; ends it through the Exit command.
// Usage: startup_probe.exe RUNS PROGRAM.exe [PROGRAM.exe ...]
#include <windows.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

namespace {

// What FindDialog needs through EnumWindows' LPARAM: the process to match, and where to put the
// window it finds.
struct Search {
    DWORD processId;
    HWND found;
};

// "#32770" is the system dialog class. A 16-byte buffer holds it, and a longer class name is cut
// short and cannot match. Returning FALSE stops the enumeration at the first dialog of the
// process.
BOOL CALLBACK FindDialog(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    if (owner == search->processId && lstrcmpA(className, "#32770") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

struct Sample {
    double milliseconds;
    SIZE_T workingSet;
    SIZE_T privateBytes;
};

bool Measure(const char* program, Sample* sample) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    char command[MAX_PATH + 2];
    // Quoted so that a path with spaces stays one argument; the two extra bytes leave room for the
    // quotes.
    snprintf(command, sizeof(command), "\"%s\"", program);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info)) {
        return false;
    }
    Search search = {info.dwProcessId, nullptr};
    // Polls at most 20000 times with a 1 ms sleep between polls, so a program that never shows its
    // dialog ends the wait instead of hanging it.
    for (int tries = 0; tries < 20000 && search.found == nullptr; ++tries) {
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            Sleep(1);
        }
    }
    // The time is taken even when no dialog appeared; Measure then returns false.
    QueryPerformanceCounter(&now);
    sample->milliseconds = 1000.0 * (now.QuadPart - start.QuadPart) / frequency.QuadPart;
    Sleep(200);  // let start-up settle before reading its memory
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(info.hProcess, &counters, sizeof(counters));
    sample->workingSet = counters.WorkingSetSize;
    sample->privateBytes = counters.PagefileUsage;
    if (search.found != nullptr) {
        // 32771 is the command the programs handle as Exit; minimal_dialog destroys its window on
        // it.
        PostMessageA(search.found, WM_COMMAND, MAKEWPARAM(32771, 0), 0);
    }
    // Gives the program 5 seconds to exit, then ends it, so the next run starts without it.
    if (WaitForSingleObject(info.hProcess, 5000) != WAIT_OBJECT_0) {
        TerminateProcess(info.hProcess, 1);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return search.found != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: startup_probe RUNS PROGRAM.exe...\n");
        return 2;
    }
    const int runs = atoi(argv[1]);
    printf("%-28s %12s %12s %14s %14s\n", "program", "median ms", "max ms", "working set KiB",
           "private KiB");
    for (int p = 2; p < argc; ++p) {
        std::vector<double> times;
        Sample sample = {};
        // The times of all runs are kept, but only the memory of the last run is printed.
        for (int r = 0; r < runs; ++r) {
            if (!Measure(argv[p], &sample)) {
                fprintf(stderr, "%s: no window\n", argv[p]);
                return 1;
            }
            times.push_back(sample.milliseconds);
        }
        // After sorting, the median is the upper middle element and the maximum is the last one.
        std::sort(times.begin(), times.end());
        const char* name = argv[p];
        // name ends up just after the last slash or backslash, so only the file name is printed.
        for (const char* c = argv[p]; *c != '\0'; ++c) {
            if (*c == '/' || *c == '\\') {
                name = c + 1;
            }
        }
        printf("%-28s %12.1f %12.1f %14lu %14lu\n", name, times[times.size() / 2], times.back(),
               static_cast<unsigned long>(sample.workingSet / 1024),
               static_cast<unsigned long>(sample.privateBytes / 1024));
    }
    return 0;
}
