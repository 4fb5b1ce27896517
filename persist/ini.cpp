/*
 * Edits INI text as a list of lines and puts a file with delayed loading on top of it. Parse cuts
 * the text into lines that keep their endings, and Serialize joins them again. Lookups and changes
 * scan the lines anew through SectionName and KeyOf, so there is no index to keep in step when a
 * line is inserted. CIniFile loads at the first access, changes only the document in memory, and
 * reaches the disk again through Save, which refuses after a failed load.
 */
#include "persist/ini.h"

#include "engine/renamecriteria.h"
#include "engine/usertext.h"
#include "engine/utf8.h"

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A lone "\r" counts as well: at the end of a value it would merge with the following "\n" and
// read back as part of the line ending.
bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

// The result points into the caller's text and is valid only as long as that text.
std::string_view CIniDocument::Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool CIniDocument::EqualNoCase(std::string_view a, std::string_view b)
{
    return EqualAsciiNoCase(a, b);
}

// The order matters. Trimming comes before the quotes, so blanks inside them survive: ' " a " '
// gives ' a '. The cut comes after them, so a quoted value of 259 bytes returns whole. The size
// test keeps a single '"' from counting as both ends of a pair.
std::string CIniDocument::NormaliseValue(std::string_view raw)
{
    std::string_view value = Trim(raw);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.size() > kMaxValue)
        value = value.substr(0, kMaxValue);
    // The read hands back a C string: a NUL ends the value.
    value = value.substr(0, value.find('\0'));
    return std::string(value);
}

// "a=1\r\nb=2" becomes two lines, both with a content length of 3, the second without an ending.
// Text that ends in "\n" gets no extra empty line.
void CIniDocument::Parse(std::string_view text)
{
    m_lines.clear();
    m_nBomLength = 0;
    size_t nPos = 0;
    while (nPos < text.size())
    {
        size_t nEnd = text.find('\n', nPos);
        SLine line;
        if (nEnd == std::string_view::npos)
        {
            line.m_strText = std::string(text.substr(nPos));
            line.m_nContentLength = line.m_strText.size();
            nPos = text.size();
        }
        else
        {
            line.m_strText = std::string(text.substr(nPos, nEnd + 1 - nPos));
            line.m_nContentLength = nEnd - nPos;
            if (line.m_nContentLength > 0 && line.m_strText[line.m_nContentLength - 1] == '\r')
                --line.m_nContentLength;
            nPos = nEnd + 1;
        }
        m_lines.push_back(std::move(line));
    }
    // The mark stays in the line's text, so Serialize writes it back. Testing the content rather
    // than the whole line ensures that Content has three bytes to skip.
    if (!m_lines.empty() && std::string_view(m_lines[0].m_strText)
                                .substr(0, m_lines[0].m_nContentLength)
                                .starts_with("\xEF\xBB\xBF"))
        m_nBomLength = 3;
}

std::string CIniDocument::Serialize() const
{
    size_t nSize = 0;
    for (const SLine& line : m_lines)
        nSize += line.m_strText.size();
    std::string out;
    out.reserve(nSize);
    for (const SLine& line : m_lines)
        out += line.m_strText;
    return out;
}

// The view points into the stored line and must not be used after that line is changed or moved.
std::string_view CIniDocument::Content(size_t nLine) const
{
    std::string_view content(m_lines[nLine].m_strText.data(), m_lines[nLine].m_nContentLength);
    if (nLine == 0)
        content.remove_prefix(m_nBomLength);
    return content;
}

// Text after the first "]" is ignored, so "[ General ] x" names "General". A line with "[" but no
// "]" is no header and may still be a key line.
bool CIniDocument::SectionName(size_t nLine, std::string_view& name) const
{
    std::string_view content = Trim(Content(nLine));
    if (content.empty() || content.front() != '[')
        return false;
    size_t nClose = content.find(']');
    if (nClose == std::string_view::npos)
        return false;
    name = Trim(content.substr(1, nClose - 1));
    return true;
}

