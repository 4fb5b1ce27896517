#include "persist/favourites.h"

#include <array>

#include "persist/ini.h"

namespace {

// One key of the file. Text keys name a string field, number keys an int field;
// "General"/"Path" names neither and holds the folder path.
struct SFavouriteKey
{
    const char* m_pszSection;
    const char* m_pszKey;
    std::string CRenameCriteria::*m_pStr;
    int32_t CRenameCriteria::*m_pInt;
    // Items of the drop-down list an int key selects in; 0 for a check box.
    int32_t m_nItems;
};

using C = CRenameCriteria;

constexpr SFavouriteKey Text(const char* s, const char* k, std::string C::*p) { return {s, k, p, nullptr, 0}; }
constexpr SFavouriteKey Flag(const char* s, const char* k, int32_t C::*p) { return {s, k, nullptr, p, 0}; }
constexpr SFavouriteKey List(const char* s, const char* k, int32_t C::*p, int32_t n) { return {s, k, nullptr, p, n}; }

// In the order they are written, so a new file lists them this way.
const std::array<SFavouriteKey, 49> kKeys = {{
    {"General", "Path", nullptr, nullptr, 0},
    Text("Regular Expressions", "Match", &C::m_strRxMatch),
    Text("Regular Expressions", "Replace", &C::m_strRxReplace),
    Flag("Regular Expressions", "Match Case", &C::m_bRxMatchCase),
    List("Filename", "Mode", &C::m_nNameMode, 3),
    Text("Filename", "Fixed", &C::m_strNameFixed),
    Text("Replacements", "Replace", &C::m_strReplace),
    Text("Replacements", "With", &C::m_strWith),
    List("Case", "Change", &C::m_nCase, 4),
    Text("Removals", "First N", &C::m_strFirstN),
    Text("Removals", "Last N", &C::m_strLastN),
    Text("Removals", "From", &C::m_strFrom),
    Text("Removals", "To", &C::m_strTo),
    Text("Removals", "Chars", &C::m_strChars),
    Text("Removals", "Words", &C::m_strWords),
    Flag("Removals", "All Digits", &C::m_bAllDigits),
    Flag("Removals", "All Chars", &C::m_bAllChars),
    Flag("Removals", "All Symbols", &C::m_bAllSymbols),
    Flag("Removals", "All High", &C::m_bAllHigh),
    Text("Additions", "Prefix", &C::m_strPrefix),
    Text("Additions", "Text", &C::m_strInsert),
    Text("Additions", "Text Pos", &C::m_strInsertPos),
    Text("Additions", "Suffix", &C::m_strSuffix),
    List("Auto Date", "Mode", &C::m_nDateMode, 3),
    List("Auto Date", "Type", &C::m_nDateType, 5),
    List("Auto Date", "Format", &C::m_nDateFormat, 10),
    Text("Auto Date", "Separator", &C::m_strDateSep),
    Text("Auto Date", "Segments", &C::m_strDateSeg),
    Text("Auto Date", "Custom", &C::m_strDateCustom),
    Flag("Auto Date", "Century", &C::m_bDateCentury),
    Text("Auto Date", "Offset", &C::m_strDateOffset),
    List("Folder Name", "Mode", &C::m_nFolderMode, 3),
    Text("Folder Name", "Separator", &C::m_strFolderSep),
    List("Auto-Number", "Mode", &C::m_nNumMode, 5),
    Text("Auto-Number", "Start", &C::m_strNumStart),
    Text("Auto-Number", "Insert", &C::m_strNumInsert),
    Text("Auto-Number", "Increment", &C::m_strNumIncr),
    Text("Auto-Number", "Pad", &C::m_strNumPad),
    Text("Auto-Number", "Separator", &C::m_strNumSep),
    List("Auto-Number", "Base", &C::m_nNumBase, 35),
    List("Extension", "Mode", &C::m_nExtMode, 8),
    Text("Extension", "Fixed", &C::m_strExtFixed),
    Text("Selections", "Filter", &C::m_strFilter),
    Flag("Selections", "Files", &C::m_bFiles),
    Flag("Selections", "Folders", &C::m_bFolders),
    Flag("Selections", "Recursive", &C::m_bRecursive),
    Flag("Selections", "Hidden", &C::m_bHidden),
    Text("Selections", "Min Length", &C::m_strMinLength),
    Text("New Location", "Path", &C::m_strNewLocation),
}};

// What the window's controls make of a stored number: a check box is ticked or
// not, and a drop-down list shows no selection (index -1) for an index it lacks.
int32_t ControlValue(const SFavouriteKey& key, int32_t nValue)
{
    if (key.m_nItems == 0)
        return nValue != 0 ? 1 : 0;
    return (nValue >= 0 && nValue < key.m_nItems) ? nValue : -1;
}

// Takes a value as a private-profile read returned it (trimmed, unquoted, cut).
void Apply(const SFavouriteKey& key, CRenameCriteria& criteria, std::string& strFolderPath, std::string value,
           bool bVerbatim = false)
{
    if (key.m_pInt) {
        criteria.*key.m_pInt = ControlValue(key, ToNumber(value));
        return;
    }
    if (!bVerbatim)
        std::erase(value, '"');
    if (key.m_pStr)
        criteria.*key.m_pStr = std::move(value);
    else
        strFolderPath = std::move(value);
}

} // namespace

