#include "ui/couplings.h"

#include "ui/controlids.h"
#include "ui/dlgbuilder.h"
#include "ui/dlgcontrols.h"
#include "ui/dlgtemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace
{
using S = CCoupling;

constexpr CCoupling s_aCouplings[] = {
    {IDC_REGEXP_MATCH, IDC_REGEXP_GROUP},
    {IDC_REGEXP_REPLACE, IDC_REGEXP_GROUP},
    {IDC_REGEXP_MATCH_CASE, IDC_REGEXP_GROUP},
    {IDC_REGEXP_CASE_ESCAPES, IDC_REGEXP_GROUP},
    {IDC_FILENAME_FIXED, IDC_FILENAME_GROUP, S::Always, IDC_FILENAME_MODE, 2},
    {IDC_FILENAME_MODE, IDC_FILENAME_GROUP},
    {IDC_REPLACE, IDC_REPLACE_GROUP},
    {IDC_REPLACE_WITH, IDC_REPLACE_GROUP},
    {IDC_REPLACE_MATCH_CASE, IDC_REPLACE_GROUP},
    {IDC_CASE, IDC_CASE_GROUP},
    {IDC_REMOVE_FIRST_N, IDC_REMOVE_GROUP},
    {IDC_REMOVE_LAST_N, IDC_REMOVE_GROUP},
    {IDC_REMOVE_TO, IDC_REMOVE_GROUP},
    {IDC_REMOVE_FROM, IDC_REMOVE_GROUP},
    {IDC_REMOVE_CHARS, IDC_REMOVE_GROUP},
    {IDC_REMOVE_WORDS, IDC_REMOVE_GROUP},
    {IDC_REMOVE_DIGITS, IDC_REMOVE_GROUP},
    {IDC_REMOVE_ALL_CHARS, IDC_REMOVE_GROUP},
    {IDC_REMOVE_SYMBOLS, IDC_REMOVE_GROUP},
    {IDC_REMOVE_HIGH, IDC_REMOVE_GROUP},
    {IDC_ADD_PREFIX, IDC_ADD_GROUP},
    {IDC_ADD_INSERT, IDC_ADD_GROUP},
    {IDC_ADD_AT_POS, IDC_ADD_GROUP},
    {IDC_ADD_SUFFIX, IDC_ADD_GROUP},
    {IDC_DATE_MODE, IDC_DATE_GROUP},
    {IDC_DATE_TYPE, IDC_DATE_GROUP},
    {IDC_DATE_FORMAT, IDC_DATE_GROUP},
    {IDC_DATE_SEP, IDC_DATE_GROUP},
    {IDC_DATE_SEG, IDC_DATE_GROUP},
    {IDC_DATE_OFFSET, IDC_DATE_GROUP},
    {IDC_DATE_CENTURY, IDC_DATE_GROUP},
    {IDC_DATE_CUSTOM, IDC_DATE_GROUP, S::Always, IDC_DATE_FORMAT, 9},
    {IDC_FOLDER_MODE, IDC_FOLDER_GROUP},
    {IDC_FOLDER_SEP, IDC_FOLDER_GROUP},
    {IDC_NUM_START, IDC_NUM_GROUP},
    {IDC_NUM_INCR, IDC_NUM_GROUP},
    {IDC_NUM_PAD, IDC_NUM_GROUP},
    {IDC_NUM_SEP, IDC_NUM_GROUP},
    {IDC_NUM_MODE, IDC_NUM_GROUP},
    {IDC_NUM_BASE, IDC_NUM_GROUP},
    {IDC_NUM_PER_FOLDER, IDC_NUM_GROUP},
    {IDC_NUM_AT, IDC_NUM_GROUP, S::Always, IDC_NUM_MODE, 4},
    {IDC_EXT_MODE, IDC_EXT_GROUP},
    {IDC_EXT_FIXED, IDC_EXT_GROUP, S::BelowIndex, IDC_EXT_MODE, 4},
    {IDC_NEWLOC_PATH, IDC_NEWLOC_GROUP},
    {IDC_SEL_FOLDERS, 0},
    {IDC_SEL_FILES, 0},
    {IDC_SEL_RECURSIVE, 0},
    {IDC_SEL_HIDDEN, 0},
    {IDC_SEL_FILTER, 0},
    {IDC_SEL_MIN_LEN, 0},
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
} // namespace

std::span<const CCoupling> CriteriaCouplings()
{
    return s_aCouplings;
}

void ConnectCouplings(const CDialogControls& controls, ICouplingTarget& target)
{
    for (const CCoupling& coupling : s_aCouplings)
    {
        QWidget* pControl = controls.Control(coupling.m_nControl);
        if (!pControl)
            continue;
        ICouplingTarget* pTarget = &target;
        const int nGroupId = coupling.m_nGroupId;

        if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        {
            QComboBox* pList =
                coupling.m_nSelect != S::None ? controls.Combo(coupling.m_nList) : nullptr;
            const CCoupling rule = coupling;
            auto fnUserEdit = [pTarget, pList, rule]
            {
                if (!pTarget->IsInitialised() || !pList)
                    return;
                if (rule.m_nSelect == S::Always && pList->currentIndex() != rule.m_nItem)
                    pList->setCurrentIndex(rule.m_nItem);
                else if (rule.m_nSelect == S::BelowIndex && pList->currentIndex() < rule.m_nItem)
                    pList->setCurrentIndex(rule.m_nItem);
            };
            const bool bFrom = coupling.m_nControl == IDC_REMOVE_FROM;
            const bool bFromTo = bFrom || coupling.m_nControl == IDC_REMOVE_TO;
            auto fnEdited = [pTarget, fnUserEdit, bFromTo, bFrom]
            {
                if (bFromTo && pTarget->IsInitialised())
                    pTarget->OnFromToEdited(bFrom);
                fnUserEdit();
            };
            // The ordering rule and the select rules run before the change is
            // handled, so the refresh it asks for sees them.
            QObject::connect(pEdit, &QLineEdit::textEdited, pEdit, fnEdited);
            if (CUpDownCtrl* pUpDown = UpDownOf(controls, coupling.m_nControl))
                QObject::connect(pUpDown, &CUpDownCtrl::Stepped, pEdit, fnEdited);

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
            QObject::connect(pCombo, &QComboBox::activated, pCombo,
                             [pTarget, nGroupId] { pTarget->MarkPanelChanged(nGroupId); });
        }
        else if (auto* pCheck = qobject_cast<QCheckBox*>(pControl))
        {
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
