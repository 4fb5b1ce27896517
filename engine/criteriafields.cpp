/*
 * Describes the rename criteria as data: constant tables tie each field of the record to its
 * panel, its section and key, its reset value and its range, through a pointer to the member. The
 * functions at the end walk these tables to find a field by name, reset a panel or tell whether a
 * panel has anything to do, so none of them names a member itself. Small constexpr builders make
 * the rows, and two modifiers switch off one default each. The tables never change; the values
 * live in the record that the caller passes in.
 */
#include "engine/criteriafields.h"

#include "engine/utf8.h"

#include <array>
#include <cstdint>

namespace
{
using C = CRenameCriteria;

// The window shows the items translated; lupdate finds them by this marker
// (-tr-function-alias QT_TRANSLATE_NOOP+=ITEM_NOOP). The bases without a name of their
// own share the window's "Base %1".
#define ITEM_NOOP(context, text) text

// The position of an item is the value held in the record, so the order must match ENameMode:
// "Fixed" is item 2, the value of kNameFixed. The lists below are bound to their enums in the same
// way, and an item put in the middle would give another meaning to indexes already stored.
constexpr const char* kNameModes[] = {
    ITEM_NOOP("DropDown", "Keep"), ITEM_NOOP("DropDown", "Remove"), ITEM_NOOP("DropDown", "Fixed")};
// Follows ECaseChange; the last two, "NFC" and "NFD", stand for kCaseComposed (5) and
// kCaseDecomposed (6).
constexpr const char* kCases[] = {
    ITEM_NOOP("DropDown", "Same"),       ITEM_NOOP("DropDown", "Lower"),
    ITEM_NOOP("DropDown", "Upper"),      ITEM_NOOP("DropDown", "Title"),
    ITEM_NOOP("DropDown", "No Accents"), ITEM_NOOP("DropDown", "NFC"),
    ITEM_NOOP("DropDown", "NFD")};
// Shared by the modes of panels 7 and 8, so a change here reaches both.
constexpr const char* kPlaces[] = {ITEM_NOOP("DropDown", "None"), ITEM_NOOP("DropDown", "Prefix"),
                                   ITEM_NOOP("DropDown", "Suffix")};
// Follows EDateType; item 0 is "Creation", a real choice and not an "off" entry, so a zero here
// does not mean that the field is unused.
constexpr const char* kDateTypes[] = {
    ITEM_NOOP("DropDown", "Creation"), ITEM_NOOP("DropDown", "Modified"),
    ITEM_NOOP("DropDown", "Accessed"), ITEM_NOOP("DropDown", "Taken"),
    ITEM_NOOP("DropDown", "Current")};
// The first nine go in threes: the date alone, with HM, with HMS. "MDY HMS" is thus 1 * 3 + 2 = 5,
// which is kDateMDY_HMS, and "Custom" comes after them as 9.
constexpr const char* kDateFormats[] = {
    ITEM_NOOP("DropDown", "DMY"),     ITEM_NOOP("DropDown", "DMY HM"),
    ITEM_NOOP("DropDown", "DMY HMS"), ITEM_NOOP("DropDown", "MDY"),
    ITEM_NOOP("DropDown", "MDY HM"),  ITEM_NOOP("DropDown", "MDY HMS"),
    ITEM_NOOP("DropDown", "YMD"),     ITEM_NOOP("DropDown", "YMD HM"),
    ITEM_NOOP("DropDown", "YMD HMS"), ITEM_NOOP("DropDown", "Custom")};
// Follows ENumMode. "None" has to stay at 0, because a nonzero mode is what makes panel 9 active.
constexpr const char* kNumModes[] = {
    ITEM_NOOP("DropDown", "None"), ITEM_NOOP("DropDown", "Prefix"), ITEM_NOOP("DropDown", "Suffix"),
    ITEM_NOOP("DropDown", "Pre.+Suff."), ITEM_NOOP("DropDown", "Insert")};
// Follows EExtMode. "Fixed" is 4 here but 2 in the name modes, so indexes of different lists can't
// be exchanged.
constexpr const char* kExtModes[] = {
    ITEM_NOOP("DropDown", "Same"),   ITEM_NOOP("DropDown", "Lower"),
    ITEM_NOOP("DropDown", "Upper"),  ITEM_NOOP("DropDown", "Title"),
    ITEM_NOOP("DropDown", "Fixed"),  ITEM_NOOP("DropDown", "Extra"),
    ITEM_NOOP("DropDown", "Remove"), ITEM_NOOP("DropDown", "Convert")};
// The item at index i is labelled with base i + 2: index 0 is base 2, index 8 is base 10 and index
// 14 is base 16. The entries must therefore stay in order and without gaps.
constexpr const char* kBases[] = {ITEM_NOOP("DropDown", "Base 2 (Binary)"),
                                  "Base 3",
                                  "Base 4",
                                  "Base 5",
                                  "Base 6",
                                  "Base 7",
                                  ITEM_NOOP("DropDown", "Base 8 (Octal)"),
                                  "Base 9",
                                  ITEM_NOOP("DropDown", "Base 10 (Decimal)"),
                                  "Base 11",
                                  "Base 12",
                                  "Base 13",
                                  "Base 14",
                                  "Base 15",
                                  ITEM_NOOP("DropDown", "Base 16 (Hex)"),
                                  "Base 17",
                                  "Base 18",
                                  "Base 19",
                                  "Base 20",
                                  "Base 21",
                                  "Base 22",
                                  "Base 23",
                                  "Base 24",
                                  "Base 25",
                                  "Base 26",
                                  "Base 27",
                                  "Base 28",
                                  "Base 29",
                                  "Base 30",
                                  "Base 31",
                                  "Base 32",
                                  "Base 33",
                                  "Base 34",
                                  "Base 35",
                                  "Base 36"};
// Bases 2 to 36 make 36 - 2 + 1 = 35 items; a dropped or doubled line stops the build.
static_assert(std::size(kBases) == 35);

// Builds a row for a string member; unless told otherwise, a reset empties it and a non-empty
// value makes its panel active.
constexpr SCriteriaField Text(int nPanel, const char* s, const char* k, const char* m,
                              std::string C::*p, const char* pszReset = "")
{
    // The values are given by position, so they must follow the member order of SCriteriaField.
    // Two neighbouring bools or numbers swapped by mistake would still compile.
    return {nPanel, s, k, m, EFieldKind::Text, p, nullptr, pszReset, 0, false, true, 0, 0, {}};
}
// The number stays a string in the record, so the reset value is a string too and can be empty, as
// for the date offset. The limits are only recorded in the row; no function here applies them to a
// value.
constexpr SCriteriaField Number(int nPanel, const char* s, const char* k, const char* m,
                                std::string C::*p, const char* pszReset, int32_t nMin, int32_t nMax)
{
    return {nPanel, s,    k,    m, EFieldKind::Number, p, nullptr, pszReset, 0, false,
            true,   nMin, nMax, {}};
}
// The flag is an int32_t, not a bool, so that it shares the m_pInt path with the drop-down lists.
constexpr SCriteriaField Flag(int nPanel, const char* s, const char* k, const char* m,
                              int32_t C::*p, int32_t nReset = 0)
{
    return {nPanel, s, k, m, EFieldKind::Flag, nullptr, p, "", nReset, false, true, 0, 1, {}};
}
// N is deduced from the item array, so the highest index follows the list by itself: the three
// items of kNameModes give a maximum of 2. The row keeps a span on the array, not a copy, so the
// array must outlive the row.
template <size_t N>
constexpr SCriteriaField List(int nPanel, const char* s, const char* k, const char* m,
                              int32_t C::*p, const char* const (&items)[N], int32_t nReset = 0)
{
    return {nPanel,
            s,
            k,
            m,
            EFieldKind::List,
            nullptr,
            p,
            "",
            nReset,
            false,
            true,
            0,
            static_cast<int32_t>(N) - 1,
            std::span<const char* const>(items)};
}
// For fields that only refine what another one turns on: a date separator alone must not make
// panel 7 active while its mode is 0.
constexpr SCriteriaField Inert(SCriteriaField field)
{
    field.m_bMakesActive = false;
    return field;
}
// Works on a copy like Inert, so the two can be nested in either order.
constexpr SCriteriaField Kept(SCriteriaField field)
{
    field.m_bKeptOnReset = true;
    return field;
}

// Panel 11 filters the listing and never changes a name, so none of its fields makes it
// active; the Match Case boxes only qualify a pattern or a search text.
constexpr std::array kFields = {
    Text(1, "Regular Expressions", "Match", "m_strRxMatch", &C::m_strRxMatch),
    Text(1, "Regular Expressions", "Replace", "m_strRxReplace", &C::m_strRxReplace),
    Inert(Flag(1, "Regular Expressions", "Match Case", "m_bRxMatchCase", &C::m_bRxMatchCase)),
    List(2, "Filename", "Mode", "m_nNameMode", &C::m_nNameMode, kNameModes),
    Text(2, "Filename", "Fixed", "m_strNameFixed", &C::m_strNameFixed),
    Text(3, "Replacements", "Replace", "m_strReplace", &C::m_strReplace),
    Text(3, "Replacements", "With", "m_strWith", &C::m_strWith),
    Inert(Flag(3, nullptr, nullptr, "m_bReplaceMatchCase", &C::m_bReplaceMatchCase)),
    List(4, "Case", "Change", "m_nCase", &C::m_nCase, kCases),
    Number(5, "Removals", "First N", "m_strFirstN", &C::m_strFirstN, "0", 0, 255),
    Number(5, "Removals", "Last N", "m_strLastN", &C::m_strLastN, "0", 0, 255),
    Number(5, "Removals", "From", "m_strFrom", &C::m_strFrom, "0", 0, 255),
    Number(5, "Removals", "To", "m_strTo", &C::m_strTo, "0", 0, 255),
    Text(5, "Removals", "Chars", "m_strChars", &C::m_strChars),
    Text(5, "Removals", "Words", "m_strWords", &C::m_strWords),
    Flag(5, "Removals", "All Digits", "m_bAllDigits", &C::m_bAllDigits),
    Flag(5, "Removals", "All Chars", "m_bAllChars", &C::m_bAllChars),
    Flag(5, "Removals", "All Symbols", "m_bAllSymbols", &C::m_bAllSymbols),
    Flag(5, "Removals", "All High", "m_bAllHigh", &C::m_bAllHigh),
    Text(6, "Additions", "Prefix", "m_strPrefix", &C::m_strPrefix),
    Text(6, "Additions", "Text", "m_strInsert", &C::m_strInsert),
    Number(6, "Additions", "Text Pos", "m_strInsertPos", &C::m_strInsertPos, "", 0, 255),
    Text(6, "Additions", "Suffix", "m_strSuffix", &C::m_strSuffix),
    List(7, "Auto Date", "Mode", "m_nDateMode", &C::m_nDateMode, kPlaces),
    Inert(List(7, "Auto Date", "Type", "m_nDateType", &C::m_nDateType, kDateTypes)),
    Inert(List(7, "Auto Date", "Format", "m_nDateFormat", &C::m_nDateFormat, kDateFormats)),
    Inert(Text(7, "Auto Date", "Separator", "m_strDateSep", &C::m_strDateSep)),
    Inert(Text(7, "Auto Date", "Segments", "m_strDateSeg", &C::m_strDateSeg)),
    Inert(Text(7, "Auto Date", "Custom", "m_strDateCustom", &C::m_strDateCustom)),
    Inert(Flag(7, "Auto Date", "Century", "m_bDateCentury", &C::m_bDateCentury)),
    Inert(Number(7, "Auto Date", "Offset", "m_strDateOffset", &C::m_strDateOffset, "", -72, 72)),
    List(8, "Folder Name", "Mode", "m_nFolderMode", &C::m_nFolderMode, kPlaces),
    Kept(Inert(Text(8, "Folder Name", "Separator", "m_strFolderSep", &C::m_strFolderSep))),
    List(9, "Auto-Number", "Mode", "m_nNumMode", &C::m_nNumMode, kNumModes),
    Inert(Number(9, "Auto-Number", "Start", "m_strNumStart", &C::m_strNumStart, "1", 0, 1000)),
    Inert(Number(9, "Auto-Number", "Insert", "m_strNumInsert", &C::m_strNumInsert, "0", 0, 100)),
    Inert(Number(9, "Auto-Number", "Increment", "m_strNumIncr", &C::m_strNumIncr, "1", -999, 999)),
    Inert(Number(9, "Auto-Number", "Pad", "m_strNumPad", &C::m_strNumPad, "", 0, 50)),
    Inert(Text(9, "Auto-Number", "Separator", "m_strNumSep", &C::m_strNumSep)),
    Inert(List(9, "Auto-Number", "Base", "m_nNumBase", &C::m_nNumBase, kBases, 8)),
    List(10, "Extension", "Mode", "m_nExtMode", &C::m_nExtMode, kExtModes),
    Text(10, "Extension", "Fixed", "m_strExtFixed", &C::m_strExtFixed),
    Inert(Text(11, "Selections", "Filter", "m_strFilter", &C::m_strFilter, "*")),
    Inert(Flag(11, "Selections", "Files", "m_bFiles", &C::m_bFiles, 1)),
    Inert(Flag(11, "Selections", "Folders", "m_bFolders", &C::m_bFolders, 1)),
    Inert(Flag(11, "Selections", "Recursive", "m_bRecursive", &C::m_bRecursive)),
    Inert(Flag(11, "Selections", "Hidden", "m_bHidden", &C::m_bHidden)),
    Inert(
        Number(11, "Selections", "Min Length", "m_strMinLength", &C::m_strMinLength, "0", 0, 255)),
    Text(12, "New Location", "Path", "m_strNewLocation", &C::m_strNewLocation),
};
// Counts kFields alone; the rows of kExtraFields are outside this number.
static_assert(kFields.size() == 49, "48 stored keys and the replacement's Match Case");

// Both are inert flags that reset to 0, so ticking one does not make panel 1 or 9 active.
constexpr std::array kExtraFields = {
    Inert(Flag(1, "Regular Expressions", "Case Escapes", "m_bRxCaseEscapes", &C::m_bRxCaseEscapes)),
    Inert(Flag(9, "Auto-Number", "Per Folder", "m_bNumPerFolder", &C::m_bNumPerFolder)),
};

// Tells whether a field differs from empty or zero, not from its reset value: the number base
// resets to 8 and would count as held, which is why its row is inert.
bool HoldsValue(const CRenameCriteria& c, const SCriteriaField& field)
{
    switch (field.m_eKind)
    {
    case EFieldKind::Text: return !(c.*field.m_pStr).empty();
    // Compared as a number, since a removal count at rest is the text "0", which is not empty. A
    // negative number counts as a value.
    case EFieldKind::Number: return ToNumber(c.*field.m_pStr) != 0;
    case EFieldKind::List:
    case EFieldKind::Flag: return c.*field.m_pInt != 0;
    }
    // Reached only if m_eKind is none of the enumerators.
    return false;
}
} // namespace

