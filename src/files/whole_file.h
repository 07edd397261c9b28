// Writing a file whole, so that a reader never finds half of it and a write
// that fails leaves the old file as it was: the configuration report of the
// panel and of the command line.
#ifndef TELVANE_FILES_WHOLE_FILE_H
#define TELVANE_FILES_WHOLE_FILE_H

#include <stddef.h>

// Writes `size` bytes as the whole file `fileName` through a temporary file
// in the same folder; the target is replaced only when all bytes are out.
// A read-only target or a folder of that name is kept. False when the file
// could not be written; no temporary file is left behind.
bool WriteFileWhole(const char* fileName, const char* bytes, size_t size);

#endif
