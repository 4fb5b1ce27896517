#pragma once

#include <QStatusBar>

class QLabel;

// The main window's status bar: statistics (180 pixels, wider when its text needs it),
// favourite (80 pixels, likewise) and the status message, which takes the rest.
class CMoxtaneStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    enum EPane
    {
        PaneStatistics,
        PaneFavourite,
        PaneMessage,
        PaneCount
    };

    explicit CMoxtaneStatusBar(QWidget* pParent = nullptr);

    void SetPaneText(int nPane, const QString& strText);
    QString PaneText(int nPane) const;

    // Pane 0: "<rows> Objects (<selected> Selected)".
    static QString SelectionText(int nRows, int nSelected);

private:
    static const int s_anWidth[PaneCount]; // each pane's least width; 0: the rest
    int PaneWidth(int nPane, const QString& strText) const;

    QLabel* m_apPanes[PaneCount] = {};
};
