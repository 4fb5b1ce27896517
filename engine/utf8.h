#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A character is one valid UTF-8 sequence; a byte that starts no valid sequence is a
// character of its own. Case follows towlower/towupper under the current locale for
// non-ASCII letters (ASCII letters always).

// Byte length of the character starting at nPos (1 to 4; 0 at or past the end).
size_t Utf8CharLength(std::string_view text, size_t nPos);
// Number of characters in text.
size_t Utf8CharCount(std::string_view text);
// Byte offset of character nIndex (text.size() when nIndex is at or past the end).
size_t Utf8ByteOffset(std::string_view text, size_t nIndex);
// Code point of the character at nPos with its byte length; an invalid byte gives
// its own value with length 1 and bValid false.
char32_t Utf8Decode(std::string_view text, size_t nPos, size_t& nLength, bool& bValid);
// True when nPos (0 to text.size()) does not fall inside a character.
bool Utf8IsBoundary(std::string_view text, size_t nPos);
bool Utf8IsAscii(std::string_view text);

// Writes the lower- or upper-case form of the character at nPos into a buffer of at
// least 4 bytes: returns the bytes taken from text and sets nWritten.
size_t MapCharTo(char* pOut, size_t& nWritten, std::string_view text, size_t nPos, bool bUpper);

std::string LowerText(const std::string& text);
void AppendLowerText(std::string& strOut, std::string_view text); // LowerText, appended
std::string UpperText(const std::string& text);

// Equal when only the case of ASCII letters differs: section and key names.
bool EqualAsciiNoCase(std::string_view a, std::string_view b);

// Compares the lower-cased forms byte by byte (code-point order for valid text):
// <0, 0, >0.
int CompareNoCase(const std::string& a, const std::string& b);
