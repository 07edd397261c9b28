// The report file as the user saves it from the configuration page: the
// bytes written for a known printer, saving twice, a file that cannot be
// replaced, cancelling, and the real save dialog driven like a user.
#include "panel_fixture.h"

#include <stdio.h>

#include "model/config_items.h"
#include "info/report_file.h"

namespace {

// The report of the emulated printer as it starts, written by hand from the
// report's table: English labels, the values the page shows.
const char kHealthyReport[] =
    "[- Supplies Status -]\r\n"
    "Toner Cartridge Cyan=Ready, 64%, Standard\r\n"
    "Toner Cartridge Magenta=Ready, 71%, Standard\r\n"
    "Toner Cartridge Yellow=, 58%, -\r\n"
    "Toner Cartridge Black=Low, 9%, High\r\n"
    "Imaging Cartridge=Low, 11%\r\n"
    "\r\n"
    "[Normalized Total Faces Counter]\r\n"
    "Color Faces Printed=8530\r\n"
    "Monochrome Faces Printed=5190\r\n"
    "Total=13720\r\n"
    "\r\n"
    "[Normalized Coverage Information]\r\n"
    "Color=18\r\n"
    "Monochrome=7\r\n"
    "\r\n"
    "[<Current Toner Cartridge Coverage>]\r\n"
    "Average % Cyan=6%\r\n"
    "Average % Magenta=5%\r\n"
    "Average % Yellow=7%\r\n"
    "Average % Black=9%\r\n"
    "\r\n"
    "[<Last Job>]\r\n"
    "Average % Cyan=4%\r\n"
    "Average % Magenta=3%\r\n"
    "Average % Yellow=5%\r\n"
    "Average % Black=11%\r\n"
    "\r\n"
    "[- Counter -]\r\n"
    "Total Faces Counter:=13539\r\n"
    "Color Faces=8412\r\n"
    "Monochrome Faces=5127\r\n"
    "\r\n"
    "[Sheets Printed by Paper Tray]\r\n"
    "Tray1=12266\r\n"
    "\r\n"
    "[Replacement]\r\n"
    "Replacement=3/2/3/1/1/0/0/0/1/0/0/0/0/0\r\n"
    "\r\n"
    "[Application Counter]\r\n"
    "Application Counter=412/96/1284/37/5/0/0/18/0/0\r\n"
    "\r\n"
    "[Sheets Printed by Paper Size]\r\n"
    "A4=9120\r\n"
    "B5(JIS)=214\r\n"
    "A5=388\r\n"
    "Legal=96\r\n"
    "Letter=2305\r\n"
    "Others=143\r\n"
    "\r\n"
    "[Sheets Printed by Paper Type]\r\n"
    "Plain Paper=11302\r\n"
    "Thick1=412\r\n"
    "Thick2=97\r\n"
    "Envelope=156\r\n"
    "Letterhead=181\r\n"
    "Postcard=64\r\n"
    "Labels=54\r\n"
    "\r\n"
    "[- Machine Setting -]\r\n"
    "Serial Number=OR44C7F3A01284\r\n"
    "Energy Save Mode (min)=30\r\n"
    "Auto Continue=On\r\n"
    "Toner Out Stop=On\r\n"
    "Toner Low Message=On\r\n"
    "\r\n"
    "[- Firmware Version -]\r\n"
    "Engine=E1.07\r\n"
    "Boot code=B1.02\r\n"
    "Controller=V2.10.3\r\n"
    "\r\n"
    "[Top Adjustment]\r\n"
    "Plain Paper=-3\r\n"
    "Thick Paper=0\r\n"
    "Envelope=0\r\n"
    "\r\n"
    "[Left Adjustment]\r\n"
    "Tray1 (Simplex Side)=0\r\n"
    "[Image Adj Param]\r\n"
    "Image Adj Param=0\r\n"
    "[Transfer Power]\r\n"
    "Plain Paper=0\r\n"
    "Thick1=0\r\n"
    "Thick2=0\r\n"
    "Envelope=1\r\n"
    "Postcard=-5\r\n"
    "Labels=0\r\n"
    "\r\n";

std::string ReadFile(const std::string& path) {
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    // "<missing>" instead of an empty string makes a failed comparison show plainly that the file
    // was never written.
    if (file == nullptr) {
        return "<missing>";
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) {
        bytes.append(buffer, n);
    }
    fclose(file);
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    // ASSERT_NE returns from this void helper on failure, so nothing is written to a null file.
    ASSERT_NE(nullptr, file);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

// Counts regular files only; directories, including the "." and ".." entries, are skipped.
int FilesIn(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    int count = 0;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                ++count;
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return count;
}

// The file name box of the system's save dialog.
HWND FileNameBox(HWND dialog) {
    // The edit-box id is tried first, then the combo-box id. Null tells PressSave the dialog is
    // not a save dialog.
    for (int id : {0x480, 0x47c}) {  // edt1, cmb13
        if (HWND box = GetDlgItem(dialog, id)) {
            return box;
        }
    }
    return nullptr;
}

// Each test gets its own folder under the temp path, named with the process id and tick count, and
// a REPORT.INI target inside it.
class ReportFile : public PanelTab {
protected:
    void SetUp() override {
        PanelTab::SetUp();
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "telvane-report-" + std::to_string(GetCurrentProcessId()) +
                 "-" + std::to_string(GetTickCount());
        CreateDirectoryA(folder.c_str(), nullptr);
        target = folder + "\\REPORT.INI";
        firmware->state.tonerState[TONER_Y] = 7;  // an empty status starts its value with ", "
        // kHealthyReport's Yellow line and its adjustment entries are written against these
        // values, not the emulator's start values.
        firmware->state.tonerType[TONER_Y] = 99;
        firmware->state.adjTopPlain = 12;
        firmware->state.adjTransEnvelope = 9;
        firmware->state.adjTransPostcard = 3;
    }
    void TearDown() override {
        // Read-only is cleared first because DeleteFileA fails on a read-only file; the folder can
        // then be removed once it is empty.
        SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(target.c_str());
        RemoveDirectoryA(folder.c_str());
        PanelTab::TearDown();
    }

    // Opens the configuration page; `steps` runs inside it, then it closes.
    void WithPage(std::function<void(HWND)> steps) {
        PressAndAnswer(IDC_PANEL_CONFIG_PAGE, [&](HWND window) {
            steps(window);
            PressButton(window, IDC_CONFIG_CLOSE);
        });
    }

    // Presses Save and answers what comes up, as the user would: the save
    // dialog gets `typed` (or is cancelled when empty), an overwrite question
    // gets Yes, a message box is read and closed.
    void PressSave(HWND window, const std::string& typed) {
        // Reset so each press reports only the dialogs it caused itself.
        proposed.clear();
        messages.clear();
        askedToReplace = false;
        ModalWatch watch(
            [&](HWND dialog, const std::string& className) {
                // Only standard dialogs of class #32770 are answered, and never the configuration
                // page itself.
                if (className != "#32770" || dialog == window) {
                    return;
                }
                if (HWND box = FileNameBox(dialog)) {
                    // Only the first sight of the save dialog records the proposed name and
                    // answers it; later callbacks for the same dialog do nothing.
                    if (proposed.empty()) {
                        proposed = WindowText(box);
                        if (typed.empty()) {
                            PressButton(dialog, IDCANCEL);
                        } else {
                            SetWindowTextA(box, typed.c_str());
                            // Posted rather than sent, so this callback returns before the dialog
                            // acts on OK.
                            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                        }
                    }
                    return;
                }
                // Any other dialog is read as a message box. One offering Yes is the replace
                // question and gets Yes; every other box is closed with OK.
                const SeenBox seen = ReadMessageBox(dialog);
                messages.push_back(seen.text);
                for (int button : seen.buttons) {
                    if (button == IDYES) {
                        askedToReplace = true;
                        PressButton(dialog, IDYES);
                        return;
                    }
                }
                PressButton(dialog, IDOK);
            },
            {host, page, window});
        // Sent, so it returns only after the whole save, with every dialog it raises, has
        // finished.
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_CONFIG_SAVE, BN_CLICKED), 0);
    }

