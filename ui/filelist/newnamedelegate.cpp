/*
 * Gives a selected cell's text the colour its index returns for Qt::ForegroundRole, if any.
 */
#include "ui/filelist/newnamedelegate.h"

#include <QColor>

void CNewNameDelegate::initStyleOption(QStyleOptionViewItem* pOption,
                                       const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(pOption, index);
    const QVariant varColour = index.data(Qt::ForegroundRole);
    if (varColour.canConvert<QColor>())
    {
        const QColor cr = varColour.value<QColor>();
        // Both groups are set because a selection in an inactive window is drawn from Inactive.
        pOption->palette.setColor(QPalette::Active, QPalette::HighlightedText, cr);
        pOption->palette.setColor(QPalette::Inactive, QPalette::HighlightedText, cr);
    }
}
