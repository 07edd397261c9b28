#include "cli/cli_program.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "cli/cli_arguments.h"
#include "cli/cli_check.h"
#include "cli/ansi_characters.h"
#include "cli/cli_json.h"
#include "cli/cli_metrics.h"
#include "cli/cli_text.h"
#include "device/commands.h"
#include "device/printer_connection.h"
#include "device/printer_readers.h"
#include "files/whole_file.h"
#include "model/config_items.h"
#include "model/config_report.h"
#include "model/info_records.h"
#include "model/status_codes.h"
#include "model/status_list.h"
#include "resources/resource.h"

namespace {

enum { CLI_TEXT_SIZE = 256, CLI_JSON_SIZE = 16384, CLI_LINE_SIZE = 128 };

// ---- Texts ----

// The program's own string table, in the user's language.
void LoadFromProgram(void*, uint16_t id, char* out, size_t room) {
    LoadStringA(GetModuleHandleA(nullptr), id, out, static_cast<int>(room + 1));
}

std::string Message(UINT id) {
    char text[CLI_TEXT_SIZE] = {};
    LoadFromProgram(nullptr, static_cast<uint16_t>(id), text, sizeof(text) - 1);
    return text;
}

std::wstring WideFromAnsi(const char* ansi, size_t length) {
    if (length == 0) {
        return std::wstring();
    }
    const int size = static_cast<int>(length);
    const int wide = MultiByteToWideChar(CP_ACP, 0, ansi, size, nullptr, 0);
    std::wstring text(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi, size, &text[0], wide);
    return text;
}

std::wstring WideFromAnsi(const std::string& ansi) {
    return WideFromAnsi(ansi.data(), ansi.size());
}

std::string InCodePage(const std::wstring& text, UINT codePage) {
    if (text.empty()) {
        return std::string();
    }
    const int wide = static_cast<int>(text.size());
    const int bytes =
        WideCharToMultiByte(codePage, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), wide, &out[0], bytes, nullptr, nullptr);
    return out;
}

UINT ConsoleCodePage() {
    const UINT codePage = GetConsoleOutputCP();
    return codePage != 0 ? codePage : GetACP();
}

// Texts come from the string table in the ANSI code page; a console shows
// its own code page, so they are converted for it.
std::string ForConsole(const std::string& ansi, UINT codePage) {
    if (codePage == GetACP()) {
        return ansi;
    }
    return InCodePage(WideFromAnsi(ansi), codePage);
}

// Every byte for standard output goes through here, so that output that
// could not be written (a full disk, a closed pipe) is known at the end.
bool g_outputFailed = false;

void WriteOut(const std::string& bytes) {
    if (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        g_outputFailed = true;
    }
}

void Print(const std::string& ansi) {
    WriteOut(ForConsole(ansi, ConsoleCodePage()));
}

void PrintWide(const std::wstring& text) {
    WriteOut(InCodePage(text, ConsoleCodePage()));
}

int Fail(int exitCode, UINT message) {
    const std::string text = ForConsole(Message(message), ConsoleCodePage()) + "\n";
    fwrite(text.data(), 1, text.size(), stderr);
    return exitCode;
}

// JSON carries the printer's texts in UTF-8, whatever the console's code
// page: the formatter made them so from the ANSI code page, so the object
// goes out as it is. The buffer holds the largest object (every field
// escaped at its longest is under 8 KB), so the object is never cut.
int PrintJson(const char* json) {
    WriteOut(std::string(json) + "\n");
    return CLI_DONE;
}

// ---- The printer, open for the one command, as the panel opens it ----

bool OpenPrinter(PrinterConnection* printer) {
    SetPrinterTarget(printer);
    return OpenPrinterDevice(printer) != 0;
}

// ---- What the configuration page shows ----

// The pages whose items a reading command prints.
struct PageSet {
    CliCommand command;
    ConfigPageIndex pages[2];
    int count;
};
const PageSet kPageSets[] = {
    {CLI_COMMAND_SUPPLIES, {CONFIG_SUPPLIES_PAGE, CONFIG_COVERAGE_PAGE}, 2},
    {CLI_COMMAND_COUNTERS, {CONFIG_COUNTER_PAGE, CONFIG_PAPER_PAGE}, 2},
    {CLI_COMMAND_MACHINE, {CONFIG_MACHINE_PAGE, CONFIG_FIRMWARE_PAGE}, 2},
    {CLI_COMMAND_ADJUSTMENTS, {CONFIG_ADJUSTMENT_PAGE, CONFIG_ADJUSTMENT_PAGE}, 1},
};

