#pragma once

#include "engine/renamecriteria.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// "<Name>", "<Name:FORMAT>", "<Name|fallback>" or "<Name:FORMAT|fallback>". A name is
// letters, digits, "." and "_"; anything else between "<" and ">" (or a "<" never
// closed) is plain text. "<<" is a literal "<".
struct CTagToken
{
    std::string_view m_name;
    std::string_view m_format;   // empty when none
    std::string_view m_fallback; // given for a missing value; empty when none
};

// Calls onText for each run of plain text and onToken for each token of strText, in
// order.
void ParseTagTokens(std::string_view strText, const std::function<void(std::string_view)>& onText,
                    const std::function<void(const CTagToken&)>& onToken);

// Makes a value fit for a name: control characters dropped, "/" replaced by "_",
// leading and trailing spaces trimmed.
void CleanTagValue(std::string& strValue);

// Gives a token's value for one entry, formatted as the token asks; false when the
// entry has none.
using TagLookup = std::function<bool(const CTagToken& token, std::string& strValue)>;

// strText with every token replaced by its cleaned value, or by its fallback when the
// value is missing or empty once cleaned; the name of each such tag is added to
// *pMissing once.
std::string ExpandTagTokens(std::string_view strText, const TagLookup& lookup,
                            std::vector<std::string>* pMissing = nullptr);

// The criteria fields that take tokens: Fixed name, Replace's "With", the regular
// expression's Replace, Prefix, Insert, Suffix and the fixed extension.
std::vector<std::string CRenameCriteria::*> TagTokenFields();

// The distinct tag names those fields use, in order of first use; empty when the
// criteria's tokens are off.
std::vector<std::string> UsedTagTokens(const CRenameCriteria& criteria);

// A copy of criteria with those fields expanded for one entry.
CRenameCriteria ExpandCriteriaTags(const CRenameCriteria& criteria, const TagLookup& lookup,
                                   std::vector<std::string>* pMissing = nullptr);
// The same into a copy of criteria made before: only the fields that hold a token are
// written, so a walk over many entries copies the rest once.
void ExpandCriteriaTagsInto(const CRenameCriteria& criteria, const TagLookup& lookup,
                            CRenameCriteria& expanded,
                            std::vector<std::string>* pMissing = nullptr);
