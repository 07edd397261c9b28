// Texts of the string table as the model asks for them: by id, through a
// function the caller gives (LoadStringA in the programs, a fixture in
// tests), so that the model itself needs no Windows headers.
#ifndef TELVANE_MODEL_MESSAGE_TEXT_H
#define TELVANE_MODEL_MESSAGE_TEXT_H

#include <stddef.h>
#include <stdint.h>

// Loads message `id` cut to `room` characters into `out` (room + 1 bytes,
// always NUL-terminated); a message that does not exist gives "".
typedef void (*LoadMessageFunction)(void* context, uint16_t id, char* out, size_t room);

#endif
