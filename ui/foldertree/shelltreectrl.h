#pragma once

#include "ui/foldertree/loadingtreectrl.h"

#include <string>

// A folder of the tree: its absolute path, exactly as the file system spells it.
class CShellTreeItem : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    explicit CShellTreeItem(std::string strPath)
        : QTreeWidgetItem(kType), m_strPath(std::move(strPath))
    {
    }

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

// The folder navigator: folders only, hidden ones and links to folders included,
// under the single root "/". A folder's sub-folders are read each time it is
// opened.
class CShellTreeCtrl : public CLoadingTreeCtrl
{
    Q_OBJECT

public:
    explicit CShellTreeCtrl(QWidget* pParent = nullptr);

    // Inserts "/" as the root item and opens it. Deletes nothing.
    void PopulateRoot();

    // The folder of an item, empty for none (or an item that is not a folder's).
    static std::string GetTreeItemIdList(const QTreeWidgetItem* pItem);
    std::string GetSelectedPath() const;

    // Searches below pStart (null: the whole tree), opening folders on the way. An
    // exact match wins; otherwise letter case is ignored (a folder on a file system
    // that ignores it may be typed in any case). A path that does not exist gives
    // pStart's first child.
    QTreeWidgetItem* FindPath(const std::string& strPath, QTreeWidgetItem* pStart = nullptr);
    // Shortens the path to its nearest existing folder (none left: the home folder),
    // selects that folder's item and returns it; null when it cannot be found.
    // Expects an absolute path: a relative one ends at the home folder.
    QTreeWidgetItem* SelectPath(const std::string& strPath, QTreeWidgetItem* pStart = nullptr);
    // The item of exactly this folder, compared byte for byte, level by level,
    // opening folders on the way; null when the tree does not hold it.
    QTreeWidgetItem* FindIdList(const std::string& strPath, QTreeWidgetItem* pStart = nullptr);

    // Rebuilds the tree and selects the folder selected before (or, when it has
    // gone, its nearest existing parent).
    void RefreshTree();

    // The user's home folder, where the tree goes when there is nothing to select.
    static std::string HomePath();

signals:
    // The selection moved to another folder. The text is for showing; the exact
    // bytes are GetSelectedPath()'s.
    void FolderSelected(QString strPath);

protected:
    bool PopulateItem(QTreeWidgetItem* pItem) override;

private:
    QTreeWidgetItem* Walk(const std::string& strTarget, QTreeWidgetItem* pStart, bool bIgnoreCase);
    void OnSelectionChanged();
    void OnCollapsed(QTreeWidgetItem* pItem);

    std::string m_strLastSelected;
};
