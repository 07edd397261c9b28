// The Service Mode tab: warnings, temperatures, service counters and the
// part-replacement commands.
#ifndef TELVANE_SERVICE_SERVICE_MODE_PAGE_H
#define TELVANE_SERVICE_SERVICE_MODE_PAGE_H

#include <windows.h>

INT_PTR CALLBACK ServiceModePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

#endif
