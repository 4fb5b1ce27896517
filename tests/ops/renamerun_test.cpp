/*
 * Drives real renames, copies and undos inside temporary folders and compares three results: the
 * directory tree, the undo journal, and what a scripted host was told or asked. Rows go to
 * OnRename, with an empty second argument for a rename in place and a folder for a copy, and many
 * tests then send the journal through OnUndoRename and expect the starting tree again. Answers and
 * options must be set on the host before the run, because they decide whether a failed step is
 * skipped or ends it. Later groups replace the process-wide renameat2 entry, hold folder locks
 * through a second open file, or work below paths longer than PATH_MAX. The system call table is
 * shared by all tests in the process, so the groups that change it put it back when they end.
 */
#include "engine/namerules.h"
#include "ops/fsops.h"
#include "ops/renamerun.h"

#include "opstest.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <fcntl.h>
#include <linux/fs.h>
#include <set>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{

const char* const kReverseQuestion =
    "Would you like to reverse all the entries which were successfully renamed?";

// The run works on the fixture's own host, journal and options: tests change m_options after
// construction and see the effect, and the run switches options off in turn. m_run must stay
// declared after those three, since members are built in declaration order.
class RenameRun : public ::testing::Test
{
protected:
    CTempDir m_dir;
    CScriptHost m_host;
    CUndoJournal m_journal;
    CRenameOptions m_options;
    CRenameRun m_run {m_host, m_journal, m_options};
    // Gives each row of a test its own index, also across two OnRename calls. The host files the
    // new names it is told under this index, so row 7 of the first run must show up as
    // m_mapItemNames[7].
    int m_nNextIndex = 0;

    // strSub: the containing folder relative to the temporary folder ("" for the top).
    CRenameRow Row(const std::string& strName, const std::string& strNewName,
                   const std::string& strSub = "", bool bFolder = false)
    {
        CRenameRow row;
        row.m_strName = strName;
        row.m_strNewName = strNewName;
        // The row carries the full path of its folder, not the relative one, so "x.txt" in "sub"
        // gets the temporary folder's path followed by /sub.
        row.m_strFolder = strSub.empty() ? m_dir.Path() : m_dir / strSub;
        row.m_bFolder = bFolder;
        row.m_nIndex = m_nNextIndex++;
        return row;
    }
    std::string P(const std::string& strRelative) const { return m_dir / strRelative; }
    // A fatal assertion in a helper leaves just the helper. If mkdir fails, the failure is
    // recorded but the test body still goes on.
    void Mkdir(const std::string& strRelative)
    {
        ASSERT_EQ(::mkdir(P(strRelative).c_str(), 0755), 0);
    }
    // Rebuilds the question a failed step puts to the host. strOld is the full source path, and
    // strSecond is the whole middle line, either "Error Code: ..." or "Target item '...' already
    // exists.".
    std::string Prompt(const std::string& strOld, const std::string& strSecond) const
    {
        return "Item '" + strOld + "' could not be renamed.\n" + strSecond +
               "\nIgnore this error and continue processing?";
    }
};

// Covers every channel of an ordinary run at once. The 25 rows are chosen so that progress appears
// at 10 and 20 but not at the end, where the summary takes its place: 25 is not a multiple of ten.
TEST_F(RenameRun, RenamesInPlaceJournalsAndReportsProgress)
{
    std::vector<CRenameRow> vecRows;
    for (int i = 0; i < 25; ++i)
    {
        WriteFile(P("f" + std::to_string(i)), std::to_string(i));
        vecRows.push_back(Row("f" + std::to_string(i), "g" + std::to_string(i)));
    }
    const CRenameResult result = m_run.OnRename(vecRows, "");

    EXPECT_EQ(result.m_nEnd, ERenameEnd::Completed);
    EXPECT_EQ(result.m_strSummary, "25 Entries successfully renamed.");
    EXPECT_EQ(m_host.m_vecWarnings,
              std::vector<std::string> {"You are about to rename 25 files and/or folders!"});
    // The order is part of the check: the status is cleared first, then come the two phase
    // messages, the progress lines and the summary.
    EXPECT_EQ(m_host.m_vecStatus,
              (std::vector<std::string> {"", "Generating list of files for processing...",
                                         "Renaming Files and Folders...Please Wait...",
                                         "Processed 10 files...", "Processed 20 files...",
                                         "25 Entries successfully renamed."}));
    EXPECT_EQ(m_host.m_vecCompletions,
              std::vector<std::string> {"25 Entries successfully renamed."});
    EXPECT_EQ(m_host.m_mapItemNames.size(), 25u);
    EXPECT_EQ(m_host.m_mapItemNames[7], "g7");
    ASSERT_EQ(m_journal.Size(), 25u);
    EXPECT_EQ(m_journal.Entries()[3].m_strOldPath, P("f3"));
    EXPECT_EQ(m_journal.Entries()[3].m_strNewPath, P("g3"));
    EXPECT_EQ(ReadFile(P("g24")), "24");
    EXPECT_FALSE(PathExists(P("f0")));
    // No folder was moved, so the list needs no rescan; the new names reach it row by row through
    // m_mapItemNames.
    EXPECT_EQ(m_host.m_nRefreshes, 0);
    // Zero means that each start of the wait state was matched by an end. A path that returns
    // early without ending it would leave the count above zero.
    EXPECT_EQ(m_host.m_nWaitDepth, 0);
}

// The row "gone" has no file behind it and still counts as unchanged, so a row whose name stays
// the same leads to no error even when its entry is missing. The journal entry put in beforehand
// shows that a run without a single move still ends the previous undo.
TEST_F(RenameRun, AllUnchangedNeedsNoFileOperation)
{
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    m_journal.Append("x", "y");
    const CRenameResult result =
        m_run.OnRename({Row("a", "a"), Row("b", "b"), Row("gone", "gone")}, "");
    EXPECT_EQ(result.m_strSummary,
              "3 Entries processed, 0 entries renamed. 3 entries required no changes.");
    EXPECT_EQ(m_host.LastStatus(), result.m_strSummary);
    EXPECT_TRUE(m_host.m_vecMoves.empty());
    EXPECT_TRUE(m_journal.IsEmpty()) << "a run past its confirmation clears the journal";
}

// One unchanged row is enough to switch the summary to its longer form: 2 processed, 1 renamed, 1
// without changes. With no unchanged rows the short form "N Entries successfully renamed." is
// used.
TEST_F(RenameRun, MixedRunSummaryCountsUnchangedEntries)
{
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    EXPECT_EQ(m_run.OnRename({Row("a", "a"), Row("b", "c")}, "").m_strSummary,
              "2 Entries processed, 1 entries renamed. 1 entries required no changes.");
}

// Each failing job takes one answer from the queue, so two rows need two. A run in which nothing
// succeeded still ends as Completed, because both failures were accepted; Aborted is kept for a
// refused prompt.
TEST_F(RenameRun, EveryJobFailingAnsweredYesReportsZeroRenamed)
{
    // Sources that vanished before their job.
    m_host.m_dqIgnoreAnswers = {true, true};
    const CRenameResult result = m_run.OnRename({Row("gone1", "x"), Row("gone2", "y")}, "");
    EXPECT_EQ(result.m_nEnd, ERenameEnd::Completed);
    EXPECT_EQ(result.m_strSummary, "0 Entries successfully renamed. 2 failed.");
    EXPECT_EQ(
        m_host.m_vecPrompts,
        (std::vector<std::string> {Prompt(P("gone1"), "Error Code: No such file or directory"),
                                   Prompt(P("gone2"), "Error Code: No such file or directory")}));
    EXPECT_TRUE(m_host.m_mapItemNames.empty());
    EXPECT_TRUE(m_journal.IsEmpty());
}

// Overwrite is on to make this the dangerous case: where a file system ignores case, "Report.txt"
// appears to exist already, yet it is the source itself. Clearing the target first would destroy
// the entry being renamed.
TEST_F(RenameRun, CaseOnlyChangeIsRenamedAndNeverDeletesTheEntry)
{
    WriteFile(P("report.txt"), "R");
    m_options.m_bOverwrite = true;
    const CRenameResult result = m_run.OnRename({Row("report.txt", "Report.txt")}, "");
    EXPECT_EQ(result.m_nSucceeded, 1);
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"Report.txt", "R"}}));
    ASSERT_EQ(m_journal.Size(), 1u);
}

// Case is told apart as in the rest of the program, not just for ASCII letters: on a
// file system that keeps both names, the other file is not Overwrite's to replace.
TEST_F(RenameRun, CaseOnlyChangeOfANonAsciiLetterNeverReplacesAnotherFile)
{
    // The pointer setlocale returns may be overwritten by the next call to it, so the name is
    // copied into a string before the locale is changed.
    const std::string strOldLocale = std::setlocale(LC_CTYPE, nullptr);
    // Case pairs outside ASCII are known to the C library just under a suitable LC_CTYPE; in the
    // plain "C" locale these UTF-8 bytes have no upper or lower form, and the test would not reach
    // the case it is about.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    WriteFile(P("\xc3\xa9t\xc3\xa9.txt"), "lower"); // "été.txt"
    WriteFile(P("\xc3\x89T\xc3\x89.txt"), "upper"); // "ÉTÉ.txt"
    m_options.m_bOverwrite = true;
    m_host.m_dqIgnoreAnswers = {true};
    m_run.OnRename({Row("\xc3\xa9t\xc3\xa9.txt", "\xc3\x89T\xc3\x89.txt")}, "");
    // The locale belongs to the whole process, so it is put back right after the run and before
    // the checks, whatever their outcome.
    std::setlocale(LC_CTYPE, strOldLocale.c_str());
    EXPECT_EQ(m_host.m_vecPrompts.size(), 1u);
    EXPECT_EQ(Snapshot(m_dir.Path()),
              (Tree {{"\xc3\xa9t\xc3\xa9.txt", "lower"}, {"\xc3\x89T\xc3\x89.txt", "upper"}}));
}

