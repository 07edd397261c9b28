// The one application record: created zero-filled at start-up, lives for the
// whole process, borrowed by every window through its DWL_USER slot.
#ifndef TELVANE_UI_APP_STATE_H
#define TELVANE_UI_APP_STATE_H

#include <windows.h>

#include <stdint.h>

#include "service/service_settings.h"
#include "status/status_list.h"

// Information records, allocated only while a command reads and shows them.
struct SuppliesInfo;
struct CounterInfo;
struct MachineInfo;
struct AdjustmentInfo;
struct ReplacementCounters;
struct ApplicationCounters;

enum { CONFIG_PAGE_COUNT = 8 };

struct AppState {
    HINSTANCE instance;
    int32_t panelShown;
    SuppliesInfo* suppliesInfo;
    CounterInfo* counterInfo;
    MachineInfo* machineInfo;
    AdjustmentInfo* adjustmentInfo;
    ReplacementCounters* replacementCounters;
    ApplicationCounters* applicationCounters;
    HWND tabControl;
    HWND panelPage;
    HWND userServicePage;
    HWND serviceModePage;  // null until the access code has been typed
    uint8_t printerVariant;
    HWND configTabControl;
    HWND configPages[CONFIG_PAGE_COUNT];
    int32_t serviceModeShown;
    StatusList status;
    // Adjustment values, user service settings, service mode settings.
    ServiceSettings settings;
};

// The record a dialog procedure keeps in its DWL_USER slot.
AppState* GetAppState(HWND window);
void StoreAppState(HWND window, AppState* state);

#endif
