/*
 * Checks renaming with small cases whose expected results are written out in full. The NamedRun
 * cases go through CRenameRun on real files and then through its undo. The tests of step order and
 * clashes call MakeRenamePlan with made-up paths, as a plan is worked out from the job list; the
 * status tests call ComputeTargetStatuses, which looks at the disk, so they write files first. The
 * last test covers CNameSet, the lookup of names, by itself.
 */
#include "ops/nameset.h"
#include "ops/renameplan.h"
#include "ops/renamerun.h"

#include "opstest.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace
{

// A row as a case writes it. The last two fields have defaults, so {"a", "b"} is a file directly
// in the test folder, while a folder at the top needs {"d", "e", "", true}.
struct CRowDef
{
    const char* pszName;
    const char* pszNewName;
    const char* pszSub = ""; // containing folder below the test folder
    bool bFolder = false;
};

// The trees map a path to its content. Contents differ within a case, so they show which file went
// where and not just which names exist.
struct CNamedCase
{
    const char* pszName;
    Tree before; // "<dir>" for a folder
    std::vector<CRowDef> rows;
    bool bOverwrite;
    ERenameEnd nEnd;
    Tree after;
    // Left empty for a Conflict, as the test returns before it is read.
    Tree afterUndo; // before, less what Overwrite replaced
};

// GoogleTest finds this by its argument type and prints the case's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const CNamedCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class NamedRun : public ::testing::TestWithParam<CNamedCase>
{
};

TEST_P(NamedRun, EndsAsPlannedAndUndoRestores)
{
    const CNamedCase& c = GetParam();
    CTempDir dir;
    ASSERT_TRUE(MakeTree(dir.Path(), c.before));
    std::vector<CRenameRow> vecRows;
    for (const CRowDef& def : c.rows)
        vecRows.push_back({def.pszName, def.pszNewName, *def.pszSub ? dir / def.pszSub : dir.Path(),
                           def.bFolder, false, int(vecRows.size())});

    CScriptHost host;
    CUndoJournal journal;
    journal.Append(dir / "earlier", dir / "run"); // a refused run must keep it
    CRenameOptions options;
    options.m_bOverwrite = c.bOverwrite;
    CRenameRun run(host, journal, options);
    const CRenameResult result = run.OnRename(vecRows, "");

    EXPECT_EQ(result.m_nEnd, c.nEnd);
    EXPECT_EQ(Snapshot(dir.Path()), c.after);
    // A refused run must have no effect beyond its one message: no move is tried, and the journal
    // still holds just the entry added above.
    if (c.nEnd == ERenameEnd::Conflict)
    {
        EXPECT_EQ(journal.Size(), 1u);
        EXPECT_EQ(host.m_vecExclamations.size(), 1u);
        EXPECT_TRUE(host.m_vecMoves.empty());
        return;
    }
    EXPECT_EQ(result.m_nFailed, c.nEnd == ERenameEnd::Completed ? 0 : 1);
    EXPECT_TRUE(run.OnUndoRename().IsComplete());
    EXPECT_EQ(Snapshot(dir.Path()), c.afterUndo);
}

// In ThreeCycle b goes to c, a to b and c to a, so a ends up with C, b with A and c with B. In
// ChainCrossingIntoARenamedFolder e must become f before d can become e, and each file follows its
// folder: d/x ends as e/y and e/y as f/z. TargetOfAnotherEntryIsNoDuplicateOfAnEntryThatStays is a
// conflict even with Overwrite, because b keeps its name as an entry of the run.
// NonEntryTargetIsReplacedWithOverwrite leaves other out of afterUndo, as the undo can't bring its
// content back.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedRun,
    ::testing::Values(
        CNamedCase {"DateTakenBurstIsRefusedWithOverwrite",
                    {{"IMG_1.jpg", "1"}, {"IMG_2.jpg", "2"}, {"IMG_3.jpg", "3"}},
                    {{"IMG_1.jpg", "2024-07-14_180233.jpg"},
                     {"IMG_2.jpg", "2024-07-14_180233.jpg"},
                     {"IMG_3.jpg", "2024-07-14_180240.jpg"}},
                    true,
                    ERenameEnd::Conflict,
                    {{"IMG_1.jpg", "1"}, {"IMG_2.jpg", "2"}, {"IMG_3.jpg", "3"}},
                    {}},
        CNamedCase {"ChainOfThree",
                    {{"1.txt", "one"}, {"2.txt", "two"}, {"3.txt", "three"}},
                    {{"1.txt", "2.txt"}, {"2.txt", "3.txt"}, {"3.txt", "4.txt"}},
                    true,
                    ERenameEnd::Completed,
                    {{"2.txt", "one"}, {"3.txt", "two"}, {"4.txt", "three"}},
                    {{"1.txt", "one"}, {"2.txt", "two"}, {"3.txt", "three"}}},
        CNamedCase {"PrefixOnNamesThatArePrefixes",
                    {{"a", "1"}, {"aa", "2"}, {"aaa", "3"}},
                    {{"a", "aa"}, {"aa", "aaa"}, {"aaa", "aaaa"}},
                    false,
                    ERenameEnd::Completed,
                    {{"aa", "1"}, {"aaa", "2"}, {"aaaa", "3"}},
                    {{"a", "1"}, {"aa", "2"}, {"aaa", "3"}}},
        CNamedCase {"Swap",
                    {{"a", "A"}, {"b", "B"}},
                    {{"a", "b"}, {"b", "a"}},
                    true,
                    ERenameEnd::Completed,
                    {{"a", "B"}, {"b", "A"}},
                    {{"a", "A"}, {"b", "B"}}},
        CNamedCase {"ThreeCycle",
                    {{"a", "A"}, {"b", "B"}, {"c", "C"}},
                    {{"b", "c"}, {"a", "b"}, {"c", "a"}},
                    false,
                    ERenameEnd::Completed,
                    {{"a", "C"}, {"b", "A"}, {"c", "B"}},
                    {{"a", "A"}, {"b", "B"}, {"c", "C"}}},
        CNamedCase {"ChainCrossingIntoARenamedFolder",
                    {{"d", "<dir>"}, {"d/x", "dx"}, {"e", "<dir>"}, {"e/y", "ey"}},
                    {{"x", "y", "d"}, {"d", "e", "", true}, {"y", "z", "e"}, {"e", "f", "", true}},
                    false,
                    ERenameEnd::Completed,
                    {{"e", "<dir>"}, {"e/y", "dx"}, {"f", "<dir>"}, {"f/z", "ey"}},
                    {{"d", "<dir>"}, {"d/x", "dx"}, {"e", "<dir>"}, {"e/y", "ey"}}},
        CNamedCase {"DuplicatePairWithOverwriteMovesNothing",
                    {{"a", "A"}, {"b", "B"}, {"c", "C"}},
                    {{"c", "c2"}, {"a", "x"}, {"b", "x"}},
                    true,
                    ERenameEnd::Conflict,
                    {{"a", "A"}, {"b", "B"}, {"c", "C"}},
                    {}},
        CNamedCase {"TargetOfAnotherEntryIsNoDuplicateOfAnEntryThatStays",
                    {{"a", "A"}, {"b", "B"}},
                    {{"a", "b"}, {"b", "b"}},
                    true,
                    ERenameEnd::Conflict,
                    {{"a", "A"}, {"b", "B"}},
                    {}},
        CNamedCase {"NonEntryTargetIsReplacedWithOverwrite",
                    {{"a", "A"}, {"other", "O"}},
                    {{"a", "other"}},
                    true,
                    ERenameEnd::Completed,
                    {{"other", "A"}},
                    {{"a", "A"}}},
        CNamedCase {"NonEntryTargetIsKeptWithoutOverwrite",
                    {{"a", "A"}, {"other", "O"}},
                    {{"a", "other"}},
                    false,
                    ERenameEnd::Aborted,
                    {{"a", "A"}, {"other", "O"}},
                    {{"a", "A"}, {"other", "O"}}}),
    [](const ::testing::TestParamInfo<CNamedCase>& info)
    { return std::string(info.param.pszName); });