// Overwrite is off by default, so an occupied target is a failure with its own wording, which
// names the target by its full path instead of giving a system error. Both files must keep their
// contents.
TEST_F(RenameRun, ExistingTargetWithOverwriteOffPromptsAndKeepsIt)
{
    WriteFile(P("a.txt"), "A");
    WriteFile(P("b.txt"), "B");
    m_host.m_dqIgnoreAnswers = {true};
    const CRenameResult result = m_run.OnRename({Row("a.txt", "b.txt")}, "");
    EXPECT_EQ(m_host.m_vecPrompts,
              std::vector<std::string> {
                  Prompt(P("a.txt"), "Target item '" + P("b.txt") + "' already exists.")});
    EXPECT_EQ(result.m_strSummary, "0 Entries successfully renamed. 1 failed.");
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a.txt", "A"}, {"b.txt", "B"}}));
}

// With Overwrite on, the option itself is the consent: no prompt appears, and b.txt ends with the
// contents "A" while the name a.txt is gone.
TEST_F(RenameRun, ExistingTargetWithOverwriteOnIsReplaced)
{
    WriteFile(P("a.txt"), "A");
    WriteFile(P("b.txt"), "B");
    m_options.m_bOverwrite = true;
    EXPECT_EQ(m_run.OnRename({Row("a.txt", "b.txt")}, "").m_strSummary,
              "1 Entries successfully renamed.");
    EXPECT_TRUE(m_host.m_vecPrompts.empty());
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"b.txt", "A"}}));
}

// Regression: the target used to be deleted before the move or copy, so a move that
// then failed lost it.
TEST_F(RenameRun, OverwriteKeepsTheTargetWhenTheMoveOrCopyFails)
{
    WriteFile(P("b.txt"), "B");
    Mkdir("target");
    WriteFile(P("target/b.txt"), "T");
    m_options.m_bOverwrite = true;
    m_host.m_dqIgnoreAnswers = {true, true};
    // a.txt vanished before its job: both the move and the copy fail.
    m_run.OnRename({Row("a.txt", "b.txt")}, "");
    // The second run has a location and is therefore a copy. Its target is target/b.txt with the
    // contents "T", so each of the two ways of replacing a file is tried once, and each uses one
    // queued answer.
    m_run.OnRename({Row("a.txt", "b.txt")}, P("target"));
    EXPECT_EQ(m_host.m_vecPrompts.size(), 2u);
    EXPECT_EQ(Snapshot(m_dir.Path()),
              (Tree {{"b.txt", "B"}, {"target", "<dir>"}, {"target/b.txt", "T"}}));
}

// The host turns down the first step before anything happens on disk. The run treats that like a
// failed system call: it prompts with the error's text and, after a yes, goes on to b -> y.
TEST_F(RenameRun, StepRefusedByTheHostFailsWithItsErrorAndTouchesNothing)
{
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    m_host.m_nRefuseMoves = 1;
    m_host.m_dqIgnoreAnswers = {true};
    const CRenameResult result = m_run.OnRename({Row("a", "x"), Row("b", "y")}, "");
    EXPECT_EQ(m_host.m_vecPrompts, std::vector<std::string> {Prompt(
                                       P("a"), "Error Code: " + fsops::FormatSystemError(EIO))});
    // Two rows but one result: the refused step was not carried out, so no outcome was reported
    // for it.
    EXPECT_EQ(m_host.m_vecMoveResults, std::vector<bool> {true});
    EXPECT_EQ(result.m_nSucceeded, 1);
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"y", "B"}}));
    ASSERT_EQ(m_journal.Size(), 1u);
}

// Overwrite covers files, not folders. The file inside "d" would show it if the folder had been
// emptied to make room, and "a" must keep its name.
TEST_F(RenameRun, OverwriteNeverRemovesAFolderTarget)
{
    WriteFile(P("a"), "A");
    Mkdir("d");
    WriteFile(P("d/inside"), "I");
    m_options.m_bOverwrite = true;
    m_host.m_dqIgnoreAnswers = {true};
    m_run.OnRename({Row("a", "d")}, "");
    EXPECT_EQ(m_host.m_vecPrompts.size(), 1u);
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"d", "<dir>"}, {"d/inside", "I"}}));
}

// Once sub has become sub2, the row listed as sub/x.txt has to be looked for as sub2/x.txt. The
// path of subway also begins with the characters "sub", so the comparison must stop at a path
// separator, or z.txt would be sought in a folder that does not exist.
TEST_F(RenameRun, FolderFirstRebasesItsEntriesButNotASiblingWithTheSamePrefix)
{
    Mkdir("sub");
    Mkdir("subway");
    WriteFile(P("sub/x.txt"), "X");
    WriteFile(P("subway/z.txt"), "Z");
    m_options.m_bRecursive = true;
    const CRenameResult result =
        m_run.OnRename({Row("sub", "sub2", "", true), Row("x.txt", "y.txt", "sub"),
                        Row("z.txt", "w.txt", "subway")},
                       "");

    EXPECT_EQ(result.m_strSummary, "3 Entries successfully renamed.");
    EXPECT_TRUE(result.m_bFolderMoved);
    EXPECT_EQ(
        Snapshot(m_dir.Path()),
        (Tree {
            {"sub2", "<dir>"}, {"sub2/y.txt", "X"}, {"subway", "<dir>"}, {"subway/w.txt", "Z"}}));
    ASSERT_EQ(m_journal.Size(), 3u);
    // The journal keeps the paths as they were at the moment of the move, with the folder already
    // under its new name, rather than the paths listed in the rows.
    EXPECT_EQ(m_journal.Entries()[1].m_strOldPath, P("sub2/x.txt"));
    EXPECT_EQ(m_journal.Entries()[1].m_strNewPath, P("sub2/y.txt"));
    // The rescan needs both a moved folder and a recursive listing; the next test has the folder
    // without the listing and expects none.
    EXPECT_EQ(m_host.m_nRefreshes, 1);

    // The paths recorded below sub2 are valid just as long as the folder bears that name. Going
    // backwards handles sub2/y.txt -> sub2/x.txt first and the folder last.
    m_run.OnUndoRename();
    EXPECT_EQ(
        Snapshot(m_dir.Path()),
        (Tree {{"sub", "<dir>"}, {"sub/x.txt", "X"}, {"subway", "<dir>"}, {"subway/z.txt", "Z"}}));
}

TEST_F(RenameRun, FolderMovedWithoutRecursiveListingIsNotRescanned)
{
    Mkdir("sub");
    m_run.OnRename({Row("sub", "sub2", "", true)}, "");
    EXPECT_TRUE(PathExists(P("sub2")));
    EXPECT_EQ(m_host.m_nRefreshes, 0);
}

// The file moves while its folder still has the listed name, so its path needs no change, and the
// journal entry says sub/y.txt although that path is gone by the end of the run. Undo depends on
// the order again: it first turns sub2 back into sub, which makes the recorded path valid.
TEST_F(RenameRun, EntryBeforeItsFolderNeedsNoRebasing)
{
    Mkdir("sub");
    WriteFile(P("sub/x.txt"), "X");
    m_run.OnRename({Row("x.txt", "y.txt", "sub"), Row("sub", "sub2", "", true)}, "");
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"sub2", "<dir>"}, {"sub2/y.txt", "X"}}));
    ASSERT_EQ(m_journal.Size(), 2u);
    EXPECT_EQ(m_journal.Entries()[0].m_strNewPath, P("sub/y.txt"));

    m_run.OnUndoRename();
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"sub", "<dir>"}, {"sub/x.txt", "X"}}));
}

TEST_F(RenameRun, UndoMovesBackInReverseOrder)
{
    WriteFile(P("a.txt"), "A");
    WriteFile(P("c.txt"), "C");
    m_run.OnRename({Row("a.txt", "b.txt"), Row("c.txt", "d.txt")}, "");
    // Drops what the run itself recorded, so that the comparisons below see nothing but the moves
    // and messages of the undo.
    m_host.m_vecMoves.clear();
    m_host.m_vecStatus.clear();
    m_run.OnUndoRename();
    EXPECT_EQ(m_host.m_vecMoves, (std::vector<std::pair<std::string, std::string>> {
                                     {P("d.txt"), P("c.txt")}, {P("b.txt"), P("a.txt")}}));
    EXPECT_EQ(m_host.m_vecStatus,
              std::vector<std::string> {"Previous changes successfully reversed."});
    EXPECT_EQ(m_host.m_nRefreshes, 1);
    EXPECT_TRUE(m_journal.IsEmpty());
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a.txt", "A"}, {"c.txt", "C"}}));
}

TEST_F(RenameRun, UndoOfAChainOnlyWorksBackwards)
{
    // b->c frees b for a->b; undoing forwards would find b taken.
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    m_run.OnRename({Row("b", "c"), Row("a", "b")}, "");
    ASSERT_EQ(Snapshot(m_dir.Path()), (Tree {{"b", "A"}, {"c", "B"}}));
    // The journal holds b->c and then a->b. Undo moves b to a first, which frees b, and then c to
    // b.
    m_run.OnUndoRename();
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"b", "B"}}));
}

