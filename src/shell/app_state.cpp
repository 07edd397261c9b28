/*
 * Finds the main window's record and hands its module instance and printer connection to the page
 * records; both service tabs share the same ServicePageState.
 */
#include "shell/app_state.h"

#include "ui/window_record.h"

AppState* AppStateOf(HWND window) {
    return static_cast<AppState*>(WindowRecord(window));
}

void ConnectPageRecords(AppState* state) {
    state->panel.instance = state->instance;
    state->panel.printer = &state->printer;
    state->panel.displayConfiguration = DisplayConfigurationPage;
    state->panel.configuration = &state->config;
    state->service.instance = state->instance;
    state->service.printer = &state->printer;
    state->config.instance = state->instance;
}
