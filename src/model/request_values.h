// How settings travel in a vendor request's value and how replies are judged:
// the rules every request of the command catalogue follows.
#ifndef TELVANE_MODEL_REQUEST_VALUES_H
#define TELVANE_MODEL_REQUEST_VALUES_H

#include <stdint.h>

enum { ACK_REPLY_SIZE = 4, READING_REPLY_SIZE = 4 };

// Adjustments travel, and the adjustment reply carries them, with an offset
// that keeps them from being negative.
enum : int32_t {
    TOP_LEFT_OFFSET = 15,  // top and left adjustments, -15..15
    TRANSFER_OFFSET = 8    // transfer power, -8..7
};

// A setting travels in the high byte: (setting & 0xFF) * 256.
uint16_t EncodeSetting(int32_t setting);

// Top and left adjustments travel as (adjustment + TOP_LEFT_OFFSET) * 256,
// cut to 16 bits; values outside the range are sent the same way.
uint16_t EncodeTopLeftAdjustment(int32_t adjustment);

// Transfer power travels as (value + TRANSFER_OFFSET) * 256, cut to 16 bits.
uint16_t EncodeTransferAdjustment(int32_t value);

// Temperature choices 0, 1, 2 travel as 0x0000, 0x0100, 0x0200; any other
// setting sends nothing (false).
bool EncodeTemperature(int32_t setting, uint16_t* value);

// The command was carried out: the zeroed 4-byte reply begins with "O", "K"
// and a zero byte (so "OK" alone counts, "OKX" and "ok" do not).
bool IsAcknowledged(const uint8_t reply[ACK_REPLY_SIZE]);

// A 4-byte little-endian reading (the bytes not received stay zero).
int32_t DecodeReading(const uint8_t reply[READING_REPLY_SIZE]);

// Request numbers the program may send; no other ever leaves it.
bool IsCatalogueRequest(uint32_t request);

#endif
