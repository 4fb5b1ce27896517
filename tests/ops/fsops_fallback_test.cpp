/*
 * Runs move and copy operations while chosen system calls are made to fail, and checks the
 * returned error and the tree left on disk. The operations reach the system through the table
 * fsops::SysCalls(), which the fixture fills with fakes. Each fake looks at g_faults and either
 * sets errno and fails, or hands the call to the real function. A case therefore consists of the
 * faults, a tree before, one operation, the expected error and the tree after.
 */
#include "ops/fsops.h"

#include "opstest.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace
{

// What the replaced calls do; 0 everywhere means the real call.
struct CFaults
{
    // The cases fill these fields with designated initializers, which C++ requires in declaration
    // order, so reordering the fields breaks the table below.
    int nNoReplaceErrno = 0; // renameat2 with RENAME_NOREPLACE fails with this
    // Picks out one step of an operation that renames several times, so that earlier and later
    // renames still work.
    int nFailRenameCall = 0; // this renameat2 call (1-based) fails with nFailRenameErrno
    int nFailRenameErrno = 0;
    // Shared by both link calls, so a case need not know which of them an operation uses.
    int nLinkErrno = 0; // link and linkat
    int nUnlinkErrno = 0;
    int nTmpFileErrno = 0; // open with O_TMPFILE
    int nCopyRange = 0;    // 1: copy_file_range returns 0; otherwise it fails with this
    // A running counter and not a setting; cases leave it at 0.
    int nRenameCalls = 0;
};
CFaults g_faults;

int FakeRenameat2(int nFrom, const char* pszFrom, int nTo, const char* pszTo, unsigned nFlags)
{
    // The counter goes up before the comparison, so the first call is number 1 and a setting of 0
    // matches no call. With nFailRenameCall = 2 the first call passes, the second fails and a
    // third, which puts the entry back, passes again.
    if (++g_faults.nRenameCalls == g_faults.nFailRenameCall)
    {
        errno = g_faults.nFailRenameErrno;
        return -1;
    }
    // Calls without the flag go on to the real function, as on a file system that knows renameat2
    // but not this flag. A fallback that renames plainly can still finish.
    if ((nFlags & RENAME_NOREPLACE) && g_faults.nNoReplaceErrno)
    {
        errno = g_faults.nNoReplaceErrno;
        return -1;
    }
    return fsops::RealSysCalls().m_pfnRenameat2(nFrom, pszFrom, nTo, pszTo, nFlags);
}

int FakeLink(const char* pszFrom, const char* pszTo)
{
    if (g_faults.nLinkErrno)
    {
        errno = g_faults.nLinkErrno;
        return -1;
    }
    return fsops::RealSysCalls().m_pfnLink(pszFrom, pszTo);
}

int FakeLinkat(int nFrom, const char* pszFrom, int nTo, const char* pszTo, int nFlags)
{
    if (g_faults.nLinkErrno)
    {
        errno = g_faults.nLinkErrno;
        return -1;
    }
    return fsops::RealSysCalls().m_pfnLinkat(nFrom, pszFrom, nTo, pszTo, nFlags);
}

int FakeUnlink(const char* pszPath)
{
    if (g_faults.nUnlinkErrno)
    {
        errno = g_faults.nUnlinkErrno;
        return -1;
    }
    return fsops::RealSysCalls().m_pfnUnlink(pszPath);
}

int FakeOpen(const char* pszPath, int nFlags, mode_t nMode)
{
    // O_TMPFILE is made of several bits and includes O_DIRECTORY, so the whole mask has to match.
    // Testing for any common bit would also fail a plain open of a folder.
    if ((nFlags & O_TMPFILE) == O_TMPFILE && g_faults.nTmpFileErrno)
    {
        errno = g_faults.nTmpFileErrno;
        return -1;
    }
    return fsops::RealSysCalls().m_pfnOpen(pszPath, nFlags, nMode);
}

ssize_t FakeCopyFileRange(int nIn, off_t* pIn, int nOut, off_t* pOut, size_t nLen, unsigned nFlags)
{
    // A return of 0 with errno untouched looks like the end of the file although nothing was
    // copied. Because 1 selects this answer, the errno with the value 1, EPERM, can't be injected
    // here.
    if (g_faults.nCopyRange == 1)
        return 0;
    if (g_faults.nCopyRange)
    {
        errno = g_faults.nCopyRange;
        return -1;
    }
    return fsops::RealSysCalls().m_pfnCopyFileRange(nIn, pIn, nOut, pOut, nLen, nFlags);
}

struct CFallbackCase
{
    const char* pszName;
    CFaults faults;
    Tree before; // relative path -> content, "<dir>" for a folder
    // Takes the folder as an argument because the table is built before the temporary folder of a
    // test exists.
    std::function<int(const CTempDir&)> fnOperation;
    int nError;
    // Compared as a whole, so a leftover that Snapshot lists fails the case just as a missing
    // entry does.
    Tree after;
};

// GoogleTest finds this overload by argument lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const CFallbackCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class FsOpsFallback : public ::testing::TestWithParam<CFallbackCase>
{
protected:
    void SetUp() override
    {
        // A fresh copy for every case also sets nRenameCalls back to 0; otherwise the count of an
        // earlier case would shift which call fails.
        g_faults = GetParam().faults;
        // The entries are matched by position, so their order has to follow the members of the
        // table. Plain rename stays real, which leaves a way to move an entry when both renameat2
        // with the flag and link are refused.
        fsops::SysCalls() = {FakeRenameat2,    fsops::RealSysCalls().m_pfnRename,
                             FakeLink,         FakeLinkat,
                             FakeUnlink,       FakeOpen,
                             FakeCopyFileRange};
    }
    // The table outlives the test, so without this the fakes would stay in place for other tests
    // in the same process.
    void TearDown() override { fsops::SysCalls() = fsops::RealSysCalls(); }
};

TEST_P(FsOpsFallback, LosesNothingAndReportsTheError)
{
    const CFallbackCase& c = GetParam();
    CTempDir dir;
    // The tree is made before the operation, and an incomplete one ends the test here, since the
    // results would mean nothing.
    ASSERT_TRUE(MakeTree(dir.Path(), c.before));
    EXPECT_EQ(c.fnOperation(dir), c.nError) << fsops::FormatSystemError(c.nError);
    // Checked after a failure too: an operation that reports an error must still leave the
    // expected tree.
    EXPECT_EQ(Snapshot(dir.Path()), c.after);
}

// Long content makes a copy that stops early visible as a difference in the snapshot.
const std::string kBig(400000, 'b');

auto Move(const char* pszFrom, const char* pszTo)
{
    // The lambda copies the two pointers and not the text, so the arguments have to outlive it;
    // string literals do.
    return [=](const CTempDir& dir) { return fsops::MoveEntry(dir / pszFrom, dir / pszTo); };
}
auto Copy(const char* pszFrom, const char* pszTo, bool bOverwrite)
{
    return [=](const CTempDir& dir)
    { return fsops::CopyInto(dir / pszFrom, dir / pszTo, bOverwrite); };
}

// Move cases refuse RENAME_NOREPLACE, then link as well, and expect an existing target to survive
// with EEXIST. When unlink fails after the link, "a" and "b" both remain and EACCES is returned: a
// doubled name loses no data. Copy cases refuse the unnamed temporary file with different errors
// and expect the same result by way of a named one. EACCES from the link is passed on, whereas
// EPERM together with a refused O_TMPFILE still ends in a copy. EIO from copy_file_range has to
// leave the old "b" untouched, while 0 and EXDEV lead to reading and writing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FsOpsFallback,
    ::testing::Values(CFallbackCase {"NoReplaceRefusedFileGoesByLinkAndUnlink",
                                     {.nNoReplaceErrno = EINVAL},
                                     {{"a", "A"}},
                                     Move("a", "b"),
                                     0,
                                     {{"b", "A"}}},
                      CFallbackCase {"NoReplaceRefusedFileKeepsAnExistingTarget",
                                     {.nNoReplaceErrno = EINVAL},
                                     {{"a", "A"}, {"b", "B"}},
                                     Move("a", "b"),
                                     EEXIST,
                                     {{"a", "A"}, {"b", "B"}}},
                      CFallbackCase {"NoReplaceRefusedFolderIsRenamedAfterACheck",
                                     {.nNoReplaceErrno = EINVAL},
                                     {{"d", "<dir>"}, {"d/x", "X"}},
                                     Move("d", "e"),
                                     0,
                                     {{"e", "<dir>"}, {"e/x", "X"}}},
                      CFallbackCase {"NoReplaceRefusedFolderKeepsAnExistingTarget",
                                     {.nNoReplaceErrno = ENOSYS},
                                     {{"d", "<dir>"}, {"e", "<dir>"}, {"e/y", "Y"}},
                                     Move("d", "e"),
                                     EEXIST,
                                     {{"d", "<dir>"}, {"e", "<dir>"}, {"e/y", "Y"}}},
                      CFallbackCase {"LinkRefusedFileIsRenamedAfterACheck",
                                     {.nNoReplaceErrno = EINVAL, .nLinkErrno = EPERM},
                                     {{"a", "A"}},
                                     Move("a", "b"),
                                     0,
                                     {{"b", "A"}}},
                      CFallbackCase {"LinkRefusedKeepsAnExistingTarget",
                                     {.nNoReplaceErrno = EINVAL, .nLinkErrno = EPERM},
                                     {{"a", "A"}, {"b", "B"}},
                                     Move("a", "b"),
                                     EEXIST,
                                     {{"a", "A"}, {"b", "B"}}},
                      CFallbackCase {"UnlinkFailingAfterTheLinkKeepsTheSource",
                                     {.nNoReplaceErrno = EINVAL, .nUnlinkErrno = EACCES},
                                     {{"a", "A"}},
                                     Move("a", "b"),
                                     EACCES,
                                     {{"a", "A"}, {"b", "A"}}},
                      CFallbackCase {"CaseOnlySecondStepFailingPutsTheEntryBack",
                                     {.nFailRenameCall = 2, .nFailRenameErrno = EIO},
                                     {{"a", "A"}},
                                     [](const CTempDir& dir)
                                     { return fsops::MoveEntry(dir / "a", dir.Path() + "/./a"); },
                                     EIO,
                                     {{"a", "A"}}},
                      CFallbackCase {"TmpFileRefusedCopiesThroughANamedTemporary",
                                     {.nTmpFileErrno = EOPNOTSUPP},
                                     {{"a", kBig}},
                                     Copy("a", "b", false),
                                     0,
                                     {{"a", kBig}, {"b", kBig}}},
                      CFallbackCase {"TmpFileRefusedOverwriteReplacesTheTarget",
                                     {.nTmpFileErrno = EISDIR},
                                     {{"a", "new"}, {"b", "old"}},
                                     Copy("a", "b", true),
                                     0,
                                     {{"a", "new"}, {"b", "new"}}},
                      CFallbackCase {"TmpFileRefusedKeepsAnExistingTarget",
                                     {.nTmpFileErrno = EINVAL},
                                     {{"a", "new"}, {"b", "old"}},
                                     Copy("a", "b", false),
                                     EEXIST,
                                     {{"a", "new"}, {"b", "old"}}},
                      CFallbackCase {"TmpFileAndLinkRefusedStillCopy",
                                     {.nLinkErrno = EPERM, .nTmpFileErrno = EOPNOTSUPP},
                                     {{"a", "A"}},
                                     Copy("a", "b", false),
                                     0,
                                     {{"a", "A"}, {"b", "A"}}},
                      CFallbackCase {"LinkOfTheUnnamedCopyRefusedFailsWithNothingLeft",
                                     {.nLinkErrno = EACCES},
                                     {{"a", "A"}},
                                     Copy("a", "b", false),
                                     EACCES,
                                     {{"a", "A"}}},
                      CFallbackCase {"CopyRangeAnsweringNothingReadsAndWrites",
                                     {.nCopyRange = 1},
                                     {{"a", kBig}},
                                     Copy("a", "b", false),
                                     0,
                                     {{"a", kBig}, {"b", kBig}}},
                      CFallbackCase {"CopyRangeAcrossDevicesReadsAndWrites",
                                     {.nCopyRange = EXDEV},
                                     {{"a", kBig}},
                                     Copy("a", "b", true),
                                     0,
                                     {{"a", kBig}, {"b", kBig}}},
                      CFallbackCase {"CopyRangeFailingLeavesNoTargetAndNoTemporary",
                                     {.nTmpFileErrno = EOPNOTSUPP, .nCopyRange = EIO},
                                     {{"a", "A"}, {"b", "old"}},
                                     Copy("a", "b", true),
                                     EIO,
                                     {{"a", "A"}, {"b", "old"}}}),
    [](const ::testing::TestParamInfo<CFallbackCase>& info)
    { return std::string(info.param.pszName); });

} // namespace
