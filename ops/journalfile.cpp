#include "ops/journalfile.h"

#include "sysio/fd.h"
#include "sysio/readfile.h"

#include "engine/usertext.h"
#include "ops/escape.h"
#include "ops/filekind.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

CJournalFile::~CJournalFile()
{
    if (m_nFd >= 0)
        close(m_nFd);
    if (m_nFolderFd >= 0)
        close(m_nFolderFd);
}

namespace
{

std::string CannotWrite(const std::string& strPath, const std::string& strWhy)
{
    return FillText(UserText("CJournalFile", "Cannot write journal '%1': %2"), {strPath, strWhy});
}

std::string NotAJournal(mode_t nMode)
{
    return FillText(UserText("CJournalFile", "it is %1, not a journal"), {FileKindName(nMode)});
}

// Empty when a journal with these attributes may be trusted, as ssh trusts its files:
// ours or root's, and writable by nobody else. Anyone who may write a journal may make
// an undo move any file its reader can.
std::string Distrust(const struct stat& info, const std::string& strPath)
{
    if (info.st_uid != geteuid() && info.st_uid != 0)
        return FillText(UserText("CJournalFile",
                                 "Journal '%1' belongs to another user (uid %2); it is not used"),
                        {strPath, std::to_string(info.st_uid)});
    if (info.st_mode & (S_IWGRP | S_IWOTH))
    {
        char szMode[8];
        std::snprintf(szMode, sizeof szMode, "%04o", unsigned(info.st_mode & 07777));
        return FillText(UserText("CJournalFile", "Journal '%1' may be written by group or others "
                                                 "(mode %2); it is not used until they cannot "
                                                 "(chmod go-w)"),
                        {strPath, szMode});
    }
    return {};
}

bool ReadWhole(int nFd, const std::string& strPath, std::string& strText, std::string& strError);

struct CParsedJournal
{
    std::vector<CUndoEntry> m_vecEntries;
    std::vector<long long> m_vecLineStarts;
    bool m_bHeader = false;
    int m_nTornLine = 0; // the last line, cut short; 0: none
    std::string m_strTorn;
    bool m_bIdentified = true; // every line names its entry

