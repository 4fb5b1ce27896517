/*
 * Holds the main window's layout as constant tables and hands them out read-only, so controls can
 * be built, or looked up by id, without any layout code. One table has a row for each control with
 * its kind, caption, rectangle and flags; a second pairs the spin buttons with their edit boxes.
 * The two are joined only by control ids, so a change to a spin button usually touches both.
 * Everything is fixed at compile time: there is no set-up call, no order of calls to respect and
 * no state that a caller could change.
 */
#include "ui/mainwindow/dlgtemplate.h"

#include "ui/mainwindow/controlids.h"

#include <QtGlobal>

namespace
{
using K = EControlKind;

// Each row gives id, kind, caption, x, y, width, height and optional flags, which default to 0.
// Positions count from the client area's corner, not from the enclosing group box:
// IDC_REGEXP_MATCH spans x 15 to 74, inside a group spanning 4 to 78. The tree (0 to 125),
// splitter (125 to 128) and list (128 to 515) must meet without gaps. QT_TRANSLATE_NOOP only marks
// a caption for extraction and stores the source text, so the translation is looked up at run time
// under the same "CMoxtaneDlg" context. Drop-down heights overlap the rows below, so don't read
// them as the closed box's height.
constexpr CControlDef s_aTemplate[] = {
    {IDC_REGEXP_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Reg. Expr. (1)"), 4, 110, 74,
     75, kBold},
    {IDC_REGEXP_MATCH_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Match"), 10, 120, 21, 8},
    {IDC_REGEXP_MATCH, K::Edit, "", 15, 130, 59, 12},
    {IDC_REGEXP_REPLACE_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Replace"), 10, 145, 28,
     8},
    {IDC_REGEXP_REPLACE, K::Edit, "", 15, 155, 59, 12},
    {IDC_REGEXP_MATCH_CASE, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Match Case"), 10, 170,
     54, 10},
    {IDC_FILENAME_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Name"), 10, 200, 20, 8},
    {IDC_FILENAME_MODE, K::DropDown, "", 30, 200, 43, 45},
    {IDC_FILENAME_FIXED, K::Edit, "", 7, 215, 66, 12},
    {IDC_REPLACE_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Replace (3)"), 82, 110, 62,
     74, kBold},
    {IDC_REPLACE_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Replace"), 85, 121, 28, 8},
    {IDC_REPLACE, K::Edit, "", 97, 131, 39, 12},
    {IDC_REPLACE_WITH_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "With"), 85, 146, 16, 8},
    {IDC_REPLACE_WITH, K::Edit, "", 97, 155, 39, 12},
    {IDC_REPLACE_MATCH_CASE, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Match Case"), 86, 172,
     54, 10},
    {IDC_CASE_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Case (4)"), 82, 188, 62, 32,
     kBold},
    {IDC_CASE, K::DropDown, "", 86, 202, 49, 55},
    {IDC_REMOVE_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Removals (5)"), 147, 110, 91,
     120, kBold},
    {IDC_REMOVE_FIRST_N_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "First n chars"), 151,
     121, 40, 8},
    {IDC_REMOVE_FIRST_N, K::Edit, "", 194, 120, 19, 12, kDigitsOnly},
    {IDC_REMOVE_FIRST_N_SPIN, K::UpDown, "", 215, 120, 7, 12},
    {IDC_REMOVE_LAST_N_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Last n chars"), 151, 137,
     40, 8},
    {IDC_REMOVE_LAST_N, K::Edit, "", 194, 136, 19, 12, kDigitsOnly},
    {IDC_REMOVE_LAST_N_SPIN, K::UpDown, "", 215, 136, 7, 12},
    {IDC_REMOVE_FROM_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "From"), 151, 154, 16, 8},
    {IDC_REMOVE_FROM, K::Edit, "", 169, 153, 15, 12, kDigitsOnly},
    {IDC_REMOVE_FROM_SPIN, K::UpDown, "", 186, 153, 7, 12},
    {IDC_REMOVE_TO, K::Edit, "", 208, 153, 15, 12, kDigitsOnly},
    {IDC_REMOVE_TO_SPIN, K::UpDown, "", 225, 153, 6, 12},
    {IDC_REMOVE_CHARS, K::Edit, "", 180, 169, 51, 12},
    {IDC_REMOVE_WORDS, K::Edit, "", 180, 185, 50, 12},
    {IDC_REMOVE_DIGITS, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Digits"), 153, 200, 33, 10},
    {IDC_REMOVE_ALL_CHARS, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Chars"), 198, 200, 30,
     10},
    {IDC_REMOVE_SYMBOLS, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Symbols"), 153, 214, 39,
     10},
    {IDC_REMOVE_HIGH, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "High"), 198, 214, 27, 10},
    {IDC_REMOVE_TO_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "to"), 199, 154, 8, 8},
    {IDC_REMOVE_CHARS_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Chars"), 151, 170, 19, 8},
    {IDC_ADD_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Additions (6)"), 241, 110, 70,
     93, kBold},
    {IDC_ADD_PREFIX_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Prefix"), 244, 124, 18, 8},
    {IDC_ADD_PREFIX, K::Edit, "", 265, 123, 40, 12},
    {IDC_ADD_INSERT_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Insert"), 244, 146, 18, 8},
    {IDC_ADD_INSERT, K::Edit, "", 265, 145, 40, 12},
    {IDC_ADD_AT_POS_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "at pos."), 250, 161, 22, 8},
    {IDC_ADD_AT_POS, K::Edit, "", 275, 160, 19, 12, kDigitsOnly},
    {IDC_ADD_AT_POS_SPIN, K::UpDown, "", 295, 160, 7, 12},
    {IDC_ADD_SUFFIX_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Suffix"), 244, 186, 18, 8},
    {IDC_ADD_SUFFIX, K::Edit, "", 265, 185, 40, 12},
    {IDC_DATE_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Auto Date (7)"), 315, 110, 86,
     93, kBold},
    {IDC_DATE_MODE_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Mode"), 319, 121, 19, 8},
    {IDC_DATE_MODE, K::DropDown, "", 340, 120, 57, 60},
    {IDC_DATE_TYPE_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Type"), 319, 136, 17, 8},
    {IDC_DATE_TYPE, K::DropDown, "", 340, 133, 57, 60},
    {IDC_DATE_FORMAT_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Fmt"), 320, 150, 12, 8},
    {IDC_DATE_FORMAT, K::DropDown, "", 340, 146, 57, 91},
    {IDC_DATE_SEP_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Sep."), 319, 162, 19, 8},
    {IDC_DATE_SEP, K::Edit, "", 340, 161, 16, 12, kMultiLine},
    {IDC_DATE_SEG_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Seg."), 361, 162, 16, 8},
    {IDC_DATE_SEG, K::Edit, "", 379, 161, 18, 12, kMultiLine},
    {IDC_DATE_CUSTOM_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Custom"), 319, 176, 23, 8},
    {IDC_DATE_CUSTOM, K::Edit, "", 349, 175, 47, 12},
    {IDC_DATE_CENTURY, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Cent."), 319, 189, 30, 10},
    {IDC_DATE_OFFSET, K::Edit, "", 369, 188, 17, 12, kDigitsOnly},
    {IDC_DATE_OFFSET_SPIN, K::UpDown, "", 388, 188, 8, 12},
    {IDC_FOLDER_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Append Folder Name (8)"), 241,
     204, 160, 25, kBold},
    {IDC_FOLDER_MODE_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Name"), 245, 215, 20, 8},
    {IDC_FOLDER_MODE, K::DropDown, "", 269, 214, 53, 60},
    {IDC_FOLDER_SEP_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Separator"), 332, 214, 33,
     8},
    {IDC_FOLDER_SEP, K::Edit, "", 365, 212, 20, 12, kMultiLine},
    {IDC_NUM_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Numbering (9)"), 405, 110, 110,
     93, kBold},
    {IDC_NUM_MODE_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Mode"), 408, 120, 19, 8},
    {IDC_NUM_MODE, K::DropDown, "", 430, 120, 41, 60},
    {IDC_NUM_START_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Start"), 408, 137, 16, 8},
    {IDC_NUM_START, K::Edit, "", 430, 136, 20, 12, kDigitsOnly},
    {IDC_NUM_START_SPIN, K::UpDown, "", 453, 136, 8, 12},
    {IDC_NUM_INCR_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Incr."), 408, 151, 15, 8},
    {IDC_NUM_INCR, K::Edit, "", 430, 151, 20, 12, kDigitsOnly},
    {IDC_NUM_INCR_SPIN, K::UpDown, "", 453, 151, 8, 12},
    {IDC_NUM_PAD_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Pad"), 408, 167, 14, 8},
    {IDC_NUM_PAD, K::Edit, "", 430, 166, 20, 12, kDigitsOnly},
    {IDC_NUM_PAD_SPIN, K::UpDown, "", 453, 166, 8, 12},
    {IDC_NUM_SEP_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Sep."), 470, 165, 16, 8},
    {IDC_NUM_SEP, K::Edit, "", 490, 164, 20, 12},
    {IDC_NUM_BASE_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Base"), 408, 181, 17, 8},
    {IDC_NUM_BASE, K::DropDown, "", 430, 181, 79, 60},
    {IDC_NUM_AT_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "at"), 473, 121, 8, 8},
    {IDC_NUM_AT, K::Edit, "", 482, 120, 18, 12, kDigitsOnly},
    {IDC_NUM_AT_SPIN, K::UpDown, "", 502, 120, 7, 12},
    {IDC_EXT_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Extension (10)"), 405, 204, 110,
     25, kBold},
    {IDC_EXT_MODE, K::DropDown, "", 409, 212, 43, 81},
    {IDC_EXT_FIXED, K::Edit, "", 454, 212, 25, 12},
    {IDC_SEL_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Selections (11)"), 4, 231, 227,
     30, kBold},
    {IDC_SEL_FILTER_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Filter"), 10, 244, 16, 10},
    {IDC_SEL_FILTER, K::Edit, "", 30, 242, 33, 12},
    {IDC_SEL_FOLDERS, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Folders"), 67, 236, 39, 10},
    {IDC_SEL_FILES, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Files"), 67, 248, 30, 10},
    {IDC_SEL_HIDDEN, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Hidden"), 112, 236, 39, 10},
    {IDC_SEL_RECURSIVE, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Recursive"), 112, 248, 48,
     10},
    {IDC_SEL_MIN_LEN_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Min. Len."), 164, 241, 30,
     8},
    {IDC_SEL_MIN_LEN, K::Edit, "", 194, 240, 18, 12, kDigitsOnly},
    {IDC_SEL_MIN_LEN_SPIN, K::UpDown, "", 214, 240, 11, 12},
    {IDC_NEWLOC_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "New Location (12)"), 234, 231,
     157, 30, kBold},
    {IDC_NEWLOC_PATH_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Path"), 238, 244, 16, 10},
    {IDC_NEWLOC_PATH, K::Edit, "", 258, 242, 109, 12},
    {IDC_NEWLOC_BROWSE, K::Button, "...", 370, 244, 18, 11},
    {IDC_FILENAME_GROUP, K::GroupBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Filename (2)"), 4, 188, 73,
     42, kBold},
    {IDC_RESET_ALL, K::Button, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Re&set"), 420, 240, 29, 15},
    {IDC_RENAME, K::Button, QT_TRANSLATE_NOOP("CMoxtaneDlg", "&Rename"), 465, 234, 37, 25},
    {IDC_FOLDER_TREE, K::Tree, "", 0, 0, 125, 109},
    {IDC_FILE_LIST, K::List, "", 128, 0, 387, 109},
    {IDC_REMOVE_WORDS_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Words"), 151, 186, 22, 8},
    {IDC_SPLITTER, K::Splitter, "", 125, 0, 3, 108},
    {IDC_REGEXP_RESET, K::Button, "R", 68, 110, 9, 10, kNoTabStop},
    {IDC_FILENAME_RESET, K::Button, "R", 67, 188, 9, 10, kNoTabStop},
    {IDC_REPLACE_RESET, K::Button, "R", 134, 110, 9, 10, kNoTabStop},
    {IDC_CASE_RESET, K::Button, "R", 133, 188, 9, 10, kNoTabStop},
    {IDC_REMOVE_RESET, K::Button, "R", 226, 110, 9, 10, kNoTabStop},
    {IDC_ADD_RESET, K::Button, "R", 299, 110, 9, 10, kNoTabStop},
    {IDC_DATE_RESET, K::Button, "R", 391, 110, 9, 10, kNoTabStop},
    {IDC_FOLDER_RESET, K::Button, "R", 391, 204, 9, 10, kNoTabStop},
    {IDC_NUM_RESET, K::Button, "R", 505, 110, 9, 10, kNoTabStop},
    {IDC_EXT_RESET, K::Button, "R", 505, 204, 9, 10, kNoTabStop},
    {IDC_SEL_RESET, K::Button, "R", 220, 231, 9, 10, kNoTabStop},
    {IDC_DATE_OFFSET_LABEL, K::Label, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Off."), 354, 190, 13, 8},
    {IDC_NEWLOC_RESET, K::Button, "R", 380, 231, 9, 10, kNoTabStop},
    // Added later: after the first controls in the tab order, which stays as it was.
    {IDC_REGEXP_CASE_ESCAPES, K::CheckBox, "\\U \\L", 42, 144, 32, 10},
    {IDC_NUM_PER_FOLDER, K::CheckBox, QT_TRANSLATE_NOOP("CMoxtaneDlg", "Per folder"), 466, 137, 46,
     10},
};

// Each up-down belongs to the control just before it in the template; its range is that
// of its buddy's field.
constexpr CUpDownDef s_aUpDowns[] = {
    {IDC_REMOVE_FIRST_N_SPIN, IDC_REMOVE_FIRST_N},
    {IDC_REMOVE_LAST_N_SPIN, IDC_REMOVE_LAST_N},
    {IDC_REMOVE_FROM_SPIN, IDC_REMOVE_FROM},
    {IDC_REMOVE_TO_SPIN, IDC_REMOVE_TO},
    {IDC_ADD_AT_POS_SPIN, IDC_ADD_AT_POS},
    {IDC_DATE_OFFSET_SPIN, IDC_DATE_OFFSET},
    {IDC_NUM_START_SPIN, IDC_NUM_START},
    {IDC_NUM_INCR_SPIN, IDC_NUM_INCR},
    {IDC_NUM_PAD_SPIN, IDC_NUM_PAD},
    {IDC_NUM_AT_SPIN, IDC_NUM_AT},
    {IDC_SEL_MIN_LEN_SPIN, IDC_SEL_MIN_LEN},
};
} // namespace

// Gives the whole table as a view, without copying it. The array has static storage, so the span
// and pointers into it stay valid for the life of the program, and since it is
// constant-initialised the call works even during the start-up of other static objects. Callers
// that walk the span depend on the row order, so a new control belongs at the end unless the tab
// order is meant to change. Where a row stands says nothing about where its control appears:
// IDC_REGEXP_CASE_ESCAPES is next to last but lies at 42, 144 in the first panel.
std::span<const CControlDef> DialogTemplate102()
{
    // The span takes its length from the array type, so adding or removing a row needs no count to
    // be updated here.
    return s_aTemplate;
}

// Finds the row for a control id, for callers that know the id but not the position in the table.
// The result points into the static table: the caller must not delete it, may keep it, and can
// compare two results by address. For IDC_REMOVE_TO_SPIN it yields the row with the rectangle 225,
// 153, 6, 12.
const CControlDef* FindControlDef(int nId)
{
    // The loop variable has to be a reference. With a copy, the address returned below would be
    // that of a local that is gone once the function returns. A linear search is needed because
    // the rows are in tab order, not sorted by id.
    for (const CControlDef& def : s_aTemplate)
    {
        // The first match ends the search, so ids have to be unique: a second row with the same id
        // would still be seen by code walking the span, but could never be found here.
        if (def.m_nId == nId)
            return &def;
    }
    // An id without a row is an ordinary outcome, not an error, so callers must test for null
    // before reading the rectangle or flags.
    return nullptr;
}

// Gives the pairs of spin button and edit box that the template rows cannot express, as a row has
// no field for a buddy. There are eleven pairs, one for each UpDown row of the template and in the
// same order. A new spin button therefore needs a template row and a pair; with the row alone,
// nothing here would tell which field it steps. The buddies listed all carry kDigitsOnly in the
// template.
std::span<const CUpDownDef> UpDownControls()
{
    // As with the template, this is a view of static constant data: it stays valid after the call,
    // and its length follows the array.
    return s_aUpDowns;
}
