#include "info/report_file.h"

#include <commdlg.h>
#include <stdio.h>
#include <string.h>

#include "info/config_report.h"
#include "info/info_records.h"
#include "resources/resource.h"
#include "ui/ui_text.h"

namespace {

const char kReportFilter[] = "INI FILE(*.INI)\0*.INI\0";
const char kReportExtension[] = "INI";

void ReadPageControl(void* context, int page, int control, char* out, int size) {
    const AppState* state = static_cast<const AppState*>(context);
    out[0] = '\0';
    if (page >= 0 && page < CONFIG_PAGE_COUNT && state->configPages[page] != nullptr) {
        GetDlgItemTextA(state->configPages[page], control, out, size);
    }
}

// The folder part of a path, for the temporary file that is put in place.
void FolderOf(const char* path, char* folder, size_t size) {
    size_t end = 0;
    for (size_t i = 0; path[i] != '\0'; ++i) {
        if (path[i] == '\\' || path[i] == '/') {
            end = i + 1;
        }
    }
    if (end == 0) {
        snprintf(folder, size, ".");
    } else {
        snprintf(folder, size, "%.*s", static_cast<int>(end), path);
    }
}

bool WriteAll(HANDLE file, const char* bytes, size_t size) {
    while (size > 0) {
        DWORD written = 0;
        const DWORD chunk = size > 0x10000 ? 0x10000 : static_cast<DWORD>(size);
        if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

}  // namespace

void AskReportFileName(HWND owner, const AppState* state, char* fileName) {
    const char* serial = state->machineInfo != nullptr ? state->machineInfo->MACHINESERIAL : "";
    char field[INFO_FIELD_SIZE + 1] = {};
    memcpy(field, serial, state->machineInfo != nullptr ? INFO_FIELD_SIZE : 0);
    FormatReportFileName(field, fileName, REPORT_FILE_NAME_SIZE);

    OPENFILENAMEA dialog;
    memset(&dialog, 0, sizeof(dialog));
    // The 76-byte form that every version of the dialog takes.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kReportFilter;
    dialog.lpstrFile = fileName;
    dialog.nMaxFile = REPORT_FILE_NAME_SIZE;
    // No OFN_FILEMUSTEXIST: that belongs to open dialogs and would refuse the
    // new file name that the proposal usually is.
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_LONGNAMES;
    dialog.lpstrDefExt = kReportExtension;
    if (!GetSaveFileNameA(&dialog)) {
        fileName[0] = '\0';
    }
}

bool WriteFileWhole(const char* fileName, const char* bytes, size_t size) {
    // A read-only report is kept, as the system keeps it when replacing.
    const DWORD attributes = GetFileAttributesA(fileName);
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        return false;
    }
    char folder[MAX_PATH] = {};
    FolderOf(fileName, folder, sizeof(folder));
    char temporary[MAX_PATH] = {};
    if (GetTempFileNameA(folder, "tvr", 0, temporary) == 0) {
        return false;
    }
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileA(temporary);
        return false;
    }
    const bool written = WriteAll(file, bytes, size) && FlushFileBuffers(file);
    CloseHandle(file);
    if (!written ||
        !MoveFileExA(temporary, fileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary);
        return false;
    }
    return true;
}

bool SaveConfigReport(const AppState* state, const char* fileName) {
    // The profile writer rewrites the file on every call and normalises it
    // differently on different systems, and deleting first would lose the old
    // report when the write fails: so the report is composed whole and
    // written once.
    static char report[REPORT_MAX_SIZE];
    const size_t size =
        ComposeConfigReport(ReadPageControl, const_cast<AppState*>(state), report, sizeof(report));
    if (size > sizeof(report)) {
        return false;
    }
    return WriteFileWhole(fileName, report, size);
}

void SaveReportCommand(HWND window, AppState* state) {
    char fileName[REPORT_FILE_NAME_SIZE] = {};
    AskReportFileName(window, state, fileName);
    if (fileName[0] == '\0') {
        return;
    }
    if (!SaveConfigReport(state, fileName)) {
        ShowMessage(state->instance, window, IDS_MSG_REPORT_NOT_SAVED, MB_OK);
    }
}
