/*
 * Turns the command line into one run: list favourite keys, undo a journal, show a file's tags, or
 * scan a folder and then list, preview or rename its rows. The folder modes go in a fixed order:
 * criteria are gathered from the favourites file and single settings and checked, the folder is
 * scanned and sorted, new names are put into the rows, and those same rows reach the preview or
 * the rename run. Rows are printed through a buffer written in blocks, while progress goes to
 * standard error. Scan errors do not stop a run; they are kept as a status of 1 that is returned
 * when nothing else failed.
 */
#include "cli/cli.h"

#include "cli/applyreport.h"
#include "cli/clihost.h"
#include "cli/namesource.h"
#include "cli/options.h"
#include "cli/output.h"
#include "engine/usertext.h"
#include "filelist/logicalloader.h"
#include "ops/filekind.h"
#include "ops/journalfile.h"
#include "ops/renamerun.h"
#include "persist/favourites.h"
#include "sysio/chunks.h"
#include "workflow/apply.h"
#include "workflow/listing.h"
#include "workflow/preview.h"
#include "workflow/tagvalues.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Prints the reason and hands back the status, so a caller can leave with one return statement.
int Usage(const std::string& strMessage)
{
    PrintMessage(stderr, "moxtane-cli: " + strMessage);
    return kExitUsage;
}

// Standard output in large writes: a listing of many entries costs few calls.
class COutput
{
public:
    // Rows still below the size limit are written here, so a printing function needs no flush of
    // its own before it returns.
    ~COutput() { Flush(); }
    std::string& Buffer() { return m_strBuffer; }
    void EndLine()
    {
        m_strBuffer += '\n';
        // 1 << 16 is 65536 bytes. The size is tested at line ends, so the buffer may grow past it
        // by part of a line, and a block ends with a whole line.
        if (m_strBuffer.size() >= 1 << 16)
            Flush();
    }
    void Flush()
    {
        if (!m_strBuffer.empty())
            std::fwrite(m_strBuffer.data(), 1, m_strBuffer.size(), stdout);
        m_strBuffer.clear();
        // The C library keeps a buffer of its own; without this the text could still appear after
        // a message sent later to standard error.
        std::fflush(stdout);
    }

private:
    std::string m_strBuffer;
};

// Compact JSON has no line breaks, so the output holds one object per line and a script can parse
// it line by line.
void AppendJson(COutput& output, const QJsonObject& object)
{
    output.Buffer() += QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    output.EndLine();
}

// Empty when strPath names a folder, else why it cannot be listed.
std::string CheckFolder(const std::string& strPath)
{
    struct stat info
    {
    };
    // stat follows links: a link to a folder passes, and a link whose target is gone reports
    // ENOENT like a missing folder.
    if (stat(strPath.c_str(), &info) != 0)
    {
        // A loop of links, or a path longer than the system takes, is there all the same.
        if (errno == ENOENT)
            return Fill(QCoreApplication::translate("moxtane-cli", "Folder '%1' does not exist"),
                        {strPath});
        return Fill(QCoreApplication::translate("moxtane-cli", "Folder '%1' cannot be opened: %2"),
                    {strPath, std::strerror(errno)});
    }
    if (!S_ISDIR(info.st_mode))
        return Fill(QCoreApplication::translate("moxtane-cli", "'%1' is %2, not a folder"),
                    {strPath, FileKindName(info.st_mode)});
    return {};
}

// "Sub Dir." is built on demand. Rows of one folder in a row reuse it, and a row of a
// sub-folder of the last row's folder extends it (a deep chain in scan order).
class CSubDirText
{
public:
    // Returns a reference to the text kept here, which the next call may change, so a caller
    // copies or appends it at once. Folders are compared by address, which means the items must
    // keep their folder objects alive while this object is in use.
    const std::string& Of(const CFileItem& item)
    {
        const CFolderRef* pFolder = item.m_pFolder.get();
        if (pFolder == m_pFolder)
            return m_strText;
        const CFolderRef* pParent = pFolder->m_pParent.get();
        // Extending works when the text held is exactly the parent's. A parent path of one
        // character, the root, is left out because the added slash would double it, and the
        // parent's path must reach at least to where the sub-folder text starts. With text T for
        // the parent, a folder c gives T/c; otherwise the text is built anew.
        if (pParent && pParent == m_pFolder && pParent->PathLength() > 1 &&
            pParent->PathLength() >= pFolder->m_nSubDirFrom)
        {
            m_strText += '/';
            m_strText += pFolder->m_strFolderName;
        }
        else
        {
            m_strText.clear();
            pFolder->AppendSubDir(m_strText);
        }
        // Remembered after both branches, so the pointer and the text always describe the same
        // folder; the next call relies on that.
        m_pFolder = pFolder;
        return m_strText;
    }

private:
    std::string m_strText;
    const CFolderRef* m_pFolder = nullptr;
};

