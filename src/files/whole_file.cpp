#include "files/whole_file.h"

#include <windows.h>

#include <stdio.h>

namespace {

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

// A reader that has the file open without letting it be replaced (a
// metrics collector reading it at that moment, a virus scanner) makes the
// move fail for a moment: it is tried again for about a second.
bool MoveIntoPlace(const char* temporary, const char* fileName) {
    const int kTries = 20;
    const DWORD kPause = 50;  // milliseconds
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExA(temporary, fileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = GetLastError();
        if (attempt == kTries ||
            (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)) {
            return false;
        }
        Sleep(kPause);
    }
}

}  // namespace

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
    if (!written || !MoveIntoPlace(temporary, fileName)) {
        DeleteFileA(temporary);
        return false;
    }
    return true;
}
