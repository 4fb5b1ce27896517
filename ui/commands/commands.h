#pragma once

#include "persist/preferences.h"

#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <span>
#include <string>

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
    // Added to "&Options" by the window with the tag reading.
    TagTokens = 32831,
    ShowTags = 32832,
};
} // namespace Cmd

struct CCommandState
{
    bool m_bEnabled = true;
    bool m_bChecked = false;
    bool m_bCheckable = false;
};

// One command: its ID, its label as the menus show it (untranslated, with its "&"),
// its accelerator, the rule that enables and checks it, and what it does. The toggles
// and the colour commands also name the option they change. Menus, the file list's
// pop-up and the keyboard are all made from these rows.
struct SCommand
{
    using Rule = CCommandState (*)(const ICommandContext&, const SCommand&);
    using Handler = void (*)(ICommandContext&, const SCommand&);

    int m_nId;
    const char* m_pszLabel;
    QKeyCombination m_key; // Qt::Key_unknown: none
    Rule m_pfnRule;
    Handler m_pfnRun;
    bool CPreferences::*m_pFlag = nullptr;
    uint32_t CPreferences::*m_pColour = nullptr;
    bool m_bKeyInLabel = true;

    bool HasKey() const { return m_key.key() != Qt::Key_unknown; }
};

std::span<const SCommand> CommandTable();
const SCommand* FindCommand(int nId);

// The label as translated, with the accelerator after a tab when bWithKey and the row
// shows it.
QString CommandLabel(const SCommand& command, bool bWithKey = true);

// The state rule of command nId: enabled and check mark.
CCommandState GetCommandState(const ICommandContext& context, int nId);

// Runs command nId when its rule enables it. False when the rule disables it, or no
// command has that ID.
bool ExecuteCommand(ICommandContext& context, int nId);

// The ID of pFocus when it is one of the twelve free-text edits (its object name is
// its ID), else 0.
int ZoomableEditIdOf(const QWidget* pFocus);

// The clipboard text of the copy commands: the name, or without extension the name
// up to its last "." (a name without "." whole). Invalid UTF-8 bytes show as U+FFFD.
QString ClipboardTextFor(const std::string& strName, bool bWithExtension);