// Sets up a different obstacle for three of the four entries and leaves e -> f alone. Undo walks
// from the last entry to the first and must not stop at an obstacle: h is a foreign file, f goes
// back to e, d is missing, and b cannot return because a is taken.
TEST_F(RenameRun, UndoReportsWhatItCouldNotMoveBackAndGoesOn)
{
    WriteFile(P("a"), "A");
    WriteFile(P("c"), "C");
    WriteFile(P("e"), "E");
    WriteFile(P("g"), "G");
    m_run.OnRename({Row("a", "b"), Row("c", "d"), Row("e", "f"), Row("g", "h")}, "");
    WriteFile(P("a"), "new a"); // its old name taken since the run
    ::unlink(P("d").c_str());   // gone
    ::rename(P("h").c_str(), P("keep").c_str());
    // The original stays alive as "keep", so its inode number is still in use and the new h cannot
    // be given the same one. The two files therefore differ in identity although the path matches
    // the journal.
    WriteFile(P("h"), "another h"); // another file under the new name
    const CUndoResult result = m_run.OnUndoRename();

    EXPECT_EQ(Snapshot(m_dir.Path()),
              (Tree {{"a", "new a"}, {"b", "A"}, {"e", "E"}, {"h", "another h"}, {"keep", "G"}}));
    EXPECT_EQ(result.m_nTotal, 4);
    EXPECT_EQ(result.m_nReversed, 1);
    // Skipped covers the entries no move was tried for, h and d; failed covers b, whose move ended
    // with EEXIST. Together with the one reversed they make up the total of 4.
    EXPECT_EQ(result.m_nSkipped, 2);
    EXPECT_EQ(result.m_nFailed, 1);
    ASSERT_EQ(result.m_vecFailures.size(), 3u);
    // Failures are listed in undo order, so the last entry of the run comes first: h, then d, then
    // b.
    EXPECT_EQ(result.m_vecFailures[0].m_nOutcome, EUndoOutcome::NotTheEntry);
    EXPECT_EQ(result.m_vecFailures[1].m_nOutcome, EUndoOutcome::SourceMissing);
    EXPECT_EQ(result.m_vecFailures[2].m_nOutcome, EUndoOutcome::Failed);
    EXPECT_EQ(result.m_vecFailures[2].m_nError, EEXIST);
    // The message gives the totals and spells out the first failure, the one about h.
    EXPECT_EQ(m_host.LastStatus(), "1 of 4 changes reversed; 3 could not be moved back.\nItem '" +
                                       P("h") + "' could not be moved back to '" + P("g") +
                                       "': another entry holds that name now.");
    EXPECT_TRUE(m_journal.IsEmpty());
    EXPECT_EQ(m_host.m_nRefreshes, 1);
}

TEST_F(RenameRun, UndoAfterAnEditTakesTheEditedEntryBackUnderItsOldName)
{
    // A swap goes through a temporary name; tagging a photo changes its size and times.
    WriteFile(P("1.jpg"), "A");
    WriteFile(P("2.jpg"), "B");
    WriteFile(P("3.jpg"), "C");
    m_run.OnRename({Row("1.jpg", "2.jpg"), Row("2.jpg", "1.jpg"), Row("3.jpg", "4.jpg")}, "");
    ASSERT_EQ(Snapshot(m_dir.Path()), (Tree {{"1.jpg", "B"}, {"2.jpg", "A"}, {"4.jpg", "C"}}));
    // Appending writes into the existing file, so it remains the same entry with another size and
    // time; an identity that included those would reject it. The unnamed stream closes at the end
    // of the statement, so the text is written before the undo starts.
    std::ofstream(P("2.jpg"), std::ios::app) << " tagged";
    std::ofstream(P("4.jpg"), std::ios::app) << " tagged";
    const CUndoResult result = m_run.OnUndoRename();
    EXPECT_TRUE(result.IsComplete()) << result.Message();
    EXPECT_EQ(Snapshot(m_dir.Path()),
              (Tree {{"1.jpg", "A tagged"}, {"2.jpg", "B"}, {"3.jpg", "C tagged"}}));
}

// Undo can be started again from a record that has been carried out in full or in part.
// ReverseMoves must then recognise entries that are already in place rather than report them as
// missing.
TEST_F(RenameRun, UndoRunAgainFindsWhatWentBackBelowAFolderThatWentBack)
{
    // The record names x by the folder's new name; once the folder is back, only the
    // folder's own line says where x is.
    Mkdir("d");
    WriteFile(P("d/x"), "X");
    WriteFile(P("y"), "Y");
    m_run.OnRename({Row("d", "e", "", true), Row("x", "x2", "d"), Row("y", "y2")}, "");
    ASSERT_EQ(Snapshot(m_dir.Path()), (Tree {{"e", "<dir>"}, {"e/x2", "X"}, {"y2", "Y"}}));
    // The copy is taken before the undo because OnUndoRename empties the journal, and the second
    // pass needs the same record.
    const std::vector<CUndoEntry> vecRecord = m_journal.Entries();
    ASSERT_TRUE(m_run.OnUndoRename().IsComplete());
    // Called directly with no host and with the old record. That record speaks of e/x2 and e/x,
    // while the file is now at d/x; the way there leads through the record's own entry for the
    // folder, d -> e.
    const CUndoResult again = ReverseMoves(nullptr, vecRecord, {});
    EXPECT_TRUE(again.IsComplete()) << again.Message();
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"d", "<dir>"}, {"d/x", "X"}, {"y", "Y"}}));

    // Half done: x went back inside the folder's new name, the folder did not.
    m_run.OnRename({Row("d", "e", "", true), Row("x", "x2", "d")}, "");
    const std::vector<CUndoEntry> vecSecond = m_journal.Entries();
    // Puts the folder back by hand while the file inside keeps its new name: on disk it is d/x2,
    // in the record e/x2. ReverseMoves has to translate the path through the folder's entry and
    // then still rename the file to x.
    ASSERT_EQ(::rename(P("e").c_str(), P("d").c_str()), 0);
    const CUndoResult rest = ReverseMoves(nullptr, vecSecond, {});
    EXPECT_TRUE(rest.IsComplete()) << rest.Message();
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"d", "<dir>"}, {"d/x", "X"}, {"y", "Y"}}));
}

// The file was moved back by other means before the undo. The journal's source b is missing, but
// its old name a holds the recorded entry, so the goal is reached and the entry counts as
// reversed, with the ordinary success message.
TEST_F(RenameRun, UndoCountsAMoveAlreadyBackAsReversed)
{
    WriteFile(P("a"), "A");
    m_run.OnRename({Row("a", "b")}, "");
    ::rename(P("b").c_str(), P("a").c_str());
    const CUndoResult result = m_run.OnUndoRename();
    EXPECT_TRUE(result.IsComplete());
    EXPECT_EQ(m_host.LastStatus(), "Previous changes successfully reversed.");
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}}));
}

// Enough entries for the identities to be read on several threads before the first move:
// each line must still name the entry it moved, or the undo would leave it where it is.
TEST_F(RenameRun, LargeRunJournalsEachEntryAsItselfAndUndoes)
{
    std::vector<CRenameRow> vecRows;
    Tree mapBefore;
    auto name = [](int i)
    {
        char szName[16];
        // Padding to four digits gives all names the same length, for example n0007.
        std::snprintf(szName, sizeof szName, "n%04d", i);
        return std::string(szName);
    };
    for (int i = 0; i < 3000; ++i)
    {
        WriteFile(P(name(i)), std::to_string(i));
        mapBefore[name(i)] = std::to_string(i);
        // The first third gets new names, the rest swap in pairs (through temporaries).
        vecRows.push_back(Row(name(i), i < 1000 ? "p" + name(i) : name(i % 2 ? i - 1 : i + 1)));
    }
    m_options.m_bWarningMessage = false;
    const CRenameResult result = m_run.OnRename(vecRows, "");
    ASSERT_EQ(result.m_nSucceeded, 3000);
    // The first 1000 rows need one move each. The other 2000 form 1000 pairs, and a swap takes
    // three moves: to the temporary name, across, and back from it. That gives 1000 + 3000 = 4000
    // entries.
    ASSERT_EQ(m_journal.Size(), 1000u + 3u * 1000u);
    for (const CUndoEntry& entry : m_journal.Entries())
    {
        // Entries that end at a temporary name are passed over, since that name no longer exists
        // after the run. The entry that leads from it to the final name is checked instead, so
        // each file is compared where it came to rest.
        if (entry.m_strNewPath.find(fsops::kTempPrefix) == std::string::npos)
        {
            ASSERT_TRUE(
                fsops::IsSameIdentity(entry.m_identity, fsops::ReadIdentity(entry.m_strNewPath)))
                << entry.m_strOldPath << " -> " << entry.m_strNewPath;
        }
    }
    Tree mapAfter = Snapshot(m_dir.Path());
    // Row 999 is the last of the plain renames and gets a "p" in front. Row 2999 is odd and takes
    // the name of row 2998, so n2998 must now hold "2999".
    EXPECT_EQ(mapAfter["pn0999"], "999");
    EXPECT_EQ(mapAfter["n2998"], "2999");

    const CUndoResult undo = m_run.OnUndoRename();
    EXPECT_TRUE(undo.IsComplete()) << undo.Message();
    EXPECT_EQ(Snapshot(m_dir.Path()), mapBefore);
}

// A copy leaves the list as it is: the sources keep their names, so the host is told no new ones.
// The earlier journal is still cleared, although the copy adds nothing to it, so a later undo
// cannot reverse the run before the copy.
TEST_F(RenameRun, CopyIntoNewLocationLeavesSourcesAndJournalsNothing)
{
    Mkdir("target");
    Mkdir("folder");
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    m_journal.Append("x", "y");
    // The single answer is for the folder row: its copy fails with "Is a directory", and the yes
    // lets the file after it be copied.
    m_host.m_dqIgnoreAnswers = {true};
    const CRenameResult result = m_run.OnRename(
        {Row("a", "a1"), Row("folder", "folder1", "", true), Row("b", "b1")}, P("target"));

    EXPECT_EQ(result.m_strSummary, "2 Entries successfully renamed. 1 failed.");
    EXPECT_EQ(m_host.m_vecPrompts,
              std::vector<std::string> {Prompt(P("folder"), "Error Code: Is a directory")});
    EXPECT_EQ(m_host.m_vecMoves[0].second, P("target/a1"));
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"},
                                             {"b", "B"},
                                             {"folder", "<dir>"},
                                             {"target", "<dir>"},
                                             {"target/a1", "A"},
                                             {"target/b1", "B"}}));
    EXPECT_TRUE(m_journal.IsEmpty());
    EXPECT_TRUE(m_host.m_mapItemNames.empty());
}

// The location "<folder>/." is a different string for the folder the file is already in. Compared
// as text, source and target look like two files, and with Overwrite on the file would be replaced
// by itself.
TEST_F(RenameRun, CopyOverTheSourceItselfUnderAnotherSpellingKeepsIt)
{
    WriteFile(P("a"), "A");
    m_options.m_bOverwrite = true;
    // The preview is checked alongside the run so that both judge the target alike: Same here, and
    // an entry without changes in the summary below.
    EXPECT_EQ(ComputeTargetStatuses({Row("a", "a")}, m_dir.Path() + "/."),
              std::vector<ETargetStatus> {ETargetStatus::Same});
    const CRenameResult result = m_run.OnRename({Row("a", "a")}, m_dir.Path() + "/.");
    EXPECT_EQ(result.m_strSummary,
              "1 Entries processed, 0 entries renamed. 1 entries required no changes.");
    EXPECT_TRUE(m_host.m_vecPrompts.empty());
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}}));
}

