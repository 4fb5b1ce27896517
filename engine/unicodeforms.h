#pragma once

#include <string>

// Whole-name conversions through ICU. Each leaves a name that is not valid UTF-8 as it
// is: its bytes cannot be read as characters, and a file system name is kept exactly.

// Letters of any script in Latin, then without accents or other marks and with
// ligatures spelt out: "Crème Brûlée" -> "Creme Brulee", "Straße" -> "Strasse",
// "Ørsted" -> "Orsted", "Москва" -> "Moskva". Safe on several threads at once.
void TransliterateToAsciiInPlace(std::string& strText);

// Unicode normal forms: composed (NFC, what most Linux programs write) and decomposed
// (NFD, as some other systems store names).
void ComposeInPlace(std::string& strText);
void DecomposeInPlace(std::string& strText);
