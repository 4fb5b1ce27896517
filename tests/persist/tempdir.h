/*
 * Writes and reads whole files for the persistence tests: a failed write aborts the program, while
 * a failed read returns the marker text.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persist/ini.h"
#include "tests/common/tempdir.h"

inline void PutFile(const std::string& strFile, const std::string& strBytes)
{
    std::string strError;
    if (!WriteFileAtomic(strFile, strBytes, &strError))
        std::abort();
}

inline std::string GetFile(const std::string& strFile)
{
    return ReadFileBytes(strFile, nullptr, nullptr).value_or("<unreadable>");
}
