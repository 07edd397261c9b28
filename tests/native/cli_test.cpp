// The command-line companion's Windows-free logic: the command line, the
// JSON objects for monitoring jobs and the monitoring check, the last over
// every named state of the emulated printer.
#include <gtest/gtest.h>

#include <ctype.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_arguments.h"
#include "cli/cli_check.h"
#include "cli/cli_json.h"
#include "cli/cli_text.h"
#include "model/info_records.h"
#include "model/info_reply.h"
#include "printer_states.h"

#include "../code_page_model.h"
#include "../json_reader.h"
#include "model/status_reply.h"

namespace {

// ---- command line ----

CliRequest Parse(std::vector<const char*> args) {
    // ParseCliArguments treats its first argument as the program's own name, so one is put in
    // front and each case lists only the words a user would type.
    args.insert(args.begin(), "telvane-cli.exe");
    CliRequest request;
    // Filling every byte with 0x5A makes a field the parser never writes show up as garbage rather
    // than a lucky zero: an unset reportFile would not compare equal to "", and an unset flag
    // would not read as false.
    memset(&request, 0x5A, sizeof request);  // every field must be set
    const bool ok = ParseCliArguments(static_cast<int>(args.size()), args.data(), &request);
    // The two checks hold the parser's contract on every call: it returns true exactly when a
    // command was chosen, and exactly when no usage message was written.
    EXPECT_EQ(ok, request.command != CLI_COMMAND_NONE);
    EXPECT_EQ(ok, request.usageError[0] == '\0');
    return request;
}

// Options may come before or after the command, and short forms take their value attached ("-c10")
// or as the next word. Warning and critical default to 20 and 5 when not given. A lone "--" ends
// option parsing, so "-odd.ini" becomes the report file rather than an unknown option.
TEST(CliArguments, GoodCommandLines) {
    const struct {
        std::vector<const char*> args;
        CliCommand command;
        bool json;
        const char* file;
        int warning;
        int critical;
        const char* printer;  // nullptr: no /printer: switch
    } cases[] = {
        {{"status"}, CLI_COMMAND_STATUS, false, "", 20, 5, nullptr},
        {{"status", "--json"}, CLI_COMMAND_STATUS, true, "", 20, 5, nullptr},
        {{"--json", "supplies"}, CLI_COMMAND_SUPPLIES, true, "", 20, 5, nullptr},
        {{"counters", "--json"}, CLI_COMMAND_COUNTERS, true, "", 20, 5, nullptr},
        {{"machine", "--json"}, CLI_COMMAND_MACHINE, true, "", 20, 5, nullptr},
        {{"adjustments", "--json"}, CLI_COMMAND_ADJUSTMENTS, true, "", 20, 5, nullptr},
        {{"report", "C:\\out\\printer.ini"},
         CLI_COMMAND_REPORT,
         false,
         "C:\\out\\printer.ini",
         20,
         5,
         nullptr},
        {{"report", "--", "-odd.ini"}, CLI_COMMAND_REPORT, false, "-odd.ini", 20, 5, nullptr},
        {{"clean"}, CLI_COMMAND_CLEAN, false, "", 20, 5, nullptr},
        {{"calibrate"}, CLI_COMMAND_CALIBRATE, false, "", 20, 5, nullptr},
        {{"change-toner"}, CLI_COMMAND_CHANGE_TONER, false, "", 20, 5, nullptr},
        {{"eject-toner"}, CLI_COMMAND_EJECT_TONER, false, "", 20, 5, nullptr},
        {{"check"}, CLI_COMMAND_CHECK, false, "", 20, 5, nullptr},
        {{"check", "-w", "30", "-c", "10"}, CLI_COMMAND_CHECK, false, "", 30, 10, nullptr},
        {{"-c10", "check", "-w30"}, CLI_COMMAND_CHECK, false, "", 30, 10, nullptr},
        {{"check", "--warning=15", "--critical", "15"},
         CLI_COMMAND_CHECK,
         false,
         "",
         15,
         15,
         nullptr},
        {{"check", "-w", "100", "-c", "0"}, CLI_COMMAND_CHECK, false, "", 100, 0, nullptr},
        {{"check", "-w", "0", "-c", "0"}, CLI_COMMAND_CHECK, false, "", 0, 0, nullptr},
        {{"/printer:jammed", "check"}, CLI_COMMAND_CHECK, false, "", 20, 5, "jammed"},
        {{"status", "/PRINTER:toner-out"}, CLI_COMMAND_STATUS, false, "", 20, 5, "toner-out"},
        {{"--help"}, CLI_COMMAND_HELP, false, "", 20, 5, nullptr},
        {{"help"}, CLI_COMMAND_HELP, false, "", 20, 5, nullptr},
        {{"/?"}, CLI_COMMAND_HELP, false, "", 20, 5, nullptr},
        {{"bogus", "-h"}, CLI_COMMAND_HELP, false, "", 20, 5, nullptr},
    };
    for (const auto& c : cases) {
        // Only the first word labels a failure, so the several "check" cases share a trace label
        // and are told apart by their values.
        SCOPED_TRACE(c.args[0]);
        const CliRequest request = Parse(c.args);
        EXPECT_EQ(c.command, request.command) << request.usageError;
        // Help wins even over an unknown command ("bogus -h"). A help request's other fields are
        // not compared.
        if (c.command == CLI_COMMAND_HELP) {
            continue;
        }
        EXPECT_EQ(c.json, request.json);
        EXPECT_STREQ(c.file, request.reportFile);
        EXPECT_EQ(c.warning, request.warning);
        EXPECT_EQ(c.critical, request.critical);
        // The switch and its value are checked together: no /printer: leaves printerGiven false
        // and the name empty. "/PRINTER:" shows the switch is matched without regard to case,
        // while the name after the colon is kept as typed.
        EXPECT_EQ(c.printer != nullptr, request.printerGiven);
        EXPECT_STREQ(c.printer == nullptr ? "" : c.printer, request.printerName);
    }
}

// -t: how long a check may wait for the printer, in whole seconds.
TEST(CliArguments, CheckTimeoutInSeconds) {
    // "07" gives 7, so leading zeros are read as decimal, and the attached form "-t3600" accepts
    // the top of the range.
    const struct {
        std::vector<const char*> args;
        int timeout;
    } good[] = {
        {{"check"}, CLI_DEFAULT_TIMEOUT},  {{"check", "-t", "5"}, 5},
        {{"-t3600", "check"}, 3600},       {{"check", "--timeout=1"}, 1},
        {{"check", "--timeout", "07"}, 7},
    };
    for (const auto& c : good) {
        const CliRequest request = Parse(c.args);
        EXPECT_EQ(CLI_COMMAND_CHECK, request.command) << request.usageError;
        EXPECT_EQ(c.timeout, request.timeout) << c.args.back();
    }
    // A usage error exits with 3 when the command is check and 2 otherwise, even for an option
    // that only check and metrics take ("status -t 5" gives 2). A fractional "1.5" is refused
    // whole; it is not cut to 1.
    const struct {
        std::vector<const char*> args;
        const char* error;
        int exitCode;
    } bad[] = {
        {{"check", "-t", "0"}, "-t needs a number of seconds from 1 to 3600, not '0'", 3},
        {{"check", "-t", "3601"}, "-t needs a number of seconds from 1 to 3600, not '3601'", 3},
        {{"check", "-t", "1.5"}, "-t needs a number of seconds from 1 to 3600, not '1.5'", 3},
        {{"check", "-t"}, "-t needs a number of seconds from 1 to 3600", 3},
        {{"check", "-t", "1", "-t", "2"}, "-t is given twice", 3},
        {{"status", "-t", "5"}, "-t is only for check and metrics", 2},
    };
    for (const auto& c : bad) {
        const CliRequest request = Parse(c.args);
        EXPECT_EQ(CLI_COMMAND_NONE, request.command);
        EXPECT_STREQ(c.error, request.usageError);
        EXPECT_EQ(c.exitCode, request.usageExitCode);
        // The request's check flag is set exactly for the errors that exit with 3, so a caller can
        // word them as an UNKNOWN state.
        EXPECT_EQ(c.exitCode == 3, request.check) << "a check's usage error is told as UNKNOWN";
    }
}

TEST(CliArguments, BadCommandLinesSayWhy) {
    // 300 characters is past the 259 a report name may have, and the 64 p's are one past the 63 a
    // printer name may have.
    const std::string longName(300, 'a');
    const std::string longPrinter = "/printer:" + std::string(64, 'p');
    const struct {
        std::vector<const char*> args;
        const char* error;  // the message, whole
        // Command names are matched case-sensitively ("STATUS" is unknown), and --json alone is
        // not a command. When -c 30 comes without -w, the default warning level 20 is what gets
        // compared and named in the message. Ranges are checked before the warning/critical order,
        // so "-w 150" reports the range.
        int exitCode;
    } cases[] = {
        {{}, "no command given", 2},
        {{"--json"}, "no command given", 2},
        {{"stat"}, "unknown command 'stat'", 2},
        {{"STATUS"}, "unknown command 'STATUS'", 2},
        {{""}, "unknown command ''", 2},
        {{"status", "supplies"}, "unexpected argument 'supplies'", 2},
        {{"status", "--verbose"}, "unknown option '--verbose'", 2},
        {{"status", "--json", "--json"}, "--json is given twice", 2},
        {{"clean", "--json"},
         "--json is only for status, supplies, counters, machine and adjustments",
         2},
        {{"check", "--json"},
         "--json is only for status, supplies, counters, machine and adjustments",
         3},
        {{"report"}, "report needs a file name", 2},
        {{"report", ""}, "the report file name is empty", 2},
        {{"report", "a.ini", "b.ini"}, "unexpected argument 'b.ini'", 2},
        {{"report", longName.c_str()}, "the report file name is longer than 259 characters", 2},
        {{"status", "-w", "10"}, "-w and -c are only for check", 2},
        {{"check", "-w"}, "-w needs a percentage from 0 to 100", 3},
        {{"check", "-w", "101"}, "-w needs a percentage from 0 to 100, not '101'", 3},
        {{"check", "-c", "-1"}, "-c needs a percentage from 0 to 100, not '-1'", 3},
        {{"check", "-w", "20%"}, "-w needs a percentage from 0 to 100, not '20%'", 3},
        {{"check", "-w", ""}, "-w needs a percentage from 0 to 100, not ''", 3},
        {{"check", "--warning=x"}, "-w needs a percentage from 0 to 100, not 'x'", 3},
        {{"check", "-w", "10", "-w", "12"}, "-w is given twice", 3},
        {{"check", "-w", "5", "-c", "10"},
         "the warning level (5) must not be below the critical level (10)",
         3},
        {{"check", "-w", "9", "-c", "10"},
         "the warning level (9) must not be below the critical level (10)",
         3},
        {{"check", "-c", "30"},
         "the warning level (20) must not be below the critical level (30)",
         3},
        {{"-w", "150", "check"}, "-w needs a percentage from 0 to 100, not '150'", 3},
        {{"/printer:", "status"}, "/printer: needs a name", 2},
        {{"/printer:a", "/printer:b", "status"}, "/printer: is given twice", 2},
        {{longPrinter.c_str(), "status"}, "the printer name is longer than 63 characters", 2},
    };
    // Every rejected line must leave the command NONE, carry the whole expected message and set
    // the expected exit code.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        const CliRequest request = Parse(c.args);
        EXPECT_EQ(CLI_COMMAND_NONE, request.command);
        EXPECT_STREQ(c.error, request.usageError);
        EXPECT_EQ(c.exitCode, request.usageExitCode);
    }
    CliRequest request;
    // With no arguments at all, not even a program name, the parser still fails cleanly and writes
    // its message instead of reading argv.
    EXPECT_FALSE(ParseCliArguments(0, nullptr, &request));
    EXPECT_STREQ("no command given", request.usageError);
}

