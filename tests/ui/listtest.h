#pragma once

// List helpers of the window tests.

#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"

#include <QItemSelectionModel>
#include <QStringList>

#include <initializer_list>

// The names of the list's rows, top to bottom.
inline QStringList Names(const CShellListCtrl& list)
{
    QStringList listNames;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow)
        listNames << QString::fromStdString(list.GetItemName(nRow));
    return listNames;
}

// Selects exactly these rows, the first also current (F2 edits the current row).
inline void SelectRows(CShellListCtrl& list, std::initializer_list<int> rows)
{
    list.clearSelection();
    for (int nRow : rows)
        list.selectionModel()->select(list.Model()->index(nRow, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (rows.size() > 0)
        list.selectionModel()->setCurrentIndex(list.Model()->index(*rows.begin(), 0),
                                               QItemSelectionModel::NoUpdate);
}
