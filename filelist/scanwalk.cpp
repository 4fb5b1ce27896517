#include "filelist/scanwalk.h"

#include "engine/namerules.h"
#include "filelist/shell.h"
#include "sysio/chunks.h"
#include "sysio/fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{
// A folder's names are cut into chunks of about CHUNK_COST; a folder that costs less
// than PARALLEL_COST is worked through by one thread, since below a few thousand
// entries the hand-over costs more than the statx calls it spreads. A name costs one
// statx, a JPEG's about as much again as JPEG_COST of them (it is opened and read).
constexpr size_t PARALLEL_COST = 4096;
constexpr size_t CHUNK_COST = 1024;
constexpr size_t JPEG_COST = 8;
constexpr size_t READ_AHEAD_CHUNKS = 16;
constexpr int MAX_HELPERS = 7;

enum : int
{
    WAITING = 0,
    CLAIMED = 1,
    DONE = 2, // for a folder: its names are read (or it could not be opened)
};

// One open folder, shared by the tasks that read its entries and by the sub-folders
// still to be opened below it. The walk counts them, to hold only a bounded number.
class CDirHandle
{
public:
    CDirHandle(int nFd, std::atomic<int>& nOpen) : m_fd(nFd), m_nOpen(nOpen) { ++m_nOpen; }
    ~CDirHandle()
    {
        m_fd.Close();
        --m_nOpen;
    }
    CDirHandle(const CDirHandle&) = delete;
    CDirHandle& operator=(const CDirHandle&) = delete;
    int Fd() const { return m_fd.Get(); }

private:
    CFd m_fd;
    std::atomic<int>& m_nOpen;
};

struct CFolderJob;

// A sub-folder to descend into, after the first nRowsBefore rows of its chunk.
struct CChildMark
{
    size_t m_nRowsBefore;
    std::shared_ptr<CFolderJob> m_pJob;
};

struct CName
{
    uint32_t m_nOffset;
    uint32_t m_nLength;
    unsigned char m_nType;
};

// Names of one folder, read in order (about CHUNK_COST of work), and what they gave. The
// names go as soon as the chunk is done, so a large folder's names are never all held
// next to its rows.
struct CChunk
{
    std::string m_strNames;
    std::vector<CName> m_vecNames;
    size_t m_nCost = 0;
    uint64_t m_nId = 0;
    std::atomic<int> m_nState {WAITING};
    bool m_bStopSeen = false; // an entry was in progress when the stop came
    std::vector<std::unique_ptr<CFileItem>> m_vecRows;
    std::vector<CChildMark> m_vecChildren;
};

struct CFolderJob
{
    std::string m_strPath; // the chosen folder's, until it is opened; then m_pRef holds it
    std::shared_ptr<const CFolderRef> m_pParentRef; // a sub-folder's parent record
    // The parent's device and the rules of its file system, which a folder on the same
    // device shares.
    bool m_bParentKnown = false;
    dev_t m_nParentDev = 0;
    ENameRules m_eParentRules = ENameRules::Posix;
    dev_t m_nDev = 0;
    std::string m_strName;                 // in the parent; empty for the chosen folder
    std::shared_ptr<CDirHandle> m_pParent; // the parent, when it is still open
    std::atomic<int> m_nState {WAITING};
    // Set before m_nState becomes DONE:
    bool m_bOpened = false;
    int m_nOpenErrno = 0; // why it could not be opened
    int m_nReadErrno = 0; // why its names stopped before the end
    std::shared_ptr<const CFolderRef> m_pRef;
    std::shared_ptr<CDirHandle> m_pDir; // released by the last chunk
    std::vector<std::unique_ptr<CChunk>> m_vecChunks;
    // Chunks not yet done, plus one while the names are read.
    std::atomic<size_t> m_nChunksLeft {1};
};

class CWalk
{
public:
    CWalk(const ScanParams& params, CScanContext& context)
        : m_params(params), m_context(context), m_nHelpers(ScanHelperThreads())
    {
        rlimit limit {};
        const long nLimit = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                                ? static_cast<long>(limit.rlim_cur)
                                : 1024;
        // A quarter of what the process may open, for folders kept open for their
        // sub-folders; below that they are opened again from the chosen folder.
        m_nKeepOpen = static_cast<int>(std::clamp(nLimit / 4, 4L, 256L));
    }
    ~CWalk() { StopHelpers(); }
    CWalk(const CWalk&) = delete;
    CWalk& operator=(const CWalk&) = delete;

