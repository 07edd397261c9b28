/*
 * Each command zeroes a small reply buffer, sends one vendor request with a request code and an
 * encoded value through SendVendorRequest, and judges what comes back. Most commands reduce to one
 * of two shapes: SendAcknowledged (judged by IsAcknowledged) or ReadNumeric (decoded by
 * DecodeReading). The wrappers only pick the request constant and the encoder: EncodeSetting,
 * EncodeTopLeftAdjustment, EncodeTransferAdjustment or EncodeTemperature. No state is kept between
 * calls; each call is one exchange on the connection it is given.
 */
#include "device/commands.h"

#include <string.h>

#include "model/info_records.h"
#include "model/request_values.h"
#include "device/vendor_request.h"

bool SendAcknowledged(const PrinterConnection* printer, uint8_t request, uint16_t value) {
    // The reply starts zeroed, so any byte the printer does not send is judged as zero. The
    // received count is not looked at here, only the bytes.
    uint8_t reply[ACK_REPLY_SIZE] = {0, 0, 0, 0};
    SendVendorRequest(printer, request, value, sizeof(reply), reply);
    return IsAcknowledged(reply);
}

bool ReadNumeric(const PrinterConnection* printer, uint8_t request, int32_t* field) {
    uint8_t reply[READING_REPLY_SIZE] = {0, 0, 0, 0};
    // Any nonzero count, even one byte, is decoded from the zero-filled four bytes. On a count of
    // 0 nothing is written, so *field keeps whatever the caller put there.
    if (SendVendorRequest(printer, request, 0, sizeof(reply), reply) == 0) {
        return false;
    }
    *field = DecodeReading(reply);
    return true;
}

bool ReadPrinterVariant(const PrinterConnection* printer, uint8_t* variant) {
    uint8_t reply[READING_REPLY_SIZE] = {0, 0, 0, 0};
    const bool received =
        SendVendorRequest(printer, REQUEST_PRINTER_VARIANT, 0, sizeof(reply), reply) != 0;
    *variant = received ? reply[0] : 0;
    return received;
}

bool SendChangeToner(const PrinterConnection* printer) {
    // Change, eject-all and clean-up all use REQUEST_TONER and differ only in the action value
    // that EncodeSetting encodes.
    return SendAcknowledged(printer, REQUEST_TONER, EncodeSetting(TONER_CHANGE));
}
bool SendEjectAllToner(const PrinterConnection* printer) {
    return SendAcknowledged(printer, REQUEST_TONER, EncodeSetting(TONER_EJECT_ALL));
}
bool SendCleanUp(const PrinterConnection* printer) {
    return SendAcknowledged(printer, REQUEST_TONER, EncodeSetting(TONER_CLEAN_UP));
}
bool SendCalibration(const PrinterConnection* printer) {
    // Calibration sends a raw 0, not an encoded setting.
    return SendAcknowledged(printer, REQUEST_CALIBRATION, 0);
}

bool SendTonerLowMessage(const PrinterConnection* printer, bool on) {
    // A bool goes out as EncodeSetting(1) or EncodeSetting(0), the same as the other on/off
    // settings below.
    return SendAcknowledged(printer, REQUEST_TONER_LOW_MESSAGE, EncodeSetting(on ? 1 : 0));
}
bool SendTonerOutStop(const PrinterConnection* printer, bool on) {
    return SendAcknowledged(printer, REQUEST_TONER_OUT_STOP, EncodeSetting(on ? 1 : 0));
}
bool SendEnergySaveTime(const PrinterConnection* printer, int32_t minutes) {
    return SendAcknowledged(printer, REQUEST_ENERGY_SAVE_TIME, EncodeSetting(minutes));
}
bool SendAutoContinue(const PrinterConnection* printer, bool on) {
    return SendAcknowledged(printer, REQUEST_AUTO_CONTINUE, EncodeSetting(on ? 1 : 0));
}

