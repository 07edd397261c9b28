// The Save button of the configuration page: ask for a file name, then
// write the report of what the pages show.
#ifndef TELVANE_INFO_REPORT_FILE_H
#define TELVANE_INFO_REPORT_FILE_H

#include <windows.h>

#include "info/config_page.h"

// The save dialog, proposing "<serial>.INI". On success `fileName` (256
// bytes) holds the chosen path; when the user cancels it is made empty.
void AskReportFileName(HWND owner, const ConfigPageState* state, char* fileName);

// Writes the report of the window's records, with the texts of its string
// table, to `fileName`: composed whole, written to a new file beside it and
// then put in its place, so a failed write leaves an old report as it was.
// False when the file could not be written.
bool SaveConfigReport(const ConfigPageState* state, const char* fileName);

// Save: ask, then write; a report that could not be written is told.
void SaveReportCommand(HWND window, ConfigPageState* state);

#endif
