/*
 * Tests the joined text first, then each argument on its own; a single failure rejects the whole
 * list.
 */
#include "app/entryarguments.h"

#include <sys/stat.h>

namespace
{
bool Exists(const std::string& strPath)
{
    struct stat info
    {
    };
    // lstat does not follow links, so a link whose target is gone still counts.
    return lstat(strPath.c_str(), &info) == 0;
}

std::string Absolute(const std::string& strArg, const std::string& strCwd)
{
    if (!strArg.empty() && strArg.front() == '/')
        return strArg;
    // "a" in "/tmp" becomes "/tmp/a", in "/" it becomes "/a".
    return strCwd + (strCwd.empty() || strCwd.back() != '/' ? "/" : "") + strArg;
}
} // namespace

std::vector<std::string> EntryArguments(const std::vector<std::string>& vecArgs,
                                        const std::string& strCwd)
{
    if (vecArgs.size() < 2)
        return {};
    std::string strJoined;
    for (const std::string& strArg : vecArgs)
        strJoined += (strJoined.empty() ? "" : " ") + strArg;
    if (Exists(Absolute(strJoined, strCwd)))
        return {};
    std::vector<std::string> vecPaths;
    for (const std::string& strArg : vecArgs)
    {
        // Made absolute, an empty argument would name the working folder itself and pass the test.
        if (strArg.empty())
            return {};
        std::string strPath = Absolute(strArg, strCwd);
        if (!Exists(strPath))
            return {};
        vecPaths.push_back(std::move(strPath));
    }
    return vecPaths;
}
