#pragma once

#include <QKeySequence>

class ICommandContext;
class QWidget;

// Command IDs of the menus (action data) and the accelerators.
namespace Cmd
{
enum : int
{
    FileOpen = 57601,
    FileSave = 57603,
    FileSaveAs = 57604,
    RecentFile1 = 57616, // up to RecentFile1 + 7
    Exit = 32771,
    SelectAll = 32772,
    DeselectAll = 32773,
    JumpToPath = 32795,
    RefreshFiles = 32774,
    RefreshTree = 32792,
    UndoRename = 32775,
    Zoom = 32799,
    RandomSort = 32808,
    AlwaysOnTop = 32776,
    SaveOnExit = 32779,
    StorePathname = 32796,
    Gridlines = 32790,
    Icons = 32789,
    HighlightActive = 32807,
    WarningMessage = 32821,
    ConfirmationMessage = 32822,
    ColourNewNameOK = 32811,
    ColourNewNameInvalid = 32812,
    ColourActiveCriteria = 32813,
    FullRowSelect = 32797,
    XPSorting = 32804,
    Overwrite = 32794,
    AutoSelect = 32809,
    IgnoreFolderExt = 32814,
    HelpContents = 32801,
    HelpIndex = 57666,
    HelpSearch = 32787,
    TipOfTheDay = 32793,
    CheckForUpdates = 32823,
    About = 32788,
    CopyNameAndExtension = 32791,
    CopyName = 32798,
    EditNewNames = 32830,
};
} // namespace Cmd

struct CCommandState
{
    bool m_bEnabled = true;
    bool m_bChecked = false;
    bool m_bCheckable = false;
};

// The state rule of the command table: enabled and check mark.
CCommandState GetCommandState(const ICommandContext& context, int nId);

// Runs command nId when its rule enables it: toggles flip their option and tell the
// context, the colour commands ask for a colour, the copy commands fill the
// clipboard, the help commands open the manual, everything else goes to
// ICommandContext::OnCommand. False when the rule disables the command.
bool ExecuteCommand(ICommandContext& context, int nId);

// The ID of pFocus when it is one of the twelve free-text edits (its object name is
// its ID), else 0.
int ZoomableEditIdOf(const QWidget* pFocus);

struct CCommandKey
{
    QKeySequence m_key;
    int m_nId;
};

// The keyboard accelerators of the main window.
const std::vector<CCommandKey>& Accelerators();

// The clipboard text of the copy commands: the name, or without extension the name
// up to its last "." (a name without "." whole). Invalid UTF-8 bytes show as U+FFFD.
QString ClipboardTextFor(const std::string& strName, bool bWithExtension);
