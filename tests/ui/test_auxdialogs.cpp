/*
 * Tests the smaller dialogs and the help lookup: update check, about box, path jump, text zoom,
 * tips and help pages. Each test gets a fresh temporary folder with its own settings and tips
 * file, so nothing stored by one test reaches the next. Web addresses go to a recording opener
 * instead of the desktop. Message boxes are closed by a polling timer, which must be running
 * before the call that opens the box, because a modal box holds up the test until it is closed.
 */
#include "ui/dialogs/aboutdlg.h"
#include "ui/dialogs/jumptopathdlg.h"
#include "ui/dialogs/tipdlg.h"
#include "ui/dialogs/zoomtextdlg.h"
#include "ui/help/helpfiles.h"
#include "ui/mainwindow/controlids.h"
#include "version/version.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{
// Closes the next message box that opens and keeps its text.
class CMessageCatcher
{
public:
    CMessageCatcher()
    {
        m_pTimer = std::make_unique<QTimer>();
        connect();
    }
    const QStringList& Texts() const { return m_listTexts; }

private:
    void connect()
    {
        // The timer also fires in the nested event loop of a modal box, which is how the box gets
        // closed while the test still waits inside the call.
        QObject::connect(m_pTimer.get(), &QTimer::timeout,
                         [this]
                         {
                             // The list of top-level widgets includes hidden ones. The visibility
                             // check skips a box that is closed but not yet destroyed, so its text
                             // is not noted twice.
                             for (QWidget* pWidget : QApplication::topLevelWidgets())
                                 if (auto* pBox = qobject_cast<QMessageBox*>(pWidget);
                                     pBox && pBox->isVisible())
                                 {
                                     m_listTexts << pBox->text();
                                     pBox->accept();
                                 }
                         });
        m_pTimer->start(10);
    }
    // Destroying the timer ends the polling, so a catcher works only within its scope. Tests open
    // a block to limit it.
    std::unique_ptr<QTimer> m_pTimer;
    QStringList m_listTexts;
};

// Takes the place of the desktop's opener: it notes each address and answers m_bResult, so a test
// can also play a desktop that fails.
struct COpened
{
    QList<QUrl> m_listUrls;
    bool m_bResult = true;
    // The returned function keeps this, so the object must outlive any dialog that holds the
    // opener. That is why the tests declare it before the dialog.
    UrlOpener Opener()
    {
        return [this](const QUrl& url)
        {
            m_listUrls << url;
            return m_bResult;
        };
    }
};

// Replaces any earlier content. A failed QVERIFY here leaves only this function: the failure is
// recorded, but the calling test goes on.
void WriteFile(const QString& strPath, const QByteArray& text)
{
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}
} // namespace

class CAuxDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for each data row as
    // well, so every row of jumpPath() starts with an empty folder.
    void init();
    void cleanup();

    void updateAddress();
    void checkForUpdates();
    void aboutBox();
    void jumpPath_data();
    void jumpPath();
    void jumpDialogStaysOpenOnRefusal();
    void zoomOnEdit();
    void tipsCycle();
    void tipsPositionPersists();
    void tipsReplacedFileStartsOver();
    void tipsMissingFile();
    void tipsWithoutTipLine();
    void tipsStartupBox();
    void tipsFollowLanguage();
    void helpPagesOfCommandsExist();
    void missingHelpPage();

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<QSettings> m_pSettings;
    // Valid only between init() and cleanup(), while the folder exists.
    QString TipsPath() const { return m_pDir->filePath("Tips.txt"); }
};

void CAuxDialogsTest::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    m_pSettings =
        std::make_unique<QSettings>(m_pDir->filePath("moxtane.ini"), QSettings::IniFormat);
    // Holds three tips. Empty lines and lines that start with a semicolon, a space or a tab are
    // not tips, and the last tip has no line end, so the end of the file must close it too.
    WriteFile(TipsPath(), "; comment line\n"
                          "First tip.\n"
                          "\n"
                          "Second tip.\n"
                          "  an indented line is hidden\n"
                          "\tso is one after a tab\n"
                          "Third tip, the last line without a line end.");
}

void CAuxDialogsTest::cleanup()
{
    // QSettings writes pending changes when it is destroyed, so it has to go before the folder
    // that holds its file.
    m_pSettings.reset();
    m_pDir.reset();
}

