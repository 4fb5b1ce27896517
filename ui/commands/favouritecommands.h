#pragma once

#include <QString>

#include <string>

class ICommandContext;

// The favourites commands of the main window, over its command context.

// "Photos" for ".../Photos.qev": the path less its last 4 characters and its folder.
QString FavouriteDisplayName(const std::string& strPath);

// Loads strPath into the controls and makes it the current favourite; a missing file
// gives every criterion its start value. The tree follows the stored folder when
// "Store Pathname" is on or no folder is selected. A file that is there but cannot be
// read is reported and changes nothing: false.
bool ReadFavouritesInto(ICommandContext& context, const std::string& strPath);
// Stores the controls and the tree's folder into strPath. A failed write is reported
// in a message box and the status message; false then.
bool WriteFavouritesFrom(ICommandContext& context, const std::string& strPath);

void OnFileOpen(ICommandContext& context);
void OnFileSave(ICommandContext& context);
void OnFileSaveAs(ICommandContext& context);
// A favourite handed over by a recent-file entry or a second start.
void OnOpenFavourite(ICommandContext& context, const std::string& strPath);
// A recent-file entry picked: opens it, or reports it gone and drops it. False when gone.
bool OpenRecentFile(ICommandContext& context, const std::string& strPath);

enum class ECommandLine
{
    Ignored,
    Folder,
    Favourite,
    MissingFolder, // nothing there: its nearest existing parent was selected
};

// The command line's argument text (the arguments joined by spaces): a folder is
// selected in the tree with Recursive unticked, a file ending in "qev" (any case) is
// read as a favourite, anything else is ignored. A relative path is taken from the
// working folder. A path that names nothing and does not end in "qev" is taken for a
// folder that is not there: its nearest existing parent is selected, Recursive
// unticked. pstrPath, when given, receives the absolute path acted on.
ECommandLine ProcessCommandLine(ICommandContext& context, const std::string& strArguments,
                                std::string* pstrPath = nullptr);
