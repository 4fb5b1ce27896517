#include "ops/journalfile.h"

#include "sysio/fd.h"
#include "sysio/readfile.h"

#include "ops/escape.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CJournalFile::~CJournalFile()
{
    if (m_nFd >= 0)
        close(m_nFd);
}

bool CJournalFile::Open(const std::string& strPath, std::string& strError)
{
    m_strPath = strPath;
    const size_t nSlash = strPath.rfind('/');
    const std::string strFolder = nSlash == std::string::npos ? "." : strPath.substr(0, nSlash + 1);
    struct stat info
    {
    };
    const bool bExists = stat(strPath.c_str(), &info) == 0;
    if (bExists ? (!S_ISREG(info.st_mode) || access(strPath.c_str(), W_OK) != 0)
                : access(strFolder.c_str(), W_OK | X_OK) != 0)
    {
        strError = "Cannot write journal '" + strPath + "': " +
                   (bExists && !S_ISREG(info.st_mode) ? "Not a file" : std::strerror(errno));
        return false;
    }
    m_bOpen = true;
    return true;
}

int CJournalFile::StartFresh()
{
    if (m_nFd >= 0)
        return 0;
    if (!m_bOpen)
        return EBADF;
    m_bOpen = false;
    // Read access lets DropLast move kept lines up; a file that is write-only for us
    // still takes the journal.
    m_nFd = open(m_strPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_nFd < 0 && errno == EACCES)
        m_nFd = open(m_strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_nFd < 0)
    {
        const int nError = errno;
        std::fprintf(stderr, "Cannot write journal '%s': %s\n", m_strPath.c_str(),
                     std::strerror(nError));
        return nError;
    }
    return 0;
}

namespace
{

void AppendIdentity(std::string& strLine, const fsops::CEntryIdentity& id)
{
    char szText[128];
    if (id.m_bFile)
        std::snprintf(szText, sizeof szText, "%llu:%llu:%lld:%lld.%09ld", id.m_nDevice, id.m_nInode,
                      id.m_nSize, id.m_nMtimeSec, id.m_nMtimeNsec);
    else
        std::snprintf(szText, sizeof szText, "%llu:%llu", id.m_nDevice, id.m_nInode);
    strLine += szText;
}

bool ParseIdentity(const std::string& strText, fsops::CEntryIdentity& id)
{
    int nUsed = 0;
    id = {};
    if (std::sscanf(strText.c_str(), "%llu:%llu:%lld:%lld.%ld%n", &id.m_nDevice, &id.m_nInode,
                    &id.m_nSize, &id.m_nMtimeSec, &id.m_nMtimeNsec, &nUsed) == 5 &&
        size_t(nUsed) == strText.size())
        id.m_bFile = true;
    else if (nUsed = 0, id = {}; std::sscanf(strText.c_str(), "%llu:%llu%n", &id.m_nDevice,
                                             &id.m_nInode, &nUsed) != 2 ||
                                 size_t(nUsed) != strText.size())
        return false;
    id.m_bKnown = true;
    return true;
}

} // namespace

int CJournalFile::BeforeMove(const CUndoEntry& entry)
{
    if (const int nError = StartFresh())
        return nError;
    std::string strLine;
    AppendEscaped(strLine, entry.m_strOldPath);
    strLine += '\t';
    AppendEscaped(strLine, entry.m_strNewPath);
    if (entry.m_identity.m_bKnown)
    {
        strLine += '\t';
        AppendIdentity(strLine, entry.m_identity);
    }
    strLine += '\n';
    const ssize_t nWritten = pwrite(m_nFd, strLine.data(), strLine.size(), m_nEnd);
    if (nWritten != static_cast<ssize_t>(strLine.size()))
    {
        const int nError = nWritten < 0 ? errno : ENOSPC;
        if (ftruncate(m_nFd, m_nEnd) != 0)
        {
        } // nothing more to do about a short write
        std::fprintf(stderr, "Cannot write journal '%s': %s\n", m_strPath.c_str(),
                     std::strerror(nError));
        return nError;
    }
    m_vecLineStarts.push_back(m_nEnd);
    m_nEnd += nWritten;
    return 0;
}

void CJournalFile::DropLast(size_t nKeep)
{
    if (m_nFd < 0 || m_vecLineStarts.size() <= nKeep)
        return;
    const size_t nLine = m_vecLineStarts.size() - 1 - nKeep;
    const long long nStart = m_vecLineStarts[nLine];
    const long long nTailStart = nKeep ? m_vecLineStarts[nLine + 1] : m_nEnd;
    if (nKeep)
    {
        // Only the few lines whose reversal failed move up.
        std::string strTail(static_cast<size_t>(m_nEnd - nTailStart), '\0');
        const auto nSize = static_cast<ssize_t>(strTail.size());
        if (pread(m_nFd, strTail.data(), strTail.size(), nTailStart) != nSize ||
            pwrite(m_nFd, strTail.data(), strTail.size(), nStart) != nSize)
            return; // the line then stays; undo skips a missing path
        for (size_t i = nLine + 1; i < m_vecLineStarts.size(); ++i)
            m_vecLineStarts[i] -= nTailStart - nStart;
    }
    m_vecLineStarts.erase(m_vecLineStarts.begin() + static_cast<ptrdiff_t>(nLine));
    m_nEnd -= nTailStart - nStart;
    if (ftruncate(m_nFd, m_nEnd) != 0)
    {
    } // the line then stays; undo skips a missing path
}

