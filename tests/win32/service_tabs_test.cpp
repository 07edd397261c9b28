// The User Service and Service Mode tabs over the emulated printer: what
// Download shows, what Upload sends, the sliders, lists and check boxes, the
// one-shot commands and the printer that is not there.
#include "panel_fixture.h"

#include <commctrl.h>

#include "device/printer_readers.h"
#include "service/service_mode_page.h"
#include "service/user_service_page.h"

namespace {

// The three message texts the pages show: a firmware request that failed, an Upload that went
// through, and a printer that cannot be opened; each test compares Texts() of the boxes it saw
// with these.
const char kFailed[] = "Send command to F/W is failed";
const char kDefaultsSent[] = "Send Set Default command to machine successfully";
const char kOpenFailed[] = "Open USB is failed";

// One slider of the User Service tab: its trackbar, the static that shows its number, and the
// range that a fresh page gives the trackbar.
struct Slider {
    int control;
    int valueControl;
    int minimum;
    int maximum;
};

// The ten sliders in the tab's order.
const Slider kSliders[] = {
    {IDC_USER_TOP_PLAIN, IDC_USER_TOP_PLAIN_VALUE, -15, 15},
    {IDC_USER_TOP_THICK, IDC_USER_TOP_THICK_VALUE, -15, 15},
    {IDC_USER_TOP_ENVELOPE, IDC_USER_TOP_ENVELOPE_VALUE, -15, 15},
    {IDC_USER_TRANSFER_PLAIN, IDC_USER_TRANSFER_PLAIN_VALUE, -8, 7},
    {IDC_USER_TRANSFER_THICK1, IDC_USER_TRANSFER_THICK1_VALUE, -8, 7},
    {IDC_USER_TRANSFER_THICK2, IDC_USER_TRANSFER_THICK2_VALUE, -8, 7},
    {IDC_USER_TRANSFER_POSTCARD, IDC_USER_TRANSFER_POSTCARD_VALUE, -8, 7},
    {IDC_USER_TRANSFER_ENVELOPE, IDC_USER_TRANSFER_ENVELOPE_VALUE, -8, 7},
    {IDC_USER_TRANSFER_LABELS, IDC_USER_TRANSFER_LABELS_VALUE, -8, 7},
    {IDC_USER_LEFT_FRONT, IDC_USER_LEFT_FRONT_VALUE, -15, 15},
};

// The six counter statics of the Service Mode tab, in the order the printer's counters are shown,
// so entry n pairs with counter n in ServiceModeDownloadShowsSettingsAndSignedCounters.
const int kServiceCounters[] = {IDC_SERVICE_JAM_VALUE,    IDC_SERVICE_TROUBLE_VALUE,
                                IDC_SERVICE_BELT_VALUE,   IDC_SERVICE_DRUM_VALUE,
                                IDC_SERVICE_ROLLER_VALUE, IDC_SERVICE_FUSER_VALUE};

// The fourteen requests that a fresh User Service page uploads, with each value in the high byte.
// A slider's stored value is its shown value plus the size of its low end, so the top and left
// sliders at 0 send 15 (0x0F00) and the transfer sliders send 8 (0x0800). The timeout sends 6 for
// "60", its seventh item.
const Requests kDefaultUserUpload = {{21, 0x0600}, {23, 0x0100}, {25, 0},      {26, 0},
                                     {27, 0x0F00}, {28, 0x0F00}, {29, 0x0F00}, {30, 0x0F00},
                                     {32, 0x0800}, {33, 0x0800}, {34, 0x0800}, {35, 0x0800},
                                     {36, 0x0800}, {37, 0x0800}};

// Lines the program hands to a debugger (OutputDebugStringA raises
// DBG_PRINTEXCEPTION_C with the text, which a vectored handler sees first).
std::vector<std::string>& TraceLines() {
    // A function-local static, because the handler gets no context argument and still has to reach
    // it; each test clears it before use.
    static std::vector<std::string> lines;
    return lines;
}

// Runs first in the chain and copies each debug string while OutputDebugStringA is still in
// progress, because the text's buffer belongs to that call; ExceptionInformation[1] holds the
// text's address.
LONG CALLBACK CatchTraceLine(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD* record = exception->ExceptionRecord;
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
        TraceLines().push_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]));
    }
    // Continuing the search lets the system go on handling the debug print as if this handler were
    // not there.
    return EXCEPTION_CONTINUE_SEARCH;
}

