// The configuration page window opened from the Panel tab over the emulated
// printer: what every value control shows, the tabs, the keys, and what a
// silent or foreign printer leads to.
#include "panel_fixture.h"

#include "model/config_items.h"

namespace {

// The text one control must show; page indexes state.config.pages and control is the id within
// that page.
struct Shown {
    int page;
    int control;
    const char* text;
};

// A healthy printer as the emulator starts, with a few adjustments moved so
// that signs and swapped rows show.
const std::vector<Shown> kHealthy = {
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_STATUS, "Ready"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_REMAINING, "64%"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_TYPE, "Standard"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_STATUS, "Ready"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_REMAINING, "71%"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_TYPE, "Standard"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_YELLOW_STATUS, "End"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_YELLOW_REMAINING, "0%"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_YELLOW_TYPE, "Starter"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_BLACK_STATUS, "Low"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_BLACK_REMAINING, "9%"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_BLACK_TYPE, "High"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_IC_STATUS, "Life End"},
    {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_IC_REMAINING, "11%"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_COLOR_VALUE, "8530"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_MONO_VALUE, "5190"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_VALUE, "13720"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_COLOR_VALUE, "18"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_MONO_VALUE, "7"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_C_VALUE, "6%"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_M_VALUE, "5%"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_Y_VALUE, "7%"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_AVERAGE_K_VALUE, "9%"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_C_VALUE, "4%"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_M_VALUE, "3%"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_Y_VALUE, "5%"},
    {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_K_VALUE, "11%"},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_TOTAL_VALUE, "13539"},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_COLOR_VALUE, "8412"},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_MONO_VALUE, "5127"},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_TRAY1_VALUE, "12266"},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_REPLACEMENT_LINE, "3/2/3/1/1/0/0/0/1/0/0/0/0/-7"},
    {CONFIG_COUNTER_PAGE, IDC_COUNTER_APPLICATION_LINE, "412/96/1284/37/5/0/0/18/0/0"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_A4_VALUE, "9120"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_B5_VALUE, "214"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_A5_VALUE, "388"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_LEGAL_VALUE, "96"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_LETTER_VALUE, "2305"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_SIZE_OTHERS_VALUE, "143"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_PLAIN_VALUE, "11302"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_THICK1_VALUE, "412"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_THICK2_VALUE, "97"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_ENVELOPE_VALUE, "156"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_LETTERHEAD_VALUE, "181"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_POSTCARD_VALUE, "64"},
    {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_LABELS_VALUE, "54"},
    {CONFIG_MACHINE_PAGE, IDC_MACHINE_SERIAL_VALUE, "OR44C7F3A01284"},
    {CONFIG_MACHINE_PAGE, IDC_MACHINE_ENERGY_SAVE_VALUE, "30"},
    {CONFIG_MACHINE_PAGE, IDC_MACHINE_AUTO_CONTINUE_VALUE, "Off"},
    {CONFIG_MACHINE_PAGE, IDC_MACHINE_TONER_OUT_STOP_VALUE, "On"},
    {CONFIG_MACHINE_PAGE, IDC_MACHINE_TONER_LOW_MESSAGE_VALUE, "Off"},
    {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_ENGINE_VALUE, "E1.07"},
    {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_BOOT_VALUE, "B1.02"},
    {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_CONTROLLER_VALUE, "V2.10.3"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_PLAIN_VALUE, "-3"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_THICK_VALUE, "5"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_ENVELOPE_VALUE, "0"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_LEFT_FRONT_VALUE, "-15"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_IMAGE_VALUE, "2"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_PLAIN_VALUE, "0"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_THICK1_VALUE, "7"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_THICK2_VALUE, "-8"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_POSTCARD_VALUE, "-5"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_ENVELOPE_VALUE, "1"},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_LABELS_VALUE, "0"},
    // Never filled.
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_LEFT_BACK_VALUE, ""},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_BACK_VALUE, ""},
    {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_SPARE_VALUE, ""},
};

