/*
 * Checks SplitName, the rename pipeline in BuildNewName and the CRegex wrapper, mostly through
 * tables of rows. BuildNewName splits the name from its extension, lets each step work on what the
 * one before it left, and joins the two again; the numbers in the table's comments are those of
 * the steps. A row fills in a fresh CRenameCriteria, so it shows a few settings against the start
 * values. A regex is compiled by the caller and passed in, null when there is none. The tests
 * after the regex table cover bad patterns, the match limit, and reuse of buffers and arguments.
 */
#include "engine/buildnewname.h"
#include "engine/regex.h"
#include "localefixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Edit = std::function<void(CRenameCriteria&)>;

// strN and strE are the expected halves; strE keeps its dot, so in each row strN + strE is strName
// again.
struct SplitRow
{
    const char* pszName;
    std::string strName;
    bool bFolder;
    bool bIgnoreFolderExt;
    std::string strN;
    std::string strE;
};

// The last dot starts the extension, so archive.tar.gz gives archive.tar and .gz, and a name that
// begins with its only dot has an empty name part. The ignore option acts on folders alone: the
// file a.txt is split with it set.
const SplitRow kSplitRows[] = {
    {"last-dot", "archive.tar.gz", false, false, "archive.tar", ".gz"},
    {"no-dot", "README", false, false, "README", ""},
    {"trailing-dot", "file.", false, false, "file", "."},
    {"leading-dot", ".htaccess", false, false, "", ".htaccess"},
    {"folder-with-extension", "My.Pictures", true, false, "My", ".Pictures"},
    {"folder-extension-ignored", "My.Pictures", true, true, "My.Pictures", ""},
    {"file-ignores-folder-option", "a.txt", false, true, "a", ".txt"},
};

class SplitNameRows : public ::testing::TestWithParam<SplitRow>
{
};

TEST_P(SplitNameRows, Row)
{
    const SplitRow& row = GetParam();
    const SplitResult result = SplitName(row.strName, row.bFolder, row.bIgnoreFolderExt);
    EXPECT_EQ(result.strName, row.strN);
    EXPECT_EQ(result.strExtension, row.strE);
}

