/*
 * Shows the file system as a tree whose folder items carry absolute paths and get their children
 * when opened. The searches normalise the path they are given, then Walk goes from item to item
 * and opens the folders on the way; the base class calls back PopulateItem to read each one. A new
 * selection, by hand or through SelectPath, ends in OnSelectionChanged, which announces a folder
 * only if it differs from m_strLastSelected. Opening depends on the tree's own signals, so an item
 * expanded while they are blocked gets no children.
 */
#include "ui/foldertree/shelltreectrl.h"

#include "engine/utf8.h"
#include "filelist/mounts.h"
#include "filelist/subfolders.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace
{
// "//a/./b/../c/" becomes "/a/c". Relative text is returned unchanged.
std::string NormalisePath(const std::string& strPath)
{
    if (strPath.empty() || strPath[0] != '/')
        return strPath;
    std::vector<std::string> vecParts;
    size_t nPos = 0;
    while (nPos <= strPath.size())
    {
        size_t nEnd = strPath.find('/', nPos);
        if (nEnd == std::string::npos)
            nEnd = strPath.size();
        const std::string strPart = strPath.substr(nPos, nEnd - nPos);
        if (strPart == "..")
        {
            // Works on the text alone: "/a/link/.." gives "/a", wherever the link leads. At the
            // root there is nothing to drop, so "/../x" gives "/x".
            if (!vecParts.empty())
                vecParts.pop_back();
        }
        else if (!strPart.empty() && strPart != ".")
            vecParts.push_back(strPart);
        nPos = nEnd + 1;
    }
    std::string strOut;
    for (const std::string& strPart : vecParts)
        strOut += "/" + strPart;
    return strOut.empty() ? "/" : strOut;
}

// stat follows links, so a link to a folder counts as a folder. Relative text is refused, as it
// would be looked up from the process's working directory.
bool IsDirectory(const std::string& strPath)
{
    struct stat st;
    return !strPath.empty() && strPath[0] == '/' && stat(strPath.c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

bool Exists(const std::string& strPath)
{
    struct stat st;
    return !strPath.empty() && strPath[0] == '/' && stat(strPath.c_str(), &st) == 0;
}

// Draws an arrow box in the lower left corner of each size. The coordinates are those of a
// 16-pixel icon, scaled by s: at 32 pixels s is 2, so the box starts at (1, 17) and is 14 wide.
// Only normal pixmaps are taken, so links do not get the open-folder picture.
QIcon WithLinkArrow(const QIcon& icon)
{
    QIcon result;
    for (int nSize : {16, 22, 32})
    {
        QPixmap pixmap = icon.pixmap(nSize, nSize);
        if (pixmap.isNull())
            continue;
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal s = nSize / 16.0;
        painter.setPen(QPen(Qt::black, 1.0 * s));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(0.5 * s, 8.5 * s, 7 * s, 7 * s));
        painter.drawLine(QPointF(2 * s, 14 * s), QPointF(6 * s, 10 * s));
        painter.drawLine(QPointF(6 * s, 10 * s), QPointF(3.5 * s, 10 * s));
        painter.drawLine(QPointF(6 * s, 10 * s), QPointF(6 * s, 12.5 * s));
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

struct CTreeIcons
{
    QIcon m_iconRoot, m_iconFolder, m_iconLink, m_iconRemovable, m_iconNetwork;
};

// Built once, from the style passed to the first call; later calls return the same set whatever
// style they pass.
const CTreeIcons& TreeIcons(const QStyle* pStyle)
{
    static const CTreeIcons icons = [pStyle]
    {
        CTreeIcons i;
        i.m_iconFolder =
            QIcon::fromTheme(QStringLiteral("folder"), pStyle->standardIcon(QStyle::SP_DirIcon));
        // The open folder shows on the selected item.
        const QIcon iconOpen = QIcon::fromTheme(QStringLiteral("folder-open"),
                                                pStyle->standardIcon(QStyle::SP_DirOpenIcon));
        for (int nSize : {16, 22, 32})
            i.m_iconFolder.addPixmap(iconOpen.pixmap(nSize, nSize), QIcon::Selected);
        i.m_iconLink = WithLinkArrow(i.m_iconFolder);
        i.m_iconRoot = QIcon::fromTheme(QStringLiteral("drive-harddisk"),
                                        pStyle->standardIcon(QStyle::SP_DriveHDIcon));
        i.m_iconRemovable = QIcon::fromTheme(QStringLiteral("drive-removable-media"),
                                             pStyle->standardIcon(QStyle::SP_DriveCDIcon));
        i.m_iconNetwork = QIcon::fromTheme(QStringLiteral("folder-remote"),
                                           pStyle->standardIcon(QStyle::SP_DriveNetIcon));
        return i;
    }();
    return icons;
}

// Finds the item after pItem's whole subtree: its next sibling, or else that of the nearest
// ancestor that has one. The climb ends at pStart, so a search stays within the part it was given.
// A top-level item has a null parent(), hence the step to the invisible root.
QTreeWidgetItem* NextItem(QTreeWidgetItem* pItem, QTreeWidgetItem* pStart)
{
    while (pItem && pItem != pStart)
    {
        QTreeWidgetItem* pParent =
            pItem->parent() ? pItem->parent() : pItem->treeWidget()->invisibleRootItem();
        const int nIndex = pParent->indexOfChild(pItem);
        if (nIndex + 1 < pParent->childCount())
            return pParent->child(nIndex + 1);
        pItem = pParent;
    }
    return nullptr;
}

// Whether a child of pItem is strWanted or lies above it.
bool HasChildOnWay(const QTreeWidgetItem* pItem, const std::string& strWanted, bool bIgnoreCase)
{
    // strWanted must be in lower case already when bIgnoreCase is set; only the children's paths
    // are lowered here.
    for (int i = 0; i < pItem->childCount(); ++i)
    {
        const std::string strPath = CShellTreeCtrl::GetTreeItemIdList(pItem->child(i));
        if (!strPath.empty() && IsUnder(strWanted, bIgnoreCase ? LowerText(strPath) : strPath))
            return true;
    }
    return false;
}

// The climb starts at the parent, so an item is not below itself, and a null item is below
// nothing.
bool IsBelow(const QTreeWidgetItem* pItem, const QTreeWidgetItem* pAncestor)
{
    for (const QTreeWidgetItem* p = pItem ? pItem->parent() : nullptr; p; p = p->parent())
        if (p == pAncestor)
            return true;
    return false;
}
} // namespace

CShellTreeCtrl::CShellTreeCtrl(QWidget* pParent) : CLoadingTreeCtrl(pParent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true); // keeps folders with many sub-folders quick to lay out
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    // Deep folders scroll sideways rather than lose their names.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CShellTreeCtrl::OnSelectionChanged);
    connect(this, &QTreeWidget::itemCollapsed, this, &CShellTreeCtrl::OnCollapsed);
}

void CShellTreeCtrl::PopulateRoot()
{
    auto* pRoot = new CShellTreeItem("/");
    pRoot->setText(0, QStringLiteral("/"));
    pRoot->setIcon(0, TreeIcons(style()).m_iconRoot);
    pRoot->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    addTopLevelItem(pRoot);
    // The item has to be in the tree by now: the view keeps the expanded state, and its signal
    // loads the children.
    OpenItem(pRoot);
}

std::string CShellTreeCtrl::GetTreeItemIdList(const QTreeWidgetItem* pItem)
{
    // The type check makes the cast below valid. The loading placeholder and the invisible root
    // are plain items and give an empty path.
    if (!pItem || pItem->type() != CShellTreeItem::kType)
        return std::string();
    return static_cast<const CShellTreeItem*>(pItem)->Path();
}

std::string CShellTreeCtrl::GetSelectedPath() const
{
    const QList<QTreeWidgetItem*> listSelected = selectedItems();
    return listSelected.isEmpty() ? std::string() : GetTreeItemIdList(listSelected.first());
}

std::string CShellTreeCtrl::HomePath()
{
    if (const char* pszHome = getenv("HOME"); pszHome && pszHome[0] == '/')
        return NormalisePath(pszHome);
    if (const passwd* pPassword = getpwuid(getuid()); pPassword && pPassword->pw_dir)
        return NormalisePath(pPassword->pw_dir);
    return "/";
}

bool CShellTreeCtrl::PopulateItem(QTreeWidgetItem* pItem)
{
    const std::string strPath = GetTreeItemIdList(pItem);
    if (strPath.empty())
        return true;
    const CMountTable mounts = CMountTable::Current();
    std::vector<CSubFolder> vecFolders;
    ListSubFolders(strPath, mounts, vecFolders);

    const CTreeIcons& icons = TreeIcons(style());
    const QBrush brushHidden = palette().brush(QPalette::Disabled, QPalette::Text);
    QList<QTreeWidgetItem*> listItems;
    listItems.reserve(static_cast<qsizetype>(vecFolders.size()));
    // The root already ends in a slash; adding another would give "//usr", which no normalised
    // path equals.
    const std::string strPrefix = strPath == "/" ? "/" : strPath + "/";
    for (const CSubFolder& sub : vecFolders)
    {
        // The path keeps the raw bytes of the name and only the label is converted, so a name that
        // is not valid UTF-8 still leads to its folder.
        auto* pChild = new CShellTreeItem(strPrefix + sub.m_strName);
        pChild->setText(0, QString::fromUtf8(sub.m_strName));
        switch (sub.m_mountKind)
        {
        case EMountKind::Removable: pChild->setIcon(0, icons.m_iconRemovable); break;
        case EMountKind::Network: pChild->setIcon(0, icons.m_iconNetwork); break;
        case EMountKind::Fixed:
            pChild->setIcon(0, sub.m_bLink ? icons.m_iconLink : icons.m_iconFolder);
            break;
        }
        if (sub.m_bHidden)
            pChild->setForeground(0, brushHidden);
        pChild->setChildIndicatorPolicy(sub.m_bHasSubFolders ? QTreeWidgetItem::ShowIndicator
                                                             : QTreeWidgetItem::DontShowIndicator);
        listItems.append(pChild);
    }
    pItem->addChildren(listItems);
    // A share or a medium that lists nothing now may list something later.
    return mounts.KindOf(strPath) == EMountKind::Fixed;
}

// Opens only folders that lie above the target and skips the others with all that is below them.
// For "/usr/lib" it opens "/", passes "/bin", opens "/usr" and returns the child "/usr/lib".
// pStart itself is not tested. strTarget must be normalised, since it is compared with the items'
// paths as text.
QTreeWidgetItem* CShellTreeCtrl::Walk(const std::string& strTarget, QTreeWidgetItem* pStart,
                                      bool bIgnoreCase)
{
    const std::string strWanted = bIgnoreCase ? LowerText(strTarget) : strTarget;
    QTreeWidgetItem* pItem = pStart->child(0);
    while (pItem)
    {
        const std::string strPath = GetTreeItemIdList(pItem);
        const std::string strKey = bIgnoreCase ? LowerText(strPath) : strPath;
        if (!strPath.empty())
        {
            if (strKey == strWanted)
                return pItem;
            if (!IsUnder(strWanted, strKey))
            {
                pItem = NextItem(pItem, pStart);
                continue;
            }
        }
        // Opened before, the item may lack a folder made since: list it again.
        if (pItem->isExpanded() && !strPath.empty() &&
            !HasChildOnWay(pItem, strWanted, bIgnoreCase))
            ReloadItem(pItem);
        // A dead end does not stop the search: when case is ignored, "/DATA" may lack the target
        // while "/data" beside it holds it.
        pItem = OpenItem(pItem) ? pItem->child(0) : NextItem(pItem, pStart);
    }
    return nullptr;
}

QTreeWidgetItem* CShellTreeCtrl::FindPath(const std::string& strPath, QTreeWidgetItem* pStart)
{
    if (!pStart)
        pStart = invisibleRootItem();
    const std::string strTarget = NormalisePath(strPath);
    // Tested before the walk, so a path that does not exist opens no folders.
    if (!Exists(strTarget))
        return pStart->child(0);
    if (QTreeWidgetItem* pItem = Walk(strTarget, pStart, false))
        return pItem;
    // Comes second, so that "/Data" is not taken for "/data" when the tree holds both.
    return Walk(strTarget, pStart, true);
}

QTreeWidgetItem* CShellTreeCtrl::SelectPath(const std::string& strPath, QTreeWidgetItem* pStart)
{
    std::string strFolder = NormalisePath(strPath);
    // Cuts one level at a time: with only "/a" left, "/a/b/c" becomes "/a/b", then "/a". The first
    // slash is kept, so "/gone" becomes "/" and not empty text. The test for "/" keeps the loop
    // finite, as that path cannot get shorter.
    while (!IsDirectory(strFolder))
    {
        const size_t nSlash = strFolder.rfind('/');
        if (nSlash == std::string::npos || strFolder == "/")
        {
            strFolder = HomePath();
            break;
        }
        strFolder.resize(nSlash == 0 ? 1 : nSlash);
    }
    QTreeWidgetItem* pItem = FindPath(strFolder, pStart);
    if (pItem)
    {
        setCurrentItem(pItem);
        scrollToItem(pItem);
    }
    return pItem;
}

QTreeWidgetItem* CShellTreeCtrl::FindIdList(const std::string& strPath, QTreeWidgetItem* pStart)
{
    return Walk(NormalisePath(strPath), pStart ? pStart : invisibleRootItem(), false);
}

void CShellTreeCtrl::RefreshTree()
{
    const std::string strSelected = GetSelectedPath();
    const bool bUpdates = updatesEnabled();
    setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(this); // the list keeps showing its folder until the end
        clear();
    }
    // The signals must be on again here, because the root's children are loaded through
    // itemExpanded.
    PopulateRoot();
    // Forgotten, so that selecting the same folder again still emits FolderSelected.
    m_strLastSelected.clear();
    SelectPath(strSelected.empty() ? HomePath() : strSelected);
    setUpdatesEnabled(bUpdates);
}

void CShellTreeCtrl::OnSelectionChanged()
{
    const std::string strPath = GetSelectedPath();
    if (strPath.empty() || strPath == m_strLastSelected)
        return;
    // Stored before the signal goes out, so a slot that changes the selection in turn is compared
    // with the current folder.
    m_strLastSelected = strPath;
    emit FolderSelected(QString::fromUtf8(strPath));
}

void CShellTreeCtrl::OnCollapsed(QTreeWidgetItem* pItem)
{
    // As in other folder trees, closing a folder above the selection selects it, so
    // the selection is never hidden nor lost when the folder is listed again.
    if (IsBelow(currentItem(), pItem))
        setCurrentItem(pItem);
}
