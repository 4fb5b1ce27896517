#pragma once

#include "ui/help/urlopener.h"

#include <QIcon>
#include <QString>

class QWidget;

// Pages of the manual that commands open.
inline constexpr const char* kHelpContents = "index.html";
inline constexpr const char* kHelpIndex = "keywords.html";
inline constexpr const char* kHelpSearch = "search.html";
inline constexpr const char* kHelpSymbols = "symbols.html";
inline constexpr const char* kHelpDateSyntax = "dates.html";
inline constexpr const char* kHelpMenuActions = "menu-actions.html";
inline constexpr const char* kHelpMenuHelp = "menu-help.html";

// A file of share/ (strRelative such as "moxtane/Tips.txt"): beside the program's bin
// folder, which holds for an installed program and for the build folder alike, else
// in the XDG data folders. Empty when it is nowhere.
QString FindSharedFile(const QString& strRelative);

// A file of the program's data folder, share/moxtane.
QString FindDataFile(const QString& strRelative);

// The program's icon in every size installed, from the icon theme when it has one.
QIcon ProgramIcon();

// The full path of a manual page ("index.html", also "dates.html#custom"; the part
// from "#" on is not part of the file name). Empty when the manual lacks it.
QString FindHelpPage(const QString& strPage);

// Opens a manual page in the desktop's browser; a missing manual or page, or a
// desktop that cannot open it, is told in a message box.
void OpenHelpPage(QWidget* pParent, const QString& strPage, const UrlOpener& opener = {});
