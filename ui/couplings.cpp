/*
 * Connects the criteria controls to an ICouplingTarget according to one table. A change in a
 * control with a group id marks that group as changed, while a control with group 0 asks for the
 * file list to be read again. Some edits also move a list to the item that makes their text count.
 * ConnectCouplings goes through the table once, and from then on everything runs through signals.
 */
#include "ui/couplings.h"

#include "ui/dlgbuilder.h"
#include "ui/dlgcontrols.h"
#include "ui/dlgtemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace
{
using S = CCoupling;

// Each row holds the control, its group and, optionally, a select rule with its list and item.
// {1019, 1009, S::Always, 1015, 2} puts list 1015 on item 2 whenever 1019 is edited. {1020, 1080,
// S::BelowIndex, 1081, 4} moves list 1081 from items 0 to 3 up to 4 but leaves item 5 alone.
constexpr CCoupling s_aCouplings[] = {
    {1010, 1008},
    {1011, 1008},
    {1061, 1008},
    {1141, 1008},
    {1019, 1009, S::Always, 1015, 2},
    {1015, 1009},
    {1029, 1021},
    {1030, 1021},
    {1031, 1021},
    {1023, 1022},
    {1035, 1024},
    {1036, 1024},
    {1072, 1024},
    {1073, 1024},
    {1064, 1024},
    {1097, 1024},
    {1034, 1024},
    {1082, 1024},
    {1083, 1024},
    {1086, 1024},
    {1039, 1025},
    {1077, 1025},
    {1079, 1025},
    {1040, 1025},
    {1066, 1065},
    {1093, 1065},
    {1068, 1065},
    {1071, 1065},
    {1085, 1065},
    {1057, 1065},
    {1098, 1065},
    {1105, 1065, S::Always, 1068, 9},
    {1087, 1088},
    {1091, 1088},
    {1047, 1026},
    {1048, 1026},
    {1049, 1026},
    {1050, 1026},
    {1041, 1026},
    {1125, 1026},
    {1140, 1026},
    {1102, 1026, S::Always, 1041, 4},
    {1081, 1080},
    {1020, 1080, S::BelowIndex, 1081, 4},
    {1058, 1131},
    {1054, 0},
    {1055, 0},
    {1056, 0},
    {1062, 0},
    {1052, 0},
    {1127, 0},
};

// The up-down whose buddy is nEditId, if any.
CUpDownCtrl* UpDownOf(const CDialogControls& controls, int nEditId)
{
    // The couplings name the edit and not its up-down, so the search goes by buddy. Edits without
    // one give null.
    for (const CUpDownDef& def : UpDownControls())
    {
        if (def.m_nBuddy == nEditId)
            return controls.UpDown(def.m_nId);
    }
    return nullptr;
}
} // namespace

std::span<const CCoupling> CriteriaCouplings()
{
    return s_aCouplings;
}

// The connections keep a plain pointer to target, so it must live as long as the controls can send
// signals.
void ConnectCouplings(const CDialogControls& controls, ICouplingTarget& target)
{
    for (const CCoupling& coupling : s_aCouplings)
    {
        QWidget* pControl = controls.Control(coupling.m_nControl);
        // A row whose control is not in this dialog is passed over.
        if (!pControl)
            continue;
        ICouplingTarget* pTarget = &target;
        const int nGroupId = coupling.m_nGroupId;

        if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        {
            // Stays null for a row without a select rule, and fnUserEdit then does nothing.
            QComboBox* pList =
                coupling.m_nSelect != S::None ? controls.Combo(coupling.m_nList) : nullptr;
            const CCoupling rule = coupling;
            auto fnUserEdit = [pTarget, pList, rule]
            {
                if (!pTarget->IsInitialised() || !pList)
                    return;
                // setCurrentIndex does not emit activated, so the list's own connection stays
                // quiet here; the group is marked through the edit.
                if (rule.m_nSelect == S::Always && pList->currentIndex() != rule.m_nItem)
                    pList->setCurrentIndex(rule.m_nItem);
                else if (rule.m_nSelect == S::BelowIndex && pList->currentIndex() < rule.m_nItem)
                    pList->setCurrentIndex(rule.m_nItem);
            };
            // 1073 and 1072 form a pair, and the flag tells the target which of the two was
            // edited.
            const bool bFrom = coupling.m_nControl == 1073;
            const bool bFromTo = bFrom || coupling.m_nControl == 1072;
            auto fnEdited = [pTarget, fnUserEdit, bFromTo, bFrom]
            {
                if (bFromTo && pTarget->IsInitialised())
                    pTarget->OnFromToEdited(bFrom);
                fnUserEdit();
            };
            // The ordering rule and the select rules run before the change is
            // handled, so the refresh it asks for sees them.
            QObject::connect(pEdit, &QLineEdit::textEdited, pEdit, fnEdited);
            // A step of the up-down counts as an edit by the user and runs the same rules as
            // typing.
            if (CUpDownCtrl* pUpDown = UpDownOf(controls, coupling.m_nControl))
                QObject::connect(pUpDown, &CUpDownCtrl::Stepped, pEdit, fnEdited);

            // textChanged also fires when code sets the text, so the group is marked for loaded
            // values as well as typed ones.
            if (nGroupId != 0)
                QObject::connect(pEdit, &QLineEdit::textChanged, pEdit,
                                 [pTarget, nGroupId] { pTarget->MarkPanelChanged(nGroupId); });
            else
            {
                // Only what the user types rescans: a reset rescans once by itself.
                QObject::connect(pEdit, &QLineEdit::textEdited, pEdit,
                                 [pTarget]
                                 {
                                     if (pTarget->IsInitialised())
                                         pTarget->RefreshFileList();
                                 });
                if (CUpDownCtrl* pUpDown = UpDownOf(controls, coupling.m_nControl))
                    QObject::connect(pUpDown, &CUpDownCtrl::Stepped, pEdit,
                                     [pTarget]
                                     {
                                         if (pTarget->IsInitialised())
                                             pTarget->RefreshFileList();
                                     });
            }
        }
        else if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
        {
            // activated comes only from a choice by the user, not from setCurrentIndex, so a list
            // moved by a select rule does not report itself.
            QObject::connect(pCombo, &QComboBox::activated, pCombo,
                             [pTarget, nGroupId] { pTarget->MarkPanelChanged(nGroupId); });
        }
        else if (auto* pCheck = qobject_cast<QCheckBox*>(pControl))
        {
            // clicked, unlike toggled, does not fire when code calls setChecked, so loading values
            // into the boxes marks nothing and starts no rescan.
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
    }
}
