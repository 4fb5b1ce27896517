#include "persist/ini.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/renamecriteria.h"
#include "engine/utf8.h"

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

std::string ErrnoText(const char* pszWhat, const std::string& strFile)
{
    return std::string(pszWhat) + " " + strFile + ": " + std::strerror(errno);
}

} // namespace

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

std::string_view CIniDocument::Content(size_t nLine) const
{
    std::string_view content(m_lines[nLine].m_strText.data(), m_lines[nLine].m_nContentLength);
    if (nLine == 0)
        content.remove_prefix(m_nBomLength);
    return content;
}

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
    size_t nLastKey = nSection;
    for (size_t i = nSection + 1; i < m_lines.size(); ++i)
    {
        if (SectionName(i, name))
            break;
        if (!KeyOf(i, name, nEquals) || name.empty())
            continue;
        if (EqualNoCase(name, key))
        {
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
    EnsureEnding(nLastKey);
    std::string strPair = std::string(key) + "=" + std::string(value);
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(nLastKey + 1),
                   SLine {strPair + strEnding, strPair.size()});
    return true;
}

std::optional<std::string> ReadFileBytes(const std::string& strFile, bool* pbMissing,
                                         std::string* pError, size_t nMaxBytes)
{
    if (pbMissing)
        *pbMissing = false;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before fstat could
    // tell it apart.
    int fd = ::open(strFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        if (pbMissing)
            *pbMissing = (errno == ENOENT);
        if (pError)
            *pError = ErrnoText("Cannot open", strFile);
        return std::nullopt;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
    {
        if (pError)
            *pError = ErrnoText("Cannot read", strFile);
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode))
    {
        if (pError)
            *pError = "Cannot read " + strFile + ": " +
                      (S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file");
        ::close(fd);
        return std::nullopt;
    }
    auto tooLarge = [&]
    {
        if (pError)
            *pError = "Cannot read " + strFile + ": larger than " +
                      (nMaxBytes % (1 << 20) == 0 ? std::to_string(nMaxBytes >> 20) + " MiB"
                                                  : std::to_string(nMaxBytes) + " bytes");
        ::close(fd);
        return std::nullopt;
    };
    if (static_cast<uint64_t>(st.st_size) > nMaxBytes)
        return tooLarge();
    std::string bytes;
    char buffer[65536];
    for (;;)
    {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            if (pError)
                *pError = ErrnoText("Cannot read", strFile);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        // The file may have grown since fstat.
        if (bytes.size() + size_t(n) > nMaxBytes)
            return tooLarge();
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return bytes;
}

namespace
{
// The umask without setting it: umask(2) can only be read by changing it, and for that
// moment another thread would create its files with the wrong bits.
mode_t ProcessUmask()
{
    if (FILE* pStatus = std::fopen("/proc/self/status", "r"))
    {
        char szLine[256];
        unsigned int nMask = 0;
        while (std::fgets(szLine, sizeof szLine, pStatus))
            if (std::sscanf(szLine, "Umask: %o", &nMask) == 1)
            {
                std::fclose(pStatus);
                return static_cast<mode_t>(nMask);
            }
        std::fclose(pStatus);
    }
    return 022;
}
} // namespace

bool WriteFileAtomic(const std::string& strFile, std::string_view strBytes, std::string* pError)
{
    // A symbolic link keeps pointing at the file it named: its target is replaced.
    std::string strTarget = strFile;
    for (int nHops = 0; nHops < 40; ++nHops)
    {
        struct stat st;
        if (::lstat(strTarget.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        std::string strLink(size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(strTarget.c_str(), strLink.data(), strLink.size());
        if (n <= 0 || size_t(n) >= strLink.size())
            break;
        strLink.resize(size_t(n));
        if (strLink.front() == '/' || strTarget.find('/') == std::string::npos)
            strTarget = strLink;
        else
            strTarget = strTarget.substr(0, strTarget.rfind('/') + 1) + strLink;
    }

    size_t nSlash = strTarget.rfind('/');
    std::string strDir =
        nSlash == std::string::npos ? std::string() : strTarget.substr(0, nSlash + 1);
    std::string strBase = nSlash == std::string::npos ? strTarget : strTarget.substr(nSlash + 1);
    std::string strTemp = strDir + "." + strBase + ".XXXXXX";
    int fd = ::mkstemp(strTemp.data());
    if (fd < 0)
    {
        if (pError)
            *pError = ErrnoText("Cannot create a temporary file beside", strFile);
        return false;
    }
    auto fail = [&](const char* pszWhat)
    {
        if (pError)
            *pError = ErrnoText(pszWhat, strFile);
        ::close(fd);
        ::unlink(strTemp.c_str());
        return false;
    };

    struct stat st;
    mode_t mode = 0666;
    if (::stat(strTarget.c_str(), &st) == 0)
    {
        mode = st.st_mode & 07777;
    }
    else
    {
        mode &= ~ProcessUmask();
    }
    if (::fchmod(fd, mode) != 0)
        return fail("Cannot set the permissions for");

    const char* p = strBytes.data();
    size_t nLeft = strBytes.size();
    while (nLeft > 0)
    {
        ssize_t n = ::write(fd, p, nLeft);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return fail("Cannot write");
        }
        p += n;
        nLeft -= size_t(n);
    }
    if (::fsync(fd) != 0)
        return fail("Cannot write");
    if (::close(fd) != 0)
    {
        if (pError)
            *pError = ErrnoText("Cannot write", strFile);
        ::unlink(strTemp.c_str());
        return false;
    }
    if (::rename(strTemp.c_str(), strTarget.c_str()) != 0)
    {
        if (pError)
            *pError = ErrnoText("Cannot replace", strFile);
        ::unlink(strTemp.c_str());
        return false;
    }
    return true;
}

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

void CIniFile::EnsureLoaded()
{
    if (!m_bLoaded)
        Load();
}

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

int32_t CIniFile::ReadInt(std::string_view section, std::string_view key, int32_t nDefault)
{
    EnsureLoaded();
    std::optional<std::string> value = m_document.GetValue(section, key);
    return value ? ToNumber(*value) : nDefault;
}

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
    EnsureLoaded();
    if (m_strFile.empty())
    {
        if (pError)
            *pError = "No file name";
        return false;
    }
    if (m_bLoadFailed)
    {
        if (pError)
            *pError = m_strLoadError;
        return false;
    }
    return WriteFileAtomic(m_strFile, m_document.Serialize(), pError);
}
