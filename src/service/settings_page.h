// The controls of a settings tab, worked through its table of rows: the
// start values, the refresh from the tab's record, the readings of Download,
// the writes of Upload, and what a slider, list or check box does to its
// field.
#ifndef TELVANE_SERVICE_SETTINGS_PAGE_H
#define TELVANE_SERVICE_SETTINGS_PAGE_H

#include <windows.h>

#include <stdint.h>

#include "device/printer_connection.h"
#include "model/service_settings.h"

// The record of the two service tabs.
struct ServicePageState {
    HINSTANCE instance;
    PrinterConnection* printer;  // the program's connection, borrowed
    uint8_t printerVariant;      // as read when the panel opened
    // Adjustment values, user service settings, service mode settings.
    ServiceSettings settings;
};

// The record of a service tab.
ServicePageState* ServicePageOf(HWND page);

// A table of rows and its length.
struct SettingTable {
    const SettingRow* rows;
    int count;
};

// Start values: sliders at 0 with their range, lists filled from their
// choices (a list without a table is filled by the page before) with the
// row's item selected and its value stored, check boxes checked with 1.
void InitSettingControls(HWND page, ServicePageState* state, const SettingTable& table);

// Shows the fields as they are: sliders and counters as signed numbers
// (without clamping), lists at the first item of the field's value (or as
// they were), check boxes checked exactly for 1.
void RefreshSettingControls(HWND page, const ServicePageState* state, const SettingTable& table);

// The numeric readings of Download on the open printer, in row order;
// IDS_MSG_SEND_COMMAND_TO_F_W for each one that got no reply, whose field then
// keeps its value.
void ReadSettings(HWND page, const PrinterConnection* printer, ServicePageState* state,
                  const SettingTable& table);

// The acknowledged writes of Upload in the order of their requests, all of
// them sent; true when every one was acknowledged.
bool WriteSettings(const PrinterConnection* printer, const ServicePageState* state,
                   const SettingTable& table);

// WM_HSCROLL from a slider of the table, and WM_COMMAND from one of its
// lists (CBN_SELCHANGE only) or check boxes. False when the control has no
// row in the table.
bool OnSettingScroll(HWND page, ServicePageState* state, const SettingTable& table, HWND slider,
                     int code);
bool OnSettingCommand(HWND page, ServicePageState* state, const SettingTable& table, int control,
                      WORD notification);

#endif
