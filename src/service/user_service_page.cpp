#include "service/user_service_page.h"

#include "resources/resource.h"
#include "ui/app_state.h"
#include "ui/ui_text.h"

namespace {

const ControlText kUserServiceTexts[] = {
    {IDC_USER_TOP_PLAIN_LABEL, IDS_PLAIN_PAPER},
    {IDC_USER_TOP_THICK_LABEL, IDS_THICK_PAPER},
    {IDC_USER_TOP_ENVELOPE_LABEL, IDS_ENVELOPE},
    {IDC_USER_TRANSFER_PLAIN_LABEL, IDS_PLAIN_PAPER},
    {IDC_USER_TRANSFER_THICK1_LABEL, IDS_THICK1},
    {IDC_USER_TRANSFER_THICK2_LABEL, IDS_THICK2},
    {IDC_USER_TRANSFER_POSTCARD_LABEL, IDS_POSTCARD},
    {IDC_USER_TRANSFER_ENVELOPE_LABEL, IDS_ENVELOPE},
    {IDC_USER_TRANSFER_LABELS_LABEL, IDS_LABELS},
    {IDC_USER_TOP_GROUP, IDS_TOP_ADJUSTMENT},
    {IDC_USER_TRANSFER_GROUP, IDS_CFG_TRANSFER_POWER},
    {IDC_USER_LEFT_GROUP, IDS_LEFT_ADJUSTMENT},
    {IDC_USER_LEFT_FRONT_LABEL, IDS_TRAY1_SIMPLEX_SIDE},
    {IDC_USER_DOWNLOAD, IDS_DOWNLOAD},
    {IDC_USER_UPLOAD, IDS_UPLOAD},
    {IDC_USER_GDI_TIMEOUT_LABEL, IDS_GDI_TIMEOUT},
    {IDC_USER_ENERGY_SAVE_LABEL, IDS_ENERGY_SAVE},
    {IDC_USER_IMAGE_ADJUST_LABEL, IDS_IMAGE_ADJ_PARAM},
    {IDC_USER_FLICKER_LABEL, IDS_FLICKER},
    {IDC_USER_PRINT_PATTERN1, IDS_PRINT_PATTERN_1},
    {IDC_USER_PRINT_PATTERN2, IDS_PRINT_PATTERN_2},
    {IDC_USER_CHOICE_GROUP, IDS_SERVICE_S_CHOICE},
    {IDC_USER_IMAGE_REFRESH, IDS_IMAGE_REFRESH},
};

void InitUserServicePage(HWND page, AppState* state) {
    InitPageTexts(page, state, kUserServiceTexts,
                  sizeof(kUserServiceTexts) / sizeof(kUserServiceTexts[0]));
}

}  // namespace

INT_PTR CALLBACK UserServicePageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitUserServicePage(page, reinterpret_cast<AppState*>(lParam));
            break;
        default:
            break;
    }
    return FALSE;
}
