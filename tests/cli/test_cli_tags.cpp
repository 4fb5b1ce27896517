/*
 * Runs the command-line program on real MP3 and JPEG files and checks how tokens such as <Title>
 * become new names. A test fills a fresh temporary directory, passes settings as "-s
 * Section/Key=value" pairs, and compares the tab-separated lines, the error text and the exit
 * code. Listings mostly go through Preview, which puts the directory last; runs that apply, load a
 * favourite or read one file call RunCli themselves. The last test starts a lone copy of the
 * program through QProcess instead.
 */
#include "tests/cli/clirun.h"
#include "tests/common/files.h"
#include "tests/common/tempdir.h"
#include "tests/tags/tagfixtures.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace
{
class CliTags : public ::testing::Test
{
protected:
    // The MP3 must exist before tags can be written into it. A failed ASSERT_TRUE leaves only this
    // helper, not the calling test, and needs the void return type.
    void AddSong(const std::string& strName, const std::map<std::string, std::string>& tags)
    {
        const std::string strPath = m_dir.Path() + "/" + strName;
        fixtures::WriteMp3(strPath);
        ASSERT_TRUE(fixtures::WriteAudioTags(strPath, tags));
    }
    void AddPhoto(const std::string& strName, const std::map<std::string, std::string>& exif)
    {
        const std::string strPath = m_dir.Path() + "/" + strName;
        ASSERT_TRUE(fixtures::WriteImage(strPath, 8, 8, "JPEG"));
        fixtures::WriteExif(strPath, exif);
    }
    // Takes the arguments by value, so the caller's list never gains the directory and can be
    // reused for a second run. Exit codes 0 and 1 both pass, since listings with conflicts are
    // previewed here too.
    std::vector<std::string> Preview(std::vector<std::string> vecArgs)
    {
        vecArgs.push_back(m_dir.Path());
        const CRun run = RunCli(vecArgs);
        EXPECT_LE(run.nExit, 1) << run.strErr;
        return Lines(run.strOut);
    }
    // GoogleTest builds a new fixture object for each test, so no test sees another's files.
    CTempDir m_dir;
};

TEST_F(CliTags, MusicByTrackAndTitle)
{
    AddSong("a.mp3", {{"TRACKNUMBER", "1"}, {"TITLE", "Intro"}});
    // "12/12" must yield 12 for <Track:2>, and the title must lose its trailing space and have its
    // slash replaced: "12 Either_Or.mp3".
    AddSong("b.mp3", {{"TRACKNUMBER", "12/12"}, {"TITLE", "Either/Or "}});
    AddSong("c.mp3", {{"TRACKNUMBER", "3"}});
    // With neither track nor title, <Track:2> is empty and the fallback applies, so the new name
    // starts with the space between the tokens: " Untitled.txt".
    fixtures::WriteBytes(m_dir.Path() + "/notes.txt", {'x'});
    const std::vector<std::string> vecTokens = {"-s", "Filename/Mode=2", "-s",
                                                "Filename/Fixed=<Track:2> <Title|Untitled>"};

    std::vector<std::string> vecOn = vecTokens;
    vecOn.insert(vecOn.end(), {"-s", "Tags/Enabled=1"});
    EXPECT_EQ(Preview(vecOn), (std::vector<std::string> {
                                  "\ta.mp3\t01 Intro.mp3\tnew",
                                  "\tb.mp3\t12 Either_Or.mp3\tnew",
                                  "\tc.mp3\t03 Untitled.mp3\tnew",
                                  "\tnotes.txt\t Untitled.txt\tnew",
                              }));
    // Off, the texts are what they always were: tokens and all (so the three .mp3 clash).
    EXPECT_EQ(Preview(vecTokens)[0], "\ta.mp3\t<Track:2> <Title|Untitled>.mp3\tconflict");
}

TEST_F(CliTags, FavouriteCarriesTheSwitch)
{
    AddSong("a.mp3", {{"ARTIST", "Nina Oberg"}, {"TITLE", "Intro"}});
    // Lies beside the directory, not in it, so it is not listed as a file to rename; it therefore
    // has to be removed by hand.
    const std::string strFavourite = m_dir.Path() + ".qev";
    // The quotes keep the space at the end of the prefix. The switch comes from this file alone,
    // as the run passes no -s.
    WriteFile(strFavourite, "[Additions]\nPrefix=\"<Artist> - \"\n[Tags]\nEnabled=1\n");
    const CRun run = RunCli({"-f", strFavourite, m_dir.Path()});
    std::remove(strFavourite.c_str());
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    EXPECT_EQ(run.strErr, "");
    EXPECT_EQ(Lines(run.strOut), (std::vector<std::string> {"\ta.mp3\tNina Oberg - a.mp3\tnew"}));
}

TEST_F(CliTags, PhotosByModelAndDateWithNumbers)
{
    AddPhoto("p1.jpg", {{"Exif.Image.Model", "HX 100"},
                        {"Exif.Photo.DateTimeOriginal", "2024:07:14 18:02:33"}});
    AddPhoto("p2.jpg", {{"Exif.Image.Model", "HX 100"},
                        {"Exif.Photo.DateTimeOriginal", "2024:07:15 09:10:11"}});
    // Without EXIF the model falls back to NoModel and the date is empty, so both underscores of
    // the pattern meet before the number: "NoModel__003.jpg".
    AddPhoto("p3.jpg", {});
    EXPECT_EQ(Preview({"-s", "Tags/Enabled=1", "-s", "Filename/Mode=2", "-s",
                       "Filename/Fixed=<Model|NoModel>_<Taken:%Y%m%d>_", "-s", "Auto-Number/Mode=2",
                       "-s", "Auto-Number/Pad=3"}),
              (std::vector<std::string> {"\tp1.jpg\tHX 100_20240714_001.jpg\tnew",
                                         "\tp2.jpg\tHX 100_20240715_002.jpg\tnew",
                                         "\tp3.jpg\tNoModel__003.jpg\tnew"}));
}

// Two tracks with one title would get one name: the plan refuses before any move.
TEST_F(CliTags, DuplicateTokenNamesAreRefusedBeforeAnyMove)
{
    AddSong("a.mp3", {{"TITLE", "Same"}});
    AddSong("b.mp3", {{"TITLE", "Same"}});
    AddSong("c.mp3", {{"TITLE", "Other"}});
    const Tree before = Snapshot(m_dir.Path());
    const std::vector<std::string> vecArgs = {
        "-s", "Tags/Enabled=1", "-s", "Filename/Mode=2", "-s", "Filename/Fixed=<Title>"};
    std::vector<std::string> vecPreview = Preview(vecArgs);
    EXPECT_EQ(vecPreview, (std::vector<std::string> {"\ta.mp3\tSame.mp3\tconflict",
                                                     "\tb.mp3\tSame.mp3\tconflict",
                                                     "\tc.mp3\tOther.mp3\tnew"}));
    // vecArgs still lacks the directory, because Preview changed its own copy.
    std::vector<std::string> vecApply = vecArgs;
    vecApply.insert(vecApply.end(), {"--apply", m_dir.Path()});
    const CRun run = RunCli(vecApply);
    EXPECT_EQ(run.nExit, 2) << run.strOut << run.strErr;
    // c.mp3 has no conflict of its own, yet it must keep its name too: one clash stops the whole
    // plan.
    EXPECT_EQ(Snapshot(m_dir.Path()), before);
}

TEST_F(CliTags, TagsOfOneFile)
{
    AddSong("a.mp3", {{"ARTIST", "Nina\tOberg"}, {"TRACKNUMBER", "7"}});
    const std::string strFile = m_dir.Path() + "/a.mp3";
    const CRun run = RunCli({"--tags", strFile});
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    const std::vector<std::string> vecLines = Lines(run.strOut);
    // Compares whole lines, so "Track\t7" would not match a track of 70, and "Model\t" matches
    // only an empty value.
    const auto has = [&](const std::string& strLine)
    { return std::find(vecLines.begin(), vecLines.end(), strLine) != vecLines.end(); };
    EXPECT_TRUE(has("Artist\tNinaOberg")) << run.strOut; // as it would enter a name
    EXPECT_TRUE(has("Track\t7"));
    EXPECT_TRUE(has("Model\t"));
    EXPECT_TRUE(has("Bitrate\t128"));
    // An MP3 holds no EXIF, which is no error.
    EXPECT_EQ(run.strErr, "");
    // A JPEG cut inside its EXIF block: the reason goes to standard error.
    AddPhoto("cut.jpg", {{"Exif.Image.Model", "HX 100"}});
    std::filesystem::resize_file(m_dir.Path() + "/cut.jpg", 40);
    const CRun cut = RunCli({"--tags", m_dir.Path() + "/cut.jpg"});
    // An unreadable block is reported but does not fail the run.
    EXPECT_EQ(cut.nExit, 0);
    EXPECT_NE(cut.strErr.find("cut.jpg: EXIF: "), std::string::npos) << cut.strErr;

    const CRun json = RunCli({"--tags", strFile, "--json"});
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.strOut)).object();
    // toString() gives an empty string for a JSON number, so this also checks that the track is
    // written as a string.
    EXPECT_EQ(object["Track"].toString(), "7");
    EXPECT_EQ(object["CRC32"].toString().size(), 8);

    // A missing file, a directory, and --tags combined with --apply must each be refused with exit
    // code 2.
    for (const std::vector<std::string>& vecBad :
         {std::vector<std::string> {"--tags", m_dir.Path() + "/none.mp3"},
          {"--tags", m_dir.Path()},
          {"--tags", strFile, "--apply", m_dir.Path()}})
        EXPECT_EQ(RunCli(vecBad).nExit, 2) << vecBad.back();
}

