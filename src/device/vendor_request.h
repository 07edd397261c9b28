// One vendor request to the printer over the open connection.
#ifndef TELVANE_DEVICE_VENDOR_REQUEST_H
#define TELVANE_DEVICE_VENDOR_REQUEST_H

#include <stdint.h>

#include "device/printer_connection.h"

// Sends request (low 8 bits) with value (low 16 bits) on the connection's
// request handle and receives at most length (low 16 bits) bytes into reply,
// which the caller owns and clears. Returns the bytes received, 0 on failure
// (a closed connection too); a request number outside the command catalogue
// is not sent and gives 0. Reply bytes past those received stay as the
// caller left them.
uint32_t SendVendorRequest(const PrinterConnection* printer, uint32_t request, uint32_t value,
                           uint32_t length, void* reply);

#endif
