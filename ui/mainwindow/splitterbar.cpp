/*
 * Lets the user drag a bar between two groups of sibling panes and refits them when it lands. A
 * press fixes the limits and shows a feedback bar, moves shift just that feedback and record
 * m_nDelta, and EndDrag moves the real bar by it. A release, a right click, Escape, lost focus, a
 * deactivated window or a hidden bar all end the drag through EndDrag, so each keeps the tracked
 * position.
 */
#include "ui/mainwindow/splitterbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace
{
// The halftone bar that follows the mouse during a drag.
class CDragFeedback : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The pattern paints about half the pixels, so the panes show through the rest.
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(palette().color(QPalette::WindowText), Qt::Dense4Pattern));
    }
};
} // namespace

CSplitterBar::CSplitterBar(QWidget* pParent) : QWidget(pParent)
{
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::NoFocus);
}

void CSplitterBar::AddLeftPane(QWidget* pPane)
{
    m_vecLeftPanes.emplace_back(pPane);
}

void CSplitterBar::AddRightPane(QWidget* pPane)
{
    m_vecRightPanes.emplace_back(pPane);
}

void CSplitterBar::SetSplitterLeft(int nLeft)
{
    if (nLeft == -1)
        return;
    move(nLeft, y());
    ArrangePanes();
    emit SplitterMoved(nLeft);
}

void CSplitterBar::ArrangePanes()
{
    // With the bar at x 200 and 4 wide, a left pane at x 0 becomes 199 wide and a right pane
    // starts at 205, its width shrinking or growing to hold its right edge. A width that would go
    // negative becomes 0, and panes deleted since they were added read as null and are skipped.
    const QRect rcBar = geometry();
    for (QWidget* pPane : m_vecLeftPanes)
        if (pPane)
        {
            const QRect rc = pPane->geometry();
            pPane->setGeometry(rc.x(), rc.y(), std::max(0, rcBar.x() - 1 - rc.x()), rc.height());
        }
    for (QWidget* pPane : m_vecRightPanes)
        if (pPane)
        {
            const QRect rc = pPane->geometry();
            const int nLeft = rcBar.x() + rcBar.width() + 1;
            pPane->setGeometry(nLeft, rc.y(), std::max(0, rc.x() + rc.width() - nLeft),
                               rc.height());
        }
    if (parentWidget())
        parentWidget()->update();
}

void CSplitterBar::mousePressEvent(QMouseEvent* pEvent)
{
    if (m_bDragging)
    {
        if (pEvent->button() == Qt::RightButton)
            EndDrag();
        return;
    }
    QWidget* pParent = parentWidget();
    QWidget* pGrabber = QWidget::mouseGrabber();
    if (pEvent->button() != Qt::LeftButton || !pParent || (pGrabber && pGrabber != this))
        return;
    // The tightest pane sets each limit. In a parent 800 wide, with a left pane at 0, a right pane
    // ending at 790 and both minimums 10, the range is 10 to 780, so a bar 4 wide can go as far as
    // 776.
    int nLo = m_nMinLeft;
    int nHi = pParent->width() - m_nMinRight;
    for (QWidget* pPane : m_vecLeftPanes)
        if (pPane)
            nLo = std::max(nLo, pPane->x() + m_nMinLeft);
    for (QWidget* pPane : m_vecRightPanes)
        if (pPane)
            nHi = std::min(nHi, pPane->x() + pPane->width() - m_nMinRight);
    if (nLo >= nHi)
        return;
    m_nLo = nLo;
    m_nHi = nHi;
    m_nX0 = static_cast<int>(pEvent->position().x());
    m_nDelta = 0;
    m_bDragging = true;
    // A child of the parent, not of the bar, so it shares the bar's coordinates and can leave its
    // area. It is made once and reused by later drags.
    if (!m_pFeedback)
        m_pFeedback = new CDragFeedback(pParent);
    m_pFeedback->setGeometry(geometry());
    m_pFeedback->raise();
    m_pFeedback->show();
    // The bar takes no focus, so without the grab Escape would go to another widget.
    grabKeyboard();
}

void CSplitterBar::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!m_bDragging)
        return;
    // The bar may end with its left edge at m_nLo and its right edge at m_nHi, no further.
    const int nLeft = std::clamp(x() + static_cast<int>(pEvent->position().x()) - m_nX0, m_nLo,
                                 std::max(m_nLo, m_nHi - width()));
    // The bar itself stays put during the drag, so mouse positions keep one origin: pressed at 2
    // and now at 52, a bar at 200 gives nLeft 250 and a delta of 50.
    m_nDelta = nLeft - x();
    m_pFeedback->move(nLeft, y());
}

void CSplitterBar::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (m_bDragging && pEvent->button() == Qt::LeftButton)
        EndDrag();
}

void CSplitterBar::keyPressEvent(QKeyEvent* pEvent)
{
    if (!m_bDragging)
    {
        QWidget::keyPressEvent(pEvent);
        return;
    }
    // Escape ends the drag like a release, keeping what was tracked; other keys are
    // swallowed while it lasts.
    if (pEvent->key() == Qt::Key_Escape)
        EndDrag();
    pEvent->accept();
}

void CSplitterBar::focusOutEvent(QFocusEvent* pEvent)
{
    if (m_bDragging)
        EndDrag();
    QWidget::focusOutEvent(pEvent);
}

bool CSplitterBar::event(QEvent* pEvent)
{
    // Another application took the mouse: the drag ends with what was tracked.
    if (m_bDragging &&
        (pEvent->type() == QEvent::WindowDeactivate || pEvent->type() == QEvent::Hide))
        EndDrag();
    return QWidget::event(pEvent);
}

void CSplitterBar::EndDrag()
{
    // Cleared first, so that an event arriving during the calls below does not end the drag a
    // second time.
    m_bDragging = false;
    releaseKeyboard();
    if (m_pFeedback)
        m_pFeedback->hide();
    if (m_nDelta == 0)
        return;
    const int nDelta = m_nDelta;
    m_nDelta = 0;
    move(x() + nDelta, y());
    ArrangePanes();
    emit SplitterMoved(x());
}
