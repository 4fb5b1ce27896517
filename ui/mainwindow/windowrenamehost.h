#pragma once

#include "ops/renamerun.h"

#include <functional>

class CMoxtaneDlg;
class QWidget;

// The rename run's host in the window: its prompts are plain message boxes over the
// main window, its status and row updates go to the dialog.
class CWindowRenameHost : public IRenameHost
{
public:
    explicit CWindowRenameHost(CMoxtaneDlg& dlg) : m_dlg(dlg) {}

    CDialogAnswer ShowRenameWarning(const std::string& strMessage) override;
    CDialogAnswer ShowRenameComplete(const std::string& strSummary) override;
    bool AskIgnoreError(const std::string& strPrompt) override;
    bool AskReverse(const std::string& strQuestion) override;
    void ShowExclamation(const std::string& strText) override;
    void SetStatusMessage(const std::string& strText) override;
    void SetItemName(int nIndex, const std::string& strName) override;
    void RefreshFileList() override;
    void FocusNewLocation() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    bool WaitForFolder(const std::string& strFolder) override;

private:
    CMoxtaneDlg& m_dlg;
};
