/*
 * Lets the user edit new names as lines of text beside the current names, and checks them as they
 * are typed. A change in the editor starts a timer; when it fires, UpdateMarks reads the lines
 * into m_vecNames, has the caller's m_mark function judge them and shows the result as line
 * colours, status text and the state of OK. Names, marks and status therefore describe the last
 * reading, which can lag behind the text until UpdateMarks runs. Loading a file calls UpdateMarks
 * directly, as does accept, so OK never relies on an old reading.
 */
#include "ui/dialogs/editnamesdlg.h"

#include "ui/dialogs/linenumberedit.h"
#include "version/version.h"
#include "workflow/namelist.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

#include <future>
#include <unordered_map>

namespace
{

// Above this many rows the marks follow a pause in the typing, not every key.
constexpr size_t kMarkAtOnceRows = 20000;

// Bytes that are not valid UTF-8 turn into replacement characters, so the result cannot always be
// converted back to the same name. ReadLines makes up for this by comparing lines with the shown
// form.
QString Shown(const std::string& strName)
{
    return QString::fromUtf8(strName.data(), static_cast<qsizetype>(strName.size()));
}

// Puts a line break between names but none after the last, so n names give n lines: "a" and "b"
// become "a\nb". The bytes are gathered first and decoded once, with the space reserved up front
// at one extra byte per name.
QString Joined(const std::vector<std::string>& vecNames)
{
    std::string strBytes;
    size_t nBytes = 0;
    for (const std::string& strName : vecNames)
        nBytes += strName.size() + 1;
    strBytes.reserve(nBytes);
    for (size_t i = 0; i < vecNames.size(); ++i)
    {
        if (i)
            strBytes += '\n';
        strBytes += vecNames[i];
    }
    return Shown(strBytes);
}

// The texts are plain literals, which the callers pass through tr(). A mark of None gives an empty
// text.
const char* MarkText(ENameMark eMark)
{
    switch (eMark)
    {
    case ENameMark::Invalid: return "invalid name";
    case ENameMark::Duplicate: return "given twice";
    case ENameMark::Exists: return "taken by an entry outside the run";
    case ENameMark::None: break;
    }
    return "";
}

} // namespace

CEditNamesDlg::CEditNamesDlg(CEditNamesInput input, QWidget* pParent)
    : QDialog(pParent), m_input(std::move(input))
{
    setWindowTitle(tr("Edit New Names"));
    setObjectName("IDD_EDIT_NAMES");

    // The order matters from here on: MakeRows places the splitter that MakeNameViews returns, the
    // connections below need m_pNew, and ShowMarks needs the status label and the OK button that
    // MakeRows creates.
    QSplitter* pSplitter = MakeNameViews();
    MakeRows(pSplitter);

    // Return is a line break here; Ctrl+Return is OK.
    auto* pAccept = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(pAccept, &QShortcut::activated, this, &CEditNamesDlg::accept);
    m_markTimer.setSingleShot(true);
    // The timer starts anew with each change. At 20000 rows the interval is 0, which still waits
    // for the event loop, so several changes made in one go are marked once; at 20001 rows the
    // marks wait for 150 ms without a change.
    m_markTimer.setInterval(m_input.m_vecCurrent.size() > kMarkAtOnceRows ? 150 : 0);
    connect(&m_markTimer, &QTimer::timeout, this, [this] { UpdateMarks(); });
    // Connected only after the editor has its document, so filling it does not set off a marking.
    connect(m_pNew, &QPlainTextEdit::textChanged, &m_markTimer, qOverload<>(&QTimer::start));
    m_pNew->setFocus();
    // The lines are the initial names as yet, marked above.
    ShowMarks();
}

