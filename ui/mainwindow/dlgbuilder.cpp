#include "ui/mainwindow/dlgbuilder.h"

#include "ui/help/contexthelp.h"
#include "ui/mainwindow/accessiblenames.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/dialogunits.h"
#include "ui/mainwindow/dlgcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace
{
QWidget* MakeControl(const CControlDef& def, QWidget* pParent, const QFont& fontBold)
{
    const QString strCaption = QCoreApplication::translate("CMoxtaneDlg", def.m_pszCaption);
    switch (def.m_nKind)
    {
    case EControlKind::GroupBox:
    {
        auto* pGroup = new CPanelGroupBox(strCaption, pParent);
        if (def.m_nFlags & kBold)
            pGroup->setFont(fontBold);
        return pGroup;
    }
    case EControlKind::Label:
    {
        auto* pLabel = new QLabel(strCaption, pParent);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pLabel->setTextFormat(Qt::PlainText);
        return pLabel;
    }
    case EControlKind::Edit:
    {
        auto* pEdit = new QLineEdit(pParent);
        if (def.m_nFlags & kDigitsOnly)
            MakeDigitsOnly(pEdit);
        return pEdit;
    }
    case EControlKind::CheckBox: return new QCheckBox(strCaption, pParent);
    case EControlKind::DropDown:
    {
        auto* pCombo = new QComboBox(pParent);
        pCombo->setEditable(false);
        pCombo->addItems(DropDownItems(def.m_nId));
        // The template's height is that of the opened list.
        pCombo->setMaxVisibleItems(std::max(3, (def.m_nHeight - 12) / 8));
        return pCombo;
    }
    case EControlKind::UpDown: return new CUpDownCtrl(pParent);
    case EControlKind::Button:
    {
        auto* pButton = new QPushButton(strCaption, pParent);
        // Enter never presses a button by itself: the dialog has no default button.
        pButton->setAutoDefault(false);
        pButton->setDefault(false);
        if (def.m_nFlags & kNoTabStop)
            pButton->setFocusPolicy(Qt::NoFocus);
        return pButton;
    }
    default: return nullptr;
    }
}
} // namespace

