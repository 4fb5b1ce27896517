/*
 * Keeps one entry per row of a rename or copy run and turns the entries into JSON lines. The
 * constructor records the planned paths, and OnJob then replaces them with the paths really used
 * and sets the outcome. OnJob also remembers the entry it touched, which is where OnFailed puts
 * its error text, so OnFailed has to follow the job it belongs to. OnMovedBack instead finds its
 * entry by old path, through a map that successful jobs fill. Json only reads, and shows the state
 * reached so far.
 */
#include "cli/applyreport.h"

#include "cli/output.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <string_view>

namespace
{

// Adds a slash only where one is needed: "/" and "a" give "/a", "/data" and "a" give "/data/a",
// and an empty folder gives the bare name.
std::string JoinPath(const std::string& strFolder, const std::string& strName)
{
    return strFolder.empty() || strFolder.back() == '/' ? strFolder + strName
                                                        : strFolder + "/" + strName;
}

} // namespace

// A new location makes the run a copy, with each target placed there; without one, each target
// stays in its row's own folder. The order of the rows matters, as OnJob finds entries by index.
CApplyReport::CApplyReport(std::span<const CFileItem* const> rows,
                           const std::string& strNewLocation)
    : m_bCopy(!strNewLocation.empty())
{
    m_vecEntries.reserve(rows.size());
    for (const CFileItem* pItem : rows)
    {
        CEntry entry;
        entry.m_strOld = pItem->ItemPath();
        entry.m_strNew = JoinPath(strNewLocation.empty() ? pItem->FolderPath() : strNewLocation,
                                  pItem->m_strNewName);
        // The run's own test: the same path before and after is no step at all.
        if (entry.m_strOld == entry.m_strNew)
            entry.m_pszStatus = "unchanged";
        m_vecEntries.push_back(std::move(entry));
    }
}

void CApplyReport::OnJob(int nIndex, const std::string& strOldPath, const std::string& strNewPath,
                         bool bOk)
{
    // SIZE_MAX stands for no entry. An index out of range clears the previous one, so a following
    // OnFailed cannot mark the wrong row.
    m_nCurrent = nIndex >= 0 && size_t(nIndex) < m_vecEntries.size() ? size_t(nIndex) : SIZE_MAX;
    if (m_nCurrent == SIZE_MAX)
        return;
    // A folder moved earlier in the run changes the paths of the entries below it.
    CEntry& entry = m_vecEntries[m_nCurrent];
    entry.m_strOld = strOldPath;
    entry.m_strNew = strNewPath;
    entry.m_pszStatus = !bOk ? "failed" : m_bCopy ? "copied" : "renamed";
    // Only finished jobs are entered, under the old path the run reported, because that is the
    // path OnMovedBack looks up.
    if (bOk)
        m_mapByOldPath[strOldPath] = m_nCurrent;
}

void CApplyReport::OnFailed(const std::string& strError)
{
    if (m_nCurrent == SIZE_MAX)
        return;
    m_vecEntries[m_nCurrent].m_pszStatus = "failed";
    m_vecEntries[m_nCurrent].m_strError = strError;
}

void CApplyReport::OnMovedBack(const std::string& strOldPath, bool bOk)
{
    const auto it = m_mapByOldPath.find(strOldPath);
    if (it == m_mapByOldPath.end())
        return;
    // An entry moved back counts as skipped. If the move back fails, the status stays "renamed" or
    // "copied", since the earlier step still stands, and only the error text is added.
    CEntry& entry = m_vecEntries[it->second];
    if (bOk)
    {
        entry.m_pszStatus = "skipped";
        entry.m_strError = "moved back after the run was aborted";
    }
    else
        entry.m_strError = "could not be moved back after the run was aborted";
}

// Writes one compact object per line in row order, then a summary line unless the summary text is
// empty.
std::string CApplyReport::Json(const std::string& strSummary) const
{
    std::string strOut;
    auto append = [&strOut](const QJsonObject& object)
    {
        strOut += QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
        strOut += '\n';
    };
    for (const CEntry& entry : m_vecEntries)
    {
        QJsonObject object;
        PutJsonText(object, "old", entry.m_strOld);
        PutJsonText(object, "new", entry.m_strNew);
        object["status"] = entry.m_pszStatus;
        object["error"] = QString::fromStdString(entry.m_strError);
        append(object);
    }
    if (strSummary.empty())
        return strOut;
    QJsonObject summary {{"summary", QString::fromStdString(strSummary)}};
    // All four counts are written, zeros too: three renamed rows and one failed give renamed 3,
    // unchanged 0, failed 1 and skipped 0.
    for (const char* pszStatus : {m_bCopy ? "copied" : "renamed", "unchanged", "failed", "skipped"})
    {
        qint64 nCount = 0;
        for (const CEntry& entry : m_vecEntries)
            nCount += std::string_view(entry.m_pszStatus) == pszStatus;
        summary[pszStatus] = nCount;
    }
    append(summary);
    return strOut;
}