void CAuxDialogsTest::updateAddress()
{
    // The version is spelled out here, in checkForUpdates() and in aboutBox(), so a new product
    // version means changing all three.
    QCOMPARE(UpdateCheckAddress("https://example.org/", Version::kProductVersion),
             QString("https://example.org/Version.php?Version=2.1.0.12"));
    // Commas become dots and the spaces around them go: "2,1, 0 ,12" gives 2.1.0.12.
    QCOMPARE(UpdateCheckAddress("https://example.org/", "2,1, 0 ,12"),
             QString("https://example.org/Version.php?Version=2.1.0.12"));
}

void CAuxDialogsTest::checkForUpdates()
{
    COpened opened;
    {
        CMessageCatcher catcher;
        // No base address is stored yet, so nothing may be opened and the message has to name the
        // missing setting.
        OnCheckForUpdates(*m_pSettings, nullptr, opened.Opener());
        QCOMPARE(opened.m_listUrls.size(), 0);
        QCOMPARE(catcher.Texts().size(), 1);
        QVERIFY(catcher.Texts()[0].contains("UpdateBase"));
    }
    m_pSettings->setValue(kSettingUpdateBase, "https://moxtane.example/");
    OnCheckForUpdates(*m_pSettings, nullptr, opened.Opener());
    QCOMPARE(opened.m_listUrls,
             QList<QUrl> {QUrl("https://moxtane.example/Version.php?Version=2.1.0.12")});

    // A desktop that opens nothing is told, not passed over.
    opened.m_bResult = false;
    // A new catcher starts with an empty list, so the one text counted below comes from the failed
    // opening.
    CMessageCatcher catcher;
    OnCheckForUpdates(*m_pSettings, nullptr, opened.Opener());
    QCOMPARE(catcher.Texts().size(), 1);
}

void CAuxDialogsTest::aboutBox()
{
    COpened opened;
    CAboutDlg dlg(*m_pSettings, nullptr, opened.Opener());
    QCOMPARE(dlg.windowTitle(), QString("About Moxtane"));
    // The controls are found by object name, which is the control id written as a decimal number.
    QCOMPARE(dlg.findChild<QLabel*>(QString::number(IDC_ABOUT_NAME))->text(), QString("Moxtane"));
    QCOMPARE(dlg.findChild<QLabel*>(QString::number(IDC_ABOUT_VERSION))->text(),
             QString("2, 1, 0, 12"));
    QVERIFY(!dlg.findChild<QLabel*>(QString::number(IDC_ABOUT_COPYRIGHT))->text().isEmpty());
    QVERIFY(!dlg.findChild<QLabel*>(QString::number(IDC_ABOUT_COMMENTS))->text().isEmpty());
    auto* pLink = dlg.findChild<QLabel*>(QString::number(IDC_ABOUT_HOMEPAGE));
    QCOMPARE(pLink->text(), QString("Visit the Moxtane Homepage"));
    // The link is a plain label, so its colour and cursor are what show that it can be clicked.
    QCOMPARE(pLink->palette().color(QPalette::WindowText), QColor(0, 0, 238));
    QCOMPARE(pLink->cursor().shape(), Qt::PointingHandCursor);

    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    {
        CMessageCatcher catcher;
        QTest::mouseClick(pLink, Qt::LeftButton);
        // Waits with the event loop running, so the check holds whether the box opens during the
        // click or after it.
        QTRY_COMPARE(catcher.Texts().size(), 1);
        QVERIFY(catcher.Texts()[0].contains("HomePage"));
        QCOMPARE(opened.m_listUrls.size(), 0);
    }
    // Set after the dialog was built: the address has to be read at the click, not in the
    // constructor.
    m_pSettings->setValue(kSettingHomePage, "https://moxtane.example/");
    QTest::mouseClick(pLink, Qt::LeftButton);
    QCOMPARE(opened.m_listUrls, QList<QUrl> {QUrl("https://moxtane.example/")});
}

