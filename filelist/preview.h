#pragma once

#include "engine/buildnewname.h"
#include "engine/regex.h"
#include "engine/renamecriteria.h"
#include "engine/systemtime.h"
#include "engine/tagtokens.h"
#include "filelist/fileitem.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// True when a file system with these rules cannot hold strNewName (engine/namerules.h).
bool IsInvalidName(const std::string& strNewName, ENameRules rules);
// The rule of the "New Name" column for a row renamed in place: its folder's file
// system decides, and a name left as it is is never invalid (it will not be moved).
bool IsInvalidNewName(const CFileItem& item, const std::string& strNewName);

// Reads the clock for the "Current" date (bUtc false: local wall-clock time) and for
// an unknown date type (bUtc true). Injected so that tests do not read the real clock.
using PreviewClock = std::function<SystemTime(bool bUtc)>;
SystemTime SystemClockNow(bool bUtc);

// The date one row contributes to the auto date, by m_nDateType.
SystemTime PickRowDate(const CRenameCriteria& criteria, const CFileItem& item,
                       const PreviewClock& clock);

// Receives the k-th row's new name (k counts the rows handed in, from 0) and whether it
// is invalid.
using NewNameSink = std::function<void(size_t nIndex, std::string&& strNewName, bool bInvalid)>;

// The tag values of one row, for criteria whose tokens are on (engine/tagtokens.h). May
// be called from several threads at once.
using RowTagLookup = std::function<TagLookup(const CFileItem& item)>;
// Receives the names of the tags row nIndex of the selection lacks ("Album, Disc").
using MissingTagSink = std::function<void(size_t nIndex, std::string&& strMissing)>;

// Stores a new name into a record the way the list does: name, byte length and the
// invalid flag (IsInvalidNewName, or as given).
void StoreNewName(CFileItem& item, std::string strNewName);
void StoreNewName(CFileItem& item, std::string strNewName, bool bInvalid);

// What the front ends show when rows hit the regular expression's limit.
std::string MatchLimitMessage(size_t nNames);

struct CPreviewCounts
{
    size_t m_nInvalidNames = 0;    // rows whose new name is invalid, those below included
    size_t m_nMatchLimitNames = 0; // rows the pattern gave up on: they keep their names
};

struct CPreviewResult
{
    // The pattern is not empty and does not compile ("Regular Expression is
    // invalid"); panel (1) then changes nothing.
    bool m_bPatternInvalid = false;
    // The library's reason and where in the pattern it stopped, when m_bPatternInvalid.
    std::string m_strPatternError;
    int m_nPatternErrorOffset = 0;
    size_t m_nInvalidNames = 0; // rows whose new name is invalid
    // Rows the pattern gave up on (MatchLimitMessage); they keep their names and count
    // as invalid.
    size_t m_nMatchLimitNames = 0;
};

// One refresh: the pattern compiled once, the numbering read once. Compute only reads
// the pass and the rows, so disjoint ranges of one selection may be named on several
// threads at once.
class CPreviewPass
{
public:
    CPreviewPass(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                 PreviewClock clock = SystemClockNow);
    ~CPreviewPass();
    CPreviewPass(const CPreviewPass&) = delete;
    CPreviewPass& operator=(const CPreviewPass&) = delete;

    // The pattern is not empty and does not compile.
    bool PatternInvalid() const { return m_bPatternInvalid; }
    const std::string& PatternError() const { return m_patternError.m_strMessage; }
    int PatternErrorOffset() const { return m_patternError.m_nOffset; }
    // Names rows[k] as row nFirst + k of the selection (its number is Start + (nFirst +
    // k) x Incr) and hands the name to sink with k. A copy into the New Location follows
    // that folder's file system; a rename in place each row's own.
    CPreviewCounts Compute(std::span<const CFileItem* const> rows, size_t nFirst,
                           const NewNameSink& sink) const;
    // Hands over the whole selection before the first Compute. With per-folder counters
    // (and Recursive) a row's number then counts only the rows of its own folder before
    // it; otherwise this does nothing.
    void NumberPerFolder(std::span<const CFileItem* const> selection);

    // With tokens on, each row's tokens take their values from lookup (none without
    // one), and rows lacking some are handed to missing.
    void SetTags(RowTagLookup lookup, MissingTagSink missing = {});
    bool UsesTags() const { return m_bTags; }

private:
    CRenameCriteria m_criteria;
    CPreparedCriteria m_prepared; // reads m_criteria
    bool m_bIgnoreFolderExt;
    PreviewClock m_clock;
    CRegexError m_patternError;
    std::unique_ptr<CRegex> m_pPattern;
    bool m_bPatternInvalid = false;
    std::vector<int64_t> m_vecFolderIndex; // row i's place in its folder, when per folder
    int32_t m_nStart = 0;
    int32_t m_nIncr = 0;
    int32_t m_nPad = 0;
    int m_nBase = 10;
    bool m_bCopy = false;
    ENameRules m_eCopyRules = ENameRules::Posix;
    bool m_bTags = false; // tokens on and used by some field
    RowTagLookup m_tagLookup;
    MissingTagSink m_missingTags;
};

// The refresh walk: compiles the pattern once, numbers the rows in the order given
// (pass the selected rows in list order), picks each row's date, builds its new
// name and hands it to sink. Without a sink the name goes into the record itself
// (StoreNewName); with one, the rows are only read.
CPreviewResult ComputePreview(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                              std::span<CFileItem* const> rows, const NewNameSink& sink = {},
                              const PreviewClock& clock = SystemClockNow);
