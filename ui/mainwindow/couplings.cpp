/*
 * Wires the criteria edits, drop-downs and check boxes to one target, so that a change reaches it
 * as a panel mark or a file list rescan. ConnectCouplings walks the field bindings, works out each
 * control's group and select rule, and passes them to the connect code for the widget's kind. A
 * group id of 0 chooses the rescan path for edits and check boxes. The lambdas keep a plain
 * pointer to the target, so it must outlive the connected controls.
 */
#include "ui/mainwindow/couplings.h"

#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/dlgbuilder.h"
#include "ui/mainwindow/dlgcontrols.h"
#include "ui/mainwindow/dlgtemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace
{
using S = CCoupling;

// The edits that pick an item of their panel's drop-down when the user types in them.
constexpr CCoupling s_aCouplings[] = {
    {IDC_FILENAME_FIXED, S::Always, IDC_FILENAME_MODE, kNameFixed},
    {IDC_DATE_CUSTOM, S::Always, IDC_DATE_FORMAT, kDateCustom},
    {IDC_NUM_AT, S::Always, IDC_NUM_MODE, kNumInsert},
    {IDC_EXT_FIXED, S::BelowIndex, IDC_EXT_MODE, kExtFixed},
};

// The up-down whose buddy is nEditId, if any.
CUpDownCtrl* UpDownOf(const CDialogControls& controls, int nEditId)
{
    for (const CUpDownDef& def : UpDownControls())
    {
        if (def.m_nBuddy == nEditId)
            return controls.UpDown(def.m_nId);
    }
    return nullptr;
}

const CCoupling* CouplingOf(int nId)
{
    for (const CCoupling& coupling : s_aCouplings)
    {
        if (coupling.m_nControl == nId)
            return &coupling;
    }
    return nullptr;
}
} // namespace

std::span<const CCoupling> CriteriaCouplings()
{
    return s_aCouplings;
}

namespace
{
// The select rules and the ordering of "from" and "to" run before the change is
// handled, so the refresh it asks for sees them.
void ConnectEdit(const CDialogControls& controls, QLineEdit* pEdit, const CCoupling& rule,
                 int nGroupId, ICouplingTarget* pTarget)
{
    QComboBox* pList = rule.m_nSelect != S::None ? controls.Combo(rule.m_nList) : nullptr;
    const bool bFrom = rule.m_nControl == IDC_REMOVE_FROM;
    const bool bFromTo = bFrom || rule.m_nControl == IDC_REMOVE_TO;
    // The rule is captured by value because the caller's copy is gone by the time a signal fires.
    auto fnEdited = [pTarget, pList, rule, bFromTo, bFrom]
    {
        if (bFromTo && pTarget->IsInitialised())
            pTarget->OnFromToEdited(bFrom);
        if (!pTarget->IsInitialised() || !pList)
            return;
        // BelowIndex with m_nItem 3 moves index 1, or -1 (nothing selected), to 3 and leaves 4
        // alone. setCurrentIndex does not fire activated, so the drop-down reports no change of
        // its own; the edit's handlers do that.
        if (rule.m_nSelect == S::Always && pList->currentIndex() != rule.m_nItem)
            pList->setCurrentIndex(rule.m_nItem);
        else if (rule.m_nSelect == S::BelowIndex && pList->currentIndex() < rule.m_nItem)
            pList->setCurrentIndex(rule.m_nItem);
    };
    CUpDownCtrl* pUpDown = UpDownOf(controls, rule.m_nControl);
    // Qt calls the slots of one signal in the order they were connected, so this must stay ahead
    // of the rescan connections below.
    QObject::connect(pEdit, &QLineEdit::textEdited, pEdit, fnEdited);
    if (pUpDown)
        QObject::connect(pUpDown, &CUpDownCtrl::Stepped, pEdit, fnEdited);

    if (nGroupId != 0)
    {
        // textChanged also fires for setText, so a reset or a corrected "from" or "to" marks the
        // panel too, not just typing.
        QObject::connect(pEdit, &QLineEdit::textChanged, pEdit,
                         [pTarget, nGroupId] { pTarget->MarkPanelChanged(nGroupId); });
        return;
    }
    // Only what the user types rescans: a reset rescans once by itself.
    auto fnRescan = [pTarget]
    {
        if (pTarget->IsInitialised())
            pTarget->RefreshFileList();
    };
    QObject::connect(pEdit, &QLineEdit::textEdited, pEdit, fnRescan);
    if (pUpDown)
        QObject::connect(pUpDown, &CUpDownCtrl::Stepped, pEdit, fnRescan);
}

void ConnectCheck(QCheckBox* pCheck, int nGroupId, ICouplingTarget* pTarget)
{
    // clicked stays silent when setChecked runs, so writing the record back into the controls
    // causes no mark and no rescan here.
    if (nGroupId != 0)
        QObject::connect(pCheck, &QCheckBox::clicked, pCheck,
                         [pTarget, nGroupId] { pTarget->MarkPanelChanged(nGroupId); });
    else
        QObject::connect(pCheck, &QCheckBox::clicked, pCheck,
                         [pTarget]
                         {
                             if (pTarget->IsInitialised())
                                 pTarget->RefreshFileList();
                         });
}
} // namespace

void ConnectCouplings(const CDialogControls& controls, ICouplingTarget& target)
{
    for (const CFieldBinding& binding : CriteriaBindings())
    {
        QWidget* pControl = controls.Control(binding.m_nId);
        if (!pControl)
            continue;
        const int nGroupId = ChangedGroupOf(binding.m_nId);
        const CCoupling* pCoupling = CouplingOf(binding.m_nId);
        // A control without a row gets a rule with just its id: m_nSelect stays None, yet
        // ConnectEdit can still find its up-down and recognise "from" and "to".
        const CCoupling rule = pCoupling ? *pCoupling : CCoupling {binding.m_nId};
        if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
            ConnectEdit(controls, pEdit, rule, nGroupId, &target);
        else if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
            QObject::connect(pCombo, &QComboBox::activated, pCombo,
                             [pTarget = &target, nGroupId]
                             { pTarget->MarkPanelChanged(nGroupId); });
        else if (auto* pCheck = qobject_cast<QCheckBox*>(pControl))
            ConnectCheck(pCheck, nGroupId, &target);
    }
}
