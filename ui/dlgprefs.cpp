// The main window's options in the profile, section "Preferences".
#include "ui/moxtanedlg.h"

#include "ui/shelllistctrl.h"

#include <QSettings>

namespace
{
QColor FromColorRef(int nValue)
{
    return QColor(nValue & 0xFF, (nValue >> 8) & 0xFF, (nValue >> 16) & 0xFF);
}

int ToColorRef(const QColor& cr)
{
    return cr.red() | (cr.green() << 8) | (cr.blue() << 16);
}
} // namespace

void CMoxtaneDlg::LoadPreferences()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Preferences"));
    auto fnFlag = [&settings](const char* pszKey, bool bDefault)
    { return settings.value(QString::fromLatin1(pszKey), bDefault ? 1 : 0).toInt() != 0; };
    m_strFavouritePath = settings.value(QStringLiteral("Favourite Path")).toString().toStdString();
    m_bSaveOnExit = fnFlag("Auto Save Favourite On Exit", false);
    m_bStorePathname = fnFlag("Store Favourite Pathnames", false);
    m_bDisplayIcons = fnFlag("Display Icons", true);
    m_bHighlightActive = fnFlag("Highlight Active Criteria", true);
    m_bWarningMessage = fnFlag("Display Warning Message", true);
    m_bConfirmationMessage = fnFlag("Display Confirmation Message", true);
    m_bGridlines = fnFlag("Display Gridlines", false);
    m_bFullRowSelect = fnFlag("Full Row Select", false);
    m_bOverwrite = fnFlag("Overwrite Target Files", false);
    m_bAutoSelect = fnFlag("Auto Select Entries", false);
    m_bIgnoreFolderExt = fnFlag("Ignore Folder Extensions", false);
    m_crNewNameOK =
        FromColorRef(settings.value(QStringLiteral("Colour New Name OK"), 0x8004).toInt());
    m_crNewNameInvalid =
        FromColorRef(settings.value(QStringLiteral("Colour New Name Invalid"), 0xFF).toInt());
    m_crActiveBack =
        FromColorRef(settings.value(QStringLiteral("Colour Active Criteria Back"), 0xF5F5).toInt());
    const int nSortDir = settings.value(QStringLiteral("Sort Dir"), 1).toInt();
    const int nSortColumn = settings.value(QStringLiteral("Sort Column"), 0).toInt();
    settings.endGroup();
    // The first call takes the direction as it is given.
    m_pList->SetSortColumn(nSortColumn, nSortDir != 0);

    m_pList->SetColourOK(m_crNewNameOK);
    m_pList->SetColourInvalid(m_crNewNameInvalid);
    m_pList->LoadColumnWidths(settings);
}

void CMoxtaneDlg::SavePreferences()
{
    m_pList->StopScan();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Preferences"));
    settings.setValue(QStringLiteral("Favourite Path"), QString::fromStdString(m_strFavouritePath));
    auto fnFlag = [&settings](const char* pszKey, bool bValue)
    { settings.setValue(QString::fromLatin1(pszKey), bValue ? 1 : 0); };
    fnFlag("Auto Save Favourite On Exit", m_bSaveOnExit);
    fnFlag("Store Favourite Pathnames", m_bStorePathname);
    fnFlag("Display Icons", m_bDisplayIcons);
    fnFlag("Highlight Active Criteria", m_bHighlightActive);
    fnFlag("Display Warning Message", m_bWarningMessage);
    fnFlag("Display Confirmation Message", m_bConfirmationMessage);
    fnFlag("Display Gridlines", m_bGridlines);
    fnFlag("Full Row Select", m_bFullRowSelect);
    fnFlag("Overwrite Target Files", m_bOverwrite);
    fnFlag("Auto Select Entries", m_bAutoSelect);
    fnFlag("Ignore Folder Extensions", m_bIgnoreFolderExt);
    settings.setValue(QStringLiteral("Colour New Name OK"), ToColorRef(m_crNewNameOK));
    settings.setValue(QStringLiteral("Colour New Name Invalid"), ToColorRef(m_crNewNameInvalid));
    settings.setValue(QStringLiteral("Colour Active Criteria Back"), ToColorRef(m_crActiveBack));
    settings.setValue(QStringLiteral("Sort Column"), m_pList->SortState().m_nSortColumn);
    settings.setValue(QStringLiteral("Sort Dir"), m_pList->SortState().m_bSortAscending ? 1 : 0);
    settings.endGroup();
    m_pList->SaveColumnWidths(settings);
}
