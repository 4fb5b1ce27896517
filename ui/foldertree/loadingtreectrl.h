#pragma once

#include <QTreeWidget>

// A tree that fills in an item's children when it is opened. While PopulateItem
// runs, the item holds one "Loading..." child (new children go after it) and the
// tree is frozen. Every
// opening lists afresh: children loaded before are discarded first.
class CLoadingTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CLoadingTreeCtrl(QWidget* pParent = nullptr);

    static QString LoadingText();

    // Opens the item as a click on its button would (loading its children unless it
    // is open already). False when it has no children afterwards.
    bool OpenItem(QTreeWidgetItem* pItem);

protected:
    // Fill in the item's children. Return false when an empty result may change
    // later (a medium not yet inserted): the item then keeps its expand button.
    virtual bool PopulateItem(QTreeWidgetItem* pItem) = 0;
    // Whether closing the item discards its children.
    virtual bool WantsCollapseReset(QTreeWidgetItem*) const { return false; }
    // Lists an open item afresh.
    void ReloadItem(QTreeWidgetItem* pItem) { Load(pItem); }
    // The item being loaded, or null between loads.
    QTreeWidgetItem* LoadingItem() const { return m_pLoading; }

private:
    void OnItemExpanded(QTreeWidgetItem* pItem);
    void OnItemCollapsed(QTreeWidgetItem* pItem);
    void Load(QTreeWidgetItem* pItem);

    QTreeWidgetItem* m_pLoading = nullptr;
};
