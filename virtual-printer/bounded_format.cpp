/*
 * Formats printf-style text into a fixed buffer and returns the full length the text would have
 * even when it is cut short. BoundedFormatV reads the format once. Plain characters go straight to
 * Put. Each '%' is parsed into a Conversion, holding flags, width, precision and length modifiers,
 * and handed to PutNumber, PutString or a single Put. Every character passes through Put, which
 * writes only while room for the NUL is left but counts each character either way. The NUL is
 * placed once, at the end.
 */
#include "bounded_format.h"

#include <stdint.h>

namespace {

struct Output {
    char* buffer;
    size_t size;
    size_t length;  // of the whole text, also past the buffer's end
};

void Put(Output* out, char c) {
    // size - 1 is only computed when size is above 0, so a zero size writes nothing. With size 4,
    // only indexes 0 to 2 take characters and index 3 is left for the NUL.
    if (out->size > 0 && out->length < out->size - 1) {
        out->buffer[out->length] = c;
    }
    ++out->length;
}

void PutRepeated(Output* out, char c, int count) {
    for (int i = 0; i < count; ++i) {
        Put(out, c);
    }
}

// Digits of `value`, least significant first; returns how many.
int Digits(uint64_t value, unsigned base, bool upper, char* digits) {
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int count = 0;
    do {
        digits[count++] = symbols[value % base];
        value /= base;
    } while (value != 0);
    return count;
}

struct Conversion {
    bool leftAlign;
    bool zeroPad;
    int width;
    int precision;  // -1: none
};

void PutNumber(Output* out, const Conversion& conversion, bool negative, uint64_t magnitude,
               unsigned base, bool upper) {
    char digits[24];
    int count = Digits(magnitude, base, upper, digits);
    int zeros = conversion.precision > count ? conversion.precision - count : 0;
    int length = count + zeros + (negative ? 1 : 0);
    int pad = conversion.width > length ? conversion.width - length : 0;
    // With '0' and no precision, the width is filled with zeros after the sign. For -42 at width
    // 6: count 2, length 3, pad 3, then zeros 3, giving "-00042". A precision turns this off, so
    // %08.4d of 7 gives four spaces and "0007".
    if (conversion.zeroPad && !conversion.leftAlign && conversion.precision < 0) {
        zeros += pad;
        pad = 0;
    }
    if (!conversion.leftAlign) {
        PutRepeated(out, ' ', pad);
    }
    if (negative) {
        Put(out, '-');
    }
    PutRepeated(out, '0', zeros);
    while (count > 0) {
        Put(out, digits[--count]);
    }
    if (conversion.leftAlign) {
        PutRepeated(out, ' ', pad);
    }
}

void PutString(Output* out, const Conversion& conversion, const char* text) {
    if (text == nullptr) {
        text = "(null)";
    }
    int length = 0;
    // The scan stops at the precision, so the text is not read past it; a negative precision means
    // reading up to the NUL.
    while ((conversion.precision < 0 || length < conversion.precision) && text[length] != '\0') {
        ++length;
    }
    int pad = conversion.width > length ? conversion.width - length : 0;
    if (!conversion.leftAlign) {
        PutRepeated(out, ' ', pad);
    }
    for (int i = 0; i < length; ++i) {
        Put(out, text[i]);
    }
    if (conversion.leftAlign) {
        PutRepeated(out, ' ', pad);
    }
}

// A '*' takes the next int argument in place of digits. Digits stop adding up once the count
// reaches 100000, so "1234567" reads as 123456, while the remaining digits are still skipped.
int ReadCount(const char** at, va_list* arguments) {
    if (**at == '*') {
        ++*at;
        return va_arg(*arguments, int);
    }
    int count = 0;
    while (**at >= '0' && **at <= '9') {
        if (count < 100000) {
            count = count * 10 + (**at - '0');
        }
        ++*at;
    }
    return count;
}

}  // namespace

int BoundedFormatV(char* buffer, size_t size, const char* format, va_list arguments) {
    Output out = {buffer, size, 0};
    va_list args;
    // The copy is a local list whose address ReadCount can take, so a '*' and the conversions
    // consume arguments from one list in order.
    va_copy(args, arguments);
    for (const char* at = format; *at != '\0'; ++at) {
        if (*at != '%') {
            Put(&out, *at);
            continue;
        }
        ++at;
        Conversion conversion = {false, false, 0, -1};
        // Flags may repeat and mix in any order; a '0' after width digits never reaches this loop,
        // because ReadCount consumes it.
        for (;; ++at) {
            if (*at == '-') {
                conversion.leftAlign = true;
            } else if (*at == '0') {
                conversion.zeroPad = true;
            } else {
                break;
            }
        }
        conversion.width = ReadCount(&at, &args);
        if (conversion.width < 0) {
            conversion.leftAlign = true;
            conversion.width = -conversion.width;
        }
        if (*at == '.') {
            ++at;
            conversion.precision = ReadCount(&at, &args);
        }
        int longs = 0;
        while (*at == 'l') {
            ++longs;
            ++at;
        }
        if (*at == '\0') {
            break;  // a lone '%' at the end
        }
        switch (*at) {
            case 'd':
            case 'i': {
                int64_t value = longs >= 2   ? va_arg(args, long long)
                                : longs == 1 ? va_arg(args, long)
                                             : va_arg(args, int);
                // Negating in unsigned arithmetic also covers the most negative value; -5 becomes
                // a magnitude of 5.
                uint64_t magnitude =
                    value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
                PutNumber(&out, conversion, value < 0, magnitude, 10, false);
                break;
            }
            case 'u':
            case 'x':
            case 'X': {
                uint64_t value = longs >= 2   ? va_arg(args, unsigned long long)
                                 : longs == 1 ? va_arg(args, unsigned long)
                                              : va_arg(args, unsigned int);
                PutNumber(&out, conversion, false, value, *at == 'u' ? 10 : 16, *at == 'X');
                break;
            }
            case 's':
                PutString(&out, conversion, va_arg(args, const char*));
                break;
            case 'c':
                Put(&out, static_cast<char>(va_arg(args, int)));
                break;
            case '%':
                Put(&out, '%');
                break;
            default:  // an unknown conversion stands as it is
                // Flags, width and precision read before an unknown conversion are dropped, so
                // "%5q" prints "%q".
                Put(&out, '%');
                Put(&out, *at);
                break;
        }
    }
    va_end(args);
    if (size > 0) {
        // The NUL goes right after the text, or at size - 1 when the text was cut: "hello" into
        // size 4 stores "hel" and returns 5.
        buffer[out.length < size ? out.length : size - 1] = '\0';
    }
    return static_cast<int>(out.length);
}

int BoundedFormat(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int length = BoundedFormatV(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}