// The editor of the new names and the current names beside its lines.
QSplitter* CEditNamesDlg::MakeNameViews()
{
    m_pNew = new CLineNumberEdit(this);
    m_pNew->setObjectName("IDC_NAMES_NEW");
    // The text goes into a document of its own on another thread (for many rows most of
    // the opening), while this one marks the names and makes the labels.
    QThread* pThread = QThread::currentThread();
    // The worker reads m_input.m_vecInitial while this thread goes on, so m_input must not be
    // changed before get() below. Should something throw in between, the future's destructor still
    // waits for the worker.
    std::future<QTextDocument*> futureDocument =
        std::async(std::launch::async,
                   [this, pThread]
                   {
                       auto* pDocument = new QTextDocument;
                       // With undo off while the text is set, the first Undo cannot empty the
                       // editor.
                       pDocument->setUndoRedoEnabled(false);
                       pDocument->setPlainText(Joined(m_input.m_vecInitial));
                       pDocument->setUndoRedoEnabled(true);
                       // An object can only be pushed to another thread by the thread it lives in,
                       // and only without a parent. So the worker hands the document over here,
                       // and the parent is set after get().
                       pDocument->moveToThread(pThread);
                       return pDocument;
                   });
    // The names are taken from the input rather than read from the editor, which has no text yet.
    // This also keeps their exact bytes.
    m_vecNames = m_input.m_vecInitial;
    m_marks = m_input.m_mark ? m_input.m_mark(m_vecNames) : CNameMarks {};
    m_pNew->setWhatsThis(tr("One new name per line, in the order of the names on the left"));
    // The current names are painted beside the editor's lines, so that they scroll with
    // them and cost nothing for the lines out of sight.
    QStringList listCurrent;
    listCurrent.reserve(static_cast<qsizetype>(m_input.m_vecCurrent.size()));
    for (const std::string& strName : m_input.m_vecCurrent)
        listCurrent << Shown(strName);
    // The labels are built on the editor, so m_pNew has to exist first.
    m_pOld = new CLineLabels(m_pNew, std::move(listCurrent), this);
    QTextDocument* pDocument = futureDocument.get();
    // From here the editor owns the document and deletes it with itself.
    pDocument->setParent(m_pNew);
    pDocument->setDefaultFont(m_pNew->font());
    // QPlainTextEdit accepts only a document with this kind of layout, so it must be in place
    // before setDocument.
    pDocument->setDocumentLayout(new QPlainTextDocumentLayout(pDocument));
    m_pNew->setDocument(pDocument);
    m_pOld->setObjectName("IDC_NAMES_OLD");
    auto* pSplitter = new QSplitter(this);
    pSplitter->addWidget(m_pOld);
    pSplitter->addWidget(m_pNew);
    return pSplitter;
}

// Find and replace, Load, the marks' status and OK and Cancel under the names.
void CEditNamesDlg::MakeRows(QSplitter* pSplitter)
{
    m_pFind = new QLineEdit(this);
    m_pFind->setObjectName("IDC_NAMES_FIND");
    m_pFind->setPlaceholderText(tr("Find"));
    m_pReplace = new QLineEdit(this);
    m_pReplace->setObjectName("IDC_NAMES_REPLACE");
    m_pReplace->setPlaceholderText(tr("Replace with"));
    auto* pFindNext = new QPushButton(tr("Find &Next"), this);
    auto* pReplaceAll = new QPushButton(tr("Replace &All"), this);
    auto* pLoad = new QPushButton(tr("&Load from File..."), this);
    pLoad->setObjectName("IDC_NAMES_LOAD");
    // Buttons in a dialog are auto-default unless told otherwise, and Return in a field could then
    // press one of these.
    for (QPushButton* pButton : {pFindNext, pReplaceAll, pLoad})
        pButton->setAutoDefault(false);
    connect(pFindNext, &QPushButton::clicked, this, &CEditNamesDlg::OnFindNext);
    connect(m_pFind, &QLineEdit::returnPressed, this, &CEditNamesDlg::OnFindNext);
    connect(pReplaceAll, &QPushButton::clicked, this, &CEditNamesDlg::OnReplaceAll);
    connect(pLoad, &QPushButton::clicked, this, &CEditNamesDlg::OnLoadFromFile);

    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName("IDC_NAMES_STATUS");
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOK = pButtons->button(QDialogButtonBox::Ok);
    m_pOK->setObjectName("1");
    pButtons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    connect(pButtons, &QDialogButtonBox::accepted, this, &CEditNamesDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pFindRow = new QHBoxLayout;
    pFindRow->addWidget(m_pFind, 1);
    pFindRow->addWidget(m_pReplace, 1);
    pFindRow->addWidget(pFindNext);
    pFindRow->addWidget(pReplaceAll);
    auto* pBottom = new QHBoxLayout;
    pBottom->addWidget(pLoad);
    pBottom->addWidget(m_pStatus, 1);
    pBottom->addWidget(pButtons);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pSplitter, 1);
    pLayout->addLayout(pFindRow);
    pLayout->addLayout(pBottom);
    resize(720, 480);
}