class ServiceTab : public PanelTab {
protected:
    // The variant is set before the page is created because the page reads it then; variant 2 is
    // the one that hides Energy Save.
    void OpenUserService(uint8_t variant = 1) {
        state.service.printerVariant = variant;
        OpenPage(IDD_USER_SERVICE, UserServicePageProc);
    }
    void OpenServiceMode() { OpenPage(IDD_SERVICE_MODE, ServiceModePageProc); }

    int Position(int slider) {
        // Asks the trackbar itself, so this is where the thumb stands; that can differ from the
        // number the page holds, as the Home and End moves show.
        return static_cast<int>(SendDlgItemMessageA(page, slider, TBM_GETPOS, 0, 0));
    }
    std::string Selected(int list) { return ControlText(page, list); }
    // Sends WM_HSCROLL to the page with the slider's window as lParam, as a trackbar does, so the
    // page can tell which slider moved; code is an SB_ value such as SB_PAGERIGHT (3).
    void Scroll(int slider, int code) {
        SendMessageA(page, WM_HSCROLL, MAKEWPARAM(code, 0),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, slider)));
    }
    // A choice made as the user makes it: the list tells its page.
    void Choose(int list, int index, WORD notification = CBN_SELCHANGE) {
        // CB_SETCURSEL sends no notification, so the WM_COMMAND that follows is what lets the page
        // see the choice.
        SendDlgItemMessageA(page, list, CB_SETCURSEL, index, 0);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(list, notification),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, list)));
    }
    // Replaces the printer's reply to the adjustment query with the header line plus the given
    // KEY=value lines, so a test can leave keys out or send values out of range.
    void SetAdjustmentReply(const char* lines) {
        const std::string reply = std::string("@PJL INFO CONFIGADJUST\r\n") + lines;
        ASSERT_TRUE(
            FirmwareSetInfoReply(firmware, 4, reply.data(), static_cast<uint32_t>(reply.size())));
    }
};

// ---- User Service ----

TEST_F(ServiceTab, FreshUserServiceTabShowsItsDefaults) {
    OpenUserService();
    for (const Slider& slider : kSliders) {
        SCOPED_TRACE(slider.control);
        EXPECT_EQ(0, Position(slider.control));
        EXPECT_EQ("0", ControlText(page, slider.valueControl));
        // Top and left sliders span -15..15 and transfer sliders -8..7, and each one starts at 0.
        EXPECT_EQ(slider.minimum, SendDlgItemMessageA(page, slider.control, TBM_GETRANGEMIN, 0, 0));
        EXPECT_EQ(slider.maximum, SendDlgItemMessageA(page, slider.control, TBM_GETRANGEMAX, 0, 0));
    }
    const std::vector<std::pair<int, std::vector<std::string>>> lists = {
        {IDC_USER_GDI_TIMEOUT, {"5", "10", "20", "30", "40", "50", "60"}},
        {IDC_USER_ENERGY_SAVE, {"On", "Off"}},
        {IDC_USER_FLICKER, {"0", "1", "2"}},
        {IDC_USER_IMAGE_ADJUST, {"0", "1", "2", "3"}},
    };
    for (const auto& list : lists) {
        std::vector<std::string> items;
        // The items are read back one at a time so the test checks both their text and their
        // order.
        for (int i = 0; i < SendDlgItemMessageA(page, list.first, CB_GETCOUNT, 0, 0); ++i) {
            char text[32] = {};
            SendDlgItemMessageA(page, list.first, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        EXPECT_EQ(list.second, items) << list.first;
    }
    EXPECT_EQ("60", Selected(IDC_USER_GDI_TIMEOUT));
    EXPECT_EQ("On", Selected(IDC_USER_ENERGY_SAVE));
    EXPECT_EQ("0", Selected(IDC_USER_FLICKER));
    EXPECT_EQ("0", Selected(IDC_USER_IMAGE_ADJUST));
    EXPECT_EQ("Download", ControlText(page, IDC_USER_DOWNLOAD));
    EXPECT_EQ("Energy Save", ControlText(page, IDC_USER_ENERGY_SAVE_LABEL));
    EXPECT_EQ("Service's Choice", ControlText(page, IDC_USER_CHOICE_GROUP));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_USER_ENERGY_SAVE)));
    // Opening a page sends nothing to the printer.
    EXPECT_EQ(0, firmware->requestsTotal);

    // Upload right away sends the defaults, and leaves the printer open.
    EXPECT_EQ(std::vector<std::string>{kDefaultsSent}, Texts(PressAndAnswer(IDC_USER_UPLOAD)));
    EXPECT_EQ(kDefaultUserUpload, Received(firmware));
    EXPECT_EQ(2, BusOpenHandles(bus));
}