bool OnPages(const PageSet& set, ConfigPageIndex page) {
    for (int i = 0; i < set.count; ++i) {
        if (set.pages[i] == page) {
            return true;
        }
    }
    return false;
}

// The items of the set's pages: each section's heading on a line of its own,
// then "  label: value" for each of its items, as the page shows them.
void PrintItems(const InfoRecords& records, const PageSet& set) {
    std::wstring lastHeading;
    bool first = true;
    for (const ConfigItem& item : kConfigItems) {
        if (!OnPages(set, item.page)) {
            continue;
        }
        static ConfigItemTexts texts;
        ComposeItemTexts(item, records, LoadFromProgram, nullptr, REPORT_TEXT_SIZE - 1, &texts);
        MakePrintable(texts.value, sizeof(texts.value));
        std::wstring heading = WideFromAnsi(texts.section, strlen(texts.section));
        heading.resize(HeadingLength(heading.c_str(), heading.size()));
        if (first || heading != lastHeading) {
            PrintWide(heading + L"\n");
            lastHeading = heading;
            first = false;
        }
        std::wstring label = WideFromAnsi(texts.key, strlen(texts.key));
        label.resize(LabelLength(label.c_str(), label.size()));
        PrintWide(L"  " + label + L": " + WideFromAnsi(texts.value, strlen(texts.value)) + L"\n");
    }
}

// The status list as the status box shows it: each code with its lines.
void PrintStatus(const StatusList& status) {
    for (int i = 0; i < status.statusCount; ++i) {
        char code[STATUS_CODE_LENGTH + 1] = {};
        memcpy(code, status.statusCodes + i * STATUS_CODE_LENGTH, STATUS_CODE_LENGTH);
        char shown[STATUS_CODE_LENGTH + 1] = {};
        memcpy(shown, code, sizeof(shown));
        MakePrintable(shown, sizeof(shown));
        std::string line = shown;
        StatusDisplay display;
        if (LookupStatusCode(code, &display)) {
            for (const StatusLine* part : {&display.line1, &display.line2}) {
                if (part->kind == LINE_NONE) {
                    continue;
                }
                char text[CLI_LINE_SIZE] = {};
                ComposeStatusLine(*part, LoadFromProgram, nullptr, text, sizeof(text));
                line += (part == &display.line1 ? "  " : " / ") + std::string(text);
            }
        }
        Print(line + "\n");
    }
}

int PrintCheck(const char* line, int exitCode) {
    Print(std::string(line) + "\n");
    return exitCode;
}

// ---- The commands ----

int RunStatus(const CliRequest& request, const PrinterConnection* printer) {
    static StatusList status;
    if (!ReadStatusList(printer, &status)) {
        return Fail(CLI_NO_ANSWER, IDS_MSG_SEND_COMMAND_TO_F_W);
    }
    if (request.json) {
        static char json[CLI_JSON_SIZE];
        const CodePageCharacters ansi = AnsiCodePageCharacters();
        FormatStatusJson(status, &ansi, json, sizeof(json));
        return PrintJson(json);
    }
    PrintStatus(status);
    return CLI_DONE;
}

// ---- The monitoring check ----

// The check's work: open the printer, read the supplies reply and the status
// list, judge them into `line`.
int JudgePrinter(const CliRequest& request, char* line, size_t size) {
    static PrinterConnection printer;
    if (!OpenPrinter(&printer)) {
        return ComposeCheckUnknown("no printer found", line, size);
    }
    static SuppliesInfo supplies;
    static StatusList status;
    memset(&supplies, 0, sizeof(supplies));
    const bool suppliesRead = ReadTextRecord(&printer, SUPPLIES_RECORD, &supplies) == INFO_READ;
    const bool listed = ReadStatusList(&printer, &status);
    ClosePrinterDevice(&printer);
    if (!suppliesRead && !listed) {
        return ComposeCheckUnknown("the printer did not answer", line, size);
    }
    const CheckInput input = {suppliesRead ? &supplies : nullptr, listed ? &status : nullptr,
                              request.warning, request.critical};
    return ComposeCheck(input, line, size);
}

