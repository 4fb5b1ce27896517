#pragma once

#include <QStatusBar>

class QLabel;

// The main window's status bar: statistics (180 pixels), favourite (80 pixels) and
// the status message, which takes the rest.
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
    QLabel* m_apPanes[PaneCount] = {};
};