TEST(RenamePlan, ChainsAndCyclesChangeListOrderOnlyWhereNeeded)
{
    auto job = [](const char* pszName, const char* pszNew) {
        return CRenameJob {0, "/f/", pszName, pszNew, false};
    };
    // p->q stands alone; a->b waits for b->c; x<->y is a cycle.
    const std::vector<CRenameJob> vecJobs = {job("p", "q"), job("a", "b"), job("x", "y"),
                                             job("b", "c"), job("y", "x"), job("s", "t")};
    const CRenamePlan plan = MakeRenamePlan(vecJobs, "", {});
    std::vector<std::pair<size_t, EStepKind>> vecSteps;
    for (const CPlanStep& step : plan.m_vecSteps)
        vecSteps.emplace_back(step.m_nJob, step.m_nKind);
    // Job 3 frees b before job 1 takes it. For the cycle, job 2 moves x aside, job 4 takes x, and
    // then job 2 goes from the temporary name to y. The cycle stands where its first job stood in
    // the list, and jobs 0 and 5, which depend on nothing, keep their places.
    EXPECT_EQ(vecSteps, (std::vector<std::pair<size_t, EStepKind>> {{0, EStepKind::Move},
                                                                    {3, EStepKind::Move},
                                                                    {1, EStepKind::Move},
                                                                    {2, EStepKind::ToTemporary},
                                                                    {4, EStepKind::Move},
                                                                    {2, EStepKind::FromTemporary},
                                                                    {5, EStepKind::Move}}));
    EXPECT_TRUE(plan.m_vecClashes.empty());
}

