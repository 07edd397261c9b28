// Start-up as the user meets it: the real executables started as processes
// (one copy at a time, exit code 0, arguments ignored), and the main window
// created in-process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "executable_directory.h"
#include "printer_states.h"
#include "resources/resource.h"
#include "shell/app_state.h"
#include "shell/main_window.h"

namespace {

// Holds the process and thread handles from CreateProcessA; Release must be called once for each
// started program to close them.
struct Program {
    PROCESS_INFORMATION info;
};

bool Start(const char* exe, const char* arguments, Program* program) {
    // The path is quoted so that a directory name with spaces stays one argument; the arguments
    // follow after a space.
    std::string command = "\"" + ExecutableDirectory() + exe + "\"";
    if (arguments != nullptr) {
        command += " ";
        command += arguments;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    // CreateProcessA may write into its command line, which is why it gets the string's mutable
    // buffer rather than c_str().
    return CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &program->info) != FALSE;
}

// The result of a walk over all top-level windows: the last dialog found for the process and how
// many there were.
struct WindowSearch {
    DWORD processId;
    HWND found;
    int count;
};

BOOL CALLBACK CollectDialogWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    GetClassNameA(window, className, sizeof(className));
    // "#32770" is the system dialog class, used by the main window and by message boxes alike, so
    // a message box the program shows is found too.
    if (owner == search->processId && strcmp(className, "#32770") == 0) {
        search->found = window;
        search->count++;
    }
    // Returning TRUE keeps the walk going, so count covers every window of the process.
    return TRUE;
}

WindowSearch DialogWindowsOf(DWORD processId) {
    WindowSearch search = {processId, nullptr, 0};
    EnumWindows(CollectDialogWindow, reinterpret_cast<LPARAM>(&search));
    return search;
}

