/*
 * Draws line numbers in a child widget that lies over the space reserved by the viewport's left
 * margin. The child only forwards its paint events, since the block geometry it needs is protected
 * in the editor. Changes in the block count adjust the reserved width, and the editor's update
 * requests scroll or repaint the numbers along with the text.
 */
#include "ui/linenumberedit.h"

#include <QPainter>
#include <QTextBlock>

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
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CLineNumberEdit::UpdateMarginWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &CLineNumberEdit::UpdateMargin);
    // The signal fires only on a change, so the first width has to be set here.
    UpdateMarginWidth();
}

int CLineNumberEdit::MarginWidth() const
{
    int nDigits = 1;
    // Each division by ten adds a digit: 250 goes to 25 and 2, which makes 3 digits.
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
    // A scroll moves the pixels already drawn; otherwise only the strip beside the changed text is
    // repainted.
    if (nScrolled)
        m_pMargin->scroll(0, nScrolled);
    else
        m_pMargin->update(0, rect.y(), m_pMargin->width(), rect.height());
}

void CLineNumberEdit::resizeEvent(QResizeEvent* pEvent)
{
    QPlainTextEdit::resizeEvent(pEvent);
    const QRect rect = contentsRect();
    m_pMargin->setGeometry(QRect(rect.left(), rect.top(), MarginWidth(), rect.height()));
}

void CLineNumberEdit::PaintMargin(QPaintEvent* pEvent)
{
    QPainter painter(m_pMargin);
    painter.fillRect(pEvent->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // The content offset turns document coordinates into viewport ones, so the numbers line up
    // with scrolled text.
    int nTop = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && nTop <= pEvent->rect().bottom())
    {
        const int nHeight = qRound(blockBoundingRect(block).height());
        // Hidden blocks get no number but still count, as block numbers come from the document and
        // start at 0.
        if (block.isVisible() && nTop + nHeight >= pEvent->rect().top())
            painter.drawText(0, nTop, m_pMargin->width() - 3, fontMetrics().height(),
                             Qt::AlignRight, QString::number(block.blockNumber() + 1));
        nTop += nHeight;
        block = block.next();
    }
}