namespace
{
// Takes the letters of pWidget's caption closer together, down to 80 %, while
// bTooWide says it does not fit.
template <typename TooWide> void TightenSpacing(QWidget* pWidget, TooWide bTooWide)
{
    for (int nSpacing = 98; nSpacing >= 80 && bTooWide(); nSpacing -= 2)
    {
        QFont font = pWidget->font();
        font.setLetterSpacing(QFont::PercentageSpacing, nSpacing);
        pWidget->setFont(font);
    }
}

// A caption that does not fit takes the free room to its right, up to the next
// control on its line or the edge of its panel.
void WidenToFit(QWidget* pWidget, const std::vector<QWidget*>& vecOrder)
{
    QRect rc = pWidget->geometry();
    const int nNeeded = pWidget->sizeHint().width();
    if (nNeeded <= rc.width())
        return;
    int nLimit = rc.left() + nNeeded;
    for (QWidget* pOther : vecOrder)
    {
        if (pOther == pWidget)
            continue;
        const QRect rcOther = pOther->geometry();
        if (qobject_cast<QGroupBox*>(pOther))
        {
            if (rcOther.contains(rc.topLeft()))
                nLimit = std::min(nLimit, rcOther.right() - 2);
        }
        else if (rcOther.left() > rc.left() && rcOther.top() < rc.bottom() &&
                 rcOther.bottom() > rc.top())
            nLimit = std::min(nLimit, rcOther.left() - 2);
    }
    rc.setWidth(std::max(rc.width(), nLimit - rc.left()));
    pWidget->setGeometry(rc);
    TightenSpacing(pWidget, [&] { return pWidget->sizeHint().width() > rc.width(); });
}

void WidenIntoFreeRoom(QWidget* pWidget, int nNeeded, const std::vector<QWidget*>& vecOrder)
{
    // A word longer than the template's button (German "Umbenennen") makes it wider, as
    // evenly on both sides as the room between its neighbours (or the panel around it,
    // or the template's outer edge) allows, so it need not be drawn small.
    constexpr int kGap = 4;
    QRect rc = pWidget->geometry();
    if (nNeeded <= rc.width())
        return;
    int nLeft = kGap, nRight = 0;
    for (QWidget* pOther : vecOrder)
        nRight = std::max(nRight, pOther->geometry().x() + pOther->geometry().width());
    nRight -= kGap;
    for (QWidget* pOther : vecOrder)
    {
        const QRect rcOther = pOther->geometry();
        if (pOther == pWidget || rcOther.top() > rc.bottom() || rcOther.bottom() < rc.top())
            continue;
        if (qobject_cast<QGroupBox*>(pOther) && rcOther.contains(rc.center()))
        {
            nLeft = std::max(nLeft, rcOther.left() + kGap);
            nRight = std::min(nRight, rcOther.right() + 1 - kGap);
        }
        else if (rcOther.right() < rc.left())
            nLeft = std::max(nLeft, rcOther.right() + 1 + kGap);
        else if (rcOther.left() > rc.right())
            nRight = std::min(nRight, rcOther.left() - kGap);
    }
    nLeft = std::min(nLeft, rc.left());
    nRight = std::max(nRight, rc.right() + 1);
    const int nWidth = std::min(nNeeded, nRight - nLeft);
    const int nGrow = nWidth - rc.width();
    int nX = rc.left() - nGrow / 2;
    nX = std::clamp(nX, nLeft, nRight - nWidth);
    pWidget->setGeometry(nX, rc.top(), nWidth, rc.height());
}

// The room a push button's or a panel's caption has; 0 for other controls.
int CaptionRoom(QWidget* pWidget, const std::vector<QWidget*>& vecOrder, QString& strText)
{
    if (auto* pButton = qobject_cast<QPushButton*>(pWidget))
    {
        strText = pButton->text().remove(QLatin1Char('&'));
        // The style draws the caption inside its margin and frame on both sides.
        const QStyle* pStyle = pButton->style();
        const int nChrome =
            2 * (pStyle->pixelMetric(QStyle::PM_ButtonMargin, nullptr, pButton) +
                 pStyle->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pButton));
        if (strText.size() > 3)
            WidenIntoFreeRoom(pButton,
                              QFontMetrics(pButton->font()).horizontalAdvance(strText) + nChrome,
                              vecOrder);
        return pButton->width() - nChrome;
    }
    auto* pGroup = qobject_cast<QGroupBox*>(pWidget);
    if (!pGroup)
        return 0;
    // A panel's caption must end before its "R" button.
    strText = pGroup->title().remove(QLatin1Char('&'));
    int nRoom = pGroup->width() - 4;
    for (QWidget* pOther : vecOrder)
    {
        const QRect rcOther = pOther->geometry();
        if (qobject_cast<QPushButton*>(pOther) && pGroup->geometry().contains(rcOther.center()) &&
            rcOther.top() <= pGroup->geometry().top() + 4)
            nRoom = std::min(nRoom, rcOther.left() - pGroup->x() - 2);
    }
    return nRoom;
}

// Push buttons and panels keep their rectangles: their captions can only take their
// letters closer together.
void CondenseToFit(QWidget* pWidget, const std::vector<QWidget*>& vecOrder)
{
    QString strText;
    const int nRoom = CaptionRoom(pWidget, vecOrder, strText);
    if (strText.isEmpty())
        return;
    auto bTooWide = [&]
    { return QFontMetrics(pWidget->font()).horizontalAdvance(strText) > nRoom; };
    TightenSpacing(pWidget, bTooWide);
    // A long word (German "Umbenennen") may still not fit: a smaller size then. The
    // one-letter buttons ("R", "...") are drawn over their frame and keep their size.
    while (strText.size() > 3 && bTooWide() && pWidget->font().pointSizeF() > 6.0)
    {
        QFont font = pWidget->font();
        font.setPointSizeF(font.pointSizeF() - 0.5);
        pWidget->setFont(font);
    }
}
} // namespace