// Changes the emulator's starting state so kHealthy covers several mappings. Yellow state 3 shows
// End and type 5 shows Starter, I/C state 4 shows Life End, and a negative replacement counter
// keeps its sign. Auto continue and toner low message at 0 show Off. Top and left adjustments show
// the stored value minus 15 (12→-3, 20→5, 0→-15), transfer adjustments minus 8 (15→7, 0→-8, 3→-5,
// 9→1), and image 2 shows 2 unshifted.
void MoveHealthyPrinter(FirmwareState* s) {
    s->tonerState[TONER_Y] = 3;
    s->tonerRemain[TONER_Y] = 0;
    s->tonerType[TONER_Y] = 5;
    s->icState = 4;
    s->replacementCounters[13] = -7;
    s->autoContinue = 0;
    s->tonerLowMessage = 0;
    s->adjTopPlain = 12;
    s->adjTopThick = 20;
    s->adjLeftFront = 0;
    s->adjImage = 2;
    s->adjTransThick1 = 15;
    s->adjTransThick2 = 0;
    s->adjTransPostcard = 3;
    s->adjTransEnvelope = 9;
}

// A fixture built on PanelTab: Open presses the Panel tab's config button, lets look inspect the
// open window, then presses Close, and returns the message boxes seen along the way.
class ConfigPage : public PanelTab {
protected:
    // Opens the page from the Panel tab; `look` reads the open window.
    std::vector<SeenBox> Open(std::function<void(HWND)> look) {
        return PressAndAnswer(IDC_PANEL_CONFIG_PAGE, [&](HWND window) {
            // Value reads the page windows in state.config.pages, so all checks belong inside
            // look, before Close is pressed.
            look(window);
            PressButton(window, IDC_CONFIG_CLOSE);
        });
    }
    std::string Value(int pageIndex, int control) {
        return ControlText(state.config.pages[pageIndex], control);
    }
    void ExpectShown(const std::vector<Shown>& expected) {
        // Uses EXPECT so a single run reports every wrong control, each tagged with its page and
        // control id.
        for (const Shown& shown : expected) {
            EXPECT_EQ(shown.text, Value(shown.page, shown.control))
                << "page " << shown.page << " control " << shown.control;
        }
    }
};

TEST_F(ConfigPage, HealthyPrinterShowsEveryValueInItsControl) {
    MoveHealthyPrinter(&firmware->state);
    std::vector<std::string> tabs;
    std::string title, close, save;
    RECT rect = {};
    const std::vector<SeenBox> boxes = Open([&](HWND window) {
        // Runs with the page still open; the window's own texts, position and tabs are copied out
        // and compared after it closes.
        ExpectShown(kHealthy);
        title = WindowText(window);
        close = ControlText(window, IDC_CONFIG_CLOSE);
        save = ControlText(window, IDC_CONFIG_SAVE);
        GetWindowRect(window, &rect);
        tabs = TabTexts(GetDlgItem(window, IDC_CONFIG_TAB));
        EXPECT_EQ("Toner Cartridge Magenta             ",
                  Value(CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_LABEL));
        EXPECT_EQ("Normalization: All sizes converted to A4 equivalent.",
                  Value(CONFIG_COVERAGE_PAGE, IDC_COVERAGE_NORMALIZATION_NOTE));
        EXPECT_EQ("Tray1 (Simplex Side)",
                  Value(CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_LEFT_FRONT_LABEL));
        // There are only seven tabs, so page slot 7 is never created.
        EXPECT_EQ(nullptr, state.config.pages[7]);
    });
    // A healthy printer produces no message boxes at all.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ("Configuration Page", title);
    EXPECT_EQ("Close", close);
    EXPECT_EQ("Save", save);
    EXPECT_EQ(
        (std::vector<std::string>{"Supplies Status", "Coverage Information", "Counter", "Paper",
                                  "Machine Setting", "Firmware Version", "Adjustment"}),
        tabs);
    // The window must be centred on the screen using integer halves: a 1920-pixel-wide screen and
    // a 601-pixel window give left = 1319 / 2 = 659.
    HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ((GetDeviceCaps(screen, HORZRES) - (rect.right - rect.left)) / 2, rect.left);
    EXPECT_EQ((GetDeviceCaps(screen, VERTRES) - (rect.bottom - rect.top)) / 2, rect.top);
    DeleteDC(screen);
}

