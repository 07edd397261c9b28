// The command-line companion as a script runs it: telvane-cli-emulated.exe
// started as a process, its standard output, standard error and exit code,
// for the printer's named states; its report against the panel's Save.
#include "panel_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <regex>

#include "../json_reader.h"
#include "../metrics_names.h"
#include "../metrics_reader.h"
#include "cli/cli_program.h"
#include "executable_directory.h"
#include "model/info_records.h"
#include "model/requests.h"
#include "info/report_file.h"
#include "printer_backend.h"
#include "printer_states.h"

namespace {

struct CliRun {
    DWORD exitCode = 0;
    std::string out;
    std::string err;
};

std::string ReadAll(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    return text;
}

// Runs the program with `arguments` and waits for it (output is small).
// With `outputClosed` its standard output is a pipe nobody reads: every
// write to it fails.
CliRun RunCli(const std::string& arguments, const char* exe = "telvane-cli-emulated.exe",
              bool outputClosed = false) {
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    CreatePipe(&outRead, &outWrite, &inherit, 0);
    CreatePipe(&errRead, &errWrite, &inherit, 0);
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    if (outputClosed) {
        CloseHandle(outRead);
        outRead = nullptr;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    std::string command = "\"" + ExecutableDirectory() + exe + "\" " + arguments;
    PROCESS_INFORMATION process = {};
    CliRun run;
    const BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    EXPECT_TRUE(started) << command;
    if (started) {
        run.out = outRead != nullptr ? ReadAll(outRead) : "";
        run.err = ReadAll(errRead);
        WaitForSingleObject(process.hProcess, 20000);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (outRead != nullptr) {
        CloseHandle(outRead);
    }
    CloseHandle(errRead);
    return run;
}

bool Contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

TEST(Cli, HealthyPrinterAnswersEveryReadingCommand) {
    CliRun status = RunCli("status");
    EXPECT_EQ(0u, status.exitCode) << status.err;
    EXPECT_EQ("000000  READY\r\n302008  TONER LOW K\r\n301000  I/C LOW\r\n", status.out);
    EXPECT_EQ("", status.err);

    CliRun supplies = RunCli("supplies");
    EXPECT_EQ(0u, supplies.exitCode);
    EXPECT_TRUE(Contains(supplies.out,
                         "- Supplies Status -\r\n"
                         "  Toner Cartridge Cyan: Ready, 64%, Standard\r\n"))
        << supplies.out;
    EXPECT_TRUE(Contains(supplies.out, "  Imaging Cartridge: Low, 11%\r\n"));
    EXPECT_TRUE(Contains(supplies.out, "<Last Job>\r\n  Average % Cyan: 4%\r\n"));

    CliRun counters = RunCli("counters");
    EXPECT_TRUE(Contains(counters.out, "- Counter -\r\n  Total Faces Counter: 13539\r\n"))
        << counters.out;
    EXPECT_TRUE(
        Contains(counters.out, "Replacement\r\n  Replacement: 3/2/3/1/1/0/0/0/1/0/0/0/0/0"));
    EXPECT_TRUE(Contains(counters.out, "  A4: 9120\r\n"));
    CliRun machine = RunCli("machine");
    EXPECT_TRUE(Contains(machine.out, "  Serial Number: OR44C7F3A01284\r\n"));
    EXPECT_TRUE(Contains(machine.out, "  Controller: V2.10.3\r\n"));
    CliRun adjustments = RunCli("adjustments");
    EXPECT_TRUE(Contains(adjustments.out, "Top Adjustment\r\n  Plain Paper: 0\r\n"));
}

// The text as the console's code page gives it, for looking at characters
// rather than bytes.
std::wstring Wide(const std::string& text) {
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0) {
        codePage = GetACP();
    }
    const int size =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], size);
    return wide;
}

bool IsColon(wchar_t c) {
    return c == L':' || c == 0xFF1A;
}

