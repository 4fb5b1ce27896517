#pragma once

#include "engine/renamecriteria.h"
#include "engine/systemtime.h"
#include "filelist/fileitem.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

// True when strName holds a character that names may not contain: one of
// \ / : * ? " < > |. Names are UTF-8, where these bytes never occur inside a
// longer character, so a byte search is exact.
bool IsInvalidName(const std::string& strName);

// Reads the clock for the "Current" date (bUtc false: local wall-clock time) and for
// an unknown date type (bUtc true). Injected so that tests do not read the real clock.
using PreviewClock = std::function<SystemTime(bool bUtc)>;
SystemTime SystemClockNow(bool bUtc);

// The date one row contributes to the auto date, by m_nDateType.
SystemTime PickRowDate(const CRenameCriteria& criteria, const CFileItem& item,
                       const PreviewClock& clock);

// Receives the k-th row's new name (k counts the rows handed in, from 0).
using NewNameSink = std::function<void(size_t nIndex, std::string&& strNewName)>;

// Stores a new name into a record the way the list does: name, byte length and the
// invalid flag.
void StoreNewName(CFileItem& item, std::string strNewName);

struct CPreviewResult
{
    // The pattern is not empty and does not compile ("Regular Expression is
    // invalid"); panel (1) then changes nothing.
    bool m_bPatternInvalid = false;
    size_t m_nInvalidNames = 0; // rows whose new name is invalid
};

class CRegex;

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
    // Names rows[k] as row nFirst + k of the selection (its number is Start + (nFirst +
    // k) x Incr) and hands the name to sink with k. Returns how many names are invalid.
    size_t Compute(std::span<const CFileItem* const> rows, size_t nFirst,
                   const NewNameSink& sink) const;

private:
    CRenameCriteria m_criteria;
    bool m_bIgnoreFolderExt;
    PreviewClock m_clock;
    std::unique_ptr<CRegex> m_pPattern;
    bool m_bPatternInvalid = false;
    int32_t m_nStart = 0;
    int32_t m_nIncr = 0;
    int32_t m_nPad = 0;
    int m_nBase = 10;
};

// The refresh walk: compiles the pattern once, numbers the rows in the order given
// (pass the selected rows in list order), picks each row's date, builds its new
// name and hands it to sink. Without a sink the name goes into the record itself
// (StoreNewName); with one, the rows are only read.
CPreviewResult ComputePreview(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                              std::span<CFileItem* const> rows, const NewNameSink& sink = {},
                              const PreviewClock& clock = SystemClockNow);
