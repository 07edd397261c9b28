// The information replies (REQUEST_INFORMATION): lines of KEY "=" value ended by
// CR LF, one of them naming the kind of information (the echo line), read
// into a text record by its key table. No Windows headers; every reply byte
// is untrusted.
#ifndef TELVANE_MODEL_INFO_REPLY_H
#define TELVANE_MODEL_INFO_REPLY_H

#include <stdint.h>

enum {
    INFO_REPLY_SIZE = 1024,  // reply buffer of each text reader
    INFO_LINE_SIZE = 32,     // a line keeps 31 characters; the rest is dropped
    INFO_SLOT_SIZE = 64      // key and value slots of the line split
};

// Echo lines of the supplies, counter and machine replies; the adjustment
// reply's echo line is not examined.
extern const char kSuppliesEcho[];  // "@PJL INFO CONFIGTONER"
extern const char kCounterEcho[];   // "@PJL INFO CONFIGCOUNT"
extern const char kMachineEcho[];   // "@PJL INFO CONFIGMACHINE"

enum InfoParseResult {
    INFO_REPLY_PARSED,  // every complete line handled
    INFO_REPLY_FOREIGN  // a one-piece line was not the echo text: the parse
                        // stopped there, fields stored before it stay
};

// Walks the first `received` bytes of `reply` line by line and stores each
// value whose key matches a name of `keys` (keyCount names, whole and same
// case) into that name's 32-byte field of `record`; the last line of a key
// wins, a value is cut to 31 characters. `echo` is null for a reply whose
// echo line is not checked. Bytes after the last complete line are ignored.
InfoParseResult ParseInfoReply(const uint8_t* reply, uint32_t received, const char* echo,
                               const char* const* keys, int keyCount, void* record);

#endif
