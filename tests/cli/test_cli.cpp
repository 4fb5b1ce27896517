/*
 * Runs the built command as a child process and checks what a script would see: exit code,
 * standard output, standard error and the files left behind. The fixture makes a temporary root
 * with the work folder inside it, so journals, favourites and scripts can lie beside the listed
 * entries without being listed themselves. A test stages files, runs the command and compares the
 * folder with a snapshot taken before or with a literal map; snapshots with times also show a
 * write that left the content alike. Bad options and unusable input files are expected to exit
 * with 2, entries that fail with 1.
 */
#include "tests/cli/clirun.h"
#include "tests/common/files.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/capability.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// A journal whose moves have all been undone holds exactly this line, newline included, and tests
// compare the whole file with it.
constexpr const char* kHeader = "# moxtane journal\n";

// A journal's move lines, after the first line that every journal starts with.
std::vector<std::string> JournalLines(const std::string& strPath)
{
    const std::string strText = ReadFile(strPath);
    EXPECT_TRUE(strText.starts_with(kHeader)) << strText;
    // EXPECT_TRUE does not leave the function, so this line also runs on a file shorter than the
    // first line; the min keeps substr from throwing then and gives no lines.
    return Lines(strText.substr(std::min(strText.size(), std::string(kHeader).size())));
}

// Splits at tabs and keeps empty fields, so n tabs give n + 1 fields: "\ta.txt" becomes "" and
// "a.txt". The command escapes tabs inside names, which is why a plain split is enough.
std::vector<std::string> Fields(const std::string& strLine)
{
    std::vector<std::string> vecFields;
    size_t nStart = 0;
    for (size_t nTab; (nTab = strLine.find('\t', nStart)) != std::string::npos; nStart = nTab + 1)
        vecFields.push_back(strLine.substr(nStart, nTab - nStart));
    vecFields.push_back(strLine.substr(nStart));
    return vecFields;
}

// What a folder holds, recursively: path -> content ("<dir>" for folders), with the
// change and modification times, so that any write shows.
struct CSnapshot
{
    std::map<std::string, std::string> mapContent;
    // Filled only when times were asked for. The ctime is there because a program cannot set it
    // back, so a write followed by a restored mtime still shows.
    std::map<std::string, std::pair<long long, long long>> mapTimes; // mtime, ctime in ns
    // Compares both maps, so two snapshots can be equal only when both were taken with times or
    // both without.
    bool operator==(const CSnapshot&) const = default;
};

// Nanoseconds since the epoch, computed in 64 bits: 2 s and 5 ns give 2000000005. lstat measures a
// link itself, not what it points at.
std::pair<long long, long long> Times(const fs::path& path)
{
    struct stat info
    {
    };
    lstat(path.c_str(), &info);
    return {info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
            info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec};
}

CSnapshot Snapshot(const fs::path& root, bool bTimes)
{
    CSnapshot snapshot;
    // The root's own times reveal a file that was created in it and removed again, which the
    // content alone would not show.
    if (bTimes)
        snapshot.mapTimes["."] = Times(root);
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        const std::string strRel = fs::relative(entry.path(), root).string();
        // Reads every entry that is not a folder, so a FIFO or a huge file must not lie below the
        // root. Reading touches the access time at most, and that is not recorded.
        snapshot.mapContent[strRel] = entry.is_directory() ? "<dir>" : ReadFile(entry.path());
        if (bTimes)
            snapshot.mapTimes[strRel] = Times(entry.path());
    }
    return snapshot;
}

// Takes local time, as the listing prints it. A failed assertion in here ends only this helper,
// not the test that called it.
void SetModified(const fs::path& path, int nYear, int nMonth, int nDay, int nHour, int nMinute,
                 int nSecond)
{
    tm fields {};
    // tm counts years from 1900 and months from 0, so July 2004 becomes 104 and 6.
    fields.tm_year = nYear - 1900;
    fields.tm_mon = nMonth - 1;
    fields.tm_mday = nDay;
    fields.tm_hour = nHour;
    fields.tm_min = nMinute;
    fields.tm_sec = nSecond;
    // Leaves it to mktime to find out whether summer time applies on that date.
    fields.tm_isdst = -1;
    // The first element is the access time and the second the modification time; both get the same
    // value, so a listing has to show it in two columns.
    const timespec times[2] = {{mktime(&fields), 0}, {mktime(&fields), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Gives each test its own root and work folder. Whatever goes directly into m_root stays out of
// the listing and yet shows up in a snapshot of m_root.
class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tempDir.isValid());
        m_root = m_tempDir.path().toStdString();
        m_folder = m_root / "photos";
        fs::create_directory(m_folder);
    }

    std::string Folder() const { return m_folder.string(); }

    // A favourites file with the given body, plus General/Path pointing at the folder.
    std::string Favourite(const std::string& strBody)
    {
        const fs::path path = m_root / "criteria.qev";
        WriteFile(path, "[General]\nPath=\"" + Folder() + "\"\n" + strBody);
        return path.string();
    }

    QTemporaryDir m_tempDir;
    fs::path m_root;
    fs::path m_folder;
};

// No folder is given on the command line, so the listing also proves that General/Path of the
// favourites file is used.
TEST_F(CliTest, PreviewOfAFavouritesFile)
{
    WriteFile(m_folder / "b.txt", "b");
    WriteFile(m_folder / "a.txt", "a");
    fs::create_directory(m_folder / "sub");
    // Number as a suffix, two digits wide, after a dash: the second entry a.txt becomes
    // x_a-02.txt, with the number in front of the extension.
    const std::string strFavourite = Favourite(
        "[Additions]\nPrefix=\"x_\"\n[Auto-Number]\nMode=2\nPad=\"2\"\nSeparator=\"-\"\n");

    const CRun run = RunCli({"-f", strFavourite});
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    // Folders first in name order, then the files; numbers run in that order.
    EXPECT_EQ(Lines(run.strOut),
              (std::vector<std::string> {"\tsub\tx_sub-01\tnew", "\ta.txt\tx_a-02.txt\tnew",
                                         "\tb.txt\tx_b-03.txt\tnew"}));

    // Turning the order round renumbers too: b.txt, last before, is now first and gets 01, and the
    // folder no longer leads.
    const CRun descending = RunCli({"-f", strFavourite, "--desc", "--json"});
    ASSERT_EQ(descending.nExit, 0) << descending.strErr;
    const std::vector<std::string> vecLines = Lines(descending.strOut);
    // Asserted, not just expected, because the lines are indexed next.
    ASSERT_EQ(vecLines.size(), 3u);
    const QJsonObject first =
        QJsonDocument::fromJson(QByteArray::fromStdString(vecLines[0])).object();
    EXPECT_EQ(first.value("subdir").toString(), "");
    EXPECT_EQ(first.value("name").toString(), "b.txt");
    EXPECT_EQ(first.value("newname").toString(), "x_b-01.txt");
    EXPECT_EQ(first.value("status").toString(), "new");
}

TEST_F(CliTest, SetOverridesTheFavouriteInOrderAndKeepsSpaces)
{
    WriteFile(m_folder / "a.txt", "a");
    WriteFile(m_folder / "keep.txt", "k");
    const std::string strFavourite =
        Favourite("[Additions]\nPrefix=\"x_\"\n[Selections]\nFilter=\"a*\"\n");

    // Prefix is set three times: by the favourite, by the first -s and by --set. The last one wins
    // although its key is in lower case, and the spaces round its value stay, so a.txt becomes "
    // two words a.TXT".
    CRun run = RunCli({"-f", strFavourite, "-s", "Additions/Prefix=first", "--set",
                       "additions/prefix= two words ", "-s", "Extension/Mode=2"});
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(Lines(run.strOut), (std::vector<std::string> {"\ta.txt\t two words a.TXT\tnew"}));

    // Quotes are part of the value, not removed as a favourites file's would be (and a
    // Linux file system holds a quote).
    run = RunCli({"-f", strFavourite, "-s", "Additions/Prefix=", "-s", "Additions/Suffix=\"q\""});
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(Lines(run.strOut), (std::vector<std::string> {"\ta.txt\ta\"q\".txt\tnew"}));

    // The folder argument wins over General/Path; an empty value sets an empty text.
    fs::create_directory(m_root / "other");
    WriteFile(m_root / "other" / "a.txt", "");
    // Both the favourite's prefix and its folder are overridden. With the prefix emptied nothing
    // changes the name, hence the status "same".
    run = RunCli({"-f", strFavourite, "-s", "Additions/Prefix=", (m_root / "other").string()});
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(Lines(run.strOut), (std::vector<std::string> {"\ta.txt\ta.txt\tsame"}));
}

// Writing to /dev/full fails with "no space left", as on a full disk. A listing that got lost must
// not exit with 0, or a script would take the empty output for an empty folder.
TEST_F(CliTest, OutputThatCannotBeWrittenFails)
{
    WriteFile(m_folder / "a.txt", "a");
    // Started by hand because RunCli() captures standard output and cannot send it to a file.
    QProcess process;
    process.setStandardOutputFile("/dev/full");
    process.start(MOXTANE_CLI, {"--list", QString::fromStdString(Folder())});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_NE(process.readAllStandardError().indexOf("Cannot write the output"), -1);
}

