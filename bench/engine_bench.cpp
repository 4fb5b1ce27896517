// BuildNewName throughput over 100,000 varied names (items/s = names/s). Run on one core:
//   taskset -c 3 engine_bench --benchmark_repetitions=10
#include "engine/buildnewname.h"
#include "engine/numbering.h"
#include "engine/regex.h"

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

// GCC 12 reports a false -Wrestrict on short literal assignments to std::string once
// they are inlined here (its bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace
{
// Times BuildNewName over a seeded list of 100,000 entries that Entries builds on its first call
// and keeps for later ones. Walk sets the locale, turns the numbering texts of the criteria into
// integers, then makes a number text and a new name for each entry on every pass. Three of the
// benchmarks differ only in the criteria and pattern they hand to Walk. BM_RegexAtItsLimit has its
// own short list and loop, and checks how each name ended.
struct CEntry
{
    std::string strName;
    std::string strFolder;
    SystemTime date;
    bool bFolder = false;
};

const std::vector<CEntry>& Entries()
{
    static const std::vector<CEntry> entries = []
    {
        static const char* const kWords[] = {
            "holiday",   "IMG",    "photo",  "Report", "draft", "final", "scan",  "café",
            "Übersicht", "notes",  "budget", "2023",   "copy",  "été",   "Song",  "track",
            "invoice",   "backup", "résumé", "data",   "X",     "Mix",   "naïve", "plan"};
        static const char* const kSeparators[] = {" ", "_", "-", ".", " (", ""};
        static const char* const kExtensions[] = {".jpg", ".JPG",  ".txt", ".tar.gz", ".pdf",
                                                  ".mp3", ".docx", "",     ".png",    ".c"};
        static const char* const kFolders[] = {"Holiday", "Work", "Photos 2004",
                                               "Musique", "tmp",  ""};
        // The standard fixes the sequence of mt19937 for a seed, and plain remainders replace the
        // library's distributions, whose results may differ between implementations. Adding or
        // dropping one draw changes the entries after it, so timings from before and after are no
        // longer of the same names.
        std::mt19937 random(12345);
        std::vector<CEntry> list;
        list.reserve(100000);
        for (int i = 0; i < 100000; ++i)
        {
            CEntry entry;
            const int nWords = 1 + static_cast<int>(random() % 4);
            for (int w = 0; w < nWords; ++w)
            {
                if (w)
                    entry.strName += kSeparators[random() % 6];
                // The divisors here and below are the array sizes written out: 24 words, 6
                // separators, 10 extensions, 6 folders. Change them together with the arrays.
                entry.strName += kWords[random() % 24];
            }
            // About half the names get a number from 0 to 9999 without leading zeros, such as
            // "photo-7".
            if (random() % 2)
            {
                entry.strName += '-';
                entry.strName += std::to_string(random() % 10000);
            }
            // About one entry in ten is a folder. It gets no extension, though the "." separator
            // can still leave a dot in its name.
            entry.bFolder = random() % 10 == 0;
            if (!entry.bFolder)
                entry.strName += kExtensions[random() % 10];
            entry.strFolder = kFolders[random() % 6];
            // Dates spread over 25 years, so hardly two rows share one.
            const time_t t = 946684800 + static_cast<time_t>(random() % (25LL * 365 * 86400));
            tm parts {};
            localtime_r(&t, &parts);
            // tm_year counts from 1900 and tm_mon from 0, so May 2004 arrives as 104 and 4 and is
            // stored as 2004 and 5.
            entry.date.wYear = static_cast<uint16_t>(parts.tm_year + 1900);
            entry.date.wMonth = static_cast<uint16_t>(parts.tm_mon + 1);
            entry.date.wDay = static_cast<uint16_t>(parts.tm_mday);
            entry.date.wHour = static_cast<uint16_t>(parts.tm_hour);
            entry.date.wMinute = static_cast<uint16_t>(parts.tm_min);
            entry.date.wSecond = static_cast<uint16_t>(parts.tm_sec);
            list.push_back(std::move(entry));
        }
        return list;
    }();
    return entries;
}

// The word list holds accented letters, which the C library's multibyte functions decode only
// under a UTF-8 locale. The setting is for the whole process and stays in force after the
// benchmark that made it.
void SetUpLocale()
{
    std::setlocale(LC_ALL, "C.UTF-8");
}

// One preview walk: number text and new name for every row.
void Walk(benchmark::State& state, const CRenameCriteria& c, const CRegex* pPattern)
{
    SetUpLocale();
    const std::vector<CEntry>& entries = Entries();
    // Read once ahead of the timed loop, as are the list and the locale, so none of this setup
    // counts.
    const int32_t nStart = ToNumber(c.m_strNumStart);
    const int32_t nIncr = ToNumber(c.m_strNumIncr);
    const int nBase = NumberBaseFromIndex(c.m_nNumBase);
    const int32_t nPad = ToNumber(c.m_strNumPad);
    // Declared outside the loop so that their storage can serve one name after another.
    std::string strNumber;
    std::string strNew;
    size_t nBytes = 0;
    for (auto _ : state)
    {
        // Prepared once per walk, as the preview does once per refresh.
        const CPreparedCriteria prepared(c);
        // Starts again at 0 on every pass, so an entry gets the same number each time.
        int64_t k = 0;
        for (const CEntry& entry : entries)
        {
            NumberToText(NumberAt(nStart, nIncr, k++), nBase, nPad, strNumber);
            BuildNewName(prepared, entry.strName, entry.date, strNumber, pPattern, entry.strFolder,
                         entry.bFolder, true, strNew);
            // The sum depends on every result and is kept alive below, so the compiler can't drop
            // the calls.
            nBytes += strNew.size();
        }
        benchmark::DoNotOptimize(nBytes);
    }
    // One iteration is a whole pass: 5 iterations count as 500,000 names.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}

// The peer: start values, so every step is skipped and only split and join remain.
void BM_NoPanels(benchmark::State& state)
{
    Walk(state, CRenameCriteria(), nullptr);
}

// Panels 3 to 10 all active, no regular expression.
void BM_Panels3To10(benchmark::State& state)
{
    CRenameCriteria c;
    // "IMG" is one of the words Entries draws from, as are "copy" and "draft" below, so the list
    // has names that hold them.
    c.m_strReplace = "IMG";
    c.m_strWith = "Image";
    c.m_nCase = 3;
    c.m_strFirstN = "1";
    c.m_strFrom = "3";
    c.m_strTo = "4";
    c.m_strChars = "x";
    c.m_strWords = "copy draft";
    c.m_bAllDigits = 1;
    c.m_bAllSymbols = 1;
    c.m_strPrefix = "P";
    c.m_strInsert = "-";
    c.m_strInsertPos = "4";
    c.m_strSuffix = "_s";
    c.m_nDateMode = 2;
    c.m_nDateFormat = 2;
    c.m_strDateSep = "_";
    c.m_strDateSeg = "-";
    c.m_bDateCentury = 1;
    c.m_strDateOffset = "1";
    c.m_nFolderMode = 1;
    c.m_strFolderSep = " - ";
    c.m_nNumMode = 2;
    c.m_strNumPad = "4";
    c.m_strNumSep = "#";
    c.m_nExtMode = 1;
    Walk(state, c, nullptr);
}

// A regular expression with two groups, plus numbering.
void BM_RegexTwoGroupsNumbering(benchmark::State& state)
{
    CRenameCriteria c;
    // Group 1 takes the leading ASCII letters, one separator may follow, and group 2 takes the
    // rest: "holiday_IMG" becomes "IMG holiday". Text starting with "2023" or "Übersicht" does not
    // match.
    c.m_strRxMatch = "^([A-Za-z]+)[ _.-]?(.*)$";
    c.m_strRxReplace = "\\2 \\1";
    c.m_nNumMode = 1;
    c.m_strNumPad = "5";
    c.m_strNumSep = "_";
    const auto pPattern = CRegex::Compile(c.m_strRxMatch);
    // A null pattern is what the other benchmarks pass for no expression, so going on would time a
    // different job under this name.
    if (!pPattern)
    {
        state.SkipWithError("pattern does not compile");
        return;
    }
    Walk(state, c, pPattern.get());
}
// A pattern that backtracks without end on names that almost match: each name stops at
// the match limit (items/s = names/s, so 1,000/s is a millisecond a name).
void BM_RegexAtItsLimit(benchmark::State& state)
{
    CRenameCriteria c;
    // A run of n letters can be split between the inner and outer repeat in 2^(n-1) ways, and the
    // "b" after the run makes each of them fail at "$". The shortest run below, 60 letters,
    // already gives 2^59.
    c.m_strRxMatch = "(a+)+$";
    c.m_strRxReplace = "x";
    const auto pPattern = CRegex::Compile(c.m_strRxMatch);
    const CPreparedCriteria prepared(c);
    std::vector<std::string> vecNames;
    // Runs of 60 to 159 letters: 207 names cover the 100 lengths twice, and 60 to 66 a third time.
    for (int i = 0; i < 207; ++i)
        vecNames.push_back(std::string(static_cast<size_t>(60 + i % 100), 'a') + "b.txt");
    std::string strNew;
    size_t nLimited = 0;
    for (auto _ : state)
    {
        for (const std::string& strName : vecNames)
            nLimited += BuildNewName(prepared, strName, SystemTime {}, "", pPattern.get(), "",
                                     false, false, strNew) == ENameBuild::MatchLimit;
        benchmark::DoNotOptimize(nLimited);
    }
    // The count grows over all iterations, so 3 of them must give 3 * 207 = 621. A name that ended
    // in another way would make the time one of something else than the limit.
    if (nLimited != state.iterations() * vecNames.size())
        state.SkipWithError("a name did not reach the limit");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(vecNames.size()));
}
} // namespace

// The time shown is for one pass over the list: 50 ms a pass is 0.5 microseconds a name.
BENCHMARK(BM_NoPanels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Panels3To10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexTwoGroupsNumbering)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexAtItsLimit)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
