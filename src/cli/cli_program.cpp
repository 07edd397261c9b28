#include "cli/cli_program.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "cli/cli_arguments.h"
#include "cli/cli_check.h"
#include "cli/cli_json.h"
#include "cli/cli_text.h"
#include "device/commands.h"
#include "device/printer_connection.h"
#include "device/vendor_request.h"
#include "info/config_page.h"
#include "info/config_report.h"
#include "info/config_values.h"
#include "info/info_readers.h"
#include "info/info_records.h"
#include "info/report_file.h"
#include "resources/resource.h"
#include "status/status_codes.h"
#include "status/status_list.h"
#include "status/status_reply.h"

namespace {

enum { CLI_TEXT_SIZE = 256, CLI_JSON_SIZE = 16384 };

HINSTANCE Instance() {
    return GetModuleHandleA(nullptr);
}

std::string Message(UINT id) {
    char text[CLI_TEXT_SIZE] = {};
    LoadStringA(Instance(), id, text, CLI_TEXT_SIZE);
    return text;
}

// Texts come from the string table in the ANSI code page; a console shows
// its own code page, so they are converted for it.
std::string ForConsole(const std::string& ansi, UINT codePage) {
    if (codePage == 0 || codePage == GetACP() || ansi.empty()) {
        return ansi;
    }
    const int wide =
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &text[0], wide);
    const int bytes =
        WideCharToMultiByte(codePage, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), wide, &out[0], bytes, nullptr, nullptr);
    return out;
}

void Print(const std::string& ansi) {
    const std::string text = ForConsole(ansi, GetConsoleOutputCP());
    fwrite(text.data(), 1, text.size(), stdout);
}

int Fail(int exitCode, UINT message) {
    const std::string text = ForConsole(Message(message), GetConsoleOutputCP()) + "\n";
    fwrite(text.data(), 1, text.size(), stderr);
    return exitCode;
}

// The printer, open for the duration of one command, as the panel opens it.
struct OpenPrinter {
    bool open;
    OpenPrinter() {
        SetPrinterTarget();
        open = OpenPrinterDevice() != 0;
    }
    ~OpenPrinter() { ClosePrinterDevice(); }
};

// ---- Reading ----

struct Records {
    SuppliesInfo supplies;
    CounterInfo counters;
    MachineInfo machine;
    AdjustmentInfo adjustments;
    ReplacementCounters replacement;
    ApplicationCounters application;
};

// One text record; false when no reply came or it was of another kind.
bool ReadRecord(TextRecordKind kind, void* record) {
    return ReadTextRecord(kind, record) == INFO_READ;
}

// Every record, as Display Configuration Page reads them.
bool ReadAllRecords(Records* records) {
    memset(records, 0, sizeof(*records));
    void* text[4] = {&records->supplies, &records->counters, &records->machine,
                     &records->adjustments};
    bool all = true;
    for (int i = 0; i < 4; ++i) {
        all = ReadRecord(static_cast<TextRecordKind>(i), text[i]) && all;
    }
    for (int k = 0; k < REPLACEMENT_READING_COUNT; ++k) {
        ReadReplacementCounter(k, &records->replacement.readings[k]);
    }
    for (int k = 0; k < APPLICATION_READING_COUNT; ++k) {
        ReadApplicationCounter(k, &records->application.readings[k]);
    }
    return all;
}

bool ReadStatus(StatusList* status) {
    uint8_t reply[STATUS_REPLY_SIZE] = {};
    const uint32_t received = SendVendorRequest(REQUEST_STATUS, 0, sizeof(reply), reply);
    if (received == 0) {
        return false;
    }
    ParseStatusReply(status, received, reply);
    return true;
}

// ---- What the configuration page shows ----

struct PageTexts {
    ConfigValue values[CONFIG_VALUE_COUNT];
    int count;
};

void ComposePageTexts(const Records& records, PageTexts* texts) {
    const ConfigRecords shown = {&records.supplies,    &records.counters,    &records.machine,
                                 &records.adjustments, &records.replacement, &records.application};
    texts->count = ComposeConfigValues(shown, texts->values, CONFIG_VALUE_COUNT);
}

// The text a control of the configuration page would hold: a label from the
// string table, or a value as the page puts it in (SetDlgItemInt: decimal).
void ReadPageControl(void* context, int page, int control, char* out, int size) {
    const PageTexts* texts = static_cast<const PageTexts*>(context);
    out[0] = '\0';
    size_t count = 0;
    const ControlText* labels = ConfigPageLabels(page, &count);
    for (size_t i = 0; i < count; ++i) {
        if (labels[i].control == control) {
            LoadStringA(Instance(), labels[i].text, out, size);
            return;
        }
    }
    for (int i = 0; i < texts->count; ++i) {
        const ConfigValue& value = texts->values[i];
        if (value.page != page || value.control != control) {
            continue;
        }
        switch (value.shown.kind) {
            case SHOWN_TEXT:
                snprintf(out, static_cast<size_t>(size), "%s", value.shown.text);
                break;
            case SHOWN_MESSAGE:
                LoadStringA(Instance(), value.shown.message, out, size);
                break;
            case SHOWN_NUMBER:
                snprintf(out, static_cast<size_t>(size), "%d",
                         static_cast<int>(value.shown.number));
                break;
            case SHOWN_NOTHING:
                break;
        }
        return;
    }
}

