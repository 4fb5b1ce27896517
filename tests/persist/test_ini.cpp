/*
 * Runs CIniDocument over two tables, one of lookups and one of writes, then CIniFile and
 * WriteFileAtomic on real files in a temporary directory. Each table row becomes a separate
 * parameterised test, and both table tests also compare the serialised text, so a change to an
 * untouched byte fails. The file tests call SetFile first, read or write in memory, and those that
 * save then look at the disk itself: contents, permission bits, links or leftover directory
 * entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "persist/ini.h"
#include "tempdir.h"
#include "tests/common/rowname.h"

namespace
{

struct SReadCase
{
    const char* m_pszName;
    std::string m_strText;
    const char* m_pszSection;
    const char* m_pszKey;
    // std::nullopt means the key was not found, a different result from a key that is there with
    // an empty value.
    std::optional<std::string> m_expected;
};

// Longer than the 259 characters a read returns. It has to stay above kReadCases, whose
// initialiser uses it: both are built at start-up in the order they are defined.
const std::string k300(300, 'x');

// In value/cut-after-unquoting the stored value is 302 characters with its quotes. Cutting first
// would leave the opening quote and 258 x's; unquoting first gives the expected 259. The NUL row
// passes a length of 10 because a std::string built from a bare literal would end at the NUL. The
// literals with \xFF are split because the hex escape would otherwise take the following b as
// another digit.
const SReadCase kReadCases[] = {
    {"names/case-ignored", "[Auto Date]\nSEPARATOR=-\n", "auto date", "Separator", "-"},
    {"names/trimmed", "  [ Case ]  \n  Change  =  2  \n", "Case", "Change", "2"},
    {"names/non-ascii-exact", "[\xC3\xA9]\nk=1\n", "\xC3\x89", "k", std::nullopt},
    {"value/trimmed", "[s]\nk=\t a b \t\n", "s", "k", "a b"},
    {"value/one-pair-of-quotes", "[s]\nk=\"\"a\"\"\n", "s", "k", "\"a\""},
    {"value/quoted-space", "[s]\nk=\" \"\n", "s", "k", " "},
    {"value/lone-quote-kept", "[s]\nk=\"a\n", "s", "k", "\"a"},
    {"value/equals-in-value", "[s]\nk=a=b\n", "s", "k", "a=b"},
    {"value/cut-to-259", "[s]\nk=" + k300 + "\n", "s", "k", std::string(259, 'x')},
    {"value/cut-after-unquoting", "[s]\nk=\"" + k300 + "\"\n", "s", "k", std::string(259, 'x')},
    {"value/empty", "[s]\nk=\n", "s", "k", ""},
    {"lookup/missing-key", "[s]\nk=1\n", "s", "j", std::nullopt},
    {"lookup/missing-section", "[s]\nk=1\n", "t", "k", std::nullopt},
    {"lookup/key-of-next-section", "[s]\n[t]\nk=1\n", "s", "k", std::nullopt},
    {"lookup/before-first-section", "k=1\n[s]\n", "s", "k", std::nullopt},
    {"lookup/first-duplicate-key", "[s]\nk=1\nK=2\n", "s", "k", "1"},
    {"lookup/first-duplicate-section", "[s]\n[S]\nk=2\n", "s", "k", std::nullopt},
    {"lookup/line-without-equals", "[s]\nk\nk=3\n", "s", "k", "3"},
    {"lookup/unclosed-header-is-no-section", "[s]\n[t\nk=1\n", "s", "k", "1"},
    {"endings/crlf", "[s]\r\nk=1\r\n", "s", "k", "1"},
    {"endings/last-line-unterminated", "[s]\nk=1", "s", "k", "1"},
    {"endings/bom", "\xEF\xBB\xBF[s]\nk=1\n", "s", "k", "1"},
    // A read returns a C string; a NUL kept in a prefix went into every new name.
    {"bytes/cut-at-nul",
     std::string("[s]\nk=a\0\xFF"
                 "b\n",
                 10),
     "s", "k", "a"},
    {"bytes/high",
     "[s]\nk=a\xFF"
     "b\n",
     "s", "k",
     "a\xFF"
     "b"},
};

class IniRead : public testing::TestWithParam<SReadCase>
{
};

TEST_P(IniRead, GetValue)
{
    const SReadCase& c = GetParam();
    CIniDocument document;
    document.Parse(c.m_strText);
    EXPECT_EQ(document.GetValue(c.m_pszSection, c.m_pszKey), c.m_expected);
    // Reading must not tidy the text: "  Change  =  2  " gives "2", yet the line has to come back
    // with its spacing and ending as parsed.
    EXPECT_EQ(document.Serialize(), c.m_strText);
}

// gtest requires parameter names to be unique within a suite, so two rows of one table must not
// end up with the same name.
INSTANTIATE_TEST_SUITE_P(Cases, IniRead, testing::ValuesIn(kReadCases), CRowNameOf());

struct SWriteCase
{
    const char* m_pszName;
    std::string m_strText;
    const char* m_pszSection;
    const char* m_pszKey;
    std::string m_strValue;
    std::string m_strExpected; // equal to m_strText when the write must be refused
};

// Replacing keeps the line up to and including the equals sign, so " Key = old " becomes " Key
// =new". A new key goes right after the last key of its section, ahead of the blank lines and
// comments that follow. An unterminated last line gets its ending before anything is added.
// Written out, the refused value "2\n[b]" would open a section of its own.
const SWriteCase kWriteCases[] = {
    {"replace/keeps-key-spelling-and-ending", "; top\r\n[S]\r\n Key = old \r\nz=1\r\n", "s", "key",
     "new", "; top\r\n[S]\r\n Key =new\r\nz=1\r\n"},
    {"append/after-last-key-of-section", "[a]\nx=1\n\n; about b\n[b]\ny=2\n", "A", "k", "v",
     "[a]\nx=1\nk=v\n\n; about b\n[b]\ny=2\n"},
    {"append/before-comment-in-section", "[a]\nx=1\n; note\n\n", "a", "k", "v",
     "[a]\nx=1\nk=v\n; note\n\n"},
    {"append/to-empty-section-unterminated", "[a]", "a", "k", "v", "[a]\nk=v\n"},
    {"append/section-at-end", "[a]\r\nx=1", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
    {"append/section-to-empty-text", "", "b", "k", "v", "[b]\nk=v\n"},
    {"append/lf-file-gets-lf", "[a]\nx=1\r\n", "b", "k", "v", "[a]\nx=1\r\n[b]\nk=v\n"},
    {"append/names-trimmed", "", " b ", " k ", " v ", "[b]\nk= v \n"},
    {"replace/first-of-duplicates", "[a]\nk=1\n[A]\nk=2\n", "a", "k", "3", "[a]\nk=3\n[A]\nk=2\n"},
    {"replace/bom-line", "\xEF\xBB\xBF[a]\nk=1\n", "a", "k", "2", "\xEF\xBB\xBF[a]\nk=2\n"},
    {"refuse/line-break-in-value", "[a]\nk=1\n", "a", "k", "2\n[b]", "[a]\nk=1\n"},
    {"refuse/cr-in-value", "[a]\nk=1\n", "a", "k", "2\r", "[a]\nk=1\n"},
    {"refuse/equals-in-key", "[a]\n", "a", "k=x", "v", "[a]\n"},
    {"refuse/key-opening-bracket", "[a]\n", "a", "[b]", "v", "[a]\n"},
    {"refuse/bracket-in-section", "", "a]b", "k", "v", ""},
    {"refuse/empty-key", "", "a", " ", "v", ""},
};

class IniWrite : public testing::TestWithParam<SWriteCase>
{
};

TEST_P(IniWrite, SetValue)
{
    const SWriteCase& c = GetParam();
    CIniDocument document;
    document.Parse(c.m_strText);
    // There is no separate flag for refusal, so a write that succeeds without changing the text
    // cannot be a row here: it would be taken for a refused one.
    const bool bRefused = c.m_strExpected == c.m_strText;
    EXPECT_EQ(document.SetValue(c.m_pszSection, c.m_pszKey, c.m_strValue), !bRefused);
    EXPECT_EQ(document.Serialize(), c.m_strExpected);
    if (!bRefused)
    {
        // A second document has only the text to go on, so the value must really be in it. The
        // expectation is normalised because " v " is written with its spaces and a read trims
        // them.
        CIniDocument reread;
        reread.Parse(document.Serialize());
        EXPECT_EQ(reread.GetValue(c.m_pszSection, c.m_pszKey),
                  CIniDocument::NormaliseValue(c.m_strValue));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IniWrite, testing::ValuesIn(kWriteCases), CRowNameOf());

TEST(IniFile, ReadStringDropsEveryQuoteAndReadIntConvertsLikeAtoi)
{
    CTempDir dir;
    PutFile(dir / "a.ini", "[s]\nq=\"a\"b\"c\"\nn=12abc\nm=  -7\nx=abc\nbig=99999999999\n");
    CIniFile ini;
    ini.SetFile(dir / "a.ini");
    // The outer pair of quotes goes as in any read, leaving a"b"c, and ReadString drops the inner
    // ones too. The next check shows that the default is stripped in the same way.
    EXPECT_EQ(ini.ReadString("s", "q", ""), "abc");
    EXPECT_EQ(ini.ReadString("s", "none", "d\"ef"), "def");
    EXPECT_EQ(ini.ReadInt("s", "n", 5), 12);
    EXPECT_EQ(ini.ReadInt("s", "m", 5), -7);
    // The default stands in for a missing key only; a value with no leading number converts to 0.
    EXPECT_EQ(ini.ReadInt("s", "x", 5), 0);
    EXPECT_EQ(ini.ReadInt("s", "none", 5), 5);
    // 99999999999 does not fit in 32 bits and is clamped instead of wrapping round.
    EXPECT_EQ(ini.ReadInt("s", "big", 5), INT32_MAX);
}

TEST(IniFile, MissingFileAndEmptyPathReadAsDefaults)
{
    CTempDir dir;
    for (const std::string& strFile : {dir / "none.ini", std::string()})
    {
        CIniFile ini;
        ini.SetFile(strFile);
        std::string strError;
        EXPECT_TRUE(ini.Load(&strError)) << strError;
        // Only a path that names no file counts as missing; an empty path does not, though both
        // load without error.
        EXPECT_EQ(ini.IsMissing(), !strFile.empty());
        EXPECT_EQ(ini.ReadString("s", "k", "dflt"), "dflt");
        EXPECT_EQ(ini.ReadInt("s", "k", 8), 8);
    }
}

TEST(IniFile, BatchOfWritesReachesDiskOnlyOnSave)
{
    CTempDir dir;
    const std::string strFile = dir / "a.ini";
    PutFile(strFile, "[s]\nk=1\n");
    ::chmod(strFile.c_str(), 0640);
    CIniFile ini;
    ini.SetFile(strFile);
    ASSERT_TRUE(ini.WriteString("s", "k", " two "));
    ASSERT_TRUE(ini.WriteInt("t", "n", -3));
    // Reads see the pending value at once, while the file still holds the old one until Save.
    EXPECT_EQ(ini.ReadString("s", "k", ""), " two ");
    EXPECT_EQ(GetFile(strFile), "[s]\nk=1\n");
    std::string strError;
    ASSERT_TRUE(ini.Save(&strError)) << strError;
    // SetValue on a document writes " v " bare, and a read would trim it. WriteString therefore
    // has to add quotes to keep the outer spaces.
    EXPECT_EQ(GetFile(strFile), "[s]\nk=\" two \"\n[t]\nn=-3\n");

    struct stat st;
    ASSERT_EQ(::stat(strFile.c_str(), &st), 0);
    // The mask drops the file type bits. The mode was set by chmod, so a replacement file has to
    // take it over from the old one.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Nothing but the file itself: the temporary was renamed, not left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(IniFile, NewFileTakesTheUmask)
{
    CTempDir dir;
    const std::string strFile = dir / "new.ini";
    // A file created with 0666 under this mask ends up as 0640, the mode checked below.
    const mode_t nOld = ::umask(027);
    CIniFile ini;
    ini.SetFile(strFile);
    ASSERT_TRUE(ini.WriteInt("s", "k", 1));
    std::string strError;
    // Kept in a variable so that the process-wide umask is restored before a failed assertion on
    // the result can leave the test.
    const bool bSaved = ini.Save(&strError);
    ::umask(nOld);
    ASSERT_TRUE(bSaved) << strError;
    struct stat st;
    ASSERT_EQ(::stat(strFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(IniFile, SaveThroughSymlinkReplacesTheTarget)
{
    CTempDir dir;
    PutFile(dir / "real.ini", "[s]\nk=1\n");
    // The relative target is resolved against the link's own directory. Renaming a new file onto
    // the link path would replace the link and leave real.ini at k=1.
    std::filesystem::create_symlink("real.ini", dir / "link.ini");
    CIniFile ini;
    ini.SetFile(dir / "link.ini");
    ini.WriteInt("s", "k", 2);
    ASSERT_TRUE(ini.Save());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(GetFile(dir / "real.ini"), "[s]\nk=2\n");
}

TEST(IniFile, SaveFailuresAreReported)
{
    CTempDir dir;
    {
        CIniFile ini;
        // Save does not create missing folders, so this has to fail with a message.
        ini.SetFile(dir / "no-such-folder/a.ini");
        ini.WriteInt("s", "k", 1);
        std::string strError;
        EXPECT_FALSE(ini.Save(&strError));
        EXPECT_FALSE(strError.empty());
    }
    {
        // A path that exists but cannot be read as a file must not be replaced.
        std::filesystem::create_directory(dir / "folder.ini");
        CIniFile ini;
        ini.SetFile(dir / "folder.ini");
        std::string strError;
        // Unlike a missing file, an unreadable path is a load error. Reads still give defaults,
        // but Save must keep failing even after a write.
        EXPECT_FALSE(ini.Load(&strError));
        EXPECT_EQ(ini.ReadInt("s", "k", 4), 4);
        ini.WriteInt("s", "k", 1);
        EXPECT_FALSE(ini.Save(&strError));
        EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ini"));
    }
}

TEST(IniFile, FailedReplaceLeavesNoTemporaryBehind)
{
    CTempDir dir;
    std::filesystem::create_directory(dir / "folder.ini");
    std::string strError;
    EXPECT_FALSE(WriteFileAtomic(dir / "folder.ini", "[s]\n", &strError));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the reason after the colon open.
    EXPECT_EQ(strError.rfind("Cannot replace " + std::string(dir / "folder.ini") + ": ", 0), 0u)
        << strError;
    std::vector<std::string> vecNames;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        vecNames.push_back(entry.path().filename());
    EXPECT_EQ(vecNames, std::vector<std::string> {"folder.ini"});
}

} // namespace