bool ReadGdiTimeout(const PrinterConnection* printer, int32_t* gdiTimeout) {
    return ReadNumeric(printer, REQUEST_READ_GDI_TIMEOUT, gdiTimeout);
}
bool ReadEnergySaveOn(const PrinterConnection* printer, int32_t* energySaveOn) {
    return ReadNumeric(printer, REQUEST_READ_ENERGY_SAVE, energySaveOn);
}
bool ReadFlicker(const PrinterConnection* printer, int32_t* flicker) {
    return ReadNumeric(printer, REQUEST_READ_FLICKER, flicker);
}
bool WriteGdiTimeout(const PrinterConnection* printer, int32_t gdiTimeout) {
    return SendAcknowledged(printer, REQUEST_WRITE_GDI_TIMEOUT, EncodeSetting(gdiTimeout));
}
bool WriteEnergySaveOn(const PrinterConnection* printer, int32_t energySaveOn) {
    return SendAcknowledged(printer, REQUEST_WRITE_ENERGY_SAVE, EncodeSetting(energySaveOn));
}
bool WriteFlicker(const PrinterConnection* printer, int32_t flicker) {
    return SendAcknowledged(printer, REQUEST_WRITE_FLICKER, EncodeSetting(flicker));
}
bool WriteImageAdjust(const PrinterConnection* printer, int32_t imageAdjust) {
    return SendAcknowledged(printer, REQUEST_WRITE_IMAGE_ADJUST, EncodeSetting(imageAdjust));
}
bool WriteTopAdjustment(const PrinterConnection* printer, uint8_t request, int32_t adjustment) {
    // `request` chooses which top or left adjustment is written. It is passed through unchecked,
    // so the caller must keep it in the range the header names.
    return SendAcknowledged(printer, request, EncodeTopLeftAdjustment(adjustment));
}
bool WriteTransferAdjustment(const PrinterConnection* printer, uint8_t request,
                             int32_t adjustment) {
    return SendAcknowledged(printer, request, EncodeTransferAdjustment(adjustment));
}
bool SendTestPattern1(const PrinterConnection* printer) {
    return SendAcknowledged(printer, REQUEST_TEST_PATTERN, EncodeSetting(TEST_PATTERN_1));
}
bool SendTestPattern2(const PrinterConnection* printer) {
    return SendAcknowledged(printer, REQUEST_TEST_PATTERN, EncodeSetting(TEST_PATTERN_2));
}

// Returns nothing: the reply is read into a local buffer and then dropped.
void SendImageRefresh(const PrinterConnection* printer) {
    uint8_t reply[ACK_REPLY_SIZE] = {0, 0, 0, 0};
    SendVendorRequest(printer, REQUEST_IMAGE_REFRESH, 0, sizeof(reply), reply);
}

bool ReadTonerLowWarning(const PrinterConnection* printer, int32_t* warning) {
    return ReadNumeric(printer, REQUEST_READ_TONER_LOW_WARNING, warning);
}
bool ReadIcLowWarning(const PrinterConnection* printer, int32_t* warning) {
    return ReadNumeric(printer, REQUEST_READ_IC_LOW_WARNING, warning);
}
bool WriteTonerLowWarning(const PrinterConnection* printer, int32_t warning) {
    return SendAcknowledged(printer, REQUEST_WRITE_TONER_LOW_WARNING, EncodeSetting(warning));
}
bool WriteIcLowWarning(const PrinterConnection* printer, int32_t warning) {
    return SendAcknowledged(printer, REQUEST_WRITE_IC_LOW_WARNING, EncodeSetting(warning));
}
bool ReadTemperature(const PrinterConnection* printer, uint8_t request, int32_t* temperature) {
    return ReadNumeric(printer, request, temperature);
}
bool WriteTemperature(const PrinterConnection* printer, uint8_t request, int32_t temperature) {
    uint16_t value = 0;
    // EncodeTemperature runs first. When it refuses the value, && stops there and no request
    // reaches the printer.
    return EncodeTemperature(temperature, &value) && SendAcknowledged(printer, request, value);
}
bool SendReplaceTransferRoller(const PrinterConnection* printer) {
    return SendAcknowledged(printer, REQUEST_REPLACE_TRANSFER_ROLLER, 0);
}
bool SendReplaceFuserUnit(const PrinterConnection* printer) {
    return SendAcknowledged(printer, REQUEST_REPLACE_FUSER_UNIT, 0);
}
bool SendBkClear(const PrinterConnection* printer) {
    return SendAcknowledged(printer, REQUEST_BK_CLEAR, 0);
}

bool ReadReplacementCounter(const PrinterConnection* printer, int index, int32_t* reading) {
    // An index outside 0..REPLACEMENT_READING_COUNT-1 fails without sending anything. A valid one
    // is added to the first counter's code, so index 2 asks for REQUEST_FIRST_REPLACEMENT_COUNTER
    // + 2.
    if (index < 0 || index >= REPLACEMENT_READING_COUNT) {
        return false;
    }
    return ReadNumeric(printer, static_cast<uint8_t>(REQUEST_FIRST_REPLACEMENT_COUNTER + index),
                       reading);
}

bool ReadApplicationCounter(const PrinterConnection* printer, int index, int32_t* reading) {
    // Same rule for the application counters, bounded by APPLICATION_READING_COUNT.
    if (index < 0 || index >= APPLICATION_READING_COUNT) {
        return false;
    }
    return ReadNumeric(printer, static_cast<uint8_t>(REQUEST_FIRST_APPLICATION_COUNTER + index),
                       reading);
}

uint32_t ReadInformation(const PrinterConnection* printer, InformationKind kind, uint8_t* reply) {
    // The whole INFO_REPLY_SIZE buffer is cleared first, so a short reply leaves zeros after its
    // last byte; the returned count says how many bytes are real.
    memset(reply, 0, INFO_REPLY_SIZE);
    return SendVendorRequest(printer, REQUEST_INFORMATION, EncodeSetting(kind), INFO_REPLY_SIZE,
                             reply);
}
