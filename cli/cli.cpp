#include "cli/cli.h"

#include "cli/clihost.h"
#include "cli/journal.h"
#include "cli/options.h"
#include "cli/output.h"
#include "filelist/logicalloader.h"
#include "filelist/preview.h"
#include "filelist/scan.h"
#include "filelist/sort.h"
#include "ops/fsops.h"
#include "ops/renamerun.h"
#include "persist/favourites.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage(const std::string& strMessage)
{
    std::fprintf(stderr, "moxtane-cli: %s\n", strMessage.c_str());
    return kExitUsage;
}

// Standard output in large writes: a listing of many entries costs few calls.
class COutput
{
public:
    ~COutput() { Flush(); }
    std::string& Buffer() { return m_strBuffer; }
    void EndLine()
    {
        m_strBuffer += '\n';
        if (m_strBuffer.size() >= 1 << 16)
            Flush();
    }
    void Flush()
    {
        if (!m_strBuffer.empty())
            std::fwrite(m_strBuffer.data(), 1, m_strBuffer.size(), stdout);
        m_strBuffer.clear();
        std::fflush(stdout);
    }

private:
    std::string m_strBuffer;
};

void AppendJson(COutput& output, const QJsonObject& object)
{
    output.Buffer() += QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    output.EndLine();
}

QString Text(const std::string& strText)
{
    return QString::fromUtf8(strText.data(), static_cast<qsizetype>(strText.size()));
}

class CRowSink : public IScanSink
{
public:
    explicit CRowSink(CProgress& progress) : m_progress(progress) {}
    void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) override
    {
        for (auto& pItem : rows)
            m_vecRows.push_back(std::move(pItem));
        m_progress.Show("Listed", m_vecRows.size(), 0);
    }
    std::vector<std::unique_ptr<CFileItem>> m_vecRows;

private:
    CProgress& m_progress;
};

std::string AbsoluteFolder(const std::string& strFolder)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(strFolder, error);
    if (error)
        return strFolder;
    std::string strPath = path.lexically_normal().string();
    while (strPath.size() > 1 && strPath.back() == '/')
        strPath.pop_back();
    return strPath;
}