// With every reply missing, the empty page still shows its fixed parts. Percent rows keep only
// "%", type rows show "-", and the counter lines are all zeros. The on/off rows show On, whereas a
// healthy 0 shows Off. Adjustments show zero minus the offset (-15 or -8), and image stays blank.
TEST_F(ConfigPage, SilentPrinterGivesFourMessagesThenAnEmptyPage) {
    FirmwareInjectNoReply(firmware, -1);
    const std::vector<Shown> empty = {
        {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_STATUS, ""},
        {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_IC_STATUS, ""},
        {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_REMAINING, "%"},
        {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_IC_REMAINING, "%"},
        {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_BLACK_TYPE, "-"},
        {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_TOTAL_VALUE, ""},
        {CONFIG_COVERAGE_PAGE, IDC_COVERAGE_LAST_K_VALUE, "%"},
        {CONFIG_COUNTER_PAGE, IDC_COUNTER_TOTAL_VALUE, ""},
        {CONFIG_COUNTER_PAGE, IDC_COUNTER_REPLACEMENT_LINE, "0/0/0/0/0/0/0/0/0/0/0/0/0/0"},
        {CONFIG_COUNTER_PAGE, IDC_COUNTER_APPLICATION_LINE, "0/0/0/0/0/0/0/0/0/0"},
        {CONFIG_PAPER_PAGE, IDC_PAPER_MEDIA_LABELS_VALUE, ""},
        {CONFIG_MACHINE_PAGE, IDC_MACHINE_SERIAL_VALUE, ""},
        {CONFIG_MACHINE_PAGE, IDC_MACHINE_AUTO_CONTINUE_VALUE, "On"},
        {CONFIG_MACHINE_PAGE, IDC_MACHINE_TONER_OUT_STOP_VALUE, "On"},
        {CONFIG_MACHINE_PAGE, IDC_MACHINE_TONER_LOW_MESSAGE_VALUE, "On"},
        {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_ENGINE_VALUE, ""},
        {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_PLAIN_VALUE, "-15"},
        {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_LEFT_FRONT_VALUE, "-15"},
        {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TRANSFER_LABELS_VALUE, "-8"},
        {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_IMAGE_VALUE, ""},
    };
    const std::vector<SeenBox> boxes = Open([&](HWND) { ExpectShown(empty); });
    // Four failure messages appear, each answered, and the window then opens exactly once.
    EXPECT_EQ(std::vector<std::string>(4, "Send command to F/W is failed"), Texts(boxes));
    EXPECT_EQ(1, configWindowsSeen);
    // A failed request does not stop the page from sending the rest: all 28 still reach the
    // printer.
    EXPECT_EQ(28, firmware->logCount) << "every request is still sent";
}

// Cyan state 0 shows UnKnown with "-" for remaining and type. Magenta state 9 leaves status blank
// but still shows 71%. Yellow state 2 shows Low. Type codes 7 and 50 both show "-", and I/C state
// 0 shows UnKnown and "-".
TEST_F(ConfigPage, StateWordsDecideWhatARowShows) {
    FirmwareState* s = &firmware->state;
    s->tonerState[TONER_C] = 0;  // not available: UnKnown, -, -
    s->tonerState[TONER_M] = 9;  // unknown: status left empty, the rest shown
    s->tonerType[TONER_M] = 7;
    s->tonerState[TONER_Y] = 2;
    s->tonerType[TONER_Y] = 50;
    s->icState = 0;
    Open([&](HWND) {
        ExpectShown({
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_STATUS, "UnKnown"},
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_REMAINING, "-"},
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_TYPE, "-"},
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_STATUS, ""},
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_REMAINING, "71%"},
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_TYPE, "-"},
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_YELLOW_STATUS, "Low"},
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_YELLOW_TYPE, "-"},
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_IC_STATUS, "UnKnown"},
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_IC_REMAINING, "-"},
        });
    });
}

TEST_F(ConfigPage, ForeignReplyShowsMessage29AndKeepsWhatCameBefore) {
    // The counter reply arrives where the machine reply belongs.
    FirmwareInjectForeignEcho(firmware, 13, 0x0300, "@PJL INFO CONFIGCOUNT");
    // The machine page stays empty, while counter values already read remain on their page.
    const std::vector<SeenBox> boxes = Open([&](HWND) {
        EXPECT_EQ("", Value(CONFIG_MACHINE_PAGE, IDC_MACHINE_SERIAL_VALUE));
        EXPECT_EQ("13539", Value(CONFIG_COUNTER_PAGE, IDC_COUNTER_TOTAL_VALUE));
    });
    // A single message comes from the mismatched reply.
    EXPECT_EQ(std::vector<std::string>{"Not compatible commands"}, Texts(boxes));
}

