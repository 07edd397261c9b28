// The Panel tab's commands as a user gives them: the requests the emulated
// printer receives, in order, and the message the user reads.
#include "panel_fixture.h"

#include "device/device_platform.h"
#include "device/printer_readers.h"

namespace {

// The exact texts of the tab's message boxes, compared byte for byte with what the box shows, so
// any change of wording in the tab must be made here too.
const char kSent[] = "Command is sent successfully";
const char kFailed[] = "Send command to F/W is failed";
const char kOpenFailed[] = "Open USB is failed";
const char kDefaultsSent[] = "Send Set Default command to machine successfully";

// A newly created tab, before any press, is checked for every labelled control's text, the initial
// radio states, the four energy-save entries and the absence of any printer request.
TEST_F(PanelTab, FreshTabShowsItsTextsAndDefaults) {
    // Pairs of control id and expected text; the id is streamed on a mismatch so the failing
    // control can be found.
    const std::vector<std::pair<int, const char*>> texts = {
        {IDC_PANEL_STATUS_GROUP, "Telvane"},
        {IDC_PANEL_STATUS, "Status"},
        {IDC_PANEL_CONFIG_PAGE, "Display Configuration Page"},
        {IDC_PANEL_ROTATE_TONER, "Rotate Toner"},
        {IDC_PANEL_CHANGE_TONER, "Change Toner"},
        {IDC_PANEL_EJECT_TONER, "Eject All Toner"},
        {IDC_PANEL_CLEAN_UP, "P/H Clean Up"},
        {IDC_PANEL_CLEAN_UP_NOTE, "Supporting Button for P/H Clean Up"},
        {IDC_PANEL_SETTINGS_GROUP, "Set Default"},
        {IDC_PANEL_APPLY, "Apply"},
        {IDC_PANEL_TONER_LOW_LABEL, "Toner Low Message"},
        {IDC_PANEL_TONER_LOW_ON, "On"},
        {IDC_PANEL_TONER_LOW_OFF, "Off"},
        {IDC_PANEL_TONER_OUT_LABEL, "Toner Out Stop"},
        {IDC_PANEL_ENERGY_SAVE_LABEL, "Energy Save Time"},
        {IDC_PANEL_AUTO_CONTINUE_LABEL, "Auto Continue"},
        {IDC_PANEL_AUTO_CONTINUE_OFF, "Off"},
        {IDC_PANEL_CALIBRATION_GROUP, "Calibration"},
        {IDC_PANEL_CALIBRATION_START, "Start"},
    };
    for (const auto& text : texts) {
        EXPECT_EQ(text.second, ControlText(page, text.first)) << text.first;
    }
    // Each On/Off pair starts with exactly one side checked, and the rotate choice starts on
    // change rather than eject.
    const std::vector<std::pair<int, UINT>> checks = {
        {IDC_PANEL_TONER_LOW_ON, BST_CHECKED},       {IDC_PANEL_TONER_LOW_OFF, BST_UNCHECKED},
        {IDC_PANEL_CHANGE_TONER, BST_CHECKED},       {IDC_PANEL_EJECT_TONER, BST_UNCHECKED},
        {IDC_PANEL_TONER_OUT_ON, BST_CHECKED},       {IDC_PANEL_TONER_OUT_OFF, BST_UNCHECKED},
        {IDC_PANEL_AUTO_CONTINUE_ON, BST_UNCHECKED}, {IDC_PANEL_AUTO_CONTINUE_OFF, BST_CHECKED},
    };
    for (const auto& check : checks) {
        EXPECT_EQ(check.second, IsDlgButtonChecked(page, check.first)) << check.first;
    }
    HWND list = GetDlgItem(page, IDC_PANEL_ENERGY_SAVE);
    // ASSERT rather than EXPECT because the loop below reads exactly four items by index.
    ASSERT_EQ(4, SendMessageA(list, CB_GETCOUNT, 0, 0));
    // Each entry's shown text and its item data hold the same number of minutes.
    const std::vector<std::pair<std::string, int>> items = {
        {"5", 5}, {"15", 15}, {"30", 30}, {"60", 60}};
    for (int i = 0; i < 4; ++i) {
        char text[32] = {};
        SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(items[i].first, text);
        EXPECT_EQ(items[i].second, SendMessageA(list, CB_GETITEMDATA, i, 0));
    }
    // Index 2 is the 30-minute entry, which is why a default Apply sends 7680 for the energy
    // setting.
    EXPECT_EQ(2, SendMessageA(list, CB_GETCURSEL, 0, 0));
    EXPECT_EQ("30", WindowText(list));
    // requestsTotal counts every request the firmware got, so zero means building the tab opened
    // no conversation with the printer.
    EXPECT_EQ(0, firmware->requestsTotal);
}

TEST_F(PanelTab, ApplyWithTheDefaultsSendsTheFourSettingsInOrder) {
    // The firmware starts opposite to the controls' defaults, so the checks after Apply show the
    // values really changed.
    firmware->state.tonerLowMessage = 0;
    firmware->state.autoContinue = 1;
    for (int press = 0; press < 2; ++press) {  // the tab keeps no memory of it
        // The log is cleared before each press so the second press must produce the same four
        // requests on its own.
        FirmwareClearLog(firmware);
        EXPECT_EQ(std::vector<std::string>{kDefaultsSent}, Texts(PressAndAnswer(IDC_PANEL_APPLY)));
        // Order is fixed. On/Off choices travel as 256 or 0, and the minutes as minutes × 256, so
        // the default 30 becomes 30 × 256 = 7680.
        EXPECT_EQ((Requests{{19, 256}, {15, 256}, {16, 7680}, {17, 0}}), Received(firmware));
        // Every settings request carries a four-byte payload.
        for (int i = 0; i < firmware->logCount; ++i) {
            EXPECT_EQ(4, firmware->log[i].length);
        }
    }
    EXPECT_EQ(1, firmware->state.tonerLowMessage);
    EXPECT_EQ(30, firmware->state.energySaveMinutes);
    EXPECT_EQ(0, firmware->state.autoContinue);
    // The handle count is read after both presses, so each Apply must close what it opened.
    EXPECT_EQ(0, BusOpenHandles(bus)) << "the printer is closed after the command";
}

TEST_F(PanelTab, ApplySendsWhatTheControlsShow) {
    // Every choice is moved off its default. On/Off values swap between 256 and 0, and entry 3 (60
    // minutes) gives 60 × 256 = 15360.
    Check(IDC_PANEL_TONER_LOW_OFF);
    Check(IDC_PANEL_TONER_OUT_OFF);
    Check(IDC_PANEL_AUTO_CONTINUE_ON);
    SendDlgItemMessageA(page, IDC_PANEL_ENERGY_SAVE, CB_SETCURSEL, 3, 0);
    EXPECT_EQ(std::vector<std::string>{kDefaultsSent}, Texts(PressAndAnswer(IDC_PANEL_APPLY)));
    EXPECT_EQ((Requests{{19, 0}, {15, 0}, {16, 15360}, {17, 256}}), Received(firmware));

    // Only the energy entry changes now. Entry 0 is 5 minutes, so the third request carries 5 ×
    // 256 = 1280.
    FirmwareClearLog(firmware);
    SendDlgItemMessageA(page, IDC_PANEL_ENERGY_SAVE, CB_SETCURSEL, 0, 0);
    PressAndAnswer(IDC_PANEL_APPLY);
    EXPECT_EQ(1280, Received(firmware)[2].second);
}

TEST_F(PanelTab, ApplyWithOneSettingRefusedStillSendsAllFourAndShows25) {
    // No reply to the third request in order, yet the fourth is still sent and one failure message
    // replaces the success text.
    FirmwareInjectNoReply(firmware, 16);
    EXPECT_EQ(std::vector<std::string>{kFailed}, Texts(PressAndAnswer(IDC_PANEL_APPLY)));
    EXPECT_EQ((Requests{{19, 256}, {15, 256}, {16, 7680}, {17, 0}}), Received(firmware));

    // Faults and log are both cleared so the second case starts from an emulator with no rules and
    // no entries.
    FirmwareClearFaults(firmware);
    FirmwareClearLog(firmware);
    // A wrong reply to the first request still lets all four requests go out.
    FirmwareInjectReply(firmware, 19, "NG", 2);
    EXPECT_EQ(std::vector<std::string>{kFailed}, Texts(PressAndAnswer(IDC_PANEL_APPLY)));
    EXPECT_EQ(4, firmware->logCount);
}

// One row per button that sends a single request: the button, an optional radio to click first,
// the request and value expected, and the success text.
struct OneShot {
    const char* name;
    int button;
    int choice;  // radio button clicked first, or 0
    int request;
    int value;
    const char* success;
};

TEST_F(PanelTab, EachOneShotCommandSendsItsRequestAndTellsTheOutcome) {
    const OneShot commands[] = {
        {"change toner", IDC_PANEL_ROTATE_TONER, 0, 14, 0, kSent},
        {"eject all toner", IDC_PANEL_ROTATE_TONER, IDC_PANEL_EJECT_TONER, 14, 256, kSent},
        {"change toner again", IDC_PANEL_ROTATE_TONER, IDC_PANEL_CHANGE_TONER, 14, 0, kSent},
        {"clean up", IDC_PANEL_CLEAN_UP, 0, 14, 512, kSent},
        {"calibration", IDC_PANEL_CALIBRATION_START, 0, 18, 0,
         "Send Calibration command to machine successfully"},
    };
    for (const OneShot& command : commands) {
        SCOPED_TRACE(command.name);
        // The radio choice persists across rows, so the third row must check change again after
        // the second left eject checked.
        if (command.choice != 0) {
            Check(command.choice);
        }
        // Each command is pressed once with a normal reply and once with its reply replaced, so
        // both messages come from the same button.
        for (bool refused : {false, true}) {
            FirmwareClearFaults(firmware);
            FirmwareClearLog(firmware);
            if (refused) {
                // A three-byte reply to the command's request makes the tab show the failure text
                // instead of the success text.
                FirmwareInjectReply(firmware, command.request, "OKX", 3);
            }
            const std::vector<SeenBox> boxes = PressAndAnswer(command.button);
            // ASSERT because boxes[0] is read below.
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(refused ? kFailed : command.success, boxes[0].text);
            EXPECT_EQ("", boxes[0].caption);
            // The box belongs to the host window, has an empty caption and offers only OK.
            EXPECT_EQ(host, boxes[0].owner);
            EXPECT_EQ(std::vector<int>{IDOK}, boxes[0].buttons);
            EXPECT_EQ((Requests{{command.request, command.value}}), Received(firmware));
            EXPECT_EQ(4, firmware->log[0].length);
            // The printer is closed after each command, whether it was accepted or refused.
            EXPECT_EQ(0, BusOpenHandles(bus));
        }
    }
    EXPECT_EQ(2, firmware->state.ejectTonerCount + firmware->state.cleanUpCount);
}

// With no printer to open, each button fails at the open step, so only the open-failure text
// appears.
TEST_F(PanelTab, EveryCommandWithThePrinterUnpluggedShows26AndSendsNothing) {
    BusReset(bus);
    for (int button : {IDC_PANEL_STATUS, IDC_PANEL_CONFIG_PAGE, IDC_PANEL_ROTATE_TONER,
                       IDC_PANEL_CLEAN_UP, IDC_PANEL_CALIBRATION_START, IDC_PANEL_APPLY}) {
        EXPECT_EQ(std::vector<std::string>{kOpenFailed}, Texts(PressAndAnswer(button))) << button;
    }
    // No configuration window was created and no record was allocated.
    EXPECT_EQ(0, configWindowsSeen);
    EXPECT_EQ(nullptr, state.config.records.supplies);
}

TEST_F(PanelTab, ConfigurationPageReadsEverythingKeepsThePrinterOpenAndFreesTheRecords) {
    int handlesWhileShown = -1;
    bool allRecordsWhileShown = false;
    // The callback runs while the page is shown, so the values sampled here describe the open
    // page.
    const std::vector<SeenBox> boxes = PressAndAnswer(IDC_PANEL_CONFIG_PAGE, [&](HWND window) {
        // Expected to be 2 below while the page is up, and 0 once it has closed.
        handlesWhileShown = BusOpenHandles(bus);
        allRecordsWhileShown = state.config.records.supplies && state.config.records.counters &&
                               state.config.records.machine && state.config.records.adjustments &&
                               state.config.records.replacement && state.config.records.application;
        EXPECT_EQ(host, GetWindow(window, GW_OWNER));
        PressButton(window, IDC_CONFIG_CLOSE);
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(1, configWindowsSeen);
    // Four reads of request 13 with values 0x0100 to 0x0400, then requests 55 through 78 with
    // value 0: 4 + 24 = 28 requests.
    Requests expected = {{13, 0x0100}, {13, 0x0200}, {13, 0x0300}, {13, 0x0400}};
    for (int request = 55; request <= 78; ++request) {
        expected.emplace_back(request, 0);
    }
    EXPECT_EQ(expected, Received(firmware));
    for (int i = 0; i < firmware->logCount; ++i) {
        // The four request-13 reads move 1024 bytes each, and every later request moves 4.
        EXPECT_EQ(i < 4 ? 1024 : 4, firmware->log[i].length) << i;
    }
    EXPECT_EQ(2, handlesWhileShown);
    EXPECT_TRUE(allRecordsWhileShown);
    // Closing the page releases the printer and resets every record pointer to null.
    EXPECT_EQ(0, BusOpenHandles(bus));
    EXPECT_EQ(nullptr, state.config.records.supplies);
    EXPECT_EQ(nullptr, state.config.records.counters);
    EXPECT_EQ(nullptr, state.config.records.machine);
    EXPECT_EQ(nullptr, state.config.records.adjustments);
    EXPECT_EQ(nullptr, state.config.records.replacement);
    EXPECT_EQ(nullptr, state.config.records.application);
}

TEST_F(PanelTab, StatusKeepsRotatingBehindTheConfigurationPage) {
    // Status is pressed first so there is something to rotate; three statuses are required.
    PressAndAnswer(IDC_PANEL_STATUS);
    ASSERT_EQ(3, state.panel.status.statusCount);
    int ticksSeen = 0;
    PressAndAnswer(IDC_PANEL_CONFIG_PAGE, [&](HWND window) {
        // The real one-second timer, delivered by the page's own modal loop.
        const int32_t before = state.panel.status.statusIndex;
        const DWORD start = GetTickCount();
        MSG message;
        // 2300 ms leaves the one-second timer room for at least two ticks even if the first one
        // fires late.
        while (GetTickCount() - start < 2300) {
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                // Dialog messages go through IsDialogMessageA so the page keeps its keyboard
                // handling, and everything else, the panel's timer included, is dispatched.
                if (!IsDialogMessageA(window, &message)) {
                    DispatchMessageA(&message);
                }
            } else {
                Sleep(10);
            }
        }
        // The advance of statusIndex is the number of rotations that happened while the page was
        // open.
        ticksSeen = state.panel.status.statusIndex - before;
        PressButton(window, IDC_CONFIG_CLOSE);
    });
    EXPECT_GE(ticksSeen, 2);
}

// g_allocations counts calls. The call whose number equals g_failingAllocation returns null; 0
// never fails because counting starts at 1.
int g_allocations = 0;
int g_failingAllocation = 0;
void* CountingAllocator(size_t size) {
    if (++g_allocations == g_failingAllocation) {
        return nullptr;
    }
    return GetDevicePlatform()->allocateZeroed(size);
}

TEST_F(PanelTab, RecordThatCannotBeAllocatedFreesTheOthersAndOpensNoPage) {
    const InfoRecordAllocator original = g_infoRecordAllocator;
    g_infoRecordAllocator = CountingAllocator;
    // One pass per record, so a failure at every position in the allocation order of the six
    // records is covered.
    for (int failing = 1; failing <= 6; ++failing) {
        g_allocations = 0;
        g_failingAllocation = failing;
        FirmwareClearLog(firmware);
        EXPECT_EQ(std::vector<std::string>{kFailed}, Texts(PressAndAnswer(IDC_PANEL_CONFIG_PAGE)))
            << failing;
        // An allocation failure stops the command before the printer is opened: no request and no
        // open handle.
        EXPECT_EQ(0, firmware->requestsTotal);
        EXPECT_EQ(0, BusOpenHandles(bus));
        EXPECT_TRUE(!state.config.records.supplies && !state.config.records.counters &&
                    !state.config.records.machine && !state.config.records.adjustments &&
                    !state.config.records.replacement && !state.config.records.application)
            << failing;
    }
    // Restored so later tests allocate through the original allocator.
    g_infoRecordAllocator = original;
    EXPECT_EQ(0, configWindowsSeen);
}

}  // namespace
