/*
 * Fills the shared framed dialog with the caption, control ids, tick picture and check box texts
 * of a finished rename. The constructor's message is a default; a caller's own summary must be in
 * m_strMessage before the dialog opens.
 */
#include "ui/dialogs/renamecompletedlg.h"

#include "ui/mainwindow/controlids.h"

#include <QCoreApplication>

CRenameCompleteDlg::CRenameCompleteDlg(QWidget* pParent)
    : CFramedMessageDlg(
          SLayout {QCoreApplication::translate("CRenameCompleteDlg", "Rename Operation Complete!"),
                   IDC_COMPLETE_FRAME, IDC_COMPLETE_PICTURE, IDC_COMPLETE_MESSAGE,
                   QRect(58, 16, 228, 71), IDC_COMPLETE_SHOW_AGAIN,
                   QCoreApplication::translate("CRenameCompleteDlg", "Show This Message Again"),
                   QCoreApplication::translate(
                       "CRenameCompleteDlg",
                       "Tick this box to no longer receive confirmation messages")},
          MakeTickPicture(), pParent)
{
    m_strMessage = QStringLiteral("Completion Message");
}
