// The command-line companion: one command per run against the printer, with
// the same device link, parsers and texts as the panel. Exit codes:
// 0 done, 2 usage, 3 no printer (or it cannot be opened), 4 no answer or no
// acknowledgement, 5 the report or metrics file could not be written, 6
// standard output could not be written; `check` answers with the monitoring
// plugins' 0 to 3.
#ifndef TELVANE_CLI_CLI_PROGRAM_H
#define TELVANE_CLI_CLI_PROGRAM_H

enum CliExit {
    CLI_DONE = 0,
    CLI_USAGE = 2,
    CLI_NO_PRINTER = 3,
    CLI_NO_ANSWER = 4,
    CLI_NOT_WRITTEN = 5,
    CLI_NOT_PRINTED = 6  // standard output could not be written
};

// Runs the command line's command; returns the process exit code. `moreHelp`
// (may be null) is printed after the usage text of --help.
int RunCli(int argc, const char* const* argv, const char* moreHelp);

#endif
