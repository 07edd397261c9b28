#include "device/vendor_request.h"

#include "device/device_platform.h"
#include "device/printer_connection.h"
#include "model/request_values.h"
#include "device/vendor_input.h"

uint32_t SendVendorRequest(const PrinterConnection* printer, uint32_t request, uint32_t value,
                           uint32_t length, void* reply) {
    HANDLE handle = printer != nullptr ? printer->requestHandle : INVALID_HANDLE_VALUE;
    // A closed connection holds INVALID_HANDLE_VALUE, which the system would
    // read as the current process: never hand it to the driver.
    if (!IsPrinterHandleOpen(handle)) {
        return 0;
    }
    // Only the requests of the command catalogue ever reach the printer.
    if (!IsCatalogueRequest(request & 0xFF)) {
        return 0;
    }
    uint8_t input[VENDOR_INPUT_SIZE];
    BuildVendorInput(request, value, input);
    const DWORD capacity = length & 0xFFFF;
    DWORD received = 0;
    if (!GetDevicePlatform()->deviceIoControl(handle, IOCTL_USBPRINT_VENDOR_GET_COMMAND, input,
                                              VENDOR_INPUT_SIZE, reply, capacity, &received,
                                              nullptr)) {
        return 0;
    }
    return received < capacity ? received : capacity;
}