TEST_F(CliTest, ListShowsTheColumnsAndEscapesFields)
{
    WriteFile(m_folder / "tab\there.txt", "12345");
    SetModified(m_folder / "tab\there.txt", 2004, 7, 15, 13, 45, 9);
    fs::create_directory(m_folder / "back\\slash");
    WriteFile(m_folder / "back\\slash" / "in.txt", "");

    // Sorting by size makes the order of the three rows certain: the folder counts as -1, then the
    // empty file with 0, then the one with 5 bytes.
    CRun run = RunCli({"--list", "-s", "Selections/Recursive=1", "--sort", "size", Folder()});
    ASSERT_EQ(run.nExit, 0) << run.strErr;
    const std::vector<std::string> vecLines = Lines(run.strOut);
    ASSERT_EQ(vecLines.size(), 3u) << run.strOut;

    std::vector<std::string> vecFolder = Fields(vecLines[0]);
    ASSERT_EQ(vecFolder.size(), 8u);
    // A backslash in a name is doubled in the output, so that a reader can tell it from the start
    // of an escape.
    EXPECT_EQ(vecFolder[1], "back\\\\slash");
    EXPECT_EQ(vecFolder[3], "-1");

    std::vector<std::string> vecEmpty = Fields(vecLines[1]);
    ASSERT_EQ(vecEmpty.size(), 8u);
    // The subfolder is given from the listed folder down with a leading slash, and is empty for
    // entries directly in it.
    EXPECT_EQ(vecEmpty[0], "/back\\\\slash");
    EXPECT_EQ(vecEmpty[1], "in.txt");
    EXPECT_EQ(vecEmpty[3], "0");

    std::vector<std::string> vecTab = Fields(vecLines[2]);
    ASSERT_EQ(vecTab.size(), 8u);
    EXPECT_EQ(vecTab[0], "");
    // The tab shows as a backslash and a t; left raw it would split the name and give nine fields
    // instead of eight.
    EXPECT_EQ(vecTab[1], "tab\\there.txt");
    EXPECT_FALSE(vecTab[2].empty()); // the type description
    EXPECT_EQ(vecTab[3], "5");
    // These two columns are the times that SetModified() can set. The created column cannot be set
    // from here, so its value is not checked.
    EXPECT_EQ(vecTab[5], "2004-07-15 13:45:09");
    EXPECT_EQ(vecTab[6], "2004-07-15 13:45:09");
    EXPECT_EQ(vecTab[7], ""); // no date taken

    // In JSON the name comes back with its real tab, as JSON has an escaping of its own. The file
    // is the last line, because the folder is listed before it.
    run = RunCli({"--list", "--json", Folder()});
    ASSERT_EQ(run.nExit, 0) << run.strErr;
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(Lines(run.strOut).back())).object();
    EXPECT_EQ(object.value("name").toString(), "tab\there.txt");
    EXPECT_EQ(object.value("size").toInteger(), 5);
    EXPECT_EQ(object.value("modified").toString(), "2004-07-15 13:45:09");
    EXPECT_EQ(object.value("taken").toString(), "");
    // Only their presence is checked, since the values depend on the system and on when the test
    // runs.
    for (const char* pszKey : {"subdir", "type", "created", "accessed"})
        EXPECT_TRUE(object.contains(pszKey)) << pszKey;
}

TEST_F(CliTest, ApplyThenUndoRestoresTheFolder)
{
    fs::create_directory(m_folder / "dir");
    WriteFile(m_folder / "dir" / "inner.txt", "inner");
    WriteFile(m_folder / "one.txt", "1");
    WriteFile(m_folder / "two.txt", "2");
    // Taken without times: renaming there and back changes the folders' times, so only names and
    // content can be equal again.
    const CSnapshot before = Snapshot(m_folder, false);
    const std::string strJournal = (m_root / "journal.tsv").string();

    // The case change acts on the name but not on the extension, so one.txt becomes ONE.txt.
    CRun run = RunCli({"--apply", "--journal", strJournal, "-s", "Selections/Recursive=1", "-s",
                       "Case/Change=2", Folder()});
    ASSERT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "4 Entries successfully renamed.\n");
    EXPECT_EQ(ReadFile(m_folder / "DIR" / "INNER.txt"), "inner");
    EXPECT_EQ(ReadFile(m_folder / "ONE.txt"), "1");

    // The folder went first, so the entry inside it moved under the new name. Each line
    // ends in the moved entry's identity, which undo checks.
    std::vector<std::string> vecJournal = JournalLines(strJournal);
    ASSERT_EQ(vecJournal.size(), 4u);
    // The identity is cut off because it differs from run to run; what remains is the old path and
    // the new one.
    for (std::string& strLine : vecJournal)
        strLine.erase(strLine.rfind('\t'));
    EXPECT_EQ(vecJournal[0], Folder() + "/dir\t" + Folder() + "/DIR");
    // The old path already lies below DIR. Going back therefore has to run from the last line to
    // the first: with DIR renamed first, this line's path would no longer exist.
    EXPECT_EQ(vecJournal[1], Folder() + "/DIR/inner.txt\t" + Folder() + "/DIR/INNER.txt");
    EXPECT_EQ(vecJournal[3], Folder() + "/two.txt\t" + Folder() + "/TWO.txt");

    run = RunCli({"--undo", strJournal});
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(Snapshot(m_folder, false), before);

    // Each line was cut as its move went back: a second undo has nothing left to do.
    EXPECT_EQ(ReadFile(strJournal), kHeader);
    // Quiet and with nothing left to do, the command must still succeed and print nothing.
    run = RunCli({"--undo", strJournal, "-q"});
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    EXPECT_EQ(Snapshot(m_folder, false), before);
}

// One of two moves cannot go back because its old name was taken meanwhile. The other must still
// be undone, and the exit code has to tell that the undo was not complete.
TEST_F(CliTest, UndoGoesOnPastAStepThatFails)
{
    WriteFile(m_folder / "a.txt", "a");
    WriteFile(m_folder / "b.txt", "b");
    const std::string strJournal = (m_root / "journal.tsv").string();
    CRun run =
        RunCli({"--apply", "-q", "--journal", strJournal, "-s", "Additions/Suffix=_1", Folder()});
    ASSERT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    WriteFile(m_folder / "a.txt", "new a"); // the way back is taken; it is never replaced

    run = RunCli({"--undo", strJournal});
    EXPECT_EQ(run.nExit, 1);
    // The sentence about success must not appear when one entry stayed behind.
    EXPECT_EQ(run.strOut, "");
    EXPECT_NE(run.strErr.find("a_1.txt"), std::string::npos) << run.strErr;
    EXPECT_EQ(ReadFile(m_folder / "a.txt"), "new a");
    EXPECT_EQ(ReadFile(m_folder / "a_1.txt"), "a");
    EXPECT_EQ(ReadFile(m_folder / "b.txt"), "b");
    EXPECT_FALSE(fs::exists(m_folder / "b_1.txt"));
}

// The run swaps two photos and one is edited before the undo. Its size and times have changed by
// then, yet it is still the same file and has to be moved back.
TEST_F(CliTest, UndoAfterAnEditOfASwappedPhotoRestoresBothNames)
{
    WriteFile(m_folder / "1.jpg", "A");
    WriteFile(m_folder / "2.jpg", "B");
    const std::string strJournal = (m_root / "journal.tsv").string();
    // The names are replaced by numbers in descending order: 2.jpg comes first and becomes 1.jpg,
    // while 1.jpg becomes 2.jpg. Each target is the other's old name.
    CRun run = RunCli({"--apply", "-q", "--journal", strJournal, "--sort", "name", "--desc", "-s",
                       "Filename/Mode=2", "-s", "Auto-Number/Mode=1", "-s",
                       "Auto-Number/Separator=", Folder()});
    ASSERT_EQ(run.nExit, 0) << run.strErr;
    ASSERT_EQ(ReadFile(m_folder / "1.jpg"), "B");
    // Appends in place, so the file keeps its inode; a new file under the same name would be
    // refused as another entry.
    std::ofstream(m_folder / "2.jpg", std::ios::app) << " tagged";

    run = RunCli({"--undo", strJournal});
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    // A had moved to 2.jpg and was edited there, so it returns to 1.jpg together with the edit.
    EXPECT_EQ(Snapshot(m_folder, false).mapContent,
              (std::map<std::string, std::string> {{"1.jpg", "A tagged"}, {"2.jpg", "B"}}));
}

// "." as the new location is the listed folder itself under another spelling. Were it taken for a
// different folder, copying 2 onto 1 with overwriting allowed would destroy the content "A".
TEST_F(CliTest, CopyWithOverwriteIntoTheListedFolderAsDotReplacesNothing)
{
    WriteFile(m_folder / "1", "A");
    WriteFile(m_folder / "2", "B");
    QProcess process;
    // The relative "." is resolved against the working folder, which RunCli() offers no way to
    // set.
    process.setWorkingDirectory(QString::fromStdString(Folder()));
    process.start(MOXTANE_CLI, {"-s", "Filename/Mode=2", "-s", "Auto-Number/Mode=1", "--desc", "-s",
                                "New Location/Path=.", "--apply", "--overwrite", "."});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1) << process.readAllStandardError().toStdString();
    EXPECT_EQ(Snapshot(m_folder, false).mapContent,
              (std::map<std::string, std::string> {{"1", "A"}, {"2", "B"}}));
}

TEST_F(CliTest, SecondRunOnAFolderWaitsOrWithNoWaitChangesNothing)
{
    WriteFile(m_folder / "a", "A");
    // Times are included, so even a rename that was made and taken back would show.
    const CSnapshot before = Snapshot(m_folder, true);
    const std::string strJournal = (m_root / "journal.tsv").string();
    // Another run's lock: an open file of the folder of its own.
    const int nHeld = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The lock belongs to this open file, so the command's own open of the same folder collides
    // with it. O_CLOEXEC above keeps the child from inheriting the descriptor, which would keep
    // the lock alive after the close below.
    ASSERT_EQ(::flock(nHeld, LOCK_EX | LOCK_NB), 0);
    const std::vector<std::string> vecArgs = {
        "--apply", "-q", "--journal", strJournal, "-s", "Additions/Suffix=_1", Folder()};

    std::vector<std::string> vecNoWait = vecArgs;
    vecNoWait.insert(vecNoWait.begin(), "--no-wait");
    CRun run = RunCli(vecNoWait);
    EXPECT_EQ(run.nExit, 2);
    EXPECT_NE(run.strErr.find("Another rename is running in " + Folder()), std::string::npos)
        << run.strErr;
    EXPECT_EQ(Snapshot(m_folder, true), before);
    // The run gave up before it even created its journal.
    EXPECT_FALSE(fs::exists(strJournal));

    QProcess process;
    QStringList args;
    for (const std::string& strArg : vecArgs)
        args << QString::fromStdString(strArg);
    // waitForReadyRead() watches only the current read channel, so without this it would wait for
    // standard output, which stays silent under -q.
    process.setReadChannel(QProcess::StandardError);
    process.start(MOXTANE_CLI, args);
    std::string strErr;
    // The sentence may arrive in pieces. The loop ends once it is there, or when nothing has come
    // for a minute and the comparison below can report the failure.
    while (strErr.find("; waiting...") == std::string::npos && process.waitForReadyRead(60000))
        strErr += process.readAllStandardError().toStdString();
    EXPECT_EQ(strErr, "Another rename is running in " + Folder() + "/; waiting...\n");
    EXPECT_EQ(Snapshot(m_folder, true), before) << "nothing moves while it waits";
    ::close(nHeld);
    // Closing the descriptor released the lock, so the waiting run can go on, without being
    // started again.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(ReadFile(m_folder / "a_1"), "A");
}