// The span views a constant with static storage, so callers may keep it, and pointers to its rows,
// for the whole run.
std::span<const SCriteriaField> CriteriaFields()
{
    return kFields;
}

std::span<const SCriteriaField> ExtraCriteriaFields()
{
    return kExtraFields;
}

// Needs both names, because keys repeat between sections: "Mode" occurs in five of them. The main
// table is searched before the extra one, and the first match wins.
const SCriteriaField* FindCriteriaField(std::string_view section, std::string_view key)
{
    for (const auto& fields : {std::span<const SCriteriaField>(kFields), ExtraCriteriaFields()})
        for (const SCriteriaField& field : fields)
        {
            // The section is tested for null first, since the replacement's Match Case row has
            // neither section nor key to compare.
            if (field.m_pszSection && EqualAsciiNoCase(field.m_pszSection, section) &&
                EqualAsciiNoCase(field.m_pszKey, key))
                return &field;
        }
    return nullptr;
}

// The numbers are the indexes that the record stores. The texts come out untranslated, as
// ITEM_NOOP leaves the plain literal.
std::string FieldItemsText(const SCriteriaField& field)
{
    std::string strText;
    for (size_t i = 0; i < field.m_items.size(); ++i)
    {
        if (i)
            strText += ", ";
        strText += std::to_string(i);
        strText += ' ';
        strText += field.m_items[i];
    }
    return strText;
}

