// The command catalogue: one small operation for each request the program
// sends, with its value encoding and reply judgement. The printer must be
// open; the tabs combine these and tell the user the outcome.
#ifndef TELVANE_DEVICE_COMMANDS_H
#define TELVANE_DEVICE_COMMANDS_H

#include <stdint.h>

// Request numbers.
enum : uint8_t {
    REQUEST_STATUS = 9,
    REQUEST_INFORMATION = 13,
    REQUEST_TONER = 14,
    REQUEST_TONER_OUT_STOP = 15,
    REQUEST_ENERGY_SAVE_TIME = 16,
    REQUEST_AUTO_CONTINUE = 17,
    REQUEST_CALIBRATION = 18,
    REQUEST_TONER_LOW_MESSAGE = 19,
    REQUEST_READ_GDI_TIMEOUT = 20,
    REQUEST_WRITE_GDI_TIMEOUT = 21,
    REQUEST_READ_ENERGY_SAVE = 22,
    REQUEST_WRITE_ENERGY_SAVE = 23,
    REQUEST_READ_FLICKER = 24,
    REQUEST_WRITE_FLICKER = 25,
    REQUEST_WRITE_IMAGE_ADJUST = 26,
    REQUEST_WRITE_TOP_PLAIN = 27,
    REQUEST_WRITE_TOP_THICK = 28,
    REQUEST_WRITE_TOP_ENVELOPE = 29,
    REQUEST_WRITE_LEFT_FRONT = 30,
    REQUEST_WRITE_TRANSFER_PLAIN = 32,
    REQUEST_WRITE_TRANSFER_THICK1 = 33,
    REQUEST_WRITE_TRANSFER_THICK2 = 34,
    REQUEST_WRITE_TRANSFER_POSTCARD = 35,
    REQUEST_WRITE_TRANSFER_ENVELOPE = 36,
    REQUEST_WRITE_TRANSFER_LABELS = 37,
    REQUEST_TEST_PATTERN = 39,
    REQUEST_READ_TONER_LOW_WARNING = 40,
    REQUEST_WRITE_TONER_LOW_WARNING = 41,
    REQUEST_READ_IC_LOW_WARNING = 42,
    REQUEST_WRITE_IC_LOW_WARNING = 43,
    REQUEST_READ_PLAIN_TEMP = 44,
    REQUEST_WRITE_PLAIN_TEMP = 45,
    REQUEST_READ_THICK_TEMP = 46,
    REQUEST_WRITE_THICK_TEMP = 47,
    REQUEST_READ_ENVELOPE_TEMP = 48,
    REQUEST_WRITE_ENVELOPE_TEMP = 49,
    REQUEST_REPLACE_TRANSFER_ROLLER = 50,
    REQUEST_REPLACE_FUSER_UNIT = 51,
    REQUEST_BK_CLEAR = 52,
    REQUEST_READ_JAM_COUNTER = 53,
    REQUEST_READ_TROUBLE_COUNTER = 54,
    REQUEST_FIRST_REPLACEMENT_COUNTER = 55,  // 55..68
    REQUEST_FIRST_APPLICATION_COUNTER = 69,  // 69..78
    REQUEST_PRINTER_VARIANT = 80,
    REQUEST_READ_TRANSFER_BELT_COUNTER = 81,
    REQUEST_READ_DRUM_UNIT_COUNTER = 82,
    REQUEST_READ_TRANSFER_ROLLER_COUNTER = 83,
    REQUEST_READ_FUSER_UNIT_COUNTER = 84,
    REQUEST_IMAGE_REFRESH = 85
};

enum { REPLACEMENT_COUNTER_COUNT = 14, APPLICATION_COUNTER_COUNT = 10 };

// The four information replies of request 13, by the value's high byte.
enum InformationKind {
    INFORMATION_SUPPLIES = 1,
    INFORMATION_COUNTERS = 2,
    INFORMATION_MACHINE = 3,
    INFORMATION_ADJUSTMENTS = 4
};
enum { INFORMATION_REPLY_SIZE = 1024 };

// A text reply: zeroes `reply` (INFORMATION_REPLY_SIZE bytes), asks for the
// information and returns the bytes received, 0 when nothing came.
uint32_t ReadInformation(InformationKind kind, uint8_t* reply);

// An acknowledged command: true when the printer answered "OK".
bool SendAcknowledged(uint8_t request, uint16_t value);

// A numeric reading: when any byte came back, the little-endian value goes
// into *field and the result is true; otherwise *field keeps its value.
bool ReadNumeric(uint8_t request, int32_t* field);

// The printer variant: the first reply byte, or 0 when nothing came (false).
bool ReadPrinterVariant(uint8_t* variant);

// Panel commands and settings.
bool SendChangeToner();
bool SendEjectAllToner();
bool SendCleanUp();
bool SendCalibration();
bool SendTonerLowMessage(bool on);
bool SendTonerOutStop(bool on);
bool SendEnergySaveTime(int32_t minutes);
bool SendAutoContinue(bool on);

// User service settings and adjustments.
bool ReadGdiTimeout(int32_t* gdiTimeout);
bool ReadEnergySaveOn(int32_t* energySaveOn);
bool ReadFlicker(int32_t* flicker);
bool WriteGdiTimeout(int32_t gdiTimeout);
bool WriteEnergySaveOn(int32_t energySaveOn);
bool WriteFlicker(int32_t flicker);
bool WriteImageAdjust(int32_t imageAdjust);
bool WriteTopAdjustment(uint8_t request, int32_t adjustment);       // 27, 28, 29, 30
bool WriteTransferAdjustment(uint8_t request, int32_t adjustment);  // 32 .. 37
bool SendTestPattern1();
bool SendTestPattern2();
void SendImageRefresh();  // the reply is never judged

// Service mode settings, counters and commands.
bool ReadTonerLowWarning(int32_t* warning);
bool ReadIcLowWarning(int32_t* warning);
bool WriteTonerLowWarning(int32_t warning);
bool WriteIcLowWarning(int32_t warning);
bool ReadTemperature(uint8_t request, int32_t* temperature);  // 44, 46, 48
// 45, 47, 49: a setting other than 0, 1, 2 sends nothing and fails.
bool WriteTemperature(uint8_t request, int32_t temperature);
bool SendReplaceTransferRoller();
bool SendReplaceFuserUnit();
bool SendBkClear();

// Replacement (0..13) and application (0..9) counters, silent on failure.
bool ReadReplacementCounter(int index, int32_t* reading);
bool ReadApplicationCounter(int index, int32_t* reading);

#endif