TEST_F(CliTest, FailedEntryIsSkippedOrAbortsAndReverses)
{
    for (const char* pszName : {"1.txt", "2.txt", "3.txt"})
        WriteFile(m_folder / pszName, pszName);
    WriteFile(m_folder / "new-2.txt", "in the way");
    const CSnapshot before = Snapshot(m_folder, false);
    const std::string strJournal = (m_root / "journal.tsv").string();
    // The filter takes names of a single character before ".txt", which leaves new-2.txt out: it
    // is an obstacle, not an entry of the run.
    const std::vector<std::string> vecCriteria = {"-s", "Selections/Filter=?.txt", "-s",
                                                  "Additions/Prefix=new-", Folder()};

    // With abort, 1.txt has already moved when 2.txt fails, so that move has to be taken back and
    // 3.txt is never tried.
    std::vector<std::string> vecArgs = {"--apply", "--on-error", "abort", "--journal", strJournal};
    vecArgs.insert(vecArgs.end(), vecCriteria.begin(), vecCriteria.end());
    CRun run = RunCli(vecArgs);
    EXPECT_EQ(run.nExit, 1);
    EXPECT_EQ(run.strOut, "Previous changes successfully reversed.\n");
    EXPECT_EQ(run.strErr, "Item '" + Folder() + "/2.txt' could not be renamed.\nTarget item '" +
                              Folder() + "/new-2.txt' already exists.\n");
    EXPECT_EQ(Snapshot(m_folder, false), before);
    EXPECT_EQ(ReadFile(strJournal), kHeader); // the reversed move left the journal

    // Without --on-error the failing entry is skipped: 1.txt and 3.txt move, 2.txt stays, and the
    // obstacle is not replaced.
    vecArgs = {"--apply"};
    vecArgs.insert(vecArgs.end(), vecCriteria.begin(), vecCriteria.end());
    run = RunCli(vecArgs);
    EXPECT_EQ(run.nExit, 1);
    EXPECT_EQ(run.strOut, "2 Entries successfully renamed. 1 failed.\n");
    EXPECT_EQ(ReadFile(m_folder / "new-3.txt"), "3.txt");
    EXPECT_EQ(ReadFile(m_folder / "2.txt"), "2.txt");
    EXPECT_EQ(ReadFile(m_folder / "new-2.txt"), "in the way");
}

TEST_F(CliTest, FolderThatCannotBeReadIsReportedAndFailsTheCommand)
{
    WriteFile(m_folder / "a.txt", "a");
    fs::create_directory(m_folder / "locked");
    WriteFile(m_folder / "locked" / "b.txt", "b");
    // Without read or search permission the folder itself is still listed by its parent, but what
    // is inside cannot be.
    chmod((m_folder / "locked").c_str(), 0);
    for (const char* pszMode : {"--list", "--preview"})
    {
        std::vector<std::string> vecArgs {"-s", "Selections/Recursive=1", Folder()};
        // Preview is what the command does without a mode option, so that name serves only as a
        // label here and is not passed on.
        if (std::string(pszMode) == "--list")
            vecArgs.insert(vecArgs.begin(), pszMode);
        // The second argument drops the capabilities that would let root read the folder in spite
        // of its mode.
        const CRun run = RunCli(vecArgs, true);
        EXPECT_EQ(run.nExit, 1) << pszMode;
        EXPECT_EQ(run.strErr, "Folder '" + (m_folder / "locked").string() +
                                  "' could not be read: Permission denied\n")
            << pszMode;
        const std::vector<std::string> vecLines = Lines(run.strOut);
        // The locked folder and a.txt remain; only b.txt, inside the locked folder, is absent.
        ASSERT_EQ(vecLines.size(), 2u) << pszMode << ": the other rows are still printed";
        EXPECT_EQ(Fields(vecLines[0])[1], "locked");
        EXPECT_EQ(Fields(vecLines[1])[1], "a.txt");
    }
}

TEST_F(CliTest, ApplyAsJsonReportsEveryEntry)
{
    for (const char* pszName : {"1.txt", "2.txt", "3.txt", "keep.md"})
        WriteFile(m_folder / pszName, pszName);
    // In the way of 2.txt, and no entry (folders are not listed): a listed entry there
    // would be a conflict that stops the run before anything moves.
    fs::create_directory(m_folder / "new-2.txt");
    const std::string strOld = Folder() + "/";
    struct CCase
    {
        const char* pszOnError;
        std::vector<std::pair<std::string, std::string>> vecStatus; // status, error
        std::string strSummary;
    };
    // JSON carries the same two-line message as standard error, but without the newline at the
    // end.
    const std::string strFailed = "Item '" + strOld +
                                  "2.txt' could not be renamed.\nTarget item '" + strOld +
                                  "new-2.txt' already exists.";
    // The order of the cases matters: the aborted run moves everything back, so the second one
    // starts from the same files. In the first, 1.txt and 3.txt are both "skipped", but only 1.txt
    // had moved and says so; 3.txt was never reached and has no text.
    const std::vector<CCase> vecCases = {
        {"abort",
         {{"skipped", "moved back after the run was aborted"},
          {"failed", strFailed},
          {"skipped", ""},
          {"unchanged", ""}},
         "Run aborted; the entries renamed were moved back."},
        {"skip",
         {{"renamed", ""}, {"failed", strFailed}, {"renamed", ""}, {"unchanged", ""}},
         "3 Entries processed, 2 entries renamed. 1 entries required no changes. 1 failed."},
    };
    const char* const kNames[] = {"1.txt", "2.txt", "3.txt", "keep.md"};
    const char* const kNewNames[] = {"new-1.txt", "new-2.txt", "new-3.txt", "keep.md"};
    for (const CCase& testCase : vecCases)
    {
        // The pattern matches a single digit before ".txt", so keep.md is listed but not changed,
        // which gives the "unchanged" row.
        const CRun run =
            RunCli({"--apply", "--json", "--on-error", testCase.pszOnError, "-s",
                    "Regular Expressions/Match=^(\\d)\\.txt$", "-s",
                    "Regular Expressions/Replace=new-\\1", "-s", "Selections/Folders=0", Folder()});
        EXPECT_EQ(run.nExit, 1) << testCase.pszOnError;
        const std::vector<std::string> vecLines = Lines(run.strOut);
        // One line for each of the four entries, then the summary.
        ASSERT_EQ(vecLines.size(), 5u) << testCase.pszOnError << run.strOut;
        for (size_t i = 0; i < 4; ++i)
        {
            const QJsonObject entry =
                QJsonDocument::fromJson(QByteArray::fromStdString(vecLines[i])).object();
            EXPECT_EQ(entry.value("old").toString().toStdString(), strOld + kNames[i]);
            EXPECT_EQ(entry.value("new").toString().toStdString(), strOld + kNewNames[i]);
            EXPECT_EQ(entry.value("status").toString().toStdString(), testCase.vecStatus[i].first)
                << testCase.pszOnError << " " << kNames[i];
            EXPECT_EQ(entry.value("error").toString().toStdString(), testCase.vecStatus[i].second)
                << testCase.pszOnError << " " << kNames[i];
        }
        const QJsonObject summary =
            QJsonDocument::fromJson(QByteArray::fromStdString(vecLines[4])).object();
        EXPECT_EQ(summary.value("summary").toString().toStdString(), testCase.strSummary);
        EXPECT_EQ(summary.value("failed").toInt(), 1);
        EXPECT_EQ(summary.value("unchanged").toInt(), 1);
    }
    // The state the skipping run left: the first file has moved and the folder in the way is still
    // a folder.
    EXPECT_EQ(ReadFile(m_folder / "new-1.txt"), "1.txt");
    EXPECT_TRUE(fs::is_directory(m_folder / "new-2.txt"));
}

// Letter case is ignored unless the option is given: replacing "A" by "x" turns "aA" into "xx"
// without it and into "ax" with it.
TEST_F(CliTest, ReplaceMatchCaseTicksTheBox)
{
    WriteFile(m_folder / "aA.txt", "");
    const std::vector<std::string> vecArgs = {"-s", "Replacements/Replace=A", "-s",
                                              "Replacements/With=x", Folder()};
    EXPECT_EQ(Lines(RunCli(vecArgs).strOut), (std::vector<std::string> {"\taA.txt\txx.txt\tnew"}));
    std::vector<std::string> vecCaseArgs = vecArgs;
    vecCaseArgs.insert(vecCaseArgs.begin(), "--replace-match-case");
    EXPECT_EQ(Lines(RunCli(vecCaseArgs).strOut),
              (std::vector<std::string> {"\taA.txt\tax.txt\tnew"}));
}

TEST_F(CliTest, UnknownNamesInAFavouriteAreWarnedAbout)
{
    WriteFile(m_folder / "a.txt", "a");
    const std::string strFavourite =
        Favourite("[Additions]\nPrefics=x\nSuffix=_s\n[Additionz]\nPrefix=y\n");
    const CRun run = RunCli({"-f", strFavourite});
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(run.strErr, strFavourite + ":4: unknown key \"Prefics\" in [Additions]\n" +
                              strFavourite + ":6: unknown section [Additionz]\n");
    // Warnings do not stop the run: the suffix that was spelt correctly still applies, and the
    // exit code is 0.
    EXPECT_EQ(Lines(run.strOut), (std::vector<std::string> {"\ta.txt\ta_s.txt\tnew"}));
}

TEST_F(CliTest, KeysListEveryKeyWithItsMeaning)
{
    const CRun run = RunCli({"--keys"});
    EXPECT_EQ(run.nExit, 0);
    const std::vector<std::string> vecLines = Lines(run.strOut);
    // Pins the number of keys, so a key that is added or removed has to be accounted for here.
    EXPECT_EQ(vecLines.size(), 52u);
    EXPECT_NE(std::find(vecLines.begin(), vecLines.end(),
                        "Auto-Number/Mode: 0 None, 1 Prefix, 2 Suffix, 3 Pre.+Suff., 4 Insert "
                        "(list, default 0)"),
              vecLines.end())
        << run.strOut;
    // The leading newline in the next check makes sure that a line begins with the key, not just
    // that the text occurs somewhere.
    EXPECT_NE(run.strOut.find("Extension/Mode: 0 Same, 1 Lower,"), std::string::npos);
    EXPECT_NE(run.strOut.find("\nTags/Enabled: flag, 0 or 1"), std::string::npos);
    const CRun help = RunCli({"--help"});
    EXPECT_NE(help.strOut.find("--keys"), std::string::npos);
    EXPECT_NE(help.strOut.find("--replace-match-case"), std::string::npos);
}

