/*
 * Supplies the help texts of a dialog's controls, as tooltips and as a pop-up note. A control is
 * known by its number, kept as decimal text in its object name; ControlId reads the number and
 * ContextHelpText looks it up in a table and translates the entry. SetContextHelpTooltips does
 * this for a whole dialog in advance, ShowContextHelp for the focused control when it is called.
 * The note then watches the application's events to find out when to close.
 */
#include "ui/help/contexthelp.h"

#include "ui/mainwindow/controlids.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace
{
// Pairs a control's number with its English text. The table is constant, so its texts are only
// marked for translation there and translated at lookup. Both places must name the same context,
// "ContextHelp", or the translation is not found.
struct CHelpText
{
    int m_nId;
    const char* m_pszText;
};

// The typing slips are the texts users have always seen; the translations need not keep them.
constexpr CHelpText s_aHelp[] = {
    {IDC_FOLDER_TREE, QT_TRANSLATE_NOOP("ContextHelp", "Folder navigator")},
    {IDC_FILE_LIST, QT_TRANSLATE_NOOP("ContextHelp", "List of files eligible for renaming")},
    {IDC_REGEXP_MATCH, QT_TRANSLATE_NOOP("ContextHelp", "Regular Expression \"match\" pattern")},
    {IDC_REGEXP_REPLACE,
     QT_TRANSLATE_NOOP("ContextHelp", "Regular Expression \"replace\" pattern")},
    {IDC_FILENAME_MODE, QT_TRANSLATE_NOOP("ContextHelp", "Keep or remove the filename")},
    {IDC_FILENAME_FIXED, QT_TRANSLATE_NOOP("ContextHelp", "Use a fixed filename")},
    {IDC_EXT_FIXED, QT_TRANSLATE_NOOP("ContextHelp", "Use a fixed extension for a filename")},
    {IDC_CASE, QT_TRANSLATE_NOOP("ContextHelp", "Change the case of a filename")},
    {IDC_REPLACE, QT_TRANSLATE_NOOP("ContextHelp", "Text to be replaced")},
    {IDC_REPLACE_WITH, QT_TRANSLATE_NOOP("ContextHelp", "Text to replace with")},
    {IDC_REPLACE_MATCH_CASE,
     QT_TRANSLATE_NOOP("ContextHelp", "Match/ignore case when performing repalcements")},
    {IDC_REMOVE_DIGITS, QT_TRANSLATE_NOOP("ContextHelp", "Remove all numerics from the filename")},
    {IDC_REMOVE_FIRST_N, QT_TRANSLATE_NOOP("ContextHelp", "Remove the first n characters")},
    {IDC_REMOVE_LAST_N, QT_TRANSLATE_NOOP("ContextHelp", "Remove the last n characters")},
    {IDC_ADD_PREFIX, QT_TRANSLATE_NOOP("ContextHelp", "Text to prepend to the filename")},
    {IDC_ADD_SUFFIX, QT_TRANSLATE_NOOP("ContextHelp", "Text to append to the filename")},
    {IDC_NUM_MODE, QT_TRANSLATE_NOOP("ContextHelp", "Specify how to append autonumber text")},
    {IDC_NUM_START, QT_TRANSLATE_NOOP("ContextHelp", "Autonumber start-number")},
    {IDC_NUM_INCR, QT_TRANSLATE_NOOP("ContextHelp",
                                     "Autonumber increment (e.g. to number files in steps of 10)")},
    {IDC_NUM_PAD,
     QT_TRANSLATE_NOOP("ContextHelp",
                       "Autonumber padding (e.g. specify 4 to give numbers of 0001, 0002 etc.)")},
    {IDC_NUM_SEP,
     QT_TRANSLATE_NOOP("ContextHelp", "Separator between filename and autonumber text")},
    {IDC_REGEXP_CASE_ESCAPES,
     QT_TRANSLATE_NOOP(
         "ContextHelp",
         "Let Replace change case: \\U or \\L up to \\E, \\u or \\l for one character "
         "(\\U\\1: the first group in capitals)")},
    {IDC_NUM_PER_FOLDER,
     QT_TRANSLATE_NOOP("ContextHelp",
                       "With Recursive ticked, start the numbering again in each folder")},
    {IDC_SEL_FILTER, QT_TRANSLATE_NOOP("ContextHelp", "Pattern to list certain files/folders")},
    {IDC_SEL_FOLDERS, QT_TRANSLATE_NOOP("ContextHelp", "Include folders in the list")},
    {IDC_SEL_FILES, QT_TRANSLATE_NOOP("ContextHelp", "Include files in the list")},
    {IDC_SEL_RECURSIVE,
     QT_TRANSLATE_NOOP("ContextHelp", "Include or exclude files in subfolders. Use with caution.")},
    {IDC_DATE_OFFSET, QT_TRANSLATE_NOOP("ContextHelp", "Choose a preset from this list")},
    {IDC_NEWLOC_PATH,
     QT_TRANSLATE_NOOP(
         "ContextHelp",
         "Specify a new location for the renamed files to be COPIED to, leaving the original "
         "files unchanged.")},
    {IDC_RESET_ALL, QT_TRANSLATE_NOOP("ContextHelp", "Reset all criteria to default values")},
    {IDC_RENAME,
     QT_TRANSLATE_NOOP("ContextHelp", "Rename all selected files according to current criteria")},
    {IDC_REGEXP_MATCH_CASE,
     QT_TRANSLATE_NOOP("ContextHelp", "Match/ignore case in regular expressions")},
    {IDC_SEL_HIDDEN, QT_TRANSLATE_NOOP("ContextHelp", "Include or exclude hidden files")},
    {IDC_REMOVE_CHARS,
     QT_TRANSLATE_NOOP("ContextHelp", "List of characters to remove from the filename")},
    {IDC_DATE_MODE,
     QT_TRANSLATE_NOOP("ContextHelp", "Specify which type of date to add to the filename")},
    {IDC_DATE_FORMAT, QT_TRANSLATE_NOOP("ContextHelp", "Choose a format for the date")},
    {IDC_DATE_SEP,
     QT_TRANSLATE_NOOP("ContextHelp", "Specify a separator to put between the filename and date")},
    {IDC_REMOVE_TO, QT_TRANSLATE_NOOP("ContextHelp", "Remove text up to this position")},
    {IDC_REMOVE_FROM, QT_TRANSLATE_NOOP("ContextHelp", "Remove text starting at this position")},
    {IDC_ADD_INSERT, QT_TRANSLATE_NOOP("ContextHelp", "Insert text into a filename")},
    {IDC_ADD_AT_POS, QT_TRANSLATE_NOOP("ContextHelp", "Insert text at position n")},
    {IDC_EXT_MODE,
     QT_TRANSLATE_NOOP("ContextHelp", "Change the filename extension according to rules")},
    {IDC_REMOVE_ALL_CHARS, QT_TRANSLATE_NOOP("ContextHelp", "Remove all text from the filename")},
    {IDC_REMOVE_SYMBOLS,
     QT_TRANSLATE_NOOP("ContextHelp",
                       "Remove all symbols from the filename (see help file for list of symbols)")},
    {IDC_DATE_SEG, QT_TRANSLATE_NOOP("ContextHelp", "Separate date segments which this text")},
    {IDC_REMOVE_HIGH,
     QT_TRANSLATE_NOOP("ContextHelp", "Remove all characters beyond 127 in the ASCII table")},
    {IDC_FOLDER_MODE,
     QT_TRANSLATE_NOOP("ContextHelp",
                       "Prefix or suffix the filename with the name of the parent folder")},
    {IDC_FOLDER_SEP,
     QT_TRANSLATE_NOOP("ContextHelp", "Separate the filename and folder name by this text")},
    {IDC_DATE_TYPE, QT_TRANSLATE_NOOP("ContextHelp", "Specify the type of date to include")},
    {IDC_REMOVE_WORDS,
     QT_TRANSLATE_NOOP("ContextHelp",
                       "Specify a space-separated list of words to remove from the filename")},
    {IDC_DATE_CENTURY,
     QT_TRANSLATE_NOOP(
         "ContextHelp",
         "Tick this box to include the century in the dates (e.g. 20 instead of 2004)")},
    {IDC_NUM_AT, QT_TRANSLATE_NOOP("ContextHelp", "Insert autonumber text at this position")},
    {IDC_DATE_CUSTOM,
     QT_TRANSLATE_NOOP("ContextHelp",
                       "Custom format for autodate text. See help file for full syntax.")},
};

bool s_bTagTokenHelp = false;

// The help pop-up as the platform shows it: a light-yellow note that takes neither
// the focus nor a grab, so the window under it keeps working, and that goes with the
// next key, click (on it or anywhere else) or loss of focus. Escape and a click on
// the note itself end there; every other key or click goes on to where it was meant.
class CContextHelpPopup : public QLabel
{
public:
    // Leaves the note hidden; the caller places and shows it. pParent is the window whose hiding
    // or deactivation closes the note, and which deletes it if the window is destroyed first.
    CContextHelpPopup(const QString& strText, QWidget* pParent)
        : QLabel(strText, pParent, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        // One note at a time.
        if (s_pCurrent)
            s_pCurrent->close();
        s_pCurrent = this;
        setObjectName(QStringLiteral("ContextHelp"));
        setWindowTitle(QStringLiteral("Context Help")); // what desktop tools find it by
        // The note deletes itself after closing, so no other code may delete it later through a
        // plain pointer. The deletion waits for the event loop, which is why the event filter can
        // go on after close().
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        // Shows tokens such as "<Artist>" as they are written; automatic detection could take them
        // for markup.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setMargin(6);
        setFrameShape(QFrame::Box);
        setAutoFillBackground(true);
        QPalette pal = palette();
        // Background and text colour are set together, so a dark palette cannot put light text on
        // the light note.
        pal.setColor(QPalette::Window, kContextHelpBack);
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);
        setMaximumWidth(360);
        // Comes after the text, margin, frame and width limit, because the size is worked out from
        // them.
        adjustSize();
        // The filter covers the whole application, since the note has no focus and would not
        // otherwise learn of keys and clicks meant for other widgets.
        qApp->installEventFilter(this);
    }
    ~CContextHelpPopup() override { qApp->removeEventFilter(this); }

protected:
    // Sees an event before its receiver does: true ends the event here, false passes it on. A
    // closed note keeps filtering until it is deleted, so the key and mouse cases first test that
    // it is visible; without that, a hidden note could swallow a second Escape.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        switch (pEvent->type())
        {
        case QEvent::KeyPress:
        {
            // One key press may come by several times, for the window and then for the focused
            // widget and its parents. The first closes the note, and the rest pass through here.
            if (!isVisible())
                return false;
            close();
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
            // The event reports every change of state, so the state itself is tested; becoming
            // active does not close the note.
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                close();
            return false;
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            // Other widgets are ignored, including the note itself, whose own close() also brings
            // a Hide event.
            if (pWatched == parentWidget())
                close();
            return false;
        default: return false;
        }
    }

private:
    // Turns null by itself when the note is deleted, so the next note never closes a dangling
    // pointer.
    static inline QPointer<CContextHelpPopup> s_pCurrent;
};

