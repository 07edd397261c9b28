// Placing windows on the screen.
#ifndef TELVANE_UI_WINDOW_LAYOUT_H
#define TELVANE_UI_WINDOW_LAYOUT_H

#include <windows.h>

// Moves the window to the middle of the display, keeping its size.
void CenterOnScreen(HWND window);

#endif