// The cases without -t expect 10 directly, so they pass only while CLI_DEFAULT_TIMEOUT is 10. As
// with the report name, "-o" takes the next word as its value even when it starts with a dash
// ("-x.prom").
TEST(CliArguments, MetricsToAFileWithinATime) {
    // CLI_FILE_NAME_SIZE counts the terminator, so a name of that size minus one is the longest
    // accepted; tooLong is one byte more. The "259 characters" in the messages matches only while
    // CLI_FILE_NAME_SIZE is 260.
    const std::string longest(CLI_FILE_NAME_SIZE - 1, 'f');
    const struct {
        std::vector<const char*> args;
        const char* file;
        int timeout;
    } good[] = {
        {{"metrics"}, "", CLI_DEFAULT_TIMEOUT},
        {{"metrics", "--output", "C:\\metrics\\telvane.prom"}, "C:\\metrics\\telvane.prom", 10},
        {{"metrics", "-o", "telvane.prom"}, "telvane.prom", 10},
        {{"-otelvane.prom", "metrics"}, "telvane.prom", 10},
        {{"metrics", "--output=C:\\m.prom", "-t", "30"}, "C:\\m.prom", 30},
        {{"/printer:jammed", "-t5", "metrics", "-o", "-x.prom"}, "-x.prom", 5},
        {{"metrics", "-o", longest.c_str()}, longest.c_str(), 10},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.file);
        const CliRequest request = Parse(c.args);
        EXPECT_EQ(CLI_COMMAND_METRICS, request.command) << request.usageError;
        EXPECT_STREQ(c.file, request.outputFile);
        EXPECT_EQ(c.timeout, request.timeout);
        // The output file has its own field; a metrics request leaves reportFile empty.
        EXPECT_STREQ("", request.reportFile);
    }

    const std::string tooLong(CLI_FILE_NAME_SIZE, 'f');
    const struct {
        std::vector<const char*> args;
        const char* error;
        int exitCode;
    } bad[] = {
        {{"status", "--output", "x.prom"}, "--output is only for metrics", 2},
        {{"report", "a.ini", "-o", "x.prom"}, "--output is only for metrics", 2},
        {{"check", "-o", "x.prom"}, "--output is only for metrics", 3},
        {{"metrics", "-o", "a.prom", "--output=b.prom"}, "--output is given twice", 2},
        {{"metrics", "--output"}, "--output needs a file name", 2},
        {{"metrics", "-o"}, "--output needs a file name", 2},
        {{"metrics", "--output="}, "the output file name is empty", 2},
        {{"metrics", "-o", ""}, "the output file name is empty", 2},
        {{"metrics", "-o", tooLong.c_str()},
         "the output file name is longer than 259 characters",
         2},
        {{"metrics", "-t", "0"}, "-t needs a number of seconds from 1 to 3600, not '0'", 2},
        {{"clean", "-t", "5"}, "-t is only for check and metrics", 2},
        {{"metrics", "--json"},
         "--json is only for status, supplies, counters, machine and adjustments",
         2},
        {{"metrics", "-w", "10"}, "-w and -c are only for check", 2},
        {{"metrics", "telvane.prom"}, "unexpected argument 'telvane.prom'", 2},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.error);
        const CliRequest request = Parse(c.args);
        EXPECT_EQ(CLI_COMMAND_NONE, request.command);
        EXPECT_STREQ(c.error, request.usageError);
        EXPECT_EQ(c.exitCode, request.usageExitCode);
    }
}

