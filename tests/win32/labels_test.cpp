// Every text the user reads on the program's windows, in English: the panel
// window with its three tabs, the configuration page window with its seven
// pages, and the About box, each opened the way the program opens it over the
// emulated printer. Each page has a table of its captions and labels, written
// out by hand with the exact texts (trailing blanks included); a caption or
// label control that shows a text its table does not list fails as well, so a
// stray text is caught as surely as a wrong one. Controls that show the
// printer's values are named, and their texts left to the tests of values.
#include "panel_fixture.h"

#include <algorithm>

#include "shell/main_window.h"

namespace {

struct Caption {
    int control;
    const char* text;
};

// A page of a tab control: its tab, what it shows, and the controls whose
// text comes from the printer.
struct PageTexts {
    const char* name;  // for the test's name
    int tab;           // position in the tab control
    const char* tabText;
    std::vector<Caption> captions;
    std::vector<int> values;
};

// The panel window's own controls (its title is checked on its own). The
// invisible label keeps the text of the template, whose mnemonic leads to the
// access-code box.
const std::vector<Caption> kPanelWindowCaptions = {
    {IDC_MAIN_CLOSE, "Close"},
    {IDC_MAIN_ABOUT, "About"},
    {IDC_MAIN_ADMIN_LABEL, "&admin"},
};

const PageTexts kPanelTab = {
    "Panel",
    0,
    "Panel",
    {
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
        {IDC_PANEL_TONER_OUT_ON, "On"},
        {IDC_PANEL_TONER_OUT_OFF, "Off"},
        {IDC_PANEL_ENERGY_SAVE_LABEL, "Energy Save Time"},
        {IDC_PANEL_AUTO_CONTINUE_LABEL, "Auto Continue"},
        {IDC_PANEL_AUTO_CONTINUE_ON, "On"},
        {IDC_PANEL_AUTO_CONTINUE_OFF, "Off"},
        {IDC_PANEL_CALIBRATION_GROUP, "Calibration"},
        {IDC_PANEL_CALIBRATION_START, "Start"},
        {IDC_PANEL_CALIBRATION_NOTE,
         "When you print many color images, the calibration is effective to adjust the color "
         "density."},
    },
    {},
};

// With a printer of variant 1, so the Energy Save setting is there. The value
// beside each slider shows 0 until Download.
const PageTexts kUserServiceTab = {
    "UserService",
    1,
    "User Service",
    {
        {IDC_USER_TOP_GROUP, "Top Adjustment"},
        {IDC_USER_TOP_PLAIN_LABEL, "Plain Paper"},
        {IDC_USER_TOP_PLAIN_VALUE, "0"},
        {IDC_USER_TOP_THICK_LABEL, "Thick Paper"},
        {IDC_USER_TOP_THICK_VALUE, "0"},
        {IDC_USER_TOP_ENVELOPE_LABEL, "Envelope"},
        {IDC_USER_TOP_ENVELOPE_VALUE, "0"},
        {IDC_USER_TRANSFER_GROUP, "Transfer Power"},
        {IDC_USER_TRANSFER_PLAIN_LABEL, "Plain Paper"},
        {IDC_USER_TRANSFER_PLAIN_VALUE, "0"},
        {IDC_USER_TRANSFER_THICK1_LABEL, "Thick1"},
        {IDC_USER_TRANSFER_THICK1_VALUE, "0"},
        {IDC_USER_TRANSFER_THICK2_LABEL, "Thick2"},
        {IDC_USER_TRANSFER_THICK2_VALUE, "0"},
        {IDC_USER_TRANSFER_POSTCARD_LABEL, "Postcard"},
        {IDC_USER_TRANSFER_POSTCARD_VALUE, "0"},
        {IDC_USER_TRANSFER_ENVELOPE_LABEL, "Envelope"},
        {IDC_USER_TRANSFER_ENVELOPE_VALUE, "0"},
        {IDC_USER_TRANSFER_LABELS_LABEL, "Labels"},
        {IDC_USER_TRANSFER_LABELS_VALUE, "0"},
        {IDC_USER_LEFT_GROUP, "Left Adjustment"},
        {IDC_USER_LEFT_FRONT_LABEL, "Tray1 (Simplex Side)"},
        {IDC_USER_LEFT_FRONT_VALUE, "0"},
        {IDC_USER_CHOICE_GROUP, "Service's Choice"},
        {IDC_USER_GDI_TIMEOUT_LABEL, "GDI Timeout"},
        {IDC_USER_ENERGY_SAVE_LABEL, "Energy Save"},
        {IDC_USER_FLICKER_LABEL, "Flicker"},
        {IDC_USER_IMAGE_ADJUST_LABEL, "Image Adj Param"},
        {IDC_USER_IMAGE_REFRESH, "Image Refresh"},
        {IDC_USER_PRINT_PATTERN1, "Print Pattern 1"},
        {IDC_USER_PRINT_PATTERN2, "Print Pattern 2"},
        {IDC_USER_DOWNLOAD, "Download"},
        {IDC_USER_UPLOAD, "Upload"},
    },
    {},
};

// The counters stay empty until Download, so none is listed.
const PageTexts kServiceModeTab = {
    "ServiceMode",
    2,
    "Service Mode",
    {
        {IDC_SERVICE_WARNING_GROUP, "Enable Warning"},
        {IDC_SERVICE_TONER_LOW_WARNING, "Toner Low"},
        {IDC_SERVICE_IC_LOW_WARNING, "I/C Low"},
        {IDC_SERVICE_TEMPERATURE_GROUP, "Temperature"},
        {IDC_SERVICE_PLAIN_TEMP_LABEL, "Plain Paper"},
        {IDC_SERVICE_THICK_TEMP_LABEL, "Thick Paper"},
        {IDC_SERVICE_ENVELOPE_TEMP_LABEL, "Envelope"},
        {IDC_SERVICE_BK_CLEAR, "BK Clear"},
        {IDC_SERVICE_REPLACE_GROUP, "Supplies Replace"},
        {IDC_SERVICE_REPLACE_FUSER, "Fuser Unit"},
        {IDC_SERVICE_REPLACE_ROLLER, "Transfer Roller"},
        {IDC_SERVICE_JAM_LABEL, "Jam Counter"},
        {IDC_SERVICE_TROUBLE_LABEL, "Trouble Counter"},
        {IDC_SERVICE_BELT_LABEL, "Transfer Belt"},
        {IDC_SERVICE_FUSER_LABEL, "Fuser Unit"},
        {IDC_SERVICE_ROLLER_LABEL, "Transfer Roller"},
        {IDC_SERVICE_DRUM_LABEL, "Drum Unit"},
        {IDC_SERVICE_DOWNLOAD, "Download"},
        {IDC_SERVICE_UPLOAD, "Upload"},
    },
    {},
};

// The configuration page window's own buttons (its title is checked on its
// own).
const std::vector<Caption> kConfigWindowCaptions = {
    {IDC_CONFIG_CLOSE, "Close"},
    {IDC_CONFIG_SAVE, "Save"},
};

const PageTexts kSuppliesPage = {
    "SuppliesStatus",
    0,
    "Supplies Status",
    {
        {IDC_SUPPLIES_HEADING, "- Supplies Status -"},
        {IDC_SUPPLIES_STATUS_LABEL, "Status"},
        {IDC_SUPPLIES_REMAINING_LABEL, "Remaining %"},
        {IDC_SUPPLIES_TYPE_LABEL, "Cartridge Type"},
        {IDC_SUPPLIES_CYAN_LABEL, "Toner Cartridge Cyan"},
        {IDC_SUPPLIES_MAGENTA_LABEL, "Toner Cartridge Magenta             "},  // 13 blanks
        {IDC_SUPPLIES_YELLOW_LABEL, "Toner Cartridge Yellow"},
        {IDC_SUPPLIES_BLACK_LABEL, "Toner Cartridge Black"},
        {IDC_SUPPLIES_IC_LABEL, "Imaging Cartridge"},
    },
    {IDC_SUPPLIES_CYAN_STATUS, IDC_SUPPLIES_CYAN_REMAINING, IDC_SUPPLIES_CYAN_TYPE,
     IDC_SUPPLIES_MAGENTA_STATUS, IDC_SUPPLIES_MAGENTA_REMAINING, IDC_SUPPLIES_MAGENTA_TYPE,
     IDC_SUPPLIES_YELLOW_STATUS, IDC_SUPPLIES_YELLOW_REMAINING, IDC_SUPPLIES_YELLOW_TYPE,
     IDC_SUPPLIES_BLACK_STATUS, IDC_SUPPLIES_BLACK_REMAINING, IDC_SUPPLIES_BLACK_TYPE,
     IDC_SUPPLIES_IC_STATUS, IDC_SUPPLIES_IC_REMAINING},
};

const PageTexts kCoveragePage = {
    "CoverageInformation",
    1,
    "Coverage Information",
    {
        {IDC_COVERAGE_HEADING, "- Coverage Information -"},
        {IDC_COVERAGE_NORMALIZATION_NOTE, "Normalization: All sizes converted to A4 equivalent."},
        {IDC_COVERAGE_TOTAL_FACES_HEADING, "Normalized Total Faces Counter"},
        {IDC_COVERAGE_TOTAL_COLOR_LABEL, "Color Faces Printed"},
        {IDC_COVERAGE_TOTAL_MONO_LABEL, "Monochrome Faces Printed"},
        {IDC_COVERAGE_TOTAL_LABEL, "Total"},
        {IDC_COVERAGE_COVERAGE_INFO_HEADING, "Normalized Coverage Information"},
        {IDC_COVERAGE_COLOR_LABEL, "Color"},
        {IDC_COVERAGE_MONO_LABEL, "Monochrome"},
        {IDC_COVERAGE_CURRENT_HEADING, "<Current Toner Cartridge Coverage>"},
        {IDC_COVERAGE_LAST_JOB_HEADING, "<Last Job>"},
        {IDC_COVERAGE_AVERAGE_C_LABEL, "Average % Cyan"},
        {IDC_COVERAGE_AVERAGE_M_LABEL, "Average % Magenta"},
        {IDC_COVERAGE_AVERAGE_Y_LABEL, "Average % Yellow"},
        {IDC_COVERAGE_AVERAGE_K_LABEL, "Average % Black"},
        {IDC_COVERAGE_LAST_C_LABEL, "Average % Cyan"},
        {IDC_COVERAGE_LAST_M_LABEL, "Average % Magenta"},
        {IDC_COVERAGE_LAST_Y_LABEL, "Average % Yellow"},
        {IDC_COVERAGE_LAST_K_LABEL, "Average % Black"},
    },
    {IDC_COVERAGE_TOTAL_COLOR_VALUE, IDC_COVERAGE_TOTAL_MONO_VALUE, IDC_COVERAGE_TOTAL_VALUE,
     IDC_COVERAGE_COLOR_VALUE, IDC_COVERAGE_MONO_VALUE, IDC_COVERAGE_AVERAGE_C_VALUE,
     IDC_COVERAGE_AVERAGE_M_VALUE, IDC_COVERAGE_AVERAGE_Y_VALUE, IDC_COVERAGE_AVERAGE_K_VALUE,
     IDC_COVERAGE_LAST_C_VALUE, IDC_COVERAGE_LAST_M_VALUE, IDC_COVERAGE_LAST_Y_VALUE,
     IDC_COVERAGE_LAST_K_VALUE},
};

const PageTexts kCounterPage = {
    "Counter",
    2,
    "Counter",
    {
        {IDC_COUNTER_HEADING, "- Counter -"},
        {IDC_COUNTER_TOTAL_LABEL, "Total Faces Counter:                "},  // 16 blanks
        {IDC_COUNTER_COLOR_LABEL, "Color Faces"},
        {IDC_COUNTER_MONO_LABEL, "Monochrome Faces"},
        {IDC_COUNTER_TRAY_HEADING, "Sheets Printed by Paper Tray"},
        {IDC_COUNTER_TRAY1_LABEL, "Tray1"},
    },
    {IDC_COUNTER_TOTAL_VALUE, IDC_COUNTER_COLOR_VALUE, IDC_COUNTER_MONO_VALUE,
     IDC_COUNTER_TRAY1_VALUE, IDC_COUNTER_REPLACEMENT_LINE, IDC_COUNTER_APPLICATION_LINE},
};

const PageTexts kPaperPage = {
    "Paper",
    3,
    "Paper",
    {
        {IDC_PAPER_HEADING, "- Paper -"},
        {IDC_PAPER_SIZE_HEADING, "Sheets Printed by Paper Size"},
        {IDC_PAPER_SIZE_A4_LABEL, "A4"},
        {IDC_PAPER_SIZE_B5_LABEL, "B5(JIS)"},
        {IDC_PAPER_SIZE_A5_LABEL, "A5"},
        {IDC_PAPER_SIZE_LEGAL_LABEL, "Legal"},
        {IDC_PAPER_SIZE_LETTER_LABEL, "Letter"},
        {IDC_PAPER_SIZE_OTHERS_LABEL, "Others"},
        {IDC_PAPER_TYPE_HEADING, "Sheets Printed by Paper Type"},
        {IDC_PAPER_MEDIA_PLAIN_LABEL, "Plain Paper"},
        {IDC_PAPER_MEDIA_THICK1_LABEL, "Thick1"},
        {IDC_PAPER_MEDIA_THICK2_LABEL, "Thick2"},
        {IDC_PAPER_MEDIA_ENVELOPE_LABEL, "Envelope"},
        {IDC_PAPER_MEDIA_LETTERHEAD_LABEL, "Letterhead"},
        {IDC_PAPER_MEDIA_POSTCARD_LABEL, "Postcard"},
        {IDC_PAPER_MEDIA_LABELS_LABEL, "Labels"},
    },
    {IDC_PAPER_SIZE_A4_VALUE, IDC_PAPER_SIZE_B5_VALUE, IDC_PAPER_SIZE_A5_VALUE,
     IDC_PAPER_SIZE_LEGAL_VALUE, IDC_PAPER_SIZE_LETTER_VALUE, IDC_PAPER_SIZE_OTHERS_VALUE,
     IDC_PAPER_MEDIA_PLAIN_VALUE, IDC_PAPER_MEDIA_THICK1_VALUE, IDC_PAPER_MEDIA_THICK2_VALUE,
     IDC_PAPER_MEDIA_ENVELOPE_VALUE, IDC_PAPER_MEDIA_LETTERHEAD_VALUE,
     IDC_PAPER_MEDIA_POSTCARD_VALUE, IDC_PAPER_MEDIA_LABELS_VALUE},
};

const PageTexts kMachinePage = {
    "MachineSetting",
    4,
    "Machine Setting",
    {
        {IDC_MACHINE_HEADING, "- Machine Setting -"},
        {IDC_MACHINE_SERIAL_LABEL, "Serial Number"},
        {IDC_MACHINE_ENERGY_SAVE_LABEL, "Energy Save Mode (min)"},
        {IDC_MACHINE_AUTO_CONTINUE_LABEL, "Auto Continue"},
        {IDC_MACHINE_TONER_OUT_STOP_LABEL, "Toner Out Stop"},
        {IDC_MACHINE_TONER_LOW_MESSAGE_LABEL, "Toner Low Message"},
    },
    {IDC_MACHINE_SERIAL_VALUE, IDC_MACHINE_ENERGY_SAVE_VALUE, IDC_MACHINE_AUTO_CONTINUE_VALUE,
     IDC_MACHINE_TONER_OUT_STOP_VALUE, IDC_MACHINE_TONER_LOW_MESSAGE_VALUE},
};

const PageTexts kFirmwarePage = {
    "FirmwareVersion",
    5,
    "Firmware Version",
    {
        {IDC_FIRMWARE_HEADING, "- Firmware Version -"},
        {IDC_FIRMWARE_ENGINE_LABEL, "Engine"},
        {IDC_FIRMWARE_BOOT_LABEL, "Boot code"},
        {IDC_FIRMWARE_CONTROLLER_LABEL, "Controller"},
    },
    {IDC_FIRMWARE_ENGINE_VALUE, IDC_FIRMWARE_BOOT_VALUE, IDC_FIRMWARE_CONTROLLER_VALUE},
};

// The rear-side rows and the spare line of the template are never shown, so
// they are neither labels nor values: they must stay empty.
const PageTexts kAdjustmentPage = {
    "Adjustment",
    6,
    "Adjustment",
    {
        {IDC_ADJUSTMENT_HEADING, "- Adjustment -"},
        {IDC_ADJUSTMENT_TOP_HEADING, "Top Adjustment"},
        {IDC_ADJUSTMENT_TOP_PLAIN_LABEL, "Plain Paper"},
        {IDC_ADJUSTMENT_TOP_THICK_LABEL, "Thick Paper"},
        {IDC_ADJUSTMENT_TOP_ENVELOPE_LABEL, "Envelope"},
        {IDC_ADJUSTMENT_LEFT_HEADING, "Left Adjustment"},
        {IDC_ADJUSTMENT_LEFT_FRONT_LABEL, "Tray1 (Simplex Side)"},
        {IDC_ADJUSTMENT_IMAGE_LABEL, "Image Adj Param"},
        {IDC_ADJUSTMENT_TRANSFER_HEADING, "Transfer Power"},
        {IDC_ADJUSTMENT_TRANSFER_PLAIN_LABEL, "Plain Paper"},
        {IDC_ADJUSTMENT_TRANSFER_THICK1_LABEL, "Thick1"},
        {IDC_ADJUSTMENT_TRANSFER_THICK2_LABEL, "Thick2"},
        {IDC_ADJUSTMENT_TRANSFER_POSTCARD_LABEL, "Postcard"},
        {IDC_ADJUSTMENT_TRANSFER_ENVELOPE_LABEL, "Envelope"},
        {IDC_ADJUSTMENT_TRANSFER_LABELS_LABEL, "Labels"},
    },
    {IDC_ADJUSTMENT_TOP_PLAIN_VALUE, IDC_ADJUSTMENT_TOP_THICK_VALUE,
     IDC_ADJUSTMENT_TOP_ENVELOPE_VALUE, IDC_ADJUSTMENT_LEFT_FRONT_VALUE, IDC_ADJUSTMENT_IMAGE_VALUE,
     IDC_ADJUSTMENT_TRANSFER_PLAIN_VALUE, IDC_ADJUSTMENT_TRANSFER_THICK1_VALUE,
     IDC_ADJUSTMENT_TRANSFER_THICK2_VALUE, IDC_ADJUSTMENT_TRANSFER_POSTCARD_VALUE,
     IDC_ADJUSTMENT_TRANSFER_ENVELOPE_VALUE, IDC_ADJUSTMENT_TRANSFER_LABELS_VALUE},
};

// The About box's texts: the product and version are the same in every
// language.
const std::vector<Caption> kAboutCaptions = {
    {IDC_ABOUT_PRODUCT, "Display Panel for Orvane 44C"},
    {IDC_ABOUT_VERSION, "V0.26"},
    {IDC_ABOUT_CLOSE, "Close"},
};

std::string PageName(const ::testing::TestParamInfo<const PageTexts*>& info) {
    return info.param->name;
}

bool IsClass(HWND window, const char* name) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof(className));
    return lstrcmpiA(className, name) == 0;
}

