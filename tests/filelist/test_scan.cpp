#include "filelist/scan.h"

#include "test_tree.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <thread>

namespace
{
class CCollectSink : public IScanSink
{
public:
    void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) override
    {
        ++m_nBatches;
        for (auto& pRow : rows)
            m_vecRows.push_back(std::move(pRow));
    }
    void OnScanFolder(const std::string& strPath) override
    {
        m_vecFolders.push_back(strPath);
        m_vecRowsAtNotice.push_back(m_vecRows.size());
    }

    // "subdir|name" for every row, with "/" after folder names.
    std::set<std::string> Keys() const
    {
        std::set<std::string> setKeys;
        for (const auto& pRow : m_vecRows)
            setKeys.insert(pRow->SubDir() + "|" + pRow->m_strName + (pRow->m_bFolder ? "/" : ""));
        return setKeys;
    }
    const CFileItem* Find(const std::string& strName) const
    {
        for (const auto& pRow : m_vecRows)
            if (pRow->m_strName == strName)
                return pRow.get();
        return nullptr;
    }

    std::vector<std::unique_ptr<CFileItem>> m_vecRows;
    std::vector<std::string> m_vecFolders;
    std::vector<size_t> m_vecRowsAtNotice;
    int m_nBatches = 0;
};

// root/
//   b.txt  ab  z  é  name:colon.txt  a.jpg (not a JPEG)  .hid
//   RECYCLER/x.txt   System Volume Information/y.txt   recycler/r.txt (case ignored)
//   photos.jpg/{inner.jpg, inner.txt}
//   sub/{c.jpg, deep/d.txt}
//   .hiddir/e.txt
//   loop -> .      locked/ (unreadable) with f.txt
class ScanTreeTest : public ::testing::Test
{
protected:
    static void BuildTree(CTempTree& tree)
    {
        for (const char* psz : {"b.txt", "ab", "z", "\xC3\xA9", "name:colon.txt", "a.jpg", ".hid"})
            tree.File(psz, "x");
        tree.Folder("RECYCLER");
        tree.File("RECYCLER/x.txt");
        tree.Folder("System Volume Information");
        tree.File("System Volume Information/y.txt");
        tree.Folder("recycler");
        tree.File("recycler/r.txt");
        tree.Folder("photos.jpg");
        tree.File("photos.jpg/inner.jpg");
        tree.File("photos.jpg/inner.txt");
        tree.Folder("sub/deep");
        tree.File("sub/c.jpg");
        tree.File("sub/deep/d.txt");
        tree.Folder(".hiddir");
        tree.File(".hiddir/e.txt");
        tree.Link("loop", ".");
        tree.Folder("locked");
        tree.File("locked/f.txt");
        tree.Lock("locked");
    }
    void SetUp() override { BuildTree(m_tree); }

    CCollectSink Scan(const ScanParams& params)
    {
        CCollectSink sink;
        CNoPermissionOverride noOverride;
        RunScan(params, sink);
        return sink;
    }
    ScanParams Params(const char* pszFilter, bool bFolders, bool bFiles, bool bRecursive,
                      bool bHidden, const char* pszMinLength)
    {
        return MakeScanParams(m_tree.Root(), pszFilter, bFiles, bFolders, bRecursive, bHidden,
                              pszMinLength, false, false);
    }

    CTempTree m_tree;
};

struct COutcomeCase
{
    const char* pszName;
    const char* pszFilter;
    bool bFolders, bFiles, bRecursive, bHidden;
    const char* pszMinLength;
    std::set<std::string> setExpected;
};

class ScanOutcomeTest : public ScanTreeTest, public ::testing::WithParamInterface<COutcomeCase>
{
};

const std::set<std::string> TOP = {"|b.txt",          "|ab",     "|z",           "|\xC3\xA9",
                                   "|name:colon.txt", "|a.jpg",  "|photos.jpg/", "|sub/",
                                   "|loop",           "|locked/"};
} // namespace