// A header such as "[a=b]" passes here too, so callers must ask SectionName first. The key may
// come back empty, as for "=x".
bool CIniDocument::KeyOf(size_t nLine, std::string_view& key, size_t& nEquals) const
{
    std::string_view content = Content(nLine);
    size_t nPos = content.find('=');
    if (nPos == std::string_view::npos)
        return false;
    key = Trim(content.substr(0, nPos));
    // Offset into the whole line, byte-order mark included.
    nEquals = nPos + (nLine == 0 ? m_nBomLength : 0);
    return true;
}

void CIniDocument::ForEachName(
    const std::function<void(size_t, std::string_view, std::string_view)>& visit) const
{
    std::string_view section;
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        std::string_view name;
        size_t nEquals = 0;
        if (SectionName(i, name))
        {
            section = name;
            visit(i + 1, section, {});
        }
        else if (KeyOf(i, name, nEquals))
        {
            visit(i + 1, section, name);
        }
    }
}

// The first match wins, so keys under a later section of the same name are not reached by GetValue
// or SetValue.
size_t CIniDocument::FindSection(std::string_view section) const
{
    std::string_view name;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (SectionName(i, name) && EqualNoCase(name, section))
            return i;
    return std::string::npos;
}

std::optional<std::string> CIniDocument::GetValue(std::string_view section,
                                                  std::string_view key) const
{
    section = Trim(section);
    key = Trim(key);
    size_t nSection = key.empty() ? std::string::npos : FindSection(section);
    if (nSection == std::string::npos)
        return std::nullopt;
    std::string_view name;
    size_t nEquals = 0;
    for (size_t i = nSection + 1; i < m_lines.size(); ++i)
    {
        if (SectionName(i, name))
            break;
        if (KeyOf(i, name, nEquals) && EqualNoCase(name, key))
        {
            // For "Mode=2\r\n" nEquals is 4 and the content length 6, so one byte from offset 5 is
            // taken and the ending stays out.
            const SLine& line = m_lines[i];
            return NormaliseValue(std::string_view(line.m_strText)
                                      .substr(nEquals + 1, line.m_nContentLength - nEquals - 1));
        }
    }
    return std::nullopt;
}

std::string CIniDocument::NewEnding() const
{
    if (!m_lines.empty())
    {
        const SLine& first = m_lines[0];
        if (first.m_nContentLength < first.m_strText.size())
            return first.m_strText.substr(first.m_nContentLength);
    }
    return "\n";
}

// Only a last line can lack an ending. Without this step an added "[B]" would be glued to it, as
// in "a=1[B]".
void CIniDocument::EnsureEnding(size_t nLine)
{
    SLine& line = m_lines[nLine];
    if (line.m_nContentLength == line.m_strText.size())
        line.m_strText += NewEnding();
}

bool CIniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    // These would read back differently: section "a]b" as "a", key "a=b" as "a", and a key
    // starting with "[" could turn its line into a header.
    if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos || key.front() == '[')
        return false;

    const std::string strEnding = NewEnding();
    size_t nSection = FindSection(section);
    if (nSection == std::string::npos)
    {
        if (!m_lines.empty())
            EnsureEnding(m_lines.size() - 1);
        std::string strHeader = "[" + std::string(section) + "]";
        m_lines.push_back({strHeader + strEnding, strHeader.size()});
        std::string strPair = std::string(key) + "=" + std::string(value);
        m_lines.push_back({strPair + strEnding, strPair.size()});
        return true;
    }

    std::string_view name;
    size_t nEquals = 0;
    // Starts at the header, so a section without keys gets its first one directly below it.
    size_t nLastKey = nSection;
    for (size_t i = nSection + 1; i < m_lines.size(); ++i)
    {
        if (SectionName(i, name))
            break;
        if (!KeyOf(i, name, nEquals) || name.empty())
            continue;
        if (EqualNoCase(name, key))
        {
            // The ending is saved first because resize drops it. "Mode = 1\r\n" set to 2 is cut to
            // "Mode =" and becomes "Mode =2\r\n", with a content length of 7.
            SLine& line = m_lines[i];
            std::string strEnd = line.m_strText.substr(line.m_nContentLength);
            line.m_strText.resize(nEquals + 1);
            line.m_strText += value;
            line.m_nContentLength = line.m_strText.size();
            line.m_strText += strEnd;
            return true;
        }
        // After the last key, so a comment that heads the next section stays there.
        nLastKey = i;
    }
    // The last key may be the final line of the text and have no ending yet.
    EnsureEnding(nLastKey);
    std::string strPair = std::string(key) + "=" + std::string(value);
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(nLastKey + 1),
                   SLine {strPair + strEnding, strPair.size()});
    return true;
}