// A copy with Overwrite into the listed folder itself, its name spelt otherwise: the
// targets are entries of the run and must not be replaced.
class CopyIntoListedFolder : public RenameRun, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // Keeps the working directory as an open descriptor, because the test changes it to test
        // relative spellings, and the return must not depend on a path.
        m_nCwd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(m_nCwd, 0);
    }
    // TearDown runs before the fixture's members are destroyed, so the process has left the
    // temporary folder by the time that folder is removed.
    void TearDown() override
    {
        EXPECT_EQ(::fchdir(m_nCwd), 0);
        ::close(m_nCwd);
    }
    int m_nCwd = -1;
};

// The rows ask for 1 -> 2 and 2 -> 1 as copies into their own folder. Each target is the source of
// the other row, so even with Overwrite on both must fail; replacing 2 with "A" first would lose
// "B".
TEST_P(CopyIntoListedFolder, NeverReplacesAnEntryOfTheRun)
{
    Mkdir("d");
    WriteFile(P("d/1"), "A");
    WriteFile(P("d/2"), "B");
    ASSERT_EQ(::symlink("d", P("link").c_str()), 0);
    // The relative spellings are resolved from inside d: "." is d itself, "../d" reaches it
    // through the parent, and "../link" through the symbolic link made above.
    ASSERT_EQ(::chdir(P("d").c_str()), 0);
    std::string strSpelling = GetParam();
    // The temporary path is unknown when the parameters are written, so ABS stands in for it.
    // "ABS/." becomes the path of d followed by "/.", and "/ABS" becomes the same path with a
    // second slash in front.
    if (const size_t nAt = strSpelling.find("ABS"); nAt != std::string::npos)
        strSpelling.replace(nAt, 3, P("d"));
    m_options.m_bOverwrite = true;
    m_host.m_dqIgnoreAnswers = {true, true};
    const CRenameResult result =
        m_run.OnRename({Row("1", "2", "d"), Row("2", "1", "d")}, strSpelling);
    EXPECT_EQ(result.m_nSucceeded, 0);
    EXPECT_EQ(Snapshot(P("d")), (Tree {{"1", "A"}, {"2", "B"}}));
}

INSTANTIATE_TEST_SUITE_P(Spellings, CopyIntoListedFolder,
                         ::testing::Values(".", "./.", "../d", "../d/../d", "../link", "ABS/.",
                                           "/ABS", "ABS//"));

// No answer is queued, and the host then answers No, which ends the run at its first failure.
// After a copy there is nothing to move back, so the question about reversing is not asked, unlike
// after an aborted rename.
TEST_F(RenameRun, AbortedCopyRunOffersNoReversal)
{
    Mkdir("target");
    WriteFile(P("a"), "A");
    WriteFile(P("target/a"), "T");
    const CRenameResult result = m_run.OnRename({Row("a", "a")}, P("target"));
    EXPECT_EQ(result.m_nEnd, ERenameEnd::Aborted);
    EXPECT_EQ(m_host.m_vecPrompts.size(), 1u);
    EXPECT_TRUE(m_host.m_vecReverseQuestions.empty());
    EXPECT_EQ(ReadFile(P("target/a")), "T");
}

struct LocationCase
{
    const char* pszName;
    const char* pszLocation; // relative to the temporary folder
    // True when the location passes the check before the run. That does not promise that the
    // copies succeed: a plain file passes as well.
    bool bAccepted;
};

class NewLocationCheck : public RenameRun, public ::testing::WithParamInterface<LocationCase>
{
};

// The check asks whether something exists at the path, not whether it is a folder. A trailing
// slash demands a folder from the system, so "file" passes while "file/" is refused.
TEST_P(NewLocationCheck, NeedsSomethingOfThatName)
{
    Mkdir("target");
    WriteFile(P("file"), "F");
    WriteFile(P("a"), "A");
    m_journal.Append("x", "y");
    const std::string strLocation = P(GetParam().pszLocation);
    const CRenameResult result = m_run.OnRename({Row("a", "b")}, strLocation);
    if (GetParam().bAccepted)
    {
        // Accepted cases are held to no more than getting past the check. With "file" as the
        // location the copy itself fails afterwards, so the final state differs from case to case.
        EXPECT_NE(result.m_nEnd, ERenameEnd::InvalidLocation);
        EXPECT_TRUE(m_host.m_vecExclamations.empty());
        return;
    }
    EXPECT_EQ(result.m_nEnd, ERenameEnd::InvalidLocation);
    EXPECT_EQ(m_host.m_vecExclamations,
              std::vector<std::string> {strLocation +
                                        " is not a valid Folder - please correct or clear."});
    EXPECT_EQ(m_host.m_vecStatus,
              std::vector<std::string> {"New Location is invalid. Please correct or clear."});
    // A refused location ends the run early: one message, the focus set once, no warning dialog,
    // and the previous journal left as it was so that it can still be undone.
    EXPECT_EQ(m_host.m_nFocus, 1);
    EXPECT_TRUE(m_host.m_vecWarnings.empty());
    EXPECT_EQ(m_journal.Size(), 1u);
}

// The generator turns pszName into the test's name. GoogleTest wants these names unique and made
// of letters, digits and underscores, hence folder_with_slash.
INSTANTIATE_TEST_SUITE_P(Cases, NewLocationCheck,
                         ::testing::Values(LocationCase {"folder", "target", true},
                                           LocationCase {"folder_with_slash", "target/", true},
                                           LocationCase {"file", "file", true},
                                           LocationCase {"missing", "nothing", false},
                                           LocationCase {"file_with_slash", "file/", false}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Follows the accepted "file" location to its end: the path exists, so the run starts, and each
// copy into it then fails with "Not a directory". The file used as the location must not be
// changed.
TEST_F(RenameRun, NewLocationThatIsAFileFailsEveryCopy)
{
    WriteFile(P("file"), "F");
    WriteFile(P("a"), "A");
    m_host.m_dqIgnoreAnswers = {true};
    m_run.OnRename({Row("a", "b")}, P("file"));
    EXPECT_EQ(m_host.m_vecPrompts,
              std::vector<std::string> {Prompt(P("a"), "Error Code: Not a directory")});
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"file", "F"}}));
}

TEST_F(RenameRun, InvalidNameStopsBeforeAnything)
{
    WriteFile(P("a"), "A");
    CRenameRow row = Row("a", "a?");
    // The flag decides, not the name: '?' is a legal character in a POSIX name. The flagged row
    // comes second and the first one has no file, so a run that checked row by row would prompt
    // about "b" before it came to the invalid name.
    row.m_bInvalid = true;
    m_journal.Append("x", "y");
    EXPECT_EQ(m_run.OnRename({Row("b", "c"), row}, "").m_nEnd, ERenameEnd::InvalidName);
    EXPECT_EQ(m_host.m_vecExclamations,
              std::vector<std::string> {InvalidNamesMessage(ENameRules::Posix)});
    EXPECT_TRUE(m_host.m_vecWarnings.empty());
    EXPECT_EQ(m_journal.Size(), 1u);
}

TEST_F(RenameRun, CancelledConfirmationKeepsThePreviousJournal)
{
    WriteFile(P("a"), "A");
    m_run.OnRename({Row("a", "b")}, "");
    ASSERT_EQ(m_journal.Size(), 1u);

    // The first value is the answer to the warning, the second the state of its box for showing it
    // again. Both are off here: the run is cancelled, and the box must have no effect because the
    // warning was not accepted.
    m_host.m_warningAnswer = {false, false};
    WriteFile(P("c"), "C");
    EXPECT_EQ(m_run.OnRename({Row("c", "d")}, "").m_nEnd, ERenameEnd::Cancelled);
    EXPECT_EQ(m_host.LastStatus(), "Rename Operation Cancelled");
    EXPECT_TRUE(m_options.m_bWarningMessage) << "a cancelled warning leaves the option alone";
    EXPECT_EQ(m_journal.Size(), 1u);
    EXPECT_TRUE(PathExists(P("c")));

    // The journal still belongs to the first run, so this takes b back to a and leaves c alone.
    m_run.OnUndoRename();
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"c", "C"}}));
}

// The first run is accepted with both boxes cleared, which switches off both options. The second
// run uses the same options, so the counts of warnings and completion messages stay at one while
// its rename still goes through.
TEST_F(RenameRun, ShowAgainBoxesSwitchTheDialogsOff)
{
    WriteFile(P("a"), "A");
    m_host.m_warningAnswer = {true, false};
    m_host.m_completeAnswer = {false, false};
    m_run.OnRename({Row("a", "b")}, "");
    EXPECT_FALSE(m_options.m_bWarningMessage);
    EXPECT_FALSE(m_options.m_bConfirmationMessage);

    m_run.OnRename({Row("b", "c")}, "");
    EXPECT_EQ(m_host.m_vecWarnings.size(), 1u);
    EXPECT_EQ(m_host.m_vecCompletions.size(), 1u);
    EXPECT_TRUE(PathExists(P("c")));
}

// An empty list ends as NothingSelected and not as an error. It still counts as a new run for the
// journal, which is emptied, but no completion message appears.
TEST_F(RenameRun, NoRowsClearsTheJournalAndEnds)
{
    m_journal.Append("x", "y");
    EXPECT_EQ(m_run.OnRename({}, "").m_nEnd, ERenameEnd::NothingSelected);
    EXPECT_TRUE(m_journal.IsEmpty());
    EXPECT_TRUE(m_host.m_vecCompletions.empty());
    EXPECT_EQ(m_host.m_nWaitDepth, 0);
}

