#pragma once

#include <string>
#include <string_view>

// Tab-separated fields (the command line's output, the journal file): backslash, tab,
// newline and carriage return inside a field become \\, \t, \n, \r; nothing else changes.
void AppendEscaped(std::string& strOut, std::string_view field);
// The inverse; an unknown escape keeps both bytes. False for a lone trailing backslash.
bool UnescapeField(std::string_view field, std::string& strOut);
