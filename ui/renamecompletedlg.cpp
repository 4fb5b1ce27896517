#include "ui/renamecompletedlg.h"

#include "ui/controlids.h"

CRenameCompleteDlg::CRenameCompleteDlg(QWidget* pParent)
    : CFramedMessageDlg(
          SLayout {QStringLiteral("Rename Operation Complete!"), IDC_COMPLETE_FRAME,
                   IDC_COMPLETE_PICTURE, IDC_COMPLETE_MESSAGE, QRect(58, 16, 228, 71),
                   IDC_COMPLETE_SHOW_AGAIN, QStringLiteral("Show This Message Again"),
                   QStringLiteral("Tick this box to no longer receive confirmation messages")},
          MakeTickPicture(), pParent)
{
    m_strMessage = QStringLiteral("Completion Message");
}