// Row c finds its target taken, and with no answer queued the run aborts there, so the row for d,
// which has no file, does not lead to a prompt of its own. The accepted reversal moves b2 and a2
// back and leaves the same messages and refresh as an undo.
TEST_F(RenameRun, AbortAfterTwoMovesWithReversalAccepted)
{
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    WriteFile(P("c"), "C");
    WriteFile(P("taken"), "T");
    m_host.m_bReverseAnswer = true;
    const CRenameResult result =
        m_run.OnRename({Row("a", "a2"), Row("b", "b2"), Row("c", "taken"), Row("d", "d2")}, "");

    EXPECT_EQ(result.m_nEnd, ERenameEnd::Aborted);
    EXPECT_TRUE(result.m_bReversed);
    EXPECT_EQ(m_host.m_vecReverseQuestions, std::vector<std::string> {kReverseQuestion});
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"b", "B"}, {"c", "C"}, {"taken", "T"}}));
    EXPECT_EQ(m_host.LastStatus(), "Previous changes successfully reversed.");
    EXPECT_TRUE(m_host.m_vecCompletions.empty());
    EXPECT_EQ(m_host.m_nRefreshes, 1);
    EXPECT_TRUE(m_journal.IsEmpty());
}

// The reversal is declined by default. The one finished move, a -> a2, stays on disk and in the
// journal, so it can be undone later, and the last status is still the one set when the renaming
// began.
TEST_F(RenameRun, AbortWithReversalDeclinedKeepsTheMovesUndoable)
{
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    WriteFile(P("taken"), "T");
    const CRenameResult result = m_run.OnRename({Row("a", "a2"), Row("b", "taken")}, "");
    EXPECT_EQ(result.m_nEnd, ERenameEnd::Aborted);
    EXPECT_FALSE(result.m_bReversed);
    EXPECT_EQ(m_host.LastStatus(), "Renaming Files and Folders...Please Wait...");
    EXPECT_EQ(m_journal.Size(), 1u);
    EXPECT_EQ(m_host.m_nRefreshes, 0);
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a2", "A"}, {"b", "B"}, {"taken", "T"}}));
}

TEST_F(RenameRun, ReadOnlyFolderFailsWithItsError)
{
    Mkdir("ro");
    WriteFile(P("ro/a"), "A");
    bool bImmutable = false;
    if (::geteuid() != 0)
    {
        ::chmod(P("ro").c_str(), 0555);
    }
    else
    {
        // Permission bits do not stop root; the immutable flag does.
        const int nFd = ::open(P("ro").c_str(), O_RDONLY | O_DIRECTORY);
        int nFlags = 0;
        // Each part runs just if the one before it succeeded. The comma expression adds the
        // immutable bit to the flags read a moment earlier, so the folder's other flags are
        // written back unchanged, and bImmutable becomes true only when the final ioctl went
        // through.
        bImmutable = nFd >= 0 && ::ioctl(nFd, FS_IOC_GETFLAGS, &nFlags) == 0 &&
                     (nFlags |= FS_IMMUTABLE_FL, ::ioctl(nFd, FS_IOC_SETFLAGS, &nFlags) == 0);
        if (nFd >= 0)
            ::close(nFd);
        // GTEST_SKIP returns from the test. At this point the flag was not set, so there is
        // nothing to take back.
        if (!bImmutable)
            GTEST_SKIP() << "running as root and the file system has no immutable flag";
    }
    m_host.m_dqIgnoreAnswers = {true};
    const CRenameResult result = m_run.OnRename({Row("a", "b", "ro")}, "");
    // The two ways of blocking the folder give different errors: missing write permission is
    // EACCES, an immutable folder is EPERM, and the prompt has to quote the one that occurred.
    const std::string strError = bImmutable ? "Operation not permitted" : "Permission denied";
    EXPECT_EQ(m_host.m_vecPrompts,
              std::vector<std::string> {Prompt(P("ro/a"), "Error Code: " + strError)});
    EXPECT_EQ(result.m_strSummary, "0 Entries successfully renamed. 1 failed.");
    // The flag has to go before the test ends, or the temporary folder could not be removed, not
    // even by root. The flags are read again so that just this one bit changes.
    if (bImmutable)
    {
        const int nFd = ::open(P("ro").c_str(), O_RDONLY | O_DIRECTORY);
        int nFlags = 0;
        ::ioctl(nFd, FS_IOC_GETFLAGS, &nFlags);
        nFlags &= ~FS_IMMUTABLE_FL;
        ::ioctl(nFd, FS_IOC_SETFLAGS, &nFlags);
        ::close(nFd);
    }
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"ro", "<dir>"}, {"ro/a", "A"}}));
}

// 300 bytes is more than the 255 that common Linux file systems allow for one name, so the system
// refuses the rename. The name is not caught beforehand; it fails as an ordinary job, and after a
// yes b -> c is still done.
TEST_F(RenameRun, NameTooLongFailsAndTheRunGoesOn)
{
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    m_host.m_dqIgnoreAnswers = {true};
    const CRenameResult result =
        m_run.OnRename({Row("a", std::string(300, 'n')), Row("b", "c")}, "");
    EXPECT_EQ(m_host.m_vecPrompts,
              std::vector<std::string> {Prompt(P("a"), "Error Code: File name too long")});
    EXPECT_EQ(result.m_strSummary, "1 Entries successfully renamed. 1 failed.");
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"c", "B"}}));
}

TEST_F(RenameRun, TargetFolderRemovedMidRunFailsTheRestAsAnswered)
{
    Mkdir("target");
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    WriteFile(P("c"), "C");
    // The hook is called with the paths just before a move, which lets the test change the disk
    // after the run has been planned. Here the target folder disappears once "a" has been copied
    // into it and before "b" is.
    m_host.m_fnBeforeMove = [&](const std::string& strOld, const std::string&)
    {
        if (strOld == P("b"))
            std::system(("rm -rf '" + P("target") + "'").c_str());
    };
    // Yes for b, no for c: the same error is first passed over and then ends the run.
    m_host.m_dqIgnoreAnswers = {true, false};
    const CRenameResult result =
        m_run.OnRename({Row("a", "a"), Row("b", "b"), Row("c", "c")}, P("target"));
    EXPECT_EQ(result.m_nEnd, ERenameEnd::Aborted);
    EXPECT_EQ(m_host.m_vecPrompts,
              (std::vector<std::string> {Prompt(P("b"), "Error Code: No such file or directory"),
                                         Prompt(P("c"), "Error Code: No such file or directory")}));
    EXPECT_EQ(m_host.m_vecMoveResults, (std::vector<bool> {true, false, false}));
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"b", "B"}, {"c", "C"}}));
}

// The folder is renamed after x -> x2 and before y, so the path of y is wrong from then on. The
// file must fail cleanly and stay with the rest of its folder, where the finished rename of x
// remains valid.
TEST_F(RenameRun, ContainingFolderMovedAwayMidRunLosesNothing)
{
    Mkdir("sub");
    WriteFile(P("sub/x"), "X");
    WriteFile(P("sub/y"), "Y");
    m_host.m_fnBeforeMove = [&](const std::string& strOld, const std::string&)
    {
        if (strOld == P("sub/y"))
            ::rename(P("sub").c_str(), P("elsewhere").c_str());
    };
    m_host.m_dqIgnoreAnswers = {true};
    const CRenameResult result = m_run.OnRename({Row("x", "x2", "sub"), Row("y", "y2", "sub")}, "");
    EXPECT_EQ(result.m_strSummary, "1 Entries successfully renamed. 1 failed.");
    EXPECT_EQ(Snapshot(m_dir.Path()),
              (Tree {{"elsewhere", "<dir>"}, {"elsewhere/x2", "X"}, {"elsewhere/y", "Y"}}));
}

} // namespace

namespace
{

TEST_F(RenameRun, AbortInTheMiddleOfACycleLeavesNoHiddenFile)
{
    // a<->b goes a->temporary, b->a, temporary->b; b vanished, so b->a fails and the
    // answer is No: a must get its name back rather than stay hidden.
    WriteFile(P("a"), "A");
    // No answer is queued, so the prompt about b counts as No and the cycle is broken off after
    // its first step.
    const CRenameResult result = m_run.OnRename({Row("a", "b"), Row("b", "a")}, "");
    EXPECT_EQ(result.m_nEnd, ERenameEnd::Aborted);
    EXPECT_EQ(m_host.m_vecPrompts,
              std::vector<std::string> {Prompt(P("b"), "Error Code: No such file or directory")});
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}}));
    // Both moves are journalled, so even the reversal offered has an exact record.
    ASSERT_EQ(m_journal.Size(), 2u);
    // Entry 0 leads from a to the temporary name and entry 1 back to a, so the two cancel each
    // other out.
    EXPECT_EQ(m_journal.Entries()[0].m_strOldPath, P("a"));
    EXPECT_EQ(m_journal.Entries()[1].m_strNewPath, P("a"));
}

// For two names of one file, rename(2) reports success and removes neither, so its result alone
// would count as a rename that did not happen. The way through a temporary name makes the outcome
// visible: the target is still taken, and the entry goes back to a.
TEST_F(RenameRun, HardLinkOntoItselfFailsThroughATemporaryAndLosesNothing)
{
    WriteFile(P("a"), "A");
    ASSERT_EQ(::link(P("a").c_str(), P("b").c_str()), 0);
    m_options.m_bOverwrite = true;
    m_host.m_dqIgnoreAnswers = {true};
    const CRenameResult result = m_run.OnRename({Row("a", "b")}, "");
    EXPECT_EQ(result.m_strSummary, "0 Entries successfully renamed. 1 failed.");
    EXPECT_EQ(m_host.m_vecPrompts, std::vector<std::string> {Prompt(
                                       P("a"), "Target item '" + P("b") + "' already exists.")});
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"b", "A"}}));
    EXPECT_EQ(m_journal.Size(), 2u); // to the temporary and back
    EXPECT_TRUE(m_run.OnUndoRename().IsComplete());
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"b", "A"}}));
}

