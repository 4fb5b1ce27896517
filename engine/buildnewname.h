#pragma once

#include "engine/renamecriteria.h"
#include "engine/systemtime.h"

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

// The same, writing into strOut so that a caller walking many rows can reuse one buffer.
void BuildNewName(const CRenameCriteria& criteria, const std::string& strName,
                  const SystemTime& date, const std::string& strNumber, const CRegex* pPattern,
                  const std::string& strFolderName, bool bFolder, bool bIgnoreFolderExt,
                  std::string& strOut);
