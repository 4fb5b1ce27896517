// The main window's parts: the panels, the preview and the folder scan, each a class
// of its own that the window makes, wires and forwards to.
#include "ui/mainwindow/moxtanedlg.h"

#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/foldertree/shelltreectrl.h"
#include "ui/help/contexthelp.h"
#include "ui/mainwindow/colourref.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/dlgcontrols.h"
#include "ui/mainwindow/previewcontroller.h"
#include "ui/mainwindow/scanstatus.h"
#include "workflow/listing.h"

#include <QPushButton>

// The panels come before the preview, which takes a reference to them; the controls and the list
// must exist already.
void CMoxtaneDlg::MakeParts()
{
    // Passed as a function, so the panels see the flag's present value and not the one at
    // construction.
    m_pPanels = new CCriteriaPanels(
        m_controls, [this] { return m_bInitialised; }, this);
    // Done before WireParts connects the panels, so this first write sets off none of the handlers
    // wired there.
    m_pPanels->Write();
    m_pScanStatus = new CScanStatus(
        *m_pList, [this] { return SelectedFolder(); }, this);
    m_pPreview = new CPreviewController(
        *m_pList, *m_pPanels,
        [this]
        {
            // Looked up at each call, so a changed option counts from the next one without making
            // the preview again.
            const CPreferences& prefs = m_preferences.Values();
            return CPreviewSettings {prefs.m_bIgnoreFolderExt, prefs.m_bHighlightActive,
                                     ColourFromRef(prefs.m_crActiveBack)};
        },
        this);
}

// Needs MakeParts to have run. Two routes lead out of here: changes that affect only the new names
// go to RequestRefresh, while changed selection rules or another folder go to RefreshFileList and
// a new scan.
void CMoxtaneDlg::WireParts()
{
    connect(m_controls.Button(IDC_RESET_ALL), &QPushButton::clicked, this,
            &CMoxtaneDlg::OnResetAll);
    connect(m_controls.Button(IDC_RENAME), &QPushButton::clicked, this, &CMoxtaneDlg::OnRename);
    m_pPanels->Connect();
    connect(m_pPanels, &CCriteriaPanels::Changed, this, &CMoxtaneDlg::RequestRefresh);
    connect(m_pPanels, &CCriteriaPanels::SelectionRulesChanged, this,
            &CMoxtaneDlg::RefreshFileList);
    connect(m_pPreview, &CPreviewController::Message, this, &CMoxtaneDlg::SetStatusMessage);
    // The preview hands over its count, so the overload with an int is chosen; the scan's
    // CountsChanged below uses the one without.
    connect(m_pPreview, &CPreviewController::Counted, this,
            qOverload<int>(&CMoxtaneDlg::UpdateSelectionStatus));
    connect(m_pScanStatus, &CScanStatus::Message, this, &CMoxtaneDlg::SetStatusMessage);
    connect(m_pScanStatus, &CScanStatus::CountsChanged, this,
            qOverload<>(&CMoxtaneDlg::UpdateSelectionStatus));
    connect(m_pScanStatus, &CScanStatus::Finished, this, &CMoxtaneDlg::OnScanFinished);
    SetContextHelpTooltips(m_pClient);
    connect(m_pTree, &CShellTreeCtrl::FolderSelected, this,
            [this]
            {
                // Picked entries belong to one root folder. With the root /a, choosing /b drops
                // them and lists /b in full. This must come before the refresh, which would
                // otherwise pass them to the new scan. ListEntries sets the root before it selects
                // the folder, so its own selection keeps them.
                if (m_pOnlyEntries && SelectedFolder() != m_strEntriesRoot)
                    m_pOnlyEntries.reset();
                if (m_bInitialised)
                    RefreshFileList();
            });
    connect(m_pList, &CShellListCtrl::SelectionChanged, this, &CMoxtaneDlg::OnListItemChanged);
    // Files and folders dropped from a file manager (after the list's own row drag).
    m_pList->viewport()->installEventFilter(this);
    connect(m_pList, &CShellListCtrl::PreviewRefreshRequested, this, &CMoxtaneDlg::RequestRefresh);
    connect(m_pList, &CShellListCtrl::clicked, this, &CMoxtaneDlg::RequestRefresh);
}