std::string Trimmed(const char* text) {
    std::string out = text;
    const size_t end = out.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : out.substr(0, end + 1);
}

bool OnPages(int page, const int* pages, int count) {
    for (int i = 0; i < count; ++i) {
        if (pages[i] == page) {
            return true;
        }
    }
    return false;
}

// The report's entries of some pages as "label: value" lines under their
// section, with the texts the configuration page shows.
void PrintEntries(const PageTexts& texts, const int* pages, int pageCount) {
    std::string lastSection;
    for (const ReportRow& row : kReportRows) {
        const int page = row.fixedName != nullptr ? row.values[0].page : row.section.page;
        if (!OnPages(page, pages, pageCount)) {
            continue;
        }
        char section[REPORT_TEXT_SIZE] = {};
        char key[REPORT_TEXT_SIZE] = {};
        if (row.fixedName != nullptr) {
            snprintf(section, sizeof(section), "%s", row.fixedName);
            snprintf(key, sizeof(key), "%s", row.fixedName);
        } else {
            ReadPageControl(const_cast<PageTexts*>(&texts), row.section.page, row.section.control,
                            section, REPORT_TEXT_SIZE);
            ReadPageControl(const_cast<PageTexts*>(&texts), row.key.page, row.key.control, key,
                            REPORT_TEXT_SIZE);
        }
        std::string value;
        for (int i = 0; i < row.valueCount; ++i) {
            char text[REPORT_TEXT_SIZE] = {};
            ReadPageControl(const_cast<PageTexts*>(&texts), row.values[i].page,
                            row.values[i].control, text, REPORT_TEXT_SIZE);
            MakePrintable(text, sizeof(text));
            value += (i == 0 ? "" : ", ") + std::string(text);
        }
        const std::string title = Trimmed(section);
        if (title != lastSection) {
            Print(title + ":\n");
            lastSection = title;
        }
        Print("  " + Trimmed(key) + ": " + value + "\n");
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
                char text[128] = {};
                ComposeStatusLine(
                    *part,
                    [](void*, uint16_t id, char* out, size_t room) {
                        LoadStringA(Instance(), id, out, static_cast<int>(room + 1));
                    },
                    nullptr, text, sizeof(text));
                line += (part == &display.line1 ? "  " : " / ") + std::string(text);
            }
        }
        Print(line + "\n");
    }
}

// JSON carries the printer's texts in UTF-8.
std::string Utf8FromAnsi(const std::string& ansi) {
    return ForConsole(ansi, CP_UTF8);
}

// The buffer holds the largest object (every field escaped at its longest
// is under 8 KB), so the object is never cut.
int PrintJson(const char* json) {
    // UTF-8 for JSON, whatever the console's code page.
    const std::string text = Utf8FromAnsi(json) + "\n";
    fwrite(text.data(), 1, text.size(), stdout);
    return CLI_DONE;
}

