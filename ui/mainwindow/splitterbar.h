#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

// The thin vertical bar between the folder tree and the file list. Dragging it
// moves the right edge of the left panes and the left edge of the right panes.
class CSplitterBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kProfileSection = "Main Window";
    static constexpr const char* kProfileValue = "Splitter Left";

    explicit CSplitterBar(QWidget* pParent = nullptr);

    void AddLeftPane(QWidget* pPane);
    void AddRightPane(QWidget* pPane);

    // The bar's left edge in the parent's coordinates: the value kept as "Splitter Left".
    int GetSplitterLeft() const { return x(); }
    // Puts the bar's left edge at nLeft, unclamped, fits the panes and emits
    // SplitterMoved. -1 (no stored value) leaves the bar where it is.
    void SetSplitterLeft(int nLeft);

    // Left panes end one pixel before the bar, right panes start one pixel after it;
    // their other edges stay.
    void ArrangePanes();

    bool IsDragging() const { return m_bDragging; }

    int m_nMinLeft = 10;  // kept between the bar and the parent's or a left pane's left edge
    int m_nMinRight = 10; // kept between the bar and the parent's or a right pane's right edge

signals:
    // After SetSplitterLeft and after a drag that moved the bar; nPos is the new left edge.
    void SplitterMoved(int nPos);

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    void EndDrag();

    std::vector<QPointer<QWidget>> m_vecLeftPanes;
    std::vector<QPointer<QWidget>> m_vecRightPanes;
    bool m_bDragging = false;
    int m_nX0 = 0;    // where the button went down, in the bar's coordinates
    int m_nDelta = 0; // how far the bar would move now
    int m_nLo = 0;    // the bar's left edge may go from m_nLo
    int m_nHi = 0;    // and its right edge up to m_nHi (exclusive), in the parent's coordinates
    QWidget* m_pFeedback = nullptr;
};
