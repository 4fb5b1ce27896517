#pragma once

#include "ui/mainwindow/dlgtemplate.h"

#include <QHash>

#include <functional>
#include <vector>

class CDialogUnits;
class CPanelGroupBox;
class CUpDownCtrl;
class QCheckBox;
class QComboBox;
class QFont;
class QLineEdit;
class QPushButton;
class QWidget;

// The widgets made from the control table, found by control ID (also each widget's
// object name).
class CDialogControls
{
public:
    // Makes the tree, the list and the splitter; every other kind is built here.
    using CustomFactory = std::function<QWidget*(const CControlDef&, QWidget* pParent)>;

    void Build(QWidget* pParent, const CDialogUnits& units, const QFont& fontBold,
               const CustomFactory& fnCustom);

    QWidget* Control(int nId) const { return m_mapControls.value(nId, nullptr); }
    QLineEdit* Edit(int nId) const;
    QComboBox* Combo(int nId) const;
    QCheckBox* Check(int nId) const;
    QPushButton* Button(int nId) const;
    CUpDownCtrl* UpDown(int nId) const;
    CPanelGroupBox* Group(int nId) const;
    // In template order.
    const std::vector<QWidget*>& InOrder() const { return m_vecOrder; }

private:
    void FitCaptions();
    // Labels to their controls, up-downs to their edits and ranges.
    void LinkBuddies();

    QHash<int, QWidget*> m_mapControls;
    std::vector<QWidget*> m_vecOrder;
};
