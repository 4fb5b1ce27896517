/*
 * Supplies the number edits' arrows and digit filter, and the group boxes' coloured fill. Arrow
 * clicks and the Up and Down keys caught in the edit all end in Step, which works on the edit's
 * text and keeps no number of its own, so a buddy must be set before a step has any effect. The
 * digit filter is a separate object living on the edit it guards.
 */
#include "ui/mainwindow/dlgcontrols.h"

#include "engine/renamecriteria.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

CUpDownCtrl::CUpDownCtrl(QWidget* pParent)
    : QWidget(pParent), m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this))
{
    for (QToolButton* pButton : {m_pUp, m_pDown})
    {
        // Clicking an arrow leaves the focus in the edit.
        pButton->setFocusPolicy(Qt::NoFocus);
        pButton->setAutoRepeat(true);
        pButton->setIconSize(QSize(6, 6));
    }
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
    setFocusPolicy(Qt::NoFocus);
}

void CUpDownCtrl::SetBuddy(QLineEdit* pBuddy)
{
    if (m_pBuddy)
        m_pBuddy->removeEventFilter(this);
    m_pBuddy = pBuddy;
    if (m_pBuddy)
        m_pBuddy->installEventFilter(this);
}

void CUpDownCtrl::SetRange(int nMin, int nMax)
{
    // Reversed bounds are swapped, so (10, 1) gives 1 to 10; std::clamp in Step needs the lower
    // bound first.
    m_nMin = std::min(nMin, nMax);
    m_nMax = std::max(nMin, nMax);
}

void CUpDownCtrl::Step(int nDelta)
{
    if (!m_pBuddy)
        return;
    // Clamped before the step as well as after: in the range 0 to 100 a value of 250 counts as
    // 100, so a step down gives 99.
    const int nValue = std::clamp(ToNumber(m_pBuddy->text().toStdString()), m_nMin, m_nMax);
    const int nNext = std::clamp(nValue + nDelta, m_nMin, m_nMax);
    const QString strText = QString::number(nNext);
    // At a limit the text does not change, and no Stepped is sent.
    if (strText == m_pBuddy->text())
        return;
    m_pBuddy->setText(strText);
    emit Stepped();
}

bool CUpDownCtrl::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pBuddy && pEvent->type() == QEvent::KeyPress)
    {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Up || pKey->key() == Qt::Key_Down)
        {
            Step(pKey->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CUpDownCtrl::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    const int nHalf = height() / 2;
    m_pUp->setGeometry(0, 0, width(), nHalf);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    m_pDown->setGeometry(0, nHalf, width(), height() - nHalf);
}

namespace
{
class CDigitsOnlyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::KeyPress)
        {
            const auto* pKey = static_cast<QKeyEvent*>(pEvent);
            const QString strText = pKey->text();
            // Control keys (editing, moving, shortcuts) carry no printable text.
            const bool bPrintable = !strText.isEmpty() && strText.at(0).isPrint() &&
                                    !(pKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            // The plain range test refuses digits of other scripts, which QChar::isDigit would
            // accept.
            if (bPrintable && !std::all_of(strText.begin(), strText.end(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; }))
                return true;
        }
        return QObject::eventFilter(pWatched, pEvent);
    }
};
} // namespace

void MakeDigitsOnly(QLineEdit* pEdit)
{
    // The edit is the filter's parent and deletes it.
    pEdit->installEventFilter(new CDigitsOnlyFilter(pEdit));
}

void CPanelGroupBox::SetHighlight(bool bOn, const QColor& cr)
{
    // A new colour matters only while the highlight is on.
    if (bOn == m_bHighlighted && (!bOn || cr == m_crFill))
        return;
    m_bHighlighted = bOn;
    m_crFill = cr;
    // The fill said in words, for a screen reader.
    setAccessibleDescription(bOn ? QCoreApplication::translate("CMoxtaneDlg", "criteria in effect")
                                 : QString());
    update();
}

void CPanelGroupBox::paintEvent(QPaintEvent* pEvent)
{
    if (m_bHighlighted)
    {
        // This painter must end before the base class opens its own on the same widget; the frame
        // and title then go over the fill.
        QPainter painter(this);
        painter.fillRect(rect(), m_crFill);
    }
    QGroupBox::paintEvent(pEvent);
}
