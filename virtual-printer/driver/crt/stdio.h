// Kernel mode has no C runtime: the firmware model's snprintf calls reach the
// driver's bounded formatter through this header, which the driver build
// finds before the system's.
#ifndef TELVANE_VIRTUAL_PRINTER_KERNEL_STDIO_H
#define TELVANE_VIRTUAL_PRINTER_KERNEL_STDIO_H

#include "bounded_format.h"

inline int snprintf(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int length = BoundedFormatV(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

#endif