// A request the printer never answers would keep the command from ending,
// and monitoring engines and scheduled tasks expect it to end by itself: the
// work runs on a thread of its own, and false comes back when `seconds` run
// out first. The request left hanging ends with the process.
bool RunInTime(LPTHREAD_START_ROUTINE work, void* context, int seconds) {
    HANDLE thread = CreateThread(nullptr, 0, work, context, 0, nullptr);
    if (thread == nullptr) {
        work(context);
        return true;
    }
    if (WaitForSingleObject(thread, static_cast<DWORD>(seconds) * 1000u) != WAIT_OBJECT_0) {
        return false;
    }
    CloseHandle(thread);
    return true;
}

void NoAnswerWithin(int seconds, char* reason, size_t size) {
    snprintf(reason, size, "no answer from the printer within %d s", seconds);
}

struct CheckWork {
    const CliRequest* request;
    char line[CHECK_LINE_SIZE];
    int exitCode;
};

DWORD WINAPI DoCheckWork(void* work) {
    CheckWork* check = static_cast<CheckWork*>(work);
    check->exitCode = JudgePrinter(*check->request, check->line, sizeof(check->line));
    return 0;
}

// When -t runs out, the check answers UNKNOWN.
int RunCheck(const CliRequest& request) {
    static CheckWork work;
    work.request = &request;
    work.line[0] = '\0';
    if (!RunInTime(DoCheckWork, &work, request.timeout)) {
        char reason[CLI_TEXT_SIZE];
        NoAnswerWithin(request.timeout, reason, sizeof(reason));
        char line[CHECK_LINE_SIZE];
        return PrintCheck(line, ComposeCheckUnknown(reason, line, sizeof(line)));
    }
    return PrintCheck(work.line, work.exitCode);
}

// ---- Metrics for Prometheus ----

// What one reading for the metrics got from the printer.
struct MetricsWork {
    bool opened;
    bool statusRead;
    bool textRead[TEXT_RECORD_COUNT];
    uint32_t replacementRead;
    uint32_t applicationRead;
    bool whole;  // every request answered
    StatusList status;
    InfoRecordBlock records;
};

const uint32_t kAllReplacementReadings = (1u << REPLACEMENT_READING_COUNT) - 1;
const uint32_t kAllApplicationReadings = (1u << APPLICATION_READING_COUNT) - 1;

// The check's requests and the records the metrics show: status, supplies,
// counters, machine and the counter readings; no adjustments.
DWORD WINAPI DoMetricsWork(void* context) {
    MetricsWork* work = static_cast<MetricsWork*>(context);
    static PrinterConnection printer;
    if (!OpenPrinter(&printer)) {
        return 0;
    }
    work->opened = true;
    work->statusRead = ReadStatusList(&printer, &work->status);
    const InfoRecords records = RecordsIn(&work->records);
    bool whole = work->statusRead;
    for (TextRecordKind kind : {SUPPLIES_RECORD, COUNTER_RECORD, MACHINE_RECORD}) {
        work->textRead[kind] =
            ReadTextRecord(&printer, kind, TextRecordOf(records, kind)) == INFO_READ;
        whole = whole && work->textRead[kind];
    }
    work->replacementRead = ReadReplacementCounters(&printer, records.replacement);
    work->applicationRead = ReadApplicationCounters(&printer, records.application);
    ClosePrinterDevice(&printer);
    work->whole = whole && work->replacementRead == kAllReplacementReadings &&
                  work->applicationRead == kAllApplicationReadings;
    return 0;
}

// The metrics go out as they are: UTF-8 with lines ended by LF alone, which
// the text mode of standard output would turn into CR LF.
void PrintMetrics(const char* text, size_t size) {
    fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
    WriteOut(std::string(text, size));
}

