// Splitting a text at a set of delimiter characters into fixed-width slots.
#ifndef TELVANE_MODEL_SPLIT_TEXT_H
#define TELVANE_MODEL_SPLIT_TEXT_H

enum { SPLIT_TEXT_LIMIT = 1023 };  // characters of the source that are looked at

// Breaks `source` into pieces at `delimiters` as strtok does: a run of
// delimiters separates two pieces, delimiters at either end make no piece and
// no piece is empty. Piece k goes NUL-terminated into the slot that starts
// k * slotWidth bytes into `slots`, cut to slotWidth - 1 characters; pieces
// past `slotCount` are not stored. Returns the number of pieces found, stored
// or not. Only the first 1023 characters of the source count.
int SplitText(const char* source, const char* delimiters, char* slots, int slotCount,
              int slotWidth);

#endif
