// A small snprintf for kernel mode, which has no C runtime (the kernel's
// _snprintf leaves the text unterminated when it is cut). It knows the
// conversions the firmware model uses: %d %i %u %x %X %s %c %% with the '0'
// and '-' flags, a width, a precision (also ".*") and the l and ll lengths.
// No Windows headers.
#ifndef TELVANE_VIRTUAL_PRINTER_BOUNDED_FORMAT_H
#define TELVANE_VIRTUAL_PRINTER_BOUNDED_FORMAT_H

#include <stdarg.h>
#include <stddef.h>

// As C99 vsnprintf: writes at most size - 1 characters and a NUL (nothing
// when size is 0) and returns the length the whole text would have.
int BoundedFormatV(char* buffer, size_t size, const char* format, va_list arguments);
int BoundedFormat(char* buffer, size_t size, const char* format, ...);

#endif