INSTANTIATE_TEST_SUITE_P(Pipeline, SplitNameRows, ::testing::ValuesIn(kSplitRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

// One entry through the whole pipeline with no date, a given number text and the folder
// name "Holiday".
struct NameRow
{
    const char* pszName;
    std::string strName;
    // Changes a criteria object that holds the start values, so the row names just what it sets.
    Edit edit;
    std::string strExpected;
    // The members from here on have defaults and stand after strExpected, so most rows can leave
    // them out; a row that needs a later one must spell out those before it.
    std::string strNumber = "";
    bool bFolder = false;
    bool bIgnoreFolderExt = false;
    std::string strFolderName = "Holiday";
};

// Row names must stay distinct once RowName has turned punctuation into underscores. A literal
// with \xC3 followed by b is split in two, since the b would otherwise be read as part of the hex
// escape. Positions and counts are in characters, not bytes, as the utf8 rows show.
const NameRow kNameRows[] = {
    {"start-values-keep-name", "photo.jpg", [](CRenameCriteria&) {}, "photo.jpg"},
    // Filename (2)
    {"name/remove-keeps-extension", "notes.txt", [](CRenameCriteria& c) { c.m_nNameMode = 1; },
     ".txt"},
    {"name/remove-without-extension", "README", [](CRenameCriteria& c) { c.m_nNameMode = 1; }, ""},
    {"name/fixed", "a.txt",
     [](CRenameCriteria& c)
     {
         c.m_nNameMode = 2;
         c.m_strNameFixed = "b";
     },
     "b.txt"},
    {"name/unknown-mode", "a.txt",
     [](CRenameCriteria& c)
     {
         c.m_nNameMode = -1;
         c.m_strNameFixed = "b";
     },
     "a.txt"},
    // Replace (3)
    {"replace/grow", "banana.txt",
     [](CRenameCriteria& c)
     {
         // Inserted text is not searched again, or a to aa would never end: each of the three a's
         // is doubled once.
         c.m_strReplace = "a";
         c.m_strWith = "aa";
     },
     "baanaanaa.txt"},
    {"replace/never-touches-extension", "text.txt",
     [](CRenameCriteria& c)
     {
         c.m_strReplace = "t";
         c.m_strWith = "";
     },
     "ex.txt"},
    {"replace/nocase", "ABcab",
     [](CRenameCriteria& c)
     {
         // Case is ignored unless m_bReplaceMatchCase is set, so both AB and ab go; the next row
         // sets it and keeps AB.
         c.m_strReplace = "ab";
         c.m_strWith = "x";
     },
     "xcx"},
    {"replace/case", "ABcab",
     [](CRenameCriteria& c)
     {
         c.m_strReplace = "ab";
         c.m_strWith = "x";
         c.m_bReplaceMatchCase = 1;
     },
     "ABcx"},
    {"replace/empty-name-part", "x.txt",
     [](CRenameCriteria& c)
     {
         c.m_nNameMode = 1;
         c.m_strReplace = "x";
         c.m_strWith = "y";
     },
     ".txt"},
    {"replace/utf8-nocase", "CAFÉ.txt",
     [](CRenameCriteria& c)
     {
         // É matches é through the case mapping of the UTF-8 locale that the fixture sets, and two
         // bytes become one.
         c.m_strReplace = "é";
         c.m_strWith = "e";
     },
     "CAFe.txt"},
    // Case (4)
    {"case/upper-keeps-extension", "photo.jpg", [](CRenameCriteria& c) { c.m_nCase = 2; },
     "PHOTO.jpg"},
    {"case/lower", "ÀB.TXT", [](CRenameCriteria& c) { c.m_nCase = 1; }, "àb.TXT"},
    {"case/title", "hello world.txt", [](CRenameCriteria& c) { c.m_nCase = 3; }, "Hello World.txt"},
    {"case/title-utf8", "élan.txt", [](CRenameCriteria& c) { c.m_nCase = 3; }, "Élan.txt"},
    {"case/unknown", "aB", [](CRenameCriteria& c) { c.m_nCase = 4; }, "aB"},
    // Removals (5)
    {"removals/first-more-than-length", "ab.txt", [](CRenameCriteria& c) { c.m_strFirstN = "3"; },
     ".txt"},
    {"removals/first", "abcd", [](CRenameCriteria& c) { c.m_strFirstN = "1"; }, "bcd"},
    {"removals/last-more-than-length", "ab", [](CRenameCriteria& c) { c.m_strLastN = "3"; }, "ab"},
    {"removals/last-equal-length", "ab", [](CRenameCriteria& c) { c.m_strLastN = "2"; }, "ab"},
    {"removals/last", "abc", [](CRenameCriteria& c) { c.m_strLastN = "2"; }, "a"},
    {"removals/from-to", "abcdef",
     [](CRenameCriteria& c)
     {
         // Positions count from 1 and both ends go: 2 to 3 takes bc out of abcdef.
         c.m_strFrom = "2";
         c.m_strTo = "3";
     },
     "adef"},
    {"removals/to-beyond-end", "abcdef",
     [](CRenameCriteria& c)
     {
         // An end past the name is cut to its length, while a start past it, as in the next row,
         // removes nothing.
         c.m_strFrom = "2";
         c.m_strTo = "99";
     },
     "a"},
    {"removals/from-beyond-end", "abcdef",
     [](CRenameCriteria& c)
     {
         c.m_strFrom = "9";
         c.m_strTo = "12";
     },
     "abcdef"},
    {"removals/to-zero", "abcdef",
     [](CRenameCriteria& c)
     {
         c.m_strFrom = "3";
         c.m_strTo = "0";
     },
     "abcdef"},
    {"removals/from-after-to", "abcdef",
     [](CRenameCriteria& c)
     {
         // A reversed range is not swapped round; it removes nothing.
         c.m_strFrom = "4";
         c.m_strTo = "2";
     },
     "abcdef"},
    {"removals/negative-from", "abcdef",
     [](CRenameCriteria& c)
     {
         // A negative start switches the range off. Raising it to 1 would remove abc and leave
         // def.
         c.m_strFrom = "-2";
         c.m_strTo = "3";
     },
     "abcdef"},
    {"removals/order-first-then-last-then-range", "abcdefgh",
     [](CRenameCriteria& c)
     {
         // The range counts in what the first two removals left: abcdefgh becomes bcdefg, whose
         // character 1 is the b.
         c.m_strFirstN = "1";
         c.m_strLastN = "1";
         c.m_strFrom = "1";
         c.m_strTo = "1";
     },
     "cdefg"},
    {"removals/chars-case-sensitive", "aAbBa", [](CRenameCriteria& c) { c.m_strChars = "ab"; },
     "AB"},
    {"removals/words", "Banana", [](CRenameCriteria& c) { c.m_strWords = "a"; }, "Bnn"},
    {"removals/words-double-space", "x y z", [](CRenameCriteria& c) { c.m_strWords = "x  y"; },
     "  z"},
    {"removals/words-inside-words", "pants", [](CRenameCriteria& c) { c.m_strWords = "an"; },
     "pts"},
    {"removals/digits-before-prefix", "a1b2",
     [](CRenameCriteria& c)
     {
         c.m_bAllDigits = 1;
         c.m_strPrefix = "9";
     },
     "9ab"},
    {"removals/letters", "a1B_c.TXT", [](CRenameCriteria& c) { c.m_bAllChars = 1; }, "1_.TXT"},
    {"removals/symbols", "my.file-name (1).txt", [](CRenameCriteria& c) { c.m_bAllSymbols = 1; },
     "myfilename 1.txt"},
    {"removals/symbols-every-ascii-one", "a!$%^&*()-_=+[]{};:'@#~,<>/?\\|`b.c",
     [](CRenameCriteria& c) { c.m_bAllSymbols = 1; }, "ab.c"},
    {"removals/symbols-keep-space-and-quote", "a \"b\"",
     [](CRenameCriteria& c) { c.m_bAllSymbols = 1; }, "a \"b\""},
    {"removals/high", "café", [](CRenameCriteria& c) { c.m_bAllHigh = 1; }, "caf"},
    {"removals/high-invalid-bytes",
     "a\xA9\xC3"
     "b",
     [](CRenameCriteria& c) { c.m_bAllHigh = 1; }, "ab"},
    // ã is C3 A3 and £ is C2 A3: removing £ byte by byte would break ã.
    {"utf8/symbols-keep-a-tilde", "ã£¬¦!", [](CRenameCriteria& c) { c.m_bAllSymbols = 1; }, "ã"},
    // Each removal sees what the ones before it left: erasing the 5 makes a £.
    {"utf8/symbols-after-digits",
     "a\xC2"
     "5"
     "\xA3"
     "b",
     [](CRenameCriteria& c)
     {
         c.m_bAllDigits = 1;
         c.m_bAllSymbols = 1;
     },
     "ab"},
    {"utf8/high-with-symbols-and-digits", "a£5b!\xC2",
     [](CRenameCriteria& c)
     {
         c.m_bAllHigh = 1;
         c.m_bAllSymbols = 1;
         c.m_bAllDigits = 1;
     },
     "ab"},
    {"removals/chars-before-words", "coxpy",
     [](CRenameCriteria& c)
     {
         // Characters go before words: without the x, coxpy reads copy, which the word then
         // matches. The other way round copy would be left.
         c.m_strChars = "x";
         c.m_strWords = "copy";
     },
     ""},
    // The characters go in the order given: only an x erased first makes an é.
    {"utf8/chars-ascii-then-e-acute", "\xC3x\xA9", [](CRenameCriteria& c) { c.m_strChars = "xé"; },
     ""},
    {"utf8/chars-e-acute-then-ascii", "\xC3x\xA9", [](CRenameCriteria& c) { c.m_strChars = "éx"; },
     "é"},
    {"utf8/first-n", "éa", [](CRenameCriteria& c) { c.m_strFirstN = "1"; }, "a"},
    {"utf8/last-n", "aé", [](CRenameCriteria& c) { c.m_strLastN = "1"; }, "a"},
    {"utf8/from-to", "aéb",
     [](CRenameCriteria& c)
     {
         c.m_strFrom = "2";
         c.m_strTo = "2";
     },
     "ab"},
    {"utf8/chars", "éeé", [](CRenameCriteria& c) { c.m_strChars = "é"; }, "e"},
    {"utf8/chars-lone-byte-keeps-e-acute", "é\xA9",
     [](CRenameCriteria& c) { c.m_strChars = "\xA9"; }, "é"},
    {"utf8/words", "çaça", [](CRenameCriteria& c) { c.m_strWords = "ç"; }, "aa"},
    // Additions (6)
    {"additions/insert-pos-1", "abc",
     [](CRenameCriteria& c)
     {
         // The text lands in front of the character at this position, counted from 1.
         c.m_strInsert = "X";
         c.m_strInsertPos = "1";
     },
     "Xabc"},
    {"additions/insert-pos-3", "abc",
     [](CRenameCriteria& c)
     {
         c.m_strInsert = "X";
         c.m_strInsertPos = "3";
     },
     "abXc"},
    {"additions/insert-beyond-end", "abc",
     [](CRenameCriteria& c)
     {
         // A position past the end appends, but 0, in the next row, inserts nothing.
         c.m_strInsert = "X";
         c.m_strInsertPos = "9";
     },
     "abcX"},
    {"additions/insert-pos-0", "abc",
     [](CRenameCriteria& c)
     {
         c.m_strInsert = "X";
         c.m_strInsertPos = "0";
     },
     "abc"},
    {"additions/insert-counts-prefix", "abc",
     [](CRenameCriteria& c)
     {
         // The position counts the prefix too: Pabc takes the X before its second character.
         // Counted in abc it would give PaXbcS.
         c.m_strPrefix = "P";
         c.m_strInsert = "X";
         c.m_strInsertPos = "2";
         c.m_strSuffix = "S";
     },
     "PXabcS"},
    {"utf8/insert", "éa",
     [](CRenameCriteria& c)
     {
         c.m_strInsert = "X";
         c.m_strInsertPos = "2";
     },
     "éXa"},
    // Append Folder Name (8)
    {"folder/prefix", "img1.jpg",
     [](CRenameCriteria& c)
     {
         c.m_nFolderMode = 1;
         c.m_strFolderSep = " - ";
     },
     "Holiday - img1.jpg"},
    {"folder/suffix", "img1.jpg",
     [](CRenameCriteria& c)
     {
         c.m_nFolderMode = 2;
         c.m_strFolderSep = "_";
     },
     "img1_Holiday.jpg"},
    {"folder/root-gives-separator-only", "img1",
     [](CRenameCriteria& c)
     {
         // An empty folder name does not switch the step off; the separator is still written.
         c.m_nFolderMode = 1;
         c.m_strFolderSep = " - ";
     },
     " - img1", "", false, false, ""},
    {"folder/unknown-mode", "img1", [](CRenameCriteria& c) { c.m_nFolderMode = 3; }, "img1"},
    // Numbering (9), with the number text the caller made
    {"numbering/suffix", "a.txt",
     [](CRenameCriteria& c)
     {
         c.m_nNumMode = 2;
         c.m_strNumSep = "_";
     },
     "a_001.txt", "001"},
    {"numbering/prefix", "a",
     [](CRenameCriteria& c)
     {
         c.m_nNumMode = 1;
         c.m_strNumSep = " ";
     },
     "7 a", "7"},
    {"numbering/both-ends", "name",
     [](CRenameCriteria& c)
     {
         c.m_nNumMode = 3;
         c.m_strNumSep = "-";
     },
     "3-name-3", "3"},
    {"numbering/insert-front", "abc",
     [](CRenameCriteria& c)
     {
         // This position is the number of characters to skip, so 0 is the front, unlike the insert
         // position above. The separator goes on both sides of the number.
         c.m_nNumMode = 4;
         c.m_strNumSep = "-";
         c.m_strNumInsert = "0";
     },
     "-1-abc", "1"},
    {"numbering/insert-inside", "abc",
     [](CRenameCriteria& c)
     {
         c.m_nNumMode = 4;
         c.m_strNumInsert = "2";
     },
     "ab1c", "1"},
    {"numbering/insert-beyond-end", "abc",
     [](CRenameCriteria& c)
     {
         c.m_nNumMode = 4;
         c.m_strNumInsert = "99";
     },
     "abc1", "1"},
    {"numbering/insert-negative-is-front", "abc",
     [](CRenameCriteria& c)
     {
         // A negative position is taken as 0 here, while the removal range is dropped by one.
         c.m_nNumMode = 4;
         c.m_strNumInsert = "-5";
     },
     "1abc", "1"},
    {"numbering/insert-counts-folder-name", "abc",
     [](CRenameCriteria& c)
     {
         // The folder name is already in front when the number goes in: two characters into
         // Holidayabc is after Ho.
         c.m_nFolderMode = 1;
         c.m_nNumMode = 4;
         c.m_strNumInsert = "2";
     },
     "Ho1lidayabc", "1"},
    {"numbering/none", "abc", [](CRenameCriteria& c) { c.m_strNumSep = "-"; }, "abc", "1"},
    {"utf8/numbering-insert", "éa",
     [](CRenameCriteria& c)
     {
         c.m_nNumMode = 4;
         c.m_strNumInsert = "1";
     },
     "é1a", "1"},
    // Extension (10)
    {"ext/lower", "photo.JPG", [](CRenameCriteria& c) { c.m_nExtMode = 1; }, "photo.jpg"},
    {"ext/upper", "photo.jpg", [](CRenameCriteria& c) { c.m_nExtMode = 2; }, "photo.JPG"},
    {"ext/title", "photo.jpg", [](CRenameCriteria& c) { c.m_nExtMode = 3; }, "photo.Jpg"},
    {"ext/fixed-adds", "notes",
     [](CRenameCriteria& c)
     {
         // The step writes the dot itself, so the setting holds txt without one; an empty setting,
         // further down, leaves photo. with the bare dot.
         c.m_nExtMode = 4;
         c.m_strExtFixed = "txt";
     },
     "notes.txt"},
    {"ext/fixed-replaces-last", "a.b.c",
     [](CRenameCriteria& c)
     {
         c.m_nExtMode = 4;
         c.m_strExtFixed = "txt";
     },
     "a.b.txt"},
    {"ext/fixed-empty", "photo.jpg", [](CRenameCriteria& c) { c.m_nExtMode = 4; }, "photo."},
    {"ext/extra", "data.csv",
     [](CRenameCriteria& c)
     {
         c.m_nExtMode = 5;
         c.m_strExtFixed = "bak";
     },
     "data.csv.bak"},
    {"ext/extra-without-extension", "README",
     [](CRenameCriteria& c)
     {
         c.m_nExtMode = 5;
         c.m_strExtFixed = "bak";
     },
     "README.bak"},
    {"ext/remove", "archive.tar.gz", [](CRenameCriteria& c) { c.m_nExtMode = 6; }, "archive.tar"},
    {"ext/convert", "photo.jpg", [](CRenameCriteria& c) { c.m_nExtMode = 7; }, "photojpg"},
    {"ext/convert-without-extension", "README", [](CRenameCriteria& c) { c.m_nExtMode = 7; },
     "README"},
    {"ext/unknown-mode", "a.JPG", [](CRenameCriteria& c) { c.m_nExtMode = 8; }, "a.JPG"},
    {"ext/folder-ignored-gains-extension", "Photos",
     [](CRenameCriteria& c)
     {
         c.m_nExtMode = 4;
         c.m_strExtFixed = "x";
     },
     "Photos.x", "", true, true},
    {"ext/folder-ignored-keeps-dot-in-name", "My.Pictures",
     [](CRenameCriteria& c)
     {
         // An ignored folder extension counts as part of the name, so the dot stays and .x is
         // added; split, the folder would become My.x.
         c.m_nExtMode = 4;
         c.m_strExtFixed = "x";
     },
     "My.Pictures.x", "", true, true},
    {"ext/folder-not-ignored", "My.Pictures", [](CRenameCriteria& c) { c.m_nExtMode = 6; }, "My",
     "", true, false},
    {"ext/utf8-upper", "a.é", [](CRenameCriteria& c) { c.m_nExtMode = 2; }, "a.É"},
    // Step order across panels
    {"order/additions-after-case", "abc",
     [](CRenameCriteria& c)
     {
         // The suffix is added after the case step and so keeps its small x.
         c.m_nCase = 2;
         c.m_strSuffix = "x";
     },
     "ABCx"},
    {"order/folder-then-number", "a",
     [](CRenameCriteria& c)
     {
         // The number is put in front last and so ends up outside the folder name.
         c.m_nFolderMode = 1;
         c.m_nNumMode = 1;
     },
     "1Holidaya", "1"},
};

// Takes the locale fixture because the rows with É, À and é need case mapping beyond ASCII.
class Pipeline : public CUtf8LocaleParamTest<NameRow>
{
};

TEST_P(Pipeline, Row)
{
    const NameRow& row = GetParam();
    CRenameCriteria c;
    row.edit(c);
    EXPECT_EQ(BuildNewName(c, row.strName, SystemTime {}, row.strNumber, nullptr, row.strFolderName,
                           row.bFolder, row.bIgnoreFolderExt),
              row.strExpected);
}

INSTANTIATE_TEST_SUITE_P(Pipeline, Pipeline, ::testing::ValuesIn(kNameRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

struct RegexRow
{
    const char* pszName;
    std::string strPattern;
    std::string strReplace;
    std::string strName;
    std::string strExpected;
    bool bRxMatchCase = false;
};

// The pattern is matched against the whole name, extension included, but the expanded replacement
// takes the place of the name part alone. So ^\xE9(.*) on \xE9lan.txt captures lan.txt and then
// gets .txt again: lan.txt.txt. A token has one digit, so \10 is group 1 and a 0, and a token
// without a group stays as text. The groups are filled in one after the other, each over the text
// so far: on x\2-y, \1 gives x\2, and then \2 puts the y in.
const RegexRow kRegexRows[] = {
    {"empty-pattern-matches-all", "", "X", "a.txt", "X.txt"},
    {"swap-groups", "(\\w+)-(\\d+)", "\\2_\\1", "abc-12.txt", "12_abc.txt"},
    {"match-on-whole-name", "txt$", "R", "a.txt", "R.txt"},
    {"no-match", "zzz", "R", "a.txt", "a.txt"},
    {"empty-replacement-no-change", "a", "", "a.txt", "a.txt"},
    {"missing-group-token-stays", "(a)(b)", "\\1\\2\\5", "ab.txt", "ab\\5.txt"},
    {"ten-is-one-then-zero", "(a)(b)", "\\10", "ab.txt", "a0.txt"},
    {"group-not-taking-part-is-empty", "(a)|(b)", "[\\1][\\2]", "b", "[][b]"},
    {"later-pass-scans-earlier-text", "^(.*)-(.)", "\\1", "x\\2-y", "xy"},
    {"always-case-sensitive", "abc", "R", "ABC.txt", "ABC.txt", true},
    {"inline-option-ignores-case", "(?i)abc", "R", "ABC.txt", "R.txt"},
    {"more-groups-than-vector", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "\\1-", "abcdefghij.txt",
     "\\1-.txt"},
    // Names longer than the group buffer reach here only through multibyte text; the
    // whole group is used rather than nothing.
    {"group-longer-than-buffer", "^(a+)", "\\1", std::string(300, 'a') + ".x",
     std::string(300, 'a') + ".x"},
    // A character is one UTF-8 sequence; names with stray bytes match byte by byte.
    {"utf8/dot-takes-a-whole-character", "^(.)(.*)$", "\\2_\\1", "\xC3\xA9lan.txt",
     "lan.txt_\xC3\xA9.txt"},
    {"utf8/dotted-capital-i", "^05 - (.)", "\\1", "05 - \xC4\xB0stanbul.Mp3", "\xC4\xB0.Mp3"},
    {"utf8/emoji-is-one-character", "(.)(.)", "\\2\\1", "\xF0\x9F\x98\x80x.png",
     "x\xF0\x9F\x98\x80.png"},
    {"utf8/counted-repeat", "^(.{3})", "\\1", "\xC3\xA9lan.txt", "\xC3\xA9la.txt"},
    {"utf8/class-holds-a-character", "^[\xC3\xA9]+(.*)", "\\1", "\xC3\xA9\xC3\xA9-x", "-x"},
    {"utf8/word-class-stays-ascii", "(\\w+)", "\\1", "\xC3\xA9lan.txt", "lan.txt"},
    {"utf8/single-byte-escape-widened", "^(\\C)", "[\\1]", "\xC3\xA9lan.txt", "[\xC3\xA9].txt"},
    {"bytes/stray-byte-name", "^(.)(.*)$", "\\2_\\1", "\xE9lan.txt", "lan.txt_\xE9.txt"},
    {"bytes/stray-byte-counted-repeat", "^(.{2})", "\\1", "\xE9\xC3\xA9x", "\xE9\xC3"},
    {"bytes/stray-byte-pattern", "^\xE9(.*)", "\\1", "\xE9lan.txt", "lan.txt.txt"},
    {"bytes/stray-byte-pattern-on-utf8-name", "^\xE9(.*)", "\\1", "\xC3\xA9lan.txt",
     "\xC3\xA9lan.txt"},
    // Only UTF-8 mode takes \x{100}: a name it cannot read as UTF-8 is left alone.
    {"bytes/utf8-only-pattern-on-stray-byte-name", "\\x{100}|(a)", "X",
     "\xE9"
     "a",
     "\xE9"
     "a"},
};

class Regex : public ::testing::TestWithParam<RegexRow>
{
};

TEST_P(Regex, Row)
{
    const RegexRow& row = GetParam();
    CRenameCriteria c;
    c.m_strRxMatch = row.strPattern;
    c.m_strRxReplace = row.strReplace;
    c.m_bRxMatchCase = row.bRxMatchCase;
    const auto pPattern = CRegex::Compile(c.m_strRxMatch);
    // Stops the row here if the pattern is bad; with a null pattern the name would stay as it is,
    // and rows that expect no change would pass.
    ASSERT_NE(pPattern, nullptr);
    EXPECT_EQ(BuildNewName(c, row.strName, SystemTime {}, "", pPattern.get(), "", false, false),
              row.strExpected);
}

INSTANTIATE_TEST_SUITE_P(Pipeline, Regex, ::testing::ValuesIn(kRegexRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

TEST(BuildNewName, PatternThatDoesNotCompileChangesNothing)
{
    CRenameCriteria c;
    c.m_strRxMatch = "(unclosed";
    c.m_strRxReplace = "X";
    const auto pPattern = CRegex::Compile(c.m_strRxMatch);
    EXPECT_EQ(pPattern, nullptr);
    // The criteria still hold the pattern text, but the null pointer decides: the name comes back
    // unchanged rather than as X.txt.
    EXPECT_EQ(BuildNewName(c, "a.txt", SystemTime {}, "", pPattern.get(), "", false, false),
              "a.txt");
}

TEST(BuildNewName, InvalidPatternGivesTheLibrarysReason)
{
    struct Row
    {
        const char* pszPattern;
        const char* pszMessage;
        int nOffset;
    };
    // The offsets count bytes: a, a stray \xC3 and ( make 3, and the missing bracket is noticed at
    // the end. The messages are the regex library's own words, so another version of it may change
    // them.
    for (const Row& row : {Row {"(", "missing )", 1}, Row {"a\xC3(", "missing )", 3},
                           Row {"x{2,1}", "numbers out of order in {} quantifier", 5}})
    {
        CRegex::CError error;
        EXPECT_EQ(CRegex::Compile(row.pszPattern, &error), nullptr) << row.pszPattern;
        EXPECT_EQ(error.m_strMessage, row.pszMessage) << row.pszPattern;
        EXPECT_EQ(error.m_nOffset, row.nOffset) << row.pszPattern;
    }
}

TEST(BuildNewName, MatchGivingUpAtItsLimitKeepsTheName)
{
    CRenameCriteria c;
    // The nested repeats can split a run of a's in a huge number of ways, and the b after 40 of
    // them rules each one out, so the match reaches its limit before it has tried them all.
    c.m_strRxMatch = "(a+)+$";
    c.m_strRxReplace = "X";
    // Shows that the whole build is given up: the name comes back without the prefix, though that
    // step needs no match.
    c.m_strPrefix = "p-";
    const auto pPattern = CRegex::Compile(c.m_strRxMatch);
    ASSERT_NE(pPattern, nullptr);
    const std::string strName = std::string(40, 'a') + "b.txt";
    std::string strOut;
    EXPECT_EQ(BuildNewName(c, strName, SystemTime {}, "", pPattern.get(), "", false, false, strOut),
              ENameBuild::MatchLimit);
    EXPECT_EQ(strOut, strName);
    // The same compiled pattern still works after the limit was hit. It matches aaa in the
    // extension, yet X replaces the name part x.
    EXPECT_EQ(BuildNewName(c, "x.aaa", SystemTime {}, "", pPattern.get(), "", false, false, strOut),
              ENameBuild::Built);
    EXPECT_EQ(strOut, "p-X.aaa");
}

TEST(BuildNewName, RegexWrapperReportsGroups)
{
    const auto pPattern = CRegex::Compile("(a)(x)?(b)");
    ASSERT_NE(pPattern, nullptr);
    int ovector[CRegex::kVectorSize];
    const std::string strSubject = "zab";
    // Four is the whole match and three groups. The leading z makes the match start at 1, so the
    // groups must be cut out by their offsets in the subject.
    EXPECT_EQ(pPattern->Exec(strSubject, ovector), 4);
    // Group 2 takes no part in the match, which still counts as a successful copy; the old text
    // shows that the copy clears its target.
    std::string strGroup = "junk";
    EXPECT_TRUE(pPattern->CopyGroup(strSubject, ovector, 4, 2, strGroup));
    EXPECT_EQ(strGroup, "");
    EXPECT_TRUE(pPattern->CopyGroup(strSubject, ovector, 4, 3, strGroup));
    EXPECT_EQ(strGroup, "b");
    // A negative result means no match, so a caller has to test it before reading the vector.
    EXPECT_LT(pPattern->Exec("zzz", ovector), 0);
}

// The working buffers are reused between calls: a long name must not leak into the next.
TEST(BuildNewName, CallsDoNotShareState)
{
    CRenameCriteria c;
    c.m_strSuffix = "_s";
    c.m_nExtMode = 5;
    c.m_strExtFixed = "b";
    EXPECT_EQ(BuildNewName(c, "a-very-long-name-indeed.extension", SystemTime {}, "", nullptr, "",
                           false, false),
              "a-very-long-name-indeed_s.extension.b");
    // Anything left of the long name or its .extension would show here: x, _s, no extension and .b
    // make x_s.b.
    EXPECT_EQ(BuildNewName(c, "x", SystemTime {}, "", nullptr, "", false, false), "x_s.b");
    // The result replaces what strOut held and is not appended to it.
    std::string strOut = "previous";
    BuildNewName(c, "y.z", SystemTime {}, "", nullptr, "", false, false, strOut);
    EXPECT_EQ(strOut, "y_s.z.b");
}

// A caller may write the new name over one of its inputs.
TEST(BuildNewName, OutputMayBeAnInput)
{
    CRenameCriteria c;
    c.m_nFolderMode = 2;
    c.m_nNumMode = 1;
    std::string strName = "a-rather-long-file-name.txt";
    // strName is input and output at once, so the inputs must be read to the end before the output
    // is written. The number goes first, then the name, the folder name and the untouched
    // extension.
    BuildNewName(c, strName, SystemTime {}, "7", nullptr, "Folder", false, false, strName);
    EXPECT_EQ(strName, "7a-rather-long-file-nameFolder.txt");
    std::string strFolder = "a-rather-long-folder-name";
    BuildNewName(c, "b.txt", SystemTime {}, "7", nullptr, strFolder, false, false, strFolder);
    EXPECT_EQ(strFolder, "7ba-rather-long-folder-name.txt");
    std::string strNumber = "0000000000000000042";
    BuildNewName(c, "b.txt", SystemTime {}, strNumber, nullptr, "F", false, false, strNumber);
    EXPECT_EQ(strNumber, "0000000000000000042bF.txt");
}
} // namespace

namespace
{

struct CaseEscapeRow
{
    const char* pszName;
    std::string strPattern;
    std::string strReplace;
    std::string strName;
    std::string strOn;  // with the Case Escapes box ticked
    std::string strOff; // without: the tokens stay text
};

const CaseEscapeRow kCaseEscapeRows[] = {
    {"upper-group", "^(\\w+)-(\\w+)", "\\U\\1\\E-\\2", "abc-def.txt", "ABC-def.txt",
     "\\Uabc\\E-def.txt"},
    {"upper-to-end", "^(\\w+)-(\\w+)", "\\U\\1-\\2", "abc-def", "ABC-DEF", "\\Uabc-def"},
    {"lower-span", "^(\\w+) (\\w+)", "\\L\\1 \\2\\E!", "ABC DEF", "abc def!", "\\LABC DEF\\E!"},
    {"upper-one", "^(\\w+) (\\w+)", "\\u\\1 \\u\\2", "john smith", "John Smith",
     "\\ujohn \\usmith"},
    {"lower-one-in-upper-span", "^(\\w+)", "\\U\\l\\1", "word", "wORD", "\\U\\lword"},
    {"upper-one-then-lower", "^(\\w+)", "\\u\\L\\1", "mIXED", "Mixed", "\\u\\LmIXED"},
    {"literal-text-changed-too", "^(\\w+)", "\\Ux-\\1", "ab", "X-AB", "\\Ux-ab"},
    {"non-ascii-letters", "^(.+)$", "\\U\\1", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89",
     "\\U\xC3\xA9t\xC3\xA9"},
    {"other-escapes-kept", "^(\\w+)", "\\x\\1\\", "ab", "\\xab\\", "\\xab\\"},
    {"missing-group-kept", "(a)", "\\U\\1\\5", "a", "A\\5", "\\Ua\\5"},
    {"no-inserted-text-rescanned", "^(.*)-(.)", "\\1", "x\\2-y", "x\\2", "xy"},
    {"double-backslash-is-one", "^(\\w+)", "\\\\\\1", "ab", "\\ab", "\\\\ab"},
};

class RegexCaseEscapes : public CUtf8LocaleParamTest<CaseEscapeRow>
{
};

TEST_P(RegexCaseEscapes, OnAndOff)
{
    const CaseEscapeRow& row = GetParam();
    CRenameCriteria c;
    c.m_strRxMatch = row.strPattern;
    c.m_strRxReplace = row.strReplace;
    const auto pPattern = CRegex::Compile(c.m_strRxMatch);
    ASSERT_NE(pPattern, nullptr);
    EXPECT_EQ(BuildNewName(c, row.strName, SystemTime {}, "", pPattern.get(), "", false, true),
              row.strOff);
    // Only this flag changes between the two builds; the pattern is compiled once and used for
    // both.
    c.m_bRxCaseEscapes = 1;
    EXPECT_EQ(BuildNewName(c, row.strName, SystemTime {}, "", pPattern.get(), "", false, true),
              row.strOn);
}

INSTANTIATE_TEST_SUITE_P(Pipeline, RegexCaseEscapes, ::testing::ValuesIn(kCaseEscapeRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

} // namespace
