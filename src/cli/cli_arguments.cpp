/*
 * Turns the command line into a CliRequest, one argument at a time in order. Each argument is
 * tried as the end of options, a help switch, the printer switch, --json, one of four value
 * options, an unknown option, and last as a plain argument that names the command or the report's
 * file. Faults go through Fail, which keeps only the first message while parsing goes on. After
 * the loop, help wins over everything; then each option is checked against the command, and any
 * message left empties the command and picks the exit code.
 */
#include "cli/cli_arguments.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "model/config_values.h"

// The defaults are spelled out here as text, so this has to be edited by hand if
// CLI_DEFAULT_WARNING, CLI_DEFAULT_CRITICAL or CLI_DEFAULT_TIMEOUT change.
const char kCliUsage[] =
    "usage: telvane-cli [/printer:NAME] COMMAND [OPTIONS]\n"
    "  status [--json]        status codes and their display lines\n"
    "  supplies [--json]      toner and imaging cartridge\n"
    "  counters [--json]      page counters\n"
    "  machine [--json]       serial number, settings and versions\n"
    "  adjustments [--json]   print position and transfer adjustments\n"
    "  report FILE            the configuration report as an INI file\n"
    "  clean                  P/H Clean Up (print head clean-up)\n"
    "  calibrate              start calibration\n"
    "  change-toner           Rotate Toner: Change Toner\n"
    "  eject-toner            Rotate Toner: Eject All Toner\n"
    "  check [-w PERCENT] [-c PERCENT] [-t SECONDS]\n"
    "                         monitoring check: WARNING below -w, CRITICAL below -c,\n"
    "                         UNKNOWN after -t (defaults -w 20 -c 5 -t 10)\n"
    "  metrics [--output FILE] [-t SECONDS]\n"
    "                         the printer's state for Prometheus, to standard output\n"
    "                         or written whole to FILE; up 0 after -t (default 10)\n"
    "  --help                 this text\n";