// In every language (ctest runs this under several locales): a heading
// stands alone on its line, without a colon of its own; an item line is
// "  label: value", and the label never ends in a colon or blank.
TEST(Cli, LinesNeverDoubleAColonAndHeadingsStandAlone) {
    for (const char* command : {"supplies", "counters", "machine", "adjustments"}) {
        const CliRun run = RunCli(command);
        ASSERT_EQ(0u, run.exitCode) << command;
        const std::wstring out = Wide(run.out);
        size_t start = 0;
        int headings = 0;
        int items = 0;
        for (size_t end; (end = out.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
            const std::wstring line = out.substr(start, end - start);
            SCOPED_TRACE(std::string(command) + ": line " + std::to_string(headings + items));
            ASSERT_FALSE(line.empty());
            if (line[0] != L' ') {
                ++headings;
                EXPECT_FALSE(IsColon(line.back())) << "a heading is no label";
                EXPECT_NE(L' ', line.back());
                continue;
            }
            ++items;
            ASSERT_EQ(0u, line.compare(0, 2, L"  "));
            const size_t separator = line.find(L": ");
            ASSERT_NE(std::wstring::npos, separator);
            ASSERT_GT(separator, 2u);
            EXPECT_FALSE(IsColon(line[separator - 1])) << "a doubled colon";
            EXPECT_NE(L' ', line[separator - 1]);
            EXPECT_NE(0x3000, line[separator - 1]);
        }
        EXPECT_EQ(out.size(), start) << "text after the last line end";
        EXPECT_GT(headings, 0) << command;
        EXPECT_GT(items, headings) << command;
    }
}

TEST(Cli, JsonCarriesEveryFieldUnderThePrintersKeys) {
    const struct {
        const char* command;
        std::vector<const char*> keys;
    } objects[] = {
        {"status --json", {"\"codes\": [\"000000\", \"302008\", \"301000\"]"}},
        {"supplies --json", {"\"CONSUMETCSTATEC\"", "\"TONERLOWMSG\"", "\"COVERAGELASTK\""}},
        {"counters --json",
         {"\"COUNTTOTAL\"", "\"COUNTMEDIALABELS\"", "\"replacement\"", "\"application\""}},
        {"machine --json", {"\"MACHINESERIAL\": \"OR44C7F3A01284\"", "\"MACHINEVERSIONBOOT\""}},
        {"adjustments --json", {"\"ADJTOPPLAIN\": \"15\"", "\"ADJTRANSPLAINBACK\""}},
    };
    for (const auto& object : objects) {
        CliRun run = RunCli(object.command);
        EXPECT_EQ(0u, run.exitCode) << object.command;
        std::vector<std::string> keys;
        EXPECT_TRUE(ParsesAsObject(run.out, &keys)) << object.command << ": " << run.out;
        for (const char* key : object.keys) {
            EXPECT_TRUE(Contains(run.out, key)) << object.command << " lacks " << key;
        }
    }
    // Every field of every record under its key, in the record's order.
    const struct {
        const char* command;
        const char* const* keys;
        int count;
    } records[] = {{"supplies --json", kSuppliesKeys, SUPPLIES_FIELD_COUNT},
                   {"counters --json", kCounterKeys, COUNTER_FIELD_COUNT},
                   {"machine --json", kMachineKeys, MACHINE_FIELD_COUNT},
                   {"adjustments --json", kAdjustmentKeys, ADJUSTMENT_FIELD_COUNT}};
    for (const auto& record : records) {
        std::vector<std::string> keys;
        ASSERT_TRUE(ParsesAsObject(RunCli(record.command).out, &keys)) << record.command;
        std::vector<std::string> expected(record.keys, record.keys + record.count);
        if (record.keys == kCounterKeys) {
            expected.push_back("replacement");
            expected.push_back("application");
        }
        EXPECT_EQ(expected, keys) << record.command;
    }
}

// What a serial of hostile bytes reads as in one ANSI code page, in UTF-8,
// written by hand from the code page's tables.
struct SerialCase {
    UINT codePage;
    const char* serialHex;  // "/serial:" of the emulated program
    const char* serial;     // MACHINESERIAL as the JSON reader decodes it
};

// In the double-byte code pages 0x81 is a lead byte: before a quote it
// makes no character (U+FFFD), so the quote stays a quote; before a
// backslash it makes one where the code page holds the pair (in 949 it does
// not); at the end it has no partner.
const SerialCase kSerialCases[] = {
    {932, "414281224344", u8"AB\uFFFD\"CD"},
    {932, "4142815C4344", u8"AB\u2015CD"},
    {932, "41424381", u8"ABC\uFFFD"},
    {932, "01091B7F811F5A", u8"\x01\t\x1b\x7f\uFFFD\x1fZ"},
    {932, "FD859F5A", u8"\uFFFD\uFFFDZ"},  // no such byte, no such pair
    {932, "955C8EA6835C83748367", u8"\u8868\u793A\u30BD\u30D5\u30C8"},  // 表示ソフト
    {936, "414281224344", u8"AB\uFFFD\"CD"},
    {936, "4142815C4344", u8"AB\u4E57CD"},
    {936, "41424381", u8"ABC\uFFFD"},
    {936, "01091B7F811F5A", u8"\x01\t\x1b\x7f\uFFFD\x1fZ"},
    {936, "FF81FF5A", u8"\uFFFD\uFFFDZ"},
    {936, "B4F2D3A1BBFAD0F2C1D0BAC5", u8"\u6253\u5370\u673A\u5E8F\u5217\u53F7"},  // 打印机序列号
    {949, "414281224344", u8"AB\uFFFD\"CD"},
    {949, "4142815C4344", u8"AB\uFFFD\\CD"},
    {949, "41424381", u8"ABC\uFFFD"},
    {949, "01091B7F811F5A", u8"\x01\t\x1b\x7f\uFFFD\x1fZ"},
    {949, "FFA4805A", u8"\uFFFD\uFFFDZ"},
    {949, "C7C1B8B0C5CD", u8"\uD504\uB9B0\uD130"},  // 프린터
    {950, "414281224344", u8"AB\uFFFD\"CD"},
    {950, "4142815C4344", u8"AB\uEED4CD"},  // a user-defined character
    {950, "41424381", u8"ABC\uFFFD"},
    {950, "01091B7F811F5A", u8"\x01\t\x1b\x7f\uFFFD\x1fZ"},
    {950, "FFA4805A", u8"\uFFFD\uFFFDZ"},
    {950, "A55CAFE0A64CAAEDBEF7", u8"\u529F\u80FD\u5370\u8868\u6A5F"},  // 功能印表機
    // A single-byte code page: 0x81 is U+0081 of its own.
    {1252, "414281224344", "AB\xc2\x81\"CD"},
    {1252, "4142815C4344", "AB\xc2\x81\\CD"},
    {1252, "41424381", "ABC\xc2\x81"},
    {1252, "01091B7F811F5A", "\x01\t\x1b\x7f\xc2\x81\x1fZ"},
    {1252, "436166E92080D1", u8"Caf\u00E9 \u20AC\u00D1"},
};

// The serial cases of the code page this run has. ctest runs the tests below
// under several locales, telling the code page Wine must take from each; a
// run outside ctest takes the code page it finds. Empty when none is written
// for it (a failure when ctest named the code page).
std::vector<SerialCase> SerialCasesOfThisCodePage() {
    char expected[16] = {};
    GetEnvironmentVariableA("TELVANE_EXPECTED_CODEPAGE", expected, sizeof(expected));
    const UINT codePage = GetACP();
    std::vector<SerialCase> cases;
    if (expected[0] != '\0' && static_cast<UINT>(atoi(expected)) != codePage) {
        ADD_FAILURE() << "Wine took code page " << codePage << ", not " << expected;
        return cases;
    }
    for (const SerialCase& c : kSerialCases) {
        if (c.codePage == codePage) {
            cases.push_back(c);
        }
    }
    EXPECT_TRUE(expected[0] == '\0' || !cases.empty())
        << "no serials written for code page " << codePage;
    return cases;
}

TEST(Cli, JsonGivesSerialsBackAsTheCodePageReadsThem) {
    const std::vector<SerialCase> cases = SerialCasesOfThisCodePage();
    if (cases.empty()) {
        GTEST_SKIP() << "no serials written for code page " << GetACP();
    }
    for (const SerialCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + " " + c.serialHex);
        const CliRun run = RunCli(std::string("/serial:") + c.serialHex + " machine --json");
        EXPECT_EQ(0u, run.exitCode);
        EXPECT_EQ("", run.err);
        std::vector<std::string> keys;
        std::vector<std::string> strings;
        ASSERT_TRUE(ParsesAsObject(run.out, &keys, &strings)) << run.out;
        ASSERT_EQ(std::vector<std::string>(kMachineKeys, kMachineKeys + MACHINE_FIELD_COUNT), keys);
        ASSERT_EQ(static_cast<size_t>(MACHINE_FIELD_COUNT), strings.size());
        EXPECT_EQ(c.serial, strings[0]) << run.out;
        EXPECT_EQ("V2.10.3", strings[5]) << "the fields after the serial are their own";
    }
}