void CAuxDialogsTest::jumpPath_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder"); // relative to the test folder; "" when refused
    QTest::addColumn<QString>("error");

    const QString strLength = "The entered path must belonger than 2 characters.";
    const QString strMissing = "Path does not exist.";
    // An existing folder is accepted whatever its length. The length message is for short input
    // that names no folder: "/" passes with one character, "ab" gets the length message, and "sub"
    // with three gets the one about a missing path.
    QTest::newRow("root") << "/"
                          << "/"
                          << "";
    QTest::newRow("home") << "~"
                          << "~"
                          << "";
    QTest::newRow("home-slash/two-chars-but-a-folder") << "~/"
                                                       << "~"
                                                       << "";
    QTest::newRow("home-sub") << "~/sub/"
                              << "~/sub"
                              << "";
    QTest::newRow("absolute-unclean") << "@/sub/../sub"
                                      << "@/sub"
                                      << "";
    QTest::newRow("missing") << "@/nothing-here"
                             << "" << strMissing;
    QTest::newRow("a-file") << "@/file.txt"
                            << "" << strMissing;
    QTest::newRow("two-chars") << "ab"
                               << "" << strLength;
    QTest::newRow("empty") << ""
                           << "" << strLength;
    // The test folder does hold a "sub", but a relative path is not looked up there.
    QTest::newRow("relative") << "sub"
                              << "" << strMissing;
    // Only "~" alone or before a slash means home. With a name after it the text stays as typed
    // and names no folder.
    QTest::newRow("other-users-home-not-expanded") << "~nobody-here/x"
                                                   << "" << strMissing;
}

void CAuxDialogsTest::jumpPath()
{
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    QFETCH(QString, error);
    // "~" stands for a home folder made in the test folder, "@" for the test folder.
    const QString strHome = m_pDir->filePath("home");
    QVERIFY(QDir().mkpath(strHome + "/sub"));
    QVERIFY(QDir().mkpath(m_pDir->filePath("sub")));
    WriteFile(m_pDir->filePath("file.txt"), "x");
    // Turns the short forms of the table into real paths: "~/sub" becomes the home folder plus
    // "/sub".
    const auto expand = [&](QString str)
    {
        if (str.startsWith('~'))
            return strHome + str.mid(1);
        if (str.startsWith('@'))
            return m_pDir->path() + str.mid(1);
        return str;
    };

    // "@" is known only to this test and must be replaced first. "~" is handed over as typed,
    // because expanding it is part of what ResolveJumpPath() is tested for.
    const CJumpTarget target =
        ResolveJumpPath(typed.startsWith('@') ? expand(typed) : typed, strHome);
    // A refused path must leave the folder empty as well as set an error.
    QCOMPARE(target.m_strFolder, folder.isEmpty() ? QString() : expand(folder));
    // The expected error is compared as a prefix, so the message may go on after it, for instance
    // with the path.
    if (error.isEmpty())
        QCOMPARE(target.m_strError, QString());
    else
        QVERIFY2(target.m_strError.startsWith(error), qPrintable(target.m_strError));
}

