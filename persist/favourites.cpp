/*
 * Loads and saves a set of rename criteria, and the folder it was made for, as an ini file. Two
 * tables built from the criteria's field lists pair a section and key name with a pointer to the
 * member that holds the value. Reading, writing, setting one key by name and listing the keys walk
 * these tables instead of naming members. Values taken from a file or set by name pass through
 * Apply, which fits numbers to what the controls can show. The tokens switch has no table entry,
 * so each of these paths handles it separately.
 */
#include "persist/favourites.h"

#include <vector>

#include "engine/criteriafields.h"
#include "engine/usertext.h"

#include "persist/ini.h"

namespace
{

// The keys of a file: "General"/"Path" (the folder that was open) first, then every
// stored field of the criteria, in the order a new file lists them.
struct SFavouriteKey
{
    // The names are borrowed pointers, either literals or the field table's own, so copying a key
    // is cheap but does not keep the text alive.
    const char* m_pszSection;
    const char* m_pszKey;
    const SCriteriaField* m_pField; // nullptr for "General"/"Path"
};

std::vector<SFavouriteKey> MakeKeys()
{
    std::vector<SFavouriteKey> vecKeys = {{"General", "Path", nullptr}};
    // The address of each field is kept in a static table, so CriteriaFields() has to hand out
    // storage that lasts as long as the program.
    for (const SCriteriaField& field : CriteriaFields())
    {
        // A field without a section is not stored in the file; leaving it out here keeps a null
        // name away from the comparisons.
        if (field.m_pszSection)
            vecKeys.push_back({field.m_pszSection, field.m_pszKey, &field});
    }
    return vecKeys;
}

const std::vector<SFavouriteKey>& Keys()
{
    static const std::vector<SFavouriteKey> vecKeys = MakeKeys();
    return vecKeys;
}

// The tokens switch has a section of its own, outside the criteria's field table: a file
// saved with it off holds no [Tags], and a reader that predates it skips the section.
constexpr const char* kTagsSection = "Tags";
constexpr const char* kTagsKey = "Enabled";

bool IsTagsSection(std::string_view section)
{
    return CIniDocument::EqualNoCase(kTagsSection, section);
}

// Keys added later, written only when they matter (ExtraCriteriaFields).
const std::vector<SFavouriteKey>& ExtraKeys()
{
    static const std::vector<SFavouriteKey> vecKeys = []
    {
        std::vector<SFavouriteKey> vecExtra;
        // There is no null test as in MakeKeys, so each extra field needs both a section and a key
        // name.
        for (const SCriteriaField& field : ExtraCriteriaFields())
            vecExtra.push_back({field.m_pszSection, field.m_pszKey, &field});
        return vecExtra;
    }();
    return vecKeys;
}

bool IsAtStart(const CRenameCriteria& criteria, const SCriteriaField& field)
{
    // Default-constructed criteria are the reference: a field that still equals them does not need
    // to be written.
    static const CRenameCriteria s_start;
    return field.m_pStr ? criteria.*field.m_pStr == s_start.*field.m_pStr
                        : criteria.*field.m_pInt == s_start.*field.m_pInt;
}

bool IsIntKey(const SFavouriteKey& key)
{
    // Goes by the member pointer and not by the kind: a Number field keeps its value in a string
    // member, so it is handled as text and its range is not applied.
    return key.m_pField && key.m_pField->m_pInt;
}

// What the window's controls make of a stored number: a check box is ticked or
// not, and a drop-down list shows no selection (index -1) for an index it lacks.
int32_t ControlValue(const SCriteriaField& field, int32_t nValue)
{
    // With a range of 0 to 3, a list value of 3 stays 3 and 4 becomes -1; a flag of 2 or -1
    // becomes 1.
    if (field.m_eKind == EFieldKind::Flag)
        return nValue != 0 ? 1 : 0;
    return (nValue >= field.m_nMin && nValue <= field.m_nMax) ? nValue : -1;
}

// Takes a value as a private-profile read returned it (trimmed, unquoted, cut).
void Apply(const SFavouriteKey& key, CRenameCriteria& criteria, std::string& strFolderPath,
           std::string value, bool bVerbatim = false)
{
    if (IsIntKey(key))
    {
        criteria.*key.m_pField->m_pInt = ControlValue(*key.m_pField, ToNumber(value));
        return;
    }
    // Every double quote goes, not just an enclosing pair: a"b becomes ab. Only a verbatim value
    // keeps them.
    if (!bVerbatim)
        std::erase(value, '"');
    if (key.m_pField)
        criteria.*key.m_pField->m_pStr = std::move(value);
    else
        strFolderPath = std::move(value);
}

} // namespace

