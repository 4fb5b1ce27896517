/*
 * Reads new names from plain lines or from old,new CSV records and stores them in listed rows.
 * Text is first parsed into lines or CCsvRow entries, and the Assign functions then match these to
 * rows by position or by relative path. Functions that can fail with a message return it as a
 * string, empty on success. The Assign functions check their whole input before they store the
 * first name, so a refused list changes no row.
 */
#include "workflow/namelist.h"

#include "engine/usertext.h"
#include "filelist/preview.h"
#include "sysio/chunks.h"

#include <unordered_map>

// A final line break adds no empty line, but an empty line in between counts: "a\r\nb\n" gives "a"
// and "b", while "a\n\nb" gives three lines.
std::vector<std::string> SplitNameLines(std::string_view text)
{
    std::vector<std::string> vecLines;
    size_t nPos = 0;
    while (nPos < text.size())
    {
        size_t nEnd = text.find('\n', nPos);
        // Taken before nEnd may step back over a '\r', or the next search would start on this
        // line's own break.
        const size_t nNext = nEnd == std::string_view::npos ? text.size() : nEnd + 1;
        if (nEnd == std::string_view::npos)
            nEnd = text.size();
        else if (nEnd > nPos && text[nEnd - 1] == '\r')
            --nEnd;
        vecLines.emplace_back(text.substr(nPos, nEnd - nPos));
        nPos = nNext;
    }
    return vecLines;
}

// Each name gets a line break, the last one too, so an empty last name survives SplitNameLines. On
// false strText holds just the names before the refused one and is not to be used.
bool JoinNameLines(std::span<const std::string> names, std::string& strText)
{
    strText.clear();
    for (const std::string& strName : names)
    {
        // A trailing '\r' would be dropped on the way back.
        if (strName.find('\n') != std::string::npos || (!strName.empty() && strName.back() == '\r'))
            return false;
        strText += strName;
        strText += '\n';
    }
    return true;
}

namespace
{
// The text of a names file, read one field at a time; m_nLine counts the line breaks
// passed, quoted ones included.
struct CCsvReader
{
    std::string_view m_text;
    size_t m_nPos = 0;
    size_t m_nLine = 1;

    bool AtEnd() const { return m_nPos >= m_text.size(); }
    // "\n", "\r\n", or a "\r" that ends the text.
    bool AtLineEnd() const
    {
        return m_text[m_nPos] == '\n' || (m_text[m_nPos] == '\r' && (m_nPos + 1 == m_text.size() ||
                                                                     m_text[m_nPos + 1] == '\n'));
    }
    bool AtFieldEnd() const { return AtEnd() || m_text[m_nPos] == ',' || AtLineEnd(); }

    // After the opening quote; a doubled quote stands for one.
    std::string ReadQuoted(std::string& strField, size_t nRecordLine)
    {
        // Commas and line breaks are plain content in here, and "a""b" in quotes yields a"b with
        // one quote.
        for (;;)
        {
            // Names the line where the record began: the reader has run to the end of the text by
            // now, so the current line would say nothing about the missing quote.
            if (AtEnd())
                return FillText(UserText("NameList", "line %1: a quoted field is not closed"),
                                {std::to_string(nRecordLine)});
            const char ch = m_text[m_nPos++];
            if (ch == '"')
            {
                if (AtEnd() || m_text[m_nPos] != '"')
                    break;
                strField += '"';
                ++m_nPos;
                continue;
            }
            if (ch == '\n')
                ++m_nLine;
            strField += ch;
        }
        // Even a space after the closing quote is refused.
        if (!AtFieldEnd())
            return FillText(UserText("NameList", "line %1: a quoted field is followed by "
                                                 "more than a comma or the line's end"),
                            {std::to_string(m_nLine)});
        return {};
    }

    std::string ReadPlain(std::string& strField)
    {
        while (!AtFieldEnd())
        {
            // Cannot be the field's first character, because ReadRecord sends a field that opens
            // with a quote to ReadQuoted.
            if (m_text[m_nPos] == '"')
                return FillText(UserText("NameList", "line %1: a quote inside a field "
                                                     "that does not start with one"),
                                {std::to_string(m_nLine)});
            strField += m_text[m_nPos++];
        }
        return {};
    }