TEST(CliArguments, UsageNamesEveryCommand) {
    // strstr finds each text anywhere in kCliUsage, so these check that every command and its
    // argument synopsis appear, not their order or layout.
    for (const char* command : {"status", "supplies", "counters", "machine", "adjustments",
                                "report FILE", "clean", "calibrate", "change-toner", "eject-toner",
                                "check [-w PERCENT] [-c PERCENT] [-t SECONDS]",
                                "metrics [--output FILE] [-t SECONDS]", "--json", "--help"}) {
        EXPECT_NE(nullptr, strstr(kCliUsage, command)) << command;
    }
}

// ---- JSON ----

TEST(CliText, PrinterTextsReachTheTerminalWithoutControlBytes) {
    // MakePrintable rewrites control bytes in place as '?', ESC, BEL, tab and DEL among them, so a
    // printer's text cannot move the cursor or clear the screen. It looks at no more than `size`
    // bytes: with size 2 the third byte, 0x03, is left as it was.
    const struct {
        const char* text;
        size_t size;
        const char* shown;
    } cases[] = {
        {"OR44C7F3A01284", 32, "OR44C7F3A01284"},
        {"V2\x1b[2J\x07x", 32, "V2?[2J?x"},  // an escape sequence and a bell
        {"a\tb\x7f\xe9", 32, "a?b?\xe9"},    // tab, DEL; a code page letter stays
        {"\x01\x02\x03", 2, "??\x03"},       // no further than `size`
        {"", 32, ""},
    };
    for (const auto& c : cases) {
        // The zeroed array and a copy of at most 31 bytes keep the text terminated for STREQ.
        char text[32] = {};
        strncpy(text, c.text, sizeof(text) - 1);
        MakePrintable(text, c.size);
        EXPECT_STREQ(c.shown, text) << c.text;
    }
}

// LabelLength drops trailing blanks (space, tab, U+3000), then one trailing colon, ASCII or
// fullwidth, and the blanks before it. HeadingLength drops only the trailing blanks. For example
// "Compteur total de faces :  " becomes "Compteur total de faces" as a label and keeps " :" as a
// heading; " : " leaves nothing as a label.
TEST(CliText, LabelsLoseTheirOwnColonAndHeadingsTheirBlanks) {
    const struct {
        const wchar_t* label;
        const wchar_t* asLabel;
        const wchar_t* asHeading;
    } cases[] = {
        {L"Serial Number", L"Serial Number", L"Serial Number"},
        {L"Total Faces Counter:                ", L"Total Faces Counter", L"Total Faces Counter:"},
        {L"Gesamtseitenz\u00e4hler:   ", L"Gesamtseitenz\u00e4hler", L"Gesamtseitenz\u00e4hler:"},
        {L"Compteur total de faces :  ", L"Compteur total de faces", L"Compteur total de faces :"},
        {L"\u603b\u9762\u6570\u8ba1\u6570\u5668\uff1a   ", L"\u603b\u9762\u6570\u8ba1\u6570\u5668",
         L"\u603b\u9762\u6570\u8ba1\u6570\u5668\uff1a"},
        {L"- Counter -\t\u3000", L"- Counter -", L"- Counter -"},
        {L"Toner Cartridge Magenta             ", L"Toner Cartridge Magenta",
         L"Toner Cartridge Magenta"},
        {L"Time: 5 min", L"Time: 5 min", L"Time: 5 min"},  // a colon inside stays
        {L"::", L":", L"::"},                              // one colon goes, no more
        {L" : ", L"", L" :"},
        {L"", L"", L""},
    };
    for (const auto& c : cases) {
        const std::wstring label = c.label;
        // Both functions return a length, used here as a substr count, so the label text itself is
        // never changed.
        EXPECT_EQ(std::wstring(c.asLabel),
                  label.substr(0, LabelLength(label.c_str(), label.size())));
        EXPECT_EQ(std::wstring(c.asHeading),
                  label.substr(0, HeadingLength(label.c_str(), label.size())));
    }
}

TEST(CliJson, StrictReaderRejectsBrokenObjects) {
    std::vector<std::string> keys;
    std::vector<std::string> strings;
    EXPECT_TRUE(
        ParsesAsObject("{\"a\": \"x\\u0001\", \"b\": [1, -2.5e+3, \"\\u00e9\\ud840\\udc00\\\"\"], "
                       "\"c\": \"\xc3\xa9\xe2\x80\x95\xef\xbf\xbd\xf0\xa0\x80\x80\"}",
                       &keys, &strings));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), keys);
    EXPECT_EQ((std::vector<std::string>{"x\x01", "\xc3\xa9\xf0\xa0\x80\x80\"",
                                        "\xc3\xa9\xe2\x80\x95\xef\xbf\xbd\xf0\xa0\x80\x80"}),
              strings);
    // The reader refuses text that is cut short, a raw control byte in a string, an unknown
    // escape, a missing colon, trailing commas, a leading zero, numbers missing digits ("1.", "-",
    // "1e", ".5"), a second value after the object, and a top-level array.
    for (const char* broken :
         {"", "{", "{\"a\": \"x\"", "{\"a\": \"\x01\"}", "{\"a\": \"\\x\"}", "{\"a\" \"x\"}",
          "{\"a\": \"x\",}", "{\"a\": [1,]}", "{\"a\": 01}", "{} {}", "[]", "{\"a\": 1.}",
          "{\"a\": -}", "{\"a\": 1e}", "{\"a\": .5}",
          // Not UTF-8: a code page byte, a cut character, an overlong form,
          // a surrogate, past U+10FFFF; a surrogate escape without its pair.
          "{\"a\": \"caf\xe9\"}", "{\"a\": \"\xe2\x80\"}", "{\"a\": \"\xc0\xa2\"}",
          "{\"a\": \"\xed\xa0\x80\"}", "{\"a\": \"\xf4\x90\x80\x80\"}", "{\"a\": \"\\ud840\"}",
          "{\"a\": \"\\udc00\\ud840\"}", "{\"a\": \"\\ud840\\u0041\"}", "{\"\x81\": 1}"}) {
        // Only the verdict is checked; the two-argument call shows the strings list may be left
        // out.
        EXPECT_FALSE(ParsesAsObject(broken, &keys)) << broken;
    }
}