bool IsFolder(const std::string& strPath)
{
    struct stat info {};
    return stat(strPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

const char* Status(const CFileItem& item)
{
    if (item.m_bInvalid)
        return "invalid";
    return item.m_strNewName == item.m_strName ? "same" : "new";
}

void PrintList(const std::vector<CFileItem*>& vecRows, bool bJson)
{
    COutput output;
    for (const CFileItem* pItem : vecRows)
    {
        const std::string strTaken = pItem->m_bHasTaken ? FormatListTime(pItem->m_timeTaken) : "";
        if (bJson)
        {
            QJsonObject object;
            object["subdir"] = Text(pItem->SubDir());
            object["name"] = Text(pItem->m_strName);
            object["type"] = Text(pItem->Type());
            object["size"] = static_cast<qint64>(pItem->m_nSize);
            object["created"] = Text(FormatListTime(pItem->m_timeCreated));
            object["modified"] = Text(FormatListTime(pItem->m_timeModified));
            object["accessed"] = Text(FormatListTime(pItem->m_timeAccessed));
            object["taken"] = Text(strTaken);
            AppendJson(output, object);
            continue;
        }
        std::string& strLine = output.Buffer();
        AppendEscaped(strLine, pItem->SubDir());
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
            strLine += FormatListTime(*pTime);
        }
        strLine += '\t';
        strLine += strTaken;
        output.EndLine();
    }
}

void PrintPreview(const std::vector<CFileItem*>& vecRows, bool bJson)
{
    COutput output;
    for (const CFileItem* pItem : vecRows)
    {
        if (bJson)
        {
            QJsonObject object;
            object["subdir"] = Text(pItem->SubDir());
            object["name"] = Text(pItem->m_strName);
            object["new_name"] = Text(pItem->m_strNewName);
            object["status"] = Status(*pItem);
            AppendJson(output, object);
            continue;
        }
        std::string& strLine = output.Buffer();
        AppendEscaped(strLine, pItem->SubDir());
        strLine += '\t';
        AppendEscaped(strLine, pItem->m_strName);
        strLine += '\t';
        AppendEscaped(strLine, pItem->m_strNewName);
        strLine += '\t';
        strLine += Status(*pItem);
        output.EndLine();
    }
}

struct CEntryId
{
    dev_t nDevice = 0;
    ino_t nInode = 0;
    bool operator==(const CEntryId&) const = default;
};

bool GetEntryId(const std::string& strPath, CEntryId& id, bool bFollow)
{
    struct stat info {};
    if ((bFollow ? stat(strPath.c_str(), &info) : lstat(strPath.c_str(), &info)) != 0)
        return false;
    id = {info.st_dev, info.st_ino};
    return true;
}

// The journal has to stay at the path it was given: a run that moved it, or a folder
// above it, or moved an entry onto it, would leave no record there to undo from.
// Only rows named like the journal or one of its folders are looked at on disk.
bool RunMovesJournal(const std::string& strJournal, const std::vector<CFileItem*>& vecRows)
{
    const size_t nSlash = strJournal.rfind('/');
    const std::string strBase = nSlash == std::string::npos ? strJournal : strJournal.substr(nSlash + 1);
    char* pszParent = realpath(nSlash == std::string::npos ? "." : strJournal.substr(0, nSlash + 1).c_str(),
                               nullptr);
    if (!pszParent)
        return false;
    const std::string strParent = pszParent;
    std::free(pszParent);
    CEntryId parentId;
    if (!GetEntryId(strParent, parentId, true))
        return false;

    std::vector<std::pair<std::string, CEntryId>> vecHolders; // the journal and its folders
    CEntryId id;
    if (GetEntryId(strJournal, id, true))
        vecHolders.emplace_back(strBase, id);
    for (size_t nEnd = strParent.size(); nEnd > 1; nEnd = strParent.rfind('/', nEnd - 1))
    {
        const size_t nStart = strParent.rfind('/', nEnd - 1);
        if (GetEntryId(strParent.substr(0, nEnd), id, true))
            vecHolders.emplace_back(strParent.substr(nStart + 1, nEnd - nStart - 1), id);
    }

    for (const CFileItem* pItem : vecRows)
    {
        if (pItem->m_strNewName == pItem->m_strName)
            continue;
        for (const auto& [strName, holderId] : vecHolders)
            if (pItem->m_strName == strName && GetEntryId(pItem->ItemPath(), id, false) &&
                id == holderId)
                return true;
        if (pItem->m_strNewName == strBase && GetEntryId(pItem->FolderPath(), id, true) &&
            id == parentId)
            return true;
    }
    return false;
}

int RunUndo(const CCliOptions& options, CProgress& progress)
{
    std::vector<CJournalLine> vecLines;
    std::string strError;
    if (!ReadJournal(options.m_strUndo, vecLines, strError))
        return Usage(strError);

    CUndoJournal journal;
    for (CJournalLine& line : vecLines)
        journal.Append(std::move(line.m_strOldPath), std::move(line.m_strNewPath));
    CRenameOptions renameOptions;
    CCliRenameHost host(false, nullptr, false, progress, journal.Size());
    host.BeginUndo();
    CRenameRun run(host, journal, renameOptions);
    run.OnUndoRename();
    progress.Done();
    if (host.Failures() > 0)
        return kExitFailed;
    if (!options.m_bQuiet)
        std::printf("Previous changes successfully reversed.\n");
    return 0;
}

int RunApply(const CCliOptions& options, const CRenameCriteria& criteria,
             const std::vector<CFileItem*>& vecRows, CProgress& progress)
{
    CJournalFile journal;
    if (!options.m_strJournal.empty())
    {
        std::string strError;
        if (!journal.Open(options.m_strJournal, strError))
            return Usage(strError);
        if (criteria.m_strNewLocation.empty() && RunMovesJournal(options.m_strJournal, vecRows))
            return Usage("Journal '" + options.m_strJournal + "' would be moved by the run");
    }

    std::vector<CRenameRow> vecRenameRows;
    vecRenameRows.reserve(vecRows.size());
    for (size_t i = 0; i < vecRows.size(); ++i)
    {
        const CFileItem& item = *vecRows[i];
        vecRenameRows.push_back({item.m_strName, item.m_strNewName, item.FolderPath(),
                                 item.m_bFolder != 0, item.m_bInvalid != 0, static_cast<int>(i)});
    }

    CUndoJournal undoJournal;
    CRenameOptions renameOptions;
    renameOptions.m_bOverwrite = options.m_bOverwrite;
    renameOptions.m_bWarningMessage = false;
    renameOptions.m_bConfirmationMessage = false;
    renameOptions.m_bRecursive = criteria.m_bRecursive != 0;
    CCliRenameHost host(options.m_bAbortOnError, options.m_strJournal.empty() ? nullptr : &journal,
                        !criteria.m_strNewLocation.empty(), progress, vecRows.size());
    CRenameRun run(host, undoJournal, renameOptions);
    const CRenameResult result = run.OnRename(vecRenameRows, criteria.m_strNewLocation);
    progress.Done();

    const bool bTouched = result.m_nEnd == ERenameEnd::Completed ||
                          result.m_nEnd == ERenameEnd::Aborted ||
                          result.m_nEnd == ERenameEnd::NothingSelected;
    journal.Finish(bTouched);

    switch (result.m_nEnd)
    {
    case ERenameEnd::InvalidLocation: return kExitUsage;
    case ERenameEnd::InvalidName:
    case ERenameEnd::Cancelled:
    case ERenameEnd::Aborted: return kExitFailed;
    case ERenameEnd::NothingSelected: return 0;
    case ERenameEnd::Completed: break;
    }
    if (!options.m_bQuiet)
        std::printf("%s\n", result.m_strSummary.c_str());
    return host.Failures() > 0 ? kExitFailed : 0;
}

} // namespace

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
    CProgress progress(options.m_nProgress < 0 ? isatty(STDERR_FILENO) != 0 : options.m_nProgress != 0);

    if (options.m_bUndo)
        return RunUndo(options, progress);

    CRenameCriteria criteria;
    std::string strFolder;
    if (options.m_bFavourite && !ReadFavourites(options.m_strFavourite, criteria, strFolder, &strError))
        return Usage(strError.empty() ? "Cannot read " + options.m_strFavourite : strError);
    for (const CCliOptions::CSet& set : options.m_vecSets)
    {
        if (!SetFavouriteKey(criteria, strFolder, set.m_strSection, set.m_strKey, set.m_strValue,
                             true))
            return Usage("Unknown key '" + set.m_strSection + "/" + set.m_strKey + "'");
    }
    if (options.m_bFolderGiven)
        strFolder = options.m_strFolder;
    if (strFolder.empty())
        return Usage("No folder given (and no General/Path in the favourites file)");
    if (!IsFolder(strFolder))
        return Usage("Folder '" + strFolder + "' does not exist");
    if (options.m_bLogical && !IsLogicalCompareAvailable())
        return Usage("Logical sorting is not available (the companion library cannot be loaded)");

    const ScanParams params = MakeScanParams(AbsoluteFolder(strFolder), criteria.m_strFilter,
                                             criteria.m_bFiles != 0, criteria.m_bFolders != 0,
                                             criteria.m_bRecursive != 0, criteria.m_bHidden != 0,
                                             criteria.m_strMinLength, false, true);
    CRowSink sink(progress);
    RunScan(params, sink);
    progress.Done();

    std::vector<CFileItem*> vecRows;
    vecRows.reserve(sink.m_vecRows.size());
    for (const auto& pItem : sink.m_vecRows)
        vecRows.push_back(pItem.get());

    CSortState sort;
    sort.m_nSortColumn = options.m_nSortColumn;
    sort.m_bSortAscending = !options.m_bDescending;
    sort.m_bLogicalSort = options.m_bLogical;
    const bool bByNewName = sort.m_nSortColumn == COL_NEWNAME || sort.m_nSortColumn == COL_LENGTH;
    if (bByNewName)
    {
        // As in the window: the list arrives in name order, the preview fills in the new
        // names, the click on the column sorts by them, and the preview runs again.
        CSortState byName = sort;
        byName.m_nSortColumn = COL_NAME;
        byName.m_bSortAscending = true;
        SortItems(byName, vecRows);
        ComputePreview(criteria, options.m_bIgnoreFolderExt, vecRows);
    }
    SortItems(sort, vecRows);

    if (options.m_bList)
    {
        PrintList(vecRows, options.m_bJson);
        return 0;
    }

    const CPreviewResult preview = ComputePreview(criteria, options.m_bIgnoreFolderExt, vecRows);
    if (preview.m_bPatternInvalid)
        std::fprintf(stderr, "Regular Expression is invalid\n");

    if (options.m_bApply)
        return RunApply(options, criteria, vecRows, progress);

    PrintPreview(vecRows, options.m_bJson);
    return preview.m_nInvalidNames > 0 ? kExitFailed : 0;
}
