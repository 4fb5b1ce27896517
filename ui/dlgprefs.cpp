// The main window's options in the profile, section "Preferences".
#include "ui/moxtanedlg.h"

#include "ui/dlgcommands.h"

#include <QSettings>

void CMoxtaneDlg::LoadPreferences()
{
    QSettings settings;
    m_pCommands->LoadPreferences(settings);
}

void CMoxtaneDlg::SavePreferences()
{
    QSettings settings;
    m_pCommands->SavePreferences(settings);
}