// Reads nothing yet and drops changes that were not saved; the size limit stays in force.
void CIniFile::SetFile(const std::string& strFile)
{
    m_strFile = strFile;
    m_document = CIniDocument();
    m_bLoaded = false;
    m_bLoadFailed = false;
    m_bMissing = false;
    m_strLoadError.clear();
}

bool CIniFile::Load(std::string* pError)
{
    m_document = CIniDocument();
    // Set before reading, so a failed read is not tried again at each access; only another Load or
    // SetFile leads to a new attempt.
    m_bLoaded = true;
    m_bLoadFailed = false;
    m_bMissing = false;
    m_strLoadError.clear();
    if (m_strFile.empty())
        return true;
    bool bMissing = false;
    std::optional<std::string> bytes =
        ReadFileBytes(m_strFile, &bMissing, &m_strLoadError, m_nMaxBytes);
    if (!bytes)
    {
        // Not a failure: m_bLoadFailed stays false, so a later Save creates the file.
        if (bMissing)
        {
            m_bMissing = true;
            return true;
        }
        m_bLoadFailed = true;
        if (pError)
            *pError = m_strLoadError;
        return false;
    }
    m_document.Parse(*bytes);
    return true;
}

// The result of Load is dropped here. After a failure reads give their defaults, and Save reports
// the stored message.
void CIniFile::EnsureLoaded()
{
    if (!m_bLoaded)
        Load();
}

// The default is cut and stripped of quotes like a stored value. Quotes go after the 259-byte cut,
// so they count towards that length.
std::string CIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view strDefault)
{
    EnsureLoaded();
    std::optional<std::string> value = m_document.GetValue(section, key);
    std::string result =
        value ? std::move(*value) : std::string(strDefault.substr(0, CIniDocument::kMaxValue));
    std::erase(result, '"');
    return result;
}

// The default serves only for a missing key; a key with an empty value goes through ToNumber.
int32_t CIniFile::ReadInt(std::string_view section, std::string_view key, int32_t nDefault)
{
    EnsureLoaded();
    std::optional<std::string> value = m_document.GetValue(section, key);
    return value ? ToNumber(*value) : nDefault;
}

// The added quotes preserve blanks at the ends, since NormaliseValue trims before it removes the
// pair. False when SetValue refuses the names or the value, for instance over a line break.
bool CIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    EnsureLoaded();
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    quoted += value;
    quoted += '"';
    return m_document.SetValue(section, key, quoted);
}

bool CIniFile::WriteInt(std::string_view section, std::string_view key, int32_t nValue)
{
    EnsureLoaded();
    return m_document.SetValue(section, key, std::to_string(nValue));
}

bool CIniFile::Save(std::string* pError)
{
    // Loading first means that a Save without prior access writes back the file's own content
    // instead of an empty document.
    EnsureLoaded();
    if (m_strFile.empty())
    {
        if (pError)
            *pError = UserText("CIniFile", "No file name");
        return false;
    }
    // The document is empty or incomplete after a failed load, and writing it would destroy the
    // content on disk.
    if (m_bLoadFailed)
    {
        if (pError)
            *pError = m_strLoadError;
        return false;
    }
    return WriteFileAtomic(m_strFile, m_document.Serialize(), pError);
}
