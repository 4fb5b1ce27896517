/*
 * Gives the dialogs' controls the numbers by which accessible names and labels are looked up.
 * Within the main window's groups the numbers are unique and must stay so, because two controls
 * with one number would share a single entry in the name table. The smaller dialogs reuse many of
 * these numbers, so a number identifies a control only together with its dialog. The numbers don't
 * follow the order of the panels, so a range test can't tell which panel a control belongs to.
 * Zero stays unused, which lets a label lookup return 0 for none.
 */
#pragma once

// The controls of the dialogs, named after their captions; first the main window
// (template 102). Each widget's object name is its number.
inline constexpr int IDC_FOLDER_TREE = 1000;
inline constexpr int IDC_FILE_LIST = 1001;
inline constexpr int IDC_SPLITTER = 1014;

// Reg. Expr. (1)
inline constexpr int IDC_REGEXP_GROUP = 1008;
inline constexpr int IDC_REGEXP_MATCH_LABEL = 1012;
inline constexpr int IDC_REGEXP_MATCH = 1010;
inline constexpr int IDC_REGEXP_REPLACE_LABEL = 1013;
inline constexpr int IDC_REGEXP_REPLACE = 1011;
inline constexpr int IDC_REGEXP_MATCH_CASE = 1061;
// The highest number in the main window's groups, though it stands in the first panel. A new
// control there needs a number that none of these groups uses, not just the next one in its own
// group.
inline constexpr int IDC_REGEXP_CASE_ESCAPES = 1141;
// The reset numbers of panels 1 to 11 run from 1112 to 1122, so panel 5 has 1111 + 5 = 1116; panel
// 12 breaks the run.
inline constexpr int IDC_REGEXP_RESET = 1112;

// Filename (2)
inline constexpr int IDC_FILENAME_GROUP = 1009;
inline constexpr int IDC_FILENAME_LABEL = 1017;
inline constexpr int IDC_FILENAME_MODE = 1015;
// This group has one label constant for two fields. Where both fields would get the same name, the
// one later in the template is named by its help text, if it has any.
inline constexpr int IDC_FILENAME_FIXED = 1019;
inline constexpr int IDC_FILENAME_RESET = 1113;

// Replace (3)
inline constexpr int IDC_REPLACE_GROUP = 1021;
inline constexpr int IDC_REPLACE_LABEL = 1027;
inline constexpr int IDC_REPLACE = 1029;
inline constexpr int IDC_REPLACE_WITH_LABEL = 1028;
inline constexpr int IDC_REPLACE_WITH = 1030;
inline constexpr int IDC_REPLACE_MATCH_CASE = 1031;
inline constexpr int IDC_REPLACE_RESET = 1114;

// Case (4)
inline constexpr int IDC_CASE_GROUP = 1022;
// The group has no label constant; a field with no label in its panel is read out as the panel's
// caption alone.
inline constexpr int IDC_CASE = 1023;
inline constexpr int IDC_CASE_RESET = 1115;

// Removals (5)
inline constexpr int IDC_REMOVE_GROUP = 1024;
inline constexpr int IDC_REMOVE_FIRST_N_LABEL = 1032;
inline constexpr int IDC_REMOVE_FIRST_N = 1035;
// Spin numbers have no fixed distance from their edits: 1035 goes with 1099 here, but 1127 with
// 1128 for the minimum length. The pairing comes from the table of up-down controls.
inline constexpr int IDC_REMOVE_FIRST_N_SPIN = 1099;
inline constexpr int IDC_REMOVE_LAST_N_LABEL = 1033;
inline constexpr int IDC_REMOVE_LAST_N = 1036;
inline constexpr int IDC_REMOVE_LAST_N_SPIN = 1100;
inline constexpr int IDC_REMOVE_FROM_LABEL = 1074;
inline constexpr int IDC_REMOVE_FROM = 1073;
inline constexpr int IDC_REMOVE_FROM_SPIN = 1108;
inline constexpr int IDC_REMOVE_TO_LABEL = 1075;
inline constexpr int IDC_REMOVE_TO = 1072;
// The spins of this pair are 1108 and 1110; the 1109 between them is the date offset's label.
inline constexpr int IDC_REMOVE_TO_SPIN = 1110;
inline constexpr int IDC_REMOVE_CHARS_LABEL = 1063;
inline constexpr int IDC_REMOVE_CHARS = 1064;
inline constexpr int IDC_REMOVE_WORDS_LABEL = 1101;
inline constexpr int IDC_REMOVE_WORDS = 1097;
inline constexpr int IDC_REMOVE_DIGITS = 1034;
inline constexpr int IDC_REMOVE_ALL_CHARS = 1082;
inline constexpr int IDC_REMOVE_SYMBOLS = 1083;
inline constexpr int IDC_REMOVE_HIGH = 1086;
inline constexpr int IDC_REMOVE_RESET = 1116;

