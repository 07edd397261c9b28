// The one connection to the printer: finding it among the USB printing-class
// interfaces by its hardware id, opening it and closing it.
#ifndef TELVANE_DEVICE_PRINTER_CONNECTION_H
#define TELVANE_DEVICE_PRINTER_CONNECTION_H

#include <windows.h>

enum { PRINTER_DEVICE_ID_SIZE = 128 };

// Hardware id of the Orvane 44C (vendor 0x7F3A, product 0x5D21).
extern const char kPrinterHardwareId[];

struct PrinterConnection {
    char deviceId[PRINTER_DEVICE_ID_SIZE];
    HANDLE requestHandle;  // requests are sent on this one
    HANDLE spareHandle;    // opened and closed with it, never used for a transfer
};

bool IsPrinterHandleOpen(HANDLE handle);

// A connection starts zero-filled (both handles not open). The program has
// one for the whole process, which the windows borrow; each command of the
// command line has its own.

// Writes the printer's hardware id as the device id; the handles stay.
void SetPrinterTarget(PrinterConnection* printer);

// Closes the connection if it is open, then finds the printer and opens it
// twice. Nonzero when open; on any failure 0 with both handles not open.
int OpenPrinterDevice(PrinterConnection* printer);

// Closes the request handle, then the spare handle, each only if open, and
// marks both not open. Always 1.
int ClosePrinterDevice(PrinterConnection* printer);

#endif
