#include "ops/renameplan.h"

#include "engine/utf8.h"
#include "ops/renamerun.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace
{

constexpr size_t kNone = SIZE_MAX;

class CPlanner
{
public:
    CPlanner(const std::vector<CRenameJob>& vecJobs, const std::string& strTargetFolder,
             const CaseFoldingFn& isCaseFolding)
        : m_vecJobs(vecJobs), m_strTargetFolder(strTargetFolder), m_isCaseFolding(isCaseFolding)
    {
    }

    CRenamePlan Make()
    {
        const size_t nJobs = m_vecJobs.size();
        m_plan.m_vecConflict.assign(nJobs, false);
        m_plan.m_vecTargetOutside.assign(nJobs, false);
        m_mapSources.reserve(nJobs);
        m_plan.m_setTargets.reserve(nJobs);
        for (size_t i = 0; i < nJobs; ++i)
        {
            const CRenameJob& job = m_vecJobs[i];
            m_mapSources.emplace(Key(job.m_strFolder, job.m_strName), i);
            if (job.m_bFolder && job.m_strName != job.m_strNewName)
                m_bFolderRenamed = true;
        }
        FindClashes();
        if (m_strTargetFolder.empty())
            OrderInPlace();
        else
            OrderCopies();
        return std::move(m_plan);
    }

private:
    bool IsFolding(const std::string& strFolder)
    {
        auto it = m_mapFolding.find(strFolder);
        if (it == m_mapFolding.end())
            it = m_mapFolding.emplace(strFolder, m_isCaseFolding && m_isCaseFolding(strFolder))
                     .first;
        return it->second;
    }

    // The path a name in strFolder is known by: folded where the folder folds case.
    std::string Key(const std::string& strFolder, const std::string& strName)
    {
        return strFolder + (IsFolding(strFolder) ? LowerText(strName) : strName);
    }

    // Where strFolder (ending in "/") is once every folder of the run has its new name.
    const std::string& FinalFolder(const std::string& strFolder)
    {
        auto it = m_mapFinalFolders.find(strFolder);
        if (it != m_mapFinalFolders.end())
            return it->second;
        std::string strFinal = strFolder;
        const size_t nSlash =
            strFolder.size() >= 2 ? strFolder.rfind('/', strFolder.size() - 2) : std::string::npos;
        if (nSlash != std::string::npos)
        {
            const std::string strParent = strFolder.substr(0, nSlash + 1);
            std::string strName = strFolder.substr(nSlash + 1, strFolder.size() - nSlash - 2);
            const auto itJob = m_mapSources.find(Key(strParent, strName));
            if (itJob != m_mapSources.end() && m_vecJobs[itJob->second].m_bFolder)
                strName = m_vecJobs[itJob->second].m_strNewName;
            strFinal = FinalFolder(strParent) + strName + "/";
        }
        return m_mapFinalFolders.emplace(strFolder, std::move(strFinal)).first->second;
    }

    void FindClashes()
    {
        std::unordered_map<std::string, size_t> mapFinal; // final key -> clash index or first job
        mapFinal.reserve(m_vecJobs.size());
        std::vector<size_t> vecClashOf(m_vecJobs.size(), kNone);
        for (size_t i = 0; i < m_vecJobs.size(); ++i)
        {
            const CRenameJob& job = m_vecJobs[i];
            std::string strFinal;
            if (!m_strTargetFolder.empty())
            {
                strFinal = Key(m_strTargetFolder, job.m_strNewName);
                m_plan.m_setTargets.insert(m_strTargetFolder + job.m_strNewName);
            }
            else
            {
                m_plan.m_setTargets.insert(job.m_strFolder + job.m_strNewName);
                const std::string& strFolder =
                    m_bFolderRenamed ? FinalFolder(job.m_strFolder) : job.m_strFolder;
                strFinal = strFolder + (IsFolding(job.m_strFolder) ? LowerText(job.m_strNewName)
                                                                   : job.m_strNewName);
            }
            const auto [it, bNew] = mapFinal.emplace(std::move(strFinal), i);
            if (bNew)
                continue;
            const size_t nFirst = it->second;
            if (vecClashOf[nFirst] == kNone)
            {
                vecClashOf[nFirst] = m_plan.m_vecClashes.size();
                m_plan.m_vecClashes.push_back({TargetOf(nFirst), {nFirst}});
                m_plan.m_vecConflict[nFirst] = true;
            }
            m_plan.m_vecClashes[vecClashOf[nFirst]].m_vecJobs.push_back(i);
            m_plan.m_vecConflict[i] = true;
        }
    }

    std::string TargetOf(size_t nJob) const
    {
        const CRenameJob& job = m_vecJobs[nJob];
        return (m_strTargetFolder.empty() ? job.m_strFolder : m_strTargetFolder) + job.m_strNewName;
    }

    void OrderCopies()
    {
        m_plan.m_vecSteps.reserve(m_vecJobs.size());
        for (size_t i = 0; i < m_vecJobs.size(); ++i)
        {
            const CRenameJob& job = m_vecJobs[i];
            m_plan.m_vecTargetOutside[i] =
                !m_mapSources.count(Key(m_strTargetFolder, job.m_strNewName));
            m_plan.m_vecSteps.push_back({i, EStepKind::Move});
        }
    }

    void OrderInPlace()
    {
        const size_t nJobs = m_vecJobs.size();
        // A job's target is the source of at most one other job (targets are unique), and
        // every job has one target, so the jobs form chains and cycles.
        std::vector<size_t> vecNext(nJobs, kNone); // the job that must move away first
        for (size_t i = 0; i < nJobs; ++i)
        {
            const CRenameJob& job = m_vecJobs[i];
            if (job.m_strName == job.m_strNewName)
                continue;
            const auto it = m_mapSources.find(Key(job.m_strFolder, job.m_strNewName));
            if (it == m_mapSources.end())
                m_plan.m_vecTargetOutside[i] = true;
            else if (it->second != i) // a case-only change on a case-folding folder is no chain
                vecNext[i] = it->second;
        }

        m_plan.m_vecSteps.reserve(nJobs + nJobs / 8);
        std::vector<uint8_t> vecState(nJobs, 0); // 0 waiting, 1 on the walk, 2 planned
        std::vector<size_t> vecWalk;
        for (size_t nStart = 0; nStart < nJobs; ++nStart)
        {
            if (vecState[nStart] == 2)
                continue;
            vecWalk.clear();
            size_t nJob = nStart;
            bool bCycle = false;
            for (;;)
            {
                vecWalk.push_back(nJob);
                vecState[nJob] = 1;
                const size_t nNext = vecNext[nJob];
                if (nNext == kNone || vecState[nNext] == 2)
                    break;
                if (vecState[nNext] == 1)
                {
                    // Only the start can close a cycle; anything else is a clash, refused anyway.
                    bCycle = nNext == nStart;
                    break;
                }
                nJob = nNext;
            }
            if (bCycle)
            {
                m_plan.m_vecSteps.push_back({nStart, EStepKind::ToTemporary});
                for (size_t k = vecWalk.size(); k-- > 1;)
                    m_plan.m_vecSteps.push_back({vecWalk[k], EStepKind::Move});
                m_plan.m_vecSteps.push_back({nStart, EStepKind::FromTemporary});
            }
            else
            {
                for (size_t k = vecWalk.size(); k-- > 0;)
                    m_plan.m_vecSteps.push_back({vecWalk[k], EStepKind::Move});
            }
            for (size_t nDone : vecWalk)
                vecState[nDone] = 2;
        }
    }

    const std::vector<CRenameJob>& m_vecJobs;
    const std::string& m_strTargetFolder;
    const CaseFoldingFn& m_isCaseFolding;
    CRenamePlan m_plan;
    std::unordered_map<std::string, size_t> m_mapSources;
    std::unordered_map<std::string, bool> m_mapFolding;
    std::unordered_map<std::string, std::string> m_mapFinalFolders;
    bool m_bFolderRenamed = false;
};

} // namespace