// Prints the rows in the order given, as JSON objects or as lines of eight columns parted by tabs.
// The one CSubDirText lives through the loop, because its saving comes from neighbouring rows.
void PrintList(const std::vector<CFileItem*>& vecRows, bool bJson)
{
    COutput output;
    CSubDirText subDir;
    for (const CFileItem* pItem : vecRows)
    {
        if (bJson)
        {
            // An entry without a taken time still gets the "taken" key, with an empty string, so
            // the objects have the same keys.
            const std::string strTaken =
                pItem->m_bHasTaken ? FormatListTime(pItem->m_timeTaken) : "";
            QJsonObject object;
            PutJsonText(object, "subdir", subDir.Of(*pItem));
            PutJsonText(object, "name", pItem->m_strName);
            object["type"] = QString::fromStdString(pItem->Type());
            object["size"] = static_cast<qint64>(pItem->m_nSize);
            object["created"] = QString::fromStdString(FormatListTime(pItem->m_timeCreated));
            object["modified"] = QString::fromStdString(FormatListTime(pItem->m_timeModified));
            object["accessed"] = QString::fromStdString(FormatListTime(pItem->m_timeAccessed));
            object["taken"] = QString::fromStdString(strTaken);
            AppendJson(output, object);
            continue;
        }
        // This is the output's whole buffer, which may already hold earlier rows. Append to it;
        // assigning or clearing would lose them.
        std::string& strLine = output.Buffer();
        AppendEscaped(strLine, subDir.Of(*pItem));
        strLine += '\t';
        AppendEscaped(strLine, pItem->m_strName);
        strLine += '\t';
        AppendEscaped(strLine, pItem->Type());
        strLine += '\t';
        strLine += std::to_string(pItem->m_nSize);
        for (const SystemTime* pTime :
             {&pItem->m_timeCreated, &pItem->m_timeModified, &pItem->m_timeAccessed})
        {
            strLine += '\t';
            AppendListTime(strLine, *pTime);
        }
        // The tab is written even when there is no taken time, so the row keeps its eighth column,
        // left empty.
        strLine += '\t';
        if (pItem->m_bHasTaken)
            AppendListTime(strLine, pItem->m_timeTaken);
        output.EndLine();
    }
}

// Statuses are matched to rows by index, so vecStatus must have an entry for every row, in the
// same order as vecRows.
void PrintPreview(const std::vector<CFileItem*>& vecRows,
                  const std::vector<ETargetStatus>& vecStatus, bool bJson)
{
    COutput output;
    CSubDirText subDir;
    for (size_t nRow = 0; nRow < vecRows.size(); ++nRow)
    {
        const CFileItem* pItem = vecRows[nRow];
        const char* pszStatus = TargetStatusName(vecStatus[nRow]);
        if (bJson)
        {
            QJsonObject object;
            PutJsonText(object, "subdir", subDir.Of(*pItem));
            PutJsonText(object, "name", pItem->m_strName);
            PutJsonText(object, "newname", pItem->m_strNewName);
            object["status"] = pszStatus;
            AppendJson(output, object);
            continue;
        }
        std::string& strLine = output.Buffer();
        AppendEscaped(strLine, subDir.Of(*pItem));
        strLine += '\t';
        AppendEscaped(strLine, pItem->m_strName);
        strLine += '\t';
        AppendEscaped(strLine, pItem->m_strNewName);
        strLine += '\t';
        strLine += pszStatus;
        output.EndLine();
    }
}