// The same serials as one label value of the metrics.
TEST(Cli, MetricsGiveSerialsBackAsTheCodePageReadsThem) {
    const std::vector<SerialCase> cases = SerialCasesOfThisCodePage();
    if (cases.empty()) {
        GTEST_SKIP() << "no serials written for code page " << GetACP();
    }
    for (const SerialCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + " " + c.serialHex);
        const CliRun run = RunCli(std::string("/serial:") + c.serialHex + " metrics");
        EXPECT_EQ(0u, run.exitCode);
        EXPECT_EQ("", run.err);
        std::vector<MetricFamilyRead> families;
        std::string error;
        ASSERT_TRUE(ReadMetrics(run.out, &families, &error)) << error << "\n" << run.out;
        const MetricFamilyRead* info = FindFamily(families, "telvane_printer_info");
        ASSERT_NE(nullptr, info);
        ASSERT_EQ(1u, info->samples.size());
        const std::map<std::string, std::string> expected = {{"serial", AsLabelValue(c.serial)},
                                                             {"firmware", "V2.10.3"},
                                                             {"engine", "E1.07"},
                                                             {"boot", "B1.02"}};
        EXPECT_EQ(expected, info->samples[0].labels) << run.out;
    }
}

// The switch is the emulated program's, for tests; its values are checked,
// and the program for a real printer does not know it.
TEST(Cli, SerialSwitchIsTheEmulatorsOnly) {
    // No digits, an odd count, no hex digit, a zero byte, 32 bytes.
    for (const std::string& value : {std::string(), std::string("4"), std::string("4G"),
                                     std::string("4100"), std::string(64, '4')}) {
        const CliRun run = RunCli("/serial:" + value + " machine --json");
        EXPECT_EQ(2u, run.exitCode) << value;
        EXPECT_EQ("", run.out) << value;
        EXPECT_TRUE(Contains(run.err, "/serial: needs up to 31 bytes in hex")) << run.err;
    }
    const CliRun real = RunCli("/serial:41 machine --json", "telvane-cli.exe");
    EXPECT_EQ(2u, real.exitCode);
    EXPECT_EQ("", real.out);
    EXPECT_TRUE(Contains(real.err, "/serial:41")) << real.err;
}

