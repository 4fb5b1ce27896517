/*
 * Exercises the file operations against a real temporary folder, with no faked system calls. The
 * first tests move, copy and remove entries, then compare error codes and a snapshot of the
 * folder, so that a stray temporary or a lost file shows up. The second part covers the identity
 * of an entry: its text form is parsed and written back, and identities read from disk are
 * compared after an edit, a rename and a simulated rebirth.
 */
#include "ops/fsops.h"

#include "opstest.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

TEST(FsOps, MoveNeverReplacesAnExistingFileOrFolder)
{
    CTempDir dir;
    WriteFile(dir / "a", "A");
    WriteFile(dir / "b", "B");
    ::mkdir((dir / "d").c_str(), 0755);
    ::mkdir((dir / "e").c_str(), 0755);
    EXPECT_EQ(fsops::MoveEntry(dir / "a", dir / "b"), EEXIST);
    // Plain rename would silently replace the empty folder "e", so this succeeds only if the move
    // asks for no replacement.
    EXPECT_EQ(fsops::MoveEntry(dir / "d", dir / "e"), EEXIST);
    EXPECT_EQ(fsops::MoveEntry(dir / "a", dir / "d"), EEXIST);
    EXPECT_EQ(Snapshot(dir.Path()), (std::map<std::string, std::string> {
                                        {"a", "A"}, {"b", "B"}, {"d", "<dir>"}, {"e", "<dir>"}}));
    EXPECT_TRUE(fsops::IsAlreadyExists(EEXIST));
    // Renaming onto a folder with content can report ENOTEMPTY instead of EEXIST, and both mean
    // that the target is taken.
    EXPECT_TRUE(fsops::IsAlreadyExists(ENOTEMPTY));
    EXPECT_FALSE(fsops::IsAlreadyExists(ENOENT));
}

TEST(FsOps, SameEntryUnderAnotherNameGoesThroughATemporary)
{
    CTempDir dir;
    WriteFile(dir / "a", "A");
    // "./a" is "a" itself, as "A" is "a" on a case-folding file system.
    EXPECT_EQ(fsops::MoveEntry(dir / "a", dir.Path() + "/./a"), 0);
    EXPECT_EQ(Snapshot(dir.Path()), (std::map<std::string, std::string> {{"a", "A"}}));
}

TEST(FsOps, HardLinkTargetFailsAndTheFirstStepIsUndone)
{
    CTempDir dir;
    WriteFile(dir / "a", "A");
    ASSERT_EQ(::link((dir / "a").c_str(), (dir / "b").c_str()), 0);
    // Both names share one inode, which looks like a change of case. But "b" is still there once
    // "a" has been moved aside, so the move has to fail and give "a" its name back. Plain rename
    // would report success and do nothing.
    EXPECT_EQ(fsops::MoveEntry(dir / "a", dir / "b"), EEXIST);
    EXPECT_EQ(Snapshot(dir.Path()), (std::map<std::string, std::string> {{"a", "A"}, {"b", "A"}}));
}

