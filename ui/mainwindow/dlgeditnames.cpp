// The main window's side of Edit New Names: the dialog's rows and the run of its names.
#include "ui/mainwindow/moxtanedlg.h"

#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/mainwindow/criteriapanels.h"
#include "version/version.h"
#include "workflow/namelist.h"

#include <QMessageBox>

#include <memory>

CEditNamesInput CMoxtaneDlg::MakeEditNamesInput()
{
    // Brings the criteria up to date with the controls before they are copied for the marking
    // below.
    m_pPanels->Read();
    const std::vector<int> vecRows = m_pList->GetSelectedRows();
    // The callback outlives this method, so it shares ownership of the vector. The items stay in
    // the model, whose rows must not go away while the callback is in use.
    auto pItems = std::make_shared<std::vector<const CFileItem*>>();
    pItems->reserve(vecRows.size());
    CEditNamesInput input;
    input.m_vecCurrent.reserve(vecRows.size());
    input.m_vecInitial.reserve(vecRows.size());
    input.m_vecRelative.reserve(vecRows.size());
    for (int nRow : vecRows)
    {
        const CFileItem& item = m_pList->Model()->Item(nRow);
        pItems->push_back(&item);
        input.m_vecCurrent.push_back(item.m_strName);
        input.m_vecInitial.push_back(item.m_strNewName);
        input.m_vecRelative.push_back(RelativeName(item));
    }
    // The folder reads are kept from one keystroke to the next.
    auto pListings = std::make_shared<CFolderListings>();
    // The criteria are captured by value: later changes in the panels do not reach the marks.
    input.m_mark = [criteria = Criteria(), pItems, pListings](std::span<const std::string> names)
    { return MarkEditedNames(criteria, *pItems, names, pListings.get()); };
    return input;
}

void CMoxtaneDlg::RenameWithNames(std::vector<std::string> vecNames)
{
    const std::vector<int> vecRows = m_pList->GetSelectedRows();
    // Names and rows are paired by position. The selection is read afresh here, so when its size
    // no longer fits the names, nothing is set or renamed.
    if (vecNames.size() != vecRows.size())
        return;
    m_pList->Model()->SetItemNewNames(vecRows, std::move(vecNames));
    OnRename();
}

void CMoxtaneDlg::OnEditNewNames()
{
    CEditNamesInput input = MakeEditNamesInput();
    // Checked before the dialog opens: a name spread over two lines would shift each later name
    // against its row.
    for (const std::string& strName : input.m_vecCurrent)
        if (strName.find('\n') != std::string::npos)
        {
            QMessageBox::warning(this, Version::kProductName,
                                 tr("A selected name holds a line break and cannot be edited as "
                                    "a line."));
            return;
        }
    CEditNamesDlg dlg(std::move(input), this);
    if (dlg.exec() == QDialog::Accepted)
        RenameWithNames(dlg.Names());
}
