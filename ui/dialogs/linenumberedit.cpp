/*
 * Draws line numbers, coloured line marks and side labels in step with a plain-text editor's
 * scrolling. CMargin forwards its painting to the editor, so margin, marks and labels take their
 * positions from the same FirstVisibleLine, LineTop and LineHeight. An update request from the
 * editor refreshes the margin and then emits Painted, on which CLineLabels repaints. The
 * arithmetic relies on unwrapped lines of equal height.
 */
#include "ui/dialogs/linenumberedit.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>

namespace
{
class CMargin : public QWidget
{
public:
    explicit CMargin(CLineNumberEdit* pEdit) : QWidget(pEdit), m_pEdit(pEdit) {}
    QSize sizeHint() const override { return {m_pEdit->MarginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* pEvent) override { m_pEdit->PaintMargin(pEvent); }

private:
    CLineNumberEdit* m_pEdit;
};
} // namespace

CLineNumberEdit::CLineNumberEdit(QWidget* pParent)
    : QPlainTextEdit(pParent), m_pMargin(new CMargin(this))
{
    // Keeps each block on one visual line, which LineTop needs to turn a line number into a
    // position.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CLineNumberEdit::UpdateMarginWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &CLineNumberEdit::UpdateMargin);
    UpdateMarginWidth();
}

int CLineNumberEdit::MarginWidth() const
{
    int nDigits = 1;
    // Counts the digits of the highest line number: 9 lines give 1, 10 give 2, and 120 gives 3
    // (120, 12, then 1 ends the loop).
    for (int nMax = std::max(1, blockCount()); nMax >= 10; nMax /= 10)
        ++nDigits;
    return 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * nDigits;
}

void CLineNumberEdit::UpdateMarginWidth()
{
    setViewportMargins(MarginWidth(), 0, 0, 0);
}

void CLineNumberEdit::UpdateMargin(const QRect& rect, int nScrolled)
{
    // A scroll moves the pixels already drawn, so only the uncovered strip needs painting again.
    if (nScrolled)
        m_pMargin->scroll(0, nScrolled);
    else
        m_pMargin->update(0, rect.y(), m_pMargin->width(), rect.height());
    emit Painted();
}

void CLineNumberEdit::resizeEvent(QResizeEvent* pEvent)
{
    QPlainTextEdit::resizeEvent(pEvent);
    const QRect rect = contentsRect();
    // The margin is a child of the editor, not of the viewport, and covers the strip that the
    // viewport margins leave free.
    m_pMargin->setGeometry(QRect(rect.left(), rect.top(), MarginWidth(), rect.height()));
}

int CLineNumberEdit::FirstVisibleLine() const
{
    return firstVisibleBlock().blockNumber();
}

int CLineNumberEdit::LineHeight() const
{
    const QTextBlock block = firstVisibleBlock();
    const int nHeight = block.isValid() ? qRound(blockBoundingRect(block).height()) : 0;
    // The font's line spacing stands in when no block is visible or the block has no height.
    return nHeight > 0 ? nHeight : fontMetrics().lineSpacing();
}

int CLineNumberEdit::LineTop(int nLine) const
{
    const QTextBlock block = firstVisibleBlock();
    const int nTop = block.isValid()
                         ? qRound(blockBoundingGeometry(block).translated(contentOffset()).top())
                         : qRound(contentOffset().y());
    return nTop + (nLine - FirstVisibleLine()) * LineHeight();
}

void CLineNumberEdit::SetLineMarks(std::vector<unsigned char> vecMarks,
                                   std::vector<CLineMark> vecKinds)
{
    m_vecMarks = std::move(vecMarks);
    m_vecKinds = std::move(vecKinds);
    viewport()->update();
    m_pMargin->update();
}

size_t CLineNumberEdit::MarkedLineCount() const
{
    return static_cast<size_t>(std::count_if(m_vecMarks.begin(), m_vecMarks.end(),
                                             [](unsigned char n) { return n != 0; }));
}

void CLineNumberEdit::paintEvent(QPaintEvent* pEvent)
{
    {
        // The enclosing block ends this painter before the base class opens its own on the same
        // viewport. The bands go first so that the text is drawn over them.
        QPainter painter(viewport());
        const int nHeight = LineHeight();
        const int nWidth = viewport()->width();
        // The bound is the number of marks, not of text lines, so bands can continue below the
        // last line.
        for (int nLine = FirstVisibleLine();
             nLine >= 0 && static_cast<size_t>(nLine) < m_vecMarks.size(); ++nLine)
        {
            const int nTop = LineTop(nLine);
            if (nTop > pEvent->rect().bottom())
                break;
            const unsigned char nMark = m_vecMarks[static_cast<size_t>(nLine)];
            // Mark 0 means none, so entry 0 of m_vecKinds is never painted; a mark beyond the
            // table paints nothing.
            if (nMark && nMark < m_vecKinds.size())
                painter.fillRect(0, nTop, nWidth, nHeight, m_vecKinds[nMark].m_crBack);
        }
    }
    QPlainTextEdit::paintEvent(pEvent);
}

bool CLineNumberEdit::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ToolTip)
    {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        const int nLine = cursorForPosition(pHelp->pos()).blockNumber();
        const size_t k = static_cast<size_t>(nLine);
        if (nLine >= 0 && k < m_vecMarks.size() && m_vecMarks[k] &&
            m_vecMarks[k] < m_vecKinds.size())
            QToolTip::showText(pHelp->globalPos(), m_vecKinds[m_vecMarks[k]].m_strTip, viewport());
        else
            QToolTip::hideText();
        // The event counts as handled with or without a tip, so the base class does not see it.
        return true;
    }
    return QPlainTextEdit::viewportEvent(pEvent);
}