// Additions (6)
inline constexpr int IDC_ADD_GROUP = 1025;
inline constexpr int IDC_ADD_PREFIX_LABEL = 1037;
inline constexpr int IDC_ADD_PREFIX = 1039;
inline constexpr int IDC_ADD_INSERT_LABEL = 1076;
inline constexpr int IDC_ADD_INSERT = 1077;
inline constexpr int IDC_ADD_AT_POS_LABEL = 1078;
inline constexpr int IDC_ADD_AT_POS = 1079;
inline constexpr int IDC_ADD_AT_POS_SPIN = 1107;
inline constexpr int IDC_ADD_SUFFIX_LABEL = 1038;
inline constexpr int IDC_ADD_SUFFIX = 1040;
inline constexpr int IDC_ADD_RESET = 1117;

// Auto Date (7)
inline constexpr int IDC_DATE_GROUP = 1065;
inline constexpr int IDC_DATE_MODE_LABEL = 1067;
inline constexpr int IDC_DATE_MODE = 1066;
inline constexpr int IDC_DATE_TYPE_LABEL = 1092;
inline constexpr int IDC_DATE_TYPE = 1093;
inline constexpr int IDC_DATE_FORMAT_LABEL = 1069;
inline constexpr int IDC_DATE_FORMAT = 1068;
inline constexpr int IDC_DATE_SEP_LABEL = 1070;
inline constexpr int IDC_DATE_SEP = 1071;
inline constexpr int IDC_DATE_SEG_LABEL = 1084;
inline constexpr int IDC_DATE_SEG = 1085;
inline constexpr int IDC_DATE_CUSTOM_LABEL = 1106;
inline constexpr int IDC_DATE_CUSTOM = 1105;
inline constexpr int IDC_DATE_CENTURY = 1098;
inline constexpr int IDC_DATE_OFFSET_LABEL = 1109;
// Its neighbours belong to other panels: 1056 is in Selections and 1058 in New Location.
inline constexpr int IDC_DATE_OFFSET = 1057;
inline constexpr int IDC_DATE_OFFSET_SPIN = 1111;
inline constexpr int IDC_DATE_RESET = 1118;

// Append Folder Name (8)
inline constexpr int IDC_FOLDER_GROUP = 1088;
inline constexpr int IDC_FOLDER_MODE_LABEL = 1089;
inline constexpr int IDC_FOLDER_MODE = 1087;
inline constexpr int IDC_FOLDER_SEP_LABEL = 1090;
inline constexpr int IDC_FOLDER_SEP = 1091;
inline constexpr int IDC_FOLDER_RESET = 1119;

// Numbering (9)
inline constexpr int IDC_NUM_GROUP = 1026;
inline constexpr int IDC_NUM_MODE_LABEL = 1042;
inline constexpr int IDC_NUM_MODE = 1041;
inline constexpr int IDC_NUM_AT_LABEL = 1103;
inline constexpr int IDC_NUM_AT = 1102;
inline constexpr int IDC_NUM_AT_SPIN = 1104;
inline constexpr int IDC_NUM_START_LABEL = 1043;
inline constexpr int IDC_NUM_START = 1047;
inline constexpr int IDC_NUM_START_SPIN = 1094;
inline constexpr int IDC_NUM_INCR_LABEL = 1044;
inline constexpr int IDC_NUM_INCR = 1048;
inline constexpr int IDC_NUM_INCR_SPIN = 1095;
inline constexpr int IDC_NUM_PAD_LABEL = 1045;
inline constexpr int IDC_NUM_PAD = 1049;
inline constexpr int IDC_NUM_PAD_SPIN = 1096;
inline constexpr int IDC_NUM_SEP_LABEL = 1046;
inline constexpr int IDC_NUM_SEP = 1050;
inline constexpr int IDC_NUM_BASE_LABEL = 1126;
inline constexpr int IDC_NUM_BASE = 1125;
inline constexpr int IDC_NUM_PER_FOLDER = 1140;
inline constexpr int IDC_NUM_RESET = 1120;

