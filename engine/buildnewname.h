#pragma once

#include "engine/autodate.h"
#include "engine/byteset.h"
#include "engine/renamecriteria.h"
#include "engine/systemtime.h"

#include <cstdint>
#include <string>
#include <vector>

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
                         const CRegex* pPattern, const std::string& strFolderName, bool bFolder,
                         bool bIgnoreFolderExt);

enum class ENameBuild : uint8_t
{
    Built,
    // The pattern gave no answer within its limit: strOut is the current name, and the
    // row must not be renamed by it.
    MatchLimit,
};

// The criteria as one refresh reads them: the number texts converted, the removal lists
// split, the Replace text lower-cased and the date layout read once, for every name of
// the refresh to use. Refers to criteria, which
// must outlive it.
class CPreparedCriteria
{
public:
    explicit CPreparedCriteria(const CRenameCriteria& criteria);
    const CRenameCriteria& Criteria() const { return *m_pCriteria; }

    struct CCharStep
    {
        CByteFilter m_eraseBefore; // ASCII characters listed before m_strWide
        std::string m_strWide;     // one character of more than one byte
    };

    const CRenameCriteria* m_pCriteria;
    int32_t m_nFirstN;
    int32_t m_nLastN;
    int32_t m_nFrom;
    int32_t m_nTo;
    int32_t m_nInsertPos;
    int32_t m_nNumInsert; // 0 or more
    int32_t m_nDateOffset;
    std::vector<CCharStep> m_vecCharSteps; // "Chars" in their order
    CByteFilter m_eraseBeforeWords;        // ASCII characters after the last wide one
    std::vector<std::string> m_vecWords;   // "Words" without the empty ones
    // What is left to erase after the words: with the ASCII symbols, or without them
    // for a name whose two-byte symbols are removed one by one.
    CByteFilter m_eraseLast;
    CByteFilter m_eraseBeforeSymbols;
    std::string m_strReplaceFind; // lower-cased when Replace ignores case
    CDateLayout m_dateLayout;
};

// The same, from prepared criteria, writing into strOut so that a caller walking many
// rows can reuse one buffer.
ENameBuild BuildNewName(const CPreparedCriteria& criteria, const std::string& strName,
                        const SystemTime& date, const std::string& strNumber,
                        const CRegex* pPattern, const std::string& strFolderName, bool bFolder,
                        bool bIgnoreFolderExt, std::string& strOut);
ENameBuild BuildNewName(const CRenameCriteria& criteria, const std::string& strName,
                        const SystemTime& date, const std::string& strNumber,
                        const CRegex* pPattern, const std::string& strFolderName, bool bFolder,
                        bool bIgnoreFolderExt, std::string& strOut);
