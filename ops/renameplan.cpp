/*
 * Turns a list of rename jobs into steps ordered so that a name is vacated before another job
 * takes it, and reports the jobs that would end at one name. Folders become numbers and names
 * become keys, folded where the folder folds case, so that lookups compare little text. The index
 * of all sources is filled first, because the search for clashes and the ordering both read it.
 * Clashes come back in the plan beside the steps, and a separate function puts them into words for
 * the user.
 */
#include "ops/renameplan.h"

#include "engine/usertext.h"
#include "engine/utf8.h"
#include "ops/fsops.h"
#include "ops/renamerun.h"
#include "sysio/fd.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

namespace
{

constexpr size_t kNone = SIZE_MAX;

// A name in a folder, the folder by its number: keys cost no allocation.
struct CNameKey
{
    uint32_t m_nFolder;
    // Only a view: the text belongs to a job or to m_dqFolded and must outlive the key.
    std::string_view m_name;
    bool operator==(const CNameKey&) const = default;
};

struct CNameKeyHash
{
    size_t operator()(const CNameKey& key) const
    {
        // The folder number is mixed in so that one name found in many folders does not land on
        // one slot; folder 0 leaves the name's hash as it is.
        return std::hash<std::string_view>()(key.m_name) ^
               (size_t(key.m_nFolder) * 0x9E3779B97F4A7C15ull);
    }
};

// An open-addressing index of keys held elsewhere (by number): no allocation per key,
// which is what keeps a plan of 100,000 jobs far below the time of its moves.
class CKeyIndex
{
public:
    // Both the mark of a free slot and the answer "not found", so no key may have this number.
    static constexpr uint32_t kEmpty = UINT32_MAX;

    // Keeps a reference to the vector and looks keys up by number, so the vector may grow and
    // reallocate. Reserve(0) gives 16 free slots, without which Find would have nothing to probe.
    explicit CKeyIndex(const std::vector<CNameKey>& vecKeys) : m_vecKeys(vecKeys) { Reserve(0); }

    // Room for nKeys keys; forgets what was stored.
    void Reserve(size_t nKeys)
    {
        // The table never grows by itself: reserve for all keys to be inserted, or a full table
        // would leave Find without a free slot to stop at. 9 keys get 32 slots.
        size_t nSlots = 16;
        while (nSlots < nKeys * 2)
            nSlots <<= 1;
        m_vecSlots.assign(nSlots, kEmpty);
        // Old hashes may stay, as a hash is read only where the slot is taken.
        m_vecHashes.resize(nSlots);
        m_nMask = nSlots - 1;
    }

    // The number of a key equal to key, or kEmpty; with bInsert, nNumber is stored when
    // there is none.
    uint32_t Find(const CNameKey& key, uint32_t nNumber = kEmpty, bool bInsert = false)
    {
        // With bInsert the first of equal keys stays: a later one gets the first one's number back
        // and is not stored. The caller must have put the key into the vector under nNumber before
        // the next Find, which may compare with it.
        const size_t nHash = CNameKeyHash()(key);
        for (size_t nSlot = nHash & m_nMask;; nSlot = (nSlot + 1) & m_nMask)
        {
            const uint32_t nAt = m_vecSlots[nSlot];
            if (nAt == kEmpty)
            {
                if (bInsert)
                {
                    m_vecSlots[nSlot] = nNumber;
                    m_vecHashes[nSlot] = nHash;
                }
                return kEmpty;
            }
            if (m_vecHashes[nSlot] == nHash && m_vecKeys[nAt] == key)
                return nAt;
        }
    }

private:
    const std::vector<CNameKey>& m_vecKeys;
    std::vector<uint32_t> m_vecSlots;
    std::vector<size_t> m_vecHashes;
    size_t m_nMask = 0;
};

// Makes one plan and is then spent, as Make moves the plan out. An empty target folder means that
// each job stays in its own folder; otherwise all jobs go into that one. The constructor's
// arguments are kept by reference and must outlive the planner.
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
        m_vecFolderOf.resize(nJobs);
        m_vecSourceKeys.reserve(nJobs);
        m_sources.Reserve(nJobs);
        for (size_t i = 0; i < nJobs; ++i)
        {
            const CRenameJob& job = m_vecJobs[i];
            m_vecFolderOf[i] = Intern(job.m_strFolder);
            m_vecSourceKeys.push_back(Key(m_vecFolderOf[i], job.m_strName));
            // Of two jobs with the same source, the first is the one later lookups find.
            m_sources.Find(m_vecSourceKeys.back(), uint32_t(i), true);
            if (job.m_bFolder && job.m_strName != job.m_strNewName)
                m_bFolderRenamed = true;
            // A temporary name is never one the run produces.
            if (std::string_view(job.m_strNewName).starts_with(fsops::kTempPrefix))
                m_plan.m_setTargets.insert(
                    (m_strTargetFolder.empty() ? job.m_strFolder : m_strTargetFolder) +
                    job.m_strNewName);
        }
        // If the target is also the folder of some job, Intern gives it that folder's number, so
        // sources and targets there can be matched.
        if (!m_strTargetFolder.empty())
            m_nTargetFolder = Intern(m_strTargetFolder);
        // Needs the finished source index. Steps are planned even when clashes are found, so the
        // caller has to look at m_vecClashes.
        FindClashes();
        if (m_strTargetFolder.empty())
            OrderInPlace();
        else
            OrderCopies();
        return std::move(m_plan);
    }