TEST_F(ServiceTab, VariantTwoHidesEnergySaveAndChangesNothingElse) {
    OpenUserService(2);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_USER_ENERGY_SAVE)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_USER_ENERGY_SAVE_LABEL)));
    // The Energy Save list is also left without items, so no selection ever sets its field.
    EXPECT_EQ(0, SendDlgItemMessageA(page, IDC_USER_ENERGY_SAVE, CB_GETCOUNT, 0, 0));
    for (int control : {IDC_USER_GDI_TIMEOUT, IDC_USER_GDI_TIMEOUT_LABEL, IDC_USER_FLICKER,
                        IDC_USER_IMAGE_ADJUST, IDC_USER_TOP_PLAIN, IDC_USER_DOWNLOAD}) {
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, control))) << control;
    }
    PressAndAnswer(IDC_USER_UPLOAD);
    Requests expected = kDefaultUserUpload;
    expected[1] = {23, 0x0000};  // nothing read: the field is still 0
    EXPECT_EQ(expected, Received(firmware));
}

TEST_F(ServiceTab, DownloadShowsWhatThePrinterHoldsAndUploadSendsItBack) {
    // Each stored value is the shown value plus 15 for the top and left sliders and plus 8 for the
    // transfer sliders; for example 12 - 15 = -3 and 15 - 8 = 7.
    FirmwareState* s = &firmware->state;
    s->adjTopPlain = 12;        // -3
    s->adjTopThick = 27;        // 12
    s->adjTopEnvelope = 0;      // -15
    s->adjLeftFront = 30;       // 15
    s->adjTransPlainFront = 0;  // -8
    s->adjTransThick1 = 15;     // 7
    s->adjTransThick2 = 5;      // -3
    s->adjTransPostcard = 9;    // 1
    s->adjTransEnvelope = 11;   // 3
    s->adjTransLabel = 8;       // 0
    s->adjImage = 2;
    s->gdiTimeout = 3;
    s->energySaveOn = 0;
    s->flicker = 1;
    OpenUserService();
    // A copy of the printer's values, used to show that Upload writes back exactly what Download
    // read.
    const FirmwareState before = *s;
    EXPECT_TRUE(PressAndAnswer(IDC_USER_DOWNLOAD).empty());
    // Download reads four records through request 13, with 1 to 4 in the high byte, and then three
    // single settings: seven requests in all.
    EXPECT_EQ(
        (Requests{
            {13, 0x0100}, {13, 0x0200}, {13, 0x0300}, {13, 0x0400}, {20, 0}, {22, 0}, {24, 0}}),
        Received(firmware));
    // After Download the printer is closed and the records it read are freed, which leaves the
    // record pointers null.
    EXPECT_EQ(0, BusOpenHandles(bus));
    EXPECT_EQ(nullptr, state.config.records.adjustments);
    EXPECT_EQ(nullptr, state.config.records.supplies);

    // These are the shown values in kSliders order, which is not the order of the fields above:
    // the left front slider comes last.
    const int shown[] = {-3, 12, -15, -8, 7, -3, 1, 3, 0, 15};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(std::to_string(shown[i]), ControlText(page, kSliders[i].valueControl)) << i;
        EXPECT_EQ(shown[i], Position(kSliders[i].control)) << i;
    }
    // A gdiTimeout of 3 selects the fourth item, "30", and an energySaveOn of 0 selects "Off".
    EXPECT_EQ("30", Selected(IDC_USER_GDI_TIMEOUT));
    EXPECT_EQ("Off", Selected(IDC_USER_ENERGY_SAVE));
    EXPECT_EQ("1", Selected(IDC_USER_FLICKER));
    EXPECT_EQ("2", Selected(IDC_USER_IMAGE_ADJUST));

    FirmwareClearLog(firmware);
    EXPECT_EQ(std::vector<std::string>{kDefaultsSent}, Texts(PressAndAnswer(IDC_USER_UPLOAD)));
    // Each value goes back in the high byte exactly as it was stored: the timeout 3 as 0x0300, top
    // plain 12 as 0x0C00, left front 30 as 0x1E00. The requests run from 21 to 37 and skip 22, 24
    // and 31.
    EXPECT_EQ((Requests{{21, 0x0300},
                        {23, 0},
                        {25, 0x0100},
                        {26, 0x0200},
                        {27, 0x0C00},
                        {28, 0x1B00},
                        {29, 0},
                        {30, 0x1E00},
                        {32, 0},
                        {33, 0x0F00},
                        {34, 0x0500},
                        {35, 0x0900},
                        {36, 0x0B00},
                        {37, 0x0800}}),
              Received(firmware));
    EXPECT_EQ(0, memcmp(&before, s, sizeof(before))) << "what came back went back unchanged";
}

