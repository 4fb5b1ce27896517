#pragma once

#include <cstdint>
#include <string>

// Every setting of the twelve criteria panels. Number fields stay text, exactly as
// typed, and go through ToNumber at the moment of use. The initialisers are the
// values at program start (and for keys a favourites file lacks).
class CRenameCriteria
{
public:
    // (1) Reg. Expr.
    std::string m_strRxMatch;
    std::string m_strRxReplace;
    int32_t m_bRxMatchCase = 0;
    int32_t m_bRxCaseEscapes = 0; // \U \L \E \u \l in Replace
    // (2) Filename
    int32_t m_nNameMode = 0;
    std::string m_strNameFixed;
    // (3) Replace
    std::string m_strReplace;
    std::string m_strWith;
    int32_t m_bReplaceMatchCase = 0;
    // (4) Case
    int32_t m_nCase = 0;
    // (5) Removals
    std::string m_strFirstN = "0";
    std::string m_strLastN = "0";
    std::string m_strFrom = "0";
    std::string m_strTo = "0";
    std::string m_strChars;
    std::string m_strWords;
    int32_t m_bAllDigits = 0;
    int32_t m_bAllChars = 0;
    int32_t m_bAllSymbols = 0;
    int32_t m_bAllHigh = 0;
    // (6) Additions
    std::string m_strPrefix;
    std::string m_strInsert;
    std::string m_strInsertPos;
    std::string m_strSuffix;
    // (7) Auto Date
    int32_t m_nDateMode = 0;
    int32_t m_nDateType = 0;
    int32_t m_nDateFormat = 0;
    std::string m_strDateSep;
    std::string m_strDateSeg;
    std::string m_strDateCustom;
    int32_t m_bDateCentury = 0;
    std::string m_strDateOffset;
    // (8) Append Folder Name
    int32_t m_nFolderMode = 0;
    std::string m_strFolderSep;
    // (9) Numbering
    int32_t m_nNumMode = 0;
    std::string m_strNumStart = "1";
    std::string m_strNumInsert = "0";
    std::string m_strNumIncr = "1";
    std::string m_strNumPad;
    std::string m_strNumSep;
    int32_t m_nNumBase = 8;
    int32_t m_bNumPerFolder = 0; // with Recursive: Start again in each folder
    // (10) Extension
    int32_t m_nExtMode = 0;
    std::string m_strExtFixed;
    // (11) Selections
    std::string m_strFilter = "*";
    int32_t m_bFolders = 1;
    int32_t m_bFiles = 1;
    int32_t m_bHidden = 0;
    int32_t m_bRecursive = 0;
    std::string m_strMinLength = "0";
    // (12) New Location
    std::string m_strNewLocation;
    // Tokens such as <Artist> in the text fields that take them (engine/tagtokens.h).
    // Off unless asked for; kept in a favourite's own [Tags] section, not in the field
    // table, so a file saved with it off is what it always was.
    int32_t m_bTags = 0;

    bool operator==(const CRenameCriteria&) const = default;
};

// Classic text-to-integer: leading white space, optional sign, digits up to the
// first other character; values beyond 32 bits saturate.
int32_t ToNumber(const std::string& text);

// Sets panel nPanel's (1 to 12) fields to their "R"-button values. This and
// IsPanelActive follow the field table of engine/criteriafields.h.
void ResetPanel(CRenameCriteria& criteria, int nPanel);

// True when panel nPanel's settings can change a name (or, for 12, where it goes).
bool IsPanelActive(const CRenameCriteria& criteria, int nPanel);

// Keeps From <= to while the user types: an edit of "From" that passes "to" drags
// "to" along, and the other way round. bEditedFrom tells which field changed.
void KeepFromToOrdered(std::string& strFrom, std::string& strTo, bool bEditedFrom);