void CDialogControls::FitCaptions()
{
    // The template's widths were measured in another font.
    for (QWidget* pWidget : m_vecOrder)
    {
        if (qobject_cast<QLabel*>(pWidget) || qobject_cast<QCheckBox*>(pWidget))
            WidenToFit(pWidget, m_vecOrder);
    }
    for (QWidget* pWidget : m_vecOrder)
        CondenseToFit(pWidget, m_vecOrder);
}

void CDialogControls::Build(QWidget* pParent, const CDialogUnits& units, const QFont& fontBold,
                            const CustomFactory& fnCustom)
{
    const int nComboHeight = units.ToPixelsY(12);
    QWidget* pPrevFocus = nullptr;
    for (const CControlDef& def : DialogTemplate102())
    {
        QWidget* pWidget = nullptr;
        switch (def.m_nKind)
        {
        case EControlKind::Tree:
        case EControlKind::List:
        case EControlKind::Splitter: pWidget = fnCustom ? fnCustom(def, pParent) : nullptr; break;
        default: pWidget = MakeControl(def, pParent, fontBold); break;
        }
        if (!pWidget)
            continue;
        pWidget->setObjectName(QString::number(def.m_nId));
        if (const QString strName = AccessibleName(def.m_nId); !strName.isEmpty())
            pWidget->setAccessibleName(strName);
        if (const QString strHelp = ContextHelpText(def.m_nId); !strHelp.isEmpty())
            pWidget->setAccessibleDescription(strHelp);
        QRect rc = units.ToPixels(def.m_nX, def.m_nY, def.m_nWidth, def.m_nHeight);
        if (def.m_nKind == EControlKind::DropDown)
            rc.setHeight(nComboHeight);
        pWidget->setGeometry(rc);
        m_mapControls.insert(def.m_nId, pWidget);
        m_vecOrder.push_back(pWidget);

        if (pWidget->focusPolicy() & Qt::TabFocus)
        {
            if (pPrevFocus)
                QWidget::setTabOrder(pPrevFocus, pWidget);
            pPrevFocus = pWidget;
        }
    }

    // Group boxes sit behind the controls they frame, whatever their place in the
    // template, so they never take a click meant for a control inside.
    for (QWidget* pWidget : m_vecOrder)
    {
        if (qobject_cast<QGroupBox*>(pWidget))
            pWidget->lower();
    }

    FitCaptions();
    LinkBuddies();
}

void CDialogControls::LinkBuddies()
{
    for (const CControlDef& def : DialogTemplate102())
    {
        auto* pLabel = qobject_cast<QLabel*>(Control(LabelFor(def.m_nId)));
        if (pLabel && Control(def.m_nId))
            pLabel->setBuddy(Control(def.m_nId));
    }

    for (const CUpDownDef& def : UpDownControls())
    {
        CUpDownCtrl* pUpDown = UpDown(def.m_nId);
        QLineEdit* pBuddy = Edit(def.m_nBuddy);
        if (!pUpDown || !pBuddy)
            continue;
        pUpDown->SetBuddy(pBuddy);
        if (const SCriteriaField* pField = FieldOfControl(def.m_nBuddy))
            pUpDown->SetRange(pField->m_nMin, pField->m_nMax);
    }
}

QLineEdit* CDialogControls::Edit(int nId) const
{
    return qobject_cast<QLineEdit*>(Control(nId));
}

QComboBox* CDialogControls::Combo(int nId) const
{
    return qobject_cast<QComboBox*>(Control(nId));
}

QCheckBox* CDialogControls::Check(int nId) const
{
    return qobject_cast<QCheckBox*>(Control(nId));
}

QPushButton* CDialogControls::Button(int nId) const
{
    return qobject_cast<QPushButton*>(Control(nId));
}

CUpDownCtrl* CDialogControls::UpDown(int nId) const
{
    return qobject_cast<CUpDownCtrl*>(Control(nId));
}

CPanelGroupBox* CDialogControls::Group(int nId) const
{
    return qobject_cast<CPanelGroupBox*>(Control(nId));
}
