/*
 * Checks how a mount table is read from mountinfo text and how sub-folders are listed with that
 * table at hand. The tables are parsed from strings, so the kinds of mount do not depend on what
 * the machine has mounted. The listing test builds a real temporary tree and declares one of its
 * folders a network mount.
 */
#include "filelist/mounts.h"
#include "filelist/subfolders.h"

#include "test_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Shaped like /proc/self/mountinfo: optional fields before "-", octal escapes in points.
constexpr const char* kMountInfo =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "30 22 0:40 / /home/me/Net rw shared:7 master:2 - nfs4 srv:/export rw\n"
    "31 22 0:41 / /home/me/Box rw - fuse.sshfs me@box: rw\n"
    "32 22 8:17 / /media/me/STICK rw - vfat /dev/sdb1 rw\n"
    "33 22 8:33 / /media/me/Fixed\\040Fat rw - vfat /dev/sdc1 rw\n"
    "34 22 11:0 / /media/me/CD rw - iso9660 /dev/sr0 ro\n"
    "35 30 8:2 / /home/me/Net/local rw - ext4 /dev/sda2 rw\n"
    "broken line\n";

CMountTable Table()
{
    // The callback receives the device number from the third column and says whether that device
    // is removable. It says yes for the stick alone, so the CD has to get its Removable kind
    // without it.
    return CMountTable::Parse(kMountInfo,
                              [](const std::string& strDevice) { return strDevice == "8:17"; });
}
} // namespace

TEST(MountTableTest, KindOfTheLongestMountAbovePath)
{
    // "/home/me/Net/local/x" lies below "/", "/home/me/Net" and "/home/me/Net/local". The last is
    // the longest, so its ext4 decides and the answer is Fixed despite the share in between.
    const CMountTable table = Table();
    struct
    {
        const char* pszPath;
        EMountKind kind;
    } const cases[] = {
        {"/", EMountKind::Fixed},
        {"/home/me", EMountKind::Fixed},
        {"/home/me/Net", EMountKind::Network},
        {"/home/me/Net/deep/er", EMountKind::Network},
        {"/home/me/Network", EMountKind::Fixed}, // a name that only begins like the mount
        {"/home/me/Net/local/x", EMountKind::Fixed},
        {"/home/me/Box/a", EMountKind::Network},
        {"/media/me/STICK/DCIM", EMountKind::Removable},
        {"/media/me/Fixed Fat", EMountKind::Fixed}, // vfat on a device that is not removable
        {"/media/me/CD", EMountKind::Removable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.KindOf(c.pszPath), c.kind) << c.pszPath;
    // Seven of the eight lines are mounts; the malformed last one is dropped without losing the
    // others.
    ASSERT_EQ(table.Mounts().size(), 7u);
    // The lookup uses a plain space, so the \040 in the table must have been decoded. MountAt
    // wants the exact mount point, unlike KindOf, which also answers for paths below it.
    ASSERT_NE(table.MountAt("/media/me/Fixed Fat"), nullptr);
    EXPECT_EQ(table.MountAt("/media/me/Fixed Fat")->m_strFsType, "vfat");
    EXPECT_EQ(table.MountAt("/media/me"), nullptr);
}

TEST(SubFoldersTest, FoldersAndLinksToThemSortedWithMountsMarked)
{
    CTempTree tree;
    // "C/deeper" is the one nested entry, so C is the local folder that must report sub-folders.
    for (const char* pszName : {"b", "A", ".hidden", "item10", "item9", "C/deeper"})
        tree.Folder(pszName);
    tree.File("file.txt");
    tree.Link("to-b", "b");
    tree.Link("to-file", "file.txt");
    tree.Link("dangling", "nowhere");
    // item9 is an ordinary local folder; this line alone makes it count as an nfs share.
    const std::string strMounts = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                  "2 1 0:9 / " +
                                  tree.Path("item9") + " rw - nfs srv:/x rw\n";
    const CMountTable mounts = CMountTable::Parse(strMounts, nullptr);

    std::vector<CSubFolder> vecFolders;
    ASSERT_TRUE(ListSubFolders(tree.Root(), mounts, vecFolders));
    std::vector<std::string> vecNames;
    for (const CSubFolder& sub : vecFolders)
        vecNames.push_back(sub.m_strName);
    // Number-aware: the companion library sits beside the test.
    EXPECT_EQ(vecNames,
              (std::vector<std::string> {".hidden", "A", "b", "C", "item9", "item10", "to-b"}));
    // The indexes follow the sorted order checked above: 0 is .hidden, 2 is b, 3 is C, 4 is item9
    // and 6 is to-b.
    EXPECT_TRUE(vecFolders[0].m_bHidden);
    EXPECT_TRUE(vecFolders[6].m_bLink);
    EXPECT_EQ(vecFolders[4].m_mountKind, EMountKind::Network);
    EXPECT_TRUE(vecFolders[4].m_bHasSubFolders); // a share is never looked into
    EXPECT_TRUE(vecFolders[3].m_bHasSubFolders);
    struct stat st;
    ASSERT_EQ(stat(tree.Path("b").c_str(), &st), 0);
    // An empty folder has two links there: its entry in the parent and its own ".". Some file
    // systems, such as btrfs, report 1 for folders, and then the check does not apply.
    if (st.st_nlink == 2) // the file system counts sub-folders in the link count
    {
        EXPECT_FALSE(vecFolders[2].m_bHasSubFolders);
    }

    // The vector still holds the earlier result, so this shows that a failed listing empties it.
    EXPECT_FALSE(ListSubFolders(tree.Path("nosuch"), mounts, vecFolders));
    EXPECT_TRUE(vecFolders.empty());
}
