/*
 * Centres a window on the display, using the screen size read from a display information context.
 */
#include "ui/window_layout.h"

void CenterOnScreen(HWND window) {
    HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    const int screenWidth = GetDeviceCaps(screen, HORZRES);
    const int screenHeight = GetDeviceCaps(screen, VERTRES);
    DeleteDC(screen);
    RECT rect = {};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // A window larger than the screen gets a negative origin and overflows evenly on both sides.
    MoveWindow(window, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height, TRUE);
}