// The texts of these tests are in a western code page.
const CodePageCharacters kWestern = ModelCharacters(&kWesternModel);

// FormatRecordJson writes each field under its key, in the order of the key table, and returns the
// length the whole text needs, as snprintf does. Zeroing the record leaves every field not set
// here empty, and an empty field still gets its key.
TEST(CliJson, RecordWithEveryFieldInKeyOrder) {
    MachineInfo machine;
    memset(&machine, 0, sizeof machine);
    strcpy(machine.MACHINESERIAL, "A1B2C3");
    strcpy(machine.MACHINEENERGYSAVE, "30");
    strcpy(machine.MACHINEAUTOCONTO, "ON");
    // MACHINETONEREMPTY left empty: the key is still there.
    strcpy(machine.MACHINEVERSIONENGINE, "E 1.0");
    strcpy(machine.MACHINEVERSIONFW, "F\"2\\");
    strcpy(machine.MACHINEVERSIONBOOT, "B\t3");
    const char kExpected[] =
        "{\"MACHINESERIAL\": \"A1B2C3\", \"MACHINEENERGYSAVE\": \"30\", "
        "\"MACHINEAUTOCONTO\": \"ON\", \"MACHINETONEREMPTY\": \"\", "
        "\"MACHINEVERSIONENGINE\": \"E 1.0\", \"MACHINEVERSIONFW\": \"F\\\"2\\\\\", "
        "\"MACHINEVERSIONBOOT\": \"B\\u00093\"}";
    char out[512];
    // Pre-filling with 'x' makes a missing terminator fail the STREQ instead of passing on
    // leftover zeros.
    memset(out, 'x', sizeof out);
    const int needed =
        FormatRecordJson(kMachineKeys, MACHINE_FIELD_COUNT, &machine, &kWestern, out, sizeof out);
    EXPECT_STREQ(kExpected, out);
    EXPECT_EQ(static_cast<int>(strlen(kExpected)), needed);

    // Cut where the buffer ends, terminated, and the size it needs told.
    for (const size_t capacity : {static_cast<size_t>(1), static_cast<size_t>(40),
                                  strlen(kExpected), strlen(kExpected) + 1}) {
        // Eight 'x' bytes follow the capacity. After the call the first capacity-1 bytes must be
        // the start of the full text, with the terminator at capacity-1; with capacity 1 that is
        // the empty string. The byte at [capacity] must still be 'x'.
        std::vector<char> small(capacity + 8, 'x');
        EXPECT_EQ(needed, FormatRecordJson(kMachineKeys, MACHINE_FIELD_COUNT, &machine, &kWestern,
                                           small.data(), capacity));
        EXPECT_EQ(std::string(kExpected, capacity - 1), small.data()) << capacity;
        EXPECT_EQ('x', small[capacity]) << "written past the buffer";
    }
    // A null buffer with zero size only measures; the same length comes back.
    EXPECT_EQ(needed,
              FormatRecordJson(kMachineKeys, MACHINE_FIELD_COUNT, &machine, &kWestern, nullptr, 0));
}

// A field is a fixed array of INFO_FIELD_SIZE bytes. The formatter stops at the first NUL
// ("ab\0cd" gives "ab") or at the array's end when there is none. '/' and DEL pass unescaped. Each
// byte goes through the code page table on its own, so a field already holding UTF-8 becomes two
// letters.
TEST(CliJson, FieldBytesAreEscapedOrPassedThrough) {
    const char* const keys[] = {"K"};
    const struct {
        std::string field;  // at most 32 bytes; not terminated when 32
        const char* json;
    } cases[] = {
        {"plain", "{\"K\": \"plain\"}"},
        {"a\"b", "{\"K\": \"a\\\"b\"}"},
        {"a\\b", "{\"K\": \"a\\\\b\"}"},
        {"\x01\x1f\r\n", "{\"K\": \"\\u0001\\u001f\\u000d\\u000a\"}"},
        {"/\x7f", "{\"K\": \"/\x7f\"}"},
        // Code page letters in UTF-8: each byte is a letter of its own.
        {"caf\xe9 \xc3\xa9", "{\"K\": \"caf\xc3\xa9 \xc3\x83\xc2\xa9\"}"},
        {std::string(32, 'z'), "{\"K\": \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\"}"},
        {std::string("ab\0cd", 5), "{\"K\": \"ab\"}"},
    };
    for (const auto& c : cases) {
        char field[INFO_FIELD_SIZE + 4];
        // The 'Q' bytes lie just past the field's INFO_FIELD_SIZE bytes, which are zeroed next, so
        // the 32-'z' case proves reading stops at the field's end.
        memset(field, 'Q', sizeof field);  // bytes after the field must not show
        memset(field, 0, INFO_FIELD_SIZE);
        memcpy(field, c.field.data(), c.field.size());
        char out[256];
        FormatRecordJson(keys, 1, field, &kWestern, out, sizeof out);
        EXPECT_STREQ(c.json, out);
        std::vector<std::string> parsed;
        // Every output must also pass the strict reader, so the code page conversion and the
        // escaping together always give valid UTF-8 JSON.
        EXPECT_TRUE(ParsesAsObject(out, &parsed)) << out;
    }
}

// FormatCountersJson writes the record's keys first, then the "replacement" and "application"
// arrays. Any part given as null is left out, so all three null give "{}". The 32-bit extremes are
// written in full.
TEST(CliJson, CountersAndStatus) {
    CounterInfo counters;
    memset(&counters, 0, sizeof counters);
    strcpy(counters.COUNTTOTAL, "13539");
    strcpy(counters.COUNTMEDIALABELS, "54");
    // The replacement list holds 14 numbers and the application list 10, as the expected arrays
    // show.
    ReplacementCounters replacement = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -14}};
    ApplicationCounters application = {{0, 0, 0, 0, 0, 0, 0, 0, INT32_MAX, INT32_MIN}};
    char out[2048];
    FormatCountersJson(nullptr, &replacement, &application, &kWestern, out, sizeof out);
    EXPECT_STREQ(
        "{\"replacement\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -14], "
        "\"application\": [0, 0, 0, 0, 0, 0, 0, 0, 2147483647, -2147483648]}",
        out);

    const int needed =
        FormatCountersJson(&counters, &replacement, &application, &kWestern, out, sizeof out);
    EXPECT_EQ(static_cast<int>(strlen(out)), needed);
    std::vector<std::string> keys;
    ASSERT_TRUE(ParsesAsObject(out, &keys)) << out;
    std::vector<std::string> expected(kCounterKeys, kCounterKeys + COUNTER_FIELD_COUNT);
    expected.push_back("replacement");
    expected.push_back("application");
    EXPECT_EQ(expected, keys);
    // Record keys keep kCounterKeys order, and an empty field such as COUNTCOLORPRINT still
    // appears. The arrays follow straight after the last record key.
    EXPECT_NE(nullptr, strstr(out, "{\"COUNTTOTAL\": \"13539\", \"COUNTCOLORPRINT\": \"\""));
    EXPECT_NE(nullptr, strstr(out, "\"COUNTMEDIALABELS\": \"54\", \"replacement\": [1, "));
    FormatCountersJson(nullptr, nullptr, nullptr, &kWestern, out, sizeof out);
    EXPECT_STREQ("{}", out);

    StatusList status;
    memset(&status, 0, sizeof status);
    // The reply is "CODE=", then codes separated by commas, then CRLF. Codes keep their own length
    // ("12"), and the fourth, with a quote, a backslash and a control byte, is escaped in the
    // JSON.
    const char kReply[] = "CODE=000000,30200F,12,a\"\\b\x01,301000\r\n";
    ParseStatusReply(&status, sizeof kReply - 1, reinterpret_cast<const uint8_t*>(kReply));
    FormatStatusJson(status, &kWestern, out, sizeof out);
    EXPECT_STREQ("{\"codes\": [\"000000\", \"30200F\", \"12\", \"a\\\"\\\\b\\u0001\", \"301000\"]}",
                 out);
    // With a count of zero the list is still written, as an empty array.
    status.statusCount = 0;
    FormatStatusJson(status, &kWestern, out, sizeof out);
    EXPECT_STREQ("{\"codes\": []}", out);
    // A count past the list's room: never read beyond its 170 entries.
    memset(status.statusCodes, '7', sizeof status.statusCodes);
    // The formatter limits the count to the list's room. The expected length works out as 11 bytes
    // for the opening text up to '[', 170 codes of six '7's in quotes at 8 bytes each, 169 ", "
    // separators and the closing "]}": 1711.
    status.statusCount = 100000;
    const int full = FormatStatusJson(status, &kWestern, out, sizeof out);
    EXPECT_EQ(11 + 170 * 8 + 169 * 2 + 2, full);
    EXPECT_TRUE(ParsesAsObject(out, &keys));
}

