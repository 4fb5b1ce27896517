#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whether the companion library can be found and exports its entry point. Loads it
// for the check and unloads it again.
bool IsLogicalCompareAvailable();

// Number-aware comparison through the companion library, which is loaded at the
// first call and kept. std::nullopt when it cannot be loaded: callers then compare
// the ordinary way.
std::optional<int> LogicalCompareLoaded(std::string_view strA, std::string_view strB);

using LogicalCompareFunction = int (*)(const char*, size_t, const char*, size_t);

struct CLogicalLibrary
{
    void* m_pHandle = nullptr;
    LogicalCompareFunction m_pCompare = nullptr; // null when the library lacks the entry point
};

// Opens the companion library from strFolder or strFolder/../lib/moxtane, else by the
// loader's default search.
// A handle of the result must be closed with dlclose; both members null when not found.
CLogicalLibrary OpenLogicalLibrary(const std::string& strFolder);
