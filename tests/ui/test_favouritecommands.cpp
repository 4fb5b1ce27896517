/*
 * Runs the favourite commands against CFakeCommandContext, so no window or real dialog is needed:
 * a test puts dialog answers into the context, calls a command, then checks the criteria, current
 * favourite, recent list, status text and messages it left there. The favourite files themselves
 * are real and lie in a temporary folder where a test needs one. Each test makes its own context,
 * so nothing carries over between tests, but within a test the order of calls matters because each
 * command builds on the state left by the one before.
 */
#include "persist/favourites.h"
#include "tests/common/tempdir.h"
#include "tests/ui/fakecommandcontext.h"
#include "ui/commands/favouritecommands.h"

#include <QTest>

#include <fstream>

class CFavouriteCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void openSaveAndSaveAsReportInTheStatus()
    {
        CTempDir dir;
        CFakeCommandContext context;
        context.m_strFolder = dir.Path();
        context.m_criteria.m_strPrefix = "Holiday ";

        // Save with no current favourite is Save As, which can be cancelled.
        OnFileSave(context);
        // m_saveAnswers holds nothing yet, which the fake treats as a cancelled dialog.
        QCOMPARE(context.m_nSaveDialogs, 1);
        QCOMPARE(context.m_strStatus, QString("New Favourite was cancelled"));

        const std::string strFile = dir / "Photos.qev";
        context.m_saveAnswers = {strFile};
        OnFileSave(context);
        QCOMPARE(context.m_strStatus,
                 QString::fromStdString("New Favourite " + strFile + " saved"));
        // Saving under a name also makes that file the current favourite, which the next plain
        // Save relies on.
        QCOMPARE(context.m_prefs.Values().m_strFavouritePath, strFile);
        // The display name drops both the folder and the extension.
        QCOMPARE(context.m_strFavourite, QString("Photos"));
        QCOMPARE(context.m_recent.Entries(), std::vector<std::string>({strFile}));

        context.m_criteria.m_strSuffix = "!";
        OnFileSave(context);
        // Still 2, one cancelled and one answered: with a current favourite Save writes straight
        // to its file and asks nothing.
        QCOMPARE(context.m_nSaveDialogs, 2);
        QCOMPARE(context.m_strStatus, QString::fromStdString("Favourite " + strFile + " saved"));

        // Emptied so that the prefix and suffix found after the open can only have come from the
        // file.
        context.m_criteria = CRenameCriteria();
        // Set to a value other than the one it starts with, to show that opening leaves it alone.
        context.m_criteria.m_bReplaceMatchCase = 1;
        OnFileOpen(context);
        QCOMPARE(context.m_strStatus, QString("Open Favourite was cancelled"));
        context.m_openAnswers = {strFile};
        OnFileOpen(context);
        QCOMPARE(context.m_strStatus, QString("Favourite Photos opened"));
        QCOMPARE(context.m_criteria.m_strPrefix, std::string("Holiday "));
        QCOMPARE(context.m_criteria.m_strSuffix, std::string("!"));
        // The Replace panel's Match Case has no key and keeps its state.
        QCOMPARE(context.m_criteria.m_bReplaceMatchCase, 1);
        // Two opens but one refresh: the cancelled one does not refresh.
        QCOMPARE(context.m_nRefreshes, 1);

        // Handed over from the recent list: the whole path less its extension.
        OnOpenFavourite(context, strFile);
        QCOMPARE(context.m_strStatus,
                 QString::fromStdString("Favourite " + (dir / "Photos") + " opened"));
    }

    void aFailedSaveIsNotReportedAsSaved()
    {
        CFakeCommandContext context;
        // The folder does not exist, so the dialog is answered but the file cannot be created.
        context.m_saveAnswers = {std::string("/nonexistent/moxtane/folder/X.qev")};
        OnFileSaveAs(context);
        QCOMPARE(context.m_listMessages.size(), 1);
        QVERIFY(context.m_listMessages[0].startsWith("Favourite /nonexistent/moxtane/folder/X.qev "
                                                     "could not be saved: "));
        QCOMPARE(context.m_strStatus,
                 QString("Favourite /nonexistent/moxtane/folder/X.qev could not be saved"));
        // A file that was not written does not enter the recent list.
        QVERIFY(context.m_recent.Entries().empty());
    }

    // A file that is there but cannot be read, or is no favourites file, is reported
    // and leaves the panels and the current favourite as they were.
    void aFileThatCannotBeReadChangesNothing_data()
    {
        // A std::string with a stated length, because the binary row holds zero bytes, at which a
        // plain C string would end.
        QTest::addColumn<std::string>("strContent");
        QTest::addColumn<QString>("strWhy"); // what the message says after the colon
        // Starts with a valid section, so only its size can be the reason for refusal: the 23
        // bytes in front of the filling put it past the limit. The empty second value means that
        // the reason's wording is not compared.
        QTest::newRow("past-the-size-limit")
            << "[Additions]\nPrefix=\"x\"\n" + std::string(kMaxFavouritesBytes, ' ') << QString();
        // The command line refuses it in the same words.
        QTest::newRow("binary") << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0=\1", 19)
                                << QString(" holds no section of a favourites file");
    }
    void aFileThatCannotBeReadChangesNothing()
    {
        QFETCH(std::string, strContent);
        QFETCH(QString, strWhy);
        CTempDir dir;
        const std::string strFile = dir / "Huge.qev";
        {
            // Binary mode keeps the bytes as given, and the inner block closes the file before it
            // is opened for reading.
            std::ofstream out(strFile, std::ios::binary);
            out << strContent;
        }
        CFakeCommandContext context;
        // Distinct start values, so that any change made by the failed open would show.
        context.m_prefs.Set(&CPreferences::m_strFavouritePath, "before.qev");
        context.m_criteria.m_strSuffix = "_kept";
        context.m_openAnswers = {strFile};
        OnFileOpen(context);
        QCOMPARE(context.m_listMessages.size(), 1);
        QVERIFY(context.m_listMessages[0].startsWith(
            QString::fromStdString("Favourite " + strFile + " could not be read: ")));
        if (!strWhy.isEmpty())
            QCOMPARE(
                context.m_listMessages[0],
                QString::fromStdString("Favourite " + strFile + " could not be read: " + strFile) +
                    strWhy);
        QCOMPARE(context.m_strStatus,
                 QString::fromStdString("Favourite " + strFile + " could not be read"));
        QCOMPARE(context.m_criteria.m_strSuffix, std::string("_kept"));
        QCOMPARE(context.m_prefs.Values().m_strFavouritePath, std::string("before.qev"));
        QVERIFY(context.m_recent.Entries().empty());
        // Nothing changed, so the panels are not refreshed either.
        QCOMPARE(context.m_nRefreshes, 0);
    }

    void readingFollowsTheStoredFolderWhenAsked_data()
    {
        QTest::addColumn<bool>("bStorePathname");
        QTest::addColumn<bool>("bTreeHasFolder");
        QTest::addColumn<bool>("bFollows");
        // The stored folder is followed when Store Pathname is on, or when no folder is selected;
        // with the option off, a selected folder stays.
        QTest::newRow("store/selected") << true << true << true;
        QTest::newRow("nostore/selected") << false << true << false;
        QTest::newRow("nostore/nothing-selected") << false << false << true;
    }
    void readingFollowsTheStoredFolderWhenAsked()
    {
        QFETCH(bool, bStorePathname);
        QFETCH(bool, bTreeHasFolder);
        QFETCH(bool, bFollows);
        CTempDir dir;
        const std::string strFile = dir / "f.qev";
        QVERIFY(WriteFavourites(strFile, CRenameCriteria(), "/stored/folder"));
        CFakeCommandContext context;
        context.m_prefs.Set(&CPreferences::m_bStorePathname, bStorePathname);
        // An empty string stands for a tree with nothing selected.
        context.m_strFolder = bTreeHasFolder ? "/current" : "";
        ReadFavouritesInto(context, strFile);
        QCOMPARE(context.m_strFolder, std::string(bFollows ? "/stored/folder" : "/current"));
    }

    // A file that is gone is handled unlike one that is there but unreadable: the criteria go back
    // to their start values, and the path still becomes the current favourite and enters the
    // recent list.
    void aFavouriteThatIsGoneGivesTheStartValues()
    {
        CFakeCommandContext context;
        // Three values away from their start, so that the comparison below proves a reset and not
        // an untouched context.
        context.m_criteria.m_strPrefix = "x";
        context.m_criteria.m_nNumBase = 3;
        context.m_strFolder = "/current";
        ReadFavouritesInto(context, "/nonexistent/moxtane/Old.qev");
        QCOMPARE(context.m_criteria, CRenameCriteria());
        QCOMPARE(context.m_prefs.Values().m_strFavouritePath,
                 std::string("/nonexistent/moxtane/Old.qev"));
        QCOMPARE(context.m_recent.Entries().front(), std::string("/nonexistent/moxtane/Old.qev"));
    }

    void commandLine_data()
    {
        QTest::addColumn<QString>("strArgument"); // "DIR" stands for the fixture folder
        // The folder expected in the context afterwards. Empty means that the argument selected
        // none, as the context starts without one.
        QTest::addColumn<QString>("strSelected");
        QTest::addColumn<bool>("bFavouriteRead");
        QTest::newRow("folder") << "DIR/My Photos"
                                << "DIR/My Photos" << false;
        QTest::newRow("folder/quoted") << "\"DIR/My Photos\""
                                       << "DIR/My Photos" << false;
        // "/stored" comes out of the favourite: nothing is selected in the context, so the stored
        // folder is followed.
        QTest::newRow("favourite/upper-case") << "DIR/PHOTOS.QEV"
                                              << "/stored" << true;
        QTest::newRow("favourite/quoted") << "\"DIR/PHOTOS.QEV\""
                                          << "/stored" << true;
        QTest::newRow("other-file") << "DIR/notes.txt"
                                    << "" << false;
        // The window's tree shortens it to the nearest folder there.
        QTest::newRow("missing-folder") << "DIR/missing/deeper/"
                                        << "DIR/missing/deeper" << false;
        QTest::newRow("missing-favourite") << "DIR/gone.qev"
                                           << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void commandLine()
    {
        QFETCH(QString, strArgument);
        QFETCH(QString, strSelected);
        QFETCH(bool, bFavouriteRead);
        CTempDir dir;
        const QString strDir = QString::fromStdString(dir.Path());
        std::filesystem::create_directory(dir / "My Photos");
        CRenameCriteria stored;
        stored.m_strPrefix = "P";
        QVERIFY(WriteFavourites(dir / "PHOTOS.QEV", stored, "/stored"));
        // The content would pass as a favourites file, so the row shows that the extension decides
        // and the file is left unread.
        std::ofstream(dir / "notes.txt") << "[Additions]\nPrefix=N\n";

        CFakeCommandContext context;
        // Starts ticked, so that both unticking and leaving it alone can be seen.
        context.m_criteria.m_bRecursive = 1;
        ProcessCommandLine(context, strArgument.replace("DIR", strDir).toStdString());
        strSelected.replace("DIR", strDir);
        QCOMPARE(QString::fromStdString(context.m_strFolder), strSelected);
        // The prefix "P" exists only in PHOTOS.QEV, so finding it means that this file was read.
        QCOMPARE(context.m_criteria.m_strPrefix == "P", bFavouriteRead);
        // A folder unticks Recursive, a favourite brings its own (unticked); else it stays.
        QCOMPARE(context.m_criteria.m_bRecursive, strSelected.isEmpty() ? 1 : 0);
        // No status text is set for any of the rows, including those whose folder or favourite is
        // missing.
        QCOMPARE(context.m_strStatus, QString());
    }
};

// The result is 0 when all tests pass, so the caller can add it to those of other test classes.
int RunFavouriteCommandsTests(int argc, char** argv)
{
    CFavouriteCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_favouritecommands.moc"
