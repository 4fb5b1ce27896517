/*
 * Moves the rename criteria between the dialog's controls and one record, and resets, marks and
 * highlights the panels that group them. One table ties each control to a record member, and the
 * member in turn finds the engine's field with its panel and items; a second table gives each
 * panel its group box and reset button. Changes arrive in MarkPanelChanged, which repaints and
 * emits Changed once the window is live. The record holds what was last read or reset, so code
 * that needs what is on screen calls Read first. The controls must be built before Connect runs.
 */
#include "ui/mainwindow/criteriapanels.h"

#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/dlgbuilder.h"
#include "ui/mainwindow/dlgcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace
{
using C = CRenameCriteria;

// Each row fills one of the two member pointers, with nullptr in the text slot for a number.
// ReadControls and WriteControls test m_pText first, then let the control's type decide between
// index and checked state.
const CFieldBinding s_aBindings[] = {
    {IDC_REGEXP_MATCH, &C::m_strRxMatch},
    {IDC_REGEXP_REPLACE, &C::m_strRxReplace},
    {IDC_REGEXP_MATCH_CASE, nullptr, &C::m_bRxMatchCase},
    {IDC_REGEXP_CASE_ESCAPES, nullptr, &C::m_bRxCaseEscapes},
    {IDC_FILENAME_MODE, nullptr, &C::m_nNameMode},
    {IDC_FILENAME_FIXED, &C::m_strNameFixed},
    {IDC_REPLACE, &C::m_strReplace},
    {IDC_REPLACE_WITH, &C::m_strWith},
    {IDC_REPLACE_MATCH_CASE, nullptr, &C::m_bReplaceMatchCase},
    {IDC_CASE, nullptr, &C::m_nCase},
    {IDC_REMOVE_FIRST_N, &C::m_strFirstN},
    {IDC_REMOVE_LAST_N, &C::m_strLastN},
    {IDC_REMOVE_FROM, &C::m_strFrom},
    {IDC_REMOVE_TO, &C::m_strTo},
    {IDC_REMOVE_CHARS, &C::m_strChars},
    {IDC_REMOVE_WORDS, &C::m_strWords},
    {IDC_REMOVE_DIGITS, nullptr, &C::m_bAllDigits},
    {IDC_REMOVE_ALL_CHARS, nullptr, &C::m_bAllChars},
    {IDC_REMOVE_SYMBOLS, nullptr, &C::m_bAllSymbols},
    {IDC_REMOVE_HIGH, nullptr, &C::m_bAllHigh},
    {IDC_ADD_PREFIX, &C::m_strPrefix},
    {IDC_ADD_INSERT, &C::m_strInsert},
    {IDC_ADD_AT_POS, &C::m_strInsertPos},
    {IDC_ADD_SUFFIX, &C::m_strSuffix},
    {IDC_DATE_MODE, nullptr, &C::m_nDateMode},
    {IDC_DATE_TYPE, nullptr, &C::m_nDateType},
    {IDC_DATE_FORMAT, nullptr, &C::m_nDateFormat},
    {IDC_DATE_SEP, &C::m_strDateSep},
    {IDC_DATE_SEG, &C::m_strDateSeg},
    {IDC_DATE_CUSTOM, &C::m_strDateCustom},
    {IDC_DATE_CENTURY, nullptr, &C::m_bDateCentury},
    {IDC_DATE_OFFSET, &C::m_strDateOffset},
    {IDC_FOLDER_MODE, nullptr, &C::m_nFolderMode},
    {IDC_FOLDER_SEP, &C::m_strFolderSep},
    {IDC_NUM_MODE, nullptr, &C::m_nNumMode},
    {IDC_NUM_START, &C::m_strNumStart},
    {IDC_NUM_AT, &C::m_strNumInsert},
    {IDC_NUM_INCR, &C::m_strNumIncr},
    {IDC_NUM_PAD, &C::m_strNumPad},
    {IDC_NUM_SEP, &C::m_strNumSep},
    {IDC_NUM_BASE, nullptr, &C::m_nNumBase},
    {IDC_NUM_PER_FOLDER, nullptr, &C::m_bNumPerFolder},
    {IDC_EXT_MODE, nullptr, &C::m_nExtMode},
    {IDC_EXT_FIXED, &C::m_strExtFixed},
    {IDC_SEL_FILTER, &C::m_strFilter},
    {IDC_SEL_FOLDERS, nullptr, &C::m_bFolders},
    {IDC_SEL_FILES, nullptr, &C::m_bFiles},
    {IDC_SEL_HIDDEN, nullptr, &C::m_bHidden},
    {IDC_SEL_RECURSIVE, nullptr, &C::m_bRecursive},
    {IDC_SEL_MIN_LEN, &C::m_strMinLength},
    {IDC_NEWLOC_PATH, &C::m_strNewLocation},
};

constexpr CPanelDef s_aPanels[] = {
    {1, IDC_REGEXP_GROUP, IDC_REGEXP_RESET},   {2, IDC_FILENAME_GROUP, IDC_FILENAME_RESET},
    {3, IDC_REPLACE_GROUP, IDC_REPLACE_RESET}, {4, IDC_CASE_GROUP, IDC_CASE_RESET},
    {5, IDC_REMOVE_GROUP, IDC_REMOVE_RESET},   {6, IDC_ADD_GROUP, IDC_ADD_RESET},
    {7, IDC_DATE_GROUP, IDC_DATE_RESET},       {8, IDC_FOLDER_GROUP, IDC_FOLDER_RESET},
    {9, IDC_NUM_GROUP, IDC_NUM_RESET},         {10, IDC_EXT_GROUP, IDC_EXT_RESET},
    {11, IDC_SEL_GROUP, IDC_SEL_RESET},        {12, IDC_NEWLOC_GROUP, IDC_NEWLOC_RESET},
};
} // namespace