    // What --journal may empty: a file that says it is a journal, or one whose every line
    // is a whole line the earlier format wrote (a two-column table is none).
    bool IsOurs() const { return m_bHeader || (m_nTornLine == 0 && m_bIdentified); }
};

bool ParseJournal(const std::string& strText, const std::string& strPath, CParsedJournal& journal,
                  std::string& strError);

// Why the file open as nFd at strPath may not be written to as a journal (it is none of
// ours); empty when it may.
std::string RefusalOfExisting(int nFd, const std::string& strPath)
{
    struct stat info
    {
    };
    if (fstat(nFd, &info) != 0)
        return CannotWrite(strPath, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return CannotWrite(strPath, NotAJournal(info.st_mode));
    std::string strError = Distrust(info, strPath);
    if (!strError.empty())
        return strError;
    CParsedJournal journal;
    std::string strText, strWhy;
    if (ReadWhole(nFd, strPath, strText, strError) &&
        (!ParseJournal(strText, strPath, journal, strWhy) || !journal.IsOurs()))
        strError =
            CannotWrite(strPath, UserText("CJournalFile",
                                          "the file there is no journal; it was left as it is"));
    return strError;
}
} // namespace

bool CJournalFile::Open(const std::string& strPath, std::string& strError)
{
    m_strPath = strPath;
    const size_t nSlash = strPath.rfind('/');
    m_strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
    const std::string strFolder = fsops::FolderOf(strPath);

    // Non-blocking: a FIFO must not hang the open before it is found to be one.
    const int nFd = open(strPath.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (nFd >= 0)
    {
        CFd fd(nFd);
        strError = RefusalOfExisting(nFd, strPath);
        if (!strError.empty())
            return false;
        m_nFd = fd.Release();
        m_bOpen = true;
        return true;
    }
    const int nError = errno;
    struct stat info
    {
    };
    if (nError != ENOENT)
    {
        strError =
            CannotWrite(strPath, lstat(strPath.c_str(), &info) == 0 ? NotAJournal(info.st_mode)
                                                                    : std::strerror(nError));
        return false;
    }
    m_nFolderFd = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_nFolderFd < 0 || faccessat(m_nFolderFd, ".", W_OK | X_OK, AT_EACCESS) != 0)
    {
        strError = CannotWrite(strPath, std::strerror(errno));
        return false;
    }
    m_bOpen = true;
    return true;
}

int CJournalFile::Report(int nError)
{
    m_strError = CannotWrite(m_strPath, std::strerror(nError));
    return nError;
}

int CJournalFile::StartFresh()
{
    if (!m_bOpen)
        return m_nFd >= 0 ? 0 : Report(m_nStartError ? m_nStartError : EBADF);
    m_bOpen = false;
    if (m_nFd >= 0)
    {
        // Known to be a journal: emptied only now, as the run starts.
        if (ftruncate(m_nFd, 0) != 0)
        {
            m_nStartError = errno;
            close(m_nFd);
            m_nFd = -1;
            return Report(m_nStartError);
        }
    }
    else
    {
        // Never over something that took the name since Open, nor through a link.
        m_nFd = openat(m_nFolderFd, m_strName.c_str(),
                       O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_nFd < 0)
            return Report(m_nStartError = errno);
        m_bCreated = true;
    }
    const ssize_t nWritten = pwrite(m_nFd, kJournalHeader.data(), kJournalHeader.size(), 0);
    if (nWritten != static_cast<ssize_t>(kJournalHeader.size()))
    {
        const int nError = nWritten < 0 ? errno : ENOSPC;
        if (ftruncate(m_nFd, 0) != 0)
        {
        } // an empty file is still taken for a journal
        close(m_nFd);
        m_nFd = -1;
        return Report(m_nStartError = nError);
    }
    m_nEnd = nWritten;
    return 0;
}

int CJournalFile::BeforeMove(const CUndoEntry& entry)
{
    return WriteLines(&entry, 1);
}

int CJournalFile::BeforeMoves(const std::vector<CUndoEntry>& vecEntries)
{
    return WriteLines(vecEntries.data(), vecEntries.size());
}

int CJournalFile::WriteLines(const CUndoEntry* pEntries, size_t nCount)
{
    if (const int nError = StartFresh())
        return nError;
    std::string strLines;
    const size_t nLinesBefore = m_vecLineStarts.size();
    bool bToTemporary = false;
    for (const CUndoEntry& entry : std::span(pEntries, nCount))
    {
        m_vecLineStarts.push_back(m_nEnd + static_cast<long long>(strLines.size()));
        AppendEscaped(strLines, entry.m_strOldPath);
        strLines += '\t';
        AppendEscaped(strLines, entry.m_strNewPath);
        if (entry.m_identity.m_bKnown)
        {
            strLines += '\t';
            strLines += fsops::IdentityText(entry.m_identity);
        }
        strLines += '\n';
        bToTemporary = bToTemporary || fsops::IsTemporaryPath(entry.m_strNewPath);
    }
    const ssize_t nWritten = pwrite(m_nFd, strLines.data(), strLines.size(), m_nEnd);
    int nError = nWritten < 0                                        ? errno
                 : nWritten != static_cast<ssize_t>(strLines.size()) ? ENOSPC
                                                                     : 0;
    // Before the first move the journal is on the disk, and a new one is in its folder:
    // after a power cut the run's first moves are always in it. So is the line of every
    // move to a temporary name, which nothing else would lead back from. Other lines are
    // not synced one by one (that would cost a disk flush per move, many times the moves
    // themselves): a move whose line a power cut lost is under its new, visible name.
    if (nError == 0 && (!m_bSynced || bToTemporary))
    {
        if (fdatasync(m_nFd) != 0 || (m_bCreated && !m_bSynced && fsync(m_nFolderFd) != 0 &&
                                      errno != EINVAL && errno != EROFS))
            nError = errno;
        else
            m_bSynced = true;
    }
    if (nError != 0)
    {
        m_vecLineStarts.resize(nLinesBefore);
        if (ftruncate(m_nFd, m_nEnd) != 0)
        {
        } // nothing more to do about a short write
        return Report(nError);
    }
    m_nEnd += nWritten;
    return 0;
}

void CJournalFile::DropLast(size_t nKeep)
{
    if (m_nFd < 0 || m_vecLineStarts.size() <= nKeep)
        return;
    const size_t nLine = m_vecLineStarts.size() - 1 - nKeep;
    const long long nStart = m_vecLineStarts[nLine];
    if (nKeep)
    {
        // A line before lines that stay becomes empty lines in place, in one write: moving
        // the later lines up and cutting the file after them would leave, when killed
        // between the two, the tail of a line that reads as a move of another path.
        const std::string strBlank(static_cast<size_t>(m_vecLineStarts[nLine + 1] - nStart), '\n');
        if (pwrite(m_nFd, strBlank.data(), strBlank.size(), nStart) !=
            static_cast<ssize_t>(strBlank.size()))
            return; // the line then stays; undo skips a missing path
        m_vecLineStarts.erase(m_vecLineStarts.begin() + static_cast<ptrdiff_t>(nLine));
        return;
    }
    m_vecLineStarts.pop_back();
    m_nEnd = nStart;
    if (ftruncate(m_nFd, m_nEnd) != 0)
    {
    } // the line then stays; undo skips a missing path
}

void CJournalFile::DropLastOf(const std::vector<bool>& vecDrop)
{
    const size_t nCount = vecDrop.size();
    if (m_nFd < 0 || m_vecLineStarts.size() < nCount)
        return;
    const size_t nFirst = m_vecLineStarts.size() - nCount;
    size_t nKeptEnd = nCount; // the lines after the last one that stays are cut off
    while (nKeptEnd > 0 && vecDrop[nKeptEnd - 1])
        --nKeptEnd;
    // A line before one that stays is overwritten where it is with newlines, empty lines
    // that undo skips: no line that stays is moved, so a run killed at any point leaves
    // every line whole.
    std::vector<long long> vecKept;
    for (size_t i = 0; i < nCount; ++i)
    {
        const long long nStart = m_vecLineStarts[nFirst + i];
        if (!vecDrop[i] || i >= nKeptEnd)
        {
            if (!vecDrop[i])
                vecKept.push_back(nStart);
            continue;
        }
        const std::string strBlank(static_cast<size_t>(m_vecLineStarts[nFirst + i + 1] - nStart),
                                   '\n');
        if (pwrite(m_nFd, strBlank.data(), strBlank.size(), nStart) !=
            static_cast<ssize_t>(strBlank.size()))
            vecKept.push_back(nStart); // the line stays; undo finds that entry where it was
    }
    if (nKeptEnd < nCount)
    {
        const long long nCut = m_vecLineStarts[nFirst + nKeptEnd];
        if (ftruncate(m_nFd, nCut) == 0)
            m_nEnd = nCut;
        else
            for (size_t i = nKeptEnd; i < nCount; ++i)
                vecKept.push_back(m_vecLineStarts[nFirst + i]); // as above
    }
    m_vecLineStarts.resize(nFirst);
    m_vecLineStarts.insert(m_vecLineStarts.end(), vecKept.begin(), vecKept.end());
}

int CJournalFile::Finish(bool bTouched)
{
    const int nError = bTouched && m_bOpen ? StartFresh() : 0;
    m_bOpen = false;
    if (m_nFd >= 0)
        close(m_nFd);
    m_nFd = -1;
    return nError;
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
        strError = FillText(UserText("CJournalFile", "Cannot read journal '%1': %2"),
                            {strPath, std::strerror(errno)});
        return false;
    }
    if (!S_ISREG(info.st_mode))
    {
        strError =
            FillText(UserText("CJournalFile", "Journal '%1' is not a regular file (it is %2)"),
                     {strPath, FileKindName(info.st_mode)});
        return false;
    }
    CResult<std::string> text = ReadWholeFile(nFd, static_cast<size_t>(kMaxJournalBytes));
    if (!text && text.Error().m_nErrno == EFBIG)
    {
        strError =
            FillText(UserText("CJournalFile", "Journal '%1' is larger than 256 MiB"), {strPath});
        return false;
    }
    if (!text)
    {
        strError = FillText(UserText("CJournalFile", "Cannot read journal '%1': %2"),
                            {strPath, text.Error().m_strMessage});
        return false;
    }
    if (text->size() > static_cast<size_t>(info.st_size))
    {
        strError =
            FillText(UserText("CJournalFile", "Journal '%1' is being written to"), {strPath});
        return false;
    }
    strText = std::move(*text);
    return true;
}

