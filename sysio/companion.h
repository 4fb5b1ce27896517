#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <string>

// The folder of the running program; empty when /proc does not tell.
inline std::string ProgramFolder()
{
    std::string strPath(4096, '\0');
    const ssize_t nLength = readlink("/proc/self/exe", strPath.data(), strPath.size());
    if (nLength <= 0 || static_cast<size_t>(nLength) >= strPath.size())
        return std::string();
    strPath.resize(static_cast<size_t>(nLength));
    const size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
}

// Opens one of the program's own libraries from strFolder or strFolder/../lib/moxtane,
// else by the loader's default search; nullptr when none loads (dlerror() says why).
inline void* OpenCompanionLibrary(const std::string& strFolder, const char* pszName)
{
    // Beside the program in the build folder; in lib/moxtane next to bin/ once installed.
    if (!strFolder.empty())
        for (const char* pszBeside : {"/", "/../lib/moxtane/"})
            if (void* pHandle =
                    dlopen((strFolder + pszBeside + pszName).c_str(), RTLD_NOW | RTLD_LOCAL))
                return pHandle;
    return dlopen(pszName, RTLD_NOW | RTLD_LOCAL);
}
