/*
 * Answers the rename run's calls with modal dialogs and with updates of the main window. Text
 * arrives as UTF-8 and is converted to QString for the boxes and the status message, while row
 * names are passed on as they are. The prompts return once the user has answered, so the run waits
 * for them.
 */
#include "ui/mainwindow/windowrenamehost.h"

#include "ui/dialogs/renamecompletedlg.h"
#include "ui/dialogs/renamewarningdlg.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/moxtanedlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace
{
QString Caption()
{
    return QStringLiteral("Moxtane");
}
} // namespace

CDialogAnswer CWindowRenameHost::ShowRenameWarning(const std::string& strMessage)
{
    CRenameWarningDlg dlg(&m_dlg);
    dlg.m_strMessage = QString::fromStdString(strMessage);
    const bool bOk = dlg.exec() == QDialog::Accepted;
    // The check box's state is returned whichever way the dialog was closed, so a cancelled
    // warning still carries it.
    return {bOk, dlg.m_bShowAgain};
}

CDialogAnswer CWindowRenameHost::ShowRenameComplete(const std::string& strSummary)
{
    CRenameCompleteDlg dlg(&m_dlg);
    dlg.m_strMessage = QString::fromStdString(strSummary);
    const bool bOk = dlg.exec() == QDialog::Accepted;
    return {bOk, dlg.m_bShowAgain};
}

bool CWindowRenameHost::AskIgnoreError(const std::string& strPrompt)
{
    // Enter answers Yes, the default button. Escape or closing the box counts as No, so the result
    // is false.
    return QMessageBox::warning(&m_dlg, Caption(), QString::fromStdString(strPrompt),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes) == QMessageBox::Yes;
}

bool CWindowRenameHost::AskReverse(const std::string& strQuestion)
{
    return QMessageBox::question(&m_dlg, Caption(), QString::fromStdString(strQuestion),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void CWindowRenameHost::ShowExclamation(const std::string& strText)
{
    QMessageBox::warning(&m_dlg, Caption(), QString::fromStdString(strText));
}

void CWindowRenameHost::SetStatusMessage(const std::string& strText)
{
    m_dlg.SetStatusMessage(QString::fromStdString(strText));
}

void CWindowRenameHost::SetItemName(int nIndex, const std::string& strName)
{
    m_dlg.SetRunItemName(nIndex, strName);
}

void CWindowRenameHost::RefreshFileList()
{
    m_dlg.RefreshFileList();
}

void CWindowRenameHost::FocusNewLocation()
{
    // Without such an edit the focus stays where it is.
    if (QLineEdit* pEdit = m_dlg.Controls().Edit(IDC_NEWLOC_PATH))
        pEdit->setFocus();
}

void CWindowRenameHost::BeginWaitCursor()
{
    // Qt keeps override cursors on a stack, so each call needs its own EndWaitCursor; one left out
    // keeps the wait cursor over the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CWindowRenameHost::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

bool CWindowRenameHost::WaitForFolder(const std::string& strFolder)
{
    SetStatusMessage(LockWaitMessage(strFolder));
    // The wait blocks this thread: the message is painted now or not until it is over.
    m_dlg.repaint();
    // The result is true for any folder, as this host shows the message and asks nothing.
    return true;
}