TEST(RenamePlan, ClashesAreFoundAfterFolderMovesAndWithoutCaseWhereTheFolderFolds)
{
    const std::vector<CRenameJob> vecJobs = {
        {0, "/f/", "d", "e", true},    // the folder d becomes e ...
        {1, "/f/d/", "x", "z", false}, // ... so d/x becomes e/z
        {2, "/f/e/", "z", "z", false}, // clash: e/z stays where it is (e is no job)
        {3, "/g/", "a", "X", false},
        {4, "/g/", "b", "x", false}, // clash only in the folding folder /g/
    };
    auto folding = [](const std::string& strFolder) { return strFolder == "/g/"; };
    const CRenamePlan plan = MakeRenamePlan(vecJobs, "", folding);
    ASSERT_EQ(plan.m_vecClashes.size(), 2u);
    EXPECT_EQ(plan.m_vecClashes[0].m_vecJobs, (std::vector<size_t> {1, 2}));
    EXPECT_EQ(plan.m_vecClashes[1].m_vecJobs, (std::vector<size_t> {3, 4}));
    // One flag for each job. Job 0 stays false: the rename of the folder isn't itself a clash,
    // though it causes one.
    EXPECT_EQ(plan.m_vecConflict, (std::vector<bool> {false, true, true, true, true}));
    // The message names a target by the folder's path before the run, so the clash in e reads
    // /f/d/z, after job 1, its first member.
    EXPECT_EQ(DescribeClashes(plan, vecJobs),
              "Two or more entries would get the same name; nothing was renamed.\n"
              "'/f/d/z' from '/f/d/x', '/f/e/z'\n'/g/X' from '/g/a', '/g/b'");
    // With no folding function X and x are different names, and only the clash of jobs 1 and 2 is
    // left.
    EXPECT_TRUE(MakeRenamePlan(vecJobs, "", {}).m_vecClashes.size() == 1);
}

