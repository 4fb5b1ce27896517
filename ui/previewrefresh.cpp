/*
 * Queues refresh calls through the event loop and works out a new name for each given row of a
 * list. RefreshRowNames builds one CWalk over the model, the criteria and a result vector, runs it
 * whole or in parts on several threads, and moves the names into the list only after the threads
 * have joined. The walk reads the model without a lock, so the model must not change until it
 * ends.
 */
#include "ui/previewrefresh.h"

#include "engine/buildnewname.h"
#include "engine/numbering.h"
#include "engine/regex.h"
#include "ui/filelistmodel.h"
#include "ui/shelllistctrl.h"

#include <QSignalBlocker>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

CRefreshRequest::CRefreshRequest(std::function<void()> fnRefresh, QObject* pParent)
    : QObject(pParent), m_fnRefresh(std::move(fnRefresh))
{
}

void CRefreshRequest::Post()
{
    if (m_bPending)
        return;
    m_bPending = true;
    QMetaObject::invokeMethod(this, &CRefreshRequest::OnPosted, Qt::QueuedConnection);
}

void CRefreshRequest::OnPosted()
{
    // A refresh that ran in between (called directly) took this request along.
    if (!m_bPending)
        return;
    // The flag is still set here. The refresh has to clear it through Drop, and until it does Post
    // queues nothing.
    m_fnRefresh();
}

namespace
{
// Holds mostly references, so what they refer to must outlive the walk. Run writes only
// m_vecNames[k] for its own k, which lets parts run side by side without a lock.
struct CWalk
{
    const CRenameCriteria& m_criteria;
    bool m_bIgnoreFolderExt;
    const PreviewClock& m_clock;
    const CFileListModel& m_model;
    const std::vector<int>& m_vecRows;
    std::vector<std::string>& m_vecNames;
    int32_t m_nStart, m_nIncr, m_nPad;
    int m_nBase;

    // Rows [nBegin, nEnd) of vecRows; returns how many new names are invalid.
    size_t Run(size_t nBegin, size_t nEnd) const
    {
        // Each part compiles its own pattern: nothing of the matcher is shared.
        const std::unique_ptr<CRegex> pPattern = CRegex::Compile(m_criteria.m_strRxMatch);
        std::string strNumber;
        size_t nInvalid = 0;
        for (size_t k = nBegin; k < nEnd; ++k)
        {
            const CFileItem& item = m_model.Item(m_vecRows[k]);
            // k counts from the start of m_vecRows, not of the part, so cutting the walk changes
            // no number: with Start 5 and Incr 2, k = 3 gives 11 in whichever part it falls.
            NumberToText(NumberAt(m_nStart, m_nIncr, static_cast<int64_t>(k)), m_nBase, m_nPad,
                         strNumber);
            std::string& strOut = m_vecNames[k];
            BuildNewName(m_criteria, item.m_strName, PickRowDate(m_criteria, item, m_clock),
                         strNumber, pPattern.get(), item.FolderName(), item.m_bFolder != 0,
                         m_bIgnoreFolderExt, strOut);
            if (IsInvalidName(strOut))
                ++nInvalid;
        }
        return nInvalid;
    }
};
} // namespace

CPreviewResult RefreshRowNames(CShellListCtrl& list, const std::vector<int>& vecRows,
                               const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                               const PreviewClock& clock)
{
    CPreviewResult result;
    // Worked out before the empty check, so a bad pattern is reported even when there are no rows.
    // An empty pattern is no error.
    result.m_bPatternInvalid =
        !criteria.m_strRxMatch.empty() && !CRegex::Compile(criteria.m_strRxMatch);
    if (vecRows.empty())
        return result;

    std::vector<std::string> vecNames(vecRows.size());
    const CWalk walk {criteria,
                      bIgnoreFolderExt,
                      clock,
                      *list.Model(),
                      vecRows,
                      vecNames,
                      ToNumber(criteria.m_strNumStart),
                      ToNumber(criteria.m_strNumIncr),
                      ToNumber(criteria.m_strNumPad),
                      NumberBaseFromIndex(criteria.m_nNumBase)};

    const size_t nCount = vecRows.size();
    // hardware_concurrency may return 0, which the clamp raises to 1. The upper bound leaves each
    // thread a worthwhile share: 2048 rows get at most 2 threads, 10000 rows at most 9.
    const size_t nThreads = nCount < kParallelPreviewRows
                                ? 1
                                : std::clamp<size_t>(std::thread::hardware_concurrency(), 1,
                                                     nCount / (kParallelPreviewRows / 2));
    if (nThreads <= 1)
        result.m_nInvalidNames = walk.Run(0, nCount);
    else
    {
        // Declared before the threads so that it outlives them, also when an exception unwinds
        // this block.
        std::atomic<size_t> nInvalid {0};
        std::vector<std::jthread> vecThreads;
        vecThreads.reserve(nThreads - 1);
        // Rounded up so that the parts cover every row: 2049 rows on 2 threads make parts of 1025
        // and 1024. Bounds that would pass the end are cut to nCount.
        const size_t nPart = (nCount + nThreads - 1) / nThreads;
        for (size_t t = 1; t < nThreads; ++t)
        {
            const size_t nBegin = std::min(nCount, t * nPart);
            const size_t nEnd = std::min(nCount, nBegin + nPart);
            vecThreads.emplace_back([&walk, &nInvalid, nBegin, nEnd]
                                    { nInvalid += walk.Run(nBegin, nEnd); });
        }
        nInvalid += walk.Run(0, std::min(nCount, nPart));
        vecThreads.clear(); // joins
        result.m_nInvalidNames = nInvalid;
    }

    {
        // One repaint for the whole list instead of a change notice per row.
        const QSignalBlocker blocker(list.Model());
        for (size_t k = 0; k < nCount; ++k)
            list.SetItemNewName(vecRows[k], std::move(vecNames[k]));
    }
    // The blocked model told the view nothing, so the repaint has to be asked for here.
    list.viewport()->update();
    return result;
}
