/*
 * Finds tag tokens in text and replaces them with values supplied by a lookup callback.
 * ParseTagTokens is the single scanner: expansion and the listing of used names both run on it and
 * differ only in their callbacks. ExpandTokens cleans each found value before inserting it, and
 * falls back to the token's own text otherwise. The criteria functions apply this to the fields in
 * kTagFields, reading from the unexpanded criteria and writing to a separate copy.
 */
#include "engine/tagtokens.h"

#include <algorithm>

namespace
{
bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_';
}

// The token starting at strText[nOpen] == '<', and the index after its '>'; 0 when
// there is none.
size_t ReadToken(std::string_view strText, size_t nOpen, CTagToken& token)
{
    // The first '>' ends the token, so neither a format nor a fallback can contain one. Returning
    // 0 for failure is unambiguous, because a real end index is at least 3.
    const size_t nClose = strText.find('>', nOpen + 1);
    if (nClose == std::string_view::npos)
        return 0;
    const std::string_view body = strText.substr(nOpen + 1, nClose - nOpen - 1);
    size_t nName = 0;
    while (nName < body.size() && IsNameChar(body[nName]))
        ++nName;
    if (nName == 0)
        return 0;
    token = CTagToken {body.substr(0, nName), {}, {}};
    std::string_view rest = body.substr(nName);
    if (rest.empty())
        return nClose + 1;
    if (rest[0] != ':' && rest[0] != '|')
        return 0;
    // For "<Date:YYYY|none>" rest is ":YYYY|none" and nBar is 5, so the format is the 4 characters
    // after the colon and the fallback is "none". Only the first bar separates; later ones belong
    // to the fallback.
    const size_t nBar = rest.find('|');
    if (rest[0] == ':')
        token.m_format = rest.substr(1, nBar == std::string_view::npos ? rest.npos : nBar - 1);
    if (nBar != std::string_view::npos)
        token.m_fallback = rest.substr(nBar + 1);
    return nClose + 1;
}
} // namespace

void ParseTagTokens(std::string_view strText, const std::function<void(std::string_view)>& onText,
                    const std::function<void(const CTagToken&)>& onToken)
{
    // Everything before nRun has been handed on, and i is where the search for the next '<'
    // resumes. The views passed to the callbacks point into strText, so a callback must copy what
    // it wants to keep.
    size_t nRun = 0; // start of the plain text not yet handed on
    size_t i = 0;
    while ((i = strText.find('<', i)) != std::string_view::npos)
    {
        if (i + 1 < strText.size() && strText[i + 1] == '<')
        {
            // For "a<<b" this hands on "a<" and skips the second '<', leaving "b" for the next
            // run. One stretch of plain text can therefore arrive in several calls.
            onText(strText.substr(nRun, i + 1 - nRun)); // up to and with one '<'
            i += 2;
            nRun = i;
            continue;
        }
        CTagToken token;
        const size_t nEnd = ReadToken(strText, i, token);
        if (nEnd == 0)
        {
            // The '<' is plain text and stays in the current run. Moving on by one character still
            // lets a token that starts later be found.
            ++i;
            continue;
        }
        if (i > nRun)
            onText(strText.substr(nRun, i - nRun));
        onToken(token);
        i = nEnd;
        nRun = nEnd;
    }
    if (nRun < strText.size())
        onText(strText.substr(nRun));
}

void CleanTagValue(std::string& strValue)
{
    // Compacts in place: nKept never passes the character being read, so nothing unread is
    // overwritten.
    size_t nKept = 0;
    for (const char c : strValue)
    {
        // As a plain signed char, the bytes of a multi-byte UTF-8 character would be negative and
        // get dropped as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            continue;
        strValue[nKept++] = c == '/' ? '_' : c;
    }
    strValue.resize(nKept);
    const size_t nFirst = strValue.find_first_not_of(' ');
    if (nFirst == std::string::npos)
    {
        strValue.clear();
        return;
    }
    // The tail goes first, while nFirst still matches the string. With the opposite order nFirst
    // would have to be worked out again.
    strValue.erase(strValue.find_last_not_of(' ') + 1);
    strValue.erase(0, nFirst);
}

