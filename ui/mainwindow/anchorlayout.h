#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <vector>

class QWidget;

// Keeps child widgets at fixed offsets from anchor points of their parent. An anchor
// is a pair of percentages of the parent's width and height; each widget has one for
// its top-left and one for its bottom-right corner, and each corner keeps the distance
// to its anchor point that it had when the anchor was given.
class CAnchorLayout : public QObject
{
    Q_OBJECT

public:
    struct CAnchor
    {
        int m_nX; // percent of the width
        int m_nY; // percent of the height
    };
    static constexpr CAnchor TopLeft {0, 0};
    static constexpr CAnchor BottomLeft {0, 100};
    static constexpr CAnchor BottomRight {100, 100};

    // Arranges on every resize of pContainer.
    explicit CAnchorLayout(QWidget* pContainer);

    void AddAnchor(QWidget* pWidget, CAnchor tl, CAnchor br);
    void RemoveAnchor(QWidget* pWidget);
    void ArrangeLayout();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct CItem
    {
        QPointer<QWidget> m_pWidget;
        CAnchor m_tl, m_br;
        QPoint m_ptOffsetTL, m_ptOffsetBR;
    };
    QPoint AnchorPoint(CAnchor anchor, QSize size) const;

    QWidget* m_pContainer;
    std::vector<CItem> m_vecItems;
};