// Chains (a29 -> a30 first, then a28 -> a29, ...) and free moves in three folders, with
// moves in flight: every chain still goes from its free end, so nothing fails but the
// hard link onto itself, which goes through a temporary name as it does alone.
TEST_F(RenameRun, MovesInFlightKeepEachChainInOrderAcrossFolders)
{
    // With this option several moves may be under way together, so the order within a chain has to
    // be kept on purpose and no longer follows from doing one move after another.
    m_options.m_nMovesInFlight = kMovesInFlight;
    std::vector<CRenameRow> vecRows;
    Tree before, expected;
    for (const std::string strSub : {"", "s1", "s2"})
    {
        const std::string strPrefix = strSub.empty() ? "" : strSub + "/";
        if (!strSub.empty())
        {
            Mkdir(strSub);
            before[strSub] = expected[strSub] = "<dir>";
        }
        for (int i = 0; i < 30; ++i)
        {
            const std::string strA = "a" + std::to_string(i), strB = "b" + std::to_string(i);
            // Each file contains its own starting path, such as "s1/a4", so a file that ends up
            // under the wrong name or in the wrong folder shows in the tree comparison.
            WriteFile(P(strPrefix + strA), strPrefix + strA);
            WriteFile(P(strPrefix + strB), strPrefix + strB);
            before[strPrefix + strA] = strPrefix + strA;
            before[strPrefix + strB] = strPrefix + strB;
            expected[strPrefix + "a" + std::to_string(i + 1)] = strPrefix + strA;
            expected[strPrefix + "x_" + strB] = strPrefix + strB;
            // The rows come in the unhelpful order: a0 -> a1 is listed first while a1 is still
            // taken. The name is free only after a1 -> a2, and so on up to a29 -> a30, which must
            // therefore go first.
            vecRows.push_back(Row(strA, "a" + std::to_string(i + 1), strSub));
            vecRows.push_back(Row(strB, "x_" + strB, strSub));
        }
    }
    WriteFile(P("h1"), "H");
    ASSERT_EQ(::link(P("h1").c_str(), P("h2").c_str()), 0);
    before["h1"] = before["h2"] = expected["h1"] = expected["h2"] = "H";
    vecRows.push_back(Row("h1", "h2"));
    m_host.m_dqIgnoreAnswers = {true};

    const CRenameResult result = m_run.OnRename(vecRows, "");
    EXPECT_EQ(result.m_nEnd, ERenameEnd::Completed);
    // Each of the three folders has 30 chained and 30 free moves, which makes 180. The hard link
    // is row 181 and the single failure.
    EXPECT_EQ(result.m_nSucceeded, 180);
    EXPECT_EQ(result.m_nFailed, 1);
    EXPECT_EQ(m_host.m_vecPrompts, std::vector<std::string> {Prompt(
                                       P("h1"), "Target item '" + P("h2") + "' already exists.")});
    EXPECT_GT(m_host.m_nWaves, 10);
    EXPECT_EQ(Snapshot(m_dir.Path()), expected);
    EXPECT_TRUE(m_run.OnUndoRename().IsComplete());
    EXPECT_EQ(Snapshot(m_dir.Path()), before);
}

// Two rows aiming at one name would leave one of them without a place, so the whole run is refused
// at once. This happens before the warning and before the journal is cleared, so the previous run
// stays undoable; the message names the shared target and both sources.
TEST_F(RenameRun, DuplicateTargetsAreRefusedBeforeTheJournalIsCleared)
{
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    m_journal.Append("x", "y");
    const CRenameResult result = m_run.OnRename({Row("a", "c"), Row("b", "c")}, "");
    EXPECT_EQ(result.m_nEnd, ERenameEnd::Conflict);
    EXPECT_EQ(m_host.m_vecExclamations,
              std::vector<std::string> {
                  "Two or more entries would get the same name; nothing was renamed.\n'" + P("c") +
                  "' from '" + P("a") + "', '" + P("b") + "'"});
    EXPECT_EQ(m_host.LastStatus(), "Rename Operation Cancelled");
    EXPECT_TRUE(m_host.m_vecWarnings.empty()) << "the warning never asks about a refused run";
    EXPECT_EQ(m_journal.Size(), 1u);
    EXPECT_EQ(m_host.m_nWaitDepth, 0);
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"b", "B"}}));
}

} // namespace

namespace
{

// Refuses the journalled steps given by number (1-based), as a journal that cannot be
// written does.
class CRefusingHost : public CScriptHost
{
public:
    std::set<int> m_setRefused;
    // Counts from the creation of the host onwards and is not reset between runs. It goes up
    // before the comparison, so the first step has number 1.
    int m_nStep = 0;
    int OnBeforeJournalledMove(const CUndoEntry& entry) override
    {
        // A result other than zero refuses the step with that error number; other steps go through
        // the base class so that its own bookkeeping continues.
        if (m_setRefused.count(++m_nStep))
            return ENOSPC;
        return CScriptHost::OnBeforeJournalledMove(entry);
    }
};

TEST(RenameRunRefused, EntryGoesBackFromItsTemporaryEvenWhenThatCannotBeRecorded)
{
    // a<->b: a->temporary, b->a (refused), so the cycle goes back: temporary->a (refused
    // too, done all the same).
    CTempDir dir;
    WriteFile(dir / "a", "A");
    WriteFile(dir / "b", "B");
    CRefusingHost host;
    // Step 2 is b->a and step 3 the return from the temporary name. The first refusal stops the
    // move, the second must not: obeying it would leave the file under a hidden name.
    host.m_setRefused = {2, 3};
    host.m_dqIgnoreAnswers = {true, true};
    CUndoJournal journal;
    CRenameOptions options;
    CRenameRun run(host, journal, options);
    const CRenameResult result = run.OnRename(
        {{"a", "b", dir.Path(), false, false, 0}, {"b", "a", dir.Path(), false, false, 1}}, "");
    EXPECT_EQ(result.m_nFailed, 2);
    EXPECT_EQ(Snapshot(dir.Path()), (std::map<std::string, std::string> {{"a", "A"}, {"b", "B"}}));
    EXPECT_EQ(journal.Size(), 1u); // a->temporary; its way back went unrecorded
    // The record still says a->temporary, while the file is already back at a. Undo accepts this
    // as done, so a missing entry for the way back does no harm.
    EXPECT_TRUE(run.OnUndoRename().IsComplete());
    EXPECT_EQ(Snapshot(dir.Path()), (std::map<std::string, std::string> {{"a", "A"}, {"b", "B"}}));
}

} // namespace

namespace
{

// renameat2 calls (1-based) that fail with EIO.
std::set<int> g_setFailingRenames;
// Shared by all tests that use the replacement below. It has to be set to zero before the
// replacement is installed, because the numbers in the set count from there.
int g_nRenameCalls = 0;

// Stands in for renameat2 with the same signature. A chosen call fails the way the real one does,
// with -1 and errno set, and changes nothing on disk; other calls are passed on. Moves back are
// counted too, which is how a test can make a rollback fail.
int FailingRenameat2(int nFrom, const char* pszFrom, int nTo, const char* pszTo, unsigned nFlags)
{
    if (g_setFailingRenames.count(++g_nRenameCalls))
    {
        errno = EIO;
        return -1;
    }
    return fsops::RealSysCalls().m_pfnRenameat2(nFrom, pszFrom, nTo, pszTo, nFlags);
}

struct CCycleFault
{
    const char* pszName;
    std::set<int> setFailing;
    bool bRolledBack; // else a's entry stays under a temporary name, named in the prompt
};

// GoogleTest finds this function by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const CCycleFault& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class CycleFault : public RenameRun, public ::testing::WithParamInterface<CCycleFault>
{
protected:
    // The counter and the set are ready before the table is changed, so the first call through it
    // already has number 1. TearDown restores the whole table, even after an assertion has ended
    // the test early.
    void SetUp() override
    {
        g_nRenameCalls = 0;
        g_setFailingRenames = GetParam().setFailing;
        fsops::SysCalls().m_pfnRenameat2 = FailingRenameat2;
    }
    void TearDown() override { fsops::SysCalls() = fsops::RealSysCalls(); }
};

// With call 3 failing, a->temporary and c->a are done and b->c is not. The rollback goes
// backwards: a->c as call 4, temporary->a as call 5. The user is asked once for the whole cycle,
// after everything is back, and all three rows count as failed.
TEST_P(CycleFault, MovesTheCycleBackBeforeThePrompt)
{
    // a->b->c->a runs a->temporary, c->a, b->c, temporary->b.
    const CCycleFault& c = GetParam();
    WriteFile(P("a"), "A");
    WriteFile(P("b"), "B");
    WriteFile(P("c"), "C");
    m_host.m_dqIgnoreAnswers = {true};
    const CRenameResult result = m_run.OnRename({Row("a", "b"), Row("b", "c"), Row("c", "a")}, "");
    ASSERT_EQ(m_host.m_vecPrompts.size(), 1u);
    const Tree before = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
    if (c.bRolledBack)
    {
        EXPECT_EQ(result.m_nSucceeded, 0);
        EXPECT_EQ(result.m_nFailed, 3);
        // If the host was told new names along the way, it must have been told the old ones again:
        // row 0 is a, row 1 is b, row 2 is c.
        for (const auto& [nIndex, strName] : m_host.m_mapItemNames)
            EXPECT_EQ(strName, std::string(1, char('a' + nIndex))) << "row " << nIndex;
        EXPECT_EQ(Snapshot(m_dir.Path()), before);
        EXPECT_EQ(m_host.m_vecPrompts[0].find(fsops::kTempPrefix), std::string::npos);
    }
    else
    {
        Tree after = Snapshot(m_dir.Path());
        ASSERT_EQ(after.size(), 3u);
        // The tree is sorted by name, and the temporary prefix is expected to come before the
        // letters, so the leftover entry is the first one; the next line makes sure of it.
        const auto itTemp = after.begin();
        ASSERT_TRUE(itTemp->first.starts_with(fsops::kTempPrefix)) << itTemp->first;
        EXPECT_EQ(itTemp->second, "A");
        const std::string& strPrompt = m_host.m_vecPrompts[0];
        // The file cannot be brought back, so the prompt has to say where it is now; its temporary
        // name appears nowhere else for the user.
        EXPECT_NE(strPrompt.find("Entry '" + P(itTemp->first) + "' could not be moved back to '" +
                                 P("a") + "'"),
                  std::string::npos)
            << strPrompt;
        EXPECT_EQ(result.m_nSucceeded, 1); // c, which could not go back
        EXPECT_EQ(result.m_nFailed, 2);
        EXPECT_EQ(m_host.m_mapItemNames[2], "a");
    }
    // The undo is to run on the real call, whatever number the counter has reached.
    fsops::SysCalls() = fsops::RealSysCalls();
    EXPECT_TRUE(m_run.OnUndoRename().IsComplete());
    EXPECT_EQ(Snapshot(m_dir.Path()), before);
}

// With {4}, three moves are done and temporary->b fails; calls 5 to 7 then take them back. With
// {3, 4}, b->c fails and so does the first move back, a->c. The file from c therefore stays at a,
// and the one from a has to remain under its temporary name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CycleFault,
    ::testing::Values(CCycleFault {"middle-step", {3}, true}, CCycleFault {"last-step", {4}, true},
                      // The first move back fails, so the temporary cannot take a's name.
                      CCycleFault {"move-back-fails", {3, 4}, false}));

} // namespace

