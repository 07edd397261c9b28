// The About box: the program's name and version.
#ifndef TELVANE_INFO_ABOUT_BOX_H
#define TELVANE_INFO_ABOUT_BOX_H

#include <windows.h>

extern const char kAboutProduct[];
extern const char kAboutVersion[];

// Its dialog parameter is the module instance whose strings it shows.
INT_PTR CALLBACK AboutProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

#endif