TEST(Cli, PrinterThatCannotBeReachedGivesItsExitCode) {
    const struct {
        const char* arguments;
        DWORD exitCode;
        const char* error;
    } runs[] = {
        {"/printer:unplugged status", 3, "Open USB is failed"},
        {"/printer:unplugged clean", 3, "Open USB is failed"},
        {"/printer:silent status", 4, "Send command to F/W is failed"},
        {"/printer:silent supplies --json", 4, "Send command to F/W is failed"},
        {"/printer:stubborn calibrate", 4, "Send command to F/W is failed"},
        {"/printer:silent report x.ini", 4, "Send command to F/W is failed"},
        {"", 2, ""},
        {"print", 2, ""},
        {"report", 2, ""},
        {"clean --json", 2, ""},
        {"/printer:on-fire status", 2, "on-fire"},
    };
    for (const auto& expected : runs) {
        CliRun run = RunCli(expected.arguments);
        EXPECT_EQ(expected.exitCode, run.exitCode) << expected.arguments;
        EXPECT_TRUE(Contains(run.err, expected.error)) << expected.arguments << ": " << run.err;
        EXPECT_EQ("", run.out) << expected.arguments;
    }
}

TEST(Cli, OneShotCommandsTellWhatThePanelTells) {
    const std::vector<std::pair<const char*, const char*>> commands = {
        {"clean", "Command is sent successfully\r\n"},
        {"change-toner", "Command is sent successfully\r\n"},
        {"eject-toner", "Command is sent successfully\r\n"},
        {"calibrate", "Send Calibration command to machine successfully\r\n"},
    };
    for (const auto& command : commands) {
        CliRun run = RunCli(command.first);
        EXPECT_EQ(0u, run.exitCode) << command.first;
        EXPECT_EQ(command.second, run.out) << command.first;
    }
}

