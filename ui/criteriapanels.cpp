/*
 * Keeps two fixed tables for the rename criteria: one ties fields of the criteria record to
 * control ids, the other ties panel numbers to the ids of their group and reset button.
 * ReadControls and WriteControls walk the same binding table in opposite directions, so a field
 * listed there is carried both ways and a field left out is not carried at all. Controls are
 * looked up by id through CDialogControls, and a row whose id finds no control is passed over. The
 * panel lookups are linear searches that hand out pointers into the static table.
 */
#include "ui/criteriapanels.h"

#include "ui/dlgbuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace
{
using C = CRenameCriteria;

// A row with two entries binds a text field; a row with nullptr in the middle binds a number. Each
// row must set one of the two pointers, because the number pointer is used unchecked when the text
// pointer is null. Whether a number is an index or a check state is not written here: it follows
// from the kind of control found under the id.
const CFieldBinding s_aBindings[] = {
    {1010, &C::m_strRxMatch},
    {1011, &C::m_strRxReplace},
    {1061, nullptr, &C::m_bRxMatchCase},
    {1141, nullptr, &C::m_bRxCaseEscapes},
    {1015, nullptr, &C::m_nNameMode},
    {1019, &C::m_strNameFixed},
    {1029, &C::m_strReplace},
    {1030, &C::m_strWith},
    {1031, nullptr, &C::m_bReplaceMatchCase},
    {1023, nullptr, &C::m_nCase},
    {1035, &C::m_strFirstN},
    {1036, &C::m_strLastN},
    {1073, &C::m_strFrom},
    {1072, &C::m_strTo},
    {1064, &C::m_strChars},
    {1097, &C::m_strWords},
    {1034, nullptr, &C::m_bAllDigits},
    {1082, nullptr, &C::m_bAllChars},
    {1083, nullptr, &C::m_bAllSymbols},
    {1086, nullptr, &C::m_bAllHigh},
    {1039, &C::m_strPrefix},
    {1077, &C::m_strInsert},
    {1079, &C::m_strInsertPos},
    {1040, &C::m_strSuffix},
    {1066, nullptr, &C::m_nDateMode},
    {1093, nullptr, &C::m_nDateType},
    {1068, nullptr, &C::m_nDateFormat},
    {1071, &C::m_strDateSep},
    {1085, &C::m_strDateSeg},
    {1105, &C::m_strDateCustom},
    {1098, nullptr, &C::m_bDateCentury},
    {1057, &C::m_strDateOffset},
    {1087, nullptr, &C::m_nFolderMode},
    {1091, &C::m_strFolderSep},
    {1041, nullptr, &C::m_nNumMode},
    {1047, &C::m_strNumStart},
    {1102, &C::m_strNumInsert},
    {1048, &C::m_strNumIncr},
    {1049, &C::m_strNumPad},
    {1050, &C::m_strNumSep},
    {1125, nullptr, &C::m_nNumBase},
    {1140, nullptr, &C::m_bNumPerFolder},
    {1081, nullptr, &C::m_nExtMode},
    {1020, &C::m_strExtFixed},
    {1052, &C::m_strFilter},
    {1054, nullptr, &C::m_bFolders},
    {1055, nullptr, &C::m_bFiles},
    {1062, nullptr, &C::m_bHidden},
    {1056, nullptr, &C::m_bRecursive},
    {1127, &C::m_strMinLength},
    {1058, &C::m_strNewLocation},
};

constexpr CPanelDef s_aPanels[] = {
    {1, 1008, 1112}, {2, 1009, 1113},  {3, 1021, 1114},  {4, 1022, 1115},
    {5, 1024, 1116}, {6, 1025, 1117},  {7, 1065, 1118},  {8, 1088, 1119},
    {9, 1026, 1120}, {10, 1080, 1121}, {11, 1051, 1122}, {12, 1131, 1124},
};
} // namespace

std::span<const CFieldBinding> CriteriaBindings()
{
    return s_aBindings;
}

std::span<const CPanelDef> CriteriaPanels()
{
    return s_aPanels;
}

// Gives null for a number outside the table, such as 0 or 13, so the caller must test the result.
// A pointer that is found stays valid for the whole run.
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

// A field whose control is not found keeps the value it had in criteria, so the caller can pass in
// a record that is already filled.
void ReadControls(const CDialogControls& controls, CRenameCriteria& criteria)
{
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
            // The stored index may not fit the list as it is now: with 4 entries, 0 to 3 are
            // selected as they stand, while 4 or -2 ends as -1.
            const int nIndex = criteria.*binding.m_pValue;
            // An index outside the list shows no selection, and reads back as -1.
            pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
        }
        else if (QCheckBox* pCheck = controls.Check(binding.m_nId))
            pCheck->setChecked(criteria.*binding.m_pValue != 0);
    }
}