void CJournalFile::Finish(bool bTouched)
{
    if (bTouched)
        StartFresh();
    if (m_nFd >= 0)
        close(m_nFd);
    m_nFd = -1;
    m_bOpen = false;
}

namespace
{

// The whole journal, refused when it is no regular file or too large to be one of ours.
bool ReadWhole(int nFd, const std::string& strPath, std::string& strText, std::string& strError)
{
    struct stat info
    {
    };
    if (fstat(nFd, &info) != 0)
    {
        strError = "Cannot read journal '" + strPath + "': " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode))
    {
        strError = "Journal '" + strPath + "' is not a regular file";
        return false;
    }
    CResult<std::string> text = ReadWholeFile(nFd, static_cast<size_t>(kMaxJournalBytes));
    if (!text && text.Error().m_nErrno == EFBIG)
    {
        strError = "Journal '" + strPath + "' is larger than 256 MiB";
        return false;
    }
    if (!text)
    {
        strError = "Cannot read journal '" + strPath + "': " + text.Error().m_strMessage;
        return false;
    }
    if (text->size() > static_cast<size_t>(info.st_size))
    {
        strError = "Journal '" + strPath + "' is being written to";
        return false;
    }
    strText = std::move(*text);
    return true;
}

bool ParseJournal(const std::string& strText, const std::string& strPath,
                  std::vector<CUndoEntry>& vecEntries, std::vector<long long>& vecLineStarts,
                  std::string& strError)
{
    std::string_view rest = strText;
    int nLine = 0;
    while (!rest.empty())
    {
        const long long nStart = static_cast<long long>(strText.size() - rest.size());
        const size_t nEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, nEnd);
        rest = nEnd == std::string_view::npos ? std::string_view() : rest.substr(nEnd + 1);
        ++nLine;
        if (line.empty())
            continue;
        const size_t nTab = line.find('\t');
        const size_t nTab2 = nTab == std::string_view::npos ? nTab : line.find('\t', nTab + 1);
        CUndoEntry entry;
        const std::string_view newField = nTab == std::string_view::npos
                                              ? std::string_view()
                                              : line.substr(nTab + 1, nTab2 - nTab - 1);
        const bool bOk = nTab != std::string_view::npos &&
                         (nTab2 == std::string_view::npos ||
                          line.find('\t', nTab2 + 1) == std::string_view::npos) &&
                         UnescapeField(line.substr(0, nTab), entry.m_strOldPath) &&
                         UnescapeField(newField, entry.m_strNewPath) &&
                         !entry.m_strOldPath.empty() && !entry.m_strNewPath.empty() &&
                         (nTab2 == std::string_view::npos ||
                          ParseIdentity(std::string(line.substr(nTab2 + 1)), entry.m_identity));
        if (!bOk)
        {
            strError = "Journal '" + strPath + "' line " + std::to_string(nLine) + " is malformed";
            return false;
        }
        vecEntries.push_back(std::move(entry));
        vecLineStarts.push_back(nStart);
    }
    return true;
}

} // namespace

bool UndoJournalFile(const std::string& strPath, IRenameHost* pHost, CUndoResult& result,
                     std::string& strError)
{
    // Read and write, to cut the lines moved back; a journal we may only read still undoes.
    CFd fd(open(strPath.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    bool bCut = fd.IsOpen();
    if (!fd.IsOpen() && (errno == EACCES || errno == EROFS || errno == EISDIR))
        fd.Reset(open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.IsOpen())
    {
        strError = "Cannot read journal '" + strPath + "': " + std::strerror(errno);
        return false;
    }
    std::string strText;
    std::vector<CUndoEntry> vecEntries;
    std::vector<long long> vecLineStarts;
    if (!ReadWhole(fd.Get(), strPath, strText, strError) ||
        !ParseJournal(strText, strPath, vecEntries, vecLineStarts, strError))
        return false;
    // Only the end of the file can be cut: once a line stays, every line before it does too.
    result = ReverseMoves(pHost, vecEntries,
                          [&](size_t nEntry, EUndoOutcome nOutcome)
                          {
                              if (bCut && nOutcome == EUndoOutcome::Reversed)
                                  bCut = ftruncate(fd.Get(), vecLineStarts[nEntry]) == 0;
                              else
                                  bCut = false;
                          });
    return true;
}