TEST(Cli, CheckFollowsThePluginConventionsForEveryState) {
    const std::regex perf("^'[a-z_]+'=(U|[0-9]+%);[0-9]+:;[0-9]+:;0;100$");
    const std::vector<std::pair<const char*, DWORD>> states = {
        {"default", 1},  // black toner 9% and reported low, I/C low: warnings
        {"healthy", 0},      {"toner-low", 1}, {"toner-out", 2}, {"jammed", 2}, {"cover-open", 2},
        {"service-call", 2}, {"variant2", 1},  {"unplugged", 3}, {"silent", 3},
    };
    for (const auto& state : states) {
        CliRun run = RunCli(std::string("/printer:") + state.first + " check");
        SCOPED_TRACE(state.first);
        EXPECT_TRUE(Contains(run.out, "TELVANE ")) << run.out;
        const size_t bar = run.out.find('|');
        EXPECT_EQ(state.second, run.exitCode) << run.out;
        const char* words[] = {"OK", "WARNING", "CRITICAL", "UNKNOWN"};
        EXPECT_EQ(0u, run.out.find(std::string("TELVANE ") + words[state.second])) << run.out;
        if (state.second == 3) {
            continue;
        }
        ASSERT_NE(std::string::npos, bar) << run.out;
        std::string data = run.out.substr(bar + 1);
        while (!data.empty() && (data.back() == '\n' || data.back() == '\r')) {
            data.pop_back();
        }
        size_t start = 0;
        int values = 0;
        while (start < data.size()) {
            size_t end = data.find(' ', start);
            if (end == std::string::npos) {
                end = data.size();
            }
            const std::string datum = data.substr(start, end - start);
            if (!datum.empty()) {
                EXPECT_TRUE(std::regex_match(datum, perf)) << datum;
                ++values;
            }
            start = end + 1;
        }
        EXPECT_EQ(5, values);
    }
}

// Console output with its line ends as C reads them.
std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The emulated program names its printer states, after its usage text for
// --help and in its error for an unknown name, one a line as the table has
// them; the program for a real printer has no such states to name.
TEST(Cli, EmulatedProgramListsItsPrinterStates) {
    const char* const kNames[] = {"default",   "healthy",    "toner-low",    "toner-out",
                                  "jammed",    "cover-open", "service-call", "variant2",
                                  "unplugged", "silent",     "hung",         "stubborn"};
    ASSERT_EQ(static_cast<size_t>(PRINTER_STATE_COUNT), sizeof kNames / sizeof kNames[0]);
    std::string list;
    for (int i = 0; i < PRINTER_STATE_COUNT; ++i) {
        list += std::string("  ") + kNames[i] + ": " + kPrinterStates[i].shows + "\n";
    }
    const std::string kHeading = "Named printer states (/printer:NAME):\n";

    const CliRun real = RunCli("--help", "telvane-cli.exe");
    EXPECT_EQ(0u, real.exitCode);
    const std::string usage = WithoutCarriageReturns(real.out);
    EXPECT_EQ(0u, usage.find("usage: telvane-cli")) << usage;
    EXPECT_FALSE(Contains(usage, "printer states")) << usage;
    for (const char* name : kNames) {
        EXPECT_FALSE(Contains(usage, std::string(name) + ":")) << name;
    }

    const CliRun emulated = RunCli("--help");
    EXPECT_EQ(0u, emulated.exitCode);
    EXPECT_EQ("", emulated.err);
    EXPECT_EQ(usage + "\n" + kHeading + list, WithoutCarriageReturns(emulated.out));

    const CliRun unknown = RunCli("/printer:on-fire status");
    EXPECT_EQ(2u, unknown.exitCode);
    EXPECT_EQ("", unknown.out);
    EXPECT_EQ("The emulated printer has no state \"on-fire\".\n" + kHeading + list,
              WithoutCarriageReturns(unknown.err));
}