// Metrics are written whatever the printer did: a printer that is not found
// or does not answer is `telvane_printer_up 0`, so that an alert on it fires,
// and the exit code and standard error still tell what went wrong.
int RunMetrics(const CliRequest& request) {
    static MetricsWork work;
    memset(&work, 0, sizeof(work));
    const bool inTime = RunInTime(DoMetricsWork, &work, request.timeout);
    const CodePageCharacters ansi = AnsiCodePageCharacters();
    MetricsInput input = {};
    input.codePage = &ansi;
    int exitCode = CLI_DONE;
    std::string problem;
    if (!inTime) {
        char reason[CLI_TEXT_SIZE];
        NoAnswerWithin(request.timeout, reason, sizeof(reason));
        problem = std::string("telvane-cli: ") + reason + "\n";
        exitCode = CLI_NO_ANSWER;
    } else if (!work.opened) {
        problem = ForConsole(Message(IDS_MSG_OPEN_USB_IS_FAILED), ConsoleCodePage()) + "\n";
        exitCode = CLI_NO_PRINTER;
    } else {
        input.status = work.statusRead ? &work.status : nullptr;
        input.supplies = work.textRead[SUPPLIES_RECORD] ? &work.records.supplies : nullptr;
        input.counters = work.textRead[COUNTER_RECORD] ? &work.records.counters : nullptr;
        input.machine = work.textRead[MACHINE_RECORD] ? &work.records.machine : nullptr;
        input.replacement = &work.records.replacement;
        input.replacementRead = work.replacementRead;
        input.application = &work.records.application;
        input.applicationRead = work.applicationRead;
        if (!work.whole) {
            problem = ForConsole(Message(IDS_MSG_SEND_COMMAND_TO_F_W), ConsoleCodePage()) + "\n";
            exitCode = CLI_NO_ANSWER;
        }
    }
    static char text[METRICS_SIZE];
    const size_t size = static_cast<size_t>(FormatMetrics(input, text, sizeof(text)));
    if (size >= sizeof(text)) {
        fputs("telvane-cli: the metrics do not fit their buffer\n", stderr);
        return CLI_NOT_WRITTEN;  // never half a text
    }
    if (request.outputFile[0] == '\0') {
        PrintMetrics(text, size);
    } else if (!WriteFileWhole(request.outputFile, text, size)) {
        fprintf(stderr, "telvane-cli: %s could not be written\n", request.outputFile);
        return CLI_NOT_WRITTEN;
    }
    fputs(problem.c_str(), stderr);
    return exitCode;
}

int RunRecordJson(const CliRequest& request, const InfoRecords& records) {
    static char json[CLI_JSON_SIZE];
    const CodePageCharacters ansi = AnsiCodePageCharacters();
    switch (request.command) {
        case CLI_COMMAND_SUPPLIES:
            FormatRecordJson(kSuppliesKeys, SUPPLIES_FIELD_COUNT, records.supplies, &ansi, json,
                             sizeof(json));
            break;
        case CLI_COMMAND_COUNTERS:
            FormatCountersJson(records.counters, records.replacement, records.application, &ansi,
                               json, sizeof(json));
            break;
        case CLI_COMMAND_MACHINE:
            FormatRecordJson(kMachineKeys, MACHINE_FIELD_COUNT, records.machine, &ansi, json,
                             sizeof(json));
            break;
        default:
            FormatRecordJson(kAdjustmentKeys, ADJUSTMENT_FIELD_COUNT, records.adjustments, &ansi,
                             json, sizeof(json));
            break;
    }
    return PrintJson(json);
}

int RunReport(const CliRequest& request, const InfoRecords& records) {
    static char report[REPORT_MAX_SIZE];
    const size_t size =
        ComposeConfigReport(records, LoadFromProgram, nullptr, report, sizeof(report));
    if (size > sizeof(report) || !WriteFileWhole(request.reportFile, report, size)) {
        return Fail(CLI_NOT_WRITTEN, IDS_MSG_REPORT_NOT_SAVED);
    }
    return CLI_DONE;
}