// 20,000 entries onto one name, and seven names taken twice: the message stays short.
TEST(RenamePlan, ClashMessageNamesTheFirstFiveOfEachAndOfTheClashes)
{
    std::vector<CRenameJob> vecJobs;
    for (int i = 0; i < 20000; ++i)
        vecJobs.push_back({i, "/f/", std::to_string(i), "same", false});
    // i / 2 pairs the jobs: 0 and 1 want the name 0, and 12 and 13 want 6, which makes seven
    // clashes. With the one in /f/ there are eight.
    for (int i = 0; i < 14; ++i)
        vecJobs.push_back({20000 + i, "/g/", std::to_string(i), std::to_string(i / 2), false});
    const CRenamePlan plan = MakeRenamePlan(vecJobs, "", {});
    ASSERT_EQ(plan.m_vecClashes.size(), 8u);
    // Five of 20000 sources leave 19995, and five of 8 clashes leave 3. A pair is short enough to
    // be written in full.
    EXPECT_EQ(DescribeClashes(plan, vecJobs),
              "Two or more entries would get the same name; nothing was renamed.\n"
              "'/f/same' from '/f/0', '/f/1', '/f/2', '/f/3', '/f/4' and 19995 more\n"
              "'/g/0' from '/g/0', '/g/1'\n'/g/1' from '/g/2', '/g/3'\n"
              "'/g/2' from '/g/4', '/g/5'\n'/g/3' from '/g/6', '/g/7'\n... and 3 more.");
}

TEST(RenamePlan, StatusesTakeInvalidThenConflictThenExists)
{
    CTempDir dir;
    for (const char* pszName : {"a", "b", "c", "d", "e", "f", "other", "g"})
        WriteFile(dir / pszName, pszName);
    auto row = [&](const char* pszName, const char* pszNew, bool bInvalid = false)
    { return CRenameRow {pszName, pszNew, dir.Path(), false, bInvalid, 0}; };
    // The flag marks a row as invalid; the name itself isn't what decides, as the row from d to
    // dup shows. That invalid row still claims its target, so e gets conflict although d can't be
    // renamed.
    const std::vector<CRenameRow> vecRows = {
        row("a", "a"),         // same
        row("b", "new"),       // new
        row("c", "x?", true),  // invalid
        row("d", "dup", true), // invalid wins over conflict
        row("e", "dup"),       // conflict
        row("f", "other"),     // exists: no entry of the run
        row("g", "b"),         // b moves away in the same run
    };
    const std::vector<ETargetStatus> vecStatus = ComputeTargetStatuses(vecRows, "");
    std::vector<std::string> vecNames;
    for (ETargetStatus nStatus : vecStatus)
        vecNames.push_back(TargetStatusName(nStatus));
    EXPECT_EQ(vecNames, (std::vector<std::string> {"same", "new", "invalid", "invalid", "conflict",
                                                   "exists", "new"}));

    // A chain is no "exists": the target moves away in the same run.
    EXPECT_EQ(ComputeTargetStatuses({row("a", "b"), row("b", "z")}, ""),
              (std::vector<ETargetStatus> {ETargetStatus::New, ETargetStatus::New}));
}

} // namespace