// ---- check ----

struct CheckRun {
    // The exit code ComposeCheck returned (0 to 3) and the terminated line it wrote.
    int exitCode;
    std::string line;
};

// What the console program does: the status reply and the supplies reply of
// the bus's printer; no device or no answer leaves the record out.
CheckRun CheckPrinter(VirtualBus* bus, int warning, int critical) {
    // Both records start zeroed and both input pointers null; a reply is attached only when it
    // came and parsed, so ComposeCheck sees a missing reply as a null part. Only the bus's first
    // device is asked.
    SuppliesInfo supplies;
    memset(&supplies, 0, sizeof supplies);
    StatusList status;
    memset(&status, 0, sizeof status);
    CheckInput input = {nullptr, nullptr, warning, critical};
    if (bus->deviceCount > 0) {
        Firmware* fw = &bus->devices[0].firmware;
        uint8_t reply[1024] = {};
        // The answer to request 9 is parsed as the status reply; any positive length is taken as
        // it is.
        int32_t n = FirmwareAnswer(fw, 9, 0, reply, sizeof reply);
        if (n > 0) {
            ParseStatusReply(&status, static_cast<uint32_t>(n), reply);
            input.status = &status;
        }
        // Clearing the buffer keeps bytes of the status answer from being read as part of the
        // supplies answer.
        memset(reply, 0, sizeof reply);
        n = FirmwareAnswer(fw, 13, 0x0100, reply, sizeof reply);
        // The supplies record is used only when ParseInfoReply reports INFO_REPLY_PARSED against
        // the supplies echo and keys; any other result leaves input.supplies null.
        if (n > 0 && ParseInfoReply(reply, static_cast<uint32_t>(n), kSuppliesEcho, kSuppliesKeys,
                                    SUPPLIES_FIELD_COUNT, &supplies) == INFO_REPLY_PARSED) {
            input.supplies = &supplies;
        }
    }
    char out[CHECK_LINE_SIZE];
    // The 'x' fill lets a missing terminator show up when the line is copied into a string.
    memset(out, 'x', sizeof out);
    CheckRun run;
    run.exitCode = ComposeCheck(input, out, sizeof out);
    run.line = out;
    return run;
}

// A threshold range as the monitoring plugin guidelines write it: "10" is
// 0..10, "10:" is 10 and above, "~:10" is 10 and below, "10:20" both; a
// value outside alerts, or inside with a leading "@". An empty text sets no
// threshold.
struct PluginRange {
    // given is false for an empty text, and such a range never alerts.
    bool given;
    // inside is set by a leading '@' and turns the alert around, so values within the range alert.
    bool inside;
    double start, end;
};

// Examples: "20:" has low "20" and high "", giving 20..+inf; "~:10" gives -inf..10; "10" has no
// colon, so it keeps start 0 and gives 0..10; "@10:20" gives 10..20 with inside set. Returns false
// for text that is not a number, or when start is above end ("20:10").
bool ParseRange(const std::string& text, PluginRange* range) {
    *range = {false, false, 0, HUGE_VAL};
    if (text.empty()) {
        return true;
    }
    range->given = true;
    std::string rest = text;
    if (rest[0] == '@') {
        range->inside = true;
        rest = rest.substr(1);
    }
    const size_t colon = rest.find(':');
    const std::string low = colon == std::string::npos ? "" : rest.substr(0, colon);
    const std::string high = colon == std::string::npos ? rest : rest.substr(colon + 1);
    // A number is an optional '-', digits, and an optional '.' with digits; "1.", ".5" and
    // exponents are refused. Being static, the pattern is compiled once for all calls.
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    if (low == "~") {
        range->start = -HUGE_VAL;
    } else if (!low.empty()) {
        if (!std::regex_match(low, number)) {
            return false;
        }
        range->start = atof(low.c_str());
    }
    if (!high.empty()) {
        if (!std::regex_match(high, number)) {
            return false;
        }
        range->end = atof(high.c_str());
    }
    return range->start <= range->end;
}

// Both ends count as inside. With "20:" a value of 20 does not alert and 19 does, which is why a
// level equal to the threshold is not counted as low.
bool Alerts(const PluginRange& range, double value) {
    if (!range.given) {
        return false;
    }
    const bool outside = value < range.start || value > range.end;
    return range.inside ? !outside : outside;
}