// Gives 0 for a name that is not a whole number, such as "ContextHelp". So 0 means "no number" and
// cannot serve as a control's number.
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
        QString strText = QCoreApplication::translate("ContextHelp", help.m_pszText);
        // The addition starts with a full stop because the table's texts for these controls end
        // without one: "Text to prepend to the filename" becomes "Text to prepend to the filename.
        // Tag tokens: ...".
        if (s_bTagTokenHelp && TakesTagTokens(nId))
            strText += QCoreApplication::translate(
                "ContextHelp",
                ". Tag tokens: <Name>, <Name:FORMAT>, <Name|fallback> (e.g. <Artist>, "
                "<Track:2>, <Taken:%Y%m%d>, <Album|Unknown>); << is a plain <. Options > Tags... "
                "lists them.");
        return strText;
    }
    return QString();
}

// Takes effect at the next lookup. Tooltips already set keep their wording until
// SetContextHelpTooltips runs again.
void SetTagTokenHelp(bool bOn)
{
    s_bTagTokenHelp = bOn;
}

// Any number not listed gives false, so a further control has to be added here to get the token
// sentence. IDC_REPLACE_WITH is listed, for example, and IDC_REPLACE is not.
bool TakesTagTokens(int nId)
{
    // Reg. Expr. Replace, Fixed name, With, Prefix, Insert, Suffix, fixed extension.
    switch (nId)
    {
    case IDC_REGEXP_REPLACE:
    case IDC_FILENAME_FIXED:
    case IDC_REPLACE_WITH:
    case IDC_ADD_PREFIX:
    case IDC_ADD_INSERT:
    case IDC_ADD_SUFFIX:
    case IDC_EXT_FIXED: return true;
    default: return false;
    }
}

