#pragma once

#include <sys/types.h>

// What a file of this mode is, for a message: "a folder", "a FIFO", "a character
// device", ... ("a file" for a regular file).
const char* FileKindName(mode_t nMode);
