/*
 * Fills the framed message dialog with the texts, numbers and tick picture of the completion
 * notice; the texts are translated during construction, so translators must be installed before
 * the dialog is made.
 */
#include "ui/renamecompletedlg.h"

#include <QCoreApplication>

CRenameCompleteDlg::CRenameCompleteDlg(QWidget* pParent)
    : CFramedMessageDlg(
          SLayout {QCoreApplication::translate("CRenameCompleteDlg", "Rename Operation Complete!"),
                   1103, 1075, 1102, QRect(58, 16, 228, 71), 2023,
                   QCoreApplication::translate("CRenameCompleteDlg", "Show This Message Again"),
                   QCoreApplication::translate(
                       "CRenameCompleteDlg",
                       "Tick this box to no longer receive confirmation messages")},
          MakeTickPicture(), pParent)
{
    m_strMessage = QStringLiteral("Completion Message");
}
