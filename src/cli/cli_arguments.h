// The command line of the command-line companion, read into a plain request:
// one command, its options, or a usage error in words. No Windows headers.
#ifndef TELVANE_CLI_CLI_ARGUMENTS_H
#define TELVANE_CLI_CLI_ARGUMENTS_H

enum CliCommand {
    CLI_COMMAND_NONE = 0,  // no usable command line (see usageError)
    CLI_COMMAND_STATUS,
    CLI_COMMAND_SUPPLIES,
    CLI_COMMAND_COUNTERS,
    CLI_COMMAND_MACHINE,
    CLI_COMMAND_ADJUSTMENTS,
    CLI_COMMAND_REPORT,
    CLI_COMMAND_CLEAN,
    CLI_COMMAND_CALIBRATE,
    CLI_COMMAND_CHANGE_TONER,
    CLI_COMMAND_EJECT_TONER,
    CLI_COMMAND_CHECK,
    CLI_COMMAND_METRICS,
    CLI_COMMAND_HELP
};

enum {
    CLI_FILE_NAME_SIZE = 260,    // MAX_PATH, NUL included
    CLI_PRINTER_NAME_SIZE = 64,  // "/printer:NAME", NUL included
    CLI_ERROR_SIZE = 256,
    CLI_DEFAULT_WARNING = 20,  // percent
    CLI_DEFAULT_CRITICAL = 5,
    CLI_DEFAULT_TIMEOUT = 10,  // seconds, as monitoring plugins have it
    CLI_LONGEST_TIMEOUT = 3600,
    CLI_TIMEOUT_DIGITS = 4  // of the longest timeout
};

struct CliRequest {
    CliCommand command;
    bool json;  // --json (status, supplies, counters, machine, adjustments)
    char reportFile[CLI_FILE_NAME_SIZE];  // report FILE
    char outputFile[CLI_FILE_NAME_SIZE];  // metrics --output FILE; empty: standard output
    int warning;                          // check -w, 0..100
    int critical;                         // check -c, 0..100, never above warning
    int timeout;                          // check and metrics -t, seconds, 1..3600
    bool printerGiven;                    // a "/printer:NAME" argument was there
    char printerName[CLI_PRINTER_NAME_SIZE];
    char usageError[CLI_ERROR_SIZE];  // empty unless command is CLI_COMMAND_NONE
    // Exit code for a usage error: the monitoring plugins' UNKNOWN (3) when
    // the command line named `check`, whose 2 means CRITICAL; else 2.
    int usageExitCode;
    bool check;  // the command line named `check`, usable or not
};

// The usage text printed for --help and after a usage error (English, one
// line per form, ending in a newline).
extern const char kCliUsage[];

// Reads argv[1..argc) (argv[0] is the program). Options may stand before or
// after the command; "--" makes every later argument a plain one (a report
// file named "-x.ini"). --help, -h or /? anywhere gives CLI_COMMAND_HELP.
// Returns true with `out` filled for a usable command line; false with
// command CLI_COMMAND_NONE and the reason in usageError otherwise.
bool ParseCliArguments(int argc, const char* const* argv, CliRequest* out);

#endif