BOOL CALLBACK FindProcessDialog(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<std::pair<DWORD, HWND>*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    if (owner == search->first && strcmp(className, "#32770") == 0) {
        search->second = window;
    }
    return TRUE;
}

TEST(Cli, RunsWhileThePanelRunsAndLeavesItAlone) {
    std::string command = "\"" + ExecutableDirectory() + "telvane-emulated.exe\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION panel = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &panel));
    std::pair<DWORD, HWND> search = {panel.dwProcessId, nullptr};
    for (int waited = 0; waited < 10000 && search.second == nullptr; waited += 50) {
        Sleep(50);
        EnumWindows(FindProcessDialog, reinterpret_cast<LPARAM>(&search));
    }
    ASSERT_NE(nullptr, search.second);

    CliRun run = RunCli("status");
    EXPECT_EQ(0u, run.exitCode);
    EXPECT_TRUE(Contains(run.out, "000000  READY"));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(panel.hProcess, 0)) << "the panel runs on";
    EXPECT_TRUE(IsWindow(search.second));

    PostMessageA(search.second, WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0), 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(panel.hProcess, 5000));
    DWORD code = 1;
    GetExitCodeProcess(panel.hProcess, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(panel.hThread);
    CloseHandle(panel.hProcess);
}

TEST_F(PanelTab, CliReportIsTheSameFileAsThePanelsSave) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string panelFile = std::string(temp) + "telvane-panel.ini";
    const std::string cliFile = std::string(temp) + "telvane-cli.ini";
    PressAndAnswer(IDC_PANEL_CONFIG_PAGE, [&](HWND window) {
        EXPECT_TRUE(SaveConfigReport(&state.config, panelFile.c_str()));
        PressButton(window, IDC_CONFIG_CLOSE);
    });
    CliRun run = RunCli("report \"" + cliFile + "\"");
    EXPECT_EQ(0u, run.exitCode) << run.err;
    auto bytes = [](const std::string& path) {
        std::string text;
        FILE* file = fopen(path.c_str(), "rb");
        if (file != nullptr) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) {
                text.append(buffer, n);
            }
            fclose(file);
        }
        return text;
    };
    const std::string panel = bytes(panelFile);
    EXPECT_GT(panel.size(), 1000u);
    EXPECT_EQ(panel, bytes(cliFile));
    DeleteFileA(panelFile.c_str());
    DeleteFileA(cliFile.c_str());
}

// A printer that never answers cannot keep the check from ending: after -t
// seconds it says so as a monitoring engine expects, and ends with UNKNOWN.
TEST(Cli, CheckEndsAfterItsTimeoutWhenThePrinterHangs) {
    const DWORD start = GetTickCount();
    const CliRun run = RunCli("/printer:hung check -t 1");
    const DWORD took = GetTickCount() - start;
    EXPECT_EQ(3u, run.exitCode);
    EXPECT_EQ("TELVANE UNKNOWN - no answer from the printer within 1 s\r\n", run.out);
    EXPECT_GE(took, 900u);
    EXPECT_LT(took, 8000u) << "the check ended on its own";
    // Any other command has no timeout of its own.
    const CliRun usage = RunCli("/printer:hung status -t 1");
    EXPECT_EQ(2u, usage.exitCode);
    EXPECT_TRUE(Contains(usage.err, "-t is only for check")) << usage.err;
}

