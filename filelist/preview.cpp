#include "filelist/preview.h"

#include "engine/autodate.h"

#include "engine/buildnewname.h"
#include "engine/numbering.h"
#include "engine/regex.h"

#include <ctime>
#include <memory>

bool IsInvalidName(const std::string& strName)
{
    return strName.find_first_of("\\/:*?\"<>|") != std::string::npos;
}

SystemTime SystemClockNow(bool bUtc)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return SystemTimeFromUnix(now.tv_sec, bUtc, static_cast<uint16_t>(now.tv_nsec / 1000000));
}

SystemTime PickRowDate(const CRenameCriteria& criteria, const CFileItem& item,
                       const PreviewClock& clock)
{
    switch (criteria.m_nDateType)
    {
    case 0: return item.m_timeCreated;
    case 1: return item.m_timeModified;
    case 2: return item.m_timeAccessed;
    case 3: return item.m_timeTaken;
    case 4: return clock(false);
    default: return clock(true);
    }
}

void StoreNewName(CFileItem& item, std::string strNewName)
{
    item.m_bInvalid = IsInvalidName(strNewName) ? 1 : 0;
    item.m_nNewNameLength = static_cast<int32_t>(strNewName.size());
    item.m_strNewName = std::move(strNewName);
}

CPreviewPass::CPreviewPass(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                           PreviewClock clock)
    : m_criteria(criteria)
    , m_bIgnoreFolderExt(bIgnoreFolderExt)
    , m_clock(std::move(clock))
    , m_pPattern(CRegex::Compile(criteria.m_strRxMatch))
    , m_bPatternInvalid(!m_pPattern && !criteria.m_strRxMatch.empty())
    , m_nStart(ToNumber(criteria.m_strNumStart))
    , m_nIncr(ToNumber(criteria.m_strNumIncr))
    , m_nPad(ToNumber(criteria.m_strNumPad))
    , m_nBase(NumberBaseFromIndex(criteria.m_nNumBase))
{
}

CPreviewPass::~CPreviewPass() = default;

size_t CPreviewPass::Compute(std::span<const CFileItem* const> rows, size_t nFirst,
                             const NewNameSink& sink) const
{
    size_t nInvalid = 0;
    std::string strNumber;
    for (size_t k = 0; k < rows.size(); ++k)
    {
        const CFileItem& item = *rows[k];
        NumberToText(NumberAt(m_nStart, m_nIncr, static_cast<int64_t>(nFirst + k)), m_nBase, m_nPad,
                     strNumber);
        std::string strNewName = BuildNewName(
            m_criteria, item.m_strName, PickRowDate(m_criteria, item, m_clock), strNumber,
            m_pPattern.get(), item.FolderName(), item.m_bFolder != 0, m_bIgnoreFolderExt);
        if (IsInvalidName(strNewName))
            ++nInvalid;
        sink(k, std::move(strNewName));
    }
    return nInvalid;
}

CPreviewResult ComputePreview(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                              std::span<CFileItem* const> rows, const NewNameSink& sink,
                              const PreviewClock& clock)
{
    const CPreviewPass pass(criteria, bIgnoreFolderExt, clock);
    CPreviewResult result;
    result.m_bPatternInvalid = pass.PatternInvalid();
    const std::span<const CFileItem* const> readOnly(rows.data(), rows.size());
    result.m_nInvalidNames =
        pass.Compute(readOnly, 0, sink ? sink : [&rows](size_t nIndex, std::string&& strNewName) {
            StoreNewName(*rows[nIndex], std::move(strNewName));
        });
    return result;
}
