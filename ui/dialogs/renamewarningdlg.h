#pragma once

#include "ui/dialogs/framedmessagedlg.h"

// Asks before a rename run. m_strMessage: "You are about to rename N files and/or folders!".
class CRenameWarningDlg : public CFramedMessageDlg
{
    Q_OBJECT

public:
    explicit CRenameWarningDlg(QWidget* pParent = nullptr);
};
