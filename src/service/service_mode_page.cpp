#include "service/service_mode_page.h"

#include "resources/resource.h"
#include "ui/app_state.h"
#include "ui/ui_text.h"

namespace {

const ControlText kServiceModeTexts[] = {
    {IDC_SERVICE_WARNING_GROUP, IDS_ENABLE_WARNING},
    {IDC_SERVICE_TONER_LOW_WARNING, IDS_TONER_LOW},
    {IDC_SERVICE_IC_LOW_WARNING, IDS_I_C_LOW},
    {IDC_SERVICE_TEMPERATURE_GROUP, IDS_TEMPERATURE},
    {IDC_SERVICE_PLAIN_TEMP_LABEL, IDS_PLAIN_PAPER},
    {IDC_SERVICE_THICK_TEMP_LABEL, IDS_THICK_PAPER},
    {IDC_SERVICE_ENVELOPE_TEMP_LABEL, IDS_ENVELOPE},
    {IDC_SERVICE_REPLACE_GROUP, IDS_SUPPLIES_REPLACE},
    {IDC_SERVICE_DOWNLOAD, IDS_DOWNLOAD},
    {IDC_SERVICE_UPLOAD, IDS_UPLOAD},
    {IDC_SERVICE_BK_CLEAR, IDS_BK_CLEAR},
    {IDC_SERVICE_REPLACE_FUSER, IDS_FUSER_UNIT},
    {IDC_SERVICE_REPLACE_ROLLER, IDS_TRANSFER_ROLLER},
    {IDC_SERVICE_JAM_LABEL, IDS_JAM_COUNTER},
    {IDC_SERVICE_TROUBLE_LABEL, IDS_TROUBLE_COUNTER},
    {IDC_SERVICE_BELT_LABEL, IDS_TRANSFER_BELT},
    {IDC_SERVICE_FUSER_LABEL, IDS_FUSER_UNIT},
    {IDC_SERVICE_ROLLER_LABEL, IDS_TRANSFER_ROLLER},
    {IDC_SERVICE_DRUM_LABEL, IDS_DRUM_UNIT},
};

void InitServiceModePage(HWND page, AppState* state) {
    InitPageTexts(page, state, kServiceModeTexts,
                  sizeof(kServiceModeTexts) / sizeof(kServiceModeTexts[0]));
}

}  // namespace

INT_PTR CALLBACK ServiceModePageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitServiceModePage(page, reinterpret_cast<AppState*>(lParam));
            break;
        default:
            break;
    }
    return FALSE;
}
