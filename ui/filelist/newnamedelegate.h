#pragma once

#include <QStyledItemDelegate>

// A coloured new name keeps its colour on a selected row too: the rows that carry a
// new name are the selected ones, so the highlight must not hide it.
class CNewNameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* pOption, const QModelIndex& index) const override;
};