// status, supplies, counters, machine, adjustments, report, check: all read
// the printer first.
int RunReading(const CliRequest& request) {
    OpenPrinter printer;
    if (!printer.open) {
        if (request.command == CLI_COMMAND_CHECK) {
            char line[CHECK_LINE_SIZE];
            const int code = ComposeCheckUnknown("no printer found", line, sizeof(line));
            Print(std::string(line) + "\n");
            return code;
        }
        return Fail(CLI_NO_PRINTER, IDS_MSG_OPEN_USB_IS_FAILED);
    }
    static char json[CLI_JSON_SIZE];
    if (request.command == CLI_COMMAND_STATUS) {
        StatusList status = {};
        if (!ReadStatus(&status)) {
            return Fail(CLI_NO_ANSWER, IDS_MSG_SEND_COMMAND_TO_F_W);
        }
        if (request.json) {
            FormatStatusJson(status, json, sizeof(json));
            return PrintJson(json);
        }
        PrintStatus(status);
        return CLI_DONE;
    }
    if (request.command == CLI_COMMAND_CHECK) {
        static Records records;
        StatusList status = {};
        memset(&records, 0, sizeof(records));
        const bool supplies = ReadRecord(SUPPLIES_RECORD, &records.supplies);
        const bool listed = ReadStatus(&status);
        char line[CHECK_LINE_SIZE];
        const CheckInput input = {supplies ? &records.supplies : nullptr,
                                  listed ? &status : nullptr, request.warning, request.critical};
        const int code = supplies || listed ? ComposeCheck(input, line, sizeof(line))
                                            : ComposeCheckUnknown("the printer did not answer",
                                                                  line, sizeof(line));
        Print(std::string(line) + "\n");
        return code;
    }
    static Records records;
    const bool whole = ReadAllRecords(&records);
    if (request.json) {
        switch (request.command) {
            case CLI_COMMAND_SUPPLIES:
                FormatRecordJson(kSuppliesKeys, SUPPLIES_FIELD_COUNT, &records.supplies, json,
                                 sizeof(json));
                break;
            case CLI_COMMAND_COUNTERS:
                FormatCountersJson(&records.counters, &records.replacement, &records.application,
                                   json, sizeof(json));
                break;
            case CLI_COMMAND_MACHINE:
                FormatRecordJson(kMachineKeys, MACHINE_FIELD_COUNT, &records.machine, json,
                                 sizeof(json));
                break;
            default:
                FormatRecordJson(kAdjustmentKeys, ADJUSTMENT_FIELD_COUNT, &records.adjustments,
                                 json, sizeof(json));
                break;
        }
        if (!whole) {
            return Fail(CLI_NO_ANSWER, IDS_MSG_SEND_COMMAND_TO_F_W);
        }
        return PrintJson(json);
    }
    if (!whole) {
        return Fail(CLI_NO_ANSWER, IDS_MSG_SEND_COMMAND_TO_F_W);
    }
    static PageTexts texts;
    ComposePageTexts(records, &texts);
    if (request.command == CLI_COMMAND_REPORT) {
        static char report[REPORT_MAX_SIZE];
        const size_t size = ComposeConfigReport(ReadPageControl, &texts, report, sizeof(report));
        if (size > sizeof(report) || !WriteFileWhole(request.reportFile, report, size)) {
            return Fail(CLI_NOT_WRITTEN, IDS_MSG_REPORT_NOT_SAVED);
        }
        return CLI_DONE;
    }
    static const int kSupplies[] = {CONFIG_SUPPLIES_PAGE, CONFIG_COVERAGE_PAGE};
    static const int kCounters[] = {CONFIG_COUNTER_PAGE, CONFIG_PAPER_PAGE};
    static const int kMachine[] = {CONFIG_MACHINE_PAGE, CONFIG_FIRMWARE_PAGE};
    static const int kAdjustments[] = {CONFIG_ADJUSTMENT_PAGE};
    switch (request.command) {
        case CLI_COMMAND_SUPPLIES:
            PrintEntries(texts, kSupplies, 2);
            break;
        case CLI_COMMAND_COUNTERS:
            PrintEntries(texts, kCounters, 2);
            break;
        case CLI_COMMAND_MACHINE:
            PrintEntries(texts, kMachine, 2);
            break;
        default:
            PrintEntries(texts, kAdjustments, 1);
            break;
    }
    return CLI_DONE;
}

// The one-shot commands of the Panel tab, with its messages.
int RunCommand(CliCommand command) {
    OpenPrinter printer;
    if (!printer.open) {
        return Fail(CLI_NO_PRINTER, IDS_MSG_OPEN_USB_IS_FAILED);
    }
    bool acknowledged = false;
    UINT message = IDS_MSG_COMMAND_SENT;
    switch (command) {
        case CLI_COMMAND_CLEAN:
            acknowledged = SendCleanUp();
            break;
        case CLI_COMMAND_CALIBRATE:
            acknowledged = SendCalibration();
            message = IDS_MSG_SEND_CALIBRATION_COMMAND_TO_MACHINE;
            break;
        case CLI_COMMAND_CHANGE_TONER:
            acknowledged = SendChangeToner();
            break;
        default:
            acknowledged = SendEjectAllToner();
            message = IDS_MSG_EJECT_SENT;
            break;
    }
    if (!acknowledged) {
        return Fail(CLI_NO_ANSWER, IDS_MSG_SEND_COMMAND_TO_F_W);
    }
    Print(Message(message) + "\n");
    return CLI_DONE;
}

}  // namespace

int RunCli(int argc, const char* const* argv) {
    static CliRequest request;
    if (!ParseCliArguments(argc, argv, &request)) {
        fprintf(stderr, "%s\n%s", request.usageError, kCliUsage);
        return request.usageExitCode;
    }
    switch (request.command) {
        case CLI_COMMAND_HELP:
            fputs(kCliUsage, stdout);
            return CLI_DONE;
        case CLI_COMMAND_CLEAN:
        case CLI_COMMAND_CALIBRATE:
        case CLI_COMMAND_CHANGE_TONER:
        case CLI_COMMAND_EJECT_TONER:
            return RunCommand(request.command);
        default:
            return RunReading(request);
    }
}