// supplies, counters, machine, adjustments and report: every record, as the
// configuration page reads them.
int RunInformation(const CliRequest& request, const PrinterConnection* printer) {
    // Every record, as Display Configuration Page reads them.
    static InfoRecordBlock readings;
    memset(&readings, 0, sizeof(readings));
    const InfoRecords records = RecordsIn(&readings);
    if (!ReadInfoRecords(printer, records, ALL_INFO_RECORDS, nullptr, nullptr)) {
        return Fail(CLI_NO_ANSWER, IDS_MSG_SEND_COMMAND_TO_F_W);
    }
    if (request.command == CLI_COMMAND_REPORT) {
        return RunReport(request, records);
    }
    if (request.json) {
        return RunRecordJson(request, records);
    }
    for (const PageSet& set : kPageSets) {
        if (set.command == request.command) {
            PrintItems(records, set);
        }
    }
    return CLI_DONE;
}

// The one-shot commands of the Panel tab, with its messages.
int RunPanelCommand(CliCommand command, const PrinterConnection* printer) {
    bool acknowledged = false;
    UINT message = IDS_MSG_COMMAND_SENT;
    switch (command) {
        case CLI_COMMAND_CLEAN:
            acknowledged = SendCleanUp(printer);
            break;
        case CLI_COMMAND_CALIBRATE:
            acknowledged = SendCalibration(printer);
            message = IDS_MSG_SEND_CALIBRATION_COMMAND_TO_MACHINE;
            break;
        case CLI_COMMAND_CHANGE_TONER:
            acknowledged = SendChangeToner(printer);
            break;
        default:
            acknowledged = SendEjectAllToner(printer);
            message = IDS_MSG_EJECT_SENT;
            break;
    }
    if (!acknowledged) {
        return Fail(CLI_NO_ANSWER, IDS_MSG_SEND_COMMAND_TO_F_W);
    }
    Print(Message(message) + "\n");
    return CLI_DONE;
}

int RunOnPrinter(const CliRequest& request, const PrinterConnection* printer) {
    switch (request.command) {
        case CLI_COMMAND_STATUS:
            return RunStatus(request, printer);
        case CLI_COMMAND_SUPPLIES:
        case CLI_COMMAND_COUNTERS:
        case CLI_COMMAND_MACHINE:
        case CLI_COMMAND_ADJUSTMENTS:
        case CLI_COMMAND_REPORT:
            return RunInformation(request, printer);
        default:
            return RunPanelCommand(request.command, printer);
    }
}

// Every command but help and check: open the printer, run, close it.
int RunAgainstPrinter(const CliRequest& request) {
    static PrinterConnection printer;
    if (!OpenPrinter(&printer)) {
        return Fail(CLI_NO_PRINTER, IDS_MSG_OPEN_USB_IS_FAILED);
    }
    const int exitCode = RunOnPrinter(request, &printer);
    ClosePrinterDevice(&printer);
    return exitCode;
}

// What could not be written is told on standard error and never ends as
// success; a monitoring engine gets UNKNOWN, as it has no line to read.
int FinishOutput(int exitCode, bool check) {
    const bool written = fflush(stdout) == 0 && ferror(stdout) == 0 && !g_outputFailed;
    if (written) {
        return exitCode;
    }
    fputs("telvane-cli: the output could not be written\n", stderr);
    if (check) {
        return CHECK_UNKNOWN;
    }
    return exitCode == CLI_DONE ? CLI_NOT_PRINTED : exitCode;
}

}  // namespace

int RunCli(int argc, const char* const* argv, const char* moreHelp) {
    static CliRequest request;
    int exitCode = CLI_DONE;
    if (!ParseCliArguments(argc, argv, &request)) {
        fprintf(stderr, "%s\n%s", request.usageError, kCliUsage);
        if (request.check) {
            // An engine shows standard output: it gets the reason there too.
            char line[CHECK_LINE_SIZE];
            ComposeCheckUnknown(request.usageError, line, sizeof(line));
            Print(std::string(line) + "\n");
        }
        exitCode = request.usageExitCode;
    } else if (request.command == CLI_COMMAND_HELP) {
        WriteOut(kCliUsage);
        if (moreHelp != nullptr) {
            WriteOut(moreHelp);
        }
    } else if (request.command == CLI_COMMAND_CHECK) {
        exitCode = RunCheck(request);
    } else if (request.command == CLI_COMMAND_METRICS) {
        exitCode = RunMetrics(request);
    } else {
        exitCode = RunAgainstPrinter(request);
    }
    return FinishOutput(exitCode, request.check);
}
