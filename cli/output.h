#pragma once

#include "engine/systemtime.h"
#include "ops/escape.h"

#include <string>
#include <string_view>

// "YYYY-MM-DD HH:MM:SS", or empty when wYear is 0.
std::string FormatListTime(const SystemTime& time);
void AppendListTime(std::string& strOut, const SystemTime& time);