    // One record's fields, and past the line break that ends it.
    std::string ReadRecord(std::vector<std::string>& vecFields, size_t nRecordLine)
    {
        // Adds at least one field before it can stop, so an empty line is a record with one empty
        // field, and "a," has two, the second empty.
        for (;;)
        {
            std::string strField;
            const bool bQuoted = !AtEnd() && m_text[m_nPos] == '"';
            if (bQuoted)
                ++m_nPos;
            if (std::string strError =
                    bQuoted ? ReadQuoted(strField, nRecordLine) : ReadPlain(strField);
                !strError.empty())
                return strError;
            vecFields.push_back(std::move(strField));
            if (AtEnd() || m_text[m_nPos] != ',')
                break;
            ++m_nPos;
        }
        // The field has ended, so a '\r' here belongs to the line break or ends the text. Stepping
        // over the break is what lets the next record start on a fresh line.
        if (!AtEnd() && m_text[m_nPos] == '\r')
            ++m_nPos;
        if (!AtEnd() && m_text[m_nPos] == '\n')
        {
            ++m_nPos;
            ++m_nLine;
        }
        return {};
    }
};
} // namespace

std::string ParseNameCsv(std::string_view text, std::vector<CCsvRow>& vecRows)
{
    // Rows read before a faulty record stay in vecRows, so the caller has to look at the returned
    // text first.
    vecRows.clear();
    CCsvReader reader {text};
    while (!reader.AtEnd())
    {
        const size_t nRecordLine = reader.m_nLine;
        std::vector<std::string> vecFields;
        if (std::string strError = reader.ReadRecord(vecFields, nRecordLine); !strError.empty())
            return strError;
        // Blank lines end up here too, with a count of 1.
        if (vecFields.size() != 2)
            return FillText(UserText("NameList", "line %1: %2 fields, not the two old,new"),
                            {std::to_string(nRecordLine), std::to_string(vecFields.size())});
        vecRows.push_back({std::move(vecFields[0]), std::move(vecFields[1]), nRecordLine});
    }
    return {};
}

// The path below the listed folder, which the old column of a CSV must match: a subfolder "/x/y"
// and the name "a.txt" give "x/y/a.txt", and without a subfolder just "a.txt".
std::string RelativeName(const CFileItem& item)
{
    std::string strPath;
    item.m_pFolder->AppendSubDir(strPath);
    if (!strPath.empty() && strPath.front() == '/')
        strPath.erase(0, 1);
    if (!strPath.empty())
        strPath += '/';
    strPath += item.m_strName;
    return strPath;
}

std::string AssignNamesInOrder(std::span<CFileItem* const> rows, std::vector<std::string> names)
{
    // For one name and three rows the text reads "1 name for 3 entries: one new name per listed
    // entry is needed".
    if (names.size() != rows.size())
        return FillText(UserText("NameList", "%1 for %2: one new name per listed entry is needed"),
                        {FillText(names.size() == 1 ? UserText("NameList", "%1 name")
                                                    : UserText("NameList", "%1 names"),
                                  {std::to_string(names.size())}),
                         FillText(rows.size() == 1 ? UserText("NameList", "%1 entry")
                                                   : UserText("NameList", "%1 entries"),
                                  {std::to_string(rows.size())})});
    // Each name's check reads its folder's rules: on a few threads for a long list.
    RunRanges(rows.size(), ChunkCount(rows.size(), 4096, 8),
              [&](size_t, size_t nBegin, size_t nEnd)
              {
                  // Each i touches only its own row and its own name, so the ranges need no lock,
                  // provided no item is listed twice.
                  for (size_t i = nBegin; i < nEnd; ++i)
                      StoreNewName(*rows[i], std::move(names[i]));
              });
    return {};
}

std::string AssignNamesByCsv(std::span<CFileItem* const> rows, std::span<const CCsvRow> csv)
{
    std::unordered_map<std::string, size_t> mapRows;
    mapRows.reserve(rows.size());
    // emplace keeps the first row if two should have the same relative name.
    for (size_t i = 0; i < rows.size(); ++i)
        mapRows.emplace(RelativeName(*rows[i]), i);
    // Points into csv, which must stay unchanged until the names are stored. Null means that no
    // line named the row, which keeps such a row apart from one given an empty new name.
    std::vector<const std::string*> vecNew(rows.size(), nullptr);
    for (const CCsvRow& row : csv)
    {
        const auto it = mapRows.find(row.m_strOld);
        if (it == mapRows.end())
            return FillText(UserText("NameList", "line %1: '%2' is no listed entry"),
                            {std::to_string(row.m_nLine), row.m_strOld});
        // Refused even if both lines give the same new name.
        if (vecNew[it->second])
            return FillText(UserText("NameList", "line %1: '%2' is named a second time"),
                            {std::to_string(row.m_nLine), row.m_strOld});
        vecNew[it->second] = &row.m_strNew;
    }
    RunRanges(rows.size(), ChunkCount(rows.size(), 4096, 8),
              [&](size_t, size_t nBegin, size_t nEnd)
              {
                  // A row the CSV does not mention gets its current name as its new name, which
                  // replaces any new name it held before.
                  for (size_t i = nBegin; i < nEnd; ++i)
                      StoreNewName(*rows[i], vecNew[i] ? *vecNew[i] : rows[i]->m_strName);
              });
    return {};
}
