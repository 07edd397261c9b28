// Texts from the string table into windows: labels, captions and the message
// boxes every command shows.
#ifndef TELVANE_UI_UI_TEXT_H
#define TELVANE_UI_UI_TEXT_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

enum { UI_TEXT_SIZE = 256 };

// Loads string `id` and gives it to control `control` of `dialog`.
void SetControlText(HINSTANCE instance, HWND dialog, int control, UINT id);

// A control and the string it shows.
struct ControlText {
    int control;
    UINT text;
};

// Sets every control of the table, in the table's order.
void SetControlTexts(HINSTANCE instance, HWND dialog, const ControlText* table, size_t count);

// Loads string `id` of module `instance` (an HINSTANCE) cut to `room`
// characters into `out` (room + 1 bytes): the text source the printer model
// asks for.
void LoadModuleMessage(void* instance, uint16_t id, char* out, size_t room);

// Loads string `id` as the window's caption.
void SetWindowTextById(HINSTANCE instance, HWND window, UINT id);

// A modal message box owned by `owner` with string `id` (loaded into a buffer
// of `capacity` characters) and an empty caption; returns the button pressed.
int ShowMessage(HINSTANCE instance, HWND owner, UINT id, UINT buttons, int capacity = UI_TEXT_SIZE);

#endif