// The main window once the program's start-up has made it.
HWND WaitForMainWindow(const Program& program) {
    // Polls for up to ten seconds. The 20 ms wait on the process handle is the pause between
    // looks, and it also ends the search at once if the program exits without a window.
    for (int waited = 0; waited < 10000; waited += 20) {
        WindowSearch search = DialogWindowsOf(program.info.dwProcessId);
        if (search.found != nullptr) {
            return search.found;
        }
        if (WaitForSingleObject(program.info.hProcess, 20) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
    return nullptr;
}

DWORD WaitForExit(const Program& program, DWORD milliseconds) {
    if (WaitForSingleObject(program.info.hProcess, milliseconds) != WAIT_OBJECT_0) {
        // STILL_ACTIVE stands for "not yet exited", the same value GetExitCodeProcess reports for
        // a running process.
        return STILL_ACTIVE;
    }
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(program.info.hProcess, &code);
    return code;
}

void Release(Program* program) {
    // A program still running after a failed check is ended here, so no copy is left behind to
    // make the next start a second copy.
    if (WaitForSingleObject(program->info.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(program->info.hProcess, 1);
    }
    CloseHandle(program->info.hThread);
    CloseHandle(program->info.hProcess);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // The <= keeps the part after the last newline: "a\nb" gives "a" and "b", "a\n" gives "a" and
    // "", and an empty text gives one empty line.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void ExitThroughTrayMenuCommand(HWND mainWindow) {
    // Posts the same command the tray menu's exit item sends, so the program ends by its normal
    // path.
    PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0), 0);
}

class Executable : public ::testing::TestWithParam<const char*> {};

TEST_P(Executable, StartsHiddenAndEndsWithExitCodeZeroOnExit) {
    Program program;
    ASSERT_TRUE(Start(GetParam(), nullptr, &program));
    HWND window = WaitForMainWindow(program);
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(IsWindowVisible(window));
    // Exactly one dialog: no message box next to the main window.
    EXPECT_EQ(1, DialogWindowsOf(program.info.dwProcessId).count);

    // Closing only hides: the program keeps running.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_MAIN_CLOSE, 0), 0);
    // Neither the Close button nor WM_CLOSE ends the program; if it has not exited after 300 ms it
    // counts as still running.
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(static_cast<DWORD>(STILL_ACTIVE), WaitForExit(program, 300));

    ExitThroughTrayMenuCommand(window);
    // Only the exit command ends the program, and it exits with code 0.
    EXPECT_EQ(0u, WaitForExit(program, 5000));
    Release(&program);
}

TEST_P(Executable, SecondCopyEndsAtOnceWithoutAWindowAndTheFirstRunsOn) {
    Program first;
    ASSERT_TRUE(Start(GetParam(), nullptr, &first));
    HWND window = WaitForMainWindow(first);
    ASSERT_NE(nullptr, window);

    const char* argumentSets[] = {nullptr, "/service TRWQPLX --panel"};
    for (const char* arguments : argumentSets) {
        Program second;
        ASSERT_TRUE(Start(GetParam(), arguments, &second));
        // The second copy exits with 0 whether it is started plain or with switches.
        EXPECT_EQ(0u, WaitForExit(second, 1000)) << (arguments ? arguments : "no arguments");
        Release(&second);
    }
    // The first copy is untouched and still has its one window.
    EXPECT_EQ(static_cast<DWORD>(STILL_ACTIVE), WaitForExit(first, 0));
    EXPECT_EQ(1, DialogWindowsOf(first.info.dwProcessId).count);

    ExitThroughTrayMenuCommand(window);
    EXPECT_EQ(0u, WaitForExit(first, 5000));
    Release(&first);

    // Once the first copy is gone, a new one starts normally; its arguments
    // change nothing.
    Program next;
    ASSERT_TRUE(Start(GetParam(), "/service TRWQPLX", &next));
    HWND nextWindow = WaitForMainWindow(next);
    ASSERT_NE(nullptr, nextWindow);
    EXPECT_FALSE(IsWindowVisible(nextWindow));
    ExitThroughTrayMenuCommand(nextWindow);
    EXPECT_EQ(0u, WaitForExit(next, 5000));
    Release(&next);
}

INSTANTIATE_TEST_SUITE_P(Program, Executable,
                         ::testing::Values("telvane-emulated.exe", "telvane.exe"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Names the test cases by index; the first executable is the emulated
                             // build.
                             return info.index == 0 ? std::string("Emulated")
                                                    : std::string("SystemDriver");
                         });

TEST(PrinterSwitch, UnknownStateIsToldWithTheKnownNamesAndEndsWithTwo) {
    Program program;
    // An unknown printer state makes the emulated build show a message box instead of the main
    // window, and WaitForMainWindow finds that box because it is also a dialog.
    ASSERT_TRUE(Start("telvane-emulated.exe", "/printer:on-fire", &program));
    HWND box = WaitForMainWindow(program);
    ASSERT_NE(nullptr, box);
    // The box's text is set once the box is made: read it when it is there.
    std::string told;
    // Polls for up to three seconds; SMTO_ABORTIFHUNG with a 500 ms limit keeps a stuck program
    // from blocking the test.
    for (int waited = 0; waited < 3000 && told.empty(); waited += 20) {
        char text[2048] = {};
        // 0xFFFF is the id of a message box's text control.
        SendMessageTimeoutA(GetDlgItem(box, 0xFFFF), WM_GETTEXT, sizeof(text),
                            reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 500, nullptr);
        told = text;
        if (told.empty()) {
            Sleep(20);
        }
    }
    EXPECT_NE(std::string::npos, told.find("\"on-fire\"")) << told;
    // Below a blank line, one state a line, "name: what it shows"; the last
    // line ends the text.
    const char* const kNames[] = {"default",   "healthy",    "toner-low",    "toner-out",
                                  "jammed",    "cover-open", "service-call", "variant2",
                                  "unplugged", "silent",     "hung",         "stubborn"};
    const size_t kLongestLine = 46;  // characters: Wine's box wraps at about 300 pixels
    // kNames needs one name for each printer state, in the order of kPrinterStates.
    ASSERT_EQ(static_cast<size_t>(PRINTER_STATE_COUNT), sizeof kNames / sizeof kNames[0]);
    // The list starts after the last blank line, so the list itself cannot contain a blank line.
    const size_t listStart = told.rfind("\n\n");
    ASSERT_NE(std::string::npos, listStart) << told;
    // This yields exactly one line per state only if the text has no trailing newline, because a
    // final "\n" would add an empty line.
    const std::vector<std::string> lines = Lines(told.substr(listStart + 2));
    ASSERT_EQ(static_cast<size_t>(PRINTER_STATE_COUNT), lines.size()) << told;
    for (int i = 0; i < PRINTER_STATE_COUNT; ++i) {
        EXPECT_EQ(std::string(kNames[i]) + ": " + kPrinterStates[i].shows, lines[i]);
    }
    // No line is wrapped: each is short, and no wider in the box's font than
    // the box's text, which the box makes as wide as its widest line up to
    // its limit, wrapping beyond it.
    RECT textArea = {};
    ASSERT_TRUE(GetClientRect(GetDlgItem(box, 0xFFFF), &textArea));
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    // The text is measured in the system message font, the font a message box uses.
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Every line of the whole text is checked, the heading as well as the list.
    for (const std::string& line : Lines(told)) {
        EXPECT_LE(line.size(), kLongestLine) << line;
        SIZE extent = {};
        GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &extent);
        // A line no wider than the text control's client area has not been wrapped.
        EXPECT_LE(extent.cx, textArea.right) << line;
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    // Closing the box ends the program with exit code 2.
    EXPECT_EQ(2u, WaitForExit(program, 5000));
    Release(&program);

    // A known state starts the program as usual; the real program ignores
    // the switch altogether.
    for (const char* exe : {"telvane-emulated.exe", "telvane.exe"}) {
        ASSERT_TRUE(Start(exe, "/printer:jammed", &program));
        HWND window = WaitForMainWindow(program);
        ASSERT_NE(nullptr, window) << exe;
        EXPECT_FALSE(IsWindowVisible(window)) << exe;
        ExitThroughTrayMenuCommand(window);
        EXPECT_EQ(0u, WaitForExit(program, 5000)) << exe;
        Release(&program);
    }
    ASSERT_TRUE(Start("telvane.exe", "/printer:on-fire", &program));
    HWND window = WaitForMainWindow(program);
    ASSERT_NE(nullptr, window);
    // The system-driver build ignores /printer, so even an unknown state gives the main window
    // with its tab control.
    EXPECT_NE(nullptr, GetDlgItem(window, IDC_MAIN_TAB)) << "the main window, not a message";
    ExitThroughTrayMenuCommand(window);
    EXPECT_EQ(0u, WaitForExit(program, 5000));
    Release(&program);
}

TEST(MainWindow, KeepsTheAppStateStartsHiddenAndQuitsWithZeroWhenDestroyed) {
    // Static so that the state outlives the window, which keeps a pointer to it, as AppStateOf
    // shows.
    static AppState state;
    // Zeroed first so that nothing from an earlier run in the same process is left in it.
    ZeroMemory(&state, sizeof(state));
    state.instance = GetModuleHandleA(nullptr);
    HWND window = CreateMainWindow(&state);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(&state, AppStateOf(window));
    EXPECT_FALSE(IsWindowVisible(window));
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    // WS_CAPTION has two bits, border and title, so the masked value must equal the whole of it.
    EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_CHILD);

    state.panelShown = 1;
    // IDM_EXIT destroys the window and clears panelShown.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(0, state.panelShown);
    MSG message;
    // The exit must post WM_QUIT with 0. Removing that message here keeps it from ending some
    // later message loop in this process.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, message.wParam);
}

}  // namespace
