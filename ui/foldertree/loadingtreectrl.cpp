#include "ui/foldertree/loadingtreectrl.h"

#include <QApplication>
#include <QScrollBar>

CLoadingTreeCtrl::CLoadingTreeCtrl(QWidget* pParent) : QTreeWidget(pParent)
{
    connect(this, &QTreeWidget::itemExpanded, this, &CLoadingTreeCtrl::OnItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CLoadingTreeCtrl::OnItemCollapsed);
}

QString CLoadingTreeCtrl::LoadingText()
{
    return tr("Loading...");
}

bool CLoadingTreeCtrl::OpenItem(QTreeWidgetItem* pItem)
{
    if (!pItem)
        return false;
    if (!pItem->isExpanded())
        pItem->setExpanded(true); // loads through itemExpanded
    return pItem->childCount() > 0;
}

void CLoadingTreeCtrl::OnItemExpanded(QTreeWidgetItem* pItem)
{
    if (m_pLoading)
        return; // an expansion caused by the load itself
    Load(pItem);
}

void CLoadingTreeCtrl::OnItemCollapsed(QTreeWidgetItem* pItem)
{
    if (!m_pLoading && WantsCollapseReset(pItem))
        qDeleteAll(pItem->takeChildren());
}

void CLoadingTreeCtrl::Load(QTreeWidgetItem* pItem)
{
    const bool bUpdates = updatesEnabled();
    setUpdatesEnabled(false);
    m_pLoading = pItem;
    // The placeholder goes in before the old children leave, so the item never has
    // none and the view keeps it open.
    auto* pPlaceholder = new QTreeWidgetItem(QStringList(LoadingText()));
    pItem->addChild(pPlaceholder);
    for (int i = pItem->childCount() - 2; i >= 0; --i)
        delete pItem->takeChild(i);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool bFinal = PopulateItem(pItem);
    QApplication::restoreOverrideCursor();
    delete pItem->takeChild(pItem->indexOfChild(pPlaceholder));
    m_pLoading = nullptr;

    if (pItem->childCount() > 0)
    {
        pItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        // As many children in view as fit, the opened item staying at the top at most.
        scrollToItem(pItem->child(pItem->childCount() - 1));
        if (visualItemRect(pItem).top() < 0)
            scrollToItem(pItem, QAbstractItemView::PositionAtTop);
    }
    else
    {
        pItem->setChildIndicatorPolicy(bFinal ? QTreeWidgetItem::DontShowIndicator
                                              : QTreeWidgetItem::ShowIndicator);
        m_pLoading = pItem; // the collapse below is not a user's
        pItem->setExpanded(false);
        m_pLoading = nullptr;
    }
    setUpdatesEnabled(bUpdates);
}
