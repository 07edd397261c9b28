// The reply to the status request: a key, "=", the status codes joined by ","
// and CR LF, turned into the status list.
#ifndef TELVANE_MODEL_STATUS_REPLY_H
#define TELVANE_MODEL_STATUS_REPLY_H

#include <stdint.h>

#include "model/status_list.h"

enum { STATUS_REPLY_SIZE = 1024 };

// Rebuilds `status` from the first `received` bytes of `reply` (up to its
// first NUL). Each code keeps its first six characters, NUL-padded. A code
// ends at CR or "," or with the character before an LF, which is dropped; the
// LF is kept as the first character of the code after it, so an entry may
// hold one. An empty code between two separators adds no entry; the list
// never holds more than its 170 entries. statusIndex is left to the caller.
void ParseStatusReply(StatusList* status, uint32_t received, const uint8_t* reply);

#endif
