/*
 * Supplies the help texts of the dialog's controls, as tooltips and as a pop-up note at the mouse
 * pointer. Everything hangs on one convention: a control's object name is its numeric id, which
 * ControlId turns into the key for the text table. ContextHelpText is the single source for both
 * forms and adds the tag token hint when SetTagTokenHelp has turned it on. The note closes and
 * deletes itself by watching the application's events, so its creator has nothing to clean up.
 */
#include "ui/contexthelp.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace
{
struct CHelpText
{
    int m_nId;
    const char* m_pszText;
};

// The typing slips are the texts users have always seen.
constexpr CHelpText s_aHelp[] = {
    {1000, "Folder navigator"},
    {1001, "List of files eligible for renaming"},
    {1010, "Regular Expression \"match\" pattern"},
    {1011, "Regular Expression \"replace\" pattern"},
    {1015, "Keep or remove the filename"},
    {1019, "Use a fixed filename"},
    {1020, "Use a fixed extension for a filename"},
    {1023, "Change the case of a filename"},
    {1029, "Text to be replaced"},
    {1030, "Text to replace with"},
    {1031, "Match/ignore case when performing repalcements"},
    {1034, "Remove all numerics from the filename"},
    {1035, "Remove the first n characters"},
    {1036, "Remove the last n characters"},
    {1039, "Text to prepend to the filename"},
    {1040, "Text to append to the filename"},
    {1041, "Specify how to append autonumber text"},
    {1047, "Autonumber start-number"},
    {1048, "Autonumber increment (e.g. to number files in steps of 10)"},
    {1049, "Autonumber padding (e.g. specify 4 to give numbers of 0001, 0002 etc.)"},
    {1050, "Separator between filename and autonumber text"},
    {1141, "Let Replace change case: \\U or \\L up to \\E, \\u or \\l for one character "
           "(\\U\\1: the first group in capitals)"},
    {1140, "With Recursive ticked, start the numbering again in each folder"},
    {1052, "Pattern to list certain files/folders"},
    {1054, "Include folders in the list"},
    {1055, "Include files in the list"},
    {1056, "Include or exclude files in subfolders. Use with caution."},
    {1057, "Choose a preset from this list"},
    {1058, "Specify a new location for the renamed files to be COPIED to, leaving the original "
           "files unchanged."},
    {1059, "Reset all criteria to default values"},
    {1060, "Rename all selected files according to current criteria"},
    {1061, "Match/ignore case in regular expressions"},
    {1062, "Include or exclude hidden files"},
    {1064, "List of characters to remove from the filename"},
    {1066, "Specify which type of date to add to the filename"},
    {1068, "Choose a format for the date"},
    {1071, "Specify a separator to put between the filename and date"},
    {1072, "Remove text up to this position"},
    {1073, "Remove text starting at this position"},
    {1077, "Insert text into a filename"},
    {1079, "Insert text at position n"},
    {1081, "Change the filename extension according to rules"},
    {1082, "Remove all text from the filename"},
    {1083, "Remove all symbols from the filename (see help file for list of symbols)"},
    {1085, "Separate date segments which this text"},
    {1086, "Remove all characters beyond 127 in the ASCII table"},
    {1087, "Prefix or suffix the filename with the name of the parent folder"},
    {1091, "Separate the filename and folder name by this text"},
    {1093, "Specify the type of date to include"},
    {1097, "Specify a space-separated list of words to remove from the filename"},
    {1098, "Tick this box to include the century in the dates (e.g. 20 instead of 2004)"},
    {1102, "Insert autonumber text at this position"},
    {1105, "Custom format for autodate text. See help file for full syntax."},
};

// Read whenever a text is asked for. Tooltips already set keep their old wording until
// SetContextHelpTooltips runs again.
bool s_bTagTokenHelp = false;

// The help pop-up as the platform shows it: a light-yellow note that takes neither
// the focus nor a grab, so the window under it keeps working, and that goes with the
// next key, click (on it or anywhere else) or loss of focus. Escape and a click on
// the note itself end there; every other key or click goes on to where it was meant.
class CContextHelpPopup : public QLabel
{
public:
    CContextHelpPopup(const QString& strText, QWidget* pParent)
        : QLabel(strText, pParent, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        // One note at a time.
        if (s_pCurrent)
            s_pCurrent->close();
        // Being a QPointer, it turns null when the note is deleted, so the test above does not
        // meet a dangling pointer.
        s_pCurrent = this;
        setObjectName(QStringLiteral("ContextHelp"));
        setWindowTitle(QStringLiteral("Context Help")); // what desktop tools find it by
        // Closing is what frees the note; no other code deletes it.
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        // The texts can contain tokens such as <Artist>, which rich text would take for markup and
        // not show.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setMargin(6);
        setFrameShape(QFrame::Box);
        // Without this the Window colour set below might not be painted behind the text.
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kContextHelpBack);
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);
        setMaximumWidth(360);
        // Has to follow the text, margin, frame and maximum width, as the size is worked out from
        // them.
        adjustSize();
        qApp->installEventFilter(this);
    }
    ~CContextHelpPopup() override { qApp->removeEventFilter(this); }

