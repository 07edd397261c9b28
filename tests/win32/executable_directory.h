// The folder of the test program, where the programs it starts are built.
#ifndef TELVANE_TESTS_EXECUTABLE_DIRECTORY_H
#define TELVANE_TESTS_EXECUTABLE_DIRECTORY_H

#include <windows.h>

#include <string>

inline std::string ExecutableDirectory() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text(path);
    return text.substr(0, text.find_last_of("\\/") + 1);
}

#endif