// Fills m_vecNames from the editor, one name per line, and leaves the marks as they were;
// UpdateMarks brings the two together.
void CEditNamesDlg::ReadLines()
{
    QStringList lines = m_pNew->toPlainText().split(QLatin1Char('\n'));
    // A line break after the last name makes no further line, as in a names file.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    // Splitting an empty text still gives one empty line. With no rows that means no names; with
    // one row it stays, as an empty name for that row.
    if (lines.size() == 1 && lines.front().isEmpty() && m_input.m_vecCurrent.empty())
        lines.clear();
    m_vecNames.resize(static_cast<size_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        const size_t k = static_cast<size_t>(i);
        // An unchanged line takes the original bytes, as its text may hold replacement characters.
        // The comparison is by position, so a line pushed down by one inserted above it is
        // normally converted from its text instead.
        if (k < m_input.m_vecInitial.size() && lines[i] == Shown(m_input.m_vecInitial[k]))
            m_vecNames[k] = m_input.m_vecInitial[k];
        else
            m_vecNames[k] = lines[i].toStdString();
    }
}

// Stopping the timer drops a marking that is still waiting, since this one covers the same text.
// The lines must be read before m_mark is called, which judges m_vecNames.
void CEditNamesDlg::UpdateMarks()
{
    m_markTimer.stop();
    ReadLines();
    m_marks = m_input.m_mark ? m_input.m_mark(m_vecNames) : CNameMarks {};
    ShowMarks();
}

void CEditNamesDlg::ShowMarks()
{
    // Brings the list to one mark per line, whatever m_mark returned; without an m_mark function
    // the list starts empty and is filled here.
    m_marks.m_vecMarks.resize(m_vecNames.size());

    std::vector<unsigned char> vecMarks(m_marks.m_vecMarks.size());
    for (size_t i = 0; i < vecMarks.size(); ++i)
        vecMarks[i] = static_cast<unsigned char>(m_marks.m_vecMarks[i]);
    std::vector<CLineNumberEdit::CLineMark> vecKinds;
    // An invalid and a duplicate name share the red tint, a name that exists outside the run gets
    // the amber one, and an unmarked line has no colour.
    for (ENameMark eMark :
         {ENameMark::None, ENameMark::Invalid, ENameMark::Duplicate, ENameMark::Exists})
        vecKinds.push_back({eMark == ENameMark::None     ? QColor()
                            : eMark == ENameMark::Exists ? QColor(255, 230, 170)
                                                         : QColor(255, 190, 190),
                            tr(MarkText(eMark))});
    m_pNew->SetLineMarks(std::move(vecMarks), std::move(vecKinds));
    m_pStatus->setText(StatusText());
    m_pOK->setEnabled(IsAcceptable());
}

// Judges the last reading, not the text on screen, so call UpdateMarks first when the text may
// have changed. Three rows with four lines fail even if no line is marked.
bool CEditNamesDlg::IsAcceptable() const
{
    return m_vecNames.size() == m_input.m_vecCurrent.size() && m_marks.m_nMarked == 0;
}

QString CEditNamesDlg::StatusText() const
{
    QString strText =
        tr("%1 lines for %2 rows").arg(m_vecNames.size()).arg(m_input.m_vecCurrent.size());
    if (m_marks.m_nMarked == 0)
        return strText;
    for (size_t i = 0; i < m_marks.m_vecMarks.size(); ++i)
        if (m_marks.m_vecMarks[i] != ENameMark::None)
            return strText + tr("; %1 marked, the first line %2: %3")
                                 .arg(m_marks.m_nMarked)
                                 .arg(i + 1)
                                 .arg(tr(MarkText(m_marks.m_vecMarks[i])));
    return strText;
}