private:
    uint32_t Intern(const std::string& strFolder)
    {
        // Neighbouring jobs often share a folder; this spares them the map lookup.
        if (m_nLastFolder != UINT32_MAX && m_strLastFolder == strFolder)
            return m_nLastFolder;
        m_strLastFolder = strFolder;
        // The number is provisional until the folder's identity is checked below.
        const auto [it, bNew] = m_mapFolders.emplace(strFolder, uint32_t(m_vecFolders.size()));
        if (bNew)
        {
            // One number per folder however it is spelt ("dir/.", "//dir", a link to it):
            // a target is an entry of the run when it is one by identity.
            struct stat info
            {
            };
            // A folder that cannot be opened, such as a new path that does not exist yet, is known
            // by its spelling alone.
            const CFd folder(fsops::OpenFolder(strFolder, O_PATH));
            if (folder.IsOpen() && ::fstat(folder.Get(), &info) == 0)
            {
                // With "a/" as 0 and "b/" as 1, "a/./" is first given 2, is found to have the
                // identity of 0, and is mapped to 0. Nothing is added to the vectors, so 2 goes to
                // the next new folder.
                const auto [itId, bNewId] =
                    m_mapFolderIds.emplace(CFolderId {info.st_dev, info.st_ino}, it->second);
                if (!bNewId)
                    return m_nLastFolder = it->second = itId->second;
            }
            // These three vectors are indexed by folder number and must grow together.
            m_vecFolders.push_back(strFolder);
            m_vecFolding.push_back(m_isCaseFolding && m_isCaseFolding(strFolder));
            m_vecFinal.push_back(UINT32_MAX);
        }
        return m_nLastFolder = it->second;
    }

    // The name as a folder knows it: folded where the folder folds case.
    CNameKey Key(uint32_t nFolder, const std::string& strName)
    {
        // Unfolded, the key looks into strName itself, so a caller that keeps the key must keep
        // the string too.
        if (!m_vecFolding[nFolder])
            return {nFolder, strName};
        // A deque leaves its elements in place when it grows at the end; in a vector, short
        // strings would move and the views in earlier keys would dangle.
        return {nFolder, m_dqFolded.emplace_back(LowerText(strName))};
    }

    // The folder (by number) where nFolder is once every folder of the run has its new name.
    uint32_t FinalFolder(uint32_t nFolder)
    {
        // Works up through the parents and remembers each answer. If "a" in "/x/" becomes "b",
        // "/x/a/c/" asks for "/x/a/", which asks for "/x/", which stays; the answers are then
        // "/x/b/" and "/x/b/c/".
        if (m_vecFinal[nFolder] != UINT32_MAX)
            return m_vecFinal[nFolder];
        // A copy, not a reference: Intern below may add to m_vecFolders and move its strings.
        const std::string strFolder = m_vecFolders[nFolder];
        uint32_t nFinal = nFolder;
        // Folder paths end in a slash, so the search starts before it. "/" and "dir/" have no
        // parent here and stay as they are.
        const size_t nSlash =
            strFolder.size() >= 2 ? strFolder.rfind('/', strFolder.size() - 2) : std::string::npos;
        if (nSlash != std::string::npos)
        {
            const uint32_t nParent = Intern(strFolder.substr(0, nSlash + 1));
            std::string strName = strFolder.substr(nSlash + 1, strFolder.size() - nSlash - 2);
            const uint32_t nJob = m_sources.Find(Key(nParent, strName));
            if (nJob != CKeyIndex::kEmpty && m_vecJobs[nJob].m_bFolder)
                strName = m_vecJobs[nJob].m_strNewName;
            const uint32_t nFinalParent = FinalFolder(nParent);
            // A folder keeps its number unless it or a folder above it is renamed. A new path that
            // is already known gets the known number, so files that end up together are compared.
            if (nFinalParent != nParent ||
                strName != strFolder.substr(nSlash + 1, strFolder.size() - nSlash - 2))
                nFinal = Intern(m_vecFolders[nFinalParent] + strName + "/");
        }
        m_vecFinal[nFolder] = nFinal;
        return nFinal;
    }

    // Enters each job's final place into an index; a job that finds its place taken joins the
    // clash of the job that took it first.
    void FindClashes()
    {
        std::vector<CNameKey> vecFinalKeys; // each job's place once all is done
        vecFinalKeys.reserve(m_vecJobs.size());
        CKeyIndex finals(vecFinalKeys);
        finals.Reserve(m_vecJobs.size());
        std::vector<size_t> vecClashOf(m_vecJobs.size(), kNone);
        // Jobs that keep their name are entered as well: "b" to "a" clashes with an "a" that
        // stays.
        for (size_t i = 0; i < m_vecJobs.size(); ++i)
        {
            const CRenameJob& job = m_vecJobs[i];
            CNameKey key;
            if (!m_strTargetFolder.empty())
                key = Key(m_nTargetFolder, job.m_strNewName);
            else
            {
                // The name is folded by the rule of the folder the job is in now; only then is the
                // number of the folder's final place put in.
                key = Key(m_vecFolderOf[i], job.m_strNewName);
                if (m_bFolderRenamed)
                    key.m_nFolder = FinalFolder(m_vecFolderOf[i]);
            }
            vecFinalKeys.push_back(key);
            const uint32_t nFirst = finals.Find(key, uint32_t(i), true);
            if (nFirst == CKeyIndex::kEmpty)
                continue;
            // Find keeps returning the first job, so jobs 0, 2 and 5 with one target make a single
            // clash: job 2 opens it as {0} and adds itself, then job 5 is added.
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

    // Folder and name are joined without a separator, so folder strings must already end in a
    // slash.
    std::string TargetOf(size_t nJob) const
    {
        const CRenameJob& job = m_vecJobs[nJob];
        return (m_strTargetFolder.empty() ? job.m_strFolder : m_strTargetFolder) + job.m_strNewName;
    }

    // Keeps the order of the list. A target counts as outside when no job's source has that name
    // in the target folder.
    void OrderCopies()
    {
        m_plan.m_vecSteps.reserve(m_vecJobs.size());
        for (size_t i = 0; i < m_vecJobs.size(); ++i)
        {
            m_plan.m_vecTargetOutside[i] =
                m_sources.Find(Key(m_nTargetFolder, m_vecJobs[i].m_strNewName)) ==
                CKeyIndex::kEmpty;
            m_plan.m_vecSteps.push_back({i, EStepKind::Move});
        }
    }

    // Follows each job to the one holding its target name and plans that one first. A cycle has no
    // free end, so one of its jobs steps aside to a temporary name.
    void OrderInPlace()
    {
        const size_t nJobs = m_vecJobs.size();
        // A job's target is the source of at most one other job (targets are unique), and
        // every job has one target, so the jobs form chains and cycles.
        std::vector<size_t> vecNext(nJobs, kNone); // the job that must move away first
        for (size_t i = 0; i < nJobs; ++i)
        {
            const CRenameJob& job = m_vecJobs[i];
            // Waits for no other job and is not marked as outside, but still gets a Move step from
            // the walk below.
            if (job.m_strName == job.m_strNewName)
                continue;
            const uint32_t nOther = m_sources.Find(Key(m_vecFolderOf[i], job.m_strNewName));
            if (nOther == CKeyIndex::kEmpty)
                m_plan.m_vecTargetOutside[i] = true;
            else if (nOther != i) // a case-only change on a case-folding folder is no chain
                vecNext[i] = nOther;
        }

        // A cycle takes one step more than it has jobs; the extra eighth is a guess at room, not a
        // limit.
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
                // The walk ends at a job whose target no other job holds, or at one whose steps
                // are already in the plan and so come earlier.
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
                // For a to b, b to c and c to a as jobs 0, 1 and 2, the walk is 0, 1, 2. Job 0
                // goes to a temporary name and frees a, job 2 takes a, job 1 takes c, and job 0
                // then takes b.
                m_plan.m_vecSteps.push_back({nStart, EStepKind::ToTemporary});
                for (size_t k = vecWalk.size(); k-- > 1;)
                    m_plan.m_vecSteps.push_back({vecWalk[k], EStepKind::Move});
                m_plan.m_vecSteps.push_back({nStart, EStepKind::FromTemporary});
            }
            else
            {
                // Backwards, since each job in the walk waits for the one after it: a to b, b to
                // c, c to d runs as c, b, a.
                for (size_t k = vecWalk.size(); k-- > 0;)
                    m_plan.m_vecSteps.push_back({vecWalk[k], EStepKind::Move});
            }
            // Marked only now: during the walk, state 1 is what shows that it has met itself.
            for (size_t nDone : vecWalk)
                vecState[nDone] = 2;
        }
    }

    const std::vector<CRenameJob>& m_vecJobs;
    const std::string& m_strTargetFolder;
    const CaseFoldingFn& m_isCaseFolding;
    CRenamePlan m_plan;
    std::vector<std::string> m_vecFolders; // by number
    std::vector<bool> m_vecFolding;
    std::vector<uint32_t> m_vecFinal;
    std::unordered_map<std::string, uint32_t> m_mapFolders; // every spelling met
    struct CFolderId
    {
        dev_t m_nDevice;
        ino_t m_nInode;
        bool operator==(const CFolderId&) const = default;
    };
    struct CFolderIdHash
    {
        size_t operator()(const CFolderId& id) const
        {
            return std::hash<unsigned long long>()(id.m_nInode) ^
                   (id.m_nDevice * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<CFolderId, uint32_t, CFolderIdHash> m_mapFolderIds;
    std::string m_strLastFolder;
    uint32_t m_nLastFolder = UINT32_MAX;
    uint32_t m_nTargetFolder = 0;
    std::vector<uint32_t> m_vecFolderOf; // per job
    std::deque<std::string> m_dqFolded;  // folded names the keys point into
    std::vector<CNameKey> m_vecSourceKeys;
    CKeyIndex m_sources {m_vecSourceKeys};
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
    // Reached only by a value that is none of the cases above.
    return "";
}

// The planner lives to the end of this statement, as long as the arguments it refers to. The plan
// names jobs by their index in vecJobs.
CRenamePlan MakeRenamePlan(const std::vector<CRenameJob>& vecJobs,
                           const std::string& strTargetFolder, const CaseFoldingFn& isCaseFolding)
{
    return CPlanner(vecJobs, strTargetFolder, isCaseFolding).Make();
}

// Needs the same vecJobs the plan was made from, as clashes hold only indexes into it.
std::string DescribeClashes(const CRenamePlan& plan, const std::vector<CRenameJob>& vecJobs)
{
    constexpr size_t kShown = 5;
    std::string strText = UserText(
        "DescribeClashes", "Two or more entries would get the same name; nothing was renamed.");
    for (size_t nClash = 0; nClash < plan.m_vecClashes.size() && nClash < kShown; ++nClash)
    {
        const CTargetClash& clash = plan.m_vecClashes[nClash];
        // Every entry of a list one name takes would be a message of megabytes.
        std::string strSources;
        for (size_t k = 0; k < clash.m_vecJobs.size() && k < kShown; ++k)
        {
            const CRenameJob& job = vecJobs[clash.m_vecJobs[k]];
            strSources += (k ? ", '" : "'") + job.m_strFolder + job.m_strName + "'";
        }
        // With 7 entries for one name, five are listed, followed by "and 2 more".
        if (clash.m_vecJobs.size() > kShown)
            strSources = FillText(UserText("DescribeClashes", "%1 and %2 more"),
                                  {strSources, std::to_string(clash.m_vecJobs.size() - kShown)});
        strText += '\n' + FillText(UserText("DescribeClashes", "'%1' from %2"),
                                   {clash.m_strTarget, strSources});
    }
    if (plan.m_vecClashes.size() > kShown)
        strText += '\n' + FillText(UserText("DescribeClashes", "... and %1 more."),
                                   {std::to_string(plan.m_vecClashes.size() - kShown)});
    return strText;
}
