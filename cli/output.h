#pragma once

#include "engine/systemtime.h"

#include <string>
#include <string_view>

// Tab-separated output: backslash, tab, newline and carriage return inside a field
// become \\, \t, \n, \r; nothing else changes.
void AppendEscaped(std::string& strOut, std::string_view field);
// The inverse; an unknown escape keeps both bytes. False for a lone trailing backslash.
bool UnescapeField(std::string_view field, std::string& strOut);

// "YYYY-MM-DD HH:MM:SS", or empty when wYear is 0.
std::string FormatListTime(const SystemTime& time);
void AppendListTime(std::string& strOut, const SystemTime& time);