std::string CFavouritesReport::CUnknown::Text(const std::string& strFile) const
{
    std::string strText = strFile + ":" + std::to_string(m_nLine) + ": ";
    // An empty key marks an entry about the section itself, as ReportNames stores it.
    if (m_strKey.empty())
        return strText +
               FillText(UserText("FavouritesFile", "unknown section [%1]"), {m_strSection});
    if (m_strSection.empty())
        return strText +
               FillText(UserText("FavouritesFile", "unknown key \"%1\" before any section"),
                        {m_strKey});
    return strText + FillText(UserText("FavouritesFile", "unknown key \"%1\" in [%2]"),
                              {m_strKey, m_strSection});
}

namespace
{

bool IsKnownSection(std::string_view section)
{
    if (IsTagsSection(section))
        return true;
    // Only Keys() is searched, so an extra key is recognised only when its section also holds an
    // ordinary one.
    for (const SFavouriteKey& key : Keys())
        if (CIniDocument::EqualNoCase(key.m_pszSection, section))
            return true;
    return false;
}

bool IsKnownKey(std::string_view section, std::string_view name)
{
    if (IsTagsSection(section))
        return CIniDocument::EqualNoCase(kTagsKey, name);
    for (const auto* pKeys : {&Keys(), &ExtraKeys()})
        for (const SFavouriteKey& key : *pKeys)
            if (CIniDocument::EqualNoCase(key.m_pszSection, section) &&
                CIniDocument::EqualNoCase(key.m_pszKey, name))
                return true;
    return false;
}

void ReportNames(const CIniDocument& document, CFavouritesReport& report)
{
    // Keys of an unknown section are covered by the one line about the section.
    bool bKnownSection = false;
    // Relies on names arriving in file order, a section with an empty key before its own keys,
    // because bKnownSection carries over from one call to the next.
    document.ForEachName(
        [&](size_t nLine, std::string_view section, std::string_view key)
        {
            if (key.empty())
            {
                bKnownSection = IsKnownSection(section);
                // Once set the flag stays set, so one known section anywhere in the file is
                // enough.
                report.m_bKnownSection = report.m_bKnownSection || bKnownSection;
                if (!bKnownSection)
                    report.m_vecUnknown.push_back({nLine, std::string(section), {}});
            }
            else if (section.empty() || (bKnownSection && !IsKnownKey(section, key)))
            {
                // A key before any section has no section line to cover it, so it gets an entry of
                // its own.
                report.m_vecUnknown.push_back({nLine, std::string(section), std::string(key)});
            }
        });
}

} // namespace

std::string NoKnownSectionMessage(const std::string& strFile)
{
    return FillText(UserText("FavouritesFile", "%1 holds no section of a favourites file"),
                    {strFile});
}

bool ReadFavourites(const std::string& strFile, CRenameCriteria& criteria,
                    std::string& strFolderPath, std::string* pError, CFavouritesReport* pReport)
{
    CIniFile ini;
    ini.SetFile(strFile);
    ini.SetMaxBytes(kMaxFavouritesBytes);
    std::string strError;
    bool bOk = ini.Load(&strError);
    // A missing file counts as a failure here whatever Load returned; WriteFavourites goes by Load
    // alone.
    if (ini.IsMissing())
    {
        bOk = false;
        strError = FillText(UserText("FavouritesFile", "Cannot open %1: No such file or directory"),
                            {strFile});
    }
    if (!bOk && pError)
        *pError = strError;

    // Keys the file lacks take these values, so nothing of the caller's earlier criteria survives
    // the read. This happens after a failed load too: the outputs are still filled, and only the
    // result tells.
    const CRenameCriteria start;
    const CIniDocument& document = ini.Document();
    if (pReport)
        ReportNames(document, *pReport);
    for (const SFavouriteKey& key : ExtraKeys())
    {
        std::optional<std::string> value = document.GetValue(key.m_pszSection, key.m_pszKey);
        if (value)
            Apply(key, criteria, strFolderPath, std::move(*value));
        else if (IsIntKey(key))
            criteria.*key.m_pField->m_pInt = start.*key.m_pField->m_pInt;
        else
            criteria.*key.m_pField->m_pStr = start.*key.m_pField->m_pStr;
    }
    for (const SFavouriteKey& key : Keys())
    {
        std::optional<std::string> value = document.GetValue(key.m_pszSection, key.m_pszKey);
        if (value)
        {
            Apply(key, criteria, strFolderPath, std::move(*value));
        }
        else if (IsIntKey(key))
        {
            // The start value goes through the same fitting as a stored one, so a default outside
            // the list's range also ends as -1.
            criteria.*key.m_pField->m_pInt =
                ControlValue(*key.m_pField, start.*key.m_pField->m_pInt);
        }
        else if (key.m_pField)
        {
            criteria.*key.m_pField->m_pStr = start.*key.m_pField->m_pStr;
        }
        else
        {
            strFolderPath.clear();
        }
    }
    // No entry means off, whatever new criteria start with, because the writer leaves the section
    // out when the switch is off.
    const std::optional<std::string> tags = document.GetValue(kTagsSection, kTagsKey);
    criteria.m_bTags = tags && ToNumber(*tags) != 0 ? 1 : 0;
    return bOk;
}