bool Listed(int control, const std::vector<Caption>& captions, const std::vector<int>& values) {
    for (const Caption& caption : captions) {
        if (caption.control == control) {
            return true;
        }
    }
    return std::find(values.begin(), values.end(), control) != values.end();
}

// Each listed control shows its text; no other caption or label control of
// `window` (its direct children: static texts, buttons, group boxes, radio
// buttons, check boxes) shows any text but the listed values.
void ExpectTexts(HWND window, const std::vector<Caption>& captions,
                 const std::vector<int>& values = {}) {
    for (const Caption& caption : captions) {
        HWND control = GetDlgItem(window, caption.control);
        if (control == nullptr) {
            ADD_FAILURE() << "no control " << caption.control;
            continue;
        }
        EXPECT_EQ(caption.text, WindowText(control)) << "control " << caption.control;
    }
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsClass(child, "Static") && !IsClass(child, "Button")) {
            continue;
        }
        const std::string text = WindowText(child);
        const int control = GetDlgCtrlID(child);
        if (!text.empty() && !Listed(control, captions, values)) {
            ADD_FAILURE() << "control " << control << " shows \"" << text
                          << "\", which is not one of the page's texts";
        }
    }
}

// Selects tab `index` of `tab` as a click does (the owner hears of it) and
// returns the one page then shown, or null when not exactly one is.
HWND ShowTab(HWND owner, HWND tab, int index) {
    SendMessageA(tab, TCM_SETCURSEL, index, 0);
    NMHDR header = {tab, static_cast<UINT_PTR>(GetDlgCtrlID(tab)),
                    static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(owner, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    std::vector<HWND> shown;
    for (HWND child = GetWindow(tab, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsClass(child, "#32770") && IsWindowVisible(child)) {
            shown.push_back(child);
        }
    }
    EXPECT_EQ(1u, shown.size()) << "pages shown under tab " << index;
    return shown.size() == 1 ? shown[0] : nullptr;
}

// Checks one page of a tab control: its tab's text, and the texts of the page
// that selecting the tab shows.
void ExpectPage(HWND owner, HWND tab, const PageTexts& page) {
    const std::vector<std::string> tabs = TabTexts(tab);
    ASSERT_LT(page.tab, static_cast<int>(tabs.size()));
    EXPECT_EQ(page.tabText, tabs[page.tab]);
    HWND shown = ShowTab(owner, tab, page.tab);
    ASSERT_NE(nullptr, shown);
    ExpectTexts(shown, page.captions, page.values);
}

// The panel window opened from the notification-area icon over a healthy
// printer, as the user opens it.
class PanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenPanelFromTray(&state);
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(IsWindowVisible(window));
    }
    void TearDown() override {
        DestroyWindow(window);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Typed blind into the invisible box: the Service Mode tab comes.
    void TypeAccessCode() {
        HWND edit = GetDlgItem(window, IDC_MAIN_ADMIN_EDIT);
        SetFocus(edit);
        for (const char* key = kAccessCode; *key != '\0'; ++key) {
            SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*key), 1);
        }
    }

    AppState state;
    HWND window = nullptr;
};