TEST(FsOps, MoveAcrossFileSystemsFailsWithoutCopying)
{
    CTempDir dir;
    // The test needs two devices, and with just one the move would simply succeed, so it is
    // skipped.
    struct stat stTmp, stShm;
    if (::stat("/dev/shm", &stShm) != 0 || ::stat(dir.Path().c_str(), &stTmp) != 0 ||
        stTmp.st_dev == stShm.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    WriteFile(dir / "a", "A");
    // The process id keeps test runs at the same time from sharing a target.
    const std::string strTarget = "/dev/shm/moxtane-ops-" + std::to_string(::getpid());
    EXPECT_EQ(fsops::MoveEntry(dir / "a", strTarget), EXDEV);
    EXPECT_FALSE(PathExists(strTarget));
    EXPECT_EQ(ReadFile(dir / "a"), "A");
    // The text is the C library's English wording for EXDEV.
    EXPECT_EQ(fsops::FormatSystemError(EXDEV), "Invalid cross-device link");
}

TEST(FsOps, CopyKeepsContentModeAndTimeAndLeavesNoTemporary)
{
    // Two folders, so the snapshot of the target folder holds the copy and nothing of the source.
    CTempDir src, dst;
    const std::string strContent(300000, 'x');
    WriteFile(src / "a", strContent);
    ::chmod((src / "a").c_str(), 0640);
    // The first entry is the access time, the second the modification time. They are set after the
    // content is written, since writing would change them. The 500 nanoseconds show whether the
    // part below a second is carried over.
    const struct timespec times[2] = {{1000000000, 0}, {1100000000, 500}};
    ::utimensat(AT_FDCWD, (src / "a").c_str(), times, 0);

    ASSERT_EQ(fsops::CopyInto(src / "a", dst / "b", false), 0);
    struct stat st;
    ASSERT_EQ(::stat((dst / "b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1100000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 500);
    EXPECT_EQ(ReadFile(src / "a"), strContent);
    EXPECT_EQ(Snapshot(dst.Path()), (std::map<std::string, std::string> {{"b", strContent}}));
}

TEST(FsOps, CopyOntoAnExistingTargetFailsOrReplacesAsAsked)
{
    CTempDir dir;
    WriteFile(dir / "a", "new");
    WriteFile(dir / "b", "old");
    EXPECT_EQ(fsops::CopyInto(dir / "a", dir / "b", false), EEXIST);
    EXPECT_EQ(Snapshot(dir.Path()),
              (std::map<std::string, std::string> {{"a", "new"}, {"b", "old"}}));
    EXPECT_EQ(fsops::CopyInto(dir / "a", dir / "b", true), 0);
    EXPECT_EQ(Snapshot(dir.Path()),
              (std::map<std::string, std::string> {{"a", "new"}, {"b", "new"}}));

    ::mkdir((dir / "d").c_str(), 0755);
    // Overwriting applies to files: a folder as target is refused even with true, and so is a
    // folder as source.
    EXPECT_EQ(fsops::CopyInto(dir / "a", dir / "d", true), EISDIR);
    EXPECT_EQ(fsops::CopyInto(dir / "d", dir / "e", false), EISDIR);
    // The missing parent isn't created, as the snapshot below confirms.
    EXPECT_EQ(fsops::CopyInto(dir / "a", dir / "gone/a", false), ENOENT);
    EXPECT_EQ(Snapshot(dir.Path()),
              (std::map<std::string, std::string> {{"a", "new"}, {"b", "new"}, {"d", "<dir>"}}));
}

TEST(FsOps, RemoveFileNeverRemovesAFolder)
{
    CTempDir dir;
    ::mkdir((dir / "d").c_str(), 0755);
    fsops::RemoveFile(dir / "d");
    EXPECT_TRUE(PathExists(dir / "d"));
}

} // namespace

namespace
{

struct CIdentityText
{
    const char* pszText;
    // When false, the fields below are not looked at.
    bool bOk;
    unsigned long long nDevice = 0, nInode = 0;
    bool bBirth = false;
    long long nBirthSec = 0;
    // Left false for the old forms, which parse but are not expected to come back as the same
    // text.
    bool bWrittenSo = false; // IdentityText gives the text back
};

class IdentityText : public ::testing::TestWithParam<CIdentityText>
{
};

TEST_P(IdentityText, ReadsTheFormsOfNowAndOfOld)
{
    const CIdentityText& c = GetParam();
    fsops::CEntryIdentity id;
    ASSERT_EQ(fsops::ParseIdentityText(c.pszText, id), c.bOk);
    // A rejected text promises nothing about the contents of id.
    if (!c.bOk)
        return;
    EXPECT_TRUE(id.m_bKnown);
    EXPECT_EQ(id.m_nDevice, c.nDevice);
    EXPECT_EQ(id.m_nInode, c.nInode);
    EXPECT_EQ(id.m_bBirth, c.bBirth);
    EXPECT_EQ(id.m_nBirthSec, c.nBirthSec);
    if (c.bWrittenSo)
    {
        // This round trip is also what checks the nanoseconds, such as 000000042, as no field
        // comparison covers them.
        EXPECT_EQ(fsops::IdentityText(id), c.pszText);
    }
}

// The rejected texts each break one rule: a missing part, a trailing character, a negative device
// or a birth time without a fraction. 1000000000 is one more than the largest nanosecond value,
// 999999999.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityText,
    ::testing::Values(CIdentityText {"66305:1234", true, 66305, 1234, false, 0, true},
                      CIdentityText {"66305:1234@1700000000.000000042", true, 66305, 1234, true,
                                     1700000000, true},
                      // Journals of old: size and modification time, read but not compared.
                      CIdentityText {"66305:1234:5:1700000000.5", true, 66305, 1234, false, 0},
                      CIdentityText {"66305:1234:5:-3.5", true, 66305, 1234, false, 0},
                      CIdentityText {"66305", false}, CIdentityText {"66305:", false},
                      CIdentityText {"66305:12x", false}, CIdentityText {"-1:2", false},
                      CIdentityText {"1:2@3", false}, CIdentityText {"1:2@3.1000000000", false},
                      CIdentityText {"1:2:3", false}, CIdentityText {"1:2:3:4.5 ", false}));

TEST(FsOps, AnEditKeepsTheIdentityAndANewFileDoesNot)
{
    CTempDir dir;
    WriteFile(dir / "a", "A");
    const fsops::CEntryIdentity before = fsops::ReadIdentity(dir / "a");
    ASSERT_TRUE(before.m_bKnown);
    // Appending keeps the inode, and the stream closes at the end of the statement, before the
    // rename.
    std::ofstream(dir / "a", std::ios::app) << " and more";
    ASSERT_EQ(::rename((dir / "a").c_str(), (dir / "b").c_str()), 0);
    EXPECT_TRUE(fsops::IsSameIdentity(before, fsops::ReadIdentity(dir / "b")));

    // "b" still exists here, so the new file can't be given its inode.
    WriteFile(dir / "c", "C");
    EXPECT_FALSE(fsops::IsSameIdentity(before, fsops::ReadIdentity(dir / "c")));
    EXPECT_FALSE(fsops::IsSameIdentity(before, fsops::ReadIdentity(dir / "missing")));
    // The same inode born again is another entry.
    fsops::CEntryIdentity reborn = fsops::ReadIdentity(dir / "b");
    // Set by hand on both sides because not every file system reports a birth time. The inodes
    // agree, so the one second between them has to decide.
    reborn.m_bBirth = true;
    reborn.m_nBirthSec = before.m_nBirthSec + 1;
    fsops::CEntryIdentity recorded = before;
    recorded.m_bBirth = true;
    EXPECT_FALSE(fsops::IsSameIdentity(recorded, reborn));
}

} // namespace
