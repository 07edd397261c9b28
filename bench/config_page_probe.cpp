// How long the configuration page takes to come up over the emulated
// printer, from pressing Display Configuration Page to the window shown:
// the 28 requests alone, the whole command, and, for scale, the About box
// opened in the same run. Run by bench/config_page.sh under Wine.
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "device/printer_connection.h"
#include "info/about_box.h"
#include "device/printer_readers.h"
#include "resources/resource.h"
#include "status/panel_page.h"
#include "shell/app_state.h"
#include "virtual_bus.h"

namespace {

// The state the probe drives: main fills in its instance and connects its page records, the panel
// dialog gets its panel, and TimeReaders opens its printer connection directly.
AppState g_state;
LARGE_INTEGER g_pressed;
// TimeModal sets this equal to g_pressed before each command. If the hook never stamps it, that
// measurement reads zero instead of a stale value.
LARGE_INTEGER g_shown;
// Global so WatchActivation can pass each event on through CallNextHookEx.
HHOOK g_hook;

// Ticks to microseconds. For example, 3,000 ticks at a frequency of 10,000,000 give 300 us.
double Microseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1e6 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// The moment a modal window is shown: it is activated, then closed at once.
LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        // The configuration page is told apart by its tab control. Any other window is taken for
        // the About box, and a window without that close button is left alone and leaves g_shown
        // unchanged.
        const int button =
            GetDlgItem(window, IDC_CONFIG_TAB) != nullptr ? IDC_CONFIG_CLOSE : IDC_ABOUT_CLOSE;
        if (GetDlgItem(window, button) != nullptr) {
            QueryPerformanceCounter(&g_shown);
            // Posted rather than sent, so the click is handled by the dialog's modal loop once it
            // runs. That ends the modal call in TimeModal.
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// For an even count this returns the upper of the two middle values: with 4 values, element 2.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The device work alone, with no window: open, read all info records, close.
double TimeReaders() {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    PrinterConnection* printer = &g_state.printer;
    SetPrinterTarget(printer);
    OpenPrinterDevice(printer);
    InfoRecords records = {};
    AllocateInfoRecords(&records, ALL_INFO_RECORDS);
    ReadInfoRecords(printer, records, ALL_INFO_RECORDS, nullptr, nullptr);
    FreeInfoRecords(&records);
    ClosePrinterDevice(printer);
    QueryPerformanceCounter(&end);
    return Microseconds(start, end);
}

// Both paths return only after the hook's posted close. The time taken runs from the press to the
// moment the hook saw the window, not to its closing.
double TimeModal(HWND page, int button) {
    QueryPerformanceCounter(&g_pressed);
    g_shown = g_pressed;
    if (button == IDC_PANEL_CONFIG_PAGE) {
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    } else {
        DialogBoxParamA(g_state.instance, MAKEINTRESOURCEA(IDD_ABOUT), page, AboutProc,
                        reinterpret_cast<LPARAM>(g_state.instance));
    }
    return Microseconds(g_pressed, g_shown);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? atoi(argv[1]) : 20;
    InitCommonControls();
    g_state.instance = GetModuleHandleA(nullptr);
    ConnectPageRecords(&g_state);
    HWND host = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 520, nullptr, nullptr,
                              g_state.instance, nullptr);
    HWND page = CreateDialogParamA(g_state.instance, MAKEINTRESOURCEA(IDD_PANEL), host,
                                   PanelPageProc, reinterpret_cast<LPARAM>(&g_state.panel));
    // A hook for this thread only; the modal dialogs run their loops on this thread.
    g_hook = SetWindowsHookExA(WH_CBT, WatchActivation, nullptr, GetCurrentThreadId());

    std::vector<double> readers, opening, about;
    for (int run = 0; run < runs; ++run) {
        readers.push_back(TimeReaders());
        opening.push_back(TimeModal(page, IDC_PANEL_CONFIG_PAGE));
        about.push_back(TimeModal(page, IDC_ABOUT_CLOSE));
    }
    // Each run asks the printer for the records twice, once in TimeReaders and once for the page,
    // so the total is divided by 2 * runs. For example, 1120 requests over 20 runs give 28.
    const int requests = EmulatedBus()->devices[0].firmware.requestsTotal / (2 * runs);
    printf("runs: %d, requests per opening: %d\n", runs, requests);
    printf("the %d requests and records alone: median %8.0f us\n", requests, Median(readers));
    printf("Display Configuration Page to shown: median %8.0f us\n", Median(opening));
    // A difference of two medians, not a median of differences, hence "about".
    printf("  of which the window work:          about  %8.0f us\n",
           Median(opening) - Median(readers));
    printf("About box to shown (for scale):      median %8.0f us\n", Median(about));
    UnhookWindowsHookEx(g_hook);
    DestroyWindow(page);
    DestroyWindow(host);
    return 0;
}