// The line as a monitoring engine reads it: "TELVANE STATE - text", then
// " | " and performance data that follow the plugin format; an engine that
// judges each value by its ranges never finds it worse than the line says.
// Returns the worst state the ranges give (OK 0, WARNING 1, CRITICAL 2).
int ExpectPluginLine(const CheckRun& run) {
    // An exit code outside 0..3 is reported and then returns early, so kStates is never indexed
    // out of range.
    static const char* const kStates[] = {"OK", "WARNING", "CRITICAL", "UNKNOWN"};
    EXPECT_TRUE(run.exitCode >= 0 && run.exitCode <= 3) << run.exitCode;
    if (run.exitCode < 0 || run.exitCode > 3) {
        return 0;
    }
    const std::string prefix = std::string("TELVANE ") + kStates[run.exitCode] + " - ";
    EXPECT_EQ(0u, run.line.compare(0, prefix.size(), prefix)) << run.line;
    // The whole result must be a single line.
    EXPECT_EQ(std::string::npos, run.line.find('\n'));
    const size_t bar = run.line.find(" | ");
    // Only an UNKNOWN line may lack performance data, for when no reply gave any values.
    if (run.exitCode == 3 && bar == std::string::npos) {
        return 0;  // never reached the printer: no data
    }
    EXPECT_NE(std::string::npos, bar) << run.line;
    if (bar == std::string::npos) {
        return 0;
    }
    // The first and the last '|' both sit inside " | ", so the text part holds no '|' that an
    // engine could take as the start of the data.
    EXPECT_EQ(bar + 1, run.line.find('|')) << "one | only";
    EXPECT_EQ(bar + 1, run.line.rfind('|')) << "one | only";
    // Groups: 1 the label, 2 the value or U, 3 its fraction, 4 the unit, 5 the warning range, 6
    // the critical range, 7 and 8 the minimum and maximum.
    static const std::regex datum(
        "'([^'=]+)'=(-?[0-9]+(\\.[0-9]+)?|U)(%|s|ms|us|B|KB|MB|TB|c)?"
        ";([@~:0-9.-]*);([@~:0-9.-]*);(-?[0-9.]*);(-?[0-9.]*)");
    std::set<std::string> labels;
    int worst = 0;
    std::string rest = run.line.substr(bar + 3);
    size_t start = 0;
    // Data are split at single spaces, so this relies on labels without spaces.
    while (start < rest.size()) {
        size_t end = rest.find(' ', start);
        if (end == std::string::npos) {
            end = rest.size();
        }
        const std::string one = rest.substr(start, end - start);
        std::smatch match;
        EXPECT_TRUE(std::regex_match(one, match, datum)) << one;
        // When a datum does not match, match[1] is empty, so the label set below fails as well.
        labels.insert(match[1]);
        PluginRange warning, critical;
        EXPECT_TRUE(ParseRange(match[5], &warning)) << one;
        EXPECT_TRUE(ParseRange(match[6], &critical)) << one;
        if (match[2] != "U") {
            const double value = atof(std::string(match[2]).c_str());
            // Critical is tried before warning. For 'toner_k'=9%;20:;5: the critical range 5..
            // holds 9, so it does not alert, while 9 is outside the warning range 20..; the state
            // is 1.
            const int state = Alerts(critical, value) ? 2 : Alerts(warning, value) ? 1 : 0;
            worst = std::max(worst, state);
            // For OK, WARNING and CRITICAL lines, no datum may judge worse than the state the line
            // states.
            if (run.exitCode != 3) {
                EXPECT_LE(state, run.exitCode) << one << " judged worse than the line";
            }
        }
        start = end + 1;
    }
    // Every line with data must carry exactly these five labels.
    EXPECT_EQ(
        (std::set<std::string>{"toner_c", "toner_m", "toner_y", "toner_k", "imaging_cartridge"}),
        labels);
    // LevelsJudgeByTheRangesTheyPrint compares this worst state with the exit code.
    return worst;
}

// Each named state is applied in turn to the same bus, in kPrinterStates order. With the default
// levels, toner K at 9% is below the warning 20 but not below the critical 5, so the line is
// WARNING. At 0% ("toner-out") it is below 5 and CRITICAL. A fault code adds CRITICAL on top of
// the same levels.
TEST(CliCheck, EveryNamedPrinterState) {
    // The printer as it starts, which most states start from.
    const std::string kDefaultData =
        " | 'toner_c'=64%;20:;5:;0;100 'toner_m'=71%;20:;5:;0;100 'toner_y'=58%;20:;5:;0;100 "
        "'toner_k'=9%;20:;5:;0;100 'imaging_cartridge'=11%;20:;5:;0;100";
    const struct {
        const char* name;
        int exitCode;
        std::string line;
    } cases[] = {
        {"default", 1,
         "TELVANE WARNING - toner K low 9%, imaging cartridge low 11%" + kDefaultData},
        {"healthy", 0,
         "TELVANE OK - toner and imaging cartridge at 20% or more, no fault | "
         "'toner_c'=64%;20:;5:;0;100 'toner_m'=71%;20:;5:;0;100 'toner_y'=66%;20:;5:;0;100 "
         "'toner_k'=82%;20:;5:;0;100 'imaging_cartridge'=76%;20:;5:;0;100"},
        {"toner-low", 1,
         "TELVANE WARNING - toner M low 8% | 'toner_c'=64%;20:;5:;0;100 'toner_m'=8%;20:;5:;0;100 "
         "'toner_y'=58%;20:;5:;0;100 'toner_k'=64%;20:;5:;0;100 "
         "'imaging_cartridge'=58%;20:;5:;0;100"},
        {"toner-out", 2,
         "TELVANE CRITICAL - toner K out 0%, imaging cartridge low 11% | "
         "'toner_c'=64%;20:;5:;0;100 "
         "'toner_m'=71%;20:;5:;0;100 'toner_y'=58%;20:;5:;0;100 'toner_k'=0%;20:;5:;0;100 "
         "'imaging_cartridge'=11%;20:;5:;0;100"},
        {"jammed", 2,
         "TELVANE CRITICAL - paper jam (200200), toner K low 9%, imaging cartridge low 11%" +
             kDefaultData},
        {"cover-open", 2,
         "TELVANE CRITICAL - top cover open (201000), toner K low 9%, imaging cartridge low 11%" +
             kDefaultData},
        {"service-call", 2,
         "TELVANE CRITICAL - service call (100009), toner K low 9%, imaging cartridge low 11%" +
             kDefaultData},
        {"variant2", 1,
         "TELVANE WARNING - toner K low 9%, imaging cartridge low 11%" + kDefaultData},
        {"unplugged", 3, "TELVANE UNKNOWN - no answer from the printer"},
        {"silent", 3, "TELVANE UNKNOWN - no answer from the printer"},
        {"hung", 3, "TELVANE UNKNOWN - no answer from the printer"},
        {"stubborn", 1,
         "TELVANE WARNING - toner K low 9%, imaging cartridge low 11%" + kDefaultData},
    };
    // The table must match the state list in length before it is indexed by i, and in name
    // position by position below.
    ASSERT_EQ(static_cast<size_t>(PRINTER_STATE_COUNT), sizeof cases / sizeof cases[0]);
    VirtualBus bus;
    for (int i = 0; i < PRINTER_STATE_COUNT; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_STREQ(kPrinterStates[i].name, c.name);
        ASSERT_TRUE(ApplyPrinterState(&bus, c.name));
        const CheckRun run = CheckPrinter(&bus, CLI_DEFAULT_WARNING, CLI_DEFAULT_CRITICAL);
        EXPECT_EQ(c.exitCode, run.exitCode);
        EXPECT_EQ(c.line, run.line);
        ExpectPluginLine(run);
    }
    // Other levels move the verdict and the data with them: 8 % is below 9,
    // and at 8 it is not below; the toner is still reported low.
    ASSERT_TRUE(ApplyPrinterState(&bus, "toner-low"));
    CheckRun run = CheckPrinter(&bus, 9, 9);
    EXPECT_EQ(2, run.exitCode);
    EXPECT_NE(std::string::npos, run.line.find("'toner_m'=8%;9:;9:;0;100")) << run.line;
    ExpectPluginLine(run);
    run = CheckPrinter(&bus, 8, 8);
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(0u, run.line.find("TELVANE WARNING - toner M low 8% | ")) << run.line;
    ExpectPluginLine(run);
}

