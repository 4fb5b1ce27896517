// The main window's options in the profile, section "Preferences".
#include "ui/mainwindow/moxtanedlg.h"

#include "ui/commands/dlgcommands.h"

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
