/*
 * Moves anchored widgets whenever the container is resized, which it learns through an event
 * filter. Each widget's corner offsets are taken from its geometry at the moment it is anchored,
 * so both container and widget must have their intended sizes by then.
 */
#include "ui/mainwindow/anchorlayout.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

CAnchorLayout::CAnchorLayout(QWidget* pContainer) : QObject(pContainer), m_pContainer(pContainer)
{
    m_pContainer->installEventFilter(this);
}

QPoint CAnchorLayout::AnchorPoint(CAnchor anchor, QSize size) const
{
    return QPoint(size.width() * anchor.m_nX / 100, size.height() * anchor.m_nY / 100);
}

void CAnchorLayout::AddAnchor(QWidget* pWidget, CAnchor tl, CAnchor br)
{
    if (!pWidget)
        return;
    // Anchoring a widget again replaces its entry and measures the offsets afresh.
    RemoveAnchor(pWidget);
    const QSize size = m_pContainer->size();
    const QRect rc = pWidget->geometry();
    // The bottom-right corner is the first point outside, as the platform's rectangles have it.
    const QPoint ptBR(rc.left() + rc.width(), rc.top() + rc.height());
    // In a container 400 wide, a right edge at 390 anchored at 100 percent stores -10; at width
    // 500 it lands at 490.
    m_vecItems.push_back(
        {pWidget, tl, br, rc.topLeft() - AnchorPoint(tl, size), ptBR - AnchorPoint(br, size)});
}

void CAnchorLayout::RemoveAnchor(QWidget* pWidget)
{
    std::erase_if(m_vecItems, [pWidget](const CItem& item) { return item.m_pWidget == pWidget; });
}

void CAnchorLayout::ArrangeLayout()
{
    const QSize size = m_pContainer->size();
    for (const CItem& item : m_vecItems)
    {
        // The guarded pointer turns null when the widget is destroyed.
        if (!item.m_pWidget)
            continue;
        const QPoint ptTL = AnchorPoint(item.m_tl, size) + item.m_ptOffsetTL;
        const QPoint ptBR = AnchorPoint(item.m_br, size) + item.m_ptOffsetBR;
        item.m_pWidget->setGeometry(QRect(ptTL, QSize(ptBR.x() - ptTL.x(), ptBR.y() - ptTL.y())));
    }
}

bool CAnchorLayout::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pContainer && pEvent->type() == QEvent::Resize)
        ArrangeLayout();
    return QObject::eventFilter(pWatched, pEvent);
}
