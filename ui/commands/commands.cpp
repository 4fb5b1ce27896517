/*
 * Holds the window's commands as one constant table and answers questions about it by ID: label,
 * current state, and execution. Each row pairs a rule, which works out the state from the context
 * on demand, with a handler that does the work; toggles and colours also carry a pointer to the
 * preference they change. Menus and shortcuts that go through these functions therefore share one
 * definition. The handlers reach the window only through the context interface. Two helpers at the
 * end pick out the focused edit's ID and prepare a name for the clipboard.
 */
#include "ui/commands/commands.h"

#include "persist/preferencestore.h"
#include "ui/commands/commandcontext.h"
#include "ui/commands/favouritecommands.h"
#include "ui/help/helpfiles.h"
#include "ui/mainwindow/controlids.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace
{

// The rules only read; the context hands the store out for writing too.
const CPreferences& Values(const ICommandContext& context)
{
    return const_cast<ICommandContext&>(context).Preferences().Values();
}

// The default state has to count as enabled, as ExecuteCommand would otherwise refuse every
// command with this rule.
CCommandState Always(const ICommandContext&, const SCommand&)
{
    return {};
}

// The values are enabled, checked and, last, whether the command has a check mark at all. The flag
// pointer is followed without a test, so this rule belongs only on rows made by Toggle.
CCommandState Checked(const ICommandContext& context, const SCommand& command)
{
    return {true, Values(context).*command.m_pFlag, true};
}

// Only with the logical comparison; shown unchecked without it.
CCommandState LogicalChecked(const ICommandContext& context, const SCommand& command)
{
    const bool bEnabled = context.IsLogicalAvailable();
    // Only the displayed state is cleared; the stored preference stays as it was and shows again
    // once the comparison is available.
    return {bEnabled, bEnabled && Values(context).*command.m_pFlag, true};
}

CCommandState TagTokensOn(const ICommandContext& context, const SCommand&)
{
    return {true, context.IsTagTokensOn(), true};
}

CCommandState WhileUndoable(const ICommandContext& context, const SCommand&)
{
    return {context.IsUndoAvailable(), false, false};
}

CCommandState InFreeTextEdit(const ICommandContext& context, const SCommand&)
{
    return {context.GetZoomableEditId() != 0, false, false};
}

// Writes through the store's Set and not into the values directly, with the pointer to member
// naming which flag is meant.
void Flip(ICommandContext& context, const SCommand& command)
{
    CPreferenceStore& prefs = context.Preferences();
    prefs.Set(command.m_pFlag, !(prefs.Values().*command.m_pFlag));
}

// Returns whether a colour was chosen. After a cancel the store is not written, and the caller can
// leave out its restart message.
bool AskColour(ICommandContext& context, const SCommand& command)
{
    CPreferenceStore& prefs = context.Preferences();
    const std::optional<uint32_t> crChosen = context.AskColour(prefs.Values().*command.m_pColour);
    if (crChosen)
        prefs.Set(command.m_pColour, *crChosen);
    return crChosen.has_value();
}

void ChooseColour(ICommandContext& context, const SCommand& command)
{
    AskColour(context, command);
}

// The active-panel fill is made once at start-up.
void ChooseColourForNextStart(ICommandContext& context, const SCommand& command)
{
    if (AskColour(context, command))
        context.ShowMessage(QCoreApplication::translate("CMoxtaneDlg",
                                                        "Colour Updated. This change will not "
                                                        "take effect until you restart the "
                                                        "application."),
                            false);
}

// Without a marked row the clipboard keeps what it had.
void CopyMarkName(ICommandContext& context, bool bWithExtension)
{
    if (const std::optional<std::string> strName = context.SelectionMarkName())
        QApplication::clipboard()->setText(ClipboardTextFor(*strName, bWithExtension));
}

// This template and the next two turn different kinds of call into the one handler signature of
// the table. The target is a template argument, so each use is an ordinary function and a row
// needs nothing but a plain pointer.
template <void (*pfn)(ICommandContext&)> void Run(ICommandContext& context, const SCommand&)
{
    pfn(context);
}

template <void (ICommandContext::*pfn)()> void Window(ICommandContext& context, const SCommand&)
{
    (context.*pfn)();
}

// Takes the address of the page variable, because a pointer to a string literal cannot be a
// template argument while the address of a named constant can.
template <const char* const* ppszPage> void Help(ICommandContext& context, const SCommand&)
{
    OpenHelpPage(context.Window(), QLatin1String(*ppszPage));
}

// Leaves the flag and the colour null, so a rule or handler that follows either pointer must not
// be given here.
SCommand Do(int nId, const char* pszLabel, QKeyCombination key, SCommand::Handler pfnRun,
            SCommand::Rule pfnRule = Always, bool bKeyInLabel = true)
{
    return {nId, pszLabel, key, pfnRule, pfnRun, nullptr, nullptr, bKeyInLabel};
}

SCommand Toggle(int nId, const char* pszLabel, bool CPreferences::*pFlag,
                SCommand::Rule pfnRule = Checked)
{
    return {nId, pszLabel, {}, pfnRule, Flip, pFlag};
}

SCommand Colour(int nId, const char* pszLabel, uint32_t CPreferences::*pColour,
                SCommand::Handler pfnRun = ChooseColour)
{
    return {nId, pszLabel, {}, Always, pfnRun, nullptr, pColour};
}

using P = CPreferences;
using W = ICommandContext;
constexpr QKeyCombination kNoKey;

// Labels are only marked for translation here and stay plain literals; CommandLabel looks them up
// later under the same context, "CMainMenu", which has to match. IDs must be unique, since a
// search stops at the first match and a later row with the same ID would never be reached.
// Handlers written as lambdas must capture nothing, or they would not convert to function
// pointers.
const SCommand kCommands[] = {
    Do(Cmd::FileOpen, QT_TRANSLATE_NOOP("CMainMenu", "&Open"), Qt::CTRL | Qt::Key_O,
       Run<OnFileOpen>),
    Do(Cmd::FileSave, QT_TRANSLATE_NOOP("CMainMenu", "&Save"), Qt::CTRL | Qt::Key_S,
       Run<OnFileSave>),
    Do(Cmd::FileSaveAs, QT_TRANSLATE_NOOP("CMainMenu", "Save &As..."), kNoKey, Run<OnFileSaveAs>),
    // Ends the window without the close request: the options are not stored.
    Do(Cmd::Exit, QT_TRANSLATE_NOOP("CMainMenu", "E&xit"), kNoKey, Window<&W::OnExit>),

    Do(Cmd::SelectAll, QT_TRANSLATE_NOOP("CMainMenu", "&Select All"), Qt::CTRL | Qt::Key_A,
       Window<&W::OnSelectAll>),
    Do(Cmd::DeselectAll, QT_TRANSLATE_NOOP("CMainMenu", "&Deselect All"), Qt::CTRL | Qt::Key_D,
       Window<&W::OnDeselectAll>),
    Do(Cmd::JumpToPath, QT_TRANSLATE_NOOP("CMainMenu", "&Jump to Path"), Qt::CTRL | Qt::Key_J,
       Window<&W::OnJumpToPath>),
    Do(Cmd::RefreshFiles, QT_TRANSLATE_NOOP("CMainMenu", "&Refresh Files"), Qt::Key_F5,
       Window<&W::OnRefreshFiles>),
    Do(Cmd::RefreshTree, QT_TRANSLATE_NOOP("CMainMenu", "Refresh &Tree"), Qt::CTRL | Qt::Key_F5,
       Window<&W::OnRefreshTree>),
    Do(Cmd::UndoRename, QT_TRANSLATE_NOOP("CMainMenu", "&Undo Rename"), Qt::CTRL | Qt::Key_Z,
       Window<&W::OnUndoRename>, WhileUndoable),
    Do(Cmd::Zoom, QT_TRANSLATE_NOOP("CMainMenu", "&Zoom"), Qt::Key_F8, Window<&W::OnZoom>,
       InFreeTextEdit),
    Do(Cmd::EditNewNames, QT_TRANSLATE_NOOP("CMainMenu", "&Edit New Names..."),
       Qt::CTRL | Qt::Key_E, Window<&W::OnEditNewNames>),
    Do(Cmd::RandomSort, QT_TRANSLATE_NOOP("CMainMenu", "Rand&om Sort"), kNoKey,
       Window<&W::OnRandomSort>),

    Toggle(Cmd::AlwaysOnTop, QT_TRANSLATE_NOOP("CMainMenu", "Always On &Top"), &P::m_bAlwaysOnTop),
    Toggle(Cmd::SaveOnExit, QT_TRANSLATE_NOOP("CMainMenu", "Save on E&xit"), &P::m_bSaveOnExit),
    Toggle(Cmd::StorePathname, QT_TRANSLATE_NOOP("CMainMenu", "Store Pathname"),
           &P::m_bStorePathname),
    Toggle(Cmd::Gridlines, QT_TRANSLATE_NOOP("CMainMenu", "&Gridlines"), &P::m_bGridlines),
    Toggle(Cmd::Icons, QT_TRANSLATE_NOOP("CMainMenu", "&Icons"), &P::m_bDisplayIcons),
    Toggle(Cmd::HighlightActive, QT_TRANSLATE_NOOP("CMainMenu", "&Highlight Active Criteria"),
           &P::m_bHighlightActive),
    Toggle(Cmd::WarningMessage, QT_TRANSLATE_NOOP("CMainMenu", "&Warning Message"),
           &P::m_bWarningMessage),
    Toggle(Cmd::ConfirmationMessage, QT_TRANSLATE_NOOP("CMainMenu", "&Confirmation Message"),
           &P::m_bConfirmationMessage),
    Colour(Cmd::ColourNewNameOK, QT_TRANSLATE_NOOP("CMainMenu", "New Name &OK..."),
           &P::m_crNewNameOK),
    Colour(Cmd::ColourNewNameInvalid, QT_TRANSLATE_NOOP("CMainMenu", "New Name &Invalid..."),
           &P::m_crNewNameInvalid),
    Colour(Cmd::ColourActiveCriteria, QT_TRANSLATE_NOOP("CMainMenu", "&Active Criteria..."),
           &P::m_crActiveBack, ChooseColourForNextStart),
    Toggle(Cmd::FullRowSelect, QT_TRANSLATE_NOOP("CMainMenu", "Full &Row Select"),
           &P::m_bFullRowSelect),
    Toggle(Cmd::XPSorting, QT_TRANSLATE_NOOP("CMainMenu", "&XP-Style Sorting"), &P::m_bXPSorting,
           LogicalChecked),
    Toggle(Cmd::Overwrite, QT_TRANSLATE_NOOP("CMainMenu", "Over&write Target Files"),
           &P::m_bOverwrite),
    Toggle(Cmd::AutoSelect, QT_TRANSLATE_NOOP("CMainMenu", "Auto-Se&lect Entries"),
           &P::m_bAutoSelect),
    Toggle(Cmd::IgnoreFolderExt, QT_TRANSLATE_NOOP("CMainMenu", "I&gnore Folder Extensions"),
           &P::m_bIgnoreFolderExt),
    Do(Cmd::TagTokens, QT_TRANSLATE_NOOP("CMainMenu", "T&ag Tokens"), kNoKey,
       Window<&W::OnTagTokens>, TagTokensOn),
    Do(Cmd::ShowTags, QT_TRANSLATE_NOOP("CMainMenu", "Tag&s..."), kNoKey, Window<&W::OnShowTags>),

    Do(Cmd::HelpContents, QT_TRANSLATE_NOOP("CMainMenu", "&Contents"), Qt::Key_F1,
       Help<&kHelpContents>, Always, false), // its item does not name the key
    Do(Cmd::HelpIndex, QT_TRANSLATE_NOOP("CMainMenu", "&Index"), kNoKey, Help<&kHelpIndex>),
    Do(Cmd::HelpSearch, QT_TRANSLATE_NOOP("CMainMenu", "&Search"), kNoKey, Help<&kHelpSearch>),
    Do(Cmd::TipOfTheDay, QT_TRANSLATE_NOOP("CMainMenu", "&Tip of the Day"), kNoKey,
       Window<&W::OnTipOfTheDay>),
    Do(Cmd::CheckForUpdates, QT_TRANSLATE_NOOP("CMainMenu", "Check for &Updates"), kNoKey,
       Window<&W::OnCheckForUpdates>),
    Do(Cmd::About, QT_TRANSLATE_NOOP("CMainMenu", "&About"), kNoKey, Window<&W::OnAbout>),

    Do(Cmd::CopyNameAndExtension,
       QT_TRANSLATE_NOOP("CMainMenu", "Copy Filename+&Extension to Clipboard"), kNoKey,
       [](ICommandContext& context, const SCommand&) { CopyMarkName(context, true); }),
    Do(Cmd::CopyName, QT_TRANSLATE_NOOP("CMainMenu", "Copy &Filename to Clipboard"), kNoKey,
       [](ICommandContext& context, const SCommand&) { CopyMarkName(context, false); }),
};

} // namespace