const char* TargetStatusName(ETargetStatus nStatus)
{
    switch (nStatus)
    {
    case ETargetStatus::Same: return "same";
    case ETargetStatus::New: return "new";
    case ETargetStatus::Invalid: return "invalid";
    case ETargetStatus::Conflict: return "conflict";
    case ETargetStatus::Exists: return "exists";
    }
    return "";
}

CRenamePlan MakeRenamePlan(const std::vector<CRenameJob>& vecJobs,
                           const std::string& strTargetFolder, const CaseFoldingFn& isCaseFolding)
{
    return CPlanner(vecJobs, strTargetFolder, isCaseFolding).Make();
}

std::string DescribeClashes(const CRenamePlan& plan, const std::vector<CRenameJob>& vecJobs)
{
    constexpr size_t kShown = 5;
    std::string strText = "Two or more entries would get the same name; nothing was renamed.";
    for (size_t nClash = 0; nClash < plan.m_vecClashes.size() && nClash < kShown; ++nClash)
    {
        const CTargetClash& clash = plan.m_vecClashes[nClash];
        strText += "\n'" + clash.m_strTarget + "' from ";
        for (size_t k = 0; k < clash.m_vecJobs.size(); ++k)
        {
            const CRenameJob& job = vecJobs[clash.m_vecJobs[k]];
            strText += (k ? ", '" : "'") + job.m_strFolder + job.m_strName + "'";
        }
    }
    if (plan.m_vecClashes.size() > kShown)
        strText += "\n... and " + std::to_string(plan.m_vecClashes.size() - kShown) + " more.";
    return strText;
}
