#pragma once

#include "engine/criteriafields.h"
#include "engine/renamecriteria.h"

#include <QStringList>

#include <span>

class CDialogControls;

// One criteria field and the control that shows it: an edit's text, a drop-down's
// index or a check box's state. The member names the field's row in the engine's
// table, which gives the control its panel, items, range and reset value.
struct CFieldBinding
{
    int m_nId;
    std::string CRenameCriteria::*m_pText = nullptr;
    int32_t CRenameCriteria::*m_pValue = nullptr;
};

struct CPanelDef
{
    int m_nPanel; // 1 to 12
    int m_nGroupId;
    int m_nResetId; // its "R" button
};

std::span<const CFieldBinding> CriteriaBindings();
// The field a binding's member belongs to, or nullptr.
const SCriteriaField* FieldOf(const CFieldBinding& binding);
// The field shown by control nId, or nullptr.
const SCriteriaField* FieldOfControl(int nId);
// A drop-down's items, in the order shown (never sorted).
QStringList DropDownItems(int nId);

std::span<const CPanelDef> CriteriaPanels();
const CPanelDef* PanelByNumber(int nPanel);
const CPanelDef* PanelByGroup(int nGroupId);
// The group box a change in control nId marks changed; 0 for a control of panel 11,
// which rescans instead, and for a control that shows no field.
int ChangedGroupOf(int nId);

// The data exchange: controls into the record, and the record back into the
// controls. Text is UTF-8 both ways.
void ReadControls(const CDialogControls& controls, CRenameCriteria& criteria);
void WriteControls(CDialogControls& controls, const CRenameCriteria& criteria);
