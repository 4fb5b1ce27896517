#pragma once

#include <cstdint>
#include <string>

// The base a "Base" list index stands for; an index outside the list means base 10.
int NumberBaseFromIndex(int32_t nBaseIndex);

// The number of the k-th selected row (from 0).
int32_t NumberAt(int32_t nStart, int32_t nIncrement, int64_t k);

// Digits "0"-"9", "A"-"Z". Base 10 is signed; other bases show the value's 64-bit two's
// complement. Zeros go in front (of a minus sign too) up to nPad characters, at most
// kMaxNumberPad. A base outside 2..36 is taken as 10.
constexpr int kMaxNumberPad = 255;
std::string NumberToText(int32_t nValue, int nBase, int32_t nPad);
void NumberToText(int32_t nValue, int nBase, int32_t nPad, std::string& strOut);
