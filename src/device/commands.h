// The command catalogue: one small operation for each request the program
// sends, with its value encoding and reply judgement. Each is given the open
// connection; the pages and the command line combine them and tell the user
// the outcome.
#ifndef TELVANE_DEVICE_COMMANDS_H
#define TELVANE_DEVICE_COMMANDS_H

#include <stdint.h>

#include "device/printer_connection.h"
#include "model/info_reply.h"
#include "model/requests.h"

// A text reply: zeroes `reply` (INFO_REPLY_SIZE bytes), asks for the
// information and returns the bytes received, 0 when nothing came.
uint32_t ReadInformation(const PrinterConnection* printer, InformationKind kind, uint8_t* reply);

// An acknowledged command: true when the printer answered "OK".
bool SendAcknowledged(const PrinterConnection* printer, uint8_t request, uint16_t value);

// A numeric reading: when any byte came back, the little-endian value goes
// into *field and the result is true; otherwise *field keeps its value.
bool ReadNumeric(const PrinterConnection* printer, uint8_t request, int32_t* field);

// The printer variant: the first reply byte, or 0 when nothing came (false).
bool ReadPrinterVariant(const PrinterConnection* printer, uint8_t* variant);

// Panel commands and settings.
bool SendChangeToner(const PrinterConnection* printer);
bool SendEjectAllToner(const PrinterConnection* printer);
bool SendCleanUp(const PrinterConnection* printer);
bool SendCalibration(const PrinterConnection* printer);
bool SendTonerLowMessage(const PrinterConnection* printer, bool on);
bool SendTonerOutStop(const PrinterConnection* printer, bool on);
bool SendEnergySaveTime(const PrinterConnection* printer, int32_t minutes);
bool SendAutoContinue(const PrinterConnection* printer, bool on);

// User service settings and adjustments.
bool ReadGdiTimeout(const PrinterConnection* printer, int32_t* gdiTimeout);
bool ReadEnergySaveOn(const PrinterConnection* printer, int32_t* energySaveOn);
bool ReadFlicker(const PrinterConnection* printer, int32_t* flicker);
bool WriteGdiTimeout(const PrinterConnection* printer, int32_t gdiTimeout);
bool WriteEnergySaveOn(const PrinterConnection* printer, int32_t energySaveOn);
bool WriteFlicker(const PrinterConnection* printer, int32_t flicker);
bool WriteImageAdjust(const PrinterConnection* printer, int32_t imageAdjust);
// REQUEST_WRITE_TOP_PLAIN .. REQUEST_WRITE_LEFT_FRONT, and the transfer
// power writes REQUEST_WRITE_TRANSFER_PLAIN .. REQUEST_WRITE_TRANSFER_LABELS.
bool WriteTopAdjustment(const PrinterConnection* printer, uint8_t request, int32_t adjustment);
bool WriteTransferAdjustment(const PrinterConnection* printer, uint8_t request, int32_t adjustment);
bool SendTestPattern1(const PrinterConnection* printer);
bool SendTestPattern2(const PrinterConnection* printer);
void SendImageRefresh(const PrinterConnection* printer);  // the reply is never judged

// Service mode settings, counters and commands.
bool ReadTonerLowWarning(const PrinterConnection* printer, int32_t* warning);
bool ReadIcLowWarning(const PrinterConnection* printer, int32_t* warning);
bool WriteTonerLowWarning(const PrinterConnection* printer, int32_t warning);
bool WriteIcLowWarning(const PrinterConnection* printer, int32_t warning);
bool ReadTemperature(const PrinterConnection* printer, uint8_t request, int32_t* temperature);
// A temperature setting other than 0, 1, 2 sends nothing and fails.
bool WriteTemperature(const PrinterConnection* printer, uint8_t request, int32_t temperature);
bool SendReplaceTransferRoller(const PrinterConnection* printer);
bool SendReplaceFuserUnit(const PrinterConnection* printer);
bool SendBkClear(const PrinterConnection* printer);

// Replacement and application counters by index, silent on failure.
bool ReadReplacementCounter(const PrinterConnection* printer, int index, int32_t* reading);
bool ReadApplicationCounter(const PrinterConnection* printer, int index, int32_t* reading);

#endif