TEST_P(ScanOutcomeTest, Lists)
{
    const COutcomeCase& c = GetParam();
    CCollectSink sink =
        Scan(Params(c.pszFilter, c.bFolders, c.bFiles, c.bRecursive, c.bHidden, c.pszMinLength));
    EXPECT_EQ(sink.Keys(), c.setExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ScanOutcomeTest,
    ::testing::Values(
        COutcomeCase {"filter/star", "*", true, true, false, false, "0", TOP},
        COutcomeCase {"filter/empty-lists-nothing", "", true, true, true, false, "0", {}},
        // "?" is one character: the two-byte é counts, the two-letter ab does not.
        COutcomeCase {"filter/one-char", "?", true, true, true, false, "", {"|z", "|\xC3\xA9"}},
        COutcomeCase {"filter/case-ignored", "B.TXT", true, true, false, false, "", {"|b.txt"}},
        // Only folders that match are searched: sub/c.jpg stays out.
        COutcomeCase {"filter/jpg-recursive",
                      "*.jpg",
                      true,
                      true,
                      true,
                      false,
                      "0",
                      {"|a.jpg", "|photos.jpg/", "/photos.jpg|inner.jpg"}},
        COutcomeCase {
            "filter/semicolon-is-plain", "*.txt;*.jpg", true, true, false, false, "0", {}},
        // Every file of every folder, no folder row; the link is not followed,
        // the locked folder gives nothing, RECYCLER is not searched at any level.
        COutcomeCase {"folders-off/recursive",
                      "*",
                      false,
                      true,
                      true,
                      false,
                      "0",
                      {"|b.txt", "|ab", "|z", "|\xC3\xA9", "|name:colon.txt", "|a.jpg", "|loop",
                       "/photos.jpg|inner.jpg", "/photos.jpg|inner.txt", "/sub|c.jpg",
                       "/sub/deep|d.txt"}},
        COutcomeCase {"files-off/recursive",
                      "*",
                      true,
                      false,
                      true,
                      false,
                      "0",
                      {"|photos.jpg/", "|sub/", "|locked/", "/sub|deep/"}},
        // Too short to be listed, but still searched.
        COutcomeCase {"min-length/folders-descended",
                      "*",
                      true,
                      true,
                      true,
                      false,
                      "5",
                      {"|b.txt", "|name:colon.txt", "|a.jpg", "|photos.jpg/", "|locked/",
                       "/photos.jpg|inner.jpg", "/photos.jpg|inner.txt", "/sub|c.jpg",
                       "/sub/deep|d.txt"}},
        COutcomeCase {"min-length/counts-bytes", "?", true, true, false, false, "2", {"|\xC3\xA9"}},
        COutcomeCase {"min-length/non-numeric", "*", true, true, false, false, "abc", TOP},
        COutcomeCase {"min-length/negative", "*", true, true, false, false, "-3", TOP},
        COutcomeCase {"hidden/included",
                      "*",
                      false,
                      true,
                      true,
                      true,
                      "0",
                      {"|b.txt", "|ab", "|z", "|\xC3\xA9", "|name:colon.txt", "|a.jpg", "|loop",
                       "|.hid", "/.hiddir|e.txt", "/photos.jpg|inner.jpg", "/photos.jpg|inner.txt",
                       "/sub|c.jpg", "/sub/deep|d.txt"}},
        COutcomeCase {"hidden/excluded", ".h*", true, true, true, false, "0", {}}),
    [](const auto& info)
    {
        std::string strName = info.param.pszName;
        std::replace(strName.begin(), strName.end(), '/', '_');
        std::replace(strName.begin(), strName.end(), '-', '_');
        return strName;
    });

TEST_F(ScanTreeTest, RecordFields)
{
    CCollectSink sink = Scan(Params("*", true, true, true, false, "0"));
    const CFileItem* pFile = sink.Find("d.txt");
    ASSERT_TRUE(pFile);
    EXPECT_EQ(pFile->FolderPath(), m_tree.Path("sub/deep"));
    EXPECT_EQ(pFile->FolderName(), "deep");
    EXPECT_EQ(pFile->SubDir(), "/sub/deep");
    EXPECT_EQ(pFile->ItemPath(), m_tree.Path("sub/deep/d.txt"));
    EXPECT_EQ(pFile->m_strNewName, "d.txt");
    EXPECT_EQ(pFile->m_nNewNameLength, 5);
    EXPECT_EQ(pFile->m_nSize, 0);
    EXPECT_FALSE(pFile->m_bFolder);
    EXPECT_FALSE(pFile->m_bInvalid);
    EXPECT_FALSE(pFile->Type().empty());

    const CFileItem* pFolder = sink.Find("deep");
    ASSERT_TRUE(pFolder);
    EXPECT_TRUE(pFolder->m_bFolder);
    EXPECT_EQ(pFolder->m_nSize, -1);
    EXPECT_EQ(pFolder->SubDir(), "/sub");
    EXPECT_EQ(pFolder->Type(), sink.Find("sub")->Type());
    EXPECT_EQ(sink.Find("sub")->SubDir(), "");

    // Rows of one folder share its data.
    EXPECT_EQ(sink.Find("c.jpg")->m_pFolder, pFolder->m_pFolder);
    EXPECT_NE(sink.Find("b.txt")->m_pFolder, pFolder->m_pFolder);

    // One notice per folder that could be listed, each after the rows found before it.
    std::vector<std::string> vecFolders = sink.m_vecFolders;
    std::sort(vecFolders.begin(), vecFolders.end());
    EXPECT_EQ(vecFolders, (std::vector<std::string> {m_tree.Root(), m_tree.Path("photos.jpg"),
                                                     m_tree.Path("sub"), m_tree.Path("sub/deep")}));
}

TEST_F(ScanTreeTest, SubDirBelowTheRoot)
{
    // The same folder reached from a scan of "/": no leading "/" in "Sub Dir.".
    ScanParams params = MakeScanParams("/", "*", true, true, false, false, "0", false, false);
    CCollectSink sink;
    CScanContext context(sink, params);
    ASSERT_EQ(ScanFolder(m_tree.Path("sub"), params, context), 1);
    context.Flush();
    const CFileItem* pRow = sink.Find("c.jpg");
    ASSERT_TRUE(pRow);
    EXPECT_EQ(pRow->SubDir(), m_tree.Path("sub").substr(1));
    EXPECT_EQ(pRow->FolderName(), "sub");

    CCollectSink rootSink;
    RunScan(params, rootSink);
    ASSERT_FALSE(rootSink.m_vecRows.empty());
    for (const auto& pTop : rootSink.m_vecRows)
    {
        EXPECT_EQ(pTop->FolderPath(), "/");
        EXPECT_EQ(pTop->FolderName(), "");
        EXPECT_EQ(pTop->SubDir(), "");
        EXPECT_EQ(pTop->ItemPath(), "/" + pTop->m_strName);
    }
}

// Folder records below the scanned folder hold only their names and build the path
// and "Sub Dir." from their parents, partly from the middle of a name, too.
TEST(ScanFolderRef, PathsBuiltFromParents)
{
    struct CCase
    {
        const char* pszRoot;
        std::vector<const char*> vecNames;
        size_t nSubDirFrom;
        const char* pszPath;
        const char* pszSubDir;
    };
    const CCase aCases[] = {
        {"/data", {"a", "bc"}, 5, "/data/a/bc", "/a/bc"},
        {"/data", {"a"}, 1, "/data/a", "data/a"},
        {"/data", {"ab", "c"}, 8, "/data/ab/c", "/c"},
        {"/data", {"ab", "c"}, 7, "/data/ab/c", "b/c"},
        {"/data", {"ab"}, 8, "/data/ab", ""},
        {"/data", {"ab"}, 99, "/data/ab", ""},
        {"/", {"tmp", "x"}, 1, "/tmp/x", "tmp/x"},
        {"/", {"tmp"}, 0, "/tmp", "/tmp"},
        {"/", {"t"}, 2, "/t", ""},
    };
    for (const CCase& c : aCases)
    {
        std::shared_ptr<const CFolderRef> pRef =
            std::make_shared<const CFolderRef>(CFolderRef {c.pszRoot, "", "root's own"});
        for (const char* pszName : c.vecNames)
            pRef = CFolderRef::Child(pRef, pszName, c.nSubDirFrom);
        CFileItem item;
        item.m_pFolder = pRef;
        item.m_strName = "f";
        EXPECT_EQ(item.FolderPath(), c.pszPath);
        EXPECT_EQ(pRef->PathLength(), std::string(c.pszPath).size());
        EXPECT_EQ(item.SubDir(), c.pszSubDir) << c.pszPath << " from " << c.nSubDirFrom;
        EXPECT_EQ(item.ItemPath(), std::string(c.pszPath) + "/f");
        EXPECT_EQ(item.FolderName(), c.vecNames.back());
        std::string strOut = "kept";
        pRef->AppendSubDir(strOut);
        EXPECT_EQ(strOut, std::string("kept") + c.pszSubDir);
    }
}

TEST_F(ScanTreeTest, UnlistableRoot)
{
    CCollectSink sink = Scan(
        MakeScanParams(m_tree.Path("locked"), "*", true, true, true, false, "0", false, false));
    EXPECT_TRUE(sink.m_vecRows.empty());
    EXPECT_TRUE(sink.m_vecFolders.empty()) << "no notice for a folder that cannot be listed";
    CCollectSink missing = Scan(
        MakeScanParams(m_tree.Path("missing"), "*", true, true, true, false, "0", false, false));
    EXPECT_TRUE(missing.m_vecFolders.empty());
}

TEST(ScanTaken, ExifDatesReachTheRecord)
{
    CTempTree tree;
    const std::string strJpeg = JpegWithDate("2005:05:17 10:20:30");
    tree.File("photo.JPG", strJpeg);
    tree.File("jpg", strJpeg); // no dot: the whole name is the extension
    tree.File("photo.jpeg.txt", strJpeg);
    tree.File("blank.jpeg", JpegWithDate("    :  :     :  :  "));
    tree.File("garbage.jpg", "not a jpeg");
    tree.File("locked.jpg", strJpeg);
    tree.Lock("locked.jpg");
    tree.Folder("folder.jpg");

    CCollectSink sink;
    {
        CNoPermissionOverride noOverride;
        RunScan(MakeScanParams(tree.Root(), "*", true, true, false, false, "0", false, false),
                sink);
    }
    ASSERT_EQ(sink.m_vecRows.size(), 7u);
    const SystemTime dated {2005, 5, 0, 17, 10, 20, 30, 0};
    for (const char* psz : {"photo.JPG", "jpg"})
    {
        const CFileItem* pRow = sink.Find(psz);
        ASSERT_TRUE(pRow) << psz;
        EXPECT_TRUE(pRow->m_bHasTaken) << psz;
        EXPECT_EQ(pRow->m_timeTaken.wYear, dated.wYear) << psz;
        EXPECT_EQ(pRow->m_timeTaken.wMonth, dated.wMonth) << psz;
        EXPECT_EQ(pRow->m_timeTaken.wDay, dated.wDay) << psz;
        EXPECT_EQ(pRow->m_timeTaken.wHour, dated.wHour) << psz;
        EXPECT_EQ(pRow->m_timeTaken.wMinute, dated.wMinute) << psz;
        EXPECT_EQ(pRow->m_timeTaken.wSecond, dated.wSecond) << psz;
    }
    for (const char* psz : {"photo.jpeg.txt", "garbage.jpg", "locked.jpg", "folder.jpg"})
    {
        const CFileItem* pRow = sink.Find(psz);
        ASSERT_TRUE(pRow) << psz;
        EXPECT_FALSE(pRow->m_bHasTaken) << psz;
        EXPECT_EQ(pRow->m_timeTaken, SystemTime()) << psz;
    }
    // A readable JPEG with a blank date: read, but no year, so no "Taken" text.
    EXPECT_EQ(sink.Find("blank.jpeg")->m_timeTaken.wYear, 0);
}

// Something that is not a plain file does not get its date read, whatever its name:
// opening a FIFO for reading would hold the scan until a writer came.
TEST(ScanTaken, OnlyPlainFilesAreRead)
{
    CTempTree tree;
    tree.File("photo.jpg", JpegWithDate("2005:05:17 10:20:30"));
    ASSERT_EQ(mkfifo(tree.Path("pipe.jpg").c_str(), 0644), 0);
    tree.Link("link.jpg", "pipe.jpg");
    tree.Link("photo-link.jpg", "photo.jpg");

    CCollectSink sink;
    std::atomic<bool> bDone {false};
    std::thread scan(
        [&]
        {
            RunScan(MakeScanParams(tree.Root(), "*", true, true, false, false, "0", false, false),
                    sink);
            bDone = true;
        });
    for (int i = 0; i < 3000 && !bDone; ++i) // thirty seconds at most
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool bFinished = bDone;
    // Let a reader that is stuck in the FIFO go, so the test can end either way.
    while (!bDone)
    {
        const int nWriter = open(tree.Path("pipe.jpg").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (nWriter >= 0)
            close(nWriter);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    scan.join();
    ASSERT_TRUE(bFinished) << "the scan waited in a FIFO";
    ASSERT_EQ(sink.m_vecRows.size(), 4u);
    EXPECT_FALSE(sink.Find("pipe.jpg")->m_bHasTaken);
    EXPECT_FALSE(sink.Find("link.jpg")->m_bHasTaken);
    EXPECT_TRUE(sink.Find("photo-link.jpg")->m_bHasTaken)
        << "a link to a JPEG file is read through";
}

TEST(ScanBatches, HandedOverInBatchesAndBeforeEachNotice)
{
    CTempTree tree;
    for (int i = 0; i < 10; ++i)
        tree.File("f" + std::to_string(i));
    tree.Folder("sub");
    tree.File("sub/g");
    ScanParams params =
        MakeScanParams(tree.Root(), "*", true, true, true, false, "0", false, false);
    CCollectSink sink;
    CScanContext context(sink, params, nullptr, 4, std::chrono::hours(1));
    ScanFolder(params.m_strRoot, params, context);
    context.Flush();
    EXPECT_EQ(sink.m_vecRows.size(), 12u);
    EXPECT_GE(sink.m_nBatches, 3);
    ASSERT_EQ(sink.m_vecFolders.size(), 2u);
    // The sub-folder's notice came after every row found up to it, its folder row included.
    const size_t nBefore = sink.m_vecRowsAtNotice[1];
    ASSERT_GE(nBefore, 1u);
    EXPECT_EQ(sink.m_vecRows[nBefore - 1]->m_strName, "sub");
}

TEST(ScanStop, FlagEndsEveryLevel)
{
    CTempTree tree;
    tree.Folder("a/b");
    tree.File("a/b/c");
    tree.File("x");
    std::atomic<bool> bStop {true};
    CCollectSink sink;
    RunScan(MakeScanParams(tree.Root(), "*", true, true, true, false, "0", false, false), sink,
            &bStop);
    EXPECT_TRUE(sink.m_vecRows.empty());
    EXPECT_EQ(sink.m_vecFolders.size(), 1u);
}

struct CWildcardCase
{
    const char* pszPattern;
    const char* pszName;
    bool bMatch;
};

class WildcardTest : public ::testing::TestWithParam<CWildcardCase>
{
};

TEST_P(WildcardTest, Matches)
{
    const CWildcardCase& c = GetParam();
    EXPECT_EQ(MatchWildcard(c.pszPattern, c.pszName), c.bMatch)
        << c.pszPattern << " ~ " << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardTest,
    ::testing::Values(
        CWildcardCase {"", "a", false}, CWildcardCase {"*", "anything.txt", true},
        CWildcardCase {"*.jpg", "a.jpg", true}, CWildcardCase {"*.jpg", "a.jpg.txt", false},
        CWildcardCase {"*.jpg", ".jpg", true}, CWildcardCase {"a*b*c", "aXbYbZc", true},
        CWildcardCase {"a*b*c", "aXbYbZ", false}, CWildcardCase {"*a*", "bab", true},
        CWildcardCase {"?", "ab", false}, CWildcardCase {"??", "ab", true},
        CWildcardCase {"a?c", "abc", true}, CWildcardCase {"abc", "ab", false},
        CWildcardCase {"ab", "abc", false}, CWildcardCase {"ab**", "ab", true},
        CWildcardCase {"*x?", "axbxc", true}, CWildcardCase {"*x?", "axbxcd", false},
        // One "?" is one whole character, never half of one.
        CWildcardCase {"?", "\xC3\xA9", true}, CWildcardCase {"??", "\xC3\xA9", false},
        CWildcardCase {"*?\xC3\xA9", "x\xC3\xA9", true},
        CWildcardCase {"\xC3\xA9*", "\xC3\xA9t\xC3\xA9", true},
        // A stray byte is a character of its own.
        CWildcardCase {"?", "\xFF", true},
        CWildcardCase {"a?b",
                       "a\xC3"
                       "b",
                       true},
        CWildcardCase {"*.txt;*.jpg", "a.jpg", false}, CWildcardCase {"a,b", "a,b", true}));

TEST(ScanParamsTest, MinimumLengthReadsLikeAtoi)
{
    auto minLength = [](const char* psz)
    { return MakeScanParams("/x", "*", true, true, false, false, psz, false, false).m_nMinLength; };
    EXPECT_EQ(minLength(""), 0);
    EXPECT_EQ(minLength("abc"), 0);
    EXPECT_EQ(minLength("12abc"), 12);
    EXPECT_EQ(minLength("  7"), 7);
    EXPECT_EQ(minLength("-3"), -3);
    EXPECT_EQ(minLength("99999999999999999999"), INT32_MAX);

    ScanParams params =
        MakeScanParams("/photos/", "*", true, true, false, false, "0", false, false);
    EXPECT_EQ(params.m_strRoot, "/photos");
    EXPECT_EQ(params.m_nRootPathLength, 7);
    EXPECT_EQ(
        MakeScanParams("/", "*", true, true, false, false, "0", false, false).m_nRootPathLength, 1);
}

namespace
{
// The rows in arrival order, and every folder the scan could not read.
class CSequenceSink : public IScanSink
{
public:
    void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) override
    {
        for (auto& pRow : rows)
            m_vecRows.push_back(pRow->SubDir() + "|" + pRow->m_strName);
    }
    void OnScanFolder(const std::string& strPath) override
    {
        m_vecRows.push_back("notice " + strPath);
    }
    void OnScanError(const std::string& strPath, int nErrno) override
    {
        m_vecErrors.push_back(strPath + ": " + std::to_string(nErrno));
    }
    std::vector<std::string> m_vecRows;
    std::vector<std::string> m_vecErrors;
};

// What a depth-first walk on one thread gives: a folder's notice, its entries in the
// order the file system returns them, each folder's part right after its row.
void WalkByHand(const std::string& strPath, size_t nRootLength, std::vector<std::string>& vecOut)
{
    vecOut.push_back("notice " + strPath);
    DIR* pDir = opendir(strPath.c_str());
    ASSERT_TRUE(pDir);
    const std::string strSubDir = strPath.substr(nRootLength);
    while (const dirent* pEntry = readdir(pDir))
    {
        const std::string strName = pEntry->d_name;
        if (strName[0] == '.')
            continue;
        vecOut.push_back(strSubDir + "|" + strName);
        if (pEntry->d_type == DT_DIR)
            WalkByHand(strPath + "/" + strName, nRootLength, vecOut);
    }
    closedir(pDir);
}
} // namespace

// A folder large enough to be shared out among threads, with sub-folders among its
// entries: the rows still come in the one-thread order, none twice, none missing.
TEST(ScanWalk, LargeFolderKeepsTheOneThreadOrder)
{
    CTempTree tree;
    for (int i = 0; i < 9000; ++i)
        tree.File("f" + std::to_string(i));
    for (int i = 0; i < 40; ++i)
    {
        const std::string strFolder = "sub" + std::to_string(i);
        tree.Folder(strFolder + "/inner");
        for (int j = 0; j < 30; ++j)
            tree.File(strFolder + "/g" + std::to_string(j));
        tree.File(strFolder + "/inner/h");
    }
    std::vector<std::string> vecExpected;
    WalkByHand(tree.Root(), tree.Root().size(), vecExpected);
    ASSERT_EQ(vecExpected.size(), 1u + 9000 + 40 * (1 + 1 + 30 + 1 + 1 + 1));

    for (int nRun = 0; nRun < 3; ++nRun)
    {
        CSequenceSink sink;
        RunScan(MakeScanParams(tree.Root(), "*", true, true, true, false, "0", false, false), sink);
        ASSERT_EQ(sink.m_vecRows, vecExpected) << "run " << nRun;
        EXPECT_TRUE(sink.m_vecErrors.empty());
    }
}

namespace
{
// Each level holds the folders x and y and the file f; the chain goes on in the one
// the file system lists first, so a walk that descends at once leaves the other one
// waiting at every level, and its parent open unless it gives it up.
void MakeChain(const std::string& strRoot, int nLevels)
{
    int nFd = open(strRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < nLevels && nFd >= 0; ++i)
    {
        mkdirat(nFd, "x", 0755);
        mkdirat(nFd, "y", 0755);
        close(openat(nFd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        const char* pszFirst = "x";
        if (DIR* pDir = fdopendir(fcntl(nFd, F_DUPFD_CLOEXEC, 0)))
        {
            while (const dirent* pEntry = readdir(pDir))
                if (pEntry->d_name[0] == 'x' || pEntry->d_name[0] == 'y')
                {
                    pszFirst = pEntry->d_name[0] == 'x' ? "x" : "y";
                    break;
                }
            closedir(pDir);
        }
        const int nNext = openat(nFd, pszFirst, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(nFd);
        nFd = nNext;
    }
    if (nFd >= 0)
        close(nFd);
}

// Too deep for a path: each step moves the rest of the chain up one level first.
void RemoveChain(const std::string& strRoot)
{
    const int nRoot = open(strRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(nRoot, 0);
    for (bool bDeeper = true; bDeeper;)
    {
        bDeeper = false;
        unlinkat(nRoot, "f", 0);
        for (const char* pszName : {"x", "y"})
        {
            if (unlinkat(nRoot, pszName, AT_REMOVEDIR) == 0 || errno == ENOENT)
                continue;
            const int nNext = openat(nRoot, pszName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (nNext < 0)
                continue;
            renameat(nNext, "x", nRoot, "next-x");
            renameat(nNext, "y", nRoot, "next-y");
            unlinkat(nNext, "f", 0);
            close(nNext);
            unlinkat(nRoot, pszName, AT_REMOVEDIR);
            renameat(nRoot, "next-x", nRoot, "x");
            renameat(nRoot, "next-y", nRoot, "y");
            bDeeper = true;
            break;
        }
    }
    close(nRoot);
}
} // namespace

// Deeper than a path may be long, with few descriptors allowed, on one CPU and on all
// of them: every row is listed and nothing is reported.
TEST(ScanWalk, DeepTreeWithFewDescriptors)
{
    CTempTree tree;
    const int nLevels = 3000; // "x/" per level: past PATH_MAX below the root
    MakeChain(tree.Root(), nLevels);

    const pid_t nChild = fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
    {
        const rlimit limit {64, 64};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            _exit(10);
        cpu_set_t all;
        sched_getaffinity(0, sizeof all, &all);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int nCpu = 0; nCpu < CPU_SETSIZE; ++nCpu)
            if (CPU_ISSET(nCpu, &all))
            {
                CPU_SET(nCpu, &one);
                break;
            }
        int nRun = 0;
        for (const cpu_set_t* pSet : {&one, &all})
        {
            ++nRun;
            sched_setaffinity(0, sizeof *pSet, pSet);
            CSequenceSink sink;
            RunScan(MakeScanParams(tree.Root(), "*", true, true, true, false, "0", false, false),
                    sink);
            size_t nNotices = 0, nX = 0, nY = 0, nF = 0;
            std::string strDeepest;
            for (const std::string& strRow : sink.m_vecRows)
            {
                if (strRow.rfind("notice ", 0) == 0)
                    ++nNotices;
                else if (strRow.size() >= 2 && strRow.compare(strRow.size() - 2, 2, "|x") == 0)
                    ++nX;
                else if (strRow.size() >= 2 && strRow.compare(strRow.size() - 2, 2, "|y") == 0)
                    ++nY;
                else if (strRow.size() >= 2 && strRow.compare(strRow.size() - 2, 2, "|f") == 0)
                    ++nF,
                        strDeepest = std::max(strDeepest, strRow,
                                              [](auto& x, auto& y) { return x.size() < y.size(); });
            }
            // Every level is listed, both folders of each entered, the last ones empty.
            if (nX != size_t(nLevels) || nY != size_t(nLevels) || nF != size_t(nLevels) ||
                nNotices != size_t(2 * nLevels + 1) || !sink.m_vecErrors.empty() ||
                strDeepest.size() != size_t(2 * (nLevels - 1) + 2))
            {
                fprintf(stderr,
                        "run %d: %zu x, %zu y, %zu f, %zu notices, %zu errors, deepest %zu\n", nRun,
                        nX, nY, nF, nNotices, sink.m_vecErrors.size(), strDeepest.size());
                _exit(nRun);
            }
        }
        _exit(0);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
    RemoveChain(tree.Root());
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "1: one CPU, 2: all of them, 10: no lower limit";
}