// A program whose tag readers are missing still lists, names and hashes: the values of
// the readers' sources are missing, with the reason, and nothing crashes.
TEST_F(CliTags, WithoutTheTagReaders)
{
    AddSong("a.mp3", {{"ARTIST", "Nina"}, {"TITLE", "Intro"}});
    const CTempDir bin; // the program alone, with no module beside it or in ../lib/moxtane
    const std::string strCli = bin.Path() + "/moxtane-cli";
    std::filesystem::copy_file(MOXTANE_CLI, strCli);
    const auto run = [&](const QStringList& args)
    {
        QProcess process;
        process.start(QString::fromStdString(strCli), args);
        EXPECT_TRUE(process.waitForFinished(60000));
        CRun result;
        // The exit code is valid only after a normal exit, so a crash is recorded as -1.
        result.nExit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.strOut = process.readAllStandardOutput().toStdString();
        result.strErr = process.readAllStandardError().toStdString();
        return result;
    };
    const std::string strFile = m_dir.Path() + "/a.mp3";
    const CRun tags = run({"--tags", QString::fromStdString(strFile)});
    EXPECT_EQ(tags.nExit, 0) << tags.strErr;
    const std::vector<std::string> vecLines = Lines(tags.strOut);
    // The file does have an artist; the line must still appear, with an empty value.
    EXPECT_NE(std::find(vecLines.begin(), vecLines.end(), "Artist\t"), vecLines.end())
        << tags.strOut;
    EXPECT_NE(tags.strErr.find(strFile + ": the tag readers could not be loaded: "),
              std::string::npos)
        << tags.strErr;
    // Hashes need no reader.
    EXPECT_NE(tags.strOut.find("CRC32\t"), std::string::npos);
    // Together with the check above, this proves that a CRC32 line exists and that its value is
    // not empty.
    EXPECT_EQ(tags.strOut.find("CRC32\t\n"), std::string::npos) << tags.strOut;

    const CRun list =
        run({"-s", "Tags/Enabled=1", "-s", "Filename/Mode=2", "-s",
             "Filename/Fixed=<Artist|nobody> <CRC32>", QString::fromStdString(m_dir.Path())});
    EXPECT_LE(list.nExit, 1) << list.strErr;
    // An assertion, because the next line reads element 0.
    ASSERT_EQ(Lines(list.strOut).size(), 1u) << list.strOut;
    EXPECT_TRUE(Lines(list.strOut)[0].starts_with("\ta.mp3\tnobody ")) << list.strOut;
}
} // namespace

// The application object is created before the tests run and outlives them all. Qt takes its own
// options out of argc and argv first, then GoogleTest takes its own.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
