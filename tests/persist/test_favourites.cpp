/*
 * Checks how rename criteria are saved to and loaded from an INI-style favourites file. The tests
 * store a CRenameCriteria with WriteFavourites or raw text with PutFile, load it with
 * ReadFavourites, and compare the record, the folder and, where layout matters, the bytes on disk.
 * SetFavouriteKey is held to the same rules, one section, key and value at a time. A read resets
 * what the file does not mention, so several tests begin with a changed record and a stale folder.
 * m_bReplaceMatchCase has no key, so it is evened out where it would upset a comparison of whole
 * records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <sys/stat.h>

#include "persist/favourites.h"
#include "persist/ini.h"
#include "tempdir.h"

namespace
{

// Every field away from its start value; texts with edge bytes where they matter.
CRenameCriteria AllChanged()
{
    // m_bReplaceMatchCase, m_bTags and m_bNumPerFolder are not set here, so a file written from
    // this record holds the same 49 keys as one written from a default record.
    CRenameCriteria c;
    c.m_strRxMatch = "^(\\d+)_(.*)$";
    c.m_strRxReplace = "\\2-\\1";
    c.m_bRxMatchCase = 1;
    c.m_nNameMode = 2;
    // These bytes are not valid UTF-8 and have to come back unchanged. The first hex escape ends
    // before the t, which is no hex digit.
    c.m_strNameFixed = "holiday \xE9t\xE9";
    // The value holds an equals sign, so only the first one on the line Replace="a=b" may split
    // key from value.
    c.m_strReplace = "a=b";
    // Has the shape of a section header, but its line starts with the key, so it has to stay a
    // value.
    c.m_strWith = "[x]";
    c.m_nCase = 3;
    c.m_strFirstN = "1";
    c.m_strLastN = "2";
    c.m_strFrom = "3";
    c.m_strTo = "4";
    // A semicolon opens a comment at the start of a line; inside a value it has to stay text.
    c.m_strChars = ";#";
    c.m_strWords = "copy of";
    c.m_bAllDigits = 1;
    c.m_bAllChars = 1;
    c.m_bAllSymbols = 1;
    c.m_bAllHigh = 1;
    // The outer spaces survive because text is written in quotes; an unquoted value is trimmed
    // when read.
    c.m_strPrefix = "  lead";
    c.m_strInsert = "mid";
    c.m_strInsertPos = "5";
    c.m_strSuffix = "trail  ";
    c.m_nDateMode = 2;
    c.m_nDateType = 4;
    c.m_nDateFormat = 9;
    c.m_strDateSep = " ";
    c.m_strDateSeg = ".";
    c.m_strDateCustom = "%Y";
    c.m_bDateCentury = 1;
    c.m_strDateOffset = "-12";
    c.m_nFolderMode = 1;
    c.m_strFolderSep = "_";
    c.m_nNumMode = 4;
    c.m_strNumStart = "1000";
    c.m_strNumInsert = "7";
    c.m_strNumIncr = "-999";
    c.m_strNumPad = "3";
    c.m_strNumSep = "#";
    // The highest valid choice: the 35 bases are numbered 0 to 34, and 35 reads as -1.
    c.m_nNumBase = 34;
    c.m_nExtMode = 7;
    c.m_strExtFixed = "jpeg";
    c.m_strFilter = "*.jpg";
    // Folders and files are both on at the start, so 0 is the changed value for these two.
    c.m_bFolders = 0;
    c.m_bFiles = 0;
    c.m_bHidden = 1;
    c.m_bRecursive = 1;
    c.m_strMinLength = "9";
    c.m_strNewLocation = "/media/backup \xFF";
    return c;
}

TEST(Favourites, AllKeysRoundTrip)
{
    CTempDir dir;
    const std::string strFile = dir / "all.qev";
    const CRenameCriteria written = AllChanged();
    // If the record equalled the defaults, a reader that ignored the file would pass this test
    // too.
    ASSERT_NE(written, CRenameCriteria());
    std::string strError;
    ASSERT_TRUE(WriteFavourites(strFile, written, "/home/u/Photos 2024", &strError)) << strError;

    CRenameCriteria read;
    // Differs from the 0 in written, which shows whether the read touches the field. Afterwards it
    // is copied from written so that the comparison of the whole records can hold.
    read.m_bReplaceMatchCase = 1;
    std::string strFolder = "stale";
    ASSERT_TRUE(ReadFavourites(strFile, read, strFolder, &strError)) << strError;
    EXPECT_EQ(read.m_bReplaceMatchCase, 1) << "has no key, so a read leaves it";
    read.m_bReplaceMatchCase = written.m_bReplaceMatchCase;
    EXPECT_EQ(read, written);
    EXPECT_EQ(strFolder, "/home/u/Photos 2024");

    // Rewriting the same values changes no byte.
    const std::string strFirst = GetFile(strFile);
    // This time the file exists, so its keys are updated where they stand instead of being added.
    ASSERT_TRUE(WriteFavourites(strFile, written, "/home/u/Photos 2024"));
    EXPECT_EQ(GetFile(strFile), strFirst);
}

TEST(Favourites, NewFileListsKeysInOrderWithTheirEncodings)
{
    CTempDir dir;
    const std::string strFile = dir / "start.qev";
    ASSERT_TRUE(WriteFavourites(strFile, CRenameCriteria(), "/home/u"));
    // Text goes in quotes, while flags and list choices are bare. First N, Start and Min Length
    // are quoted although they look like numbers, because the record keeps them as strings. Per
    // Folder and Tags/Enabled are absent, as both are off in a default record.
    EXPECT_EQ(
        GetFile(strFile),
        "[General]\nPath=\"/home/u\"\n"
        "[Regular Expressions]\nMatch=\"\"\nReplace=\"\"\nMatch Case=0\n"
        "[Filename]\nMode=0\nFixed=\"\"\n"
        "[Replacements]\nReplace=\"\"\nWith=\"\"\n"
        "[Case]\nChange=0\n"
        "[Removals]\nFirst N=\"0\"\nLast N=\"0\"\nFrom=\"0\"\nTo=\"0\"\nChars=\"\"\nWords=\"\"\n"
        "All Digits=0\nAll Chars=0\nAll Symbols=0\nAll High=0\n"
        "[Additions]\nPrefix=\"\"\nText=\"\"\nText Pos=\"\"\nSuffix=\"\"\n"
        "[Auto "
        "Date]\nMode=0\nType=0\nFormat=0\nSeparator=\"\"\nSegments=\"\"\nCustom=\"\"\nCentury=0\n"
        "Offset=\"\"\n"
        "[Folder Name]\nMode=0\nSeparator=\"\"\n"
        "[Auto-Number]\nMode=0\nStart=\"1\"\nInsert=\"0\"\nIncrement=\"1\"\nPad=\"\"\nSeparator="
        "\"\"\nBase=8\n"
        "[Extension]\nMode=0\nFixed=\"\"\n"
        "[Selections]\nFilter=\"*\"\nFiles=1\nFolders=1\nRecursive=0\nHidden=0\nMin Length=\"0\"\n"
        "[New Location]\nPath=\"\"\n");
}

// A key missing from the file gets its start value; it does not keep what the record held. The
// record begins as AllChanged, so a field the reader forgot to reset would show up as a
// difference.
TEST(Favourites, OnlyFilterGivesStartValuesElsewhere)
{
    CTempDir dir;
    const std::string strFile = dir / "filter.qev";
    PutFile(strFile, "[Selections]\r\nFilter=\"*.jpg\"\r\n");
    CRenameCriteria read = AllChanged();
    std::string strFolder = "stale";
    ASSERT_TRUE(ReadFavourites(strFile, read, strFolder));

    CRenameCriteria expected;
    expected.m_strFilter = "*.jpg";
    // No key carries this field, so the expected record takes over whatever the read left there.
    expected.m_bReplaceMatchCase = read.m_bReplaceMatchCase;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.m_nNumBase, 8);
    EXPECT_EQ(read.m_strNumStart, "1");
    EXPECT_EQ(strFolder, "");
}

// A failed read still resets the record and the folder, so a caller that carries on after the
// error works with start values and not with leftovers of the previous favourite.
TEST(Favourites, MissingFileGivesStartValuesAndReportsIt)
{
    CTempDir dir;
    CRenameCriteria read = AllChanged();
    std::string strFolder = "stale";
    std::string strError;
    EXPECT_FALSE(ReadFavourites(dir / "gone.qev", read, strFolder, &strError));
    EXPECT_FALSE(strError.empty());
    read.m_bReplaceMatchCase = 0;
    EXPECT_EQ(read, CRenameCriteria());
    EXPECT_EQ(strFolder, "");

    read = AllChanged();
    EXPECT_TRUE(ReadFavourites("", read, strFolder));
    read.m_bReplaceMatchCase = 0;
    EXPECT_EQ(read, CRenameCriteria());
}

// Quotes delimit a value and are lost from its inside in a round trip: say "hi" comes back as say
// hi, and a value of one quote mark comes back empty. A lone space survives, thanks to the quotes
// around it. Text is limited to 259 characters, so 300 of them return as 259.
TEST(Favourites, QuotesAreDroppedAndLongValuesCut)
{
    CTempDir dir;
    const std::string strFile = dir / "q.qev";
    CRenameCriteria written;
    written.m_strRxMatch = "say \"hi\"";
    written.m_strWith = "\"";
    written.m_strNumSep = " ";
    written.m_strWords = std::string(300, 'w');
    ASSERT_TRUE(WriteFavourites(strFile, written, ""));

    CRenameCriteria read;
    std::string strFolder;
    ASSERT_TRUE(ReadFavourites(strFile, read, strFolder));
    EXPECT_EQ(read.m_strRxMatch, "say hi");
    EXPECT_EQ(read.m_strWith, "");
    EXPECT_EQ(read.m_strNumSep, " ");
    EXPECT_EQ(read.m_strWords, std::string(259, 'w'));
}

// Leading digits count and the rest is ignored, so 3abc gives 3, and x gives 0 for a flag. A list
// choice out of range becomes -1, as 35 and -2 do here. A flag turns any nonzero number into 1, so
// 5 reads as 1. Quotes around a number make no difference.
TEST(Favourites, HandEditedNumbersReadAsTheControlsShowThem)
{
    CTempDir dir;
    const std::string strFile = dir / "hand.qev";
    PutFile(strFile,
            "[Auto-Number]\nBase=35\nMode=3abc\n[Case]\nChange=-2\n[Extension]\nMode=\"7\"\n"
            "[Selections]\nHidden=5\nFiles=x\n[Removals]\nFirst N= 12abc \n");
    CRenameCriteria read;
    std::string strFolder;
    ASSERT_TRUE(ReadFavourites(strFile, read, strFolder));
    EXPECT_EQ(read.m_nNumBase, -1) << "35 is past the 35 bases";
    EXPECT_EQ(read.m_nNumMode, 3);
    EXPECT_EQ(read.m_nCase, -1);
    EXPECT_EQ(read.m_nExtMode, 7);
    EXPECT_EQ(read.m_bHidden, 1);
    EXPECT_EQ(read.m_bFiles, 0);
    EXPECT_EQ(read.m_strFirstN, "12abc") << "number fields stay text";
}

// The input mixes a comment, a foreign key, a section that occurs twice and uneven spacing, which
// would be lost if the file were built anew from the record instead of edited.
TEST(Favourites, WriteKeepsEverythingItDoesNotOwn)
{
    CTempDir dir;
    const std::string strFile = dir / "keep.qev";
    const std::string strBefore = "; made by hand\r\n"
                                  "[Plugin]\r\nColour = red\r\n\r\n"
                                  "[selections]\r\nfilter = \"*.old\"\r\nLast Used=2024\r\n\r\n"
                                  "[Plugin]\r\nduplicate=kept\r\n";
    PutFile(strFile, strBefore);
    CRenameCriteria written;
    written.m_strFilter = "*.png";
    ASSERT_TRUE(WriteFavourites(strFile, written, "/p"));
    const std::string strAfter = GetFile(strFile);

    // What stands ahead of the first known section has to match byte for byte, down to the spaces
    // in Colour = red.
    const std::string strKeptHead = "; made by hand\r\n[Plugin]\r\nColour = red\r\n\r\n";
    EXPECT_EQ(strAfter.substr(0, strKeptHead.size()), strKeptHead);
    // The known key is updated in place; its neighbours and the next block stay.
    EXPECT_NE(strAfter.find("[selections]\r\nfilter =\"*.png\"\r\nLast Used=2024\r\nFiles=1\r\n"),
              std::string::npos)
        << strAfter;
    // Sections the file lacks are appended at its end, so [General] follows the second [Plugin]
    // block.
    EXPECT_NE(strAfter.find("\r\n\r\n[Plugin]\r\nduplicate=kept\r\n[General]\r\nPath=\"/p\"\r\n"),
              std::string::npos)
        << strAfter;
    EXPECT_EQ(strAfter.find("\n\n"), std::string::npos) << "new lines take the file's CRLF";

    CRenameCriteria read;
    std::string strFolder;
    // The reader ignores case in names too, so it finds the filter under [selections] and the
    // record comes back whole.
    ASSERT_TRUE(ReadFavourites(strFile, read, strFolder));
    EXPECT_EQ(read, written);
}

TEST(Favourites, FailedWriteLeavesTheFileAlone)
{
    CTempDir dir;
    const std::string strFile = dir / "fail.qev";
    PutFile(strFile, "[Case]\nChange=1\n");
    CRenameCriteria written;
    // A line break would spread the value over two lines of the file, and the second would no
    // longer belong to the key. The whole write is refused: the error names section and key, and
    // the old bytes stay.
    written.m_strPrefix = "two\nlines";
    std::string strError;
    EXPECT_FALSE(WriteFavourites(strFile, written, "", &strError));
    EXPECT_NE(strError.find("Additions/Prefix"), std::string::npos) << strError;
    EXPECT_EQ(GetFile(strFile), "[Case]\nChange=1\n");

    EXPECT_FALSE(WriteFavourites(dir / "no/such/folder.qev", CRenameCriteria(), "", &strError));
    EXPECT_FALSE(strError.empty());
}

TEST(Favourites, SetFavouriteKeyAppliesAKeyLikeTheReader)
{
    // Every line of a written file, fed to SetFavouriteKey, gives what the reader gave.
    CTempDir dir;
    const std::string strFile = dir / "set.qev";
    ASSERT_TRUE(WriteFavourites(strFile, AllChanged(), "/f"));
    CRenameCriteria read;
    std::string strReadFolder;
    ASSERT_TRUE(ReadFavourites(strFile, read, strReadFolder));

    CRenameCriteria set;
    std::string strSetFolder;
    std::string strSection;
    int nKeys = 0;
    const std::string strText = GetFile(strFile);
    // The loop relies on the written file ending in a newline and having no blank lines. Without a
    // final newline, find would give npos, nPos would wrap to 0 and the loop would start over; on
    // a blank line, front() would be undefined.
    for (size_t nPos = 0; nPos < strText.size();)
    {
        size_t nEnd = strText.find('\n', nPos);
        std::string strLine = strText.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (strLine.front() == '[')
        {
            // Cuts off both brackets: [Case] has 6 characters, so substr(1, 4) gives Case.
            strSection = strLine.substr(1, strLine.size() - 2);
            continue;
        }
        // The value is passed on with its quotes, since SetFavouriteKey removes them itself, as
        // the reader does.
        size_t nEquals = strLine.find('=');
        EXPECT_TRUE(SetFavouriteKey(set, strSetFolder, strSection, strLine.substr(0, nEquals),
                                    strLine.substr(nEquals + 1)))
            << strLine;
        ++nKeys;
    }
    // Shows that the loop met every key AllChanged writes; a key missing from the file would be
    // missing from both records and leave them equal.
    EXPECT_EQ(nKeys, 49);
    EXPECT_EQ(set, read);
    EXPECT_EQ(strSetFolder, "/f");
}

// With true as the last argument a text value skips the trimming, the removal of quotes and the
// cut at 259 characters. A list choice is still converted, so " 2" gives 2, and an unknown key is
// still refused.
TEST(Favourites, SetFavouriteKeyVerbatimKeepsTheValueAsGiven)
{
    CRenameCriteria c;
    std::string strFolder;
    const std::string strLong(300, 'x');
    EXPECT_TRUE(SetFavouriteKey(c, strFolder, "Additions", "Prefix", " \"a\" ", true));
    EXPECT_EQ(c.m_strPrefix, " \"a\" ");
    EXPECT_TRUE(SetFavouriteKey(c, strFolder, "Additions", "Suffix", strLong, true));
    EXPECT_EQ(c.m_strSuffix, strLong);
    EXPECT_TRUE(SetFavouriteKey(c, strFolder, "Auto-Number", "Mode", " 2", true));
    EXPECT_EQ(c.m_nNumMode, 2);
    EXPECT_FALSE(SetFavouriteKey(c, strFolder, "Additions", "Nope", "1", true));
}

// Names match in upper or lower case, but the spelling has to be exact: Auto Number without its
// hyphen is refused. An unquoted " - " is trimmed to "-", while a space in quotes stays.
TEST(Favourites, SetFavouriteKeyNamesAndValues)
{
    CRenameCriteria c;
    std::string strFolder;
    EXPECT_TRUE(SetFavouriteKey(c, strFolder, "auto-number", "BASE", "15"));
    EXPECT_EQ(c.m_nNumBase, 15);
    EXPECT_TRUE(SetFavouriteKey(c, strFolder, "Auto-Number", "Separator", "\" \""));
    EXPECT_EQ(c.m_strNumSep, " ");
    EXPECT_TRUE(SetFavouriteKey(c, strFolder, "Auto-Number", "Separator", " - "));
    EXPECT_EQ(c.m_strNumSep, "-");
    // Two sections have a key called Path. Under General it sets the folder argument, under New
    // Location a field of the record, and neither may disturb the other.
    EXPECT_TRUE(SetFavouriteKey(c, strFolder, "general", "path", "/x"));
    EXPECT_EQ(strFolder, "/x");
    EXPECT_TRUE(SetFavouriteKey(c, strFolder, "New Location", "Path", "/y"));
    EXPECT_EQ(c.m_strNewLocation, "/y");
    EXPECT_EQ(strFolder, "/x");

    // A refused key must leave the record as it was. Match Case is a key of Regular Expressions
    // but not of Replacements, so section and key have to match as a pair.
    const CRenameCriteria before = c;
    EXPECT_FALSE(SetFavouriteKey(c, strFolder, "Replacements", "Match Case", "1"));
    EXPECT_FALSE(SetFavouriteKey(c, strFolder, "Auto Number", "Base", "1"));
    EXPECT_FALSE(SetFavouriteKey(c, strFolder, "", "Path", "1"));
    EXPECT_EQ(c, before);
}

} // namespace

TEST(Favourites, KeysListingCoversEveryKeyWithMeanings)
{
    const std::string strListing = FavouriteKeysListing();
    // More than the 49 keys of a default file, because the listing also names keys that are
    // written only once they are on, such as Per Folder.
    EXPECT_EQ(std::count(strListing.begin(), strListing.end(), '\n'), 52);
    // The leading newline ties a text to the start of a line; General/Path goes without it, so it
    // may be the very first line.
    for (const char* pszLine :
         {"General/Path: text, the folder the favourite was made for (default \"\")\n",
          "\nAuto-Number/Mode: 0 None, 1 Prefix, 2 Suffix, 3 Pre.+Suff., 4 Insert (list, default "
          "0)\n",
          "\nExtension/Mode: 0 Same, 1 Lower, 2 Upper, 3 Title, 4 Fixed, 5 Extra, 6 Remove, 7 "
          "Convert "
          "(list, default 0)\n",
          "\nAuto-Number/Increment: number, -999 to 999 (default \"1\")\n",
          "\nSelections/Filter: text (default \"*\")\n",
          "\nSelections/Files: flag, 0 or 1 (default 1)\n",
          "\nAuto-Number/Per Folder: flag, 0 or 1 (default 0)\n",
          "\nTags/Enabled: flag, 0 or 1 (default 0), tokens such as <Artist> in the names\n"})
        EXPECT_NE(strListing.find(pszLine), std::string::npos) << pszLine;
    // Every key listed is one --set takes.
    std::istringstream lines(strListing);
    for (std::string strLine; std::getline(lines, strLine);)
    {
        const size_t nSlash = strLine.find('/');
        const size_t nColon = strLine.find(':');
        // Stops before the substr calls if the slash is missing or first appears in the
        // description after the colon.
        ASSERT_LT(nSlash, nColon) << strLine;
        CRenameCriteria c;
        std::string strFolder;
        // The value 1 suits text, number, flag and list keys alike, so one call fits each line of
        // the listing.
        EXPECT_TRUE(SetFavouriteKey(c, strFolder, strLine.substr(0, nSlash),
                                    strLine.substr(nSlash + 1, nColon - nSlash - 1), "1"))
            << strLine;
    }
}

TEST(Favourites, UnknownSectionsAndKeysAreReportedWithTheirLines)
{
    CTempDir dir;
    const std::string strFile = dir / "holiday.qev";
    // An unknown section is reported once, by its header. The Prefix=b below it is neither
    // reported nor applied, which is why m_strPrefix keeps the a set under [Additions]. The
    // comment and the lower-case prefix cause no report.
    PutFile(strFile, "stray=1\n[General]\nPath=/p\n[Additions]\nPrefics=x\nprefix=a\n"
                     "; note\n[Additionz]\nPrefix=b\n[Auto-Number]\nMode=2\n");
    CRenameCriteria read;
    std::string strFolder;
    CFavouritesReport report;
    ASSERT_TRUE(ReadFavourites(strFile, read, strFolder, nullptr, &report));
    EXPECT_TRUE(report.m_bKnownSection);
    std::vector<std::string> vecLines;
    for (const CFavouritesReport::CUnknown& unknown : report.m_vecUnknown)
        vecLines.push_back(unknown.Text("holiday.qev"));
    EXPECT_EQ(vecLines,
              (std::vector<std::string> {"holiday.qev:1: unknown key \"stray\" before any section",
                                         "holiday.qev:5: unknown key \"Prefics\" in [Additions]",
                                         "holiday.qev:8: unknown section [Additionz]"}));
    // Read as before: unknown names are ignored.
    EXPECT_EQ(read.m_strPrefix, "a");
    EXPECT_EQ(read.m_nNumMode, 2);
    EXPECT_EQ(strFolder, "/p");

    // With no known section the read still succeeds and puts Prefix back to its start value, so
    // only m_bKnownSection tells the caller that this may not be a favourites file.
    PutFile(strFile, "[Additionz]\nPrefix=b\n");
    report = {};
    ASSERT_TRUE(ReadFavourites(strFile, read, strFolder, nullptr, &report));
    EXPECT_FALSE(report.m_bKnownSection);
    EXPECT_EQ(read.m_strPrefix, "");
}

TEST(Favourites, ValueIsCutAtANulByte)
{
    CTempDir dir;
    const std::string strFile = dir / "nul.qev";
    // The length has to be given, as a string built from the bare literal would end at the NUL: 12
    // bytes for the header line, 7 for Prefix=, then A, NUL, B and the newline make 23.
    PutFile(strFile, std::string("[Additions]\nPrefix=A\0B\n", 23));
    CRenameCriteria read;
    std::string strFolder;
    ASSERT_TRUE(ReadFavourites(strFile, read, strFolder));
    EXPECT_EQ(read.m_strPrefix, "A");
}

TEST(Favourites, OnlyRegularFilesUpToOneMebibyteAreRead)
{
    CTempDir dir;
    // A plain open of a FIFO for reading waits until a writer appears, so a reader that did this
    // would hang the test instead of failing it.
    const std::string strFifo = dir / "fifo.qev";
    ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
    const std::string strHuge = dir / "huge.qev";
    // The 21 bytes of real content come on top of the limit, so this file is 21 bytes too long.
    // The next one counts them in and lands exactly on the limit, which is still accepted.
    PutFile(strHuge, "[Additions]\nPrefix=x\n" + std::string(kMaxFavouritesBytes, ';'));
    const std::string strLargest = dir / "largest.qev";
    const std::string strHead = "[Additions]\nPrefix=x\n";
    PutFile(strLargest, strHead + std::string(kMaxFavouritesBytes - strHead.size(), ';'));

    struct Row
    {
        std::string strFile;
        const char* pszError; // nullptr: read
    };
    // /dev/zero never ends, so it has to be turned down for its type; the expected message is that
    // one and not the one about size.
    for (const Row& row :
         {Row {strFifo, ": not a regular file"}, Row {dir.Path(), ": it is a folder"},
          Row {"/dev/zero", ": not a regular file"}, Row {strHuge, ": larger than 1 MiB"},
          Row {strLargest, nullptr}})
    {
        CRenameCriteria read;
        std::string strFolder;
        std::string strError;
        const bool bRead = ReadFavourites(row.strFile, read, strFolder, &strError);
        if (!row.pszError)
        {
            EXPECT_TRUE(bRead) << strError;
            EXPECT_EQ(read.m_strPrefix, "x");
            continue;
        }
        EXPECT_FALSE(bRead) << row.strFile;
        EXPECT_EQ(strError, "Cannot read " + row.strFile + row.pszError);
        EXPECT_EQ(read, CRenameCriteria()) << row.strFile;
        // A file that could not be read is never written over.
        if (row.strFile == strHuge)
        {
            EXPECT_FALSE(WriteFavourites(row.strFile, CRenameCriteria(), "", &strError));
        }
    }
}

TEST(Favourites, TagsSwitchHasASectionOfItsOwn)
{
    CTempDir dir;
    const std::string strFile = dir / "tags.qev";
    CRenameCriteria written;
    written.m_strPrefix = "<Artist> - ";
    written.m_bTags = 1;
    ASSERT_TRUE(WriteFavourites(strFile, written, "/music"));
    const std::string strOn = GetFile(strFile);
    EXPECT_NE(strOn.find("\n[Tags]\nEnabled=1\n"), std::string::npos) << strOn;

    CRenameCriteria read;
    std::string strFolder;
    CFavouritesReport report;
    ASSERT_TRUE(ReadFavourites(strFile, read, strFolder, nullptr, &report));
    EXPECT_EQ(read, written);
    EXPECT_TRUE(report.m_vecUnknown.empty());

    // Switched off again, the section says so; a file that never had it stays without.
    written.m_bTags = 0;
    ASSERT_TRUE(WriteFavourites(strFile, written, "/music"));
    EXPECT_NE(GetFile(strFile).find("\n[Tags]\nEnabled=0\n"), std::string::npos);
    ASSERT_TRUE(ReadFavourites(strFile, read, strFolder));
    EXPECT_EQ(read.m_bTags, 0);

    // An older file without the section reads with tokens off, even over a record that
    // had them on.
    const std::string strOld = dir / "old.qev";
    PutFile(strOld, "[Additions]\nPrefix=\"<Artist>\"\n");
    read.m_bTags = 1;
    ASSERT_TRUE(ReadFavourites(strOld, read, strFolder));
    EXPECT_EQ(read.m_bTags, 0);
    EXPECT_EQ(read.m_strPrefix, "<Artist>");

    // The switch follows the rules of the other flags: spaces and quotes are removed, 7 counts as
    // 1 and x as 0. The first entry spells out the pair type, which lets the others be plain
    // braces.
    for (const auto& [strValue, nExpected] :
         {std::pair<std::string, int32_t> {"1", 1}, {" 0 ", 0}, {"\"1\"", 1}, {"7", 1}, {"x", 0}})
    {
        CRenameCriteria set;
        EXPECT_TRUE(SetFavouriteKey(set, strFolder, " tags ", "ENABLED", strValue));
        EXPECT_EQ(set.m_bTags, nExpected) << strValue;
    }
    CRenameCriteria set;
    EXPECT_FALSE(SetFavouriteKey(set, strFolder, "Tags", "Other", "1"));
}

// A key added later is written only once it is on, so a file saved with it off reads
// and looks as before; once in a file it is kept up to date, and a file without it
// reads as off.
TEST(Favourites, LaterKeysAreWrittenOnlyWhenTheyMatter)
{
    CTempDir dir;
    const std::string strOff = dir / "off.qev";
    // AllChanged leaves m_bNumPerFolder at 0, which makes it fit for the file without the key.
    CRenameCriteria criteria = AllChanged();
    ASSERT_TRUE(WriteFavourites(strOff, criteria, "/p"));
    EXPECT_EQ(GetFile(strOff).find("Per Folder"), std::string::npos);

    const std::string strOn = dir / "on.qev";
    criteria.m_bNumPerFolder = 1;
    ASSERT_TRUE(WriteFavourites(strOn, criteria, "/p"));
    EXPECT_NE(GetFile(strOn).find("[Auto-Number]\n"), std::string::npos);
    EXPECT_NE(GetFile(strOn).find("Per Folder=1\n"), std::string::npos) << GetFile(strOn);
    CRenameCriteria read;
    std::string strFolder;
    CFavouritesReport report;
    ASSERT_TRUE(ReadFavourites(strOn, read, strFolder, nullptr, &report));
    EXPECT_EQ(read, criteria);
    EXPECT_TRUE(report.m_vecUnknown.empty()) << "a known key, not reported";

    criteria.m_bNumPerFolder = 0;
    // on.qev already holds the key, so it is set to 0 there instead of being left out as in
    // off.qev.
    ASSERT_TRUE(WriteFavourites(strOn, criteria, "/p"));
    EXPECT_NE(GetFile(strOn).find("Per Folder=0\n"), std::string::npos);
    // Set to 1 first, so the 0 checked below can only come from the read of a file without the
    // key.
    read.m_bNumPerFolder = 1;
    ASSERT_TRUE(ReadFavourites(strOff, read, strFolder));
    EXPECT_EQ(read.m_bNumPerFolder, 0);

    EXPECT_TRUE(SetFavouriteKey(read, strFolder, "auto-number", "per folder", "1"));
    EXPECT_EQ(read.m_bNumPerFolder, 1);
}
