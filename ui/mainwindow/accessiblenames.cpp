/*
 * Works out screen-reader names from the geometry of the dialog template. A control's panel is the
 * first group box that contains its centre, and its label is looked for only within that panel.
 * The names of the whole template are built in one pass and cached at the first lookup, whereas a
 * label lookup searches the template anew. Panels and controls are compared by address, so the
 * template must stay in place while these pointers are in use.
 */
#include "ui/mainwindow/accessiblenames.h"

#include "ui/help/contexthelp.h"
#include "ui/mainwindow/dlgtemplate.h"

#include <QCoreApplication>
#include <QRect>

#include <limits>
#include <map>

namespace
{
QRect Rect(const CControlDef& def)
{
    // A drop-down list's height in the template is that of its opened list.
    const int nHeight = def.m_nKind == EControlKind::DropDown ? 12 : def.m_nHeight;
    return QRect(def.m_nX, def.m_nY, def.m_nWidth, nHeight);
}

const CControlDef* PanelOf(const CControlDef& control)
{
    // A drop-down list at y 100 counts as 12 high and centres at 105; an opened height of 80 would
    // move the centre to 139, perhaps out of its panel.
    const QPoint ptCentre = Rect(control).center();
    for (const CControlDef& def : DialogTemplate102())
    {
        if (def.m_nKind == EControlKind::GroupBox && &def != &control &&
            Rect(def).contains(ptCentre))
            return &def;
    }
    return nullptr;
}

// The label on the control's line nearest to its left, else the nearest one above
// it that overlaps it sideways; only labels of the same panel count.
const CControlDef* LabelOf(const CControlDef& control, const CControlDef* pPanel)
{
    const QRect rc = Rect(control);
    const CControlDef* pLeft = nullptr;
    const CControlDef* pAbove = nullptr;
    int nLeftGap = std::numeric_limits<int>::max();
    int nAboveGap = std::numeric_limits<int>::max();
    for (const CControlDef& def : DialogTemplate102())
    {
        if (def.m_nKind != EControlKind::Label || PanelOf(def) != pPanel)
            continue;
        const QRect rcLabel = Rect(def);
        // Dialog-unit rectangles of neighbours touch or overlap by a unit or two.
        const bool bSameLine = rcLabel.top() < rc.bottom() && rcLabel.bottom() > rc.top();
        const bool bSideways = rcLabel.left() < rc.right() && rcLabel.right() > rc.left();
        // A label 30 wide at x 10 ends at 39, so a field at x 40 has a gap of 1. Overlap makes the
        // gap negative, down to -2, and on a tie the earlier label stays.
        if (bSameLine && rcLabel.right() <= rc.left() + 2 && rc.left() - rcLabel.right() < nLeftGap)
        {
            nLeftGap = rc.left() - rcLabel.right();
            pLeft = &def;
        }
        else if (bSideways && rcLabel.bottom() <= rc.top() + 2 &&
                 rc.top() - rcLabel.bottom() < nAboveGap)
        {
            nAboveGap = rc.top() - rcLabel.bottom();
            pAbove = &def;
        }
    }
    return pLeft ? pLeft : pAbove;
}

std::map<int, QString> MakeNames()
{
    std::map<int, QString> mapNames;
    std::map<QString, int> mapTaken;
    const auto pUpDowns = UpDownControls();
    for (const CControlDef& def : DialogTemplate102())
    {
        const CControlDef* pPanel = PanelOf(def);
        const QString strPanel = pPanel ? PlainCaption(pPanel->m_pszCaption) : QString();
        QString strName;
        switch (def.m_nKind)
        {
        case EControlKind::Edit:
        case EControlKind::DropDown:
        case EControlKind::UpDown:
        {
            int nId = def.m_nId;
            // An up-down control is named after the edit it steps.
            for (const CUpDownDef& upDown : pUpDowns)
            {
                if (upDown.m_nId == def.m_nId)
                    nId = upDown.m_nBuddy;
            }
            if (nId != def.m_nId)
            {
                // Reads the edit's finished name, so the edit must come before its up-down control
                // in the template; otherwise the name is empty.
                strName = mapNames[nId];
                break;
            }
            const CControlDef* pLabel = LabelOf(def, pPanel);
            strName = strPanel;
            if (pLabel)
                strName += QStringLiteral(": ") + PlainCaption(pLabel->m_pszCaption);
            // Only the later of two equal names switches to the help text; without a help text the
            // duplicate stays.
            if (mapTaken.count(strName) && !ContextHelpText(def.m_nId).isEmpty())
                strName = strPanel + QStringLiteral(": ") + ContextHelpText(def.m_nId);
            mapTaken[strName] = def.m_nId;
            break;
        }
        case EControlKind::Button:
            // Compares the untranslated caption, so the match holds in every language.
            if (QByteArrayView(def.m_pszCaption) == "R")
                strName = QCoreApplication::translate("CMoxtaneDlg", "Reset %1").arg(strPanel);
            else if (QByteArrayView(def.m_pszCaption) == "...")
                strName = QCoreApplication::translate("CMoxtaneDlg", "%1: Browse").arg(strPanel);
            else
                strName = PlainCaption(def.m_pszCaption);
            break;
        default: strName = PlainCaption(def.m_pszCaption); break;
        }
        mapNames[def.m_nId] = strName;
    }
    return mapNames;
}
} // namespace

QString PlainCaption(const char* pszCaption)
{
    QString strCaption = QCoreApplication::translate("CMoxtaneDlg", pszCaption);
    // A doubled "&" stands for a real one and is parked as a control character while the single
    // ones go: "Cut && &Paste" becomes "Cut & Paste".
    strCaption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    strCaption.remove(QLatin1Char('&'));
    strCaption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return strCaption;
}

QString AccessibleName(int nId)
{
    // Built once, so translations and help texts are those in force at the first call; later
    // changes don't reach the names.
    static const std::map<int, QString> s_mapNames = MakeNames();
    const auto it = s_mapNames.find(nId);
    return it == s_mapNames.end() ? QString() : it->second;
}

int LabelFor(int nId)
{
    const CControlDef* pDef = FindControlDef(nId);
    if (!pDef || (pDef->m_nKind != EControlKind::Edit && pDef->m_nKind != EControlKind::DropDown))
        return 0;
    const CControlDef* pLabel = LabelOf(*pDef, PanelOf(*pDef));
    return pLabel ? pLabel->m_nId : 0;
}