// A hand-made printer: every cartridge ready at `level`, plus the codes.
struct HandCase {
    const char* codes;      // status reply value
    const char* level;      // every remaining level
    const char* icState;    // imaging cartridge state
    int warning, critical;  // thresholds
    // The expected exit code, also used as the index into the state names.
    int exitCode;
    const char* text;  // between "TELVANE STATE - " and " |"
};

// Every toner state is "1" and all five remaining levels share one text. The imaging cartridge
// state comes from the case, and every other supplies field stays empty. The status record is
// parsed from "CODE=" + codes + CRLF, as a printer would send it.
CheckRun CheckByHand(const HandCase& c) {
    SuppliesInfo supplies;
    memset(&supplies, 0, sizeof supplies);
    for (char* state : {supplies.CONSUMETCSTATEC, supplies.CONSUMETCSTATEM,
                        supplies.CONSUMETCSTATEY, supplies.CONSUMETCSTATEK}) {
        strcpy(state, "1");
    }
    strcpy(supplies.CONSUMEICSTATE, c.icState);
    for (char* remain :
         {supplies.CONSUMETCREMAINC, supplies.CONSUMETCREMAINM, supplies.CONSUMETCREMAINY,
          supplies.CONSUMETCREMAINK, supplies.CONSUMEICREMAIN}) {
        strcpy(remain, c.level);
    }
    StatusList status;
    memset(&status, 0, sizeof status);
    const std::string reply = std::string("CODE=") + c.codes + "\r\n";
    ParseStatusReply(&status, static_cast<uint32_t>(reply.size()),
                     reinterpret_cast<const uint8_t*>(reply.data()));
    const CheckInput input = {&supplies, &status, c.warning, c.critical};
    char out[CHECK_LINE_SIZE];
    CheckRun run;
    run.exitCode = ComposeCheck(input, out, sizeof out);
    run.line = out;
    return run;
}

TEST(CliCheck, LevelsAndCodeFamilies) {
    const HandCase cases[] = {
        // Levels: below a threshold counts, the threshold itself does not.
        {"000000", "50", "1", 20, 5, 0, "toner and imaging cartridge at 20% or more, no fault"},
        {"000000", "21", "1", 20, 5, 0, "toner and imaging cartridge at 20% or more, no fault"},
        {"000000", "020", "1", 20, 5, 0, "toner and imaging cartridge at 20% or more, no fault"},
        {"000000", "19", "1", 20, 5, 1,
         "toner C 19%, toner M 19%, toner Y 19%, toner K 19%, imaging cartridge 19%"},
        {"000000", "6", "1", 20, 5, 1,
         "toner C 6%, toner M 6%, toner Y 6%, toner K 6%, imaging cartridge 6%"},
        {"000000", "5", "1", 20, 5, 1,
         "toner C 5%, toner M 5%, toner Y 5%, toner K 5%, imaging cartridge 5%"},
        {"000000", "4", "1", 20, 5, 2,
         "toner C 4%, toner M 4%, toner Y 4%, toner K 4%, imaging cartridge 4%"},
        {"000000", "0", "1", 0, 0, 0, "toner and imaging cartridge at 0% or more, no fault"},
        {"000000", "0", "1", 1, 1, 2,
         "toner C 0%, toner M 0%, toner Y 0%, toner K 0%, imaging cartridge 0%"},
        {"000000", "100", "1", 100, 0, 0, "toner and imaging cartridge at 100% or more, no fault"},
        {"000000", "99", "1", 100, 0, 1,
         "toner C 99%, toner M 99%, toner Y 99%, toner K 99%, imaging cartridge 99%"},
        // Levels that are no percentage, and a cartridge the printer cannot tell.
        {"000000", "", "1", 20, 5, 3,
         "toner C level unknown, toner M level unknown, toner Y level unknown, toner K level "
         "unknown, imaging cartridge level unknown"},
        {"000000", "101", "1", 20, 5, 3,
         "toner C level unknown, toner M level unknown, toner Y level unknown, toner K level "
         "unknown, imaging cartridge level unknown"},
        {"000000", "-1", "1", 20, 5, 3,
         "toner C level unknown, toner M level unknown, toner Y level unknown, toner K level "
         "unknown, imaging cartridge level unknown"},
        {"000000", "50", "0", 20, 5, 3, "imaging cartridge level unknown"},
        // Cartridge states from the supplies reply.
        {"000000", "50", "2", 20, 5, 1, "imaging cartridge low 50%"},
        {"000000", "50", "3", 20, 5, 2, "imaging cartridge end 50%"},
        {"000000", "50", "4", 20, 5, 2, "imaging cartridge life end 50%"},
        {"000000", "50", "9", 20, 5, 0, "toner and imaging cartridge at 20% or more, no fault"},
        // Codes that name cartridges add to their state.
        {"000000,302005", "50", "1", 20, 5, 1, "toner C low 50%, toner Y low 50%"},
        {"30000A", "50", "1", 20, 5, 2, "toner M out 50%, toner K out 50%"},
        {"204008", "50", "1", 20, 5, 2, "toner K out 50%"},
        {"210001", "50", "1", 20, 5, 2, "toner Y life end 50%"},
        {"202004", "50", "1", 20, 5, 2, "toner C not installed 50%"},
        {"203001", "50", "1", 20, 5, 2, "imaging cartridge life end 50%"},
        {"000000,307000", "50", "1", 20, 5, 2, "imaging cartridge end 50%"},
        {"000000,301000", "50", "1", 20, 5, 1, "imaging cartridge low 50%"},
        // Other codes by family; the worst are named first.
        {"000001", "50", "1", 20, 5, 0, "toner and imaging cartridge at 20% or more, no fault"},
        {"001000", "50", "1", 20, 5, 0, "toner and imaging cartridge at 20% or more, no fault"},
        {"100023", "50", "1", 20, 5, 2, "service call (100023)"},
        {"200100", "50", "1", 20, 5, 2, "paper jam (200100)"},
        {"200300", "50", "1", 20, 5, 2, "paper jam (200300)"},
        {"200015", "50", "1", 20, 5, 2, "paper out (200015)"},
        {"206003", "50", "1", 20, 5, 2, "paper size error (206003)"},
        {"205001", "50", "1", 20, 5, 2, "process error (205001)"},
        {"207000", "50", "1", 20, 5, 2, "output tray full (207000)"},
        {"209000", "50", "1", 20, 5, 2, "memory full (209000)"},
        {"000000,303000", "50", "1", 20, 5, 1, "toner memory error (303000)"},
        {"000000,30600F", "50", "1", 20, 5, 1, "wrong toner (30600F)"},
        {"308008,304000", "50", "1", 20, 5, 1,
         "incorrect toner (308008), video interface error (304000)"},
        {"000000,305000,201000", "50", "1", 20, 5, 2,
         "top cover open (201000), process caution (305000)"},
        // Codes no table row holds: by their family.
        {"20400G", "50", "1", 20, 5, 2, "printer stopped (20400G)"},
        {"204000", "50", "1", 20, 5, 2, "printer stopped (204000)"},
        {"30200", "50", "1", 20, 5, 1, "printer warning (30200)"},
        {"12", "50", "1", 20, 5, 2, "service call (12)"},
        {"999999", "50", "1", 20, 5, 1, "unknown status (999999)"},
        {"0|\x01x", "50", "1", 20, 5, 0, "toner and imaging cartridge at 20% or more, no fault"},
        {"9|\x01x", "50", "1", 20, 5, 1, "unknown status (9??x)"},
        {"", "50", "1", 20, 5, 3, "no status code"},
    };
    static const char* const kStates[] = {"OK", "WARNING", "CRITICAL", "UNKNOWN"};
    for (const HandCase& c : cases) {
        SCOPED_TRACE(std::string(c.codes) + " / " + c.level + " / " + c.icState);
        const CheckRun run = CheckByHand(c);
        EXPECT_EQ(c.exitCode, run.exitCode);
        const std::string expected = std::string("TELVANE ") + kStates[c.exitCode] + " - " + c.text;
        // Only the text before " | " is compared here; ExpectPluginLine checks the data part.
        EXPECT_EQ(expected, run.line.substr(0, run.line.find(" | ")));
        ExpectPluginLine(run);
    }
}