std::span<const CFieldBinding> CriteriaBindings()
{
    return s_aBindings;
}

const SCriteriaField* FieldOf(const CFieldBinding& binding)
{
    for (const auto& fields : {CriteriaFields(), ExtraCriteriaFields()})
        for (const SCriteriaField& field : fields)
        {
            // A text binding compares only m_pStr. Otherwise m_pValue is tested for null first,
            // since two null member pointers compare equal and a binding with no member could
            // match a field that has no number.
            if (binding.m_pText ? field.m_pStr == binding.m_pText
                                : binding.m_pValue && field.m_pInt == binding.m_pValue)
                return &field;
        }
    return nullptr;
}

const SCriteriaField* FieldOfControl(int nId)
{
    for (const CFieldBinding& binding : s_aBindings)
    {
        if (binding.m_nId == nId)
            return FieldOf(binding);
    }
    return nullptr;
}

QStringList DropDownItems(int nId)
{
    // The items as shown; the favourites file stores their index, never their text.
    QStringList list;
    const SCriteriaField* pField = FieldOfControl(nId);
    if (!pField)
        return list;
    // The whole item must match: "Base 7" captures 7 and is built from the translated "Base %1",
    // while an item with more text after the digits is translated as it stands.
    static const QRegularExpression rxPlainBase(QStringLiteral("^Base (\\d+)$"));
    for (const char* pszItem : pField->m_items)
    {
        const QString strItem = QString::fromUtf8(pszItem);
        // The bases without a name of their own share one translation.
        if (const QRegularExpressionMatch match = rxPlainBase.match(strItem); match.hasMatch())
            list << QCoreApplication::translate("DropDown", "Base %1").arg(match.captured(1));
        else
            list << QCoreApplication::translate("DropDown", pszItem);
    }
    return list;
}

int ChangedGroupOf(int nId)
{
    const SCriteriaField* pField = FieldOfControl(nId);
    if (!pField || pField->m_nPanel == 11)
        return 0;
    const CPanelDef* pPanel = PanelByNumber(pField->m_nPanel);
    return pPanel ? pPanel->m_nGroupId : 0;
}

std::span<const CPanelDef> CriteriaPanels()
{
    return s_aPanels;
}

const CPanelDef* PanelByNumber(int nPanel)
{
    for (const CPanelDef& def : s_aPanels)
    {
        if (def.m_nPanel == nPanel)
            return &def;
    }
    return nullptr;
}

const CPanelDef* PanelByGroup(int nGroupId)
{
    for (const CPanelDef& def : s_aPanels)
    {
        if (def.m_nGroupId == nGroupId)
            return &def;
    }
    return nullptr;
}

void ReadControls(const CDialogControls& controls, CRenameCriteria& criteria)
{
    // A control that was not built, or is of another type, comes back null and leaves its member
    // as it was. A drop-down with nothing selected stores -1.
    for (const CFieldBinding& binding : s_aBindings)
    {
        if (binding.m_pText)
        {
            if (const QLineEdit* pEdit = controls.Edit(binding.m_nId))
                criteria.*binding.m_pText = pEdit->text().toStdString();
        }
        else if (const QComboBox* pCombo = controls.Combo(binding.m_nId))
            criteria.*binding.m_pValue = pCombo->currentIndex();
        else if (const QCheckBox* pCheck = controls.Check(binding.m_nId))
            criteria.*binding.m_pValue = pCheck->isChecked() ? 1 : 0;
    }
}

void WriteControls(CDialogControls& controls, const CRenameCriteria& criteria)
{
    // setText fires textChanged, so MarkPanelChanged can run in the middle of this loop for an
    // edit outside panel 11; setCurrentIndex and setChecked fire neither activated nor clicked.
    for (const CFieldBinding& binding : s_aBindings)
    {
        if (binding.m_pText)
        {
            if (QLineEdit* pEdit = controls.Edit(binding.m_nId))
            {
                const std::string& str = criteria.*binding.m_pText;
                const QString strText =
                    QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
                // Setting the same text again would move the caret for nothing.
                if (pEdit->text() != strText)
                    pEdit->setText(strText);
            }
        }
        else if (QComboBox* pCombo = controls.Combo(binding.m_nId))
        {
            const int nIndex = criteria.*binding.m_pValue;
            // An index outside the list shows no selection, and reads back as -1.
            pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
        }
        else if (QCheckBox* pCheck = controls.Check(binding.m_nId))
            pCheck->setChecked(criteria.*binding.m_pValue != 0);
    }
}