namespace
{

class CycleUndo : public RenameRun
{
protected:
    void TearDown() override { fsops::SysCalls() = fsops::RealSysCalls(); }
};

TEST_F(CycleUndo, UndoOfACycleThatCannotBeCompletedLeavesItAsItStood)
{
    // The swap's undo (after 4 -> 3) moves 2 to a temporary, then 1 back to 2, which fails: 2 goes
    // back.
    WriteFile(P("1"), "A");
    WriteFile(P("2"), "B");
    WriteFile(P("3"), "C");
    m_run.OnRename({Row("1", "2"), Row("2", "1"), Row("3", "4")}, "");
    const Tree afterRun = {{"1", "B"}, {"2", "A"}, {"4", "C"}};
    ASSERT_EQ(Snapshot(m_dir.Path()), afterRun);
    // Undo empties the journal, so a copy is kept to try the same record a second time.
    const CUndoJournal kept = m_journal;
    g_nRenameCalls = 0;
    // The counter starts again just before the undo: call 1 is 4->3, call 2 is 2->temporary, and
    // call 3, which fails, is 1->2. Call 4 then brings the temporary back to 2.
    g_setFailingRenames = {3};
    fsops::SysCalls().m_pfnRenameat2 = FailingRenameat2;
    const CUndoResult result = m_run.OnUndoRename();
    fsops::SysCalls() = fsops::RealSysCalls();
    EXPECT_EQ(result.m_nReversed, 1); // 4 -> 3
    // A cycle stands or falls as a whole. Its three journal entries all count as failed, although
    // just one of the calls went wrong.
    EXPECT_EQ(result.m_nFailed, 3);
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"1", "B"}, {"2", "A"}, {"3", "C"}}))
        << "no entry keeps a temporary name";
    EXPECT_NE(
        result.Message().find("\nLeft as they stood, as their cycle could not be completed: '"),
        std::string::npos)
        << result.Message();
    for (const std::string& strPath : {P("1"), P("2")})
        EXPECT_NE(result.Message().find("'" + strPath + "'"), std::string::npos) << strPath;
    // Nothing moved for good, so the same record still undoes it all.
    m_journal = kept;
    ::rename(P("3").c_str(), P("4").c_str());
    // The file was put back at 4 by hand, so the disk again matches what the kept record
    // describes; with the real call in place, all of it can now be undone.
    EXPECT_TRUE(m_run.OnUndoRename().IsComplete());
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"1", "A"}, {"2", "B"}, {"3", "C"}}));
}

} // namespace

namespace
{

// Another run's lock on a folder, taken as another process would: its own open file.
class CHeldFolder
{
public:
    explicit CHeldFolder(const std::string& strFolder)
        : m_nFd(::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // flock ties the lock to the open file, not to the process, so this second open conflicts
        // with the run's own lock just as another process would. LOCK_NB turns an unexpected
        // conflict into a failed check instead of a hanging test.
        EXPECT_EQ(::flock(m_nFd, LOCK_EX | LOCK_NB), 0);
    }
    ~CHeldFolder() { Release(); }
    // Closing the descriptor gives up the lock, as it is the only one for this open file. Setting
    // it to -1 makes a second call harmless, which matters because the destructor calls this again
    // after a test has released the lock itself.
    void Release()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
        m_nFd = -1;
    }

private:
    int m_nFd;
};

class CWaitingHost : public CScriptHost
{
public:
    // Decides what happens when a folder is locked. False makes the run give up; without a
    // function the base class answers. Hooks use the call to change the disk at the very moment
    // the run is waiting.
    std::function<bool(const std::string&)> m_fnWait;
    std::vector<std::string> m_vecWaits;
    bool WaitForFolder(const std::string& strFolder) override
    {
        m_vecWaits.push_back(strFolder);
        return m_fnWait ? m_fnWait(strFolder) : CScriptHost::WaitForFolder(strFolder);
    }
};

class FolderLocked : public ::testing::Test
{
protected:
    CTempDir m_dir;
    CWaitingHost m_host;
    CUndoJournal m_journal;
    CRenameOptions m_options;
    CRenameRun m_run {m_host, m_journal, m_options};
    // Two rows that swap a and b in the given folder, so a completed run leaves three journal
    // entries. The indexes are 0 and 1 for each call.
    std::vector<CRenameRow> Rows(const std::string& strSub)
    {
        return {{"a", "b", m_dir / strSub, false, false, 0},
                {"b", "a", m_dir / strSub, false, false, 1}};
    }
};

// The rows lie in two folders and just y is locked. The run needs both locks before its first
// move, so giving up on y must leave x unchanged as well, together with the journal of the run
// before.
TEST_F(FolderLocked, RunGivesUpWithNothingChangedOrWaitsItsTurn)
{
    ::mkdir((m_dir / "x").c_str(), 0755);
    ::mkdir((m_dir / "y").c_str(), 0755);
    for (const char* pszSub : {"x", "y"})
    {
        WriteFile(m_dir / (std::string(pszSub) + "/a"), "A");
        WriteFile(m_dir / (std::string(pszSub) + "/b"), "B");
    }
    const Tree before = Snapshot(m_dir.Path());
    m_journal.Append("x", "y");
    CHeldFolder held(m_dir / "y");
    m_host.m_fnWait = [](const std::string&) { return false; };
    std::vector<CRenameRow> vecRows = Rows("x");
    for (const CRenameRow& row : Rows("y"))
        vecRows.push_back(row);
    const CRenameResult result = m_run.OnRename(vecRows, "");
    EXPECT_EQ(result.m_nEnd, ERenameEnd::Busy);
    // x was free, so the host is asked about y alone.
    EXPECT_EQ(m_host.m_vecWaits, std::vector<std::string> {m_dir / "y/"});
    EXPECT_EQ(Snapshot(m_dir.Path()), before);
    EXPECT_EQ(m_journal.Size(), 1u) << "the last run stays undoable";

    // Waiting: the other run ends while this one waits for it.
    m_host.m_fnWait = [&](const std::string& strFolder)
    {
        // The lock is given up first, and then the base class does its waiting; the other way
        // round the wait would be for a lock this same thread still holds.
        held.Release();
        return m_host.CScriptHost::WaitForFolder(strFolder);
    };
    EXPECT_EQ(m_run.OnRename(vecRows, "").m_nEnd, ERenameEnd::Completed);
    EXPECT_NE(std::find(m_host.m_vecStatus.begin(), m_host.m_vecStatus.end(),
                        "Another rename is running in " + (m_dir / "y/") + "; waiting..."),
              m_host.m_vecStatus.end());
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"x", "<dir>"},
                                             {"x/a", "B"},
                                             {"x/b", "A"},
                                             {"y", "<dir>"},
                                             {"y/a", "B"},
                                             {"y/b", "A"}}));
}

TEST_F(FolderLocked, OverwriteKeepsWhatAnotherRunPutThereWhileThisOneWaited)
{
    // This run was planned when "z" was free: the photo the other run moved there while
    // this one waited for its lock is none of the files Overwrite was asked to replace.
    // A file that was there before the wait still is replaced.
    WriteFile(m_dir / "a", "PHOTO");
    WriteFile(m_dir / "b", "B");
    WriteFile(m_dir / "c", "C");
    WriteFile(m_dir / "old", "OLD");
    m_options.m_bOverwrite = true;
    m_host.m_dqIgnoreAnswers = {true};
    CHeldFolder held(m_dir.Path());
    m_host.m_fnWait = [&](const std::string& strFolder)
    {
        // Plays the part of the other run: it moves a to z while it still holds the lock, and
        // releases it afterwards.
        EXPECT_EQ(::rename((m_dir / "a").c_str(), (m_dir / "z").c_str()), 0);
        held.Release();
        return m_host.CScriptHost::WaitForFolder(strFolder);
    };
    const CRenameResult result = m_run.OnRename(
        {{"b", "z", m_dir.Path(), false, false, 0}, {"c", "old", m_dir.Path(), false, false, 1}},
        "");
    // b -> z fails because z was not there when the run was planned. c -> old still replaces its
    // target, since that file was already there before the wait.
    EXPECT_EQ(result.m_nFailed, 1);
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"b", "B"}, {"old", "C"}, {"z", "PHOTO"}}));
}

TEST_F(FolderLocked, RunStopsWhenTheRunItWaitedForMovedItsEntries)
{
    // Planned when "a" held A: after the other run swapped a and b, renaming "a" would
    // rename B. Entries left where they were listed still let the run go on (above).
    WriteFile(m_dir / "a", "A");
    WriteFile(m_dir / "b", "B");
    CHeldFolder held(m_dir.Path());
    m_host.m_fnWait = [&](const std::string& strFolder)
    {
        // Swaps a and b through a third name. Both names still exist afterwards, so a check for
        // existence would notice nothing; the run has to see that "a" is now a different file.
        EXPECT_EQ(::rename((m_dir / "a").c_str(), (m_dir / "t").c_str()), 0);
        EXPECT_EQ(::rename((m_dir / "b").c_str(), (m_dir / "a").c_str()), 0);
        EXPECT_EQ(::rename((m_dir / "t").c_str(), (m_dir / "b").c_str()), 0);
        held.Release();
        return m_host.CScriptHost::WaitForFolder(strFolder);
    };
    const CRenameResult result = m_run.OnRename({{"a", "c", m_dir.Path(), false, false, 0}}, "");
    EXPECT_EQ(result.m_nEnd, ERenameEnd::Busy);
    // The run stops with a message and without a prompt, since skipping a single entry would not
    // help: the list itself no longer matches the folder.
    ASSERT_EQ(m_host.m_vecExclamations.size(), 1u);
    EXPECT_NE(m_host.m_vecExclamations[0].find("nothing was changed"), std::string::npos);
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "B"}, {"b", "A"}}));
    EXPECT_TRUE(m_journal.IsEmpty());
}

