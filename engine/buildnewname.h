#pragma once

#include "engine/renamecriteria.h"
#include "engine/systemtime.h"

#include <cstdint>
#include <string>

class CRegex;

struct SplitResult
{
    std::string strName;      // N
    std::string strExtension; // E, with its leading dot when not empty
};

SplitResult SplitName(const std::string& strName, bool bFolder, bool bIgnoreFolderExt);

// The new name of one entry. pPattern is the compiled m_strRxMatch, or nullptr when
// it failed to compile.
std::string BuildNewName(const CRenameCriteria& criteria, const std::string& strName,
                         const SystemTime& date, const std::string& strNumber,
                         const CRegex* pPattern, const std::string& strFolderName,
                         bool bFolder, bool bIgnoreFolderExt);

enum class ENameBuild : uint8_t
{
    Built,
    // The pattern gave no answer within its limit: strOut is the current name, and the
    // row must not be renamed by it.
    MatchLimit,
};

// The same, writing into strOut so that a caller walking many rows can reuse one buffer.
ENameBuild BuildNewName(const CRenameCriteria& criteria, const std::string& strName,
                  const SystemTime& date, const std::string& strNumber, const CRegex* pPattern,
                  const std::string& strFolderName, bool bFolder, bool bIgnoreFolderExt,
                  std::string& strOut);
