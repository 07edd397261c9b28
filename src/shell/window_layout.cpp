/*
 * Places windows: it centres one on the display and builds dialog pages that sit inside a tab
 * control's area, below its row of tabs.
 */
#include "shell/window_layout.h"

#include <commctrl.h>

void CenterOnScreen(HWND window) {
    // The information context is only needed to read the display's pixel size, so it is deleted as
    // soon as that is read.
    HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    const int screenWidth = GetDeviceCaps(screen, HORZRES);
    const int screenHeight = GetDeviceCaps(screen, VERTRES);
    DeleteDC(screen);
    RECT rect;
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Example: a window 400 pixels wide on a 1024-pixel screen gets x = (1024 - 400) / 2 = 312.
    MoveWindow(window, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height, TRUE);
}

HWND AddTabPage(AppState* state, HWND tab, int dialogId, const char* text, int index,
                DLGPROC procedure) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text);
    SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));

    RECT client;
    GetClientRect(tab, &client);
    RECT first = {};
    SendMessageA(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // The header height of tab 0 is used for every page, so each page starts below the tab row; a
    // 5-pixel margin is left on all sides.
    const int itemHeight = first.bottom - first.top;

    HWND page =
        procedure != nullptr
            ? CreateDialogParamA(state->instance, MAKEINTRESOURCEA(dialogId), tab, procedure,
                                 reinterpret_cast<LPARAM>(state))
            : CreateDialogParamA(state->instance, MAKEINTRESOURCEA(dialogId), tab, nullptr, 0);
    MoveWindow(page, client.left + 5, client.top + itemHeight + 5, client.right - client.left - 10,
               client.bottom - client.top - itemHeight - 10, TRUE);
    ShowWindow(page, SW_HIDE);
    return page;
}
