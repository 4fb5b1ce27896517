/*
 * Builds three sunken labels in a row and keeps them as panes addressed by index. A pane with a
 * least width is sized to its text at each change, while the message pane stretches over what is
 * left.
 */
#include "ui/mainwindow/statusbar.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

// Indexed by EPane. The 0 also tells the constructor and SetPaneText not to fix that pane's width.
const int CMoxtaneStatusBar::s_anWidth[PaneCount] = {180, 80, 0};

CMoxtaneStatusBar::CMoxtaneStatusBar(QWidget* pParent) : QStatusBar(pParent)
{
    setObjectName(QStringLiteral("59393")); // 0xE801, the platform's status bar ID
    static const char* const s_apszFirst[PaneCount] = {
        QT_TRANSLATE_NOOP("CMoxtaneStatusBar", "Statistics"),
        QT_TRANSLATE_NOOP("CMoxtaneStatusBar", "Favourite"), "Moxtane"};
    for (int nPane = 0; nPane < PaneCount; ++nPane)
    {
        auto* pLabel =
            new QLabel(QCoreApplication::translate("CMoxtaneStatusBar", s_apszFirst[nPane]), this);
        pLabel->setFrameShape(QFrame::Panel);
        pLabel->setFrameShadow(QFrame::Sunken);
        pLabel->setTextFormat(Qt::PlainText);
        // A long message is cut, never widens the window.
        pLabel->setMinimumWidth(s_anWidth[nPane]);
        pLabel->setSizePolicy(nPane == PaneMessage ? QSizePolicy::Ignored : QSizePolicy::Fixed,
                              QSizePolicy::Preferred);
        // Stored before the width is set, because PaneWidth measures through m_apPanes.
        m_apPanes[nPane] = pLabel;
        if (s_anWidth[nPane] > 0)
            pLabel->setFixedWidth(PaneWidth(nPane, pLabel->text()));
        addWidget(pLabel, nPane == PaneMessage ? 1 : 0);
    }
    setSizeGripEnabled(true);
}

void CMoxtaneStatusBar::SetPaneText(int nPane, const QString& strText)
{
    // An index outside the panes is ignored here and gives an empty string in PaneText.
    if (nPane < 0 || nPane >= PaneCount)
        return;
    m_apPanes[nPane]->setText(strText);
    if (s_anWidth[nPane] > 0)
        m_apPanes[nPane]->setFixedWidth(PaneWidth(nPane, strText));
}

int CMoxtaneStatusBar::PaneWidth(int nPane, const QString& strText) const
{
    // The widths were chosen for a narrower font than most desktops use here: a pane
    // grows to its text rather than cut "2000 Objects (2000 Selected)".
    const QLabel* pLabel = m_apPanes[nPane];
    // A text 200 pixels wide, with a frame of 1 and no margin, needs 210, so a pane of 180 grows
    // to 210. A later text needing 160 brings it back to 180, as earlier widths are not
    // remembered.
    const int nText = pLabel->fontMetrics().horizontalAdvance(strText) + 2 * pLabel->frameWidth() +
                      2 * pLabel->margin() + 8;
    return std::max(s_anWidth[nPane], nText);
}

QString CMoxtaneStatusBar::PaneText(int nPane) const
{
    return nPane >= 0 && nPane < PaneCount ? m_apPanes[nPane]->text() : QString();
}

QString CMoxtaneStatusBar::SelectionText(int nRows, int nSelected)
{
    // Chained arg calls work here because a number cannot bring in a new place marker: 2000 and 5
    // give "2000 Objects (5 Selected)".
    return QCoreApplication::translate("CMoxtaneStatusBar", "%1 Objects (%2 Selected)")
        .arg(nRows)
        .arg(nSelected);
}