protected:
    // Sees the events of the whole application. Returning true swallows an event, while false lets
    // it go on to its target.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        switch (pEvent->type())
        {
        case QEvent::KeyPress:
        {
            // A closed note lives on until its deferred deletion and still gets events here. They
            // must pass untouched, or a second Escape in that time would be lost.
            if (!isVisible())
                return false;
            close();
            // Escape is swallowed so that it does not also close the dialog beneath.
            return static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        {
            if (!isVisible())
                return false;
            const bool bOnNote = pWatched == this;
            close();
            return bOnNote;
        }
        case QEvent::ApplicationStateChange:
            // The event also comes when the application becomes active, and then the note stays.
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                close();
            return false;
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            // Only the window the note belongs to counts; other widgets hide and deactivate
            // without ending it.
            if (pWatched == parentWidget())
                close();
            return false;
        default: return false;
        }
    }

private:
    static inline QPointer<CContextHelpPopup> s_pCurrent;
};

// An object name of "1010" gives 1010. An empty or non-numeric name gives 0, which callers take as
// no id.
int ControlId(const QWidget* pWidget)
{
    bool bOk = false;
    const int nId = pWidget->objectName().toInt(&bOk);
    return bOk ? nId : 0;
}
} // namespace

QString ContextHelpText(int nId)
{
    for (const CHelpText& help : s_aHelp)
    {
        if (help.m_nId != nId)
            continue;
        QString strText = QString::fromLatin1(help.m_pszText);
        // The addition opens with a full stop because the table's texts for these seven controls
        // end without one.
        if (s_bTagTokenHelp && TakesTagTokens(nId))
            strText += QStringLiteral(
                ". Tag tokens: <Name>, <Name:FORMAT>, <Name|fallback> (e.g. <Artist>, "
                "<Track:2>, <Taken:%Y%m%d>, <Album|Unknown>); << is a plain <. Options > Tags... "
                "lists them.");
        return strText;
    }
    // An id without a table entry gives an empty string, and both callers test for that.
    return QString();
}

void SetTagTokenHelp(bool bOn)
{
    s_bTagTokenHelp = bOn;
}

bool TakesTagTokens(int nId)
{
    // Reg. Expr. Replace, Fixed name, With, Prefix, Insert, Suffix, fixed extension.
    switch (nId)
    {
    case 1011:
    case 1019:
    case 1030:
    case 1039:
    case 1077:
    case 1040:
    case 1020: return true;
    default: return false;
    }
}

// Reaches children at every depth. Those without an id or a text keep the tooltip they have, so
// the object names must be set before this is called.
void SetContextHelpTooltips(QWidget* pDialog)
{
    for (QWidget* pChild : pDialog->findChildren<QWidget*>())
    {
        const int nId = ControlId(pChild);
        const QString strText = nId ? ContextHelpText(nId) : QString();
        if (!strText.isEmpty())
            pChild->setToolTip(strText);
    }
}

// Returns the note, or null when pFocus is null or no text is found. The note deletes itself on
// closing, so a caller should not hold on to a plain pointer to it.
QWidget* ShowContextHelp(QWidget* pFocus)
{
    // A control made of parts (a list's viewport) has the focus through its part.
    for (QWidget* p = pFocus; p; p = p->parentWidget())
    {
        const int nId = ControlId(p);
        if (!nId)
            continue;
        const QString strText = ContextHelpText(nId);
        // The nearest widget with an id decides. If it has no text the search ends here, so the
        // help of an enclosing control is not shown in its place.
        if (strText.isEmpty())
            return nullptr;
        auto* pPopup = new CContextHelpPopup(strText, pFocus->window());
        pPopup->move(QCursor::pos());
        pPopup->show();
        return pPopup;
    }
    return nullptr;
}
