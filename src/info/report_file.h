// The Save button of the configuration page: ask for a file name, then
// write the report of what the pages show.
#ifndef TELVANE_INFO_REPORT_FILE_H
#define TELVANE_INFO_REPORT_FILE_H

#include <windows.h>

#include <stddef.h>

#include "ui/app_state.h"

// The save dialog, proposing "<serial>.INI". On success `fileName` (256
// bytes) holds the chosen path; when the user cancels it is made empty.
void AskReportFileName(HWND owner, const AppState* state, char* fileName);

// Writes the report of the configuration page window's controls to
// `fileName`: composed whole, written to a new file beside it and then put in
// its place, so a failed write leaves an old report as it was. False when the
// file could not be written.
bool SaveConfigReport(const AppState* state, const char* fileName);

// Writes `size` bytes as the whole file `fileName` through a temporary file
// in the same folder; the target is replaced only when all bytes are out.
bool WriteFileWhole(const char* fileName, const char* bytes, size_t size);

// Save: ask, then write; a report that could not be written is told.
void SaveReportCommand(HWND window, AppState* state);

#endif