// The span refers to a static array, so it and pointers to its rows stay valid while the program
// runs.
std::span<const SCommand> CommandTable()
{
    return kCommands;
}

// Returns null for an ID that is not in the table.
const SCommand* FindCommand(int nId)
{
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [nId](const SCommand& command) { return command.m_nId == nId; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

// The tab makes Qt show the key in the menu's shortcut column, as in "&Open\tCtrl+O". Help
// contents has a key, F1, but its row turns this off, so the label stays bare.
QString CommandLabel(const SCommand& command, bool bWithKey)
{
    QString strLabel = QCoreApplication::translate("CMainMenu", command.m_pszLabel);
    if (bWithKey && command.m_bKeyInLabel && command.HasKey())
        strLabel += QLatin1Char('\t') + QKeySequence(command.m_key).toString();
    return strLabel;
}

// The rule runs anew on each call and nothing is cached, so callers have to ask again after a
// change.
CCommandState GetCommandState(const ICommandContext& context, int nId)
{
    const SCommand* pCommand = FindCommand(nId);
    return pCommand ? pCommand->m_pfnRule(context, *pCommand) : CCommandState();
}

// The rule is checked here as well, so a shortcut cannot run a command whose menu item is
// disabled. True means that the handler ran, not that it changed anything: a cancelled colour
// dialog also gives true.
bool ExecuteCommand(ICommandContext& context, int nId)
{
    const SCommand* pCommand = FindCommand(nId);
    if (!pCommand || !pCommand->m_pfnRule(context, *pCommand).m_bEnabled)
        return false;
    pCommand->m_pfnRun(context, *pCommand);
    return true;
}

int ZoomableEditIdOf(const QWidget* pFocus)
{
    // The free-text edits that can be zoomed; a new one has to be added here, or the Zoom command
    // stays disabled while it has the focus.
    static const int anIds[] = {IDC_REGEXP_MATCH, IDC_REGEXP_REPLACE, IDC_FILENAME_FIXED,
                                IDC_REPLACE,      IDC_REPLACE_WITH,   IDC_ADD_PREFIX,
                                IDC_ADD_SUFFIX,   IDC_SEL_FILTER,     IDC_REMOVE_CHARS,
                                IDC_ADD_INSERT,   IDC_REMOVE_WORDS,   IDC_DATE_CUSTOM};
    if (!pFocus)
        return 0;
    bool bOk = false;
    // Controls carry their ID as a decimal object name. A widget with no name or another kind of
    // name fails the conversion and counts as not zoomable.
    const int nId = pFocus->objectName().toInt(&bOk);
    if (!bOk)
        return 0;
    return std::find(std::begin(anIds), std::end(anIds), nId) != std::end(anIds) ? nId : 0;
}

// Cuts at the last dot, so "a.tar.gz" becomes "a.tar" and a name without a dot is kept whole. The
// bytes are read as UTF-8.
QString ClipboardTextFor(const std::string& strName, bool bWithExtension)
{
    std::string strText = strName;
    if (!bWithExtension)
    {
        const size_t nDot = strText.rfind('.');
        if (nDot != std::string::npos)
            strText.resize(nDot);
    }
    return QString::fromUtf8(strText.data(), static_cast<qsizetype>(strText.size()));
}
