// The yardstick for Telvane's start-up: the smallest program of the same
// shape (a hidden modeless dialog from a template and a message loop).
#include <windows.h>

static INT_PTR CALLBACK MinimalDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && LOWORD(wParam) == 32771) {
        DestroyWindow(window);
    } else if (message == WM_DESTROY) {
        PostQuitMessage(0);
    }
    return FALSE;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HWND window = CreateDialogParamA(instance, MAKEINTRESOURCEA(1), nullptr, MinimalDialogProc, 0);
    MSG message;
    while (window != nullptr && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return 0;
}