void CLineNumberEdit::PaintMargin(QPaintEvent* pEvent)
{
    QPainter painter(m_pMargin);
    painter.fillRect(pEvent->rect(), palette().color(QPalette::AlternateBase));
    const int nHeight = LineHeight();
    const int nLines = blockCount();
    // Unlike the bands, the numbers stop at the last line of the text.
    for (int nLine = FirstVisibleLine(); nLine >= 0 && nLine < nLines; ++nLine)
    {
        const int nTop = LineTop(nLine);
        if (nTop > pEvent->rect().bottom())
            break;
        const size_t k = static_cast<size_t>(nLine);
        const bool bMarked = k < m_vecMarks.size() && m_vecMarks[k] != 0;
        painter.setPen(bMarked ? QColor(200, 0, 0) : palette().color(QPalette::PlaceholderText));
        painter.drawText(0, nTop, m_pMargin->width() - 3, nHeight,
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(nLine + 1));
    }
}

CLineLabels::CLineLabels(CLineNumberEdit* pEdit, QStringList listTexts, QWidget* pParent)
    : QWidget(pParent), m_pEdit(pEdit), m_listTexts(std::move(listTexts))
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFont(pEdit->font());
    connect(pEdit, &CLineNumberEdit::Painted, this, qOverload<>(&QWidget::update));
}

void CLineLabels::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    // The editor's viewport starts below its frame; these lines start as far down.
    const int nOffset = m_pEdit->viewport()->mapTo(m_pEdit, QPoint(0, 0)).y();
    const int nHeight = m_pEdit->LineHeight();
    // Labels go on below the editor's last line when there are more texts than lines.
    for (int nLine = std::max(0, m_pEdit->FirstVisibleLine()); nLine < m_listTexts.size(); ++nLine)
    {
        const int nTop = nOffset + m_pEdit->LineTop(nLine);
        if (nTop > pEvent->rect().bottom())
            break;
        painter.drawText(4, nTop, width() - 8, nHeight, Qt::AlignLeft | Qt::AlignVCenter,
                         m_listTexts[nLine]);
    }
}