// Each case gives the command something it must turn down, and checks the exit code, the reason,
// an empty standard output and an untouched root, times included.
TEST_F(CliTest, BadInputChangesNothing)
{
    WriteFile(m_folder / "a.txt", "a");
    WriteFile(m_folder / "b.txt", "b");
    const std::string strJournal = (m_root / "journal.tsv").string();
    // A second temporary folder, because the snapshot of m_root reads every file: opening the FIFO
    // would block, and the large file would be read whole.
    QTemporaryDir elsewhere;
    const std::string strHuge = elsewhere.filePath("huge.tsv").toStdString();
    std::ofstream(strHuge).close();
    // 268435457 bytes, one more than the 256 MiB named in the message, without taking that much
    // room on disk.
    fs::resize_file(strHuge, (256u << 20) + 1); // sparse
    const std::string strFifo = elsewhere.filePath("fifo").toStdString();
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    const std::string strSocket = elsewhere.filePath("socket").toStdString();
    const int nSocket = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    strncpy(address.sun_path, strSocket.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(nSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Only the socket's file is needed, and it stays after the close.
    close(nSocket);
    const std::string strLoop = elsewhere.filePath("loop").toStdString();
    // A link that points at itself, so following it never arrives anywhere.
    fs::create_symlink(strLoop, strLoop);
    std::string strTooLong = elsewhere.path().toStdString();
    // Twenty parts of 251 characters each add up to 5020, past the 4096 that Linux allows for a
    // path. Each name alone, with 250, stays under the limit of 255, so it is the whole path that
    // is refused.
    for (int i = 0; i < 20; ++i)
        strTooLong += "/" + std::string(250, 'd');
    const std::string strFavourite = Favourite("");
    const std::string strForeign = (m_root / "foreign.ini").string();
    WriteFile(strForeign, "[Colours]\nBackground=1\n");
    // Taken after everything has been staged; from here on nothing below the root may change.
    const CSnapshot before = Snapshot(m_root, true);
    struct CCase
    {
        const char* pszWhy;
        std::vector<std::string> vecArgs;
        int nExit;
        std::string strError; // part of the message
    };
    // Where --apply is given, a check that let its case through would really rename a.txt and
    // b.txt and show in the snapshot. The undo of a journal that does not exist relies on no
    // earlier case having created it, although several of them name it.
    const std::vector<CCase> vecCases = {
        {"unknown-option",
         {"--apply", "--bogus", Folder()},
         2,
         "Unknown option '--bogus'. Try --help."},
        {"two-favourites",
         {"--apply", "-f", strFavourite, "-f", strFavourite, Folder()},
         2,
         "Only one --favourite"},
        {"overwrite-without-apply", {"--overwrite", Folder()}, 2, "--overwrite needs --apply"},
        {"on-error-without-apply",
         {"--on-error", "abort", Folder()},
         2,
         "--on-error needs --apply"},
        {"journal-without-apply",
         {"--journal", strJournal, Folder()},
         2,
         "--journal needs --apply"},
        {"moves-in-flight-without-apply",
         {"--moves-in-flight", "4", Folder()},
         2,
         "--moves-in-flight needs --apply"},
        {"moves-in-flight-past-16",
         {"--apply", "--moves-in-flight", "17", Folder()},
         2,
         "--moves-in-flight takes a number from 1 to 16, not '17'"},
        {"moves-in-flight-not-a-number",
         {"--apply", "--moves-in-flight", "4x", Folder()},
         2,
         "--moves-in-flight takes a number from 1 to 16, not '4x'"},
        {"invalid-pattern",
         {"--apply", "-s", "Regular Expressions/Match=(", Folder()},
         2,
         "moxtane-cli: Regular expression is invalid at offset 1: missing )\n"},
        {"number-not-a-number",
         {"--apply", "-s", "Auto-Number/Start=1x", Folder()},
         2,
         "Auto-Number/Start takes a number from 0 to 1000, or nothing, not '1x'"},
        {"number-out-of-range",
         {"--apply", "-s", "Auto Date/Offset=-73", Folder()},
         2,
         "Auto Date/Offset takes a number from -72 to 72, or nothing, not '-73'"},
        {"list-not-a-number",
         {"--apply", "-s", "Auto-Number/Mode=abc", Folder()},
         2,
         "Auto-Number/Mode takes a number from 0 to 4 (0 None, 1 Prefix, 2 Suffix, 3 Pre.+Suff., 4 "
         "Insert), not 'abc'"},
        {"list-past-its-items",
         {"--apply", "-s", "extension/mode=8", Folder()},
         2,
         "Extension/Mode takes a number from 0 to 7"},
        {"flag-not-0-or-1",
         {"--apply", "-s", "Selections/Files=2", Folder()},
         2,
         "Selections/Files takes 0 or 1, not '2'"},
        // A carriage return after the key (a file written on another system) is
        // trimmed as the favourites file does, and the value is still checked.
        {"key-with-carriage-return",
         {"--apply", "-s", "Selections/Files\r=2", Folder()},
         2,
         "Selections/Files takes 0 or 1, not '2'"},
        {"no-known-section",
         {"--apply", "-f", strForeign, Folder()},
         2,
         "foreign.ini holds no section of a favourites file"},
        {"folder-is-a-file",
         {"--apply", (m_folder / "a.txt").string()},
         2,
         "a.txt' is a file, not a folder"},
        {"missing-folder",
         {"--apply", (m_root / "nowhere").string()},
         2,
         "Folder '" + (m_root / "nowhere").string() + "' does not exist"},
        {"folder-is-a-fifo", {"--apply", strFifo}, 2, "fifo' is a FIFO, not a folder"},
        {"folder-is-a-socket", {"--apply", strSocket}, 2, "socket' is a socket, not a folder"},
        {"folder-is-a-device",
         {"--apply", "/dev/null"},
         2,
         "'/dev/null' is a character device, not a folder"},
        {"folder-is-a-link-loop",
         {"--apply", strLoop},
         2,
         "loop' cannot be opened: Too many levels of symbolic links"},
        {"folder-longer-than-path-max",
         {"--apply", strTooLong},
         2,
         "' cannot be opened: File name too long"},
        {"no-folder", {"--apply"}, 2, "No folder"},
        {"unknown-key", {"--apply", "-s", "Additions/Nope=1", Folder()}, 2, "Additions/Nope"},
        {"malformed-set", {"--apply", "-s", "Prefix", Folder()}, 2, "SECTION/KEY=VALUE"},
        {"missing-favourite", {"--apply", "-f", (m_root / "none.qev").string()}, 2, "none.qev"},
        {"bad-sort", {"--apply", "--sort", "colour", Folder()}, 2, "colour"},
        {"bad-on-error", {"--apply", "--on-error", "retry", Folder()}, 2, "retry"},
        {"list-and-apply", {"--apply", "--list", Folder()}, 2, "exclude"},
        {"missing-new-location",
         {"--apply", "-s", "New Location/Path=" + (m_root / "gone").string(), Folder()},
         2,
         "is not a valid Folder - please correct or clear."},
        {"invalid-name",
         {"--apply", "--journal", strJournal, "-s", "Additions/Suffix=/", Folder()},
         1,
         "One or more new names cannot be used on this file system: they contain \"/\", are "
         "empty, are \".\" or \"..\", or are longer than 255 bytes."},
        {"undo-missing-journal", {"--undo", strJournal}, 2, "journal.tsv"},
        {"undo-device", {"--undo", "/dev/zero"}, 2, "is not a regular file"},
        {"undo-folder", {"--undo", m_root.string()}, 2, "is not a regular file"},
        {"undo-too-large", {"--undo", strHuge}, 2, "larger than 256 MiB"},
        {"duplicate-targets",
         {"--apply", "--overwrite", "--journal", strJournal, "-s", "Filename/Mode=2", "-s",
          "Filename/Fixed=same", Folder()},
         2,
         "Two or more entries would get the same name; nothing was renamed.\n'" + Folder() +
             "/same.txt' from '" + Folder() + "/a.txt', '" + Folder() + "/b.txt'"},
    };
    for (const CCase& testCase : vecCases)
    {
        const CRun run = RunCli(testCase.vecArgs);
        EXPECT_EQ(run.nExit, testCase.nExit) << testCase.pszWhy << ": " << run.strErr;
        EXPECT_NE(run.strErr.find(testCase.strError), std::string::npos)
            << testCase.pszWhy << ": " << run.strErr;
        EXPECT_EQ(run.strOut, "") << testCase.pszWhy;
        // Compared after every case, so a change is reported under the case that made it.
        EXPECT_EQ(Snapshot(m_root, true), before) << testCase.pszWhy;
    }
}

// A run that moved or replaced its own journal would lose the record it needs for undo. Three ways
// lead there: the journal is an entry, it lies in a folder that is renamed, or an entry's new name
// is the journal's path.
TEST_F(CliTest, ApplyRefusesToMoveItsOwnJournal)
{
    WriteFile(m_folder / "j.tsv", "last run");
    WriteFile(m_folder / "j", "j");
    fs::create_directory(m_folder / "sub");
    WriteFile(m_folder / "sub" / "k.tsv", "k");
    // In the last case the journal does not exist yet, so an equal snapshot also proves that the
    // refused run did not leave one behind.
    const CSnapshot before = Snapshot(m_root, true);
    struct CCase
    {
        const char* pszWhy;
        std::string strJournal;
        std::vector<std::string> vecCriteria;
    };
    // In the second case it is the folder sub that would become SUB, taking k.tsv along. In the
    // third the filter leaves only the file j, whose new name is the journal, with overwriting
    // allowed.
    const std::vector<CCase> vecCases = {
        {"journal-listed", (m_folder / "j.tsv").string(), {"-s", "Additions/Prefix=x"}},
        {"folder-holding-it", (m_folder / "sub" / "k.tsv").string(), {"-s", "Case/Change=2"}},
        {"entry-lands-on-it",
         (m_folder / "new.tsv").string(),
         {"--overwrite", "-s", "Filename/Mode=2", "-s", "Filename/Fixed=new.tsv", "-s",
          "Selections/Filter=j"}},
    };
    for (const CCase& testCase : vecCases)
    {
        std::vector<std::string> vecArgs = {"--apply", "--journal", testCase.strJournal};
        vecArgs.insert(vecArgs.end(), testCase.vecCriteria.begin(), testCase.vecCriteria.end());
        vecArgs.push_back(Folder());
        const CRun run = RunCli(vecArgs);
        EXPECT_EQ(run.nExit, 2) << testCase.pszWhy << ": " << run.strErr;
        // The message has to name the journal, so that the user knows which path is in the way.
        EXPECT_NE(run.strErr.find(testCase.strJournal), std::string::npos) << testCase.pszWhy;
        EXPECT_EQ(Snapshot(m_root, true), before) << testCase.pszWhy;
    }
}

TEST_F(CliTest, PreviewTellsConflictsAndTargetsThatExist)
{
    // The filter lists the names with an underscore; taking it out makes a1.txt twice,
    // c.txt (not listed) exists, and d.txt is free.
    for (const char* pszName : {"a_1.txt", "a1_.txt", "c_.txt", "c.txt", "d_.txt"})
        WriteFile(m_folder / pszName, pszName);
    const std::vector<std::string> vecCriteria = {
        "-s", "Selections/Filter=*_*", "-s",    "Replacements/Replace=_",
        "-s", "Replacements/With=",    Folder()};
    CRun run = RunCli(vecCriteria);
    EXPECT_EQ(run.nExit, 1) << run.strErr;
    // a_1.txt and a1_.txt both lose their underscore and become a1.txt, so both rows are
    // conflicts. c.txt is on disk but not listed, which is "exists", and d.txt is free.
    EXPECT_EQ(run.strOut, "\ta1_.txt\ta1.txt\tconflict\n\ta_1.txt\ta1.txt\tconflict\n"
                          "\tc_.txt\tc.txt\texists\n\td_.txt\td.txt\tnew\n");

    std::vector<std::string> vecArgs = {"--json"};
    vecArgs.insert(vecArgs.end(), vecCriteria.begin(), vecCriteria.end());
    run = RunCli(vecArgs);
    const std::vector<std::string> vecLines = Lines(run.strOut);
    ASSERT_EQ(vecLines.size(), 4u);
    // The third line is c_.txt; the words for the status are the same in both output forms.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(vecLines[2]))["status"].toString(),
              "exists");

    // Without the clash: the existing c.txt fails the row unless Overwrite replaces it.
    const CSnapshot before = Snapshot(m_folder, false);
    // The filter allows one character before the underscore, so only c_.txt and d_.txt remain and
    // the clash over a1.txt is gone.
    vecArgs = {"--apply",
               "-s",
               "Selections/Filter=?_.txt",
               "-s",
               "Replacements/Replace=_",
               "-s",
               "Replacements/With=",
               Folder()};
    run = RunCli(vecArgs);
    EXPECT_EQ(run.nExit, 1);
    // d_.txt moved, while c_.txt stayed because c.txt is never replaced unless asked.
    EXPECT_EQ(run.strOut, "1 Entries successfully renamed. 1 failed.\n");
    EXPECT_EQ(ReadFile(m_folder / "c.txt"), "c.txt");
    // Inserted right after --apply.
    vecArgs.insert(vecArgs.begin() + 1, "--overwrite");
    // The run before renamed d_.txt to d.txt; this puts both back, so that two entries are to be
    // renamed again.
    WriteFile(m_folder / "d_.txt", "d_.txt");
    fs::remove(m_folder / "d.txt");
    run = RunCli(vecArgs);
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "2 Entries successfully renamed.\n");
    // Every file was written with its own name as content, so this shows that c_.txt took the
    // place of c.txt.
    EXPECT_EQ(ReadFile(m_folder / "c.txt"), "c_.txt");
}