TEST_F(ConfigPage, RawRepliesReachTheParserAsTheyStand) {
    // A key with "=" and nothing after it ends the supplies parse (message
    // 29); in the adjustment reply the same empties the field. An LF alone
    // loses the last byte of its line.
    const char supplies[] =
        "@PJL INFO CONFIGTONER\r\nCONSUMETCREMAINC=85\r\nCONSUMETCSTATEC=\r\n"
        "CONSUMETCREMAINM=12\r\n";
    const char machine[] = "@PJL INFO CONFIGMACHINE\r\nMACHINESERIAL=ABC1234\nMACHINEVERSIONFW=X";
    const char adjustments[] = "anything\r\nADJTOPPLAIN=\r\nADJIMAGE\r\nADJTOPTHICK==20\r\n";
    // sizeof minus 1 drops the string's terminator, so the reply ends exactly at the last listed
    // character.
    ASSERT_TRUE(FirmwareSetInfoReply(firmware, 1, supplies, sizeof(supplies) - 1));
    ASSERT_TRUE(FirmwareSetInfoReply(firmware, 3, machine, sizeof(machine) - 1));
    ASSERT_TRUE(FirmwareSetInfoReply(firmware, 4, adjustments, sizeof(adjustments) - 1));
    const std::vector<SeenBox> boxes = Open([&](HWND) {
        // Cyan shows 85% but magenta only "%", because the parse ends before its key. The serial
        // loses its last byte, "ABC1234" becoming "ABC123". An empty ADJTOPPLAIN shows -15 (zero
        // minus 15), and ADJIMAGE without "=" stays blank. ADJTOPTHICK==20 shows 5, the same as 20
        // minus 15.
        ExpectShown({
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_CYAN_REMAINING, "85%"},
            {CONFIG_SUPPLIES_PAGE, IDC_SUPPLIES_MAGENTA_REMAINING, "%"},
            {CONFIG_MACHINE_PAGE, IDC_MACHINE_SERIAL_VALUE, "ABC123"},
            {CONFIG_FIRMWARE_PAGE, IDC_FIRMWARE_CONTROLLER_VALUE, ""},
            {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_PLAIN_VALUE, "-15"},
            {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_TOP_THICK_VALUE, "5"},
            {CONFIG_ADJUSTMENT_PAGE, IDC_ADJUSTMENT_IMAGE_VALUE, ""},
        });
    });
    // Only the supplies reply raises a message. The adjustment reply's odd first line and its
    // malformed keys raise none.
    EXPECT_EQ(std::vector<std::string>{"Not compatible commands"}, Texts(boxes));
}

// Checks which pages are visible as tabs change, and that only closing the window ends it.
TEST_F(ConfigPage, TabsShowOnePageAtATimeAndOnlyCloseEndsTheWindow) {
    std::vector<std::vector<int>> shownPerTab;
    bool survivedKeys = false;
    PressAndAnswer(IDC_PANEL_CONFIG_PAGE, [&](HWND window) {
        HWND tab = GetDlgItem(window, IDC_CONFIG_TAB);
        for (int selected : {0, 3, 6, 1}) {
            // The first pass checks the page shown on opening, without any selection change.
            if (selected != 0) {
                SendMessageA(tab, TCM_SETCURSEL, selected, 0);
                // TCM_SETCURSEL sends no TCN_SELCHANGE notification of its own, so the test builds
                // that notification by hand and sends it to the window.
                NMHDR header = {tab, IDC_CONFIG_TAB, static_cast<UINT>(TCN_SELCHANGE)};
                SendMessageA(window, WM_NOTIFY, IDC_CONFIG_TAB, reinterpret_cast<LPARAM>(&header));
            }
            std::vector<int> shown;
            // Counts every created page that is visible; each tab must leave exactly one.
            for (int i = 0; i < CONFIG_PAGE_COUNT; ++i) {
                if (state.config.pages[i] != nullptr && IsWindowVisible(state.config.pages[i])) {
                    shown.push_back(i);
                }
            }
            shownPerTab.push_back(shown);
        }
        // Enter and Esc, through the dialog manager, leave it open.
        for (WPARAM key : {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_ESCAPE)}) {
            // Each key is fed through IsDialogMessage with Save as its target, and the matching
            // IDOK or IDCANCEL command is then sent directly. The window must survive both.
            MSG message = {GetDlgItem(window, IDC_CONFIG_SAVE), WM_KEYDOWN, key, 1, 0, {}};
            IsDialogMessageA(window, &message);
            SendMessageA(window, WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
        }
        survivedKeys = IsWindowVisible(window) != FALSE;
        // The system close box, not the Close button, ends the window here.
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ((std::vector<std::vector<int>>{{0}, {3}, {6}, {1}}), shownPerTab);
    EXPECT_TRUE(survivedKeys);
    EXPECT_EQ(1, configWindowsSeen);
    // After the close box, the supplies record is gone, just as it is after Close.
    EXPECT_EQ(nullptr, state.config.records.supplies) << "the close box ends the window like Close";
}

}  // namespace