    int Run(const std::string& strFolder);

private:
    void RunJob(const std::shared_ptr<CFolderJob>& pJob, bool bAndChunks);
    bool OpenJob(CFolderJob& job);
    // How far the names of one folder have come: their cost so far, the chunks handed
    // to the helpers.
    struct CNameReading
    {
        size_t m_nCost = 0;
        size_t m_nSubmitted = 0;
    };
    void ReadNames(const std::shared_ptr<CFolderJob>& pJob);
    void AddName(const std::shared_ptr<CFolderJob>& pJob, CNameReading& reading,
                 std::string_view name, unsigned char nType);
    static void CloseChunk(CFolderJob& job);
    void SubmitFilled(const std::shared_ptr<CFolderJob>& pJob, CNameReading& reading);
    void RunChunk(const std::shared_ptr<CFolderJob>& pJob, CChunk& chunk);
    void ChunkDone(CFolderJob& job);
    // Where the delivery stands in one folder: the chunk, the row in it, the next
    // sub-folder of it.
    struct CFrame
    {
        std::shared_ptr<CFolderJob> m_pJob;
        bool m_bStarted = false;
        size_t m_nChunk = 0;
        size_t m_nRow = 0;
        size_t m_nChild = 0;
    };
    struct CStopCut
    {
        bool m_bHandled = false;
        uint64_t m_nCut = 0;
        std::vector<uint64_t> m_vecDelivered; // chunks with m_bStopSeen handed over so far
    };
    void Deliver(const std::shared_ptr<CFolderJob>& pRoot);
    bool StopCutReached(CStopCut& stop);
    bool StartFrame(CFrame& frame); // false: the folder could not be opened
    // The rows of the frame's chunk up to its next sub-folder, which is returned.
    std::shared_ptr<CFolderJob> DeliverChunk(CFrame& frame, CStopCut& stop);
    static std::string JobPath(const CFolderJob& job);

    void Submit(std::function<void()> task, bool bUrgent);
    void WaitFor(const std::atomic<int>& nState);
    void WaitIdle();
    void Claimed();
    void Finished();
    void Signal();
    bool TakeTask(std::function<void()>& task); // m_mutex held
    void HelperLoop();
    void StopHelpers();

    const ScanParams& m_params;
    CScanContext& m_context;
    const int m_nHelpers;
    int m_nKeepOpen = 256;
    std::atomic<int> m_nOpen {0};
    std::atomic<int> m_nBusy {0}; // folders and chunks being worked on
    std::atomic<uint64_t> m_nNextChunkId {1};
    uint64_t m_nStopCut = 0; // the chunk whose entry ended last after a stop; m_mutex
    std::string m_strRoot;
    std::shared_ptr<CDirHandle> m_pRoot;

    std::mutex m_mutex;
    std::condition_variable m_cvWork;
    std::condition_variable m_cvDone;
    std::deque<std::function<void()>> m_queChunks; // taken first: they hold up delivery
    std::deque<std::function<void()>> m_queFolders;
    // Threads of the walk's own, not the process's pool: they inherit the credentials of
    // the thread that scans (its capabilities, its file-system user), which decide what
    // may be opened.
    std::vector<std::thread> m_vecThreads;
    bool m_bQuit = false;
};

int CWalk::Run(const std::string& strFolder)
{
    if (strFolder.empty() || strFolder[0] != '/')
    {
        m_context.ReportError(strFolder, EINVAL);
        return 0;
    }
    auto pRoot = std::make_shared<CFolderJob>();
    pRoot->m_strPath = strFolder;
    while (pRoot->m_strPath.size() > 1 && pRoot->m_strPath.back() == '/')
        pRoot->m_strPath.pop_back();
    m_strRoot = pRoot->m_strPath;
    RunJob(pRoot, false);
    if (!pRoot->m_bOpened)
    {
        m_context.ReportError(strFolder, pRoot->m_nOpenErrno);
        return 0;
    }
    Deliver(pRoot);
    StopHelpers();
    return 1;
}

