#pragma once

#include "engine/renamecriteria.h"

#include <span>

class CDialogControls;

// One criteria field and the control that shows it: an edit's text, a drop-down's
// index or a check box's state.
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
std::span<const CPanelDef> CriteriaPanels();
const CPanelDef* PanelByNumber(int nPanel);
const CPanelDef* PanelByGroup(int nGroupId);

// The data exchange: controls into the record, and the record back into the
// controls. Text is UTF-8 both ways.
void ReadControls(const CDialogControls& controls, CRenameCriteria& criteria);
void WriteControls(CDialogControls& controls, const CRenameCriteria& criteria);