bool WriteFavourites(const std::string& strFile, const CRenameCriteria& criteria,
                     const std::string& strFolderPath, std::string* pError)
{
    CIniFile ini;
    ini.SetFile(strFile);
    ini.SetMaxBytes(kMaxFavouritesBytes);
    // Stopping here keeps a file that could not be loaded from being saved over.
    if (!ini.Load(pError))
        return false;
    std::vector<SFavouriteKey> vecWritten = Keys();
    // An extra key already in the file is written even at its start value. If the file holds 1 and
    // the criteria are back at 0, skipping it would bring the 1 back on the next read.
    for (const SFavouriteKey& key : ExtraKeys())
        if (!IsAtStart(criteria, *key.m_pField) ||
            ini.Document().GetValue(key.m_pszSection, key.m_pszKey))
            vecWritten.push_back(key);
    for (const SFavouriteKey& key : vecWritten)
    {
        bool bOk =
            IsIntKey(key)
                ? ini.WriteInt(key.m_pszSection, key.m_pszKey, criteria.*key.m_pField->m_pInt)
                : ini.WriteString(key.m_pszSection, key.m_pszKey,
                                  key.m_pField ? criteria.*key.m_pField->m_pStr : strFolderPath);
        // Leaves before Save, so the values set so far are dropped along with ini.
        if (!bOk)
        {
            if (pError)
                *pError = std::string("The value of ") + key.m_pszSection + "/" + key.m_pszKey +
                          " holds a line break and cannot be stored";
            return false;
        }
    }
    // Off is written only over an existing entry, which could otherwise still say on.
    if (criteria.m_bTags || ini.Document().GetValue(kTagsSection, kTagsKey))
        ini.WriteInt(kTagsSection, kTagsKey, criteria.m_bTags ? 1 : 0);
    return ini.Save(pError);
}

bool SetFavouriteKey(CRenameCriteria& criteria, std::string& strFolderPath,
                     const std::string& strSection, const std::string& strKey,
                     const std::string& strValue, bool bVerbatim)
{
    // Tested before the tables, which have no entry for this switch. Section and key names match
    // here without regard to case or surrounding blanks.
    if (IsTagsSection(CIniDocument::Trim(strSection)) &&
        CIniDocument::EqualNoCase(kTagsKey, CIniDocument::Trim(strKey)))
    {
        criteria.m_bTags =
            ToNumber(bVerbatim ? strValue : CIniDocument::NormaliseValue(strValue)) != 0 ? 1 : 0;
        return true;
    }
    for (const auto* pKeys : {&Keys(), &ExtraKeys()})
        for (const SFavouriteKey& key : *pKeys)
        {
            if (CIniDocument::EqualNoCase(key.m_pszSection, CIniDocument::Trim(strSection)) &&
                CIniDocument::EqualNoCase(key.m_pszKey, CIniDocument::Trim(strKey)))
            {
                Apply(key, criteria, strFolderPath,
                      bVerbatim ? strValue : CIniDocument::NormaliseValue(strValue), bVerbatim);
                return true;
            }
        }
    // No key matched, and neither the criteria nor the folder has been changed.
    return false;
}

std::string FavouriteKeysListing()
{
    const CRenameCriteria start;
    std::string strText =
        "General/Path: text, the folder the favourite was made for (default \"\")\n";
    std::vector<SFavouriteKey> vecKeys = Keys();
    vecKeys.insert(vecKeys.end(), ExtraKeys().begin(), ExtraKeys().end());
    for (const SFavouriteKey& key : vecKeys)
    {
        // General/Path has no field to take a kind or default from; its line was written by hand
        // above.
        if (!key.m_pField)
            continue;
        const SCriteriaField& field = *key.m_pField;
        strText += std::string(key.m_pszSection) + "/" + key.m_pszKey + ": ";
        switch (field.m_eKind)
        {
        case EFieldKind::Text: strText += "text (default \"" + start.*field.m_pStr + "\")"; break;
        case EFieldKind::Number:
            strText += "number, " + std::to_string(field.m_nMin) + " to " +
                       std::to_string(field.m_nMax) + " (default \"" + start.*field.m_pStr + "\")";
            break;
        case EFieldKind::Flag:
            strText += "flag, 0 or 1 (default " + std::to_string(start.*field.m_pInt) + ")";
            break;
        case EFieldKind::List:
            strText += FieldItemsText(field) + " (list, default " +
                       std::to_string(start.*field.m_pInt) + ")";
            break;
        }
        strText += '\n';
    }
    strText += std::string(kTagsSection) + "/" + kTagsKey + ": flag, 0 or 1 (default " +
               std::to_string(start.m_bTags) + "), tokens such as <Artist> in the names\n";
    return strText;
}
