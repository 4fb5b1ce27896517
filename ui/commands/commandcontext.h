#pragma once

#include "engine/renamecriteria.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CPreferenceStore;
class CRecentFileList;
class QWidget;

// What the menus, the accelerators and the favourites commands need of the main
// window: its state and the handlers whose work belongs to it. The window implements
// it; tests drive the commands through a fake.
class ICommandContext
{
public:
    virtual ~ICommandContext() = default;

    // Owner of message boxes and the file and colour dialogs.
    virtual QWidget* Window() = 0;
    virtual CPreferenceStore& Preferences() = 0;
    virtual CRecentFileList& RecentFiles() = 0;
    virtual bool IsLogicalAvailable() const = 0;
    virtual bool IsUndoAvailable() const = 0;
    // The focused control's ID when it is one of the twelve free-text edits, else 0.
    virtual int GetZoomableEditId() const = 0;
    // The current name of the row holding the list's selection mark.
    virtual std::optional<std::string> SelectionMarkName() const = 0;

    // The commands whose work is the window's own.
    virtual void OnExit() = 0;
    virtual void OnSelectAll() = 0;
    virtual void OnDeselectAll() = 0;
    virtual void OnJumpToPath() = 0;
    virtual void OnRefreshFiles() = 0;
    virtual void OnRefreshTree() = 0;
    virtual void OnUndoRename() = 0;
    virtual void OnZoom() = 0;
    virtual void OnEditNewNames() = 0;
    virtual void OnRandomSort() = 0;
    virtual void OnTipOfTheDay() = 0;
    virtual void OnCheckForUpdates() = 0;
    virtual void OnAbout() = 0;
    // The tag tokens' switch, which the criteria hold, and the Tags dialog.
    virtual bool IsTagTokensOn() const = 0;
    virtual void OnTagTokens() = 0;
    virtual void OnShowTags() = 0;

    // The criteria as the controls hold them, and back into the controls.
    virtual CRenameCriteria GetCriteria() = 0;
    virtual void SetCriteria(const CRenameCriteria& criteria) = 0;
    // The folder selected in the tree, "" when none.
    virtual std::string SelectedFolder() = 0;
    virtual void SelectFolder(const std::string& strPath) = 0;
    virtual void SetRecursive(bool bRecursive) = 0;
    virtual bool IsInitialised() const = 0;
    virtual void RefreshFileList() = 0;
    virtual void SetStatusMessage(const QString& strText) = 0;
    virtual void SetStatusFavourite(const QString& strText) = 0;
    // A message box captioned with the application's name, OK button.
    virtual void ShowMessage(const QString& strText, bool bWarning) = 0;

    // The file and colour dialogs; nothing when cancelled.
    virtual std::optional<std::string> AskOpenFavourite(const std::string& strInitial) = 0;
    virtual std::optional<std::string> AskSaveFavourite(const std::string& strInitial) = 0;
    virtual std::optional<uint32_t> AskColour(uint32_t crCurrent) = 0;
};