TEST_F(PanelWindow, TitleButtonsAndTabsBeforeAndAfterTheAccessCode) {
    EXPECT_EQ("Telvane Utility", WindowText(window));
    ExpectTexts(window, kPanelWindowCaptions);
    EXPECT_EQ((std::vector<std::string>{"Panel", "User Service"}), TabTexts(state.tabControl));
    TypeAccessCode();
    EXPECT_EQ((std::vector<std::string>{"Panel", "User Service", "Service Mode"}),
              TabTexts(state.tabControl));
}

class PanelWindowTab : public PanelWindow,
                       public ::testing::WithParamInterface<const PageTexts*> {};

TEST_P(PanelWindowTab, ShowsEveryCaptionAndLabelOfItsPage) {
    TypeAccessCode();
    ExpectPage(window, state.tabControl, *GetParam());
}

INSTANTIATE_TEST_SUITE_P(English, PanelWindowTab,
                         ::testing::Values(&kPanelTab, &kUserServiceTab, &kServiceModeTab),
                         PageName);

TEST_F(PanelWindow, AboutBoxShowsTheProductItsVersionAndClose) {
    int seen = 0;
    std::vector<std::string> others;
    {
        ModalWatch watch(
            [&](HWND box, const std::string& className) {
                if (className != "#32770") {
                    return;
                }
                if (GetDlgItem(box, IDC_ABOUT_PRODUCT) == nullptr) {
                    others.push_back(ReadMessageBox(box).text);
                    PressButton(box, IDOK);
                    return;
                }
                if (seen++ > 0) {
                    return;
                }
                // The box has no title bar, but it has a title.
                EXPECT_EQ("About", WindowText(box));
                ExpectTexts(box, kAboutCaptions);
                PressButton(box, IDC_ABOUT_CLOSE);
            },
            {window});
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_MAIN_ABOUT, BN_CLICKED), 0);
    }
    EXPECT_EQ(1, seen);
    EXPECT_TRUE(others.empty());
}