// Writes the reset values into the record and leaves other panels alone. For panel 9 this gives
// start "1", increment "1", an empty pad, base index 8 and mode 0, and it clears Per Folder from
// the extra table.
void ResetPanel(CRenameCriteria& c, int nPanel)
{
    for (const auto& fields : {std::span<const SCriteriaField>(kFields), ExtraCriteriaFields()})
        for (const SCriteriaField& field : fields)
        {
            // The folder separator is the one row marked as kept, so resetting panel 8 changes
            // just its mode.
            if (field.m_nPanel != nPanel || field.m_bKeptOnReset)
                continue;
            // The builders set exactly one of the two member pointers, so a null m_pStr means that
            // m_pInt is valid. A row with both null would break the else branch.
            if (field.m_pStr)
                c.*field.m_pStr = field.m_pszReset;
            else
                c.*field.m_pInt = field.m_nReset;
        }
}

// One qualifying field is enough. With First N at "3" panel 5 is active; with "0" it is not,
// unless another of its fields holds a value.
bool IsPanelActive(const CRenameCriteria& c, int nPanel)
{
    for (const auto& fields : {std::span<const SCriteriaField>(kFields), ExtraCriteriaFields()})
        for (const SCriteriaField& field : fields)
        {
            // The cheap tests come first, so a number is converted only for a field of this panel
            // that can make it active.
            if (field.m_nPanel == nPanel && field.m_bMakesActive && HoldsValue(c, field))
                return true;
        }
    return false;
}
