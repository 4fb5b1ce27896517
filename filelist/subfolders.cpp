#include "filelist/subfolders.h"

#include "engine/utf8.h"
#include "filelist/logicalloader.h"
#include "filelist/shell.h"

#include <algorithm>
#include <unordered_map>

namespace
{
// Mounts whose point is a direct child of strPath, by the child's name.
std::unordered_map<std::string, EMountKind> ChildMounts(const std::string& strPath,
                                                        const CMountTable& mounts)
{
    std::unordered_map<std::string, EMountKind> mapKinds;
    const std::string strPrefix = strPath == "/" ? "/" : strPath + "/";
    for (const CMountPoint& mount : mounts.Mounts())
    {
        const std::string& strPoint = mount.m_strPath;
        if (strPoint.size() > strPrefix.size() &&
            strPoint.compare(0, strPrefix.size(), strPrefix) == 0 &&
            strPoint.find('/', strPrefix.size()) == std::string::npos)
            mapKinds[strPoint.substr(strPrefix.size())] =
                mount.m_kind; // the last one mounted shows
    }
    return mapKinds;
}
} // namespace

bool ListSubFolders(const std::string& strPath, const CMountTable& mounts,
                    std::vector<CSubFolder>& vecFolders)
{
    vecFolders.clear();
    CShellFolder folder;
    // Links are enumerated as non-folders; the ones that point to a folder are kept.
    if (!folder.Open(strPath, SHELL_FOLDERS | SHELL_NONFOLDERS | SHELL_INCLUDEHIDDEN))
        return false;
    const bool bSlow = mounts.KindOf(folder.Path()) != EMountKind::Fixed;
    const auto mapMounts = ChildMounts(folder.Path(), mounts);
    CShellItem item;
    while (folder.Next(item))
    {
        if (!item.m_bFolder && !item.m_bSymlink)
            continue;
        CSubFolder sub;
        sub.m_bLink = item.m_bSymlink;
        sub.m_bHidden = item.m_bHidden;
        const auto it = mapMounts.find(item.m_strName);
        if (it != mapMounts.end())
            sub.m_mountKind = it->second;
        // A share or a medium is not asked anything: an unreachable server would hold
        // the listing.
        if (!sub.m_bLink && (bSlow || sub.m_mountKind != EMountKind::Fixed))
            sub.m_bHasSubFolders = true;
        else
        {
            uint64_t nLinks = 0;
            if (!folder.ReadFolderLinks(item.m_strName, sub.m_bLink, nLinks))
                continue; // a link to something else, or gone since the read
            // A count of exactly 2 is "." and the entry in the parent: no sub-folder.
            sub.m_bHasSubFolders = nLinks != 2;
        }
        sub.m_strName = std::move(item.m_strName);
        vecFolders.push_back(std::move(sub));
    }
    SortSubFolders(vecFolders);
    return true;
}

void SortSubFolders(std::vector<CSubFolder>& vecFolders)
{
    const bool bLogical = LogicalCompareLoaded("", "").has_value();
    std::sort(vecFolders.begin(), vecFolders.end(),
              [bLogical](const CSubFolder& a, const CSubFolder& b)
              {
                  int nOrder = 0;
                  if (bLogical)
                      nOrder = *LogicalCompareLoaded(a.m_strName, b.m_strName);
                  if (nOrder == 0)
                      nOrder = CompareNoCase(a.m_strName, b.m_strName);
                  return nOrder != 0 ? nOrder < 0 : a.m_strName < b.m_strName;
              });
}
