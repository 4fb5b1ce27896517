#pragma once

#include "engine/renamecriteria.h"

#include <cstdint>
#include <span>
#include <string>

// The drop-down fields hold these item indexes; -1 (no item) and any other value fall
// through to the "no change" branch of each step.
enum ENameMode : int32_t
{
    kNameKeep,
    kNameRemove,
    kNameFixed,
};

enum ECaseChange : int32_t
{
    kCaseSame,
    kCaseLower,
    kCaseUpper,
    kCaseTitle,
    // Added after the first four, so that stored indexes keep their meaning.
    kCaseNoAccents,
    kCaseComposed,
    kCaseDecomposed,
};

enum EPlaceMode : int32_t // "Auto Date" and "Folder Name" modes
{
    kPlaceNone,
    kPlacePrefix,
    kPlaceSuffix,
};

enum EDateType : int32_t
{
    kDateCreation,
    kDateModified,
    kDateAccessed,
    kDateTaken,
    kDateCurrent,
};

enum EDateFormat : int32_t
{
    kDateDMY,
    kDateDMY_HM,
    kDateDMY_HMS,
    kDateMDY,
    kDateMDY_HM,
    kDateMDY_HMS,
    kDateYMD,
    kDateYMD_HM,
    kDateYMD_HMS,
    kDateCustom,
};

enum ENumMode : int32_t
{
    kNumNone,
    kNumPrefix,
    kNumSuffix,
    kNumPrefixSuffix,
    kNumInsert,
};

enum EExtMode : int32_t
{
    kExtSame,
    kExtLower,
    kExtUpper,
    kExtTitle,
    kExtFixed,
    kExtExtra,
    kExtRemove,
    kExtConvert,
};

enum class EFieldKind : uint8_t
{
    Text,
    Number, // text converted by ToNumber at use
    List,   // drop-down index
    Flag,   // check box, 0 or 1
};

// One field of the record: which panel owns it, where a favourites file keeps it, what
// the panel's "R" button gives it, and what its control lets the user pick.
struct SCriteriaField
{
    int m_nPanel;             // 1 to 12
    const char* m_pszSection; // favourites section; nullptr when not stored
    const char* m_pszKey;     // favourites key; nullptr when not stored
    const char* m_pszMember;  // the member's name, for listings and messages
    EFieldKind m_eKind;
    std::string CRenameCriteria::*m_pStr; // Text and Number fields
    int32_t CRenameCriteria::*m_pInt;     // List and Flag fields
    const char* m_pszReset;               // reset value of a Text or Number field
    int32_t m_nReset;                     // reset value of a List or Flag field
    bool m_bKeptOnReset;                  // the "R" button leaves it alone
    bool m_bMakesActive;                  // a value other than empty / 0 makes the panel active
    int32_t m_nMin;                       // Number: the up-down range; List: 0 and the last index;
    int32_t m_nMax;                       // Flag: 0 and 1; Text: unused
    std::span<const char* const> m_items; // List: the items in order
};

// Every field, in the order a favourites file lists its keys (the field not stored
// comes after the others of its panel).
std::span<const SCriteriaField> CriteriaFields();

// Fields added later. A favourites file holds one only when it differs from its start
// value (or the file held it already), so files made without them stay as they were.
std::span<const SCriteriaField> ExtraCriteriaFields();

// The field of a favourites section and key (ASCII case ignored), or nullptr.
const SCriteriaField* FindCriteriaField(std::string_view section, std::string_view key);

// "0 None, 1 Prefix, 2 Suffix, ..." for a List field; empty for the others.
std::string FieldItemsText(const SCriteriaField& field);
