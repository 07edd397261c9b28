// The yardstick for the command line: the smallest console program of the
// same shape (it loads one string of its own and prints it).
#include <windows.h>

#include <stdio.h>

int main() {
    char text[256] = {};
    LoadStringA(GetModuleHandleA(nullptr), 1, text, sizeof(text));
    puts(text);
    return 0;
}
