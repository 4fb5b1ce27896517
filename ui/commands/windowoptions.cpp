/*
 * Carries preference changes over to the window and its file list, and moves the window's
 * placement to and from the settings. The store's changed signal leads to OnChanged, which
 * compares the old values with the current ones and applies only the groups that differ.
 * RestorePlacement uses the same path: it sets the topmost preference in the store and lets the
 * signal do the rest.
 */
#include "ui/commands/windowoptions.h"

#include "persist/preferencestore.h"
#include "ui/filelist/filelistinteraction.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/mainwindow/colourref.h"
#include "ui/mainwindow/moxtanedlg.h"

#include <QSettings>
#include <QWindow>

CWindowOptions::CWindowOptions(CMoxtaneDlg& dlg, CFileListInteraction& interaction)
    : QObject(&dlg), m_dlg(dlg), m_interaction(interaction)
{
    connect(&m_dlg.Preferences(), &CPreferenceStore::changed, this,
            [this](const CPreferences& previous) { OnChanged(previous); });
}

void CWindowOptions::OnChanged(const CPreferences& previous)
{
    const CPreferences& now = m_dlg.Preferences().Values();
    if (now.m_bAlwaysOnTop != previous.m_bAlwaysOnTop)
        ApplyAlwaysOnTop();
    // A change in one of these five applies all of them again, as ApplyListOptions makes no
    // distinction.
    if (now.m_bGridlines != previous.m_bGridlines ||
        now.m_bFullRowSelect != previous.m_bFullRowSelect ||
        now.m_bXPSorting != previous.m_bXPSorting || now.m_crNewNameOK != previous.m_crNewNameOK ||
        now.m_crNewNameInvalid != previous.m_crNewNameInvalid)
        ApplyListOptions();
    // Until the first listing there is nothing to name again.
    if (m_dlg.IsInitialised() && (now.m_bHighlightActive != previous.m_bHighlightActive ||
                                  now.m_bIgnoreFolderExt != previous.m_bIgnoreFolderExt))
        m_dlg.RequestRefresh();
}

void CWindowOptions::ApplyListOptions()
{
    CShellListCtrl* pList = m_dlg.List();
    const CPreferences& prefs = m_dlg.Preferences().Values();
    m_interaction.SetGridlines(prefs.m_bGridlines);
    m_interaction.SetFullRowSelect(prefs.m_bFullRowSelect);
    pList->SetLogicalSort(prefs.m_bXPSorting);
    pList->SetColourOK(ColourFromRef(prefs.m_crNewNameOK));
    pList->SetColourInvalid(ColourFromRef(prefs.m_crNewNameInvalid));
}

void CWindowOptions::ApplyAlwaysOnTop()
{
    Qt::WindowFlags flags = m_dlg.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, m_dlg.Preferences().Values().m_bAlwaysOnTop);
    QWindow* pWindow = m_dlg.windowHandle();
    // With no native window yet, or a hidden one, there is nothing on screen to lose, so the
    // ordinary call will do.
    if (!pWindow || !m_dlg.isVisible())
    {
        m_dlg.setWindowFlags(flags);
        return;
    }
    // Through the widget, a new flag hides the window, which ends its modal run: the
    // window system is told directly (the window manager's "above" state), and the
    // widget only learns it, so the window stays up where it is.
    m_dlg.overrideWindowFlags(flags);
    pWindow->setFlags(flags);
}

void CWindowOptions::SavePlacement(QSettings& settings) const
{
    // normalGeometry is the place the window returns to from the maximised state; the current
    // geometry stands in when that is not valid.
    const QRect rc = m_dlg.normalGeometry().isValid() ? m_dlg.normalGeometry() : m_dlg.geometry();
    CWindowPlacement placement;
    placement.m_nLeft = rc.left();
    placement.m_nTop = rc.top();
    // Right and bottom lie one past the last pixel: left 100 and width 400 store 500, where
    // QRect::right() would give 499.
    placement.m_nRight = rc.left() + rc.width();
    placement.m_nBottom = rc.top() + rc.height();
    // 1 is normal, 2 minimised and 3 maximised; RestorePlacement reads the same numbers.
    placement.m_nShowCmd = m_dlg.isMinimized() ? 2 : m_dlg.isMaximized() ? 3 : 1;
    ::SaveWindowPlacement(settings, placement, m_dlg.Preferences().Values().m_bAlwaysOnTop);
}

void CWindowOptions::RestorePlacement(QSettings& settings)
{
    bool bAlwaysOnTop = false;
    const std::optional<CWindowPlacement> placement = LoadWindowPlacement(settings, &bAlwaysOnTop);
    if (placement)
    {
        const QRect rc(QPoint(placement->m_nLeft, placement->m_nTop),
                       QPoint(placement->m_nRight - 1, placement->m_nBottom - 1));
        // Set before the state, so a window restored as maximised still has this rectangle to
        // return to.
        m_dlg.setGeometry(rc);
        if (placement->m_nShowCmd == 2)
            m_dlg.setWindowState(Qt::WindowMinimized);
        else if (placement->m_nShowCmd == 3)
            m_dlg.setWindowState(Qt::WindowMaximized);
    }
    // Applied through the store's signal, once the window has its place.
    m_dlg.Preferences().Set(&CPreferences::m_bAlwaysOnTop, bAlwaysOnTop);
}