// The journal names a path that now holds a different file. Undo must recognise this by the
// recorded identity, leave that file alone and still take back the other move.
TEST_F(CliTest, UndoSkipsALineWhoseEntryIsNoLongerThere)
{
    WriteFile(m_folder / "a.txt", "a");
    WriteFile(m_folder / "b.txt", "b");
    const std::string strJournal = (m_root / "journal.tsv").string();
    CRun run =
        RunCli({"--apply", "-q", "--journal", strJournal, "-s", "Additions/Suffix=_1", Folder()});
    ASSERT_EQ(run.nExit, 0) << run.strErr;
    // a_1.txt is now another file of the same name: undo must not move it.
    fs::rename(m_folder / "a_1.txt", m_folder / "kept.txt");
    WriteFile(m_folder / "a_1.txt", "someone else's");

    run = RunCli({"--undo", strJournal});
    EXPECT_EQ(run.nExit, 1);
    EXPECT_NE(run.strErr.find("1 of 2 changes reversed; 1 could not be moved back."),
              std::string::npos)
        << run.strErr;
    const size_t nReason = run.strErr.find("another entry holds that name now");
    EXPECT_NE(nReason, std::string::npos) << run.strErr;
    // Searching again from one character past the first hit proves that the reason was printed
    // only once.
    EXPECT_EQ(run.strErr.find("another entry holds that name now", nReason + 1), std::string::npos)
        << "each failure is named once: " << run.strErr;
    EXPECT_EQ(ReadFile(m_folder / "a_1.txt"), "someone else's");
    EXPECT_EQ(ReadFile(m_folder / "b.txt"), "b");
    // The line of the move that went back was cut; the one that could not be undone stays, so that
    // undo can be tried again.
    EXPECT_EQ(JournalLines(strJournal).size(), 1u); // the line that stays
}

// Switches on criteria that read files or give unusable names, and checks that a preview leaves
// neither a changed time nor a new file below the root.
TEST_F(CliTest, PreviewNeverWrites)
{
    WriteFile(m_folder / "a.txt", "a");
    WriteFile(m_folder / "b.jpg", "not really a photo");
    fs::create_directory(m_folder / "sub");
    WriteFile(m_folder / "sub" / "c.txt", "c");
    const CSnapshot before = Snapshot(m_root, true);

    const CRun run = RunCli({"-s", "Selections/Recursive=1", "-s", "Regular Expressions/Match=(x)",
                             "-s", "Additions/Suffix=/", "-s", "Auto Date/Mode=1", "-s",
                             "Auto Date/Type=3", Folder()});
    EXPECT_EQ(run.nExit, 1); // the suffix makes every name invalid
    // Invalid names are reported in the rows, and a .jpg that is no real photo is not worth a
    // message.
    EXPECT_EQ(run.strErr, "");
    const std::vector<std::string> vecLines = Lines(run.strOut);
    ASSERT_EQ(vecLines.size(), 4u);
    // The suffix goes before the extension, so c.txt would become "c/.txt"; the slash makes that
    // unusable as a name.
    EXPECT_EQ(vecLines[3], "/sub\tc.txt\tc/.txt\tinvalid");
    EXPECT_EQ(Snapshot(m_root, true), before);
}

} // namespace

TEST_F(CliTest, PatternThatGivesUpIsReportedAndFailsThePreview)
{
    // Forty letters a followed by "!" never match the pattern below, but they can be split into
    // groups in 2^39 ways, and the matcher tries them until its limit stops it.
    WriteFile(m_folder / (std::string(40, 'a') + "!"), "");
    WriteFile(m_folder / "b.txt", "");
    const CRun run = RunCli({"-s", "Regular Expressions/Match=(a+)+$", "-s",
                             "Regular Expressions/Replace=x", Folder()});
    EXPECT_EQ(run.nExit, 1);
    // Only one name is counted: b.txt holds no letter a, so its match fails at once.
    EXPECT_NE(run.strErr.find("took too long on 1 name"), std::string::npos) << run.strErr;
    // The name stays as it was but is marked invalid; showing it as merely unchanged would hide
    // that the pattern was never decided.
    EXPECT_NE(run.strOut.find(std::string(40, 'a') + "!\t" + std::string(40, 'a') + "!\tinvalid"),
              std::string::npos)
        << run.strOut;
}

// A journal of the earlier format, without the first line: one whole line per move,
// each naming its entry.
constexpr const char* kEarlierJournal = "/gone/a\t/gone/b\t2049:12:5:1700000000.000000001\n";

