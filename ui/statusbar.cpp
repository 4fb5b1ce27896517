/*
 * Builds a status bar of sunken label panes, two of fixed width and one that stretches, and reads
 * or writes their texts by pane number.
 */
#include "ui/statusbar.h"

#include <QLabel>

CMoxtaneStatusBar::CMoxtaneStatusBar(QWidget* pParent) : QStatusBar(pParent)
{
    setObjectName(QStringLiteral("59393")); // 0xE801, the platform's status bar ID
    // Both tables are indexed by EPane, so their order must follow the enum. A width of 0 marks
    // the pane that takes the remaining space.
    static const char* const s_apszFirst[PaneCount] = {"Statistics", "Favourite", "Moxtane"};
    static const int s_anWidth[PaneCount] = {180, 80, 0};
    for (int nPane = 0; nPane < PaneCount; ++nPane)
    {
        auto* pLabel = new QLabel(QString::fromLatin1(s_apszFirst[nPane]), this);
        pLabel->setFrameShape(QFrame::Panel);
        pLabel->setFrameShadow(QFrame::Sunken);
        // Keeps a text that looks like markup, such as a name with angle brackets, from being
        // rendered as rich text.
        pLabel->setTextFormat(Qt::PlainText);
        // A long message is cut, never widens the window.
        pLabel->setMinimumWidth(s_anWidth[nPane]);
        pLabel->setSizePolicy(nPane == PaneMessage ? QSizePolicy::Ignored : QSizePolicy::Fixed,
                              QSizePolicy::Preferred);
        if (s_anWidth[nPane] > 0)
            pLabel->setFixedWidth(s_anWidth[nPane]);
        addWidget(pLabel, nPane == PaneMessage ? 1 : 0);
        m_apPanes[nPane] = pLabel;
    }
    setSizeGripEnabled(true);
}

void CMoxtaneStatusBar::SetPaneText(int nPane, const QString& strText)
{
    // A number outside the panes is ignored here, and PaneText answers it with an empty string.
    if (nPane >= 0 && nPane < PaneCount)
        m_apPanes[nPane]->setText(strText);
}

QString CMoxtaneStatusBar::PaneText(int nPane) const
{
    return nPane >= 0 && nPane < PaneCount ? m_apPanes[nPane]->text() : QString();
}

QString CMoxtaneStatusBar::SelectionText(int nRows, int nSelected)
{
    return QStringLiteral("%1 Objects (%2 Selected)").arg(nRows).arg(nSelected);
}
