/*
 * Lets the user edit new names as plain text, one per line beside the read-only current names, and
 * closes with OK only when the lines fit the rows. ReadLines splits the editor into m_vecNames,
 * UpdateMarks hands these to the input's mark function, and the result colours lines, fills the
 * status label and enables OK. Typing, Replace All and loading a file all change the editor's
 * document, whose textChanged signal starts m_markTimer, so m_vecNames and m_marks can lag behind
 * the text until the next pass. LoadText and accept call UpdateMarks themselves instead of
 * waiting.
 */
#include "ui/editnamesdlg.h"

#include "ui/linenumberedit.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

#include <unordered_map>

namespace
{

// Above this many rows the marks follow a pause in the typing, not every key.
constexpr size_t kMarkAtOnceRows = 20000;

// The length is passed along, so a NUL byte inside a name does not cut it short. Bytes that are
// not valid UTF-8 become replacement characters and cannot be turned back, which is why ReadLines
// keeps the original bytes of untouched lines.
QString Shown(const std::string& strName)
{
    return QString::fromUtf8(strName.data(), static_cast<qsizetype>(strName.size()));
}

QString Joined(const std::vector<std::string>& vecNames)
{
    QString strText;
    for (size_t i = 0; i < vecNames.size(); ++i)
    {
        if (i)
            strText += QLatin1Char('\n');
        strText += Shown(vecNames[i]);
    }
    return strText;
}

// Gives source text that both callers pass through tr().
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

    m_pOld = new QPlainTextEdit(this);
    m_pOld->setObjectName("IDC_NAMES_OLD");
    m_pOld->setReadOnly(true);
    m_pOld->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pOld->setPlainText(Joined(m_input.m_vecCurrent));
    m_pOld->setFocusPolicy(Qt::ClickFocus);
    m_pNew = new CLineNumberEdit(this);
    m_pNew->setObjectName("IDC_NAMES_NEW");
    m_pNew->setPlainText(Joined(m_input.m_vecInitial));
    m_pNew->setWhatsThis(tr("One new name per line, in the order of the names on the left"));
    auto* pSplitter = new QSplitter(this);
    pSplitter->addWidget(m_pOld);
    pSplitter->addWidget(m_pNew);
    // One row's two names stay side by side.
    connect(m_pNew->verticalScrollBar(), &QScrollBar::valueChanged, m_pOld->verticalScrollBar(),
            &QScrollBar::setValue);
    // The two connections do not chase each other, as a scroll bar emits valueChanged only when
    // its value really changes.
    connect(m_pOld->verticalScrollBar(), &QScrollBar::valueChanged, m_pNew->verticalScrollBar(),
            &QScrollBar::setValue);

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
    // Push buttons in a dialog are auto-default, so with the focus on one of these Enter would
    // press it.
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

    m_markTimer.setSingleShot(true);
    // Up to 20000 rows the interval is 0 and marking runs once control is back in the event loop;
    // from 20001 rows on, each change restarts a wait of 150 ms.
    m_markTimer.setInterval(m_input.m_vecCurrent.size() > kMarkAtOnceRows ? 150 : 0);
    connect(&m_markTimer, &QTimer::timeout, this, &CEditNamesDlg::UpdateMarks);
    // Connected after the initial text is set, so filling the editor starts no timer; the
    // UpdateMarks below makes the first pass.
    connect(m_pNew, &QPlainTextEdit::textChanged, &m_markTimer, qOverload<>(&QTimer::start));
    m_pNew->setFocus();
    UpdateMarks();
}

void CEditNamesDlg::ReadLines()
{
    QStringList lines = m_pNew->toPlainText().split(QLatin1Char('\n'));
    // A line break after the last name makes no further line, as in a names file.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    // An empty text still splits into one empty line. With no rows this must count as zero names,
    // or the counts would differ and OK stay disabled; with one row it remains one empty name.
    if (lines.size() == 1 && lines.front().isEmpty() && m_input.m_vecCurrent.empty())
        lines.clear();
    m_vecNames.resize(static_cast<size_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        const size_t k = static_cast<size_t>(i);
        // An untouched line gets its original bytes back, so a name that is not valid UTF-8
        // survives the trip through the editor. The comparison goes by position: a line moved to
        // another row is converted from what is shown.
        if (k < m_input.m_vecInitial.size() && lines[i] == Shown(m_input.m_vecInitial[k]))
            m_vecNames[k] = m_input.m_vecInitial[k];
        else
            m_vecNames[k] = lines[i].toStdString();
    }
}

