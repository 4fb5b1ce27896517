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

CPreviewResult ComputePreview(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                              std::span<CFileItem* const> rows, const NewNameSink& sink,
                              const PreviewClock& clock)
{
    CPreviewResult result;
    const int32_t nIncr = ToNumber(criteria.m_strNumIncr);
    const std::unique_ptr<CRegex> pPattern = CRegex::Compile(criteria.m_strRxMatch);
    result.m_bPatternInvalid = !pPattern && !criteria.m_strRxMatch.empty();
    if (rows.empty())
        return result;

    const int32_t nStart = ToNumber(criteria.m_strNumStart);
    const int nBase = NumberBaseFromIndex(criteria.m_nNumBase);
    const int32_t nPad = ToNumber(criteria.m_strNumPad);
    std::string strNumber;
    for (size_t k = 0; k < rows.size(); ++k)
    {
        CFileItem& item = *rows[k];
        NumberToText(NumberAt(nStart, nIncr, static_cast<int64_t>(k)), nBase, nPad, strNumber);
        std::string strNewName =
            BuildNewName(criteria, item.m_strName, PickRowDate(criteria, item, clock), strNumber,
                         pPattern.get(), item.FolderName(), item.m_bFolder != 0, bIgnoreFolderExt);
        if (IsInvalidName(strNewName))
            ++result.m_nInvalidNames;
        if (sink)
            sink(k, std::move(strNewName));
        else
            StoreNewName(item, std::move(strNewName));
    }
    return result;
}