namespace {

// takesJson marks the commands that accept --json; ParseCliArguments refuses --json with any
// other.
struct CommandName {
    const char* name;
    CliCommand command;
    bool takesJson;
};

// Compared with strcmp, so a command must be given whole and in lower case.
const CommandName kCommands[] = {
    {"status", CLI_COMMAND_STATUS, true},
    {"supplies", CLI_COMMAND_SUPPLIES, true},
    {"counters", CLI_COMMAND_COUNTERS, true},
    {"machine", CLI_COMMAND_MACHINE, true},
    {"adjustments", CLI_COMMAND_ADJUSTMENTS, true},
    {"report", CLI_COMMAND_REPORT, false},
    {"clean", CLI_COMMAND_CLEAN, false},
    {"calibrate", CLI_COMMAND_CALIBRATE, false},
    {"change-toner", CLI_COMMAND_CHANGE_TONER, false},
    {"eject-toner", CLI_COMMAND_EJECT_TONER, false},
    {"check", CLI_COMMAND_CHECK, false},
    {"metrics", CLI_COMMAND_METRICS, false},
    {"help", CLI_COMMAND_HELP, false},
};

// Kept in lower case because IsPrinterSwitch lower-cases only the argument, so "/PRINTER:" matches
// too.
const char kPrinterSwitch[] = "/printer:";

// Characters of a user's argument quoted in a message.
const int kQuoteLimit = 60;

// Keeps the first error: later ones are usually its consequences.
void Fail(CliRequest* out, const char* format, ...) {
    // A message already held blocks the new one, so the reported fault is the first met in
    // argument order, and the checks after the loop speak only when the arguments raised none.
    if (out->usageError[0] != '\0') {
        return;
    }
    va_list args;
    va_start(args, format);
    vsnprintf(out->usageError, sizeof out->usageError, format, args);
    va_end(args);
}

bool IsHelp(const char* arg) {
    // Tested after "--", so once options have ended "--help" is a plain argument and fails as one.
    return strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0 || strcmp(arg, "/?") == 0;
}

bool IsPrinterSwitch(const char* arg) {
    // The bound skips the literal's NUL, so the nine characters of "/printer:" are compared; a
    // shorter argument stops at its own NUL, which matches none of them, before reading past it.
    for (size_t i = 0; i + 1 < sizeof kPrinterSwitch; ++i) {
        if (tolower(static_cast<unsigned char>(arg[i])) != kPrinterSwitch[i]) {
            return false;  // also stops at the argument's NUL
        }
    }
    return true;
}

const CommandName* FindCommand(const char* name) {
    for (const CommandName& entry : kCommands) {
        if (strcmp(entry.name, name) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

// The short and long spelling of an option that takes a value.
struct ValueOption {
    const char* shortName;  // "-w"
    const char* longName;   // "--warning"
};

// When `arg` is the option, sets *value to its value text: attached
// ("-w20", "--warning=20") or the next argument ("-w 20"), consuming it.
// *value is null when the value is missing.
bool MatchValueOption(const ValueOption& option, int argc, const char* const* argv, int* i,
                      const char** value) {
    const char* arg = argv[*i];
    const size_t shortLength = strlen(option.shortName);
    const size_t longLength = strlen(option.longName);
    const char* attached = nullptr;
    // An exact match takes its value from the next argument; "-w20" matches by prefix with "20"
    // attached, and "--warning=20" needs the "=", so "--warningX" matches nothing and later fails
    // as an unknown option.
    if (strcmp(arg, option.shortName) == 0 || strcmp(arg, option.longName) == 0) {
        attached = nullptr;
    } else if (strncmp(arg, option.shortName, shortLength) == 0) {
        attached = arg + shortLength;
    } else if (strncmp(arg, option.longName, longLength) == 0 && arg[longLength] == '=') {
        attached = arg + longLength + 1;
    } else {
        return false;
    }
    // The next argument is taken even when it starts with "-": "-w -c 5" makes "-c" the value of
    // -w, which then fails as not a percentage. *i moves past a taken value so the loop skips it;
    // at the end of the line *value is null.
    if (attached != nullptr) {
        *value = attached;
    } else if (*i + 1 < argc && argv[*i + 1] != nullptr) {
        *i += 1;
        *value = argv[*i];
    } else {
        *value = nullptr;
    }
    return true;
}

void ReadThreshold(CliRequest* out, const char* name, const char* value, bool* given,
                   int* percent) {
    // *given is set before the value is read, so any repeat counts as given twice, although after
    // a bad first value only that first message is shown.
    if (*given) {
        Fail(out, "%s is given twice", name);
        return;
    }
    *given = true;
    if (value == nullptr) {
        Fail(out, "%s needs a percentage from 0 to 100", name);
    } else if (!ReadWholePercent(value, strlen(value), percent)) {
        Fail(out, "%s needs a percentage from 0 to 100, not '%.*s'", name, kQuoteLimit, value);
    }
}

void ReadTimeout(CliRequest* out, const char* value, bool* given) {
    if (*given) {
        Fail(out, "-t is given twice");
        return;
    }
    *given = true;
    if (value == nullptr) {
        Fail(out, "-t needs a number of seconds from 1 to %d", CLI_LONGEST_TIMEOUT);
    } else if (!ReadWholeNumber(value, strlen(value), CLI_TIMEOUT_DIGITS, 1, CLI_LONGEST_TIMEOUT,
                                &out->timeout)) {
        Fail(out, "-t needs a number of seconds from 1 to %d, not '%.*s'", CLI_LONGEST_TIMEOUT,
             kQuoteLimit, value);
    }
}

// A file name for `what` into `file` (CLI_FILE_NAME_SIZE bytes).
void ReadFileName(CliRequest* out, const char* what, const char* name, char* file) {
    // A null name counts as empty; a name must leave room for its NUL in CLI_FILE_NAME_SIZE bytes,
    // and the copy takes the NUL along.
    const size_t length = name == nullptr ? 0 : strlen(name);
    if (length == 0) {
        Fail(out, "the %s file name is empty", what);
    } else if (length >= CLI_FILE_NAME_SIZE) {
        Fail(out, "the %s file name is longer than %d characters", what, CLI_FILE_NAME_SIZE - 1);
    } else {
        memcpy(file, name, length + 1);
    }
}

void ReadOutput(CliRequest* out, const char* value, bool* given) {
    if (*given) {
        Fail(out, "--output is given twice");
        return;
    }
    *given = true;
    if (value == nullptr) {
        Fail(out, "--output needs a file name");
    } else {
        ReadFileName(out, "output", value, out->outputFile);
    }
}

void ReadPrinterName(CliRequest* out, const char* arg) {
    // sizeof counts the literal's NUL, hence the minus one: the name starts right after the nine
    // switch characters and keeps its own case.
    const char* name = arg + sizeof kPrinterSwitch - 1;
    if (out->printerGiven) {
        Fail(out, "/printer: is given twice");
        return;
    }
    out->printerGiven = true;
    const size_t length = strlen(name);
    if (length == 0) {
        Fail(out, "/printer: needs a name");
    } else if (length >= sizeof out->printerName) {
        Fail(out, "the printer name is longer than %d characters",
             static_cast<int>(sizeof out->printerName) - 1);
    } else {
        memcpy(out->printerName, name, length + 1);
    }
}

void ReadPlainArgument(CliRequest* out, const char* arg, const CommandName** command,
                       bool* fileGiven) {
    // The first plain argument names the command; an unknown one leaves *command null, so the next
    // plain argument is tried as a command in turn.
    if (*command == nullptr) {
        *command = FindCommand(arg);
        if (*command == nullptr) {
            Fail(out, "unknown command '%.*s'", kQuoteLimit, arg);
        }
        return;
    }
    // Only report takes one more argument, its file; fileGiven is set even when the name is
    // refused, so a further argument is unexpected rather than a second file.
    if ((*command)->command == CLI_COMMAND_REPORT && !*fileGiven) {
        *fileGiven = true;
        ReadFileName(out, "report", arg, out->reportFile);
        return;
    }
    Fail(out, "unexpected argument '%.*s'", kQuoteLimit, arg);
}

}  // namespace

bool ParseCliArguments(int argc, const char* const* argv, CliRequest* out) {
    // Zeroing empties usageError, which Fail relies on, and clears json, printerGiven and both
    // file names before the defaults are set.
    memset(out, 0, sizeof *out);
    out->warning = CLI_DEFAULT_WARNING;
    out->critical = CLI_DEFAULT_CRITICAL;
    out->timeout = CLI_DEFAULT_TIMEOUT;
    out->usageExitCode = 2;

    static const ValueOption kWarning = {"-w", "--warning"};
    static const ValueOption kCritical = {"-c", "--critical"};
    static const ValueOption kTimeout = {"-t", "--timeout"};
    static const ValueOption kOutput = {"-o", "--output"};
    const CommandName* command = nullptr;
    bool optionsEnded = false;
    bool fileGiven = false;
    bool warningGiven = false;
    bool criticalGiven = false;
    bool timeoutGiven = false;
    bool outputGiven = false;
    bool help = false;
    if (argv == nullptr) {
        argc = 0;
    }
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty string and is handled as a plain argument.
        const char* arg = argv[i] == nullptr ? "" : argv[i];
        const char* value = nullptr;
        if (optionsEnded) {
            ReadPlainArgument(out, arg, &command, &fileGiven);
        } else if (strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (IsHelp(arg)) {
            help = true;
        } else if (IsPrinterSwitch(arg)) {
            ReadPrinterName(out, arg);
        } else if (strcmp(arg, "--json") == 0) {
            if (out->json) {
                Fail(out, "--json is given twice");
            }
            out->json = true;
        } else if (MatchValueOption(kWarning, argc, argv, &i, &value)) {
            ReadThreshold(out, "-w", value, &warningGiven, &out->warning);
        } else if (MatchValueOption(kCritical, argc, argv, &i, &value)) {
            ReadThreshold(out, "-c", value, &criticalGiven, &out->critical);
        } else if (MatchValueOption(kTimeout, argc, argv, &i, &value)) {
            ReadTimeout(out, value, &timeoutGiven);
        } else if (MatchValueOption(kOutput, argc, argv, &i, &value)) {
            ReadOutput(out, value, &outputGiven);
        } else if (arg[0] == '-' && arg[1] != '\0') {
            Fail(out, "unknown option '%.*s'", kQuoteLimit, arg);
        } else {
            ReadPlainArgument(out, arg, &command, &fileGiven);
        }
    }

    if (help || (command != nullptr && command->command == CLI_COMMAND_HELP)) {
        // Help is asked for: whatever else the line holds, the answer is the
        // usage text.
        out->usageError[0] = '\0';
        out->command = CLI_COMMAND_HELP;
        return true;
    }
    // Known before any message is judged, since a usage fault under check exits with 3 and every
    // other with 2.
    const bool check = command != nullptr && command->command == CLI_COMMAND_CHECK;
    out->check = check;
    if (command == nullptr) {
        Fail(out, "no command given");
    } else {
        if (command->command == CLI_COMMAND_REPORT && !fileGiven) {
            Fail(out, "report needs a file name");
        }
        if (out->json && !command->takesJson) {
            Fail(out, "--json is only for status, supplies, counters, machine and adjustments");
        }
        if ((warningGiven || criticalGiven) && !check) {
            Fail(out, "-w and -c are only for check");
        }
        const bool metrics = command->command == CLI_COMMAND_METRICS;
        if (timeoutGiven && !check && !metrics) {
            Fail(out, "-t is only for check and metrics");
        }
        if (outputGiven && !metrics) {
            Fail(out, "--output is only for metrics");
        }
        // Runs with the defaults too: with the 20 and 5 the usage text names, "-c 30" alone fails,
        // since 20 is below 30.
        if (out->warning < out->critical) {
            Fail(out, "the warning level (%d) must not be below the critical level (%d)",
                 out->warning, out->critical);
        }
    }
    if (out->usageError[0] != '\0') {
        out->command = CLI_COMMAND_NONE;
        out->usageExitCode = check ? 3 : 2;
        return false;
    }
    // command is not null here: a missing one would have left "no command given".
    out->command = command->command;
    return true;
}