TEST_F(ServiceTab, ControlsChangeOnlyTheFieldsUntilUpload) {
    OpenUserService();
    Scroll(IDC_USER_TOP_PLAIN, 3);              // page right: 5
    Scroll(IDC_USER_TOP_PLAIN, 0);              // line left: 4
    Scroll(IDC_USER_TRANSFER_LABELS, 2);        // page left: -5
    Choose(IDC_USER_GDI_TIMEOUT, 0);            // "5": 0
    Choose(IDC_USER_ENERGY_SAVE, 1);            // "Off": 0
    Choose(IDC_USER_FLICKER, 2, CBN_SELENDOK);  // only a selection change counts
    Choose(IDC_USER_IMAGE_ADJUST, 3);
    // Moving sliders and choosing items only changes the page's fields; nothing reaches the
    // printer before Upload.
    EXPECT_EQ(0, firmware->requestsTotal);
    EXPECT_EQ("4", ControlText(page, IDC_USER_TOP_PLAIN_VALUE));
    EXPECT_EQ("-5", ControlText(page, IDC_USER_TRANSFER_LABELS_VALUE));
    PressAndAnswer(IDC_USER_UPLOAD);
    const Requests sent = Received(firmware);
    // Upload sends all fourteen requests whatever the fields hold.
    ASSERT_EQ(14u, sent.size());
    // "5" is the first timeout item, so it sends 0; "Off" for Energy Save also sends 0.
    EXPECT_EQ((std::pair<int, int>{21, 0}), sent[0]);
    EXPECT_EQ((std::pair<int, int>{23, 0}), sent[1]);
    EXPECT_EQ((std::pair<int, int>{25, 0}), sent[2]);
    // The image adjustment sends its index, 3, while flicker stays at 0 because CBN_SELENDOK was
    // ignored.
    EXPECT_EQ((std::pair<int, int>{26, 0x0300}), sent[3]);
    // Top plain at 4 is stored as 4 + 15 = 19 and sent as 0x1300.
    EXPECT_EQ((std::pair<int, int>{27, 0x1300}), sent[4]);
    // Transfer labels at -5 is stored as -5 + 8 = 3 and sent as 0x0300.
    EXPECT_EQ((std::pair<int, int>{37, 0x0300}), sent[13]);
}

// One slider move: the value stored before it, the scroll code sent, where the thumb is placed
// before the message, and the position expected afterwards.
struct Move {
    int slider;
    int start;  // set through the thumb first
    int code;
    int thumb;  // where the thumb is put before the message, or 99 to leave it
    int expected;
};