// The new path comes first because that is where the item still is; the old path is where it
// should have gone back to. Paths are made fit for the terminal before they are put into the
// sentence, so the sentence itself is left alone.
void PrintUndoFailures(const CUndoResult& result)
{
    for (const CUndoFailure& failure : result.m_vecFailures)
        PrintMessage(stderr,
                     Fill(QCoreApplication::translate(
                              "moxtane-cli", "Item '%1' could not be moved back to '%2': %3."),
                          {TerminalSafe(failure.m_entry.m_strNewPath, false),
                           TerminalSafe(failure.m_entry.m_strOldPath, false), failure.Reason()}));
}

// Moves the entries of a journal file back. The status is 2 when the journal cannot be used or a
// folder is busy, and 1 when some moves back failed or the journal had a torn part, even if
// everything readable was reversed.
int RunUndo(const CCliOptions& options, CProgress& progress)
{
    // Errors do not abort, there is no journal to mirror and nothing is copied. The total of 0
    // makes the progress show a bare count, since the number of moves is not known yet.
    CCliRenameHost host(false, nullptr, false, progress, 0);
    host.SetNoWait(options.m_bNoWait);
    host.BeginUndo();
    CUndoResult result;
    std::string strError;
    std::string strTorn;
    if (!UndoJournalFile(options.m_strUndo, &host, result, strError, &strTorn))
        return Usage(strError);
    progress.Done();
    if (result.m_bBusy)
        return kExitUsage; // the host said why
    if (!strTorn.empty())
        PrintMessage(stderr, strTorn);
    PrintUndoFailures(result);
    if (!result.IsComplete())
    {
        PrintMessage(stderr, result.Message(false));
        return kExitFailed;
    }
    // "Nothing to undo." is held back when a torn part was reported, as the journal was then not
    // simply empty. The temporary strings behind c_str() live until the printf call has ended.
    if (!options.m_bQuiet && (result.m_nTotal > 0 || strTorn.empty()))
        std::printf("%s\n", result.m_nTotal > 0
                                ? result.Message().c_str()
                                : QCoreApplication::translate("moxtane-cli", "Nothing to undo.")
                                      .toStdString()
                                      .c_str());
    return strTorn.empty() ? 0 : kExitFailed;
}