void CMoxtaneDlg::SelectFolder(const std::string& strFolder)
{
    // The tree's selection change rescans.
    m_pTree->SelectPath(strFolder);
}

std::string CMoxtaneDlg::SelectedFolder() const
{
    return m_pTree->GetSelectedPath();
}

void CMoxtaneDlg::RefreshFileList()
{
    // Read first, so that the scan and the preview both work from what the controls show now.
    m_pPanels->Read();
    // A stop already in progress: this request came in while it waits, and is dropped.
    if (!m_pScanStatus->StopScan())
        return;
    ScanParams params =
        ScanParamsFor(m_pPanels->Criteria(), SelectedFolder(),
                      m_preferences.Values().m_bDisplayIcons, m_preferences.Values().m_bAutoSelect);
    // Entries picked one by one arrive selected, whatever the auto-select option says.
    if (m_pOnlyEntries)
    {
        params.m_pOnlyEntries = m_pOnlyEntries;
        params.m_bAutoSelect = true;
    }
    m_pScanStatus->StartScan(params);
    if (m_bInitialised)
        RefreshPreview();
    // After the preview, which clears the message when its criteria are sound.
    m_pScanStatus->ShowStarted();
}

void CMoxtaneDlg::OnScanFinished()
{
    // The rows are sorted now: number them in their final order.
    if (m_bInitialised)
        RefreshPreview();
    // Runs even before the window is initialised, when the preview is skipped.
    UpdateSelectionStatus();
}

void CMoxtaneDlg::SetScanNotice(const QString& strText)
{
    m_pScanStatus->SetNotice(strText);
}

const QString& CMoxtaneDlg::ScanNotice() const
{
    return m_pScanStatus->Notice();
}

void CMoxtaneDlg::OnListItemChanged(const QList<int>& vecDeselected)
{
    // A row that is no longer selected shows its own name again at once.
    if (!vecDeselected.isEmpty())
    {
        const std::vector<int> vecRows(vecDeselected.begin(), vecDeselected.end());
        // One name for each row, in the same order, as SetItemNewNames is given the two lists side
        // by side. Setting the new name to the current one takes back the preview of that row.
        std::vector<std::string> vecNames;
        vecNames.reserve(vecRows.size());
        for (int nRow : vecRows)
            vecNames.push_back(m_pList->GetItemName(nRow));
        m_pList->Model()->SetItemNewNames(vecRows, std::move(vecNames));
    }
    // The status follows at once; the names of the remaining selection follow through the request.
    UpdateSelectionStatus();
    RequestRefresh();
}

void CMoxtaneDlg::RequestRefresh()
{
    // The preview is not given the scan object, so each request tells it whether rows are still
    // coming in.
    m_pPreview->Request(m_pScanStatus->IsScanning());
}

void CMoxtaneDlg::RefreshPreview()
{
    m_pPreview->Refresh();
}

int CMoxtaneDlg::RefreshCount() const
{
    return m_pPreview->RefreshCount();
}

CTagReading* CMoxtaneDlg::TagReading() const
{
    return m_pPreview->TagReading();
}

const CRenameCriteria& CMoxtaneDlg::Criteria() const
{
    return m_pPanels->Criteria();
}

bool CMoxtaneDlg::IsPanelHighlighted(int nPanel) const
{
    // Takes the option's present value, so switching the highlight off answers for every panel
    // from the next call.
    return m_pPanels->IsHighlighted(nPanel, m_preferences.Values().m_bHighlightActive);
}

void CMoxtaneDlg::ResetPanel(int nPanel, bool bRefresh)
{
    m_pPanels->ResetPanel(nPanel, bRefresh);
}

void CMoxtaneDlg::OnResetAll()
{
    m_pPanels->ResetAll();
}