TEST_F(ServiceTab, SlidersStepTheStoredValueAndTheThumbFollowsIt) {
    OpenUserService();
    // Line and page steps clamp at the ends of the range, so 13 paged right by 5 gives 15, not 18.
    // Home and End leave the stored value alone and put the thumb back on it, while thumb track
    // and thumb position store wherever the thumb stands.
    const Move moves[] = {
        {IDC_USER_TOP_PLAIN, 15, 1, 99, 15},       // line right at the end
        {IDC_USER_TOP_PLAIN, 13, 3, 99, 15},       // page right past it
        {IDC_USER_TRANSFER_PLAIN, -8, 2, 99, -8},  // page left at the start
        {IDC_USER_TRANSFER_PLAIN, 6, 1, 99, 7},    //
        {IDC_USER_LEFT_FRONT, 4, 6, -15, 4},       // Home: snaps back
        {IDC_USER_LEFT_FRONT, 4, 7, 15, 4},        // End: snaps back
        {IDC_USER_TOP_THICK, 0, 5, -7, -7},        // thumb track, negative
        {IDC_USER_TOP_THICK, 0, 4, 11, 11},        // thumb position
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(testing::Message() << "slider " << move.slider << " code " << move.code);
        SendDlgItemMessageA(page, move.slider, TBM_SETPOS, TRUE, move.start);
        // SB_THUMBTRACK (5) makes the page store the thumb's position, so each move starts from a
        // known stored value and not from whatever the previous move left.
        Scroll(move.slider, 5);  // the start value, stored through the thumb
        if (move.thumb != 99) {
            SendDlgItemMessageA(page, move.slider, TBM_SETPOS, TRUE, move.thumb);
        }
        Scroll(move.slider, move.code);
        EXPECT_EQ(move.expected, Position(move.slider));
        // Only four sliders are moved here, so the value static is picked from those four, and
        // every other slider maps to the transfer plain one.
        const int value = move.slider == IDC_USER_TOP_PLAIN    ? IDC_USER_TOP_PLAIN_VALUE
                          : move.slider == IDC_USER_TOP_THICK  ? IDC_USER_TOP_THICK_VALUE
                          : move.slider == IDC_USER_LEFT_FRONT ? IDC_USER_LEFT_FRONT_VALUE
                                                               : IDC_USER_TRANSFER_PLAIN_VALUE;
        EXPECT_EQ(std::to_string(move.expected), ControlText(page, value));
    }
}

TEST_F(ServiceTab, DownloadEdgeCasesShowAsReceivedAndUploadAsHeld) {
    // ADJTOPPLAIN missing; "40" beyond the range of ADJTOPTHICK.
    SetAdjustmentReply("ADJTOPTHICK=40\r\nADJIMAGE=1\r\n");
    // The timeout of 9 is stored even though no list item matches it.
    firmware->state.gdiTimeout = 9;  // no such choice
    OpenUserService();
    // "20" is selected before Download to show that a value with no matching item leaves the
    // selection as it was instead of clearing it.
    Choose(IDC_USER_GDI_TIMEOUT, 2);  // "20"
    PressAndAnswer(IDC_USER_DOWNLOAD);
    // A missing key leaves the stored value at 0, which shows as -15. An out-of-range 40 shows as
    // 40 - 15 = 25, while the trackbar clamps its thumb to 15.
    EXPECT_EQ("-15", ControlText(page, IDC_USER_TOP_PLAIN_VALUE));
    EXPECT_EQ("25", ControlText(page, IDC_USER_TOP_THICK_VALUE));
    EXPECT_EQ(15, Position(IDC_USER_TOP_THICK)) << "the thumb stays at its end";
    // The transfer labels slider likewise shows -8, a stored 0.
    EXPECT_EQ("-8", ControlText(page, IDC_USER_TRANSFER_LABELS_VALUE));
    EXPECT_EQ("20", Selected(IDC_USER_GDI_TIMEOUT)) << "no item has 9: the selection stays";
    EXPECT_EQ(9, state.service.settings.userService.gdiTimeout);

    FirmwareClearLog(firmware);
    // The printer refuses the top adjustment beyond its range.
    EXPECT_EQ(std::vector<std::string>{kFailed}, Texts(PressAndAnswer(IDC_USER_UPLOAD)));
    // The refusal does not stop Upload: all fourteen requests are still sent and only one failure
    // message appears.
    const Requests sent = Received(firmware);
    ASSERT_EQ(14u, sent.size());
    // The timeout is sent as the 9 that was read, not as the selected "20".
    EXPECT_EQ((std::pair<int, int>{21, 0x0900}), sent[0]);
    EXPECT_EQ((std::pair<int, int>{27, 0x0000}), sent[4]);
    // 40 is sent unchanged as 0x2800, and the printer refuses it.
    EXPECT_EQ((std::pair<int, int>{28, 0x2800}), sent[5]);
}