    std::string folder;
    std::string target;
    std::string proposed;
    std::vector<std::string> messages;
    bool askedToReplace = false;  // the save dialog asked Yes or No
};

TEST_F(ReportFile, SavedThroughTheDialogTheFileHoldsWhatThePageShows) {
    WithPage([&](HWND window) {
        PressSave(window, target);
        // The proposal is the serial number with .INI added.
        EXPECT_EQ("OR44C7F3A01284.INI", proposed);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(kHealthyReport, ReadFile(target));
        EXPECT_FALSE(askedToReplace) << "a new file needs no question";
        EXPECT_TRUE(IsWindowVisible(window)) << "the page stays open after saving";

        // Again over the same name: the user is asked before the file is
        // replaced, answers Yes, and the file holds each entry once.
        PressSave(window, target);
        EXPECT_TRUE(askedToReplace) << "saving over a report asks first";
        EXPECT_EQ(1u, messages.size()) << "the question, and no other message";
        EXPECT_EQ(kHealthyReport, ReadFile(target));
        // After a replace, only the report remains in the folder.
        EXPECT_EQ(1, FilesIn(folder)) << "no temporary file is left behind";
    });
}

TEST_F(ReportFile, NameWithoutExtensionGetsINI) {
    // A name without an extension is saved with .INI added. It is deleted here because TearDown
    // removes only target.
    WithPage([&](HWND window) { PressSave(window, folder + "\\today"); });
    EXPECT_EQ(kHealthyReport, ReadFile(folder + "\\today.INI"));
    DeleteFileA((folder + "\\today.INI").c_str());
}