// Renames or copies the rows and reports the outcome. The journal is opened first, so one that
// cannot be used ends the command before the run starts; the host then feeds the journal and the
// report while ApplyRename works, and the result decides the messages and the status.
int RunApply(const CCliOptions& options, const CRenameCriteria& criteria,
             std::span<const CFileItem* const> rows, CProgress& progress)
{
    CJournalFile journal;
    if (!options.m_strJournal.empty())
    {
        std::string strError;
        if (!journal.Open(options.m_strJournal, strError))
            return Usage(strError);
        // The journal may itself be among the listed files, and renaming it would pull it away
        // from the path the user gave. With a New Location the run copies, so the file stays where
        // it is and the test is not needed.
        if (criteria.m_strNewLocation.empty() && RunWouldMoveFile(options.m_strJournal, rows))
            return Usage(Fill(QCoreApplication::translate("moxtane-cli",
                                                          "Journal '%1' would be moved by the run"),
                              {options.m_strJournal}));
    }

    // Scripts read the report's errors and summary: the run composes them in English, as
    // it always has, whatever the user's language.
    if (options.m_bJson)
        SetTextTranslator(nullptr);
    CUndoJournal undoJournal;
    CRenameOptions renameOptions;
    renameOptions.m_bOverwrite = options.m_bOverwrite;
    renameOptions.m_nMovesInFlight = options.m_nMovesInFlight;
    // Both dialogs are switched off, as there is nobody to answer them.
    renameOptions.m_bWarningMessage = false;
    renameOptions.m_bConfirmationMessage = false;
    // The host keeps plain pointers and a reference, so the journal, the report and the progress
    // must exist for as long as the run calls it. A New Location puts it into copy mode, in which
    // it writes no journal lines.
    CCliRenameHost host(options.m_bAbortOnError, options.m_strJournal.empty() ? nullptr : &journal,
                        !criteria.m_strNewLocation.empty(), progress, rows.size());
    host.SetNoWait(options.m_bNoWait);
    CApplyReport report(rows, criteria.m_strNewLocation);
    if (options.m_bJson)
        host.SetReport(&report);
    CRenameResult result = ApplyRename(host, undoJournal, renameOptions, criteria, rows);
    // A completed copy gets its summary composed again from the same three counts, with the last
    // argument set; the other ends keep the text they came with.
    if (result.m_nEnd == ERenameEnd::Completed && !criteria.m_strNewLocation.empty())
        result.m_strSummary =
            FormatRenameSummary(result.m_nProcessed, result.m_nSucceeded, result.m_nFailed, true);
    progress.Done();
    // The report is printed for runs that completed or were aborted. The other ends,
    // NothingSelected among them, print no JSON.
    if (options.m_bJson &&
        (result.m_nEnd == ERenameEnd::Completed || result.m_nEnd == ERenameEnd::Aborted))
    {
        // Its scope ends with this block, so the report is written out before the messages below.
        COutput output;
        std::string strSummary = result.m_strSummary;
        // An aborted run has three cases: nothing was moved back, everything was, or some moves
        // back failed, and then the reversal's own message is added.
        if (result.m_nEnd == ERenameEnd::Aborted)
            strSummary = !result.m_bReversed ? "Run aborted."
                         : result.m_reversal.IsComplete()
                             ? "Run aborted; the entries renamed were moved back."
                             : "Run aborted; " + result.m_reversal.Message();
        // With --quiet the summary passed is empty, so Json leaves the summary object out but
        // still lists the entries.
        output.Buffer() = report.Json(options.m_bQuiet ? std::string() : strSummary);
    }

    // Tells the journal whether the file operations were reached. Runs refused or cancelled
    // beforehand, such as Conflict, Busy or InvalidName, pass false. NothingSelected passes true
    // although no entry was renamed.
    const bool bTouched = result.m_nEnd == ERenameEnd::Completed ||
                          result.m_nEnd == ERenameEnd::Aborted ||
                          result.m_nEnd == ERenameEnd::NothingSelected;
    if (journal.Finish(bTouched) != 0)
        PrintMessage(stderr, journal.LastError());

    if (result.m_bReversed)
    {
        PrintUndoFailures(result.m_reversal);
        // A complete reversal is ordinary output, dropped for --quiet and for --json, where the
        // report already says it. An incomplete one is shown regardless, on standard error.
        if ((!options.m_bQuiet && !options.m_bJson) || !result.m_reversal.IsComplete())
            PrintMessage(result.m_reversal.IsComplete() ? stdout : stderr,
                         result.m_reversal.Message(false));
    }
    // Completed alone goes on below the switch; the other ends return here, with 2 for a run that
    // was refused and 1 for one that stopped.
    switch (result.m_nEnd)
    {
    case ERenameEnd::InvalidLocation:
    case ERenameEnd::Conflict:
    case ERenameEnd::Busy: return kExitUsage;
    case ERenameEnd::InvalidName:
    case ERenameEnd::Cancelled:
    case ERenameEnd::Aborted: return kExitFailed;
    case ERenameEnd::NothingSelected: return 0;
    case ERenameEnd::Completed: break;
    }
    if (!options.m_bQuiet && !options.m_bJson)
        std::printf("%s\n", result.m_strSummary.c_str());
    // A completed run can still contain failures that were passed over: with ten entries and one
    // failure the host has counted 1 and the status is 1.
    return host.Failures() > 0 ? kExitFailed : 0;
}

