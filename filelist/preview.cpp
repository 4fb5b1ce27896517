/*
 * Computes the new name of each selected row and judges whether the target file system can hold
 * it. CPreviewPass gathers what the rows share, such as the compiled pattern and the parsed
 * numbering, and Compute then builds the names and hands them to a sink. ComputePreview runs one
 * whole pass and by default stores the names in the records through StoreNewName. SetTags and
 * NumberPerFolder change members that Compute reads, so they must be finished before it starts.
 */
#include "filelist/preview.h"

#include "engine/autodate.h"

#include "engine/buildnewname.h"
#include "engine/criteriafields.h"
#include "engine/namerules.h"
#include "engine/numbering.h"
#include "engine/regex.h"
#include "engine/usertext.h"

#include <ctime>
#include <memory>
#include <optional>
#include <unordered_map>

bool IsInvalidName(const std::string& strNewName, ENameRules rules)
{
    return !IsNameAllowed(strNewName, rules);
}

bool IsInvalidNewName(const CFileItem& item, const std::string& strNewName)
{
    // A row without a folder record is judged by the Posix rules.
    const ENameRules rules = item.m_pFolder ? item.m_pFolder->m_eNameRules : ENameRules::Posix;
    return strNewName != item.m_strName && IsInvalidName(strNewName, rules);
}

std::string MatchLimitMessage(size_t nNames)
{
    // Two sources, not one with a count: English says "1 name" without a translator.
    if (nNames == 1)
        return UserText("MatchLimitMessage",
                        "The regular expression took too long on %n name: they keep their names "
                        "and are marked invalid. Try a simpler pattern.",
                        nullptr, 1);
    const int nCount = static_cast<int>(nNames);
    return UserText("MatchLimitMessage",
                    "The regular expression took too long on %n names: they keep their names and "
                    "are marked invalid. Try a simpler pattern.",
                    nullptr, nCount);
}

SystemTime SystemClockNow(bool bUtc)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    // Nanoseconds divided by 1000000 give 0 to 999, which fits the 16-bit field.
    return SystemTimeFromUnix(now.tv_sec, bUtc, static_cast<uint16_t>(now.tv_nsec / 1000000));
}

SystemTime PickRowDate(const CRenameCriteria& criteria, const CFileItem& item,
                       const PreviewClock& clock)
{
    // Just the last two cases call the clock; the others copy a date the record already holds.
    switch (criteria.m_nDateType)
    {
    case kDateCreation: return item.m_timeCreated;
    case kDateModified: return item.m_timeModified;
    case kDateAccessed: return item.m_timeAccessed;
    case kDateTaken: return item.m_timeTaken;
    case kDateCurrent: return clock(false);
    default: return clock(true);
    }
}

void StoreNewName(CFileItem& item, std::string strNewName)
{
    // Judged in a statement of its own: inside the call below, the move could empty strNewName
    // before the check reads it.
    const bool bInvalid = IsInvalidNewName(item, strNewName);
    StoreNewName(item, std::move(strNewName), bInvalid);
}

void StoreNewName(CFileItem& item, std::string strNewName, bool bInvalid)
{
    item.m_bInvalid = bInvalid ? 1 : 0;
    item.m_nTargetStatus = 0; // belongs to the name it was computed for
    // The byte length is read before the move on the next line takes the text away.
    item.m_nNewNameLength = static_cast<int32_t>(strNewName.size());
    item.m_strNewName = std::move(strNewName);
}

// Members are initialised in the order the class declares them, and several depend on it:
// m_prepared reads the copied m_criteria, Compile writes into m_patternError, and
// m_bPatternInvalid and m_eCopyRules look at the members set just before them. Moving a
// declaration can therefore break this. An empty pattern does not count as invalid.
CPreviewPass::CPreviewPass(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                           PreviewClock clock)
    : m_criteria(criteria), m_prepared(m_criteria), m_bIgnoreFolderExt(bIgnoreFolderExt),
      m_clock(std::move(clock)),
      m_pPattern(CRegex::Compile(criteria.m_strRxMatch, &m_patternError)),
      m_bPatternInvalid(!m_pPattern && !criteria.m_strRxMatch.empty()),
      m_nStart(ToNumber(criteria.m_strNumStart)), m_nIncr(ToNumber(criteria.m_strNumIncr)),
      m_nPad(ToNumber(criteria.m_strNumPad)), m_nBase(NumberBaseFromIndex(criteria.m_nNumBase)),
      m_bCopy(!criteria.m_strNewLocation.empty()),
      m_eCopyRules(m_bCopy ? NameRulesOfFolder(criteria.m_strNewLocation) : ENameRules::Posix),
      m_bTags(!UsedTagTokens(criteria).empty())
{
}

void CPreviewPass::SetTags(RowTagLookup lookup, MissingTagSink missing)
{
    m_tagLookup = std::move(lookup);
    m_missingTags = std::move(missing);
}

CPreviewPass::~CPreviewPass() = default;

