#pragma once

#include "engine/criteriafields.h"
#include "engine/renamecriteria.h"
#include "ui/mainwindow/couplings.h"

#include <QObject>
#include <QStringList>

#include <functional>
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

class QColor;

// The twelve panels and the record they edit: the data exchange, the resets, the
// couplings and the highlight of the panels in effect.
class CCriteriaPanels : public QObject, private ICouplingTarget
{
    Q_OBJECT

public:
    // fnLive: whether the window has finished starting up (before, nothing follows
    // a change).
    CCriteriaPanels(CDialogControls& controls, std::function<bool()> fnLive,
                    QObject* pParent = nullptr);

    // The reset buttons and every control's change notification.
    void Connect();

    CRenameCriteria& Criteria() { return m_criteria; }
    const CRenameCriteria& Criteria() const { return m_criteria; }
    void Read() { ReadControls(m_controls, m_criteria); }
    void Write() { WriteControls(m_controls, m_criteria); }

    // Without bRefresh only the record is reset (the controls wait for the last one).
    void ResetPanel(int nPanel, bool bRefresh);
    void ResetAll();
    void MarkPanelChanged(int nGroupId) override;

    bool IsHighlighted(int nPanel, bool bHighlightActive) const;
    void ShowHighlights(bool bHighlightActive, const QColor& crBack);

signals:
    // A panel changed: the preview follows.
    void Changed();
    // The selection rules (panel 11) changed: the list is scanned again.
    void SelectionRulesChanged();

private:
    bool IsInitialised() const override { return m_fnLive(); }
    void RefreshFileList() override { emit SelectionRulesChanged(); }
    void OnFromToEdited(bool bFrom) override;

    CDialogControls& m_controls;
    std::function<bool()> m_fnLive;
    CRenameCriteria m_criteria;
    bool m_bResettingAll = false;
    bool m_bPanel11Reset = false; // a reset changed the selection rules: rescan once
};