// A path given by mistake must not cost the user a file. The command takes a new path, an empty
// file or a real journal, and refuses everything else without touching it.
TEST_F(CliTest, JournalPathIsTakenOnlyWhenItIsAJournal)
{
    WriteFile(m_folder / "a.txt", "a");
    const fs::path keep = m_root / "keep.jpg";
    // The start of a JPEG file, with the length given because of the NULs. It ends in a newline
    // and a tab, the characters a journal is made of, so finding those is not enough to accept a
    // file.
    WriteFile(keep, std::string("\xff\xd8\xff\xe0\0\x10JFIF\0\n\t", 13));
    QTemporaryDir elsewhere; // a FIFO stays out of the snapshots, which read every file
    const std::string strFifo = elsewhere.filePath("fifo").toStdString();
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    struct CCase
    {
        const char* pszWhy;
        // Called just before its own case, so the staged file is part of the snapshot that case is
        // compared with.
        std::function<std::string()> fnStage; // makes the path; returns it
        std::string strError;                 // part of the message; empty: accepted
    };
    const std::vector<CCase> vecCases = {
        {"photo", [&] { return keep.string(); }, "no journal; it was left as it is"},
        {"two-column-table",
         [&]
         {
             WriteFile(m_root / "table.tsv", "name\tvalue\n");
             return (m_root / "table.tsv").string();
         },
         "no journal"},
        {"link-to-a-photo",
         [&]
         {
             fs::create_symlink(keep, m_root / "link.tsv");
             return (m_root / "link.tsv").string();
         },
         "it is a symbolic link"},
        {"dangling-link",
         [&]
         {
             // The target does not exist. Opening the link for writing would create it, which the
             // check for "planted" after the loop would show.
             fs::create_symlink(m_root / "planted", m_root / "dangling.tsv");
             return (m_root / "dangling.tsv").string();
         },
         "it is a symbolic link"},
        {"fifo", [&] { return strFifo; }, "it is a FIFO"},
        {"group-writable-journal",
         [&]
         {
             WriteFile(m_root / "shared.tsv", kHeader);
             chmod((m_root / "shared.tsv").c_str(), 0664);
             return (m_root / "shared.tsv").string();
         },
         "may be written by group or others (mode 0664)"},
        {"new", [&] { return (m_root / "new.tsv").string(); }, ""},
        {"empty",
         [&]
         {
             WriteFile(m_root / "empty.tsv", "");
             return (m_root / "empty.tsv").string();
         },
         ""},
        {"earlier-format",
         [&]
         {
             WriteFile(m_root / "earlier.tsv", kEarlierJournal);
             return (m_root / "earlier.tsv").string();
         },
         ""},
        {"journal",
         [&]
         {
             WriteFile(m_root / "journal.tsv", std::string(kHeader) + kEarlierJournal);
             return (m_root / "journal.tsv").string();
         },
         ""},
    };
    for (const CCase& testCase : vecCases)
    {
        const std::string strJournal = testCase.fnStage();
        // Taken after the file was staged and before the command runs.
        const CSnapshot before = Snapshot(m_root, true);
        CRun run =
            RunCli({"--apply", "--journal", strJournal, "-s", "Additions/Prefix=x_", Folder()});
        if (!testCase.strError.empty())
        {
            EXPECT_EQ(run.nExit, 2) << testCase.pszWhy << ": " << run.strErr;
            EXPECT_NE(run.strErr.find(testCase.strError), std::string::npos)
                << testCase.pszWhy << ": " << run.strErr;
            // The refused file keeps its content and its times, and a.txt has not moved.
            EXPECT_EQ(Snapshot(m_root, true), before) << testCase.pszWhy;
            continue;
        }
        ASSERT_EQ(run.nExit, 0) << testCase.pszWhy << ": " << run.strErr;
        // One line even where the file already held a move: a new run replaces what an accepted
        // journal contained, and JournalLines() also expects the first line that the earlier
        // format lacked.
        EXPECT_EQ(JournalLines(strJournal).size(), 1u) << testCase.pszWhy;
        struct stat info
        {
        };
        ASSERT_EQ(stat(strJournal.c_str(), &info), 0);
        // Neither group nor others may write to the journal; one that they could write would be
        // refused by undo.
        EXPECT_EQ(info.st_mode & 022, 0u) << testCase.pszWhy;
        // Checks that the journal works, and puts a.txt back for the next case.
        run = RunCli({"--undo", strJournal});
        EXPECT_EQ(run.nExit, 0) << testCase.pszWhy << ": " << run.strErr;
        EXPECT_EQ(ReadFile(m_folder / "a.txt"), "a") << testCase.pszWhy;
    }
    // Holds for the whole loop: no case wrote through the dangling link.
    EXPECT_FALSE(PathExists((m_root / "planted").string()));
}

// Undo moves whatever the journal names, so it accepts only a file that nobody but the user can
// have written. After each refusal the mode and owner are put right and the same journal must
// work.
TEST_F(CliTest, UndoRefusesAJournalSomeoneElseCouldHaveWritten)
{
    WriteFile(m_folder / "a.txt", "a");
    const std::string strJournal = (m_root / "journal.tsv").string();
    struct CCase
    {
        const char* pszWhy;
        mode_t nMode;
        // 0 leaves the owner as it is.
        uid_t nOwner;
        std::string strError;
    };
    const std::vector<CCase> vecCases = {
        {"group-writable", 0620, 0, "may be written by group or others (mode 0620)"},
        {"writable-by-all", 0606, 0, "may be written by group or others (mode 0606)"},
        {"another-owner", 0600, 4321, "belongs to another user (uid 4321)"},
    };
    for (const CCase& testCase : vecCases)
    {
        // Every case begins with a rename of its own, because the undo at the end of the case
        // before emptied the journal.
        ASSERT_EQ(RunCli({"--apply", "-q", "--journal", strJournal, "-s", "Additions/Prefix=x_",
                          Folder()})
                      .nExit,
                  0);
        ASSERT_EQ(chmod(strJournal.c_str(), testCase.nMode), 0);
        // The -1 leaves the group alone. Giving a file away takes root, so without it the row is
        // reported as failed instead of passing unchecked.
        if (testCase.nOwner != 0 && chown(strJournal.c_str(), testCase.nOwner, -1) != 0)
        {
            ADD_FAILURE() << "cannot give the journal away (the tests run as root)";
            continue;
        }
        const std::string strBefore = ReadFile(strJournal);
        CRun run = RunCli({"--undo", strJournal});
        EXPECT_EQ(run.nExit, 2) << testCase.pszWhy;
        EXPECT_NE(run.strErr.find(testCase.strError), std::string::npos)
            << testCase.pszWhy << ": " << run.strErr;
        EXPECT_EQ(ReadFile(m_folder / "x_a.txt"), "a") << testCase.pszWhy << ": nothing moved";
        EXPECT_EQ(ReadFile(strJournal), strBefore);

        // Only the owner and the mode change here, so the undo that follows proves that nothing
        // else had stood in its way.
        ASSERT_EQ(chown(strJournal.c_str(), geteuid(), -1), 0);
        ASSERT_EQ(chmod(strJournal.c_str(), 0600), 0);
        run = RunCli({"--undo", strJournal});
        EXPECT_EQ(run.nExit, 0) << testCase.pszWhy << ": " << run.strErr;
        EXPECT_EQ(ReadFile(m_folder / "a.txt"), "a") << testCase.pszWhy;
    }
}

// A run that is killed can leave its last line half written. The complete lines before it must
// still be undone, with exit code 1 and a message telling which line was left out.
TEST_F(CliTest, UndoLeavesOutATornLastLineAndUndoesTheRest)
{
    const std::string strJournal = (m_root / "journal.tsv").string();
    struct CCase
    {
        const char* pszWhy;
        std::string strTail; // appended to the journal of a run of two moves
        int nExit;
        std::string strError;
    };
    // The first four tails differ in how the last line is damaged, and all are left out. The fifth
    // puts the damaged line before a well-formed one; an interrupted write cannot explain that, so
    // the whole journal is refused and nothing moves.
    const std::vector<CCase> vecCases = {
        {"no-newline", Folder() + "/x_b.txt\t" + Folder() + "/x_x_", 1,
         "line 4 was cut short (the run ended while it was written) and is left out: '" + Folder() +
             "/x_b.txt\\t" + Folder() + "/x_x_'"},
        {"identity-cut-short", Folder() + "/a\t" + Folder() + "/b\t2049:12", 1,
         "line 4 was cut short"},
        {"block-never-written", std::string(40, '\0'), 1, "line 4 was cut short"},
        {"malformed-last-line-with-newline", std::string(12, '\0') + "\n", 1,
         "line 4 was cut short"},
        // Only the last line can be torn: a bad line before it refuses the journal.
        {"malformed-line-before-the-last",
         std::string("no tab here\n") + Folder() + "/c\t" + Folder() + "/d\n", 2,
         "line 4 is malformed"},
    };
    for (const CCase& testCase : vecCases)
    {
        // Made anew each time, as a refused undo leaves the files under their x_ names and the
        // damaged journal in place.
        fs::remove_all(m_folder);
        fs::create_directory(m_folder);
        WriteFile(m_folder / "a.txt", "a");
        WriteFile(m_folder / "b.txt", "b");
        fs::remove(strJournal);
        ASSERT_EQ(RunCli({"--apply", "-q", "--journal", strJournal, "-s", "Additions/Prefix=x_",
                          Folder()})
                      .nExit,
                  0);
        // Opened in binary mode to append, so that the NULs and the absent newline reach the file
        // as they are.
        std::ofstream(strJournal, std::ios::app | std::ios::binary) << testCase.strTail;

        const CRun run = RunCli({"--undo", strJournal});
        EXPECT_EQ(run.nExit, testCase.nExit) << testCase.pszWhy << ": " << run.strErr;
        EXPECT_NE(run.strErr.find(testCase.strError), std::string::npos)
            << testCase.pszWhy << ": " << run.strErr;
        // In this table exit code 1 means that the two good lines were undone, and 2 that nothing
        // was.
        const bool bUndone = testCase.nExit == 1;
        EXPECT_EQ(ReadFile(m_folder / (bUndone ? "a.txt" : "x_a.txt")), "a") << testCase.pszWhy;
        EXPECT_EQ(ReadFile(m_folder / (bUndone ? "b.txt" : "x_b.txt")), "b") << testCase.pszWhy;
        EXPECT_EQ(run.strOut, bUndone ? "Previous changes successfully reversed.\n" : "")
            << testCase.pszWhy;
    }
}

// With a new location the entries are copied and the originals stay. The messages must say so, and
// the journal must not offer to undo anything.
TEST_F(CliTest, CopiesSayCopiedAndLeaveNothingToUndo)
{
    WriteFile(m_folder / "a.txt", "a");
    WriteFile(m_folder / "b.txt", "b");
    fs::create_directory(m_root / "copies");
    // Blocks the copy of b.txt, so that one entry fails.
    WriteFile(m_root / "copies" / "x_b.txt", "in the way");
    const std::string strJournal = (m_root / "journal.tsv").string();
    const std::vector<std::string> vecArgs = {"--apply",
                                              "--journal",
                                              strJournal,
                                              "-s",
                                              "Additions/Prefix=x_",
                                              "-s",
                                              "New Location/Path=" + (m_root / "copies").string(),
                                              Folder()};

    CRun run = RunCli(vecArgs);
    EXPECT_EQ(run.nExit, 1);
    EXPECT_EQ(run.strOut, "1 Entries successfully copied. 1 failed.\n");
    EXPECT_EQ(run.strErr, "Item '" + Folder() + "/b.txt' could not be copied.\nTarget item '" +
                              (m_root / "copies").string() + "/x_b.txt' already exists.\n");
    EXPECT_EQ(ReadFile(m_root / "copies" / "x_a.txt"), "a");
    // The journal was started but holds no move, because a copy has moved nothing.
    EXPECT_EQ(ReadFile(strJournal), kHeader);

    std::vector<std::string> vecJson = vecArgs;
    vecJson.insert(vecJson.begin(), "--json");
    // Without this the second run would find its own first copy in the way, and a.txt would fail
    // too.
    fs::remove(m_root / "copies" / "x_a.txt");
    run = RunCli(vecJson);
    const std::vector<std::string> vecLines = Lines(run.strOut);
    // Two entries and the summary, which has a count of its own for copies.
    ASSERT_EQ(vecLines.size(), 3u) << run.strOut;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(vecLines[0]))["status"].toString(),
              "copied");
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(vecLines[2]))["copied"].toInt(), 1);

    // A copy run's journal, and an empty file of the earlier format: nothing to undo.
    WriteFile(m_root / "empty.tsv", "");
    // In either case undo succeeds with a plain statement, and the copy is not deleted.
    for (const std::string& strPath : {strJournal, (m_root / "empty.tsv").string()})
    {
        run = RunCli({"--undo", strPath});
        EXPECT_EQ(run.nExit, 0) << strPath << ": " << run.strErr;
        EXPECT_EQ(run.strOut, "Nothing to undo.\n") << strPath;
        EXPECT_EQ(ReadFile(m_root / "copies" / "x_a.txt"), "a");
    }
}