// With nothing but levels to judge, the verdict is exactly what an engine
// makes of the printed ranges, at every level and on both sides of each
// threshold.
TEST(CliCheck, LevelsJudgeByTheRangesTheyPrint) {
    // The pairs include equal thresholds and the ends 0 and 100. For {20, 5} the levels tried are
    // 0, 4, 5, 6, 19, 20, 21, 50 and 100; a level below 0 or above 100 is dropped.
    const int kThresholds[][2] = {{20, 5}, {30, 10}, {0, 0}, {100, 0}, {50, 50}, {1, 1}};
    for (const auto& thresholds : kThresholds) {
        std::set<int> levels = {0, 50, 100};
        for (int threshold : {thresholds[0], thresholds[1]}) {
            for (int level : {threshold - 1, threshold, threshold + 1}) {
                if (level >= 0 && level <= 100) {
                    levels.insert(level);
                }
            }
        }
        for (int level : levels) {
            const std::string text = std::to_string(level);
            // The "000000" code and cartridge state "1" leave the levels as the only thing to
            // judge, so the expected exit code and text of the case are not used.
            const HandCase c = {"000000", text.c_str(), "1", thresholds[0], thresholds[1], 0, ""};
            const CheckRun run = CheckByHand(c);
            SCOPED_TRACE(run.line);
            // The exit code must equal the worst state an engine derives from the ranges the line
            // prints, on both sides of every threshold.
            EXPECT_EQ(ExpectPluginLine(run), run.exitCode);
        }
    }
}

// One reply is withheld at a time, the other still judges.
TEST(CliCheck, OneReplyMissingStillCounts) {
    VirtualBus bus;
    ASSERT_TRUE(ApplyPrinterState(&bus, "jammed"));
    Firmware* fw = &bus.devices[0].firmware;

    // The supplies reply never comes: the jam still makes it CRITICAL.
    FirmwareInjectNoReply(fw, 13);
    CheckRun run = CheckPrinter(&bus, 20, 5);
    EXPECT_EQ(2, run.exitCode);
    EXPECT_EQ(
        "TELVANE CRITICAL - paper jam (200200), toner K low level unknown, imaging cartridge low "
        "level unknown, toner C level unknown, toner M level unknown, toner Y level unknown | "
        "'toner_c'=U;20:;5:;0;100 'toner_m'=U;20:;5:;0;100 'toner_y'=U;20:;5:;0;100 "
        "'toner_k'=U;20:;5:;0;100 'imaging_cartridge'=U;20:;5:;0;100",
        run.line);
    ExpectPluginLine(run);

    // The status reply never comes: the supplies judge, and the missing
    // status is named.
    FirmwareClearFaults(fw);
    FirmwareInjectNoReply(fw, 9);
    fw->state.tonerState[TONER_K] = 1;
    fw->state.tonerRemain[TONER_K] = 90;
    fw->state.icState = 1;
    fw->state.icRemain = 90;
    run = CheckPrinter(&bus, 20, 5);
    EXPECT_EQ(3, run.exitCode);
    EXPECT_EQ(0u, run.line.find("TELVANE UNKNOWN - no status code | 'toner_c'=64%;20:;5:;0;100 "))
        << run.line;
    ExpectPluginLine(run);
}

TEST(CliCheck, LongListsAreCountedAndLinesStayBounded) {
    // 170 codes, each a problem of its own: eight are named, the rest counted.
    SuppliesInfo low;
    memset(&low, 0, sizeof low);
    strcpy(low.CONSUMETCREMAINK, "3");
    StatusList many;
    memset(&many, 0, sizeof many);
    for (int i = 0; i < STATUS_MAX_ENTRIES; ++i) {
        // Each code fills a fixed slot of STATUS_CODE_LENGTH bytes with no terminator between
        // slots.
        memcpy(many.statusCodes + i * STATUS_CODE_LENGTH, "205000", STATUS_CODE_LENGTH);
    }
    many.statusCount = STATUS_MAX_ENTRIES;
    char line[CHECK_LINE_SIZE];
    CheckRun run;
    run.exitCode = ComposeCheck(CheckInput{&low, &many, 20, 5}, line, sizeof line);
    run.line = line;
    EXPECT_EQ(2, run.exitCode);
    // Toner K 3% and seven codes are named; the unknown levels of the other
    // four cartridges rank below the codes and are among the 167 counted.
    EXPECT_EQ(0u, run.line.find("TELVANE CRITICAL - toner K 3%, process error (205000), "))
        << run.line;
    EXPECT_NE(std::string::npos, run.line.find(", process error (205000) and 167 more | "))
        << run.line;
    // However long the list, the line keeps room for its terminator within CHECK_LINE_SIZE.
    EXPECT_LT(run.line.size(), static_cast<size_t>(CHECK_LINE_SIZE));
    ExpectPluginLine(run);

    // A small buffer: cut, terminated, nothing written past it.
    SuppliesInfo supplies;
    memset(&supplies, 0, sizeof supplies);
    StatusList status;
    memset(&status, 0, sizeof status);
    // Empty supplies and a status list with no codes give UNKNOWN. The exit code comes back whole
    // even when the line is cut.
    const CheckInput input = {&supplies, &status, 20, 5};
    char out[24];
    memset(out, 'x', sizeof out);
    // A size of 16 leaves room for the 15-character state prefix and its terminator; out[16] must
    // stay 'x'.
    EXPECT_EQ(3, ComposeCheck(input, out, 16));
    EXPECT_STREQ("TELVANE UNKNOWN", out);
    EXPECT_EQ('x', out[16]);
    memset(out, 'x', sizeof out);
    // With size 1 only the terminator is written.
    EXPECT_EQ(3, ComposeCheck(input, out, 1));
    EXPECT_STREQ("", out);
    EXPECT_EQ('x', out[1]);
    // With a null buffer of size 0 the verdict is still worked out and returned.
    EXPECT_EQ(3, ComposeCheck(input, nullptr, 0));
    // ComposeCheckUnknown writes an UNKNOWN line around the given text, cut like ComposeCheck. 24
    // bytes keep 23 characters and the terminator.
    EXPECT_EQ(3, ComposeCheckUnknown("no printer found", out, sizeof out));
    EXPECT_STREQ("TELVANE UNKNOWN - no pr", out);
}

}  // namespace
