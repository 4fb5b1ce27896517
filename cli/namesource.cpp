/*
 * Gets new names for the listed rows from a names list, a CSV file or an editor session, and hands
 * them to the assign functions. An editor session writes the rows' current new names to a
 * temporary file, runs the editor and reads the file back; its lines then take the same split and
 * in-order assignment as a names list, while CSV text is parsed into rows first. Errors travel as
 * strings in which empty means success, so a step runs only when the one before it returned
 * nothing.
 */
#include "cli/namesource.h"

#include "cli/options.h"
#include "cli/output.h"
#include "workflow/namelist.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// A names file larger than this is refused before it is read whole.
constexpr off_t kMaxNamesBytes = off_t(1) << 30;

// Reads to end of file in 64 KiB blocks. The limit is tested on the bytes gathered so far, not on
// a size asked for beforehand, so it also holds for pipes and standard input, which have no size
// to ask for.
std::string ReadAll(int nFd, const std::string& strShown, std::string& strText)
{
    strText.clear();
    char buffer[1 << 16];
    for (;;)
    {
        const ssize_t nRead = read(nFd, buffer, sizeof buffer);
        // A signal can interrupt read before any data arrives; that is no failure, so the read is
        // repeated.
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
            return Fill(QCoreApplication::translate("moxtane-cli", "Cannot read %1: %2"),
                        {strShown, std::strerror(errno)});
        if (nRead == 0)
            return {};
        strText.append(buffer, static_cast<size_t>(nRead));
        if (static_cast<off_t>(strText.size()) > kMaxNamesBytes)
            return Fill(QCoreApplication::translate("moxtane-cli", "%1 is larger than 1 GiB"),
                        {strShown});
    }
}

std::string ReadFile(const std::string& strPath, std::string& strText)
{
    // Only the bare "-" means standard input; a file of that name can still be given as "./-".
    if (strPath == "-")
        return ReadAll(STDIN_FILENO,
                       QCoreApplication::translate("moxtane-cli", "standard input").toStdString(),
                       strText);
    const int nFd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return Fill(QCoreApplication::translate("moxtane-cli", "Cannot open '%1': %2"),
                    {strPath, std::strerror(errno)});
    struct stat info
    {
    };
    std::string strError;
    // Opening a folder read-only succeeds, so it is caught here to give a clearer message than the
    // failing read would.
    if (fstat(nFd, &info) == 0 && S_ISDIR(info.st_mode))
        strError = Fill(QCoreApplication::translate("moxtane-cli", "'%1' is a folder"), {strPath});
    else
        strError = ReadAll(nFd, "'" + strPath + "'", strText);
    close(nFd);
    return strError;
}

std::string EditorCommand()
{
    // A variable that is set but empty counts as unset, so VISUAL="" falls through to EDITOR.
    for (const char* pszName : {"VISUAL", "EDITOR"})
        if (const char* pszValue = std::getenv(pszName); pszValue && *pszValue)
            return pszValue;
    return "vi";
}

// Runs the editor on strPath through the shell, so that EDITOR="code --wait" works.
std::string RunEditor(const std::string& strPath)
{
    // The path goes in as the shell's $1 and is not pasted into the command, so spaces or quotes
    // in it are not parsed again. The second "sh" below fills $0.
    const std::string strCommand = EditorCommand() + " \"$1\"";
    // Text still buffered in stdout would otherwise appear only after the editor has closed.
    std::fflush(stdout);
    const pid_t nChild = fork();
    if (nChild < 0)
        return Fill(QCoreApplication::translate("moxtane-cli", "Cannot start the editor: %1"),
                    {std::strerror(errno)});
    if (nChild == 0)
    {
        execl("/bin/sh", "sh", "-c", strCommand.c_str(), "sh", strPath.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and the non-zero status makes the parent report the failure.
        _exit(127);
    }
    int nStatus = 0;
    while (waitpid(nChild, &nStatus, 0) < 0)
        if (errno != EINTR)
            return Fill(
                QCoreApplication::translate("moxtane-cli", "Cannot wait for the editor: %1"),
                {std::strerror(errno)});
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
        return Fill(QCoreApplication::translate(
                        "moxtane-cli", "The editor '%1' did not end normally; nothing was renamed"),
                    {EditorCommand()});
    return {};
}

std::string EditNames(std::span<CFileItem* const> rows)
{
    std::vector<std::string> vecNames;
    vecNames.reserve(rows.size());
    for (const CFileItem* pItem : rows)
        vecNames.push_back(pItem->m_strNewName);
    // Line n of the file stands for row n, so a name with a line break inside would shift all
    // names after it; such names are refused before a file is made.
    std::string strText;
    if (!JoinNameLines(vecNames, strText))
        return QCoreApplication::translate(
                   "moxtane-cli",
                   "A name holds a line break and cannot be edited as a line; use --csv")
            .toStdString();

    const char* pszDir = std::getenv("TMPDIR");
    std::string strPath = std::string(pszDir && *pszDir ? pszDir : "/tmp") + "/moxtane-XXXXXX.txt";
    // mkstemps replaces the six X in place, so strPath holds the real name afterwards. The 4 is
    // the length of ".txt" and must change with that suffix.
    const int nFd = mkstemps(strPath.data(), 4);
    if (nFd < 0)
        return Fill(QCoreApplication::translate("moxtane-cli", "Cannot make a temporary file: %1"),
                    {std::strerror(errno)});
    std::string strError;
    // write may take only part of the text, so nDone advances by what was taken. An interrupted
    // call matches neither branch and is tried again.
    for (size_t nDone = 0; nDone < strText.size() && strError.empty();)
    {
        const ssize_t nWritten = write(nFd, strText.data() + nDone, strText.size() - nDone);
        if (nWritten < 0 && errno != EINTR)
            strError = Fill(QCoreApplication::translate("moxtane-cli", "Cannot write '%1': %2"),
                            {strPath, std::strerror(errno)});
        else if (nWritten > 0)
            nDone += static_cast<size_t>(nWritten);
    }
    close(nFd);
    if (strError.empty())
        strError = RunEditor(strPath);
    // The file is opened anew by its path, because many editors save by putting a new file in
    // place of the old one, which nFd would not see.
    if (strError.empty())
        strError = ReadFile(strPath, strText);
    // Every path after mkstemps comes through here, so the temporary file is removed after a
    // failure too.
    unlink(strPath.c_str());
    if (!strError.empty())
        return strError;
    return AssignNamesInOrder(rows, SplitNameLines(strText));
}

} // namespace

bool HasNameSource(const CCliOptions& options)
{
    return options.m_bNamesFrom || options.m_bCsv || options.m_bEdit;
}

std::string LoadNames(const CCliOptions& options, std::span<CFileItem* const> rows)
{
    // Expects one of the three sources to be set. ParseCommandLine refuses more than one, so the
    // order of these tests decides nothing.
    if (options.m_bEdit)
        return EditNames(rows);
    std::string strText;
    const std::string& strPath = options.m_bCsv ? options.m_strCsv : options.m_strNamesFrom;
    if (std::string strError = ReadFile(strPath, strText); !strError.empty())
        return strError;
    if (options.m_bNamesFrom)
        return AssignNamesInOrder(rows, SplitNameLines(strText));
    std::vector<CCsvRow> vecCsv;
    if (std::string strError = ParseNameCsv(strText, vecCsv); !strError.empty())
        return strPath + ", " + strError;
    if (std::string strError = AssignNamesByCsv(rows, vecCsv); !strError.empty())
        return strPath + ", " + strError;
    return {};
}