// Names may hold any byte except "/" and NUL, including sequences that recolour or clear a
// terminal. Messages must show such bytes as visible escapes.
TEST_F(CliTest, MessagesEscapeControlCharactersOfNamesAndKeys)
{
    const std::string strRed = "\x1b[31mred";
    WriteFile(m_folder / strRed, "r");
    // The folders that start with x_ occupy the new names, so each rename fails and its name has
    // to appear in a message.
    fs::create_directory(m_folder / ("x_" + strRed)); // in the way, and no entry
    WriteFile(m_folder / "two\nlines", "t");
    fs::create_directory(m_folder / "x_two\nlines");
    // A byte that cannot occur in UTF-8, to show that undecodable names are escaped as well.
    WriteFile(m_folder / "bad\xff", "b");
    fs::create_directory(m_folder / "x_bad\xff");
    const std::string strFavourite = Favourite("[Additions]\nPre\x1b]0;title\x07x=1\n");
    struct CCase
    {
        const char* pszWhy;
        std::vector<std::string> vecArgs;
        std::vector<std::string> vecShown; // each in the message, escaped
    };
    // In the last case the key is split into two literals, because the compiler would otherwise
    // read the digits 31 as part of the hex escape before them.
    const std::vector<CCase> vecCases = {
        {"failed-entries",
         {"--apply", "-s", "Additions/Prefix=x_", "-s", "Selections/Folders=0", Folder()},
         {"/\\x1b[31mred' could not be renamed.\nTarget item '" + Folder() + "/x_\\x1b[31mred'",
          "/two\\nlines' could not be renamed.", "/bad\\xff' could not be renamed."}},
        {"favourite-key",
         {"-f", strFavourite, "--list"},
         {"unknown key \"Pre\\x1b]0;title\\x07x\""}},
        {"missing-folder", {"--list", Folder() + "/\x1b[2J"}, {"/\\x1b[2J' does not exist"}},
        // A C1 control, as UTF-8 (the arguments reach the command as UTF-8).
        {"unknown-set-key",
         {"-s",
          "Additions/\xc2\x9b"
          "31m=1",
          Folder()},
         {"Additions/\\xc2\\x9b31m"}},
    };
    for (const CCase& testCase : vecCases)
    {
        const CRun run = RunCli(testCase.vecArgs);
        for (const std::string& strShown : testCase.vecShown)
            EXPECT_NE(run.strErr.find(strShown), std::string::npos)
                << testCase.pszWhy << ": " << run.strErr;
        // Looks at the whole of standard error, not just the expected parts: apart from newlines
        // every byte must be printable ASCII, from 0x20 to 0x7e. The cast is needed because a
        // plain char may be negative from 0x80 on.
        EXPECT_EQ(std::count_if(run.strErr.begin(), run.strErr.end(),
                                [](char ch)
                                {
                                    const auto nByte = static_cast<unsigned char>(ch);
                                    return (nByte < 0x20 && ch != '\n') || nByte >= 0x7f;
                                }),
                  0)
            << testCase.pszWhy << ": " << run.strErr;
    }
    fs::remove_all(m_folder); // Qt cannot remove a name that is no UTF-8
}

// The "_bytes" form back to the name's bytes.
std::string FromBytesForm(const QString& strForm)
{
    const std::string strText = strForm.toStdString();
    std::string strOut;
    // A backslash starts either a doubled backslash or an x with two hex digits. For "caf\xe9" the
    // backslash is at 3 and the x at 4; "e9" gives the byte 233, i moves to 6, and the loop goes
    // on at 7.
    for (size_t i = 0; i < strText.size(); ++i)
    {
        if (strText[i] != '\\')
            strOut += strText[i];
        else if (strText[++i] == '\\')
            strOut += '\\';
        else
            strOut += char(std::stoi(strText.substr(i + 1, 2), nullptr, 16)), i += 2;
    }
    return strOut;
}

// JSON text has to be Unicode, so a name that is no UTF-8 cannot be given exactly in the ordinary
// key. Such values come with a second key ending in "_bytes", from which the exact name can be
// rebuilt.
TEST_F(CliTest, JsonKeepsEveryByteOfANameThatIsNoUtf8)
{
    const std::string strSub = "d\xff";
    // Holds both a byte that is no UTF-8 and a backslash, so both kinds of escape occur in one
    // name.
    const std::string strName = "caf\xe9\\.txt";
    fs::create_directory(m_folder / strSub);
    WriteFile(m_folder / strSub / strName, "x");
    WriteFile(m_folder / "caf\xc3\xa9.txt", "utf-8");
    struct CCase
    {
        const char* pszWhy;
        std::vector<std::string> vecArgs;
        std::map<std::string, std::string> mapBytes; // key -> the bytes it stands for
    };
    const std::string strOld = Folder() + "/" + strSub + "/" + strName;
    // The applying case comes last, because it renames the files that the other two expect.
    const std::vector<CCase> vecCases = {
        {"list", {"--list"}, {{"subdir", "/" + strSub}, {"name", strName}}},
        {"preview",
         {"-s", "Additions/Prefix=x"},
         {{"subdir", "/" + strSub}, {"name", strName}, {"newname", "x" + strName}}},
        {"apply",
         {"--apply", "-s", "Additions/Prefix=x"},
         {{"old", strOld}, {"new", Folder() + "/" + strSub + "/x" + strName}}},
    };
    for (const CCase& testCase : vecCases)
    {
        std::vector<std::string> vecArgs = {"--json", "-s", "Selections/Recursive=1", "-s",
                                            "Selections/Folders=0"};
        vecArgs.insert(vecArgs.end(), testCase.vecArgs.begin(), testCase.vecArgs.end());
        vecArgs.push_back(Folder());
        const CRun run = RunCli(vecArgs);
        ASSERT_EQ(run.nExit, 0) << testCase.pszWhy << ": " << run.strErr;
        std::vector<QJsonObject> vecObjects;
        for (const std::string& strLine : Lines(run.strOut))
            vecObjects.push_back(
                QJsonDocument::fromJson(QByteArray::fromStdString(strLine)).object());
        // At least two and not exactly two, because a run with --apply adds its summary as a last
        // line.
        ASSERT_GE(vecObjects.size(), 2u) << run.strOut;
        // In name order: café.txt (no _bytes: it is UTF-8), then the other.
        for (const auto& [strKey, strBytes] : testCase.mapBytes)
        {
            EXPECT_FALSE(vecObjects[0].contains(QString::fromStdString(strKey + "_bytes")))
                << testCase.pszWhy << ": " << run.strOut;
            // The bytes have to be equal to the name on disk, not merely look alike once decoded.
            EXPECT_EQ(
                FromBytesForm(vecObjects[1][QString::fromStdString(strKey + "_bytes")].toString()),
                strBytes)
                << testCase.pszWhy << " " << strKey << ": " << run.strOut;
        }
    }
    // The name survived the rename itself too, not just the report about it.
    EXPECT_EQ(ReadFile(m_folder / strSub / ("x" + strName)), "x");
    fs::remove_all(m_folder); // Qt cannot remove a name that is no UTF-8
}
namespace
{

// Three files that each contain their own first letter, so the content tells which original ended
// up under which name.
class CliNamesTest : public CliTest
{
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        for (const char* pszName : {"a.txt", "b.txt", "c.txt"})
            WriteFile(m_folder / pszName, std::string(1, pszName[0]));
    }

    std::map<std::string, std::string> Content() const
    {
        return Snapshot(m_folder, false).mapContent;
    }

    // A shell script in the work folder, made executable.
    std::string Script(const std::string& strName, const std::string& strBody)
    {
        const fs::path path = m_root / strName;
        WriteFile(path, "#!/bin/sh\n" + strBody + "\n");
        // The owner needs the right to execute, as the command starts the script as an editor.
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    static QProcessEnvironment Editors(const std::string& strVisual, const std::string& strEditor)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both are removed first, so that an editor set by whoever runs the tests never opens; an
        // empty argument leaves its variable unset.
        environment.remove("VISUAL");
        environment.remove("EDITOR");
        if (!strVisual.empty())
            environment.insert("VISUAL", QString::fromStdString(strVisual));
        if (!strEditor.empty())
            environment.insert("EDITOR", QString::fromStdString(strEditor));
        return environment;
    }
};

struct NamesCase
{
    const char* pszName;
    std::string strNames;
    int nExit;
    // Where it is empty, the test compares with the content before the run.
    std::map<std::string, std::string> mapAfter; // empty: the folder as it was
    // An empty text is found in every string, so such rows check only the exit code and the
    // folder.
    std::string strError;                        // part of standard error
};

class CliNamesFromTest : public CliNamesTest, public ::testing::WithParamInterface<NamesCase>
{
};

// The lines of the file go to the entries in listed order: the first to a.txt, the second to
// b.txt, the third to c.txt.
TEST_P(CliNamesFromTest, AppliesThroughThePlan)
{
    const NamesCase& c = GetParam();
    const std::map<std::string, std::string> before = Content();
    const fs::path names = m_root / "names.txt";
    WriteFile(names, c.strNames);
    const CRun run = RunCli({"--names-from", names.string(), "--apply", "-q", Folder()});
    EXPECT_EQ(run.nExit, c.nExit) << run.strErr;
    EXPECT_EQ(Content(), c.mapAfter.empty() ? before : c.mapAfter);
    EXPECT_NE(run.strErr.find(c.strError), std::string::npos) << run.strErr;
}

