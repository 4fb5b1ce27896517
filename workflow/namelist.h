#pragma once

#include "filelist/fileitem.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// New names given as text instead of criteria: one per line (a list, an edited file) or
// as old,new rows of a CSV file. Both only store names into the rows; the run's plan
// then treats them as any other new names (duplicates, chains, cycles).

// The lines of a names file. A line ends at '\n' (a '\r' before it is dropped, for files
// saved on other systems); a last line without '\n' counts too, so an empty text holds
// no line and "a\n" one.
std::vector<std::string> SplitNameLines(std::string_view text);

// The text SplitNameLines reads back as the names given, or empty when a name holds a
// line break (such a name cannot be edited as a line).
bool JoinNameLines(std::span<const std::string> names, std::string& strText);

// RFC 4180 records: fields split at ',', records at CRLF or LF, a quoted field may hold
// commas, quotes written twice and line breaks. Empty when the text is well formed, else
// "line N: why".
struct CCsvRow
{
    std::string m_strOld;
    std::string m_strNew;
    size_t m_nLine = 0; // where the record starts, from 1
};
std::string ParseNameCsv(std::string_view text, std::vector<CCsvRow>& vecRows);

// A row's path below the listed folder, as a CSV names it: "IMG_1.JPG", "Day2/IMG_7.JPG".
std::string RelativeName(const CFileItem& item);

// Row k gets names[k]. Empty when the counts agree, else the message and no row changed.
std::string AssignNamesInOrder(std::span<CFileItem* const> rows, std::vector<std::string> names);

// Each row named in a CSV row gets its new name, every other row keeps its own. Empty on
// success, else the first old name that is no row (or is given twice) and no row changed.
std::string AssignNamesByCsv(std::span<CFileItem* const> rows, std::span<const CCsvRow> csv);
