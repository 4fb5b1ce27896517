#include "ui/commands/commands.h"

#include "persist/preferencestore.h"
#include "ui/commands/commandcontext.h"
#include "ui/help/helpfiles.h"
#include "ui/mainwindow/controlids.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

namespace
{

// The toggles: each flips one flag and shows its check mark.
struct SToggle
{
    int m_nId;
    bool CPreferences::*m_pFlag;
};

const SToggle kToggles[] = {
    {Cmd::AlwaysOnTop, &CPreferences::m_bAlwaysOnTop},
    {Cmd::SaveOnExit, &CPreferences::m_bSaveOnExit},
    {Cmd::StorePathname, &CPreferences::m_bStorePathname},
    {Cmd::Gridlines, &CPreferences::m_bGridlines},
    {Cmd::Icons, &CPreferences::m_bDisplayIcons},
    {Cmd::HighlightActive, &CPreferences::m_bHighlightActive},
    {Cmd::WarningMessage, &CPreferences::m_bWarningMessage},
    {Cmd::ConfirmationMessage, &CPreferences::m_bConfirmationMessage},
    {Cmd::FullRowSelect, &CPreferences::m_bFullRowSelect},
    {Cmd::XPSorting, &CPreferences::m_bXPSorting},
    {Cmd::Overwrite, &CPreferences::m_bOverwrite},
    {Cmd::AutoSelect, &CPreferences::m_bAutoSelect},
    {Cmd::IgnoreFolderExt, &CPreferences::m_bIgnoreFolderExt},
};

const SToggle* FindToggle(int nId)
{
    for (const SToggle& toggle : kToggles)
        if (toggle.m_nId == nId)
            return &toggle;
    return nullptr;
}

uint32_t CPreferences::*ColourOf(int nId)
{
    switch (nId)
    {
    case Cmd::ColourNewNameOK: return &CPreferences::m_crNewNameOK;
    case Cmd::ColourNewNameInvalid: return &CPreferences::m_crNewNameInvalid;
    case Cmd::ColourActiveCriteria: return &CPreferences::m_crActiveBack;
    default: return nullptr;
    }
}

} // namespace

CCommandState GetCommandState(const ICommandContext& context, int nId)
{
    CCommandState state;
    switch (nId)
    {
    case Cmd::UndoRename: state.m_bEnabled = context.IsUndoAvailable(); return state;
    case Cmd::Zoom: state.m_bEnabled = context.GetZoomableEditId() != 0; return state;
    case Cmd::XPSorting:
        state.m_bCheckable = true;
        state.m_bEnabled = context.IsLogicalAvailable();
        state.m_bChecked =
            state.m_bEnabled &&
            const_cast<ICommandContext&>(context).Preferences().Values().m_bXPSorting;
        return state;
    default: break;
    }
    if (const SToggle* pToggle = FindToggle(nId))
    {
        state.m_bCheckable = true;
        state.m_bChecked =
            const_cast<ICommandContext&>(context).Preferences().Values().*(pToggle->m_pFlag);
    }
    return state;
}

bool ExecuteCommand(ICommandContext& context, int nId)
{
    if (!GetCommandState(context, nId).m_bEnabled)
        return false;
    CPreferenceStore& prefs = context.Preferences();
    if (const SToggle* pToggle = FindToggle(nId))
    {
        prefs.Set(pToggle->m_pFlag, !(prefs.Values().*(pToggle->m_pFlag)));
        context.OnOptionChanged(nId);
        return true;
    }
    if (uint32_t CPreferences::*pColour = ColourOf(nId))
    {
        const std::optional<uint32_t> crChosen = context.AskColour(prefs.Values().*pColour);
        if (!crChosen)
            return true;
        prefs.Set(pColour, *crChosen);
        context.OnOptionChanged(nId);
        // The active-panel fill is made once at start-up.
        if (nId == Cmd::ColourActiveCriteria)
            context.ShowMessage(
                QCoreApplication::translate("CMoxtaneDlg",
                                            "Colour Updated. This change will not take effect "
                                            "until you restart the application."),
                false);
        return true;
    }
    switch (nId)
    {
    case Cmd::CopyNameAndExtension:
    case Cmd::CopyName:
        if (const std::optional<std::string> strName = context.SelectionMarkName())
            QApplication::clipboard()->setText(
                ClipboardTextFor(*strName, nId == Cmd::CopyNameAndExtension));
        return true;
    case Cmd::HelpContents:
        OpenHelpPage(context.Window(), QLatin1String(kHelpContents));
        return true;
    case Cmd::HelpIndex: OpenHelpPage(context.Window(), QLatin1String(kHelpIndex)); return true;
    case Cmd::HelpSearch: OpenHelpPage(context.Window(), QLatin1String(kHelpSearch)); return true;
    default: context.OnCommand(nId); return true;
    }
}

const std::vector<CCommandKey>& Accelerators()
{
    static const std::vector<CCommandKey> vecTable = {
        {QKeySequence(Qt::CTRL | Qt::Key_A), Cmd::SelectAll},
        {QKeySequence(Qt::CTRL | Qt::Key_D), Cmd::DeselectAll},
        {QKeySequence(Qt::CTRL | Qt::Key_J), Cmd::JumpToPath},
        {QKeySequence(Qt::CTRL | Qt::Key_E), Cmd::EditNewNames},
        {QKeySequence(Qt::CTRL | Qt::Key_O), Cmd::FileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), Cmd::FileSave},
        {QKeySequence(Qt::Key_F1), Cmd::HelpContents},
        {QKeySequence(Qt::Key_F5), Cmd::RefreshFiles},
        {QKeySequence(Qt::CTRL | Qt::Key_F5), Cmd::RefreshTree},
        {QKeySequence(Qt::Key_F8), Cmd::Zoom},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), Cmd::UndoRename},
    };
    return vecTable;
}

int ZoomableEditIdOf(const QWidget* pFocus)
{
    static const int anIds[] = {IDC_REGEXP_MATCH, IDC_REGEXP_REPLACE, IDC_FILENAME_FIXED,
                                IDC_REPLACE,      IDC_REPLACE_WITH,   IDC_ADD_PREFIX,
                                IDC_ADD_SUFFIX,   IDC_SEL_FILTER,     IDC_REMOVE_CHARS,
                                IDC_ADD_INSERT,   IDC_REMOVE_WORDS,   IDC_DATE_CUSTOM};
    if (!pFocus)
        return 0;
    bool bOk = false;
    const int nId = pFocus->objectName().toInt(&bOk);
    if (!bOk)
        return 0;
    return std::find(std::begin(anIds), std::end(anIds), nId) != std::end(anIds) ? nId : 0;
}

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