// Extension (10)
inline constexpr int IDC_EXT_GROUP = 1080;
// As in the Case group there is no label constant, but here two fields could end up with the bare
// panel caption.
inline constexpr int IDC_EXT_MODE = 1081;
inline constexpr int IDC_EXT_FIXED = 1020;
inline constexpr int IDC_EXT_RESET = 1121;

// Selections (11)
inline constexpr int IDC_SEL_GROUP = 1051;
inline constexpr int IDC_SEL_FILTER_LABEL = 1053;
inline constexpr int IDC_SEL_FILTER = 1052;
inline constexpr int IDC_SEL_FOLDERS = 1054;
inline constexpr int IDC_SEL_FILES = 1055;
inline constexpr int IDC_SEL_HIDDEN = 1062;
inline constexpr int IDC_SEL_RECURSIVE = 1056;
inline constexpr int IDC_SEL_MIN_LEN_LABEL = 1129;
inline constexpr int IDC_SEL_MIN_LEN = 1127;
inline constexpr int IDC_SEL_MIN_LEN_SPIN = 1128;
inline constexpr int IDC_SEL_RESET = 1122;

// New Location (12)
inline constexpr int IDC_NEWLOC_GROUP = 1131;
inline constexpr int IDC_NEWLOC_PATH_LABEL = 1123;
inline constexpr int IDC_NEWLOC_PATH = 1058;
inline constexpr int IDC_NEWLOC_BROWSE = 1132;
// 1123 is this panel's path label, so the button has 1124 and not 1111 + 12.
inline constexpr int IDC_NEWLOC_RESET = 1124;

// Outside the panels
inline constexpr int IDC_RESET_ALL = 1059;
inline constexpr int IDC_RENAME = 1060;

// The smaller dialogs, each numbered on its own.
// About
inline constexpr int IDC_ABOUT_NAME = 1004;
inline constexpr int IDC_ABOUT_VERSION = 1005;
inline constexpr int IDC_ABOUT_COPYRIGHT = 1006;
inline constexpr int IDC_ABOUT_COMMENTS = 1008;
// 1067 is also a label in the Auto Date panel, so the main window's name lookup would answer with
// that label's name.
inline constexpr int IDC_ABOUT_HOMEPAGE = 1067;

// Jump Directly to Path
inline constexpr int IDC_JUMP_PATH_LABEL = 1083;
// Lies above the main window's numbers, as does 2023 below, so neither clashes with them.
inline constexpr int IDC_JUMP_PATH = 2022;

// Rename Operation Complete!
inline constexpr int IDC_COMPLETE_FRAME = 1103;
inline constexpr int IDC_COMPLETE_PICTURE = 1075;
inline constexpr int IDC_COMPLETE_MESSAGE = 1102;
inline constexpr int IDC_COMPLETE_SHOW_AGAIN = 2023;

// Warning! Files will be renamed!
inline constexpr int IDC_WARNING_FRAME = 1082;
inline constexpr int IDC_WARNING_PICTURE = 1074;
// 1083 occurs in three dialogs: the main window, the path jump and this one.
inline constexpr int IDC_WARNING_MESSAGE = 1083;
inline constexpr int IDC_WARNING_SHOW_AGAIN = 1080;
inline constexpr int IDC_WARNING_TEXT = 1081;

// Tip of the Day
inline constexpr int IDC_TIP_AREA = 1072;
inline constexpr int IDC_TIP_HEADING = 1074;
// 1075 is also a label in the main window and the picture of the completion dialog.
inline constexpr int IDC_TIP_TEXT = 1075;
inline constexpr int IDC_TIP_STARTUP = 1106;
inline constexpr int IDC_TIP_NEXT = 1077;

// Zoom Text
inline constexpr int IDC_ZOOM_TEXT = 1104;
