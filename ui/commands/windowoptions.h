#pragma once

#include <QObject>

struct CPreferences;
class CFileListInteraction;
class CMoxtaneDlg;
class QSettings;

// What the window shows of the options, kept in step with the store: the file list's
// grid lines, row selection, sorting and colours, the topmost state, and the preview
// where an option changes the names. Also the window's placement in the profile,
// which is stored beside the topmost state.
class CWindowOptions : public QObject
{
public:
    CWindowOptions(CMoxtaneDlg& dlg, CFileListInteraction& interaction);

    void ApplyListOptions();
    void SavePlacement(QSettings& settings) const;
    // The stored topmost state, and the placement when it is valid.
    void RestorePlacement(QSettings& settings);

private:
    void OnChanged(const CPreferences& previous);
    void ApplyAlwaysOnTop();

    CMoxtaneDlg& m_dlg;
    CFileListInteraction& m_interaction;
};