namespace
{

// bEscape: the text is the regular expression's Replace, where a backslash in a value
// must stay a backslash rather than name a group or a case change.
std::string ExpandTokens(std::string_view strText, const TagLookup& lookup,
                         std::vector<std::string>* pMissing, bool bEscape)
{
    std::string strOut;
    std::string strValue;
    ParseTagTokens(
        strText, [&](std::string_view text) { strOut += text; },
        [&](const CTagToken& token)
        {
            // One buffer serves all tokens, so it is emptied lest a previous tag's value remain in
            // it.
            strValue.clear();
            // Calling an empty std::function would throw; without a lookup each token counts as
            // missing instead.
            if (lookup && lookup(token, strValue))
            {
                CleanTagValue(strValue);
                // A tag holding only spaces is as good as none.
                if (!strValue.empty())
                {
                    for (const char ch : strValue)
                    {
                        // With bEscape, a value AC\DC goes in as AC\\DC.
                        if (bEscape && ch == '\\')
                            strOut += '\\';
                        strOut += ch;
                    }
                    // Leaves only this callback; the scan goes on with the next token.
                    return;
                }
            }
            strOut += token.m_fallback;
            if (pMissing &&
                std::find(pMissing->begin(), pMissing->end(), token.m_name) == pMissing->end())
                pMissing->emplace_back(token.m_name);
        });
    return strOut;
}

} // namespace

std::string ExpandTagTokens(std::string_view strText, const TagLookup& lookup,
                            std::vector<std::string>* pMissing)
{
    return ExpandTokens(strText, lookup, pMissing, false);
}

namespace
{
using C = CRenameCriteria;
// UsedTagTokens reports names in the order of this table. A field added here is both listed and
// expanded.
constexpr std::string C::*kTagFields[] = {&C::m_strRxReplace, &C::m_strNameFixed, &C::m_strWith,
                                          &C::m_strPrefix,    &C::m_strInsert,    &C::m_strSuffix,
                                          &C::m_strExtFixed};
} // namespace

std::vector<std::string CRenameCriteria::*> TagTokenFields()
{
    return {std::begin(kTagFields), std::end(kTagFields)};
}

std::vector<std::string> UsedTagTokens(const CRenameCriteria& criteria)
{
    std::vector<std::string> vecNames;
    if (!criteria.m_bTags)
        return vecNames;
    for (std::string C::*pField : kTagFields)
        ParseTagTokens(
            criteria.*pField, [](std::string_view) {},
            [&](const CTagToken& token)
            {
                // token.m_name is a view into the field's text, so the list stores its own copy.
                if (std::find(vecNames.begin(), vecNames.end(), token.m_name) == vecNames.end())
                    vecNames.emplace_back(token.m_name);
            });
    return vecNames;
}

CRenameCriteria ExpandCriteriaTags(const CRenameCriteria& criteria, const TagLookup& lookup,
                                   std::vector<std::string>* pMissing)
{
    CRenameCriteria expanded = criteria;
    ExpandCriteriaTagsInto(criteria, lookup, expanded, pMissing);
    return expanded;
}

void ExpandCriteriaTagsInto(const CRenameCriteria& criteria, const TagLookup& lookup,
                            CRenameCriteria& expanded, std::vector<std::string>* pMissing)
{
    // A field without '<' is left alone, so expanded must already equal criteria there. The others
    // are rebuilt from criteria on each call, so nothing of an earlier entry survives when
    // expanded is reused. m_bTags is not consulted here.
    for (std::string C::*pField : kTagFields)
        if ((criteria.*pField).find('<') != std::string::npos)
            expanded.*pField =
                ExpandTokens(criteria.*pField, lookup, pMissing, pField == &C::m_strRxReplace);
}
