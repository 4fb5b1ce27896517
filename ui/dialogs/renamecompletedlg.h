#pragma once

#include "ui/dialogs/framedmessagedlg.h"

// Reports a completed rename run. m_strMessage: the run's summary.
class CRenameCompleteDlg : public CFramedMessageDlg
{
    Q_OBJECT

public:
    explicit CRenameCompleteDlg(QWidget* pParent = nullptr);
};
