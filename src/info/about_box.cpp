/*
 * Runs the About dialog: at WM_INITDIALOG it centers the box, sets its title and Close button from
 * the string table of the instance passed as lParam, and fills in the fixed product name and
 * version.
 */
#include "info/about_box.h"

#include "resources/resource.h"
#include "ui/ui_text.h"
#include "ui/window_layout.h"

// The same in every language.
const char kAboutProduct[] = "Display Panel for Orvane 44C";
const char kAboutVersion[] = "V0.26";

static void InitAboutBox(HWND box, HINSTANCE instance) {
    CenterOnScreen(box);
    SetWindowTextById(instance, box, IDS_ABOUT);
    SetDlgItemTextA(box, IDC_ABOUT_PRODUCT, kAboutProduct);
    SetDlgItemTextA(box, IDC_ABOUT_VERSION, kAboutVersion);
    SetControlText(instance, box, IDC_ABOUT_CLOSE, IDS_CLOSE);
}

INT_PTR CALLBACK AboutProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitAboutBox(box, reinterpret_cast<HINSTANCE>(lParam));
            break;
        case WM_COMMAND:
            // Only the Close button ends the box; Enter and Esc do not.
            if (LOWORD(wParam) == IDC_ABOUT_CLOSE) {
                EndDialog(box, 0);
            }
            break;
        default:
            break;
    }
    // FALSE for every message, including WM_INITDIALOG, so the system does not set the initial
    // keyboard focus.
    return FALSE;
}