// A check called wrongly tells the engine on standard output, in one plugin
// line, and ends with UNKNOWN; the usage goes to standard error.
TEST(Cli, CheckUsageErrorIsAnUnknownLine) {
    const struct {
        const char* arguments;
        const char* line;
    } cases[] = {
        {"check -w 101", "TELVANE UNKNOWN - -w needs a percentage from 0 to 100, not '101'\r\n"},
        {"check -t 0",
         "TELVANE UNKNOWN - -t needs a number of seconds from 1 to 3600, not '0'\r\n"},
        {"check -x|y", "TELVANE UNKNOWN - unknown option '-x?y'\r\n"},
        {"check --json",
         "TELVANE UNKNOWN - --json is only for status, supplies, counters, machine "
         "and adjustments\r\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(3u, run.exitCode) << c.arguments;
        EXPECT_EQ(c.line, run.out) << c.arguments;
        EXPECT_TRUE(Contains(run.err, "usage: telvane-cli")) << c.arguments;
    }
}

// Output nobody can read never ends as success: the program says so on
// standard error and ends with 6 (a check with UNKNOWN).
TEST(Cli, OutputThatCannotBeWrittenIsAFailure) {
    const struct {
        const char* arguments;
        DWORD exitCode;
    } cases[] = {
        {"status", 6}, {"supplies --json", 6}, {"--help", 6}, {"/printer:healthy check", 3},
        {"clean", 6},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.arguments, "telvane-cli-emulated.exe", true);
        EXPECT_EQ(c.exitCode, run.exitCode) << c.arguments;
        EXPECT_TRUE(Contains(run.err, "the output could not be written"))
            << c.arguments << ": " << run.err;
    }
}

// ---- Metrics, run in this process over the emulated printer ----

std::string TempFileName(const char* name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + name;
}

std::string FileText(const std::string& name) {
    std::string text;
    HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        text = ReadAll(file);
        CloseHandle(file);
    }
    return text;
}

// `metrics --output FILE` in this process, so that the firmware's request
// log can be read; returns the exit code.
int RunMetricsInProcess(const std::string& file) {
    const char* const argv[] = {"telvane-cli.exe", "metrics", "--output", file.c_str()};
    return ::RunCli(4, argv, nullptr);
}

struct LoggedRequest {
    int request;
    int value;
    bool operator==(const LoggedRequest& other) const {
        return request == other.request && value == other.value;
    }
};

std::vector<LoggedRequest> LoggedRequests() {
    const std::unique_ptr<BackendLog> log = BackendReadLog();
    std::vector<LoggedRequest> requests;
    for (int i = 0; i < log->logCount; ++i) {
        requests.push_back({log->log[i].request, log->log[i].value});
    }
    return requests;
}

std::ostream& operator<<(std::ostream& out, const LoggedRequest& logged) {
    return out << logged.request << "/" << logged.value;
}

// The metrics ask for the status list and the check's supplies, then the
// counter and machine replies and every counter reading, in that order,
// and nothing else: no adjustments, no setting.
TEST(CliMetrics, AsksThePrinterForWhatItShowsInOrder) {
    ASSERT_TRUE(BackendReset());
    BackendClearLog();
    const std::string file = TempFileName("telvane-metrics-order.prom");
    ASSERT_EQ(0, RunMetricsInProcess(file));
    std::vector<LoggedRequest> expected = {
        {REQUEST_STATUS, 0},
        {REQUEST_INFORMATION, INFORMATION_SUPPLIES << 8},
        {REQUEST_INFORMATION, INFORMATION_COUNTERS << 8},
        {REQUEST_INFORMATION, INFORMATION_MACHINE << 8},
    };
    for (int request = REQUEST_FIRST_REPLACEMENT_COUNTER;
         request <= REQUEST_LAST_APPLICATION_COUNTER; ++request) {
        expected.push_back({request, 0});
    }
    EXPECT_EQ(expected, LoggedRequests());
    std::vector<MetricFamilyRead> families;
    std::string error;
    ASSERT_TRUE(ReadMetrics(FileText(file), &families, &error)) << error;
    EXPECT_EQ("1", SampleValue(families, "telvane_printer_up"));
    EXPECT_EQ("8412", SampleValue(families, "telvane_pages_printed_total", {{"kind", "colour"}}));
    DeleteFileA(file.c_str());
}

