/*
 * Checks which file names are accepted under the Posix and the FAT-like rules, and how a rule set
 * is chosen from a file system type or a folder. The same names run through both rule sets, which
 * shows that FAT-like refuses the Posix cases plus a set of punctuation characters. The refusal
 * messages are compared word for word.
 */
#include "engine/namerules.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct RuleRow
{
    const char* pszWhy;
    // A std::string with an explicit length keeps an embedded NUL; a plain literal would end at
    // "a".
    std::string strName;
    bool bPosix; // allowed on a Linux file system
    bool bFat;   // allowed on a FAT-like one
};

// The length limit counts bytes, not characters: 255 pass and 256 fail. Only the exact names "."
// and ".." are reserved, so "..." and ".profile" pass, and bytes that are not valid UTF-8 are
// accepted.
const RuleRow kRuleRows[] = {
    {"plain", "photo.jpg", true, true},
    {"empty", "", false, false},
    {"dot", ".", false, false},
    {"dot-dot", "..", false, false},
    {"three-dots", "...", true, true},
    {"hidden", ".profile", true, true},
    {"slash", "a/b", false, false},
    {"nul", std::string("a\0b", 3), false, false},
    {"255-bytes", std::string(255, 'x'), true, true},
    {"256-bytes", std::string(256, 'x'), false, false},
    {"255-bytes-of-two-byte-characters", std::string(254, 'x') + "\xC3", true, true},
    {"colon", "AC:DC - Thunder.mp3", true, false},
    {"backslash", "a\\b", true, false},
    {"star", "a*", true, false},
    {"question", "a?", true, false},
    {"quote", "say \"hi\"", true, false},
    {"angles", "<a>", true, false},
    {"bar", "a|b", true, false},
    {"stray-byte", "\xFF\xFE", true, true},
    {"other-symbols", "~$%&#@!;,=+[]{}'", true, true},
};

class NameRules : public ::testing::TestWithParam<RuleRow>
{
};

TEST_P(NameRules, Row)
{
    EXPECT_EQ(IsNameAllowed(GetParam().strName, ENameRules::Posix), GetParam().bPosix);
    EXPECT_EQ(IsNameAllowed(GetParam().strName, ENameRules::FatLike), GetParam().bFat);
}

INSTANTIATE_TEST_SUITE_P(NameRules, NameRules, ::testing::ValuesIn(kRuleRows),
                         [](const auto& info)
                         {
                             // GoogleTest allows only letters, digits and underscores in parameter
                             // names, so "dot-dot" becomes "dot_dot". The results must stay unique
                             // within the table.
                             std::string strName = info.param.pszWhy;
                             for (char& c : strName)
                                 c = c == '-' ? '_' : c;
                             return strName;
                         });

TEST(NameRules, FileSystemTypes)
{
    for (const char* pszType : {"vfat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk", "cifs",
                                "smb3", "fuse.exfat", "fuse.ntfs-3g"})
        EXPECT_EQ(NameRulesOfFsType(pszType), ENameRules::FatLike) << pszType;
    // For FUSE the part after the dot decides: fuse.sshfs is Posix while fuse.exfat above is
    // FAT-like. Unlisted or empty types fall back to Posix.
    for (const char* pszType :
         {"ext4", "btrfs", "xfs", "tmpfs", "fuse", "fuse.sshfs", "overlay", ""})
        EXPECT_EQ(NameRulesOfFsType(pszType), ENameRules::Posix) << pszType;
}

TEST(NameRules, LinuxFoldersAndPathsThatCannotBeExamined)
{
    EXPECT_EQ(NameRulesOfFolder("/proc"), ENameRules::Posix);
    EXPECT_EQ(NameRulesOfFolder("/dev/shm"), ENameRules::Posix) << "tmpfs";
    EXPECT_EQ(NameRulesOfFolder("/no/such/folder"), ENameRules::Posix);
}

TEST(NameRules, MessagesNameWhatTheRulesRefuse)
{
    EXPECT_EQ(InvalidNamesMessage(ENameRules::Posix),
              "One or more new names cannot be used on this file system: they contain \"/\", are "
              "empty, are \".\" or \"..\", or are longer than 255 bytes.");
    EXPECT_EQ(InvalidNamesMessage(ENameRules::FatLike),
              "One or more new names cannot be used on this file system: they are empty, are "
              "\".\" or \"..\", are longer than 255 bytes, or contain one of these characters: "
              "/:*\\?\"<>|");
}
} // namespace