TEST_F(ReportFile, CancellingWritesNothing) {
    WriteFile(target, "old report");
    WithPage([&](HWND window) { PressSave(window, ""); });
    // Cancelling leaves an existing file untouched and shows no message.
    EXPECT_EQ("old report", ReadFile(target));
    EXPECT_EQ(1, FilesIn(folder));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportFile, ReadOnlyReportIsKeptByteForByteAndTheUserIsTold) {
    WriteFile(target, "[old]\r\nkept=1\r\n");
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
    WithPage([&](HWND window) { PressSave(window, target); });
    // The read-only file keeps its bytes, and the last message tells the user the save failed.
    EXPECT_EQ("[old]\r\nkept=1\r\n", ReadFile(target));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ("The report could not be saved.", messages.back());
    EXPECT_EQ(1, FilesIn(folder));
}

TEST_F(ReportFile, SavingIntoAMissingFolderFails) {
    WithPage([&](HWND) {
        // Called directly inside the page, where the records are loaded. The call must return
        // false and create nothing in the folder.
        EXPECT_FALSE(SaveConfigReport(&state.config, (folder + "\\gone\\REPORT.INI").c_str()));
    });
    EXPECT_EQ(0, FilesIn(folder));
}

TEST_F(ReportFile, ProposalFollowsTheSerialNumber) {
    const std::vector<std::pair<const char*, const char*>> serials = {
        {"", ".INI"}, {"1234", "1234.INI"}, {"..\\x/y", ".._x_y.INI"}};
    for (const auto& serial : serials) {
        // snprintf cuts any serial that is too long to fit the firmware's field.
        snprintf(firmware->state.serial, sizeof(firmware->state.serial), "%s", serial.first);
        WithPage([&](HWND window) { PressSave(window, ""); });
        EXPECT_EQ(serial.second, proposed) << serial.first;
    }
}

}  // namespace