// The plain row mixes line ends and has none after the last name. In the chain every target but
// the last is still in use, so c.txt has to move first; in the swap neither entry can go directly
// to its new name. A wrong number of names or a duplicate refuses the run with 2, an unusable name
// with 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliNamesFromTest,
    ::testing::Values(
        NamesCase {"plain",
                   "x.txt\ny.txt\r\nz.txt",
                   0,
                   {{"x.txt", "a"}, {"y.txt", "b"}, {"z.txt", "c"}},
                   ""},
        NamesCase {"chain",
                   "b.txt\nc.txt\nd.txt\n",
                   0,
                   {{"b.txt", "a"}, {"c.txt", "b"}, {"d.txt", "c"}},
                   ""},
        NamesCase {"swap",
                   "b.txt\na.txt\nc.txt\n",
                   0,
                   {{"a.txt", "b"}, {"b.txt", "a"}, {"c.txt", "c"}},
                   ""},
        NamesCase {"count_mismatch", "x.txt\ny.txt\n", 2, {}, "2 names for 3 entries"},
        NamesCase {"one_line_too_many", "x\ny\nz\nw\n", 2, {}, "4 names for 3 entries"},
        NamesCase {"duplicate", "x.txt\nx.txt\nz.txt\n", 2, {}, ""},
        NamesCase {"invalid", "x.txt\nsub/y.txt\nz.txt\n", 1, {}, ""}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(CliNamesTest, NamesFromStandardInputPreviewsAndWritesNothing)
{
    const std::map<std::string, std::string> before = Content();
    // Without --apply this is a preview. c.txt and b.txt exist but are renamed away in the same
    // run, so their rows say "new" and not "exists".
    CRun run = RunCli({"--names-from", "-", Folder()}, false, "c.txt\nnew.txt\nb.txt\n");
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "\ta.txt\tc.txt\tnew\n\tb.txt\tnew.txt\tnew\n\tc.txt\tb.txt\tnew\n");
    EXPECT_EQ(Content(), before);

    run = RunCli({"--names-from", (m_root / "missing").string(), Folder()});
    EXPECT_EQ(run.nExit, 2);
    EXPECT_NE(run.strErr.find("Cannot open"), std::string::npos) << run.strErr;
    // Names can come from one source only, so two of them together are refused.
    run = RunCli({"--names-from", "-", "--csv", "x", Folder()});
    EXPECT_EQ(run.nExit, 2);
    EXPECT_EQ(Content(), before);
}

// Rows are matched by the path below the folder and not by order, so only the entries named are
// renamed.
TEST_F(CliNamesTest, CsvNamesEntriesBelowTheFolderWithQuoting)
{
    WriteFile(m_folder / "a,1.txt", "a1");
    fs::create_directory(m_folder / "sub");
    WriteFile(m_folder / "sub" / "c.txt", "sc");
    const fs::path csv = m_root / "names.csv";
    // The first row needs its quotes: the old name has a comma, and the new one a line break, a
    // comma and doubled quotes that stand for one each. The second names an entry in sub by its
    // path, but its new name is only the name. The last two swap a.txt and b.txt.
    WriteFile(csv, "\"a,1.txt\",\"two\nlines, \"\"quoted\"\".txt\"\r\nsub/c.txt,d.txt\r\n"
                   "a.txt,b.txt\nb.txt,a.txt\n");
    CRun run =
        RunCli({"--csv", csv.string(), "-s", "Selections/Recursive=1", "--apply", "-q", Folder()});
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(Content(),
              (std::map<std::string, std::string> {{"a.txt", "b"},
                                                   {"b.txt", "a"},
                                                   {"c.txt", "c"},
                                                   {"sub", "<dir>"},
                                                   {"sub/d.txt", "sc"},
                                                   {"two\nlines, \"quoted\".txt", "a1"}}));

    const std::map<std::string, std::string> before = Content();
    // The message gives the line where the trouble is. In the first two cases the row before it is
    // valid, and must not be applied either.
    for (const auto& [strCsv, strError] :
         {std::pair {"a.txt,x\nnope.txt,y\n", "line 2: 'nope.txt' is no listed entry"},
          std::pair {"a.txt,x\na.txt,y\n", "line 2: 'a.txt' is named a second time"},
          std::pair {"a.txt,\"x\n", "line 1: a quoted field is not closed"}})
    {
        WriteFile(csv, strCsv);
        run = RunCli({"--csv", csv.string(), "--apply", Folder()});
        EXPECT_EQ(run.nExit, 2) << strCsv;
        EXPECT_NE(run.strErr.find(strError), std::string::npos) << run.strErr;
        EXPECT_EQ(Content(), before);
    }
}

// The editor is given a file with one new name to a line, and what it saves becomes the names.
// Small sed scripts take the place of a person.
TEST_F(CliNamesTest, EditOpensTheEditorOnTheCriteriasNames)
{
    const std::string strToMd = Script("to-md", "sed -i 's/\\.txt$/.md/' \"$1\"");
    // Matches only a capital A at the start of a line, which none of the original names has.
    const std::string strQ = Script("q", "sed -i 's/^A/Q/' \"$1\"");
    // Spoils the file and then exits with 3, so the result must be thrown away because of the exit
    // code.
    const std::string strFail = Script("fail", "echo > \"$1\"; exit 3");
    // Drops the first line, which leaves two names for three entries.
    const std::string strDrop = Script("drop", "sed -i '1d' \"$1\"");
    const std::map<std::string, std::string> before = Content();

    // VISUAL first, then EDITOR; a preview writes nothing.
    CRun run = RunCli({"--edit", Folder()}, false, {}, Editors(strToMd, strFail));
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "\ta.txt\ta.md\tnew\n\tb.txt\tb.md\tnew\n\tc.txt\tc.md\tnew\n");
    EXPECT_EQ(Content(), before);

    for (const std::string& strEditor : {strFail, strDrop})
    {
        run = RunCli({"--edit", "--apply", Folder()}, false, {}, Editors({}, strEditor));
        EXPECT_EQ(run.nExit, 2) << strEditor;
        EXPECT_EQ(Content(), before);
    }

    // The file starts from what the criteria make of the names.
    run = RunCli({"--edit", "--apply", "-q", "-s", "Case/Change=2", Folder()}, false, {},
                 Editors({}, strQ));
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    // a.txt ended as Q.txt, so the script saw "A.txt", the upper-case name the criteria had made;
    // from "a.txt" it would have become A.txt.
    EXPECT_EQ(Content(), (std::map<std::string, std::string> {
                             {"Q.txt", "a"}, {"B.txt", "b"}, {"C.txt", "c"}}));
}

} // namespace

// The run's own sentences follow the user's language; what scripts read does not.
TEST_F(CliTest, RunMessagesAreTranslatedButTheListingIsNot)
{
    // The expected sentences of one language, for a run that is aborted and for one that skips the
    // failing entry.
    struct CCase
    {
        const char* pszLanguage;
        std::string strAbortOut, strAbortErr, strSkipOut;
    };
    const std::string strFolder = Folder();
    const CCase cases[] = {
        {"de", "Letzte Änderungen erfolgreich rückgängig gemacht.\n",
         "Eintrag '" + strFolder + "/2.txt' konnte nicht umbenannt werden.\nDas Ziel '" +
             strFolder + "/new-2.txt' existiert bereits.\n",
         "1 Eintrag erfolgreich umbenannt. 1 fehlgeschlagen.\n"},
        {"fr", "Modifications précédentes annulées avec succès.\n",
         "L'entrée '" + strFolder + "/2.txt' n'a pas pu être renommée.\nLa cible '" + strFolder +
             "/new-2.txt' existe déjà.\n",
         "1 entrée renommée avec succès. 1 en échec.\n"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszLanguage);
        // Each language starts from the same files, because the runs before have renamed 1.txt.
        fs::remove_all(m_folder);
        fs::create_directory(m_folder);
        for (const char* pszName : {"1.txt", "2.txt"})
            WriteFile(m_folder / pszName, pszName);
        WriteFile(m_folder / "new-2.txt", "in the way");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both take precedence over LANG, so a value inherited from whoever runs the tests could
        // decide the language instead.
        environment.remove("LC_ALL");
        environment.remove("LC_MESSAGES");
        environment.insert("LANGUAGE", c.pszLanguage);
        environment.insert("LANG", QString(c.pszLanguage) + "_FR.UTF-8");
        const std::vector<std::string> vecCriteria = {"-s", "Selections/Filter=?.txt", "-s",
                                                      "Additions/Prefix=new-", strFolder};
        // Takes its arguments by value, so that the criteria can be appended without changing the
        // caller's; the folder is last among them.
        auto run = [&](std::vector<std::string> vecArgs)
        {
            vecArgs.insert(vecArgs.end(), vecCriteria.begin(), vecCriteria.end());
            return RunCli(vecArgs, false, {}, environment);
        };

        // No mode option, so this is the preview; its status words are read by scripts and stay in
        // English.
        CRun result = run({});
        EXPECT_EQ(result.strOut, "\t1.txt\tnew-1.txt\tnew\n\t2.txt\tnew-2.txt\texists\n");

        // The aborted run moves 1.txt back, so the next run meets the same files.
        result = run({"--apply", "--on-error", "abort"});
        EXPECT_EQ(result.nExit, 1);
        EXPECT_EQ(result.strOut, c.strAbortOut);
        EXPECT_EQ(result.strErr, c.strAbortErr);

        result = run({"--apply"});
        EXPECT_EQ(result.nExit, 1);
        EXPECT_EQ(result.strOut, c.strSkipOut);

        // A script reads the report: its texts stay as they were.
        fs::remove(m_folder / "new-1.txt");
        // Puts back the file that the run before renamed; with the removal above it, 1.txt can be
        // renamed again and 2.txt fails as before.
        WriteFile(m_folder / "1.txt", "1.txt");
        result = run({"--apply", "--json"});
        const std::vector<std::string> vecLines = Lines(result.strOut);
        ASSERT_EQ(vecLines.size(), 3u) << result.strOut;
        const QJsonDocument failed =
            QJsonDocument::fromJson(QByteArray::fromStdString(vecLines[1]));
        EXPECT_EQ(failed["status"].toString(), "failed");
        // The same failure that was told in the user's language above appears here in English, as
        // does the summary in the last line.
        EXPECT_EQ(failed["error"].toString().toStdString(),
                  "Item '" + strFolder + "/2.txt' could not be renamed.\nTarget item '" +
                      strFolder + "/new-2.txt' already exists.");
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(vecLines[2]))["summary"]
                      .toString()
                      .toStdString(),
                  "1 Entries successfully renamed. 1 failed.");
    }
}
