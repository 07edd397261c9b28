#include "info/report_file.h"

#include <commdlg.h>
#include <string.h>

#include "files/whole_file.h"
#include "model/config_report.h"
#include "resources/resource.h"
#include "ui/ui_text.h"

namespace {

const char kReportFilter[] = "INI FILE(*.INI)\0*.INI\0";
const char kReportExtension[] = "INI";

}  // namespace

void AskReportFileName(HWND owner, const ConfigPageState* state, char* fileName) {
    const MachineInfo* machine = state->records.machine;
    char serial[INFO_FIELD_SIZE + 1] = {};
    if (machine != nullptr) {
        memcpy(serial, machine->MACHINESERIAL, INFO_FIELD_SIZE);
    }
    FormatReportFileName(serial, fileName, REPORT_FILE_NAME_SIZE);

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

bool SaveConfigReport(const ConfigPageState* state, const char* fileName) {
    // The profile writer rewrites the file on every call and normalises it
    // differently on different systems, and deleting first would lose the old
    // report when the write fails: so the report is composed whole and
    // written once.
    static char report[REPORT_MAX_SIZE];
    const size_t size = ComposeConfigReport(state->records, LoadModuleMessage, state->instance,
                                            report, sizeof(report));
    if (size > sizeof(report)) {
        return false;
    }
    return WriteFileWhole(fileName, report, size);
}

void SaveReportCommand(HWND window, ConfigPageState* state) {
    char fileName[REPORT_FILE_NAME_SIZE] = {};
    AskReportFileName(window, state, fileName);
    if (fileName[0] == '\0') {
        return;
    }
    if (!SaveConfigReport(state, fileName)) {
        ShowMessage(state->instance, window, IDS_MSG_REPORT_NOT_SAVED, MB_OK);
    }
}