TEST_F(ServiceTab, SilentPrinterGivesSevenMessagesOnUserServiceAndElevenOnServiceMode) {
    OpenUserService();
    // Unlike the request number 9 used for the status request, -1 here leaves every request
    // unanswered, as the seven and eleven messages below show.
    FirmwareInjectNoReply(firmware, -1);
    Choose(IDC_USER_FLICKER, 2);
    // Seven messages, one for each of the seven Download requests; a failed request does not stop
    // the rest.
    EXPECT_EQ(std::vector<std::string>(7, kFailed), Texts(PressAndAnswer(IDC_USER_DOWNLOAD)));
    EXPECT_EQ(2, state.service.settings.userService.flicker)
        << "a reading that did not come keeps it";
    // The sliders drop to a stored 0, their lowest shown value, whereas the flicker choice is
    // kept.
    EXPECT_EQ("-15", ControlText(page, IDC_USER_TOP_PLAIN_VALUE));
    EXPECT_EQ("-8", ControlText(page, IDC_USER_TRANSFER_PLAIN_VALUE));

    OpenServiceMode();
    // Eleven messages for the eleven Service Mode requests, and logCount shows that each request
    // was still sent.
    EXPECT_EQ(std::vector<std::string>(11, kFailed), Texts(PressAndAnswer(IDC_SERVICE_DOWNLOAD)));
    EXPECT_EQ(11, firmware->logCount);
    // Counters that got no answer show 0, not the blank of a fresh page.
    for (int counter : kServiceCounters) {
        EXPECT_EQ("0", ControlText(page, counter)) << counter;
    }
}

// Replaces g_infoRecordAllocator for one Download and returns null on every call.
void* FailingAllocator(size_t) {
    return nullptr;
}

TEST_F(ServiceTab, DownloadWithoutMemoryForTheRecordsSendsNothingAndSays25) {
    OpenUserService();
    // Page right moves top plain to 5, so the test can check that the field survives.
    Scroll(IDC_USER_TOP_PLAIN, 3);
    // The allocator is put back right after the press so that later tests allocate normally.
    const InfoRecordAllocator original = g_infoRecordAllocator;
    g_infoRecordAllocator = FailingAllocator;
    const std::vector<SeenBox> boxes = PressAndAnswer(IDC_USER_DOWNLOAD);
    g_infoRecordAllocator = original;
    // When the records cannot be allocated, one failure message is shown, no request is sent and
    // no handle stays open.
    EXPECT_EQ(std::vector<std::string>{kFailed}, Texts(boxes));
    EXPECT_EQ(0, firmware->requestsTotal);
    EXPECT_EQ(0, BusOpenHandles(bus));
    EXPECT_EQ("5", ControlText(page, IDC_USER_TOP_PLAIN_VALUE)) << "the fields are kept";
}

TEST_F(ServiceTab, PrintPatternsAndImageRefresh) {
    OpenUserService();
    // Pattern 1 sends request 39 with 0 and pattern 2 with 1 in the high byte. Each shows its own
    // text, and pattern 2's trailing spaces are kept.
    EXPECT_EQ(std::vector<std::string>{"Print Test Pattern 1 OK"},
              Texts(PressAndAnswer(IDC_USER_PRINT_PATTERN1)));
    EXPECT_EQ(0, BusOpenHandles(bus));
    EXPECT_EQ(std::vector<std::string>{"Print Test Pattern 2 OK             "},
              Texts(PressAndAnswer(IDC_USER_PRINT_PATTERN2)));
    EXPECT_EQ(2, BusOpenHandles(bus)) << "pattern 2 leaves the printer open";
    EXPECT_EQ((Requests{{39, 0}, {39, 0x0100}}), Received(firmware));

    FirmwareClearLog(firmware);
    // The reply to the image refresh request is not checked, so even "NG" gives no message.
    FirmwareInjectReply(firmware, 85, "NG", 2);  // never judged
    TraceLines().clear();
    // Added as the first handler so that it sees each debug string before any other vectored
    // handler.
    void* handler = AddVectoredExceptionHandler(1, CatchTraceLine);
    EXPECT_TRUE(PressAndAnswer(IDC_USER_IMAGE_REFRESH).empty());
    // The second line is written only after the printer has opened, as the unplugged case below
    // shows.
    EXPECT_EQ((std::vector<std::string>{"BT_IMAGEREFRESH", "USBOpen"}), TraceLines());
    EXPECT_EQ((Requests{{85, 0}}), Received(firmware));
    EXPECT_EQ(0, BusOpenHandles(bus));

    // Without a printer only the first line is written.
    BusReset(bus);
    TraceLines().clear();
    EXPECT_EQ(std::vector<std::string>{"Open USB is failed"},
              Texts(PressAndAnswer(IDC_USER_IMAGE_REFRESH)));
    // The handler is removed before the last check so that later tests do not collect lines.
    RemoveVectoredExceptionHandler(handler);
    EXPECT_EQ(std::vector<std::string>{"BT_IMAGEREFRESH"}, TraceLines());
}

