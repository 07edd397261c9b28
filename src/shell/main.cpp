// Process entry of both executables; which printer sits below the device
// link is decided by what is linked in.
#include <windows.h>

#include "shell/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return RunTelvane(instance);
}
