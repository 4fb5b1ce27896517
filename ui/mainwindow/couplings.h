#pragma once

#include <span>

class CDialogControls;

// The drop-down item an edit picks when the user types in it. Every criteria control
// also marks its panel changed (a control of panel 11 rescans instead).
struct CCoupling
{
    enum ESelect
    {
        None,
        Always,     // select m_nItem of m_nList
        BelowIndex, // select m_nItem of m_nList while its index is below m_nItem
    };

    int m_nControl;
    ESelect m_nSelect = None;
    int m_nList = 0;
    int m_nItem = 0;
};

std::span<const CCoupling> CriteriaCouplings();

// The dialog's side of the couplings.
class ICouplingTarget
{
public:
    virtual ~ICouplingTarget() = default;
    virtual bool IsInitialised() const = 0;
    virtual void MarkPanelChanged(int nGroupId) = 0;
    virtual void RefreshFileList() = 0;
    // "From" (bFrom) or "to" was edited by the user.
    virtual void OnFromToEdited(bool bFrom) = 0;
};

// Connects every criteria control's change notification: edits (text changed; the
// select rules only for changes made by the user, typing or an up-down step),
// drop-downs (an item picked) and check boxes (clicked).
void ConnectCouplings(const CDialogControls& controls, ICouplingTarget& target);