void CPreviewPass::NumberPerFolder(std::span<const CFileItem* const> selection)
{
    // An empty index makes Compute number by position in the selection, so clearing it first also
    // undoes an earlier call.
    m_vecFolderIndex.clear();
    if (!m_criteria.m_bNumPerFolder || !m_criteria.m_bRecursive ||
        m_criteria.m_nNumMode == kNumNone)
        return;
    m_vecFolderIndex.resize(selection.size());
    // A folder's counter starts at 0 when first looked up: rows from folders A, A, B, A get 0, 1,
    // 0, 2. The key is the address of the folder record, so rows share a counter when they share
    // that record, and rows without one share a counter too.
    std::unordered_map<const CFolderRef*, int64_t> mapNext;
    for (size_t i = 0; i < selection.size(); ++i)
        m_vecFolderIndex[i] = mapNext[selection[i]->m_pFolder.get()]++;
}

CPreviewCounts CPreviewPass::Compute(std::span<const CFileItem* const> rows, size_t nFirst,
                                     const NewNameSink& sink) const
{
    CPreviewCounts counts;
    std::string strNumber;
    // Neither is read by a name the panels leave without them; the "Current" date would
    // cost a clock read and a local-time conversion per row.
    const bool bNumber = m_criteria.m_nNumMode != kNumNone;
    const bool bDate =
        m_criteria.m_nDateMode == kPlacePrefix || m_criteria.m_nDateMode == kPlaceSuffix;
    // With tokens, one copy of the criteria per walk whose token fields each row rewrites;
    // what the preparation reads holds no tokens, so it is made once too.
    std::optional<CRenameCriteria> expanded;
    // Declared after expanded because it is built from it, and destroyed before it. Both are
    // locals, not members, so that parallel calls each rewrite their own copy.
    std::optional<CPreparedCriteria> prepared;
    std::vector<std::string> vecMissing;
    if (m_bTags)
    {
        expanded.emplace(m_criteria);
        prepared.emplace(*expanded);
    }
    for (size_t k = 0; k < rows.size(); ++k)
    {
        const CFileItem& item = *rows[k];
        // The index is the row's place in the whole selection, not in rows. With start 10,
        // increment 5 and nFirst 100, the row at k = 2 gets 10 + 102 x 5 = 520, just as in a
        // single walk. With numbering off strNumber stays empty.
        if (bNumber)
            NumberToText(NumberAt(m_nStart, m_nIncr,
                                  m_vecFolderIndex.empty() ? static_cast<int64_t>(nFirst + k)
                                                           : m_vecFolderIndex[nFirst + k]),
                         m_nBase, m_nPad, strNumber);
        std::string strNewName;
        if (m_bTags)
        {
            // The token fields of this walk's own copy of the criteria take the row's values.
            vecMissing.clear();
            // Without a lookup function an empty TagLookup is passed. m_criteria remains the
            // untouched source, so one row's values do not carry over to the next.
            ExpandCriteriaTagsInto(m_criteria, m_tagLookup ? m_tagLookup(item) : TagLookup(),
                                   *expanded, &vecMissing);
            if (!vecMissing.empty() && m_missingTags)
            {
                std::string strMissing;
                for (const std::string& strTag : vecMissing)
                    strMissing.append(strMissing.empty() ? "" : ", ").append(strTag);
                m_missingTags(nFirst + k, std::move(strMissing));
            }
        }
        // The name is built from m_strName, not from an earlier new name, so repeated refreshes do
        // not pile up changes. The pattern pointer is null when the pattern did not compile.
        const ENameBuild build =
            BuildNewName(prepared ? *prepared : m_prepared, item.m_strName,
                         bDate ? PickRowDate(m_criteria, item, m_clock) : SystemTime {}, strNumber,
                         m_pPattern.get(), item.FolderName(), item.m_bFolder != 0,
                         m_bIgnoreFolderExt, strNewName);
        // A row that hit the limit is marked invalid without asking the name rules: it keeps its
        // name, and IsInvalidNewName would let an unchanged name pass. A copy gets no such
        // exemption, since even an unchanged name must be allowed in the New Location.
        bool bInvalid = build == ENameBuild::MatchLimit;
        if (bInvalid)
            ++counts.m_nMatchLimitNames;
        else if (m_bCopy)
            bInvalid = IsInvalidName(strNewName, m_eCopyRules);
        else
            bInvalid = IsInvalidNewName(item, strNewName);
        counts.m_nInvalidNames += bInvalid;
        sink(k, std::move(strNewName), bInvalid);
    }
    return counts;
}

CPreviewResult ComputePreview(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                              std::span<CFileItem* const> rows, const NewNameSink& sink,
                              const PreviewClock& clock)
{
    CPreviewPass pass(criteria, bIgnoreFolderExt, clock);
    CPreviewResult result;
    result.m_bPatternInvalid = pass.PatternInvalid();
    result.m_strPatternError = pass.PatternError();
    result.m_nPatternErrorOffset = pass.PatternErrorOffset();
    const std::span<const CFileItem* const> readOnly(rows.data(), rows.size());
    // The rows are the complete selection here, so the folder counters cover them all and Compute
    // starts at 0. No tag lookup is set on this pass.
    pass.NumberPerFolder(readOnly);
    // The default sink writes to the records while the walk is still reading them. That works
    // because it changes just the new name, its length and the two status fields, none of which
    // Compute reads.
    const CPreviewCounts counts = pass.Compute(
        readOnly, 0,
        sink ? sink
             : [&rows](size_t nIndex, std::string&& strNewName, bool bInvalid)
            { StoreNewName(*rows[nIndex], std::move(strNewName), bInvalid); });
    result.m_nInvalidNames = counts.m_nInvalidNames;
    result.m_nMatchLimitNames = counts.m_nMatchLimitNames;
    return result;
}