// The configuration page window opened from the Panel tab over a healthy
// printer.
class ConfigurationWindow : public PanelTab {
protected:
    // Hands the open window to `look`, then closes it.
    void Open(std::function<void(HWND)> look) {
        const std::vector<SeenBox> boxes = PressAndAnswer(IDC_PANEL_CONFIG_PAGE, [&](HWND window) {
            look(window);
            PressButton(window, IDC_CONFIG_CLOSE);
        });
        EXPECT_EQ(std::vector<std::string>{}, Texts(boxes));
        EXPECT_EQ(1, configWindowsSeen);
    }
};

TEST_F(ConfigurationWindow, TitleButtonsAndTabs) {
    Open([&](HWND window) {
        EXPECT_EQ("Configuration Page", WindowText(window));
        ExpectTexts(window, kConfigWindowCaptions);
        EXPECT_EQ(
            (std::vector<std::string>{"Supplies Status", "Coverage Information", "Counter", "Paper",
                                      "Machine Setting", "Firmware Version", "Adjustment"}),
            TabTexts(GetDlgItem(window, IDC_CONFIG_TAB)));
    });
}

class ConfigurationPage : public ConfigurationWindow,
                          public ::testing::WithParamInterface<const PageTexts*> {};

TEST_P(ConfigurationPage, ShowsEveryHeadingAndLabel) {
    Open([&](HWND window) { ExpectPage(window, GetDlgItem(window, IDC_CONFIG_TAB), *GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(English, ConfigurationPage,
                         ::testing::Values(&kSuppliesPage, &kCoveragePage, &kCounterPage,
                                           &kPaperPage, &kMachinePage, &kFirmwarePage,
                                           &kAdjustmentPage),
                         PageName);

}  // namespace
