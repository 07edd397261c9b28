// Process entry of telvane-cli.exe, the command-line companion for a real
// printer.
#include "cli/cli_program.h"

int main(int argc, char** argv) {
    return RunCli(argc, argv, nullptr);  // no named printer states here
}
