#pragma once

#include <string>
#include <sys/types.h>

// What a file of this mode is, for a message: "a folder", "a FIFO", "a character
// device", ... ("a file" for a regular file), in the user's language.
std::string FileKindName(mode_t nMode);
