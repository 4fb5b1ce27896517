#pragma once

#include <string>
#include <string_view>
#include <vector>

// The characters "Symbols" removes, in removal order: 31 ASCII symbols and the pound
// sign, not sign and broken bar as UTF-8 characters.
extern const char* const kSymbolSet[34];

// Every non-overlapping occurrence of strFind replaced, left to right; inserted text is
// never searched again. Case-insensitive matching compares lower-cased characters but
// puts strWith in as given. A match never starts or ends inside a character. An empty
// strFind changes nothing.
std::string ReplaceText(const std::string& strSource, const std::string& strFind,
                        const std::string& strWith, bool bMatchCase);
void ReplaceTextInPlace(std::string& strText, std::string_view strFind, std::string_view strWith,
                        bool bMatchCase);
// The case-insensitive replace with its find text lower-cased once by LowerForMatch, for a
// caller that replaces the same text in many names.
std::string LowerForMatch(std::string_view strFind);
void ReplaceLoweredInPlace(std::string& strText, std::string_view strLowerFind,
                           std::string_view strWith);

// Upper case after a start, line feed, tab, space, "(", ")", ".", "{" or "[";
// lower case everywhere else.
std::string TitleCase(const std::string& strText);
void TitleCaseInPlace(std::string& strText);
void LowerInPlace(std::string& strText);
void UpperInPlace(std::string& strText);

// The pieces between occurrences of strSeparator ("," when empty); empty pieces are kept
// when bKeepEmpty is set, except a trailing one.
void SplitText(const std::string& strText, const std::string& strSeparator, bool bKeepEmpty,
               std::vector<std::string>& pieces);