TEST_F(FolderLocked, UndoGivesUpWithTheJournalKept)
{
    WriteFile(m_dir / "a", "A");
    WriteFile(m_dir / "b", "B");
    ASSERT_EQ(m_run.OnRename(Rows(""), "").m_nEnd, ERenameEnd::Completed);
    const Tree afterRun = Snapshot(m_dir.Path());
    // The lock can be taken here because the finished run has let go of its own; the check in the
    // constructor would fail otherwise.
    CHeldFolder held(m_dir.Path());
    m_host.m_fnWait = [](const std::string&) { return false; };
    const CUndoResult result = m_run.OnUndoRename();
    EXPECT_TRUE(result.m_bBusy);
    EXPECT_EQ(result.Message(), "Another rename is running; nothing was moved back.");
    EXPECT_EQ(Snapshot(m_dir.Path()), afterRun);
    // Three entries for one swap, all still there. An undo that could not begin must not use up
    // the journal, so the call after the release can complete it.
    EXPECT_EQ(m_journal.Size(), 3u);
    held.Release();
    EXPECT_TRUE(m_run.OnUndoRename().IsComplete());
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"b", "B"}}));
}

TEST_F(FolderLocked, AbortReversalNeedsNoSecondLock)
{
    // The reversal after an abort runs under the run's own locks: locking again from
    // this process would wait on itself.
    WriteFile(m_dir / "a", "A");
    WriteFile(m_dir / "c", "C");
    m_host.m_bReverseAnswer = true;
    // Any wait would be answered with "give up" and noted in m_vecWaits. A complete reversal and
    // an empty list together show that no lock was asked for again.
    m_host.m_fnWait = [](const std::string&) { return false; };
    const CRenameResult result = m_run.OnRename(
        {{"a", "b", m_dir.Path(), false, false, 0}, {"gone", "d", m_dir.Path(), false, false, 1}},
        "");
    EXPECT_EQ(result.m_nEnd, ERenameEnd::Aborted);
    EXPECT_TRUE(result.m_reversal.IsComplete()) << result.m_reversal.Message();
    EXPECT_TRUE(m_host.m_vecWaits.empty());
    EXPECT_EQ(Snapshot(m_dir.Path()), (Tree {{"a", "A"}, {"c", "C"}}));
}

} // namespace

namespace
{

// Folders 20 deep with names of 250 bytes: their paths are far past PATH_MAX, so only
// calls relative to a folder's descriptor reach them.
class DeepFolder : public ::testing::Test
{
protected:
    // Each level adds a slash and 250 bytes, so 20 levels come to 5020 bytes, more than the 4096
    // of PATH_MAX on Linux.
    static constexpr int kDepth = 20;

    void SetUp() override
    {
        m_nTop = ::open(m_dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The loop closes the descriptor of each level as it goes down, so it starts from a
        // duplicate; m_nTop has to stay open for the removal at the end.
        int nFd = ::dup(m_nTop);
        m_strDeep = m_dir.Path();
        for (int i = 0; i < kDepth; ++i)
        {
            ASSERT_EQ(::mkdirat(nFd, m_strName.c_str(), 0755), 0);
            const int nNext = ::openat(nFd, m_strName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(nFd);
            // Moves down one level and checks the new descriptor in the same step. The parent is
            // already closed at this point, so at most one descriptor of the loop is open.
            ASSERT_GE(nFd = nNext, 0);
            m_strDeep += "/" + m_strName;
        }
        m_nDeep = nFd;
        ASSERT_GT(m_strDeep.size(), size_t(PATH_MAX));
    }
    // Removes the folders through descriptors while the fixture's members still exist. The path is
    // too long for calls that take it whole, so the levels must be gone before m_dir is cleaned
    // up.
    void TearDown() override
    {
        ::close(m_nDeep);
        RemoveBelow(m_nTop, m_strName);
        ::close(m_nTop);
    }
    // Deletes from the bottom up. An entry that cannot be opened as a folder is unlinked as a
    // file; for a folder its contents go first, then the folder itself. One descriptor stays open
    // for each level, about 20 here.
    static void RemoveBelow(int nParent, const std::string& strName)
    {
        const int nFd = ::openat(nParent, strName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (nFd < 0)
        {
            ::unlinkat(nParent, strName.c_str(), 0);
            return;
        }
        DIR* pDir = ::fdopendir(nFd);
        // The names are collected before anything is deleted, because it is not defined what
        // readdir returns for entries removed while the folder is being read.
        std::vector<std::string> vecNames;
        while (const dirent* pEntry = ::readdir(pDir))
            if (std::string_view(pEntry->d_name) != "." && std::string_view(pEntry->d_name) != "..")
                vecNames.emplace_back(pEntry->d_name);
        for (const std::string& strChild : vecNames)
            RemoveBelow(::dirfd(pDir), strChild);
        ::closedir(pDir);
        ::unlinkat(nParent, strName.c_str(), AT_REMOVEDIR);
    }
    void Write(const char* pszName, const std::string& strContent)
    {
        // O_EXCL makes the call fail if the name is already taken, so a test cannot overwrite one
        // of its own files by mistake.
        const int nFd = ::openat(m_nDeep, pszName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(nFd, 0);
        ASSERT_EQ(::write(nFd, strContent.data(), strContent.size()), ssize_t(strContent.size()));
        ::close(nFd);
    }
    // The deepest folder's names and contents, read through its descriptor.
    Tree Deep() const
    {
        Tree tree;
        // closedir also closes the descriptor it was given, so a duplicate is used and m_nDeep
        // stays usable. The duplicate shares its read position with the original, so without the
        // rewind below, a second call to Deep would start where the first one stopped.
        DIR* pDir = ::fdopendir(::dup(m_nDeep));
        ::rewinddir(pDir);
        while (const dirent* pEntry = ::readdir(pDir))
        {
            const std::string strName = pEntry->d_name;
            if (strName == "." || strName == "..")
                continue;
            const int nFd = ::openat(m_nDeep, strName.c_str(), O_RDONLY | O_CLOEXEC);
            // Large enough for the one-letter contents used here; longer contents would be cut off
            // after 64 bytes.
            char szBuffer[64] = {};
            const ssize_t nRead = ::read(nFd, szBuffer, sizeof szBuffer);
            ::close(nFd);
            tree[strName] = std::string(szBuffer, nRead > 0 ? size_t(nRead) : 0);
        }
        ::closedir(pDir);
        return tree;
    }

    CTempDir m_dir;
    const std::string m_strName = std::string(250, 'd');
    std::string m_strDeep;
    int m_nTop = -1;
    int m_nDeep = -1;
};

// Checks the preview, a rename with a swap, the undo and a copy in turn on the same deep folder,
// each through rows that carry the overlong path.
TEST_F(DeepFolder, RunAndUndoWorkPastPathMax)
{
    Write("a", "A");
    Write("b", "B");
    Write("c", "C");
    Write("taken", "T");
    CScriptHost host;
    host.m_dqIgnoreAnswers = {true};
    CUndoJournal journal;
    CRenameOptions options;
    CRenameRun run(host, journal, options);
    // A swap through a temporary name, a plain move, and a target that exists.
    const std::vector<CRenameRow> vecRows = {{"a", "b", m_strDeep, false, false, 0},
                                             {"b", "a", m_strDeep, false, false, 1},
                                             {"c", "d", m_strDeep, false, false, 2},
                                             {"taken", "d2", m_strDeep, false, false, 3}};
    // Judged against the tree before the run: e is free, a is taken by a file that is not among
    // these rows, and c keeps its name. This gives New, Exists and Same.
    const std::vector<CRenameRow> vecPreview = {{"b", "e", m_strDeep, false, false, 0},
                                                {"taken", "a", m_strDeep, false, false, 1},
                                                {"c", "c", m_strDeep, false, false, 2}};
    EXPECT_EQ(ComputeTargetStatuses(vecPreview, ""),
              (std::vector<ETargetStatus> {ETargetStatus::New, ETargetStatus::Exists,
                                           ETargetStatus::Same}));

    const CRenameResult result = run.OnRename(vecRows, "");
    EXPECT_EQ(result.m_strSummary, "4 Entries successfully renamed.") << [&]
    {
        std::string strPrompts;
        // This text is built just when the check fails. The prompts hold paths of thousands of
        // bytes, so each is cut down to its end: the closing question has 42 characters, and
        // searching backwards from 45 before the end skips its line break and finds the one before
        // the error line.
        for (const std::string& strPrompt : host.m_vecPrompts)
            strPrompts += strPrompt.substr(strPrompt.rfind('\n', strPrompt.size() - 45)) + "\n";
        return strPrompts;
    }();
    EXPECT_EQ(Deep(), (Tree {{"a", "B"}, {"b", "A"}, {"d", "C"}, {"d2", "T"}}));
    EXPECT_TRUE(run.OnUndoRename().IsComplete());
    EXPECT_EQ(Deep(), (Tree {{"a", "A"}, {"b", "B"}, {"c", "C"}, {"taken", "T"}}));

    // A copy into a folder that deep, and from it.
    const CRenameResult copy =
        run.OnRename({{"a", "a_copy", m_strDeep, false, false, 0}}, m_strDeep);
    // Source and target folder are the same here, but the new name is free, so this is an ordinary
    // copy, with "a" still in place beside a_copy.
    EXPECT_EQ(copy.m_strSummary, "1 Entries successfully renamed.");
    EXPECT_EQ(Deep()["a_copy"], "A");
}

} // namespace