void CEditNamesDlg::UpdateMarks()
{
    // This pass covers whatever change started the timer, so a pending run would only repeat it.
    m_markTimer.stop();
    ReadLines();
    m_marks = m_input.m_mark ? m_input.m_mark(m_vecNames) : CNameMarks {};
    // Keeps one mark per line, so the index below fits both the name and the editor's text block.
    m_marks.m_vecMarks.resize(m_vecNames.size());

    QList<QTextEdit::ExtraSelection> listMarks;
    QTextDocument* pDocument = m_pNew->document();
    for (size_t i = 0; i < m_marks.m_vecMarks.size(); ++i)
    {
        const ENameMark eMark = m_marks.m_vecMarks[i];
        if (eMark == ENameMark::None)
            continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(pDocument->findBlockByNumber(static_cast<int>(i)));
        mark.format.setBackground(eMark == ENameMark::Exists ? QColor(255, 230, 170)
                                                             : QColor(255, 190, 190));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.format.setToolTip(tr(MarkText(eMark)));
        listMarks << mark;
    }
    m_pNew->setExtraSelections(listMarks);
    m_pStatus->setText(StatusText());
    m_pOK->setEnabled(IsAcceptable());
}

bool CEditNamesDlg::IsAcceptable() const
{
    // Names belong to rows by position alone, so a single line too many or too few already rules
    // the list out.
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

// Returns an empty string on success, else the message to show; the error returns all come before
// the editor is touched, so a refused file leaves its text as it was.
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
        std::unordered_map<std::string, size_t> mapRows;
        // Maps each old name to its row; emplace keeps the first row should a name occur twice.
        // The row later indexes a list sized by m_vecCurrent, so m_vecRelative must not be longer
        // than that.
        for (size_t i = 0; i < m_input.m_vecRelative.size(); ++i)
            mapRows.emplace(m_input.m_vecRelative[i], i);
        // A CSV may name just some of the rows. Starting from the editor's present lines keeps
        // what was typed for the others, and a later CSV row for the same old name replaces the
        // earlier one.
        ReadLines();
        vecNames = m_vecNames;
        vecNames.resize(m_input.m_vecCurrent.size());
        for (const CCsvRow& row : vecRows)
        {
            const auto it = mapRows.find(row.m_strOld);
            if (it == mapRows.end())
                return tr("Line %1: '%2' is no selected entry.")
                    .arg(row.m_nLine)
                    .arg(Shown(row.m_strOld));
            vecNames[it->second] = row.m_strNew;
        }
    }
    // Such a name would become two lines and shift the names below it: "a\nb" and "c" would make
    // three lines for two rows.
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
    // Read without text mode, so line endings reach the parser as they are in the file.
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
    // Searches on from the cursor, then once more from the top; without a match anywhere the
    // cursor stays at the top.
    if (!m_pNew->find(strFind))
    {
        m_pNew->moveCursor(QTextCursor::Start);
        m_pNew->find(strFind);
    }
}

void CEditNamesDlg::OnReplaceAll()
{
    const QString strFind = m_pFind->text();
    // Replacing an empty text would insert the replacement around every character.
    if (strFind.isEmpty())
        return;
    QString strText = m_pNew->toPlainText();
    strText.replace(strFind, m_pReplace->text());
    // Goes through a cursor because setPlainText would clear the undo history.
    QTextCursor cursor(m_pNew->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(strText);
}

void CEditNamesDlg::accept()
{
    // The last keystrokes may still be waiting for the timer, so the names and marks are brought
    // up to date before they decide.
    UpdateMarks();
    if (IsAcceptable())
        QDialog::accept();
}