bool ParseLine(std::string_view line, CUndoEntry& entry)
{
    // No path holds a NUL: a line with one is a block the disk never got (after a crash).
    if (line.find('\0') != std::string_view::npos)
        return false;
    const size_t nTab = line.find('\t');
    const size_t nTab2 = nTab == std::string_view::npos ? nTab : line.find('\t', nTab + 1);
    const std::string_view newField = nTab == std::string_view::npos
                                          ? std::string_view()
                                          : line.substr(nTab + 1, nTab2 - nTab - 1);
    return nTab != std::string_view::npos &&
           (nTab2 == std::string_view::npos ||
            line.find('\t', nTab2 + 1) == std::string_view::npos) &&
           UnescapeField(line.substr(0, nTab), entry.m_strOldPath) &&
           UnescapeField(newField, entry.m_strNewPath) && !entry.m_strOldPath.empty() &&
           !entry.m_strNewPath.empty() &&
           (nTab2 == std::string_view::npos ||
            fsops::ParseIdentityText(line.substr(nTab2 + 1), entry.m_identity));
}

bool ParseJournal(const std::string& strText, const std::string& strPath, CParsedJournal& journal,
                  std::string& strError)
{
    std::string_view rest = strText;
    if (rest.starts_with(kJournalHeader))
    {
        journal.m_bHeader = true;
        rest.remove_prefix(kJournalHeader.size());
    }
    int nLine = journal.m_bHeader ? 1 : 0;
    while (!rest.empty())
    {
        const long long nStart = static_cast<long long>(strText.size() - rest.size());
        const size_t nEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, nEnd);
        rest = nEnd == std::string_view::npos ? std::string_view() : rest.substr(nEnd + 1);
        ++nLine;
        if (line.empty())
            continue;
        CUndoEntry entry;
        // Each line goes out in one write ending in its newline: a last line without one
        // was cut short, and so is a last line that is no journal line.
        const bool bLast = rest.empty();
        if (bLast && (nEnd == std::string_view::npos || !ParseLine(line, entry)))
        {
            journal.m_nTornLine = nLine;
            journal.m_strTorn = line;
            break;
        }
        if (!ParseLine(line, entry))
        {
            strError = FillText(UserText("CJournalFile", "Journal '%1' line %2 is malformed"),
                                {strPath, std::to_string(nLine)});
            return false;
        }
        journal.m_bIdentified = journal.m_bIdentified && entry.m_identity.m_bKnown;
        journal.m_vecEntries.push_back(std::move(entry));
        journal.m_vecLineStarts.push_back(nStart);
    }
    return true;
}

} // namespace

