#include "ui/renamecompletedlg.h"

CRenameCompleteDlg::CRenameCompleteDlg(QWidget* pParent)
    : CFramedMessageDlg(
          SLayout {QStringLiteral("Rename Operation Complete!"), 1103, 1075, 1102,
                   QRect(58, 16, 228, 71), 2023, QStringLiteral("Show This Message Again"),
                   QStringLiteral("Tick this box to no longer receive confirmation messages")},
          MakeTickPicture(), pParent)
{
    m_strMessage = QStringLiteral("Completion Message");
}
