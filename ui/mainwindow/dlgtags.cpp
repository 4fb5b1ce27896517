// The main window's tag tokens: the Options menu's switch and "Tags..." dialog, the
// background read of the values the tokens use, and Rename waiting for it.
#include "ui/mainwindow/moxtanedlg.h"

#include "ui/commands/commands.h"
#include "ui/commands/dlgcommands.h"
#include "ui/commands/mainmenu.h"
#include "ui/dialogs/tagsdlg.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/help/contexthelp.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/dlgcontrols.h"
#include "ui/mainwindow/previewcontroller.h"
#include "ui/mainwindow/tagreading.h"
#include "workflow/tagvalues.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace
{
// Found by object name, which must match this text exactly; otherwise the result is null and
// InitTags adds no commands.
QMenu* OptionsMenu(QWidget* pWindow)
{
    return pWindow->findChild<QMenu*>(QStringLiteral("&Options"));
}

// Object names hold the control ID as decimal text: "1005" gives 1005. A null widget or a name
// that is no number gives 0.
int ControlIdOf(const QWidget* pWidget)
{
    bool bOk = false;
    const int nId = pWidget ? pWidget->objectName().toInt(&bOk) : 0;
    return bOk ? nId : 0;
}
} // namespace

// Call after MakeParts, since the tag reading is reached through the preview, and once the
// commands exist.
void CMoxtaneDlg::InitTags()
{
    connect(TagReading(), &CTagReading::Finished, this, &CMoxtaneDlg::RequestRefresh);
    // The text box a token from the Tags dialog goes into: the last that took tokens.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* pNow)
            {
                // Focus moving to a button, to another window or to nothing leaves the target as
                // it was, so opening the Tags dialog does not lose the box the user was in.
                if (auto* pEdit = qobject_cast<QLineEdit*>(pNow);
                    pEdit && pEdit->window() == this && TakesTagTokens(ControlIdOf(pEdit)))
                    m_pTokenTarget = pEdit;
            });

    if (QMenu* pOptions = OptionsMenu(this))
    {
        pOptions->addSeparator();
        CMainMenu& menu = m_pCommands->Menu();
        menu.AddCommand(pOptions, Cmd::TagTokens)->setObjectName(QStringLiteral("TagTokens"));
        menu.AddCommand(pOptions, Cmd::ShowTags)->setObjectName(QStringLiteral("ShowTags"));
    }
}

void CMoxtaneDlg::SetTagTokens(bool bOn)
{
    CRenameCriteria& criteria = m_pPanels->Criteria();
    // The criteria hold the switch as a number, hence the comparison with 0. An unchanged switch
    // ends here without a refresh.
    if ((criteria.m_bTags != 0) == bOn)
        return;
    criteria.m_bTags = bOn ? 1 : 0;
    // The help is switched first, then the tooltips are set again.
    SetTagTokenHelp(bOn);
    SetContextHelpTooltips(m_pClient);
    RequestRefresh();
}

// Shows the message itself; on true the caller has only to give up the rename.
bool CMoxtaneDlg::TagsBlockRename()
{
    if (!m_pPreview->TagsStillReading())
        return false;
    CTagReading* pReading = TagReading();
    m_pRenameHost->ShowExclamation(
        tr("The tags of the selected files are still being read (%1 of %2): nothing was "
           "renamed. Rename when the status bar no longer says \"Reading tags\".")
            .arg(pReading->Done())
            .arg(pReading->Total())
            .toStdString());
    return true;
}

void CMoxtaneDlg::OnShowTags()
{
    // Made once and kept. Connecting again at each opening would insert a chosen token several
    // times.
    if (!m_pTagsDlg)
    {
        m_pTagsDlg = new CTagsDlg(this);
        connect(m_pTagsDlg, &CTagsDlg::TokenChosen, this,
                [this](const QString& strToken)
                {
                    // Until a suitable box has had the focus, tokens go into the prefix box.
                    QLineEdit* pEdit = m_pTokenTarget ? m_pTokenTarget.data()
                                                      : m_controls.Edit(IDC_ADD_PREFIX); // Prefix
                    if (!pEdit)
                        return;
                    // A token means nothing with the switch off.
                    SetTagTokens(true);
                    // Goes in at the cursor and replaces selected text. The refresh is requested
                    // here too, because SetTagTokens returns early when the switch is already on.
                    pEdit->insert(strToken);
                    RequestRefresh();
                });
    }
    const std::vector<int> vecRows = m_pList->GetSelectedRows();
    // With several rows selected the first one is shown; with none, the path is empty.
    m_pTagsDlg->ShowFile(vecRows.empty() ? std::string()
                                         : m_pList->Model()->Item(vecRows.front()).ItemPath());
    if (!m_pTagsDlg->isVisible())
    {
        // Over the lower right of the window, so the list's new names stay in view.
        const QRect rect = geometry();
        // Placed only while hidden, so an open dialog stays where the user moved it. For a window
        // at (100, 100) of 1000 by 600 and a dialog 300 wide, this gives (799, 400).
        m_pTagsDlg->move(rect.right() - m_pTagsDlg->width(), rect.top() + rect.height() / 2);
    }
    m_pTagsDlg->show();
    m_pTagsDlg->raise();
}
