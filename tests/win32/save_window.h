// Saves what the screen shows of a window as a 24-bit BMP file, for the
// layout previews and the window tour.
#ifndef TELVANE_TESTS_SAVE_WINDOW_H
#define TELVANE_TESTS_SAVE_WINDOW_H

#include <windows.h>

#include <stdio.h>

#include <string>

// Copies screen pixels under the window's rectangle, so whatever covers the window is saved with
// it; returns false only when the file cannot be opened.
inline bool SaveWindow(HWND window, const std::string& path) {
    RECT rect;
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A positive height makes the section bottom-up, the row order a BMP file stores, so the bits
    // go to the file unchanged.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // Deselected before DeleteObject below, as a bitmap still selected into a DC is not deleted.
    SelectObject(memory, old);
    // Each 24-bit row is padded to a multiple of 4 bytes, as in the section: width 101 gives 303
    // bytes, stored as 304.
    const DWORD stride = ((width * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, with no colour table at 24 bits.
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + stride * height;
    FILE* out = fopen(path.c_str(), "wb");
    bool written = out != nullptr;
    if (out != nullptr) {
        fwrite(&file, sizeof(file), 1, out);
        fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out);
        fwrite(bits, stride, height, out);
        fclose(out);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

#endif
