/*
 * Finds a comparison function in a shared library at run time and calls it through a pointer
 * cached for the process. The first LogicalCompareLoaded fills that cache through LoadOnce;
 * IsLogicalCompareAvailable opens and closes a handle of its own and leaves the cache alone.
 */
#include "filelist/logicalloader.h"

#include "sysio/companion.h"

#include <dlfcn.h>

#include <mutex>

namespace
{
constexpr const char* kLibraryName = "libQEV_XP.so";
constexpr const char* kEntryPoint = "QEV_XP_LogicalCompare";

LogicalCompareFunction g_pCompare = nullptr;
std::once_flag g_onceLoad;

void LoadOnce()
{
    // Kept loaded for the rest of the run: the sort calls through g_pCompare.
    const CLogicalLibrary library = OpenLogicalLibrary(ProgramFolder());
    // Without the entry point nothing will call into the library, so its handle is given back.
    if (library.m_pHandle && !library.m_pCompare)
        dlclose(library.m_pHandle);
    g_pCompare = library.m_pCompare;
}
} // namespace

CLogicalLibrary OpenLogicalLibrary(const std::string& strFolder)
{
    CLogicalLibrary library;
    library.m_pHandle = OpenCompanionLibrary(strFolder, kLibraryName);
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
    // The pointer is just compared with null here; after dlclose it must not be called.
    return library.m_pCompare != nullptr;
}

std::optional<int> LogicalCompareLoaded(std::string_view strA, std::string_view strB)
{
    // Concurrent first callers wait here until g_pCompare is set, so reading it needs no lock. A
    // failed load is not tried again.
    std::call_once(g_onceLoad, LoadOnce);
    if (!g_pCompare)
        return std::nullopt;
    return g_pCompare(strA.data(), strA.size(), strB.data(), strB.size());
}