// ---- Service Mode ----

TEST_F(ServiceTab, FreshServiceModeTabUploadsBothWarningsAndTemperatureZero) {
    OpenServiceMode();
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, IDC_SERVICE_TONER_LOW_WARNING));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, IDC_SERVICE_IC_LOW_WARNING));
    // Each temperature list has three items and starts on "0".
    for (int list : {IDC_SERVICE_PLAIN_TEMP, IDC_SERVICE_THICK_TEMP, IDC_SERVICE_ENVELOPE_TEMP}) {
        EXPECT_EQ("0", Selected(list));
        EXPECT_EQ(3, SendDlgItemMessageA(page, list, CB_GETCOUNT, 0, 0));
    }
    for (int counter : kServiceCounters) {
        // A fresh page leaves the counters blank until a Download.
        EXPECT_EQ("", ControlText(page, counter));
    }
    EXPECT_EQ("Toner Low", ControlText(page, IDC_SERVICE_TONER_LOW_WARNING));
    EXPECT_EQ(std::vector<std::string>{kDefaultsSent}, Texts(PressAndAnswer(IDC_SERVICE_UPLOAD)));
    // Both checked warnings upload 1 (0x0100), and the three temperatures at "0" upload 0.
    EXPECT_EQ((Requests{{41, 0x0100}, {43, 0x0100}, {45, 0}, {47, 0}, {49, 0}}),
              Received(firmware));
    EXPECT_EQ(2, BusOpenHandles(bus)) << "Upload leaves the printer open";
}

TEST_F(ServiceTab, ServiceModeDownloadShowsSettingsAndSignedCounters) {
    FirmwareState* s = &firmware->state;
    s->tonerLowWarning = 0x100;  // not 1: unchecked, and uploaded as its low byte
    s->icLowWarning = 0;
    s->plainPaperTemp = 2;
    s->thickPaperTemp = 3;  // no such choice
    s->envelopeTemp = 1;
    s->jamCounter = -1;
    s->troubleCounter = 12;
    s->transferBeltCounter = 13539;
    s->drumUnitCounter = 4218;
    s->transferRollerCounter = 2;
    s->fuserUnitCounter = 2147483647;
    OpenServiceMode();
    // "-5" is picked first so that the stale selection can be seen after Download.
    Choose(IDC_SERVICE_THICK_TEMP, 1);
    EXPECT_TRUE(PressAndAnswer(IDC_SERVICE_DOWNLOAD).empty());
    // Eleven requests in all, the same count as the messages from a silent printer.
    EXPECT_EQ((Requests{{40, 0},
                        {42, 0},
                        {44, 0},
                        {46, 0},
                        {48, 0},
                        {53, 0},
                        {54, 0},
                        {81, 0},
                        {82, 0},
                        {83, 0},
                        {84, 0}}),
              Received(firmware));
    EXPECT_EQ(0, BusOpenHandles(bus));
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(page, IDC_SERVICE_TONER_LOW_WARNING));
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(page, IDC_SERVICE_IC_LOW_WARNING));
    // The temperature items stand for 0, 1 and 2 in order and read "0", "-5" and "-10", so a 2
    // selects "-10".
    EXPECT_EQ("-10", Selected(IDC_SERVICE_PLAIN_TEMP));
    EXPECT_EQ("-5", Selected(IDC_SERVICE_THICK_TEMP)) << "3 matches nothing: selection stays";
    EXPECT_EQ("-5", Selected(IDC_SERVICE_ENVELOPE_TEMP));
    // Counters are shown as signed numbers, so -1 reads "-1" and the largest int appears in full.
    const std::vector<std::string> counters = {"-1", "12", "13539", "4218", "2", "2147483647"};
    for (size_t i = 0; i < counters.size(); ++i) {
        EXPECT_EQ(counters[i], ControlText(page, kServiceCounters[i])) << i;
    }

    FirmwareClearLog(firmware);
    // Because the thick temperature holds 3, Upload skips request 47 and shows one failure
    // message; the other requests are still sent.
    EXPECT_EQ(std::vector<std::string>{kFailed}, Texts(PressAndAnswer(IDC_SERVICE_UPLOAD)));
    // The toner warning of 0x100 goes out as its low byte, 0.
    EXPECT_EQ((Requests{{41, 0}, {43, 0}, {45, 0x0200}, {49, 0x0100}}), Received(firmware))
        << "no request 47 for a temperature of 3";

    // A click stores the box's state.
    CheckDlgButton(page, IDC_SERVICE_IC_LOW_WARNING, BST_CHECKED);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_SERVICE_IC_LOW_WARNING, BN_CLICKED), 0);
    EXPECT_EQ(1, state.service.settings.serviceMode.icLowWarning);
}

