#pragma once

#include <optional>
#include <string>

// Whether the companion library can be found and exports its entry point. Loads it
// for the check and unloads it again.
bool IsLogicalCompareAvailable();

// Number-aware comparison through the companion library, which is loaded at the
// first call and kept. std::nullopt when it cannot be loaded: callers then compare
// the ordinary way.
std::optional<int> LogicalCompareLoaded(const std::string& strA, const std::string& strB);
