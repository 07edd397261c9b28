// The User Service tab: adjustments, timeouts and image settings.
#ifndef TELVANE_SERVICE_USER_SERVICE_PAGE_H
#define TELVANE_SERVICE_USER_SERVICE_PAGE_H

#include <windows.h>

INT_PTR CALLBACK UserServicePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

#endif