void CAuxDialogsTest::jumpDialogStaysOpenOnRefusal()
{
    CJumpToPathDlg dlg(m_pDir->filePath("nothing-here"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* pEdit = dlg.findChild<QLineEdit*>(QString::number(IDC_JUMP_PATH));
    // The path given to the constructor is fully selected, so typing replaces it.
    QCOMPARE(pEdit->selectedText(), m_pDir->filePath("nothing-here"));
    {
        CMessageCatcher catcher;
        QTest::keyClick(pEdit, Qt::Key_Return);
        QTRY_COMPARE(catcher.Texts(), QStringList {"Path does not exist."});
    }
    QVERIFY(dlg.isVisible());
    // Rejected is also the result of a dialog that has not finished, so this shows only that it
    // was not accepted. The visibility check above shows that it is still open.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // The trailing slash has to be gone from Folder(), which returns the cleaned path.
    pEdit->setText(m_pDir->path() + "/");
    QTest::keyClick(pEdit, Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.Folder(), QDir::cleanPath(m_pDir->path()));
}

void CAuxDialogsTest::zoomOnEdit()
{
    QWidget window;
    auto* pEdit = new QLineEdit("IMG_(\\d+)", &window);
    // The limit has to carry over to the zoom box, which is checked below through nSeenMaxLength.
    pEdit->setMaxLength(40);
    QSignalSpy spyEdited(pEdit, &QLineEdit::textEdited);
    QSignalSpy spyChanged(pEdit, &QLineEdit::textChanged);

    QString strSeen;
    int nSeenMaxLength = 0;
    // Builds a replacement for running the dialog modally: it notes what the box starts with, puts
    // in the given text and ends the dialog with the given result.
    const auto runTyping = [&](const QString& strTyped, int nResult)
    {
        // The text and the result are copied, since the parameters are gone when the function
        // runs. The two notes are captured by reference so that the test can read them.
        return [&, strTyped, nResult](CZoomTextDlg& dlg)
        {
            strSeen = dlg.Edit()->text();
            nSeenMaxLength = dlg.Edit()->maxLength();
            dlg.Edit()->setText(strTyped);
            if (nResult == QDialog::Accepted)
                dlg.accept();
            else
                dlg.reject();
            return dlg.result();
        };
    };

    // A cancelled zoom must not touch the edit, not even to write the same text back, hence the
    // count of change signals below.
    QVERIFY(!ZoomLineEdit(pEdit, nullptr, runTyping("changed", QDialog::Rejected)));
    QCOMPARE(strSeen, QString("IMG_(\\d+)"));
    QCOMPARE(nSeenMaxLength, 40);
    QCOMPARE(pEdit->text(), QString("IMG_(\\d+)"));
    QCOMPARE(spyChanged.size(), 0);

    QVERIFY(ZoomLineEdit(pEdit, nullptr, runTyping("photo_(\\d+)_(\\w+)", QDialog::Accepted)));
    QCOMPARE(pEdit->text(), QString("photo_(\\d+)_(\\w+)"));
    // QLineEdit emits textEdited for user edits but not for setText(), so one signal shows that
    // the new text arrived as if typed.
    QCOMPARE(spyEdited.size(), 1);
    QCOMPARE(spyEdited.last().at(0).toString(), QString("photo_(\\d+)_(\\w+)"));
    // Typing's undo still works on the edit.
    pEdit->undo();
    // setText() would have cleared the undo history, and undo() could not have brought the old
    // text back.
    QCOMPARE(pEdit->text(), QString("IMG_(\\d+)"));
    // Restores the accepted text, so that the next zoom really ends with the text unchanged.
    pEdit->redo();

    // OK with the text unchanged still reports it, as typing over it would.
    spyEdited.clear();
    QVERIFY(ZoomLineEdit(pEdit, nullptr, runTyping("photo_(\\d+)_(\\w+)", QDialog::Accepted)));
    QCOMPARE(spyEdited.size(), 1);

    // A line break pasted into the zoom box never reaches the single-line edit.
    QVERIFY(ZoomLineEdit(pEdit, nullptr, runTyping("two\nlines\r\nthree", QDialog::Accepted)));
    // Each line break becomes one space, and "\r\n" counts as a single break.
    QCOMPARE(pEdit->text(), QString("two lines three"));

    // Modal run through exec(), closed by Escape: nothing changes.
    QTimer::singleShot(50,
                       []
                       {
                           if (QWidget* pModal = QApplication::activeModalWidget())
                               QTest::keyClick(pModal, Qt::Key_Escape);
                       });
    const QString strBefore = pEdit->text();
    // Without a runner the call blocks in a modal loop, so the timer that presses Escape has to be
    // armed before it.
    QVERIFY(!ZoomLineEdit(pEdit));
    QCOMPARE(pEdit->text(), strBefore);
}

void CAuxDialogsTest::tipsCycle()
{
    CTipDlg dlg(*m_pSettings, nullptr, TipsPath());
    QCOMPARE(dlg.Tip(), QString("First tip."));
    QCOMPARE(dlg.findChild<QLabel*>(QString::number(IDC_TIP_TEXT))->text(), QString("First tip."));
    QStringList listSeen;
    // Four steps through three tips, starting from the first: second, third, then round to the
    // first and second again.
    for (int i = 0; i < 4; ++i)
    {
        dlg.OnNextTip();
        listSeen << dlg.findChild<QLabel*>(QString::number(IDC_TIP_TEXT))->text();
    }
    QCOMPARE(listSeen, (QStringList {"Second tip.", "Third tip, the last line without a line end.",
                                     "First tip.", "Second tip."}));
}

void CAuxDialogsTest::tipsPositionPersists()
{
    // Each dialog, shown or only built, moves the stored place on by what it read.
    {
        // Building the dialog reads the first tip and Next reads the second, so the stored place
        // then points to the third. The block ends this dialog before the next is built, so only
        // the settings carry the place over.
        CTipDlg dlg(*m_pSettings, nullptr, TipsPath());
        QCOMPARE(dlg.Tip(), QString("First tip."));
        dlg.OnNextTip();
    }
    {
        CTipDlg dlg(*m_pSettings, nullptr, TipsPath());
        QCOMPARE(dlg.Tip(), QString("Third tip, the last line without a line end."));
    }
    // The dialog before this one read the last tip, so the place wraps to the start.
    CTipDlg dlg(*m_pSettings, nullptr, TipsPath());
    QCOMPARE(dlg.Tip(), QString("First tip."));

    // A stored place beyond the end starts over.
    m_pSettings->setValue(kSettingTipFilePos, 100000);
    CTipDlg dlgBeyond(*m_pSettings, nullptr, TipsPath());
    QCOMPARE(dlgBeyond.Tip(), QString("First tip."));
}

void CAuxDialogsTest::tipsReplacedFileStartsOver()
{
    {
        CTipDlg dlg(*m_pSettings, nullptr, TipsPath());
        dlg.OnNextTip();
    }
    const QString strNew = m_pDir->filePath("Tips.new");
    WriteFile(strNew, "New first.\nNew second.\n");
    // On POSIX systems rename() replaces an existing target, so the path stays the same but leads
    // to a different file. The place stored for the old file must not be used in the new one.
    QVERIFY(std::rename(QFile::encodeName(strNew), QFile::encodeName(TipsPath())) == 0);
    CTipDlg dlg(*m_pSettings, nullptr, TipsPath());
    QCOMPARE(dlg.Tip(), QString("New first."));
}

void CAuxDialogsTest::tipsMissingFile()
{
    CTipDlg dlg(*m_pSettings, nullptr, m_pDir->filePath("none.txt"));
    QCOMPARE(dlg.findChild<QLabel*>(QString::number(IDC_TIP_TEXT))->text(),
             QString("Tips file does not exist in the prescribed directory"));
    QVERIFY(!dlg.findChild<QPushButton*>(QString::number(IDC_TIP_NEXT))->isEnabled());
    // Called directly, since the disabled button would not pass on a click. The message has to
    // stay.
    dlg.OnNextTip();
    QCOMPARE(dlg.Tip(), QString("Tips file does not exist in the prescribed directory"));
    {
        // Built and destroyed at once, so that a place written by the constructor or the
        // destructor would show in the check below.
        CTipDlg dlgGone(*m_pSettings, nullptr, m_pDir->filePath("none.txt"));
    }
    QVERIFY(!m_pSettings->contains(kSettingTipFilePos));
}

void CAuxDialogsTest::tipsWithoutTipLine()
{
    // The file exists but has no line that counts as a tip, so the search has to end after finding
    // nothing instead of going round for ever. Unlike with a missing file, Next stays enabled.
    WriteFile(TipsPath(), "; only a comment\n\n   indented\n");
    CTipDlg dlg(*m_pSettings, nullptr, TipsPath());
    QVERIFY(!dlg.Tip().isEmpty());
    dlg.OnNextTip();
    QVERIFY(dlg.findChild<QPushButton*>(QString::number(IDC_TIP_NEXT))->isEnabled());
}

void CAuxDialogsTest::tipsStartupBox()
{
    {
        CTipDlg dlg(*m_pSettings, nullptr, TipsPath());
        // With nothing stored, the tips are shown at startup.
        QVERIFY(dlg.ShowAtStartup());
        auto* pBox = dlg.findChild<QCheckBox*>(QString::number(IDC_TIP_STARTUP));
        QVERIFY(pBox->isChecked());
        // The controls follow the members, so Next Tip ticks the box again.
        pBox->setChecked(false);
        dlg.OnNextTip();
        QVERIFY(pBox->isChecked());
        // Escape leaves the setting as it was.
        pBox->setChecked(false);
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
    // Checked after the dialog is destroyed, so neither Next, Escape nor the destructor may have
    // stored the choice.
    QVERIFY(!m_pSettings->contains(kSettingTipStartUp));
    {
        CTipDlg dlg(*m_pSettings, nullptr, TipsPath());
        dlg.findChild<QCheckBox*>(QString::number(IDC_TIP_STARTUP))->setChecked(false);
        dlg.show();
        // Only accepting the dialog stores the box. The button is found by its object name, "1".
        QTest::mouseClick(dlg.findChild<QPushButton*>("1"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    // Writes the pending value to the file before a second QSettings object reads it.
    m_pSettings->sync();
    QSettings reread(m_pDir->filePath("moxtane.ini"), QSettings::IniFormat);
    QCOMPARE(reread.value(kSettingTipStartUp).toInt(), 0);
    // A missing key would also read as 0 above. This dialog tells the two apart, because without
    // the key it would start ticked.
    CTipDlg dlg(reread, nullptr, TipsPath());
    QVERIFY(!dlg.ShowAtStartup());
    QVERIFY(!dlg.findChild<QCheckBox*>(QString::number(IDC_TIP_STARTUP))->isChecked());
}

// Each language gets its own tips file, or the English one where there is none; a
// translated file has every tip of the English one.
void CAuxDialogsTest::tipsFollowLanguage()
{
    // Counts the lines that begin a tip, by the rule of the test file in init(). The carriage
    // return is in the set so that empty lines with Windows line ends do not count; -1 means that
    // the file could not be opened.
    const auto countTips = [](const QString& strPath)
    {
        QFile file(strPath);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        int nTips = 0;
        // The emptiness check comes first because front() needs at least one character.
        for (const QByteArray& line : file.readAll().split('\n'))
            nTips += !line.isEmpty() && !QByteArray(" \t;\r").contains(line.front());
        return nTips;
    };
    // Looked up under the locale the test run starts with, which therefore has to be one that
    // leads to the English file.
    const QString strEnglish = CTipDlg::FindTipsFile();
    QVERIFY(strEnglish.endsWith("/Tips.txt"));
    // The language decides, not the region: fr_CA gets the French file. Japanese has no file of
    // its own and falls back to the English one.
    for (const auto& [pszLocale, pszFile] :
         {std::pair {"de_DE", "Tips.de.txt"}, std::pair {"fr_CA", "Tips.fr.txt"},
          std::pair {"en_GB", "Tips.txt"}, std::pair {"ja_JP", "Tips.txt"}})
    {
        QLocale::setDefault(QLocale(pszLocale));
        const QString strFound = CTipDlg::FindTipsFile();
        // Put back before the checks, because a failed check returns at once and would leave the
        // later tests in the wrong language.
        QLocale::setDefault(QLocale::system());
        QVERIFY2(strFound.endsWith(QString("/") + pszFile), qPrintable(strFound));
        QCOMPARE(countTips(strFound), countTips(strEnglish));
    }
}

void CAuxDialogsTest::helpPagesOfCommandsExist()
{
    for (const char* pszPage : {kHelpContents, kHelpIndex, kHelpSearch, kHelpSymbols,
                                kHelpDateSyntax, kHelpMenuActions, kHelpMenuHelp})
        QVERIFY2(!FindHelpPage(pszPage).isEmpty(), pszPage);
    QVERIFY(!ProgramIcon().availableSizes().isEmpty());
    QVERIFY(!CTipDlg::FindTipsFile().isEmpty());
    QVERIFY(QFile::exists(CTipDlg::FindTipsFile()));

    COpened opened;
    // The part after "#" is no part of the file name: it must be split off to find dates.html and
    // then be kept as the fragment of the address.
    OpenHelpPage(nullptr, QString(kHelpDateSyntax) + "#custom", opened.Opener());
    QCOMPARE(opened.m_listUrls.size(), 1);
    QVERIFY(opened.m_listUrls[0].isLocalFile());
    QCOMPARE(opened.m_listUrls[0].fragment(), QString("custom"));
    QVERIFY(opened.m_listUrls[0].toLocalFile().endsWith("/help/dates.html"));
}

void CAuxDialogsTest::missingHelpPage()
{
    COpened opened;
    CMessageCatcher catcher;
    OpenHelpPage(nullptr, "no-such-page.html", opened.Opener());
    QCOMPARE(opened.m_listUrls.size(), 0);
    QCOMPARE(catcher.Texts().size(), 1);
    QVERIFY(catcher.Texts()[0].contains("no-such-page.html"));
    // A name that leads out of the help folder with ".." must find nothing.
    QVERIFY(FindHelpPage("../moxtane/Tips.txt").isEmpty());
}

// Creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(CAuxDialogsTest)
#include "test_auxdialogs.moc"