bool UndoJournalFile(const std::string& strPath, IRenameHost* pHost, CUndoResult& result,
                     std::string& strError, std::string* pStrTorn)
{
    // Read and write, to cut the lines moved back; a journal we may only read still undoes.
    CFd fd(open(strPath.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    bool bCut = fd.IsOpen();
    if (!fd.IsOpen() && (errno == EACCES || errno == EROFS || errno == EISDIR))
        fd.Reset(open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.IsOpen())
    {
        strError = FillText(UserText("CJournalFile", "Cannot read journal '%1': %2"),
                            {strPath, std::strerror(errno)});
        return false;
    }
    std::string strText;
    CParsedJournal journal;
    struct stat info
    {
    };
    bool bOk = ReadWhole(fd.Get(), strPath, strText, strError);
    if (bOk && fstat(fd.Get(), &info) == 0)
    {
        strError = Distrust(info, strPath);
        bOk = strError.empty();
    }
    if (!bOk || !ParseJournal(strText, strPath, journal, strError))
        return false;
    if (journal.m_nTornLine && pStrTorn)
    {
        std::string strShown;
        AppendEscaped(strShown, journal.m_strTorn);
        *pStrTorn = FillText(UserText("CJournalFile",
                                      "Journal '%1' line %2 was cut short (the run ended while it "
                                      "was written) and is left out: '%3'"),
                             {strPath, std::to_string(journal.m_nTornLine), strShown});
    }
    // Only the end of the file can be cut: once a line stays, every line before it does too.
    const std::vector<long long>& vecLineStarts = journal.m_vecLineStarts;
    result = ReverseMoves(pHost, journal.m_vecEntries,
                          [&](size_t nEntry, EUndoOutcome nOutcome)
                          {
                              if (bCut && nOutcome == EUndoOutcome::Reversed)
                                  bCut = ftruncate(fd.Get(), vecLineStarts[nEntry]) == 0;
                              else
                                  bCut = false;
                          });
    return true;
}
