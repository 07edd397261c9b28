// A tab control that hosts dialog pages: the panel window and the
// configuration page both use it. It inserts the tab items, creates each
// page as a child dialog of the tab control, shows one page at a time, makes
// room when a page is larger than the tab area, and lets the keyboard reach
// the pages.
#ifndef TELVANE_UI_TAB_HOST_H
#define TELVANE_UI_TAB_HOST_H

#include <windows.h>

// Inserts tab `index` with string `caption` and creates dialog `dialogId`
// of `instance` as a page of the tab control, placed inside it below the
// tabs, 5 pixels in, hidden. With a dialog procedure the page gets `record`
// as its parameter; without one it is made with neither. When the page's
// template is larger than that area, the tab control and its window grow
// first (the controls below and to the right of the tab control move with
// it) and the earlier pages are placed anew. Returns the page.
HWND AddTabPage(HINSTANCE instance, HWND tab, int dialogId, UINT caption, int index,
                DLGPROC procedure, void* record);

// Hides every page of `pages` (null entries are skipped), then shows the
// page at `index`, if there is one.
void ShowTabPage(const HWND* pages, int count, int index);

// The page of the tab control that is shown, or null.
HWND ShownTabPage(HWND tab);

#endif
