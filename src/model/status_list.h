// The printer's status codes as the panel keeps them between status requests.
#ifndef TELVANE_MODEL_STATUS_LIST_H
#define TELVANE_MODEL_STATUS_LIST_H

#include <stdint.h>

enum {
    STATUS_CODES_SIZE = 1024,
    STATUS_CODE_LENGTH = 6,  // an entry: six characters, no terminator
    STATUS_MAX_ENTRIES = 170
};

struct StatusList {
    int32_t statusCount;
    char statusCodes[STATUS_CODES_SIZE];  // entry i at byte 6 * i
    int32_t statusIndex;                  // entry drawn at the next tick
};

#endif