namespace
{

TEST(RenamePlan, CopiesKeepListOrderAndNeverReplaceASourceOfTheRun)
{
    // New Location is the folder itself: b's copy would land on a, a source of the run.
    const std::vector<CRenameJob> vecJobs = {{0, "/f/", "a", "b", false},
                                             {1, "/f/", "b", "a", false},
                                             {2, "/f/", "c", "d", false},
                                             {3, "/g/", "e", "d", false}};
    // With a location the jobs are copies: sources stay and no name becomes free, so a and b, a
    // cycle for a rename, need neither reordering nor a temporary step.
    const CRenamePlan plan = MakeRenamePlan(vecJobs, "/f/", {});
    ASSERT_EQ(plan.m_vecSteps.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(plan.m_vecSteps[i].m_nJob, i);
    // True where the target isn't a source of the run. a and b are sources in /f/, so the first
    // two are false; /f/d is none, clash or not.
    EXPECT_EQ(plan.m_vecTargetOutside, (std::vector<bool> {false, false, true, true}));
    ASSERT_EQ(plan.m_vecClashes.size(), 1u); // c and e both copied to /f/d
    EXPECT_EQ(plan.m_vecClashes[0].m_strTarget, "/f/d");
}

} // namespace

namespace
{

TEST(RenamePlan, StatusesOfManyTargetsInOneFolderReadTheFolderOnce)
{
    // Past a few dozen targets in a folder, the folder is read instead of asked name by name.
    CTempDir dir;
    std::vector<CRenameRow> vecRows;
    for (int i = 0; i < 100; ++i)
    {
        WriteFile(dir / ("f" + std::to_string(i)), "");
        vecRows.push_back(
            {"f" + std::to_string(i), "g" + std::to_string(i), dir.Path(), false, false, i});
    }
    // Written outside the rows, so g7 is taken by a file that doesn't move, and row 7 alone gets
    // Exists.
    WriteFile(dir / "g7", "not an entry");
    vecRows[9].m_strNewName = "f3"; // f3 is an entry moving away: no "exists"
    const std::vector<ETargetStatus> vecStatus = ComputeTargetStatuses(vecRows, "");
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(vecStatus[i], i == 7 ? ETargetStatus::Exists : ETargetStatus::New) << i;
}

} // namespace

namespace
{

// A read kept from one pass to the next must not hide what changed in between, whether
// the folder had rested (its times tell) or had just changed (read again).
TEST(RenamePlan, KeptFolderReadsSeeLaterChanges)
{
    for (const bool bRested : {false, true})
    {
        SCOPED_TRACE(bRested ? "rested folder" : "fresh folder");
        CTempDir dir;
        std::vector<CRenameRow> vecRows;
        for (int i = 0; i < 100; ++i)
        {
            WriteFile(dir / ("f" + std::to_string(i)), "");
            vecRows.push_back(
                {"f" + std::to_string(i), "g" + std::to_string(i), dir.Path(), false, false, i});
        }
        if (bRested) // past the file system clock's granularity, so the read is kept
            std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        // One object serves all three passes, which is how a read can be kept between them.
        // Element 5 is the row from f5 to g5, the name that comes and goes.
        CFolderListings listings;
        EXPECT_EQ(ComputeTargetStatuses(vecRows, "", fsops::IsCaseFolding, &listings)[5],
                  ETargetStatus::New);
        EXPECT_EQ(listings.FolderCount(), 1u);
        // Creating or removing a file changes the folder's modification time, which is what can
        // tell that a kept read is out of date.
        WriteFile(dir / "g5", "came in between");
        EXPECT_EQ(ComputeTargetStatuses(vecRows, "", fsops::IsCaseFolding, &listings)[5],
                  ETargetStatus::Exists);
        ::unlink((dir / "g5").c_str());
        EXPECT_EQ(ComputeTargetStatuses(vecRows, "", fsops::IsCaseFolding, &listings)[5],
                  ETargetStatus::New);
    }
}

} // namespace

namespace
{

// A folder's names as a status pass looks them up: every name found, the first and
// the last included, and no prefix, extension or empty name that was not added.
TEST(NameSet, FindsExactlyTheNamesAdded)
{
    // The calls have an order: Reserve, Add, Seal, then lookups. A set with nothing added answers
    // false without a Seal.
    CNameSet names;
    EXPECT_FALSE(names.Contains("a"));
    // Far fewer than the 20001 names that follow, so the number is a hint and the set must grow
    // past it.
    names.Reserve(3);
    for (int i = 0; i < 20000; ++i)
        names.Add("n" + std::to_string(i));
    // The byte 0xff can't occur in UTF-8, so names must be compared as raw bytes. The space also
    // ends the escape: without it the b would be read as another hex digit.
    names.Add("a\xff b");
    names.Seal();
    EXPECT_EQ(names.Size(), 20001u);
    for (const std::string strIn : {"n0", "n1", "n19999", "n4242", "a\xff b"})
        EXPECT_TRUE(names.Contains(strIn)) << strIn;
    for (const std::string strOut : {"", "n", "n20000", "n19999x", "a\xff", "N1", "a\xff b "})
        EXPECT_FALSE(names.Contains(strOut)) << strOut;
}

} // namespace
