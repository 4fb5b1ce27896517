/*
 * Describes the main dialog as data: one table lists the controls with their places and texts, a
 * second gives the ranges of the up-downs, and a function supplies the items of the drop-downs.
 * The control id ties them together, so changing an id means changing it in the tables and in the
 * switch. Table texts are only marked for translation and handed out in the source language,
 * whereas drop-down items are translated at each call. The order of table rows and of drop-down
 * items carries meaning and must survive edits.
 */
#include "ui/dlgtemplate.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <initializer_list>

namespace
{
using K = EControlKind;

// Each row has id, kind, text, left, top, width, height and, where needed, flags: label 1012
// starts at 10, 120 and is 21 wide and 8 high, inside group 1008 that starts at 4, 110. A
// drop-down's height is more than its closed box: 1015 starts at 200 with height 45, yet edit 1019
// already sits at 215. Rows are in tab order, and an up-down directly follows its edit, so a new
// control cannot go just anywhere. QT_TRANSLATE_NOOP leaves the literal as it is, which keeps the
// table constexpr; texts without it, such as "...", are the same in every language.
constexpr CControlDef s_aTemplate[] = {
    {1008, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Reg. Expr. (1)"), 4, 110, 74, 75, kBold},
    {1012, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Match"), 10, 120, 21, 8},
    {1010, K::Edit, "", 15, 130, 59, 12},
    {1013, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Replace"), 10, 145, 28, 8},
    {1011, K::Edit, "", 15, 155, 59, 12},
    {1061, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Match Case"), 10, 170, 54, 10},
    {1017, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Name"), 10, 200, 20, 8},
    {1015, K::DropDown, "", 30, 200, 43, 45},
    {1019, K::Edit, "", 7, 215, 66, 12},
    {1021, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Replace (3)"), 82, 110, 62, 74, kBold},
    {1027, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Replace"), 85, 121, 28, 8},
    {1029, K::Edit, "", 97, 131, 39, 12},
    {1028, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "With"), 85, 146, 16, 8},
    {1030, K::Edit, "", 97, 155, 39, 12},
    {1031, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Match Case"), 86, 172, 54, 10},
    {1022, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Case (4)"), 82, 188, 62, 32, kBold},
    {1023, K::DropDown, "", 86, 202, 49, 55},
    {1024, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Removals (5)"), 147, 110, 91, 120, kBold},
    {1032, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "First n chars"), 151, 121, 40, 8},
    {1035, K::Edit, "", 194, 120, 19, 12, kDigitsOnly},
    {1099, K::UpDown, "", 215, 120, 7, 12},
    {1033, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Last n chars"), 151, 137, 40, 8},
    {1036, K::Edit, "", 194, 136, 19, 12, kDigitsOnly},
    {1100, K::UpDown, "", 215, 136, 7, 12},
    {1074, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "From"), 151, 154, 16, 8},
    {1073, K::Edit, "", 169, 153, 15, 12, kDigitsOnly},
    {1108, K::UpDown, "", 186, 153, 7, 12},
    {1072, K::Edit, "", 208, 153, 15, 12, kDigitsOnly},
    {1110, K::UpDown, "", 225, 153, 6, 12},
    {1064, K::Edit, "", 180, 169, 51, 12},
    {1097, K::Edit, "", 180, 185, 50, 12},
    {1034, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Digits"), 153, 200, 33, 10},
    {1082, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Chars"), 198, 200, 30, 10},
    {1083, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Symbols"), 153, 214, 39, 10},
    {1086, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "High"), 198, 214, 27, 10},
    {1075, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "to"), 199, 154, 8, 8},
    {1063, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Chars"), 151, 170, 19, 8},
    {1025, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Additions (6)"), 241, 110, 70, 93, kBold},
    {1037, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Prefix"), 244, 124, 18, 8},
    {1039, K::Edit, "", 265, 123, 40, 12},
    {1076, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Insert"), 244, 146, 18, 8},
    {1077, K::Edit, "", 265, 145, 40, 12},
    {1078, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "at pos."), 250, 161, 22, 8},
    {1079, K::Edit, "", 275, 160, 19, 12, kDigitsOnly},
    {1107, K::UpDown, "", 295, 160, 7, 12},
    {1038, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Suffix"), 244, 186, 18, 8},
    {1040, K::Edit, "", 265, 185, 40, 12},
    {1065, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Auto Date (7)"), 315, 110, 86, 93, kBold},
    {1067, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Mode"), 319, 121, 19, 8},
    {1066, K::DropDown, "", 340, 120, 57, 60},
    {1092, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Type"), 319, 136, 17, 8},
    {1093, K::DropDown, "", 340, 133, 57, 60},
    {1069, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Fmt"), 320, 150, 12, 8},
    {1068, K::DropDown, "", 340, 146, 57, 91},
    {1070, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Sep."), 319, 162, 19, 8},
    {1071, K::Edit, "", 340, 161, 16, 12, kMultiLine},
    {1084, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Seg."), 361, 162, 16, 8},
    {1085, K::Edit, "", 379, 161, 18, 12, kMultiLine},
    {1106, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Custom"), 319, 176, 23, 8},
    {1105, K::Edit, "", 349, 175, 47, 12},
    {1098, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Cent."), 319, 189, 30, 10},
    {1057, K::Edit, "", 369, 188, 17, 12, kDigitsOnly},
    {1111, K::UpDown, "", 388, 188, 8, 12},
    {1088, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Append Folder Name (8)"), 241, 204, 160,
     25, kBold},
    {1089, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Name"), 245, 215, 20, 8},
    {1087, K::DropDown, "", 269, 214, 53, 60},
    {1090, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Separator"), 332, 214, 33, 8},
    {1091, K::Edit, "", 365, 212, 20, 12, kMultiLine},
    {1026, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Numbering (9)"), 405, 110, 110, 93,
     kBold},
    {1042, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Mode"), 408, 120, 19, 8},
    {1041, K::DropDown, "", 430, 120, 41, 60},
    {1043, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Start"), 408, 137, 16, 8},
    {1047, K::Edit, "", 430, 136, 20, 12, kDigitsOnly},
    {1094, K::UpDown, "", 453, 136, 8, 12},
    {1044, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Incr."), 408, 151, 15, 8},
    {1048, K::Edit, "", 430, 151, 20, 12, kDigitsOnly},
    {1095, K::UpDown, "", 453, 151, 8, 12},
    {1045, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Pad"), 408, 167, 14, 8},
    {1049, K::Edit, "", 430, 166, 20, 12, kDigitsOnly},
    {1096, K::UpDown, "", 453, 166, 8, 12},
    {1046, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Sep."), 470, 165, 16, 8},
    {1050, K::Edit, "", 490, 164, 20, 12},
    {1126, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Base"), 408, 181, 17, 8},
    {1125, K::DropDown, "", 430, 181, 79, 60},
    {1103, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "at"), 473, 121, 8, 8},
    {1102, K::Edit, "", 482, 120, 18, 12, kDigitsOnly},
    {1104, K::UpDown, "", 502, 120, 7, 12},
    {1080, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Extension (10)"), 405, 204, 110, 25,
     kBold},
    {1081, K::DropDown, "", 409, 212, 43, 81},
    {1020, K::Edit, "", 454, 212, 25, 12},
    {1051, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Selections (11)"), 4, 231, 227, 30,
     kBold},
    {1053, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Filter"), 10, 244, 16, 10},
    {1052, K::Edit, "", 30, 242, 33, 12},
    {1054, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Folders"), 67, 236, 39, 10},
    {1055, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Files"), 67, 248, 30, 10},
    {1062, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Hidden"), 112, 236, 39, 10},
    {1056, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Recursive"), 112, 248, 48, 10},
    {1129, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Min. Len."), 164, 241, 30, 8},
    {1127, K::Edit, "", 194, 240, 18, 12, kDigitsOnly},
    {1128, K::UpDown, "", 214, 240, 11, 12},
    {1131, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "New Location (12)"), 234, 231, 157, 30,
     kBold},
    {1123, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Path"), 238, 244, 16, 10},
    {1058, K::Edit, "", 258, 242, 109, 12},
    {1132, K::Button, "...", 370, 244, 18, 11},
    {1009, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Filename (2)"), 4, 188, 73, 42, kBold},
    {1059, K::Button, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Re&set"), 420, 240, 29, 15},
    {1060, K::Button, QT_TRANSLATE_NOOP("CMoxtaneDlg", "&Rename"), 465, 234, 37, 25},
    {1000, K::Tree, "", 0, 0, 125, 109},
    {1001, K::List, "", 128, 0, 387, 109},
    {1101, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Words"), 151, 186, 22, 8},
    {1014, K::Splitter, "", 125, 0, 3, 108},
    {1112, K::Button, "R", 68, 110, 9, 10, kNoTabStop},
    {1113, K::Button, "R", 67, 188, 9, 10, kNoTabStop},
    {1114, K::Button, "R", 134, 110, 9, 10, kNoTabStop},
    {1115, K::Button, "R", 133, 188, 9, 10, kNoTabStop},
    {1116, K::Button, "R", 226, 110, 9, 10, kNoTabStop},
    {1117, K::Button, "R", 299, 110, 9, 10, kNoTabStop},
    {1118, K::Button, "R", 391, 110, 9, 10, kNoTabStop},
    {1119, K::Button, "R", 391, 204, 9, 10, kNoTabStop},
    {1120, K::Button, "R", 505, 110, 9, 10, kNoTabStop},
    {1121, K::Button, "R", 505, 204, 9, 10, kNoTabStop},
    {1122, K::Button, "R", 220, 231, 9, 10, kNoTabStop},
    {1109, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Off."), 354, 190, 13, 8},
    {1124, K::Button, "R", 380, 231, 9, 10, kNoTabStop},
    // Added later: after the first controls in the tab order, which stays as it was.
    {1141, K::CheckBox, "\\U \\L", 42, 144, 32, 10},
    {1140, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Per folder"), 466, 137, 46, 10},
};

// Each up-down belongs to the control just before it in the template.
constexpr CUpDownDef s_aUpDowns[] = {
    {1099, 1035, 0, 255}, {1100, 1036, 0, 255},  {1108, 1073, 0, 255},  {1110, 1072, 0, 255},
    {1107, 1079, 0, 255}, {1111, 1057, -72, 72}, {1094, 1047, 0, 1000}, {1095, 1048, -999, 999},
    {1096, 1049, 0, 50},  {1104, 1102, 0, 100},  {1128, 1127, 0, 255},
};
} // namespace

// Gives a view of the static table, not a copy, so it stays valid for the whole run. Walking it
// from front to back yields the tab order.
std::span<const CControlDef> DialogTemplate102()
{
    return s_aTemplate;
}

// Searches from the front, so ids must be unique: a second row with the same id would never be
// found. The pointer leads into the static table and is not to be freed; an unknown id gives
// nullptr, which the caller has to check.
const CControlDef* FindControlDef(int nId)
{
    for (const CControlDef& def : s_aTemplate)
    {
        if (def.m_nId == nId)
            return &def;
    }
    return nullptr;
}

// Each row holds the up-down's id, the id of its edit, and the lowest and highest value: {1111,
// 1057, -72, 72} lets 1111 move edit 1057 between -72 and 72. A new up-down needs a row here and
// one in the template right after its edit.
std::span<const CUpDownDef> UpDownControls()
{
    return s_aUpDowns;
}

namespace
{
// The items as shown; the favourites file stores their index, never their text.
QStringList Translated(std::initializer_list<const char*> items)
{
    // Filled in the order given, which callers rely on because the position is the stored value.
    // The texts come from the translator installed at this moment; a list fetched earlier does not
    // change with the language.
    QStringList list;
    // The translation tools cannot see a text behind a variable, so callers mark each literal with
    // QT_TRANSLATE_NOOP. The context there must be "DropDown" as here, or the lookup finds nothing
    // and the source text is shown. A word used in several lists, such as "Prefix", has one
    // translation for all of them.
    for (const char* pszItem : items)
        list << QCoreApplication::translate("DropDown", pszItem);
    return list;
}
} // namespace

// The position of an item is its value in saved favourites, so add new items at the end. Putting
// one before "Title" in 1023 would turn a stored 3 into another choice. Each call builds a fresh
// list.
QStringList DropDownItems(int nId)
{
    switch (nId)
    {
    // The choice for the name in group "Filename (2)": 0 keeps, 1 removes, 2 is fixed.
    case 1015:
        return Translated({QT_TRANSLATE_NOOP("DropDown", "Keep"),
                           QT_TRANSLATE_NOOP("DropDown", "Remove"),
                           QT_TRANSLATE_NOOP("DropDown", "Fixed")});
    // NFC and NFD, at 5 and 6, are the Unicode normal forms: an accented letter as one code point
    // where possible, or as base letter plus combining mark. "No Accents" at 4 is a choice of its
    // own.
    case 1023:
        return Translated(
            {QT_TRANSLATE_NOOP("DropDown", "Same"), QT_TRANSLATE_NOOP("DropDown", "Lower"),
             QT_TRANSLATE_NOOP("DropDown", "Upper"), QT_TRANSLATE_NOOP("DropDown", "Title"),
             QT_TRANSLATE_NOOP("DropDown", "No Accents"), QT_TRANSLATE_NOOP("DropDown", "NFC"),
             QT_TRANSLATE_NOOP("DropDown", "NFD")});
    // The modes of "Auto Date (7)" and "Append Folder Name (8)" share one list. An item meant for
    // only one of them requires separate cases.
    case 1066:
    case 1087:
        return Translated({QT_TRANSLATE_NOOP("DropDown", "None"),
                           QT_TRANSLATE_NOOP("DropDown", "Prefix"),
                           QT_TRANSLATE_NOOP("DropDown", "Suffix")});
    // Which date is used, from 0 for "Creation" to 4 for "Current".
    case 1093:
        return Translated(
            {QT_TRANSLATE_NOOP("DropDown", "Creation"), QT_TRANSLATE_NOOP("DropDown", "Modified"),
             QT_TRANSLATE_NOOP("DropDown", "Accessed"), QT_TRANSLATE_NOOP("DropDown", "Taken"),
             QT_TRANSLATE_NOOP("DropDown", "Current")});
    // The first nine items form a grid: three date orders, each with no time, with HM and with
    // HMS. The index is 3 * order + time, so "YMD HM" is 3 * 2 + 1 = 7. "Custom" follows at 9,
    // outside the grid; a further time format within it would shift the later indices.
    case 1068:
        return Translated(
            {QT_TRANSLATE_NOOP("DropDown", "DMY"), QT_TRANSLATE_NOOP("DropDown", "DMY HM"),
             QT_TRANSLATE_NOOP("DropDown", "DMY HMS"), QT_TRANSLATE_NOOP("DropDown", "MDY"),
             QT_TRANSLATE_NOOP("DropDown", "MDY HM"), QT_TRANSLATE_NOOP("DropDown", "MDY HMS"),
             QT_TRANSLATE_NOOP("DropDown", "YMD"), QT_TRANSLATE_NOOP("DropDown", "YMD HM"),
             QT_TRANSLATE_NOOP("DropDown", "YMD HMS"), QT_TRANSLATE_NOOP("DropDown", "Custom")});
    // The first three items agree with those of 1066, but the numbering goes on with "Pre.+Suff."
    // at 3 and "Insert" at 4, so the two lists cannot be merged.
    case 1041:
        return Translated(
            {QT_TRANSLATE_NOOP("DropDown", "None"), QT_TRANSLATE_NOOP("DropDown", "Prefix"),
             QT_TRANSLATE_NOOP("DropDown", "Suffix"), QT_TRANSLATE_NOOP("DropDown", "Pre.+Suff."),
             QT_TRANSLATE_NOOP("DropDown", "Insert")});
    // Same as the list of 1023 up to "Title" at 3, then different: 4 is "Fixed" here and "No
    // Accents" there. An index from one must not be used with the other.
    case 1081:
        return Translated(
            {QT_TRANSLATE_NOOP("DropDown", "Same"), QT_TRANSLATE_NOOP("DropDown", "Lower"),
             QT_TRANSLATE_NOOP("DropDown", "Upper"), QT_TRANSLATE_NOOP("DropDown", "Title"),
             QT_TRANSLATE_NOOP("DropDown", "Fixed"), QT_TRANSLATE_NOOP("DropDown", "Extra"),
             QT_TRANSLATE_NOOP("DropDown", "Remove"), QT_TRANSLATE_NOOP("DropDown", "Convert")});
    case 1125:
    {
        QStringList list;
        // The index is the base minus 2: binary is 0, decimal 8, hex 14, and base 36 comes last at
        // 34. The loop must therefore add exactly one item for each base. 36 is the limit of ten
        // digits plus 26 letters.
        for (int nBase = 2; nBase <= 36; ++nBase)
        {
            switch (nBase)
            {
            // These literals stand directly in the translate call, where the tools find them
            // without a marker.
            case 2: list << QCoreApplication::translate("DropDown", "Base 2 (Binary)"); break;
            case 8: list << QCoreApplication::translate("DropDown", "Base 8 (Octal)"); break;
            case 10: list << QCoreApplication::translate("DropDown", "Base 10 (Decimal)"); break;
            case 16: list << QCoreApplication::translate("DropDown", "Base 16 (Hex)"); break;
            // Translated before the number is put in, so one entry serves all the bases without a
            // name of their own; "Base 12" itself would be found in no catalogue.
            default: list << QCoreApplication::translate("DropDown", "Base %1").arg(nBase); break;
            }
        }
        return list;
    }
    // An id that is not a drop-down gives an empty list, not an error. A drop-down added to the
    // template without a case here would have no items.
    default: return {};
    }
}
