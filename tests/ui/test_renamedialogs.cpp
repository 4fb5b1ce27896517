/*
 * Opens the two message dialogs of a rename, drives them with key presses and close(), and checks
 * the result code and the m_bShowAgain value that each hands back. The message has to be set
 * before open(), since each opening lays the dialog out for the text it finds then. Controls are
 * looked up by object name, which is the control id written as a decimal number.
 */
#include "ui/dialogs/renamecompletedlg.h"
#include "ui/dialogs/renamewarningdlg.h"
#include "ui/mainwindow/controlids.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class CRenameDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Gives three rows for each dialog, named for example "warning/untick-ok". The option comes
    // back false in one case of the three: unticked and confirmed with Return. After Escape the
    // removed tick must not count.
    void showAgainComesBackOnlyWithOk_data()
    {
        QTest::addColumn<bool>("bWarning");
        QTest::addColumn<bool>("bUntick");
        QTest::addColumn<int>("nKey"); // Return presses OK, Escape cancels
        QTest::addColumn<bool>("bAccepted");
        QTest::addColumn<bool>("bShowAgain");
        for (bool bWarning : {true, false})
        {
            const char* pszDlg = bWarning ? "warning" : "complete";
            QTest::addRow("%s/untick-ok", pszDlg)
                << bWarning << true << int(Qt::Key_Return) << true << false;
            QTest::addRow("%s/untick-cancel", pszDlg)
                << bWarning << true << int(Qt::Key_Escape) << false << true;
            QTest::addRow("%s/ok", pszDlg)
                << bWarning << false << int(Qt::Key_Return) << true << true;
        }
    }
    void showAgainComesBackOnlyWithOk()
    {
        QFETCH(bool, bWarning);
        QFETCH(bool, bUntick);
        QFETCH(int, nKey);
        QFETCH(bool, bAccepted);
        QFETCH(bool, bShowAgain);
        // Both dialogs are held through their common base, so the message, the result and
        // m_bShowAgain are handled by the same lines for either.
        std::unique_ptr<CFramedMessageDlg> pDlg;
        if (bWarning)
            pDlg = std::make_unique<CRenameWarningDlg>();
        else
            pDlg = std::make_unique<CRenameCompleteDlg>();
        pDlg->m_strMessage = "You are about to rename 3 files and/or folders!";
        pDlg->open();
        QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
        auto* pCheck = pDlg->findChild<QCheckBox*>(
            QString::number(bWarning ? IDC_WARNING_SHOW_AGAIN : IDC_COMPLETE_SHOW_AGAIN));
        QVERIFY(pCheck->isChecked());
        if (bUntick)
        {
            // Focus moves to the check box so that the closing key below starts there too, not at
            // a button.
            pCheck->setFocus();
            QTest::keyClick(pCheck, Qt::Key_Space);
            QVERIFY(!pCheck->isChecked());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(nKey));
        QVERIFY(!pDlg->isVisible());
        QCOMPARE(pDlg->result() == QDialog::Accepted, bAccepted);
        QCOMPARE(pDlg->m_bShowAgain, bShowAgain);
    }

    // close() must act as a cancel: the result is Rejected and the removed tick is dropped, so
    // m_bShowAgain stays true.
    void closeBoxKeepsTheOption()
    {
        CRenameCompleteDlg dlg;
        dlg.open();
        dlg.findChild<QCheckBox*>(QString::number(IDC_COMPLETE_SHOW_AGAIN))->setChecked(false);
        dlg.close();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(dlg.m_bShowAgain);
    }

    void textsAreTheDialogs()
    {
        CRenameWarningDlg warning;
        warning.m_strMessage = "You are about to rename 12 files and/or folders!";
        warning.open();
        QCOMPARE(warning.windowTitle(), QString("Warning! Files will be renamed!"));
        QCOMPARE(warning.findChild<QLabel*>(QString::number(IDC_WARNING_MESSAGE))->text(),
                 warning.m_strMessage);
        QVERIFY(warning.findChild<QLabel*>(QString::number(IDC_WARNING_TEXT))
                    ->text()
                    .endsWith("\n\nThis is your last opportunity to cancel!"));
        QCOMPARE(warning.findChild<QCheckBox*>(QString::number(IDC_WARNING_SHOW_AGAIN))->text(),
                 QString("Show This Warning Again"));
        QCOMPARE(warning.findChild<QPushButton*>("1")->text(), QString("OK"));
        QCOMPARE(warning.findChild<QPushButton*>("2")->text(), QString("Cancel"));
        // The whole caption of the check box is visible.
        auto* pCheck = warning.findChild<QCheckBox*>(QString::number(IDC_WARNING_SHOW_AGAIN));
        QVERIFY(pCheck->width() >= pCheck->sizeHint().width());

        CRenameCompleteDlg complete;
        complete.m_strMessage =
            "4 Entries processed, 2 entries renamed. 2 entries required no changes.";
        complete.open();
        QCOMPARE(complete.windowTitle(), QString("Rename Operation Complete!"));
        QCOMPARE(complete.findChild<QLabel*>(QString::number(IDC_COMPLETE_MESSAGE))->text(),
                 complete.m_strMessage);
        QCOMPARE(complete.findChild<QCheckBox*>(QString::number(IDC_COMPLETE_SHOW_AGAIN))->text(),
                 QString("Show This Message Again"));
    }

    // A translated warning is longer than the one line the template gives it.
    void aLongWarningTakesMoreLinesAndPushesTheRestDown()
    {
        // The same dialog is opened three times, short, long and short again, so that a size left
        // over from one opening would show in the next.
        CRenameWarningDlg warning;
        warning.m_strMessage = "Short.";
        warning.open();
        const QSize sizeShort = warning.size();
        auto* pMessage = warning.findChild<QLabel*>(QString::number(IDC_WARNING_MESSAGE));
        auto* pText = warning.findChild<QLabel*>(QString::number(IDC_WARNING_TEXT));
        const int nTextTop = pText->y();
        warning.close();

        warning.m_strMessage = "Sie sind dabei, 123456 Dateien und/oder Ordner umzubenennen! "
                               "Sie sind dabei, 123456 Dateien und/oder Ordner umzubenennen!";
        warning.open();
        // heightForWidth() is the height the wrapped text needs at the label's present width; the
        // next check makes sure that this is more than one line.
        QVERIFY(pMessage->height() >= pMessage->heightForWidth(pMessage->width()));
        QVERIFY(pMessage->height() > pMessage->fontMetrics().height());
        const int nGrowth = pText->y() - nTextTop;
        QVERIFY(nGrowth > 0);
        QVERIFY(pText->y() >= pMessage->geometry().bottom());
        // The window grows by exactly the shift of the text below the message: a shift of 30
        // pixels means 30 more in height and the same width.
        QCOMPARE(warning.size(), sizeShort + QSize(0, nGrowth));
        auto* pOk = warning.findChild<QPushButton*>("1");
        QVERIFY(pOk->geometry().bottom() < warning.height());
        warning.close();

        warning.m_strMessage = "Short.";
        warning.open();
        QCOMPARE(warning.size(), sizeShort);
        QCOMPARE(pText->y(), nTextTop);
    }
};

// Needs an existing QApplication, because the tests create widgets. The return value is the number
// of failed tests, so 0 means success.
int RunRenameDialogsTests(int argc, char** argv)
{
    CRenameDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_renamedialogs.moc"
