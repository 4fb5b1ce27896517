#include "filelist/logicalloader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

namespace
{
constexpr const char* kLibraryName = "libQEV_XP.so";
constexpr const char* kEntryPoint = "QEV_XP_LogicalCompare";

std::string ProgramFolder()
{
    std::string strPath(4096, '\0');
    const ssize_t nLength = readlink("/proc/self/exe", strPath.data(), strPath.size());
    if (nLength <= 0 || static_cast<size_t>(nLength) >= strPath.size())
        return std::string();
    strPath.resize(static_cast<size_t>(nLength));
    const size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
}

LogicalCompareFunction g_pCompare = nullptr;
std::once_flag g_onceLoad;

void LoadOnce()
{
    // Kept loaded for the rest of the run: the sort calls through g_pCompare.
    const CLogicalLibrary library = OpenLogicalLibrary(ProgramFolder());
    if (library.m_pHandle && !library.m_pCompare)
        dlclose(library.m_pHandle);
    g_pCompare = library.m_pCompare;
}
} // namespace

CLogicalLibrary OpenLogicalLibrary(const std::string& strFolder)
{
    CLogicalLibrary library;
    // Beside the program in the build folder; in lib/moxtane next to bin/ once installed.
    if (!strFolder.empty())
        for (const char* pszBeside : {"/", "/../lib/moxtane/"})
        {
            library.m_pHandle =
                dlopen((strFolder + pszBeside + kLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
            if (library.m_pHandle)
                break;
        }
    if (!library.m_pHandle)
        library.m_pHandle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library.m_pHandle)
        library.m_pCompare =
            reinterpret_cast<LogicalCompareFunction>(dlsym(library.m_pHandle, kEntryPoint));
    return library;
}

bool IsLogicalCompareAvailable()
{
    const CLogicalLibrary library = OpenLogicalLibrary(ProgramFolder());
    if (library.m_pHandle)
        dlclose(library.m_pHandle);
    return library.m_pCompare != nullptr;
}

std::optional<int> LogicalCompareLoaded(std::string_view strA, std::string_view strB)
{
    std::call_once(g_onceLoad, LoadOnce);
    if (!g_pCompare)
        return std::nullopt;
    return g_pCompare(strA.data(), strA.size(), strB.data(), strB.size());
}