// A reading the printer does not give is left out, never written as 0, and
// the run is not a success; what did come is still written.
TEST(CliMetrics, ReadingsThatDidNotComeAreLeftOut) {
    const std::string file = TempFileName("telvane-metrics-partial.prom");
    const struct {
        int request;
        const char* family;  // left out whole, or the sample of `place`
        const char* place;
        const char* kept;  // a family still there
    } cases[] = {
        {REQUEST_FIRST_REPLACEMENT_COUNTER + 5, "telvane_replacement_reading_total", "6",
         "telvane_application_reading_total"},
        {REQUEST_STATUS, "telvane_status_code", nullptr, "telvane_toner_level_ratio"},
        {REQUEST_INFORMATION, "telvane_toner_level_ratio", nullptr,
         "telvane_replacement_reading_total"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        ASSERT_TRUE(BackendReset());
        BackendAddFault(BackendFaultRule(c.request, FAULT_NO_REPLY));
        EXPECT_EQ(CLI_NO_ANSWER, RunMetricsInProcess(file));
        std::vector<MetricFamilyRead> families;
        std::string error;
        ASSERT_TRUE(ReadMetrics(FileText(file), &families, &error)) << error;
        EXPECT_EQ("1", SampleValue(families, "telvane_printer_up"));
        const MetricFamilyRead* family = FindFamily(families, c.family);
        if (c.place == nullptr) {
            EXPECT_EQ(nullptr, family);
        } else {
            ASSERT_NE(nullptr, family);
            EXPECT_EQ("", SampleValue(families, c.family, {{"place", c.place}}));
            EXPECT_EQ(REPLACEMENT_READING_COUNT - 1, static_cast<int>(family->samples.size()));
        }
        EXPECT_NE(nullptr, FindFamily(families, c.kept));
    }
    BackendClearFaults();
    DeleteFileA(file.c_str());
}

// A collector reading the file holds it open without letting it be deleted,
// as Go programs open files: the file is replaced once the reader lets go,
// and a reader that never does keeps the old file whole.
DWORD WINAPI CloseLater(void* file) {
    Sleep(300);
    CloseHandle(static_cast<HANDLE>(file));
    return 0;
}

TEST(CliMetrics, FileHeldByAReaderIsReplacedWhenItLetsGo) {
    ASSERT_TRUE(BackendReset());
    const std::string file = TempFileName("telvane-metrics-held.prom");
    const char kOld[] = "# an older file\n";
    for (bool letsGo : {true, false}) {
        SCOPED_TRACE(letsGo ? "the reader lets go" : "the reader holds on");
        HANDLE writer =
            CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(writer, kOld, sizeof(kOld) - 1, &written, nullptr);
        CloseHandle(writer);
        HANDLE reader = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, reader);
        HANDLE closer = letsGo ? CreateThread(nullptr, 0, CloseLater, reader, 0, nullptr) : nullptr;
        const int exitCode = RunMetricsInProcess(file);
        if (closer != nullptr) {
            WaitForSingleObject(closer, INFINITE);
            CloseHandle(closer);
        } else {
            CloseHandle(reader);
        }
        const std::string text = FileText(file);
        if (letsGo) {
            EXPECT_EQ(CLI_DONE, exitCode);
            EXPECT_EQ(0u, text.find("# HELP telvane_printer_up ")) << text;
        } else {
            EXPECT_EQ(CLI_NOT_WRITTEN, exitCode);
            EXPECT_EQ(kOld, text);
        }
    }
    DeleteFileA(file.c_str());
}

}  // namespace