void SetContextHelpTooltips(QWidget* pDialog)
{
    for (QWidget* pChild : pDialog->findChildren<QWidget*>())
    {
        const int nId = ControlId(pChild);
        const QString strText = nId ? ContextHelpText(nId) : QString();
        // A widget without a number, or whose number has no text, keeps the tooltip it had.
        if (!strText.isEmpty())
            pChild->setToolTip(strText);
    }
}

// Climbs from pFocus to the nearest widget with a number, and that one alone decides: if it has no
// text, nothing is shown, rather than the help of a container around it. A null pFocus gives null.
// The returned note deletes itself once closed, so a caller that keeps it needs a guarded pointer.
QWidget* ShowContextHelp(QWidget* pFocus)
{
    // A control made of parts (a list's viewport) has the focus through its part.
    for (QWidget* p = pFocus; p; p = p->parentWidget())
    {
        const int nId = ControlId(p);
        if (!nId)
            continue;
        const QString strText = ContextHelpText(nId);
        if (strText.isEmpty())
            return nullptr;
        auto* pPopup = new CContextHelpPopup(strText, pFocus->window());
        // Placed at the mouse pointer, in screen coordinates, wherever the focused control is. The
        // move comes before show(), so the note does not appear elsewhere first.
        pPopup->move(QCursor::pos());
        pPopup->show();
        return pPopup;
    }
    return nullptr;
}
