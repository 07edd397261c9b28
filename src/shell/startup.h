// Start-up, single instance and the one message loop.
#ifndef TELVANE_SHELL_STARTUP_H
#define TELVANE_SHELL_STARTUP_H

#include <windows.h>

// Name of the mutex by which a second copy sees the first.
extern const char kInstanceMutexName[];

// Runs the program: returns the process exit code (always 0).
int RunTelvane(HINSTANCE instance);

#endif