CCriteriaPanels::CCriteriaPanels(CDialogControls& controls, std::function<bool()> fnLive,
                                 QObject* pParent)
    : QObject(pParent), m_controls(controls), m_fnLive(std::move(fnLive))
{
}

void CCriteriaPanels::Connect()
{
    for (const CPanelDef& panel : s_aPanels)
    {
        const int nPanel = panel.m_nPanel;
        connect(m_controls.Button(panel.m_nResetId), &QPushButton::clicked, this,
                [this, nPanel] { ResetPanel(nPanel, true); });
    }
    ConnectCouplings(m_controls, *this);
}

void CCriteriaPanels::MarkPanelChanged(int nGroupId)
{
    if (!m_fnLive())
        return;
    // A group id that names no panel skips only the repaint; Changed is still emitted.
    if (const CPanelDef* pPanel = PanelByGroup(nGroupId))
    {
        m_controls.Control(pPanel->m_nGroupId)->update();
        m_controls.Control(pPanel->m_nResetId)->update();
    }
    emit Changed();
}

// Reads the screen, resets the panel in the record, then with bRefresh writes the record back and
// signals. During ResetAll the read is left out, because the controls still show the old values
// and would undo the panels already reset.
void CCriteriaPanels::ResetPanel(int nPanel, bool bRefresh)
{
    const CPanelDef* pPanel = PanelByNumber(nPanel);
    if (!pPanel)
        return;
    // What was typed since the last refresh belongs to the other panels: keep it.
    if (!m_bResettingAll)
        Read();
    const CRenameCriteria before = m_criteria;
    ::ResetPanel(m_criteria, nPanel);
    // Set only when a rule really changed, so resetting a panel 11 already at its reset values
    // rescans nothing. The || keeps the flag across calls: in ResetAll panel 11 sets it without a
    // refresh, and the call for panel 12 acts on it.
    m_bPanel11Reset =
        m_bPanel11Reset || (nPanel == 11 && (before.m_strFilter != m_criteria.m_strFilter ||
                                             before.m_bFolders != m_criteria.m_bFolders ||
                                             before.m_bFiles != m_criteria.m_bFiles ||
                                             before.m_bHidden != m_criteria.m_bHidden ||
                                             before.m_bRecursive != m_criteria.m_bRecursive ||
                                             before.m_strMinLength != m_criteria.m_strMinLength));
    MarkPanelChanged(pPanel->m_nGroupId);
    if (!bRefresh)
        return;
    Write();
    emit Changed();
    // The list follows a reset of its selection rules at once.
    if (m_bPanel11Reset && m_fnLive())
    {
        // Cleared before the signal, so a slot that resets a panel again does not repeat the
        // rescan.
        m_bPanel11Reset = false;
        emit SelectionRulesChanged();
    }
    // Before the window is live the flag is dropped, not kept for a later reset.
    m_bPanel11Reset = false;
}

void CCriteriaPanels::ResetAll()
{
    // Without this read the record could hold an older filter than the screen, and the comparison
    // in ResetPanel could miss that panel 11 changed.
    Read();
    m_bResettingAll = true;
    for (int nPanel = 1; nPanel <= 11; ++nPanel)
        ResetPanel(nPanel, false);
    // The last panel writes all controls in one go, and must come after panel 11 to pick up its
    // rescan flag.
    ResetPanel(12, true);
    m_bResettingAll = false;
}

void CCriteriaPanels::OnFromToEdited(bool bFrom)
{
    QLineEdit* pFrom = m_controls.Edit(IDC_REMOVE_FROM);
    QLineEdit* pTo = m_controls.Edit(IDC_REMOVE_TO);
    std::string strFrom = pFrom->text().toStdString();
    std::string strTo = pTo->text().toStdString();
    // KeepFromToOrdered gets both texts and is told which one was edited. Only the other one is
    // written back, so the text under the user's caret stays as typed.
    KeepFromToOrdered(strFrom, strTo, bFrom);
    QLineEdit* pOther = bFrom ? pTo : pFrom;
    const QString strOther = QString::fromStdString(bFrom ? strTo : strFrom);
    // setText fires textChanged but not textEdited, so the other edit does not call this method in
    // turn, though it does mark the panel changed.
    if (pOther->text() != strOther)
        pOther->setText(strOther);
}

bool CCriteriaPanels::IsHighlighted(int nPanel, bool bHighlightActive) const
{
    // Judged from the record, not the controls, so text typed since the last Read does not count
    // yet.
    return bHighlightActive && nPanel != 11 && IsPanelActive(m_criteria, nPanel);
}

void CCriteriaPanels::ShowHighlights(bool bHighlightActive, const QColor& crBack)
{
    for (const CPanelDef& panel : s_aPanels)
    {
        if (CPanelGroupBox* pGroup = m_controls.Group(panel.m_nGroupId))
            pGroup->SetHighlight(IsHighlighted(panel.m_nPanel, bHighlightActive), crBack);
    }
}
