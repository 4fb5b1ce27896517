// The main window listing entries picked one by one: from the command line (a file
// manager's selection), a second start, or a drop onto the list.
#include "ui/mainwindow/moxtanedlg.h"

#include "ui/filelist/shelllistctrl.h"
#include "ui/foldertree/shelltreectrl.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/dlgcontrols.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace
{

// "/a/b/" and "/a/b" alike: no trailing slash but on the root.
std::string WithoutTrailingSlash(std::string strPath)
{
    while (strPath.size() > 1 && strPath.back() == '/')
        strPath.pop_back();
    return strPath;
}

std::string ParentOf(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    return nSlash == 0 || nSlash == std::string::npos ? "/" : strPath.substr(0, nSlash);
}

std::vector<std::string> DroppedPaths(const QMimeData& data)
{
    std::vector<std::string> vecPaths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            vecPaths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    return vecPaths;
}

} // namespace

void CMoxtaneDlg::ListEntries(const std::vector<std::string>& vecPaths)
{
    std::vector<std::string> vecClean;
    for (const std::string& strPath : vecPaths)
        if (!strPath.empty() && strPath.front() == '/')
            vecClean.push_back(WithoutTrailingSlash(strPath));
    if (vecClean.empty())
        return;
    // The common parent: the longest folder path every entry lies below.
    std::string strRoot = ParentOf(vecClean.front());
    for (const std::string& strPath : vecClean)
        while (strRoot != "/" && strPath.compare(0, strRoot.size() + 1, strRoot + "/") != 0)
            strRoot = ParentOf(strRoot);

    auto pEntries = std::make_shared<COnlyEntries>();
    bool bDeeper = false;
    const size_t nSkip = strRoot == "/" ? 1 : strRoot.size() + 1;
    for (const std::string& strPath : vecClean)
    {
        if (strPath == strRoot)
            continue;
        const std::string strRelative = strPath.substr(nSkip);
        pEntries->m_setEntries.insert(strRelative);
        for (size_t nSlash = strRelative.find('/'); nSlash != std::string::npos;
             nSlash = strRelative.find('/', nSlash + 1))
        {
            pEntries->m_setFolders.insert(strRelative.substr(0, nSlash));
            bDeeper = true;
        }
    }
    if (pEntries->m_setEntries.empty())
        return;
    m_pOnlyEntries = std::move(pEntries);
    m_strEntriesRoot = strRoot;
    // Entries in sub-folders of the parent are reached only through a recursive scan.
    if (bDeeper)
        if (QCheckBox* pRecursive = m_controls.Check(IDC_SEL_RECURSIVE))
            pRecursive->setChecked(true);
    if (SelectedFolder() == strRoot)
    {
        if (m_bInitialised)
            RefreshFileList();
    }
    else
        m_pTree->SelectPath(strRoot);
}

bool CMoxtaneDlg::OnEntriesDrop(QEvent* pEvent)
{
    if (pEvent->type() != QEvent::DragEnter && pEvent->type() != QEvent::DragMove &&
        pEvent->type() != QEvent::Drop)
        return false;
    auto* pDrop = static_cast<QDropEvent*>(pEvent);
    // The list's own row drag has a source in this program; a file manager's has none.
    if (pDrop->source() || !pDrop->mimeData()->hasUrls() ||
        DroppedPaths(*pDrop->mimeData()).empty())
        return false;
    pDrop->setDropAction(Qt::CopyAction);
    pDrop->accept();
    if (pEvent->type() == QEvent::Drop)
        ListEntries(DroppedPaths(*pDrop->mimeData()));
    return true;
}