// The new names are built and checked in full before the editor is touched, so an error returns
// with the text as it was. A names file replaces all lines, and its line count may differ from the
// rows; a CSV file changes only the rows it names.
QString CEditNamesDlg::LoadText(const std::string& strBytes, bool bCsv)
{
    std::vector<std::string> vecNames;
    if (!bCsv)
        vecNames = SplitNameLines(strBytes);
    else
    {
        std::vector<CCsvRow> vecRows;
        if (const std::string strError = ParseNameCsv(strBytes, vecRows); !strError.empty())
            return Shown(strError);
        // Maps a path to its row index. If a path occurs twice, emplace keeps the first row.
        std::unordered_map<std::string, size_t> mapRows;
        for (size_t i = 0; i < m_input.m_vecRelative.size(); ++i)
            mapRows.emplace(m_input.m_vecRelative[i], i);
        ReadLines();
        vecNames = m_vecNames;
        // Starting from the lines as edited, this makes one name per row: missing lines become
        // empty names and surplus ones are dropped. The indexes from mapRows stay in range as long
        // as m_vecRelative is no longer than m_vecCurrent.
        vecNames.resize(m_input.m_vecCurrent.size());
        for (const CCsvRow& row : vecRows)
        {
            const auto it = mapRows.find(row.m_strOld);
            if (it == mapRows.end())
                return tr("Line %1: '%2' is no selected entry.")
                    .arg(row.m_nLine)
                    .arg(Shown(row.m_strOld));
            // If the file names the same entry twice, the later row wins.
            vecNames[it->second] = row.m_strNew;
        }
    }
    // One such name would take two lines and shift the names after it to the wrong rows.
    for (const std::string& strName : vecNames)
        if (strName.find('\n') != std::string::npos)
            return tr("A new name holds a line break and cannot be edited as a line.");
    // As one edit, so that Undo takes the whole file back.
    QTextCursor cursor(m_pNew->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(Joined(vecNames));
    UpdateMarks();
    return {};
}

// The extension alone decides how the file is read, in either case: "names.CSV" is parsed as CSV,
// other files as one name per line. The bytes are handed over undecoded.
void CEditNamesDlg::OnLoadFromFile()
{
    const QString strFile =
        QFileDialog::getOpenFileName(this, tr("Load New Names"), QString(),
                                     tr("Names (*.txt *.csv);;CSV files (*.csv);;All files (*)"));
    if (strFile.isEmpty())
        return;
    QFile file(strFile);
    if (!file.open(QIODevice::ReadOnly))
    {
        QMessageBox::warning(this, Version::kProductName, file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    const QString strError =
        LoadText(std::string(bytes.constData(), static_cast<size_t>(bytes.size())),
                 QFileInfo(strFile).suffix().compare("csv", Qt::CaseInsensitive) == 0);
    if (!strError.isEmpty())
        QMessageBox::warning(this, Version::kProductName, strError);
}

void CEditNamesDlg::OnFindNext()
{
    const QString strFind = m_pFind->text();
    if (strFind.isEmpty())
        return;
    // Searches on from the cursor and, if that fails, once more from the top. When the text occurs
    // nowhere, the cursor is left at the start.
    if (!m_pNew->find(strFind))
    {
        m_pNew->moveCursor(QTextCursor::Start);
        m_pNew->find(strFind);
    }
}

// Replaces in a copy of the text and puts it back as one edit, so a single Undo reverts all of it.
// The change starts the mark timer as typing does. QString::replace matches case by default.
void CEditNamesDlg::OnReplaceAll()
{
    const QString strFind = m_pFind->text();
    if (strFind.isEmpty())
        return;
    QString strText = m_pNew->toPlainText();
    strText.replace(strFind, m_pReplace->text());
    QTextCursor cursor(m_pNew->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(strText);
}

// Ctrl+Return arrives here even while OK is disabled, and the last keys may not be marked yet, so
// the text is read and judged again. If it fails, the dialog stays open with the new marks
// showing.
void CEditNamesDlg::accept()
{
    UpdateMarks();
    if (IsAcceptable())
        QDialog::accept();
}