bool ReadFavourites(const std::string& strFile, CRenameCriteria& criteria, std::string& strFolderPath,
                    std::string* pError)
{
    CIniFile ini;
    ini.SetFile(strFile);
    std::string strError;
    bool bOk = ini.Load(&strError);
    if (ini.IsMissing()) {
        bOk = false;
        strError = "Cannot open " + strFile + ": No such file or directory";
    }
    if (!bOk && pError)
        *pError = strError;

    const CRenameCriteria start;
    const CIniDocument& document = ini.Document();
    for (const SFavouriteKey& key : kKeys) {
        std::optional<std::string> value = document.GetValue(key.m_pszSection, key.m_pszKey);
        if (value) {
            Apply(key, criteria, strFolderPath, std::move(*value));
        } else if (key.m_pInt) {
            criteria.*key.m_pInt = ControlValue(key, start.*key.m_pInt);
        } else if (key.m_pStr) {
            criteria.*key.m_pStr = start.*key.m_pStr;
        } else {
            strFolderPath.clear();
        }
    }
    return bOk;
}

bool WriteFavourites(const std::string& strFile, const CRenameCriteria& criteria, const std::string& strFolderPath,
                     std::string* pError)
{
    CIniFile ini;
    ini.SetFile(strFile);
    if (!ini.Load(pError))
        return false;
    for (const SFavouriteKey& key : kKeys) {
        bool bOk = key.m_pInt ? ini.WriteInt(key.m_pszSection, key.m_pszKey, criteria.*key.m_pInt)
                              : ini.WriteString(key.m_pszSection, key.m_pszKey,
                                                key.m_pStr ? criteria.*key.m_pStr : strFolderPath);
        if (!bOk) {
            if (pError)
                *pError = std::string("The value of ") + key.m_pszSection + "/" + key.m_pszKey
                          + " holds a line break and cannot be stored";
            return false;
        }
    }
    return ini.Save(pError);
}

bool SetFavouriteKey(CRenameCriteria& criteria, std::string& strFolderPath, const std::string& strSection,
                     const std::string& strKey, const std::string& strValue, bool bVerbatim)
{
    for (const SFavouriteKey& key : kKeys) {
        if (CIniDocument::EqualNoCase(key.m_pszSection, CIniDocument::Trim(strSection))
            && CIniDocument::EqualNoCase(key.m_pszKey, CIniDocument::Trim(strKey))) {
            Apply(key, criteria, strFolderPath,
                  bVerbatim ? strValue : CIniDocument::NormaliseValue(strValue), bVerbatim);
            return true;
        }
    }
    return false;
}
