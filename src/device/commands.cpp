#include "device/commands.h"

#include <string.h>

#include "device/request_values.h"
#include "device/vendor_request.h"

bool SendAcknowledged(uint8_t request, uint16_t value) {
    uint8_t reply[ACK_REPLY_SIZE] = {0, 0, 0, 0};
    SendVendorRequest(request, value, sizeof(reply), reply);
    return IsAcknowledged(reply);
}

bool ReadNumeric(uint8_t request, int32_t* field) {
    uint8_t reply[READING_REPLY_SIZE] = {0, 0, 0, 0};
    if (SendVendorRequest(request, 0, sizeof(reply), reply) == 0) {
        return false;
    }
    *field = DecodeReading(reply);
    return true;
}

bool ReadPrinterVariant(uint8_t* variant) {
    uint8_t reply[READING_REPLY_SIZE] = {0, 0, 0, 0};
    const bool received = SendVendorRequest(REQUEST_PRINTER_VARIANT, 0, sizeof(reply), reply) != 0;
    *variant = received ? reply[0] : 0;
    return received;
}

bool SendChangeToner() {
    return SendAcknowledged(REQUEST_TONER, 0x0000);
}
bool SendEjectAllToner() {
    return SendAcknowledged(REQUEST_TONER, 0x0100);
}
bool SendCleanUp() {
    return SendAcknowledged(REQUEST_TONER, 0x0200);
}
bool SendCalibration() {
    return SendAcknowledged(REQUEST_CALIBRATION, 0x0000);
}

bool SendTonerLowMessage(bool on) {
    return SendAcknowledged(REQUEST_TONER_LOW_MESSAGE, EncodeSetting(on ? 1 : 0));
}
bool SendTonerOutStop(bool on) {
    return SendAcknowledged(REQUEST_TONER_OUT_STOP, EncodeSetting(on ? 1 : 0));
}
bool SendEnergySaveTime(int32_t minutes) {
    return SendAcknowledged(REQUEST_ENERGY_SAVE_TIME, EncodeSetting(minutes));
}
bool SendAutoContinue(bool on) {
    return SendAcknowledged(REQUEST_AUTO_CONTINUE, EncodeSetting(on ? 1 : 0));
}

bool ReadGdiTimeout(int32_t* gdiTimeout) {
    return ReadNumeric(REQUEST_READ_GDI_TIMEOUT, gdiTimeout);
}
bool ReadEnergySaveOn(int32_t* energySaveOn) {
    return ReadNumeric(REQUEST_READ_ENERGY_SAVE, energySaveOn);
}
bool ReadFlicker(int32_t* flicker) {
    return ReadNumeric(REQUEST_READ_FLICKER, flicker);
}
bool WriteGdiTimeout(int32_t gdiTimeout) {
    return SendAcknowledged(REQUEST_WRITE_GDI_TIMEOUT, EncodeSetting(gdiTimeout));
}
bool WriteEnergySaveOn(int32_t energySaveOn) {
    return SendAcknowledged(REQUEST_WRITE_ENERGY_SAVE, EncodeSetting(energySaveOn));
}
bool WriteFlicker(int32_t flicker) {
    return SendAcknowledged(REQUEST_WRITE_FLICKER, EncodeSetting(flicker));
}
bool WriteImageAdjust(int32_t imageAdjust) {
    return SendAcknowledged(REQUEST_WRITE_IMAGE_ADJUST, EncodeSetting(imageAdjust));
}
bool WriteTopAdjustment(uint8_t request, int32_t adjustment) {
    return SendAcknowledged(request, EncodeTopLeftAdjustment(adjustment));
}
bool WriteTransferAdjustment(uint8_t request, int32_t adjustment) {
    return SendAcknowledged(request, EncodeTransferAdjustment(adjustment));
}
bool SendTestPattern1() {
    return SendAcknowledged(REQUEST_TEST_PATTERN, 0x0000);
}
bool SendTestPattern2() {
    return SendAcknowledged(REQUEST_TEST_PATTERN, 0x0100);
}

void SendImageRefresh() {
    uint8_t reply[ACK_REPLY_SIZE] = {0, 0, 0, 0};
    SendVendorRequest(REQUEST_IMAGE_REFRESH, 0, sizeof(reply), reply);
}

bool ReadTonerLowWarning(int32_t* warning) {
    return ReadNumeric(REQUEST_READ_TONER_LOW_WARNING, warning);
}
bool ReadIcLowWarning(int32_t* warning) {
    return ReadNumeric(REQUEST_READ_IC_LOW_WARNING, warning);
}
bool WriteTonerLowWarning(int32_t warning) {
    return SendAcknowledged(REQUEST_WRITE_TONER_LOW_WARNING, EncodeSetting(warning));
}
bool WriteIcLowWarning(int32_t warning) {
    return SendAcknowledged(REQUEST_WRITE_IC_LOW_WARNING, EncodeSetting(warning));
}
bool ReadTemperature(uint8_t request, int32_t* temperature) {
    return ReadNumeric(request, temperature);
}
bool WriteTemperature(uint8_t request, int32_t temperature) {
    uint16_t value = 0;
    return EncodeTemperature(temperature, &value) && SendAcknowledged(request, value);
}
bool SendReplaceTransferRoller() {
    return SendAcknowledged(REQUEST_REPLACE_TRANSFER_ROLLER, 0);
}
bool SendReplaceFuserUnit() {
    return SendAcknowledged(REQUEST_REPLACE_FUSER_UNIT, 0);
}
bool SendBkClear() {
    return SendAcknowledged(REQUEST_BK_CLEAR, 0);
}

bool ReadReplacementCounter(int index, int32_t* reading) {
    if (index < 0 || index >= REPLACEMENT_COUNTER_COUNT) {
        return false;
    }
    return ReadNumeric(static_cast<uint8_t>(REQUEST_FIRST_REPLACEMENT_COUNTER + index), reading);
}

bool ReadApplicationCounter(int index, int32_t* reading) {
    if (index < 0 || index >= APPLICATION_COUNTER_COUNT) {
        return false;
    }
    return ReadNumeric(static_cast<uint8_t>(REQUEST_FIRST_APPLICATION_COUNTER + index), reading);
}

uint32_t ReadInformation(InformationKind kind, uint8_t* reply) {
    memset(reply, 0, INFORMATION_REPLY_SIZE);
    return SendVendorRequest(REQUEST_INFORMATION, EncodeSetting(kind), INFORMATION_REPLY_SIZE,
                             reply);
}