bool CWalk::OpenJob(CFolderJob& job)
{
    int nFd;
    if (job.m_strName.empty())
        nFd = open(job.m_strPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    else if (job.m_pParent)
        // O_NOFOLLOW: an entry that was swapped for a link after it was read is not entered.
        nFd = openat(job.m_pParent->Fd(), job.m_strName.c_str(),
                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    else
    {
        const size_t nSkip = m_strRoot == "/" ? 1 : m_strRoot.size() + 1;
        nFd = OpenFolderBelow(m_pRoot->Fd(), JobPath(job).substr(nSkip));
    }
    job.m_pParent.reset();
    if (nFd < 0)
    {
        job.m_nOpenErrno = errno;
        return false;
    }
    job.m_pDir = std::make_shared<CDirHandle>(nFd, m_nOpen);
    job.m_bOpened = true;
    if (job.m_strName.empty())
        m_pRoot = job.m_pDir; // held for the whole walk: folders are opened again below it

    std::shared_ptr<CFolderRef> pRef;
    if (job.m_pParentRef)
        // Shares the parent's path: a deep walk holds each name only once.
        pRef = CFolderRef::Child(job.m_pParentRef, job.m_strName,
                                 m_params.m_nRootPathLength >= 0
                                     ? static_cast<size_t>(m_params.m_nRootPathLength)
                                     : UINT32_MAX);
    else
    {
        pRef = std::make_shared<CFolderRef>();
        pRef->m_strFolderName = ShellFolderName(job.m_strPath);
        if (job.m_strPath.size() > static_cast<size_t>(m_params.m_nRootPathLength) &&
            m_params.m_nRootPathLength >= 0)
            pRef->m_strSubDir =
                job.m_strPath.substr(static_cast<size_t>(m_params.m_nRootPathLength));
    }
    // One statfs per file system met, not per folder.
    struct stat st;
    const bool bHaveDev = fstat(nFd, &st) == 0;
    job.m_nDev = bHaveDev ? st.st_dev : 0;
    if (bHaveDev && job.m_bParentKnown && job.m_nParentDev == st.st_dev)
        pRef->m_eNameRules = job.m_eParentRules;
    else
        pRef->m_eNameRules = NameRulesOfFd(nFd);
    if (!pRef->m_pParent)
        pRef->m_strPath = std::move(job.m_strPath);
    job.m_pRef = std::move(pRef);
    return true;
}

std::string CWalk::JobPath(const CFolderJob& job)
{
    if (job.m_pRef)
        return job.m_pRef->Path();
    if (!job.m_pParentRef)
        return job.m_strPath;
    std::string strPath = job.m_pParentRef->Path();
    if (strPath != "/")
        strPath += '/';
    strPath += job.m_strName;
    return strPath;
}

void CWalk::ReadNames(const std::shared_ptr<CFolderJob>& pJob)
{
    CFolderJob& job = *pJob;
    thread_local std::vector<char> t_vecBuffer(32768);
    const int nFd = job.m_pDir->Fd();
    CNameReading reading;
    for (;;)
    {
        const ssize_t nRead = getdents64(nFd, t_vecBuffer.data(), t_vecBuffer.size());
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
        {
            job.m_nReadErrno = errno;
            break;
        }
        if (nRead == 0)
            break;
        for (ssize_t nPos = 0; nPos < nRead;)
        {
            const auto* pEntry = reinterpret_cast<const dirent64*>(t_vecBuffer.data() + nPos);
            nPos += pEntry->d_reclen;
            const char* pszName = pEntry->d_name;
            if (pszName[0] == '.' && (pszName[1] == 0 || (pszName[1] == '.' && pszName[2] == 0)))
                continue;
            if (pszName[0] == '.' && !m_params.m_bHidden)
                continue;
            AddName(pJob, reading, std::string_view(pszName), pEntry->d_type);
        }
    }
    CloseChunk(job);
    SubmitFilled(pJob, reading);
}

void CWalk::AddName(const std::shared_ptr<CFolderJob>& pJob, CNameReading& reading,
                    std::string_view name, unsigned char nType)
{
    CFolderJob& job = *pJob;
    if (job.m_vecChunks.empty() || job.m_vecChunks.back()->m_nCost >= CHUNK_COST)
    {
        CloseChunk(job);
        SubmitFilled(pJob, reading);
        job.m_vecChunks.push_back(std::make_unique<CChunk>());
        job.m_vecChunks.back()->m_nId = m_nNextChunkId++;
        ++job.m_nChunksLeft;
    }
    CChunk& chunk = *job.m_vecChunks.back();
    chunk.m_vecNames.push_back({static_cast<uint32_t>(chunk.m_strNames.size()),
                                static_cast<uint32_t>(name.size()), nType});
    chunk.m_strNames.append(name);
    const size_t nNameCost = IsJpegName(name) ? 1 + JPEG_COST : 1;
    chunk.m_nCost += nNameCost;
    reading.m_nCost += nNameCost;
}

void CWalk::CloseChunk(CFolderJob& job)
{
    // The row list is sized here, by the reading thread: a helper's allocations are then
    // only rows, packed, and the lists freed after delivery are reused by later ones.
    if (!job.m_vecChunks.empty())
        job.m_vecChunks.back()->m_vecRows.reserve(job.m_vecChunks.back()->m_vecNames.size());
}

void CWalk::SubmitFilled(const std::shared_ptr<CFolderJob>& pJob, CNameReading& reading)
{
    // Once the folder proves large, its chunks go to the helpers as they fill, so the
    // attributes are read while the names still come in.
    CFolderJob& job = *pJob;
    if (reading.m_nCost < PARALLEL_COST)
        return;
    for (; reading.m_nSubmitted < job.m_vecChunks.size(); ++reading.m_nSubmitted)
    {
        CChunk* pChunk = job.m_vecChunks[reading.m_nSubmitted].get();
        Submit([this, pJob, pChunk] { RunChunk(pJob, *pChunk); }, true);
    }
    // Reading stays a few chunks ahead of the work, so the names are not all held at
    // once: this thread takes a waiting chunk of its own, or waits for the helpers.
    size_t nNext = 0;
    while (job.m_nChunksLeft.load() > READ_AHEAD_CHUNKS + 1 && !m_context.StopRequested())
    {
        while (nNext < reading.m_nSubmitted && job.m_vecChunks[nNext]->m_nState.load() != WAITING)
            ++nNext;
        if (nNext < reading.m_nSubmitted)
        {
            RunChunk(pJob, *job.m_vecChunks[nNext]);
            continue;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cvDone.wait(lock, [&] { return job.m_nChunksLeft.load() <= READ_AHEAD_CHUNKS + 1; });
    }
}

void CWalk::RunJob(const std::shared_ptr<CFolderJob>& pJob, bool bAndChunks)
{
    CFolderJob& job = *pJob;
    int nExpected = WAITING;
    if (!job.m_nState.compare_exchange_strong(nExpected, CLAIMED))
        return;
    Claimed();
    // A stop leaves folders not yet begun unopened, as if never reached. The chosen
    // folder is always opened, so that a stopped scan still reports it.
    if ((job.m_strName.empty() || !m_context.StopRequested()) && OpenJob(job))
    {
        ReadNames(pJob);
        ChunkDone(job); // the names are read
    }
    else
        job.m_pParent.reset();
    const size_t nChunks = job.m_vecChunks.size();
    job.m_nState.store(DONE, std::memory_order_release);
    Finished();
    if (bAndChunks)
    {
        for (size_t i = 0; i < nChunks; ++i)
            RunChunk(pJob, *job.m_vecChunks[i]);
    }
}

void CWalk::ChunkDone(CFolderJob& job)
{
    // The folder stays open only for sub-folders still to be opened below it.
    if (job.m_nChunksLeft.fetch_sub(1) == 1)
        job.m_pDir.reset();
}

void CWalk::RunChunk(const std::shared_ptr<CFolderJob>& pJob, CChunk& chunk)
{
    CFolderJob& job = *pJob;
    int nExpected = WAITING;
    if (!chunk.m_nState.compare_exchange_strong(nExpected, CLAIMED))
        return;
    Claimed();
    const int nFd = job.m_pDir->Fd();
    for (const CName& name : chunk.m_vecNames)
    {
        if (m_context.StopRequested())
            break;
        std::string strName(chunk.m_strNames, name.m_nOffset, name.m_nLength);
        std::unique_ptr<CFileItem> pRow;
        const bool bDescend = DecideEntry(nFd, std::move(strName), name.m_nType, job.m_pRef,
                                          m_params, m_context, pRow);
        if (pRow)
            chunk.m_vecRows.push_back(std::move(pRow));
        if (bDescend && m_params.m_bRecursive)
        {
            auto pChild = std::make_shared<CFolderJob>();
            pChild->m_strName.assign(chunk.m_strNames, name.m_nOffset, name.m_nLength);
            pChild->m_pParentRef = job.m_pRef;
            if (m_nOpen.load(std::memory_order_relaxed) < m_nKeepOpen)
                pChild->m_pParent = job.m_pDir;
            pChild->m_bParentKnown = job.m_nDev != 0;
            pChild->m_nParentDev = job.m_nDev;
            pChild->m_eParentRules = job.m_pRef->m_eNameRules;
            chunk.m_vecChildren.push_back({chunk.m_vecRows.size(), pChild});
            // A lone sub-folder is left to the delivering thread, which comes to it next:
            // handing each level of a deep chain to another thread only adds the wait.
            if (chunk.m_vecChildren.size() == 2)
            {
                std::shared_ptr<CFolderJob> pFirst = chunk.m_vecChildren[0].m_pJob;
                Submit([this, pFirst] { RunJob(pFirst, true); }, false);
            }
            if (chunk.m_vecChildren.size() >= 2)
                Submit([this, pChild] { RunJob(pChild, true); }, false);
        }
        if (m_context.StopRequested())
        {
            chunk.m_bStopSeen = true;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_nStopCut = chunk.m_nId;
            break;
        }
    }
    std::string().swap(chunk.m_strNames);
    std::vector<CName>().swap(chunk.m_vecNames);
    ChunkDone(job);
    // Past this store the chunk belongs to the delivering thread.
    chunk.m_nState.store(DONE, std::memory_order_release);
    Finished();
}

void CWalk::Claimed()
{
    ++m_nBusy;
    // Orders the count before this thread's next look at the stop flag, for WaitIdle.
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

void CWalk::Finished()
{
    --m_nBusy;
    Signal();
}

void CWalk::WaitIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cvDone.wait(lock, [&] { return m_nBusy.load() == 0; });
}

void CWalk::Deliver(const std::shared_ptr<CFolderJob>& pRoot)
{
    std::vector<CFrame> vecStack;
    vecStack.push_back({pRoot});
    // The chosen folder is announced even when the scan was stopped before it began.
    m_context.NoticeFolder(pRoot->m_pRef->Path());
    vecStack.back().m_bStarted = true;
    CStopCut stop;
    while (!vecStack.empty())
    {
        if (m_context.StopRequested() && StopCutReached(stop))
            break;
        CFrame& frame = vecStack.back();
        CFolderJob& job = *frame.m_pJob;
        if (!frame.m_bStarted && !StartFrame(frame))
        {
            vecStack.pop_back();
            continue;
        }
        if (frame.m_nChunk == job.m_vecChunks.size())
        {
            if (job.m_nReadErrno && !m_context.StopRequested())
                m_context.ReportError(job.m_pRef->Path(), job.m_nReadErrno);
            vecStack.pop_back();
            continue;
        }
        std::shared_ptr<CFolderJob> pChild = DeliverChunk(frame, stop);
        if (pChild)
            vecStack.push_back({std::move(pChild)});
    }
}

bool CWalk::StopCutReached(CStopCut& stop)
{
    // After a stop the helpers finish the entries they are in. The one that ends last
    // is the entry the stop waited for, as a walk on one thread waits for the entry in
    // progress: what was found before it in order is handed over, nothing after it.
    if (!stop.m_bHandled)
    {
        WaitIdle();
        std::lock_guard<std::mutex> lock(m_mutex);
        stop.m_nCut = m_nStopCut;
        stop.m_bHandled = true;
    }
    return stop.m_nCut == 0 || std::find(stop.m_vecDelivered.begin(), stop.m_vecDelivered.end(),
                                         stop.m_nCut) != stop.m_vecDelivered.end();
}

bool CWalk::StartFrame(CFrame& frame)
{
    CFolderJob& job = *frame.m_pJob;
    RunJob(frame.m_pJob, false);
    WaitFor(job.m_nState);
    if (!job.m_bOpened)
    {
        // Gone, or no longer a folder, since its parent was read: nothing to report.
        const int nErrno = job.m_nOpenErrno;
        if (nErrno != 0 && nErrno != ENOENT && nErrno != ENOTDIR && nErrno != ELOOP)
            m_context.ReportError(JobPath(job), nErrno);
        return false;
    }
    m_context.NoticeFolder(job.m_pRef->Path());
    frame.m_bStarted = true;
    return true;
}

std::shared_ptr<CFolderJob> CWalk::DeliverChunk(CFrame& frame, CStopCut& stop)
{
    CChunk& chunk = *frame.m_pJob->m_vecChunks[frame.m_nChunk];
    RunChunk(frame.m_pJob, chunk);
    WaitFor(chunk.m_nState);
    const bool bChild = frame.m_nChild < chunk.m_vecChildren.size();
    const size_t nUntil =
        bChild ? chunk.m_vecChildren[frame.m_nChild].m_nRowsBefore : chunk.m_vecRows.size();
    m_context.AddRows(chunk.m_vecRows, frame.m_nRow, nUntil);
    frame.m_nRow = nUntil;
    if (bChild)
        return std::move(chunk.m_vecChildren[frame.m_nChild++].m_pJob);
    if (chunk.m_bStopSeen)
        stop.m_vecDelivered.push_back(chunk.m_nId);
    std::vector<std::unique_ptr<CFileItem>>().swap(chunk.m_vecRows);
    std::vector<CChildMark>().swap(chunk.m_vecChildren);
    ++frame.m_nChunk;
    frame.m_nRow = 0;
    frame.m_nChild = 0;
    return nullptr;
}

void CWalk::Submit(std::function<void()> task, bool bUrgent)
{
    if (m_nHelpers == 0)
        return; // the delivering thread runs everything when it gets there
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bQuit)
        return;
    if (m_vecThreads.empty())
    {
        try
        {
            for (int i = 0; i < m_nHelpers; ++i)
                m_vecThreads.emplace_back([this] { HelperLoop(); });
        }
        catch (const std::system_error&)
        {
            // Fewer helpers (or none) only makes the walk slower.
        }
    }
    (bUrgent ? m_queChunks : m_queFolders).push_back(std::move(task));
    m_cvWork.notify_one();
}

bool CWalk::TakeTask(std::function<void()>& task)
{
    std::deque<std::function<void()>>& queue = m_queChunks.empty() ? m_queFolders : m_queChunks;
    if (queue.empty())
        return false;
    task = std::move(queue.front());
    queue.pop_front();
    return true;
}

void CWalk::WaitFor(const std::atomic<int>& nState)
{
    // Only what a helper has claimed is waited for (the rest the delivering thread
    // claims itself, in order), so this ends as soon as that helper's entry does. The
    // delivering thread takes no other task meanwhile: one held up inside an entry
    // would hold up the delivery with it, and a stop would then end elsewhere than at
    // the entry in progress.
    if (nState.load(std::memory_order_acquire) == DONE)
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cvDone.wait(lock, [&] { return nState.load(std::memory_order_acquire) == DONE; });
}

void CWalk::Signal()
{
    if (m_nHelpers == 0)
        return;
    // Taking the lock orders this with a waiter that has just found the state unchanged.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cvDone.notify_all();
}

void CWalk::HelperLoop()
{
    for (;;)
    {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_cvWork.wait(lock,
                          [&] { return m_bQuit || !m_queChunks.empty() || !m_queFolders.empty(); });
            if (!TakeTask(task))
                return;
        }
        task();
    }
}

void CWalk::StopHelpers()
{
    std::vector<std::thread> vecThreads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bQuit = true;
        m_queChunks.clear();
        m_queFolders.clear();
        vecThreads.swap(m_vecThreads);
    }
    m_cvWork.notify_all();
    for (std::thread& thread : vecThreads)
        thread.join();
}
} // namespace

int ScanHelperThreads()
{
    return std::min(static_cast<int>(UsableCpus()) - 1, MAX_HELPERS);
}

int WalkFolders(const std::string& strFolder, const ScanParams& params, CScanContext& context)
{
    CWalk walk(params, context);
    return walk.Run(strFolder);
}
