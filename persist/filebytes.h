#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads a whole file as bytes. nullopt with errno-style text in *pError on failure;
// *pbMissing tells a file that does not exist from one that could not be read. Only a
// regular file of at most nMaxBytes is read: a FIFO, a device or a folder is refused
// without waiting on it.
std::optional<std::string> ReadFileBytes(const std::string& strFile, bool* pbMissing,
                                         std::string* pError, size_t nMaxBytes = SIZE_MAX);

// Replaces strFile with strBytes through a temporary in the same folder.
bool WriteFileAtomic(const std::string& strFile, std::string_view strBytes, std::string* pError);