// Prints the tags of one file. The path may be a link to a regular file, since stat follows it,
// but a folder or a pipe is refused.
int RunTags(const CCliOptions& options)
{
    struct stat info
    {
    };
    if (stat(options.m_strTags.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return Usage(Fill(QCoreApplication::translate("moxtane-cli", "'%1' is no file"),
                          {options.m_strTags}));
    std::vector<std::string> vecErrors;
    const auto vecTags = ListFileTags(options.m_strTags, &vecErrors);
    COutput output;
    if (options.m_bJson)
    {
        QJsonObject object;
        // A JSON object holds one value per key: if a name occurs twice the last value stays,
        // whereas the text form prints both lines.
        for (const auto& [strName, strValue] : vecTags)
            object[QString::fromStdString(strName)] = QString::fromStdString(strValue);
        AppendJson(output, object);
    }
    else
        for (const auto& [strName, strValue] : vecTags)
        {
            output.Buffer() += strName;
            output.Buffer() += '\t';
            AppendEscaped(output.Buffer(), strValue);
            output.EndLine();
        }
    // Written out now instead of by the destructor, so the tags come before the errors when both
    // streams go to one terminal.
    output.Flush();
    for (const std::string& strError : vecErrors)
        std::fprintf(stderr, "%s: %s\n", options.m_strTags.c_str(), strError.c_str());
    return 0;
}

// The values the criteria's tokens use, read on a few threads before the names are made.
RowTagLookup ReadTagsFor(const CRenameCriteria& criteria, const std::vector<CFileItem*>& vecRows,
                         CTagCache& cache, CProgress& progress)
{
    // Criteria without tag tokens need no file opened, so an empty lookup is returned at once.
    if (UsedTagTokens(criteria).empty())
        return {};
    const std::string strReading =
        QCoreApplication::translate("moxtane-cli", "Reading tags:").toStdString();
    // The callback can run on several reading threads, and CProgress changes its time and its
    // shown flag without a lock of its own.
    std::mutex mutex;
    RowTagLookup lookup = ReadRowTagLookup(criteria, {vecRows.data(), vecRows.size()}, cache,
                                           static_cast<unsigned>(ChunkCount(vecRows.size(), 16, 8)),
                                           [&](size_t nDone, size_t nTotal)
                                           {
                                               std::lock_guard lock(mutex);
                                               progress.Show(strReading.c_str(), nDone, nTotal);
                                           });
    progress.Done();
    return lookup;
}

} // namespace

// The modes that need no folder return first. After that the order matters: each later source of
// settings overrides the earlier one, and the checks come before the scan, which can take long.
int RunCli(int argc, char** argv)
{
    CCliOptions options;
    std::string strError;
    switch (ParseCommandLine(argc, argv, options, strError))
    {
    case EParse::Exit0: return 0;
    case EParse::Usage: return Usage(strError);
    case EParse::Run: break;
    }
    // A negative setting means none was given: progress is then shown if standard error is a
    // terminal, so a redirected log stays free of it. 0 turns it off and a positive value on.
    CProgress progress(options.m_nProgress < 0 ? isatty(STDERR_FILENO) != 0
                                               : options.m_nProgress != 0);

    if (options.m_bKeys)
    {
        std::fputs(FavouriteKeysListing().c_str(), stdout);
        return 0;
    }
    if (options.m_bUndo)
        return RunUndo(options, progress);
    if (options.m_bTags)
        return RunTags(options);

    CRenameCriteria criteria;
    std::string strFolder;
    if (options.m_bFavourite)
    {
        CFavouritesReport report;
        if (!ReadFavourites(options.m_strFavourite, criteria, strFolder, &strError, &report))
            return Usage(strError.empty()
                             ? Fill(QCoreApplication::translate("moxtane-cli", "Cannot read %1"),
                                    {options.m_strFavourite})
                             : strError);
        // Unknown keys in the file are warnings, and the run goes on with the rest. A file without
        // a single known section ends it.
        for (const CFavouritesReport::CUnknown& unknown : report.m_vecUnknown)
            PrintMessage(stderr, unknown.Text(options.m_strFavourite));
        if (!report.m_bKnownSection)
            return Usage(NoKnownSectionMessage(options.m_strFavourite) + " (--keys lists them)");
    }
    // Applied after the favourites file, so a single setting wins over the file. An unknown key
    // here is an error, unlike one in the file.
    for (const CCliOptions::CSet& set : options.m_vecSets)
    {
        if (!SetFavouriteKey(criteria, strFolder, set.m_strSection, set.m_strKey, set.m_strValue,
                             true))
            return Usage(Fill(QCoreApplication::translate("moxtane-cli", "Unknown key '%1/%2'"),
                              {set.m_strSection, set.m_strKey}));
    }
    // The option can only switch matching case on; without it the value from the criteria stays.
    if (options.m_bReplaceMatchCase)
        criteria.m_bReplaceMatchCase = 1;
    if (const std::string strPattern = DescribePatternError(criteria); !strPattern.empty())
        return Usage(strPattern);
    // A folder given on the command line wins last: with /a from the favourites file and /c as the
    // argument, /c is listed.
    if (options.m_bFolderGiven)
        strFolder = options.m_strFolder;
    if (strFolder.empty())
        return Usage(
            QCoreApplication::translate(
                "moxtane-cli", "No folder given (and no General/Path in the favourites file)")
                .toStdString());
    if (const std::string strWrong = CheckFolder(strFolder); !strWrong.empty())
        return Usage(strWrong);
    if (options.m_bLogical && !IsLogicalCompareAvailable())
        return Usage(QCoreApplication::translate("moxtane-cli",
                                                 "Logical sorting is not available (the companion "
                                                 "library cannot be loaded)")
                         .toStdString());

    const std::string strListed =
        QCoreApplication::translate("moxtane-cli", "Listed").toStdString();
    // A total of 0 makes the progress show a count alone, as the number of rows is unknown during
    // the scan.
    CListing listing = ListFolder(criteria, strFolder,
                                  [&progress, &strListed](size_t nRows)
                                  { progress.Show(strListed.c_str(), nRows, 0); });
    progress.Done();
    for (const CScanError& error : listing.m_vecErrors)
        PrintMessage(stderr, DescribeScanError(error));
    // What could be read is still processed; this status is returned at the end if nothing worse
    // happened.
    const int nScanExit = listing.m_vecErrors.empty() ? 0 : kExitFailed;

    CSortState sort;
    sort.m_nSortColumn = options.m_nSortColumn;
    sort.m_bSortAscending = !options.m_bDescending;
    sort.m_bLogicalSort = options.m_bLogical;
    SortListing(listing, sort, criteria, options.m_bIgnoreFolderExt);
    // A reference into the listing, so the listing must outlive each use below. The sorting is
    // done by now, and names, statuses and output all use this order.
    const std::vector<CFileItem*>& vecRows = listing.m_vecRows;

    if (options.m_bList)
    {
        PrintList(vecRows, options.m_bJson);
        return nScanExit;
    }

    if (HasNameSource(options))
    {
        // --edit starts from the criteria's names; a list or a CSV file replaces them.
        if (options.m_bEdit)
        {
            // The names made here are the starting text for the edit, which is why the tags are
            // read before LoadNames.
            CTagCache tagCache;
            PreviewRows(criteria, options.m_bIgnoreFolderExt, vecRows,
                        ReadTagsFor(criteria, vecRows, tagCache, progress));
        }
        // An error in the names ends the command here, before anything is renamed.
        if (const std::string strNames = LoadNames(options, {vecRows.data(), vecRows.size()});
            !strNames.empty())
            return Usage(strNames);
    }
    else
    {
        CTagCache tagCache;
        const CPreviewResult preview =
            PreviewRows(criteria, options.m_bIgnoreFolderExt, vecRows,
                        ReadTagsFor(criteria, vecRows, tagCache, progress));
        // This is a warning; it does not change the exit status.
        if (preview.m_nMatchLimitNames > 0)
            std::fprintf(stderr, "%s\n", MatchLimitMessage(preview.m_nMatchLimitNames).c_str());
    }

    if (options.m_bApply)
    {
        const int nExit = RunApply(options, criteria, {vecRows.data(), vecRows.size()}, progress);
        // The run's own failure counts first: a run of 2 after a scan of 1 gives 2, while a run of
        // 0 after a scan of 1 gives 1.
        return nExit == 0 ? nScanExit : nExit;
    }

    const std::vector<ETargetStatus> vecStatus =
        PreviewStatuses(criteria, {vecRows.data(), vecRows.size()});
    PrintPreview(vecRows, vecStatus, options.m_bJson);
    // Every row is printed before this is decided. One Invalid or Conflict row makes the status 1,
    // so a script can test a preview without reading it.
    const bool bRefused = std::any_of(vecStatus.begin(), vecStatus.end(),
                                      [](ETargetStatus nStatus) {
                                          return nStatus == ETargetStatus::Invalid ||
                                                 nStatus == ETargetStatus::Conflict;
                                      });
    return bRefused ? kExitFailed : nScanExit;
}