TEST_F(ServiceTab, ServiceCommandsActAtOnceWithTheirOwnMessages) {
    OpenServiceMode();
    // Each command acts on its own press, with no Upload.
    const std::vector<std::pair<int, const char*>> commands = {
        {IDC_SERVICE_BK_CLEAR, "BK Clear OK"},
        {IDC_SERVICE_REPLACE_FUSER, "Replace Fuser Unit OK"},
        {IDC_SERVICE_REPLACE_ROLLER, "Replace Transfer Roller OK"},
    };
    for (const auto& command : commands) {
        EXPECT_EQ(std::vector<std::string>{command.second}, Texts(PressAndAnswer(command.first)));
        EXPECT_EQ(0, BusOpenHandles(bus));
    }
    // The requests go out in the order the buttons were pressed: BK Clear 52, fuser 51, roller 50.
    EXPECT_EQ((Requests{{52, 0}, {51, 0}, {50, 0}}), Received(firmware));
    // The emulated printer zeroes each counter that a command resets.
    EXPECT_EQ(0, firmware->state.jamCounter);
    EXPECT_EQ(0, firmware->state.fuserUnitCounter);
    EXPECT_EQ(0, firmware->state.transferRollerCounter);
    EXPECT_EQ("", ControlText(page, IDC_SERVICE_JAM_VALUE)) << "not read again";

    // A reply of "ok" to BK Clear turns it into the failure message, so unlike the image refresh
    // this reply is checked.
    FirmwareInjectReply(firmware, 52, "ok", 2);
    EXPECT_EQ(std::vector<std::string>{kFailed}, Texts(PressAndAnswer(IDC_SERVICE_BK_CLEAR)));
}

TEST_F(ServiceTab, EveryCommandWithThePrinterUnpluggedShows26AndSendsNothing) {
    // BusReset leaves the bus without a printer, so every open fails.
    BusReset(bus);
    OpenUserService();
    for (int button : {IDC_USER_DOWNLOAD, IDC_USER_UPLOAD, IDC_USER_PRINT_PATTERN1,
                       IDC_USER_PRINT_PATTERN2, IDC_USER_IMAGE_REFRESH}) {
        EXPECT_EQ(std::vector<std::string>{kOpenFailed}, Texts(PressAndAnswer(button))) << button;
    }
    OpenServiceMode();
    for (int button : {IDC_SERVICE_DOWNLOAD, IDC_SERVICE_UPLOAD, IDC_SERVICE_BK_CLEAR,
                       IDC_SERVICE_REPLACE_FUSER, IDC_SERVICE_REPLACE_ROLLER}) {
        EXPECT_EQ(std::vector<std::string>{kOpenFailed}, Texts(PressAndAnswer(button))) << button;
    }
    // Download still refreshes: counters never read show 0.
    EXPECT_EQ("0", ControlText(page, IDC_SERVICE_JAM_VALUE));
}

}  // namespace
