/*
 * Opens and saves favourites for the menu, the recent files and the command line, reaching the
 * window only through ICommandContext. Opening ends in ReadFavouritesInto and saving in
 * WriteFavouritesFrom; these two move the criteria and folder between file and window and report
 * failures themselves, so their callers add only the success message. The current favourite is the
 * m_strFavouritePath option: reading sets it, Save reuses it and Save As replaces it.
 * ProcessCommandLine first decides whether an argument is a favourite, a folder or neither.
 */
#include "ui/commands/favouritecommands.h"

#include "persist/favourites.h"
#include "persist/preferencestore.h"
#include "persist/recentfilelist.h"
#include "ui/commands/commandcontext.h"

#include <QCoreApplication>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{

// The path less its last 4 characters (the dot and "qev").
std::string WithoutExtension(const std::string& strPath)
{
    // Cuts by count and does not look at the extension: "/a/x.qev" gives "/a/x". A path shorter
    // than four characters gives an empty string.
    return strPath.size() >= 4 ? strPath.substr(0, strPath.size() - 4) : std::string();
}

std::string FileNameOf(const std::string& strPath)
{
    // A path without a slash is returned whole; one that ends in a slash gives an empty name.
    const size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

} // namespace

QString FavouriteDisplayName(const std::string& strPath)
{
    // "/home/a/pics.qev" is shown as "pics".
    return QString::fromStdString(FileNameOf(WithoutExtension(strPath)));
}

bool ReadFavouritesInto(ICommandContext& context, const std::string& strPath)
{
    // Works on a copy of the window's criteria. Nothing is set in the context until the file is
    // accepted, so a refused file leaves the window as it was.
    CRenameCriteria criteria = context.GetCriteria();
    std::string strFolder;
    std::string strError;
    // A file that is gone reads as the start values, as a first start does; one that is
    // there but cannot be read (no permission, too large) changes nothing.
    struct stat st = {};
    CFavouritesReport report;
    bool bRefused = !ReadFavourites(strPath, criteria, strFolder, &strError, &report) &&
                    !strPath.empty() && ::stat(strPath.c_str(), &st) == 0;
    // Read, but nothing in it is a favourite's (a picture named .qev): refused as the
    // command line refuses it, not taken for the start values.
    if (!bRefused && !strPath.empty() && !report.m_bKnownSection &&
        ::stat(strPath.c_str(), &st) == 0)
    {
        strError = NoKnownSectionMessage(strPath);
        bRefused = true;
    }
    if (bRefused)
    {
        context.ShowMessage(
            QCoreApplication::translate("Favourites", "Favourite %1 could not be read: %2")
                .arg(QString::fromStdString(strPath), QString::fromStdString(strError)),
            true);
        context.SetStatusMessage(
            QCoreApplication::translate("Favourites", "Favourite %1 could not be read")
                .arg(QString::fromStdString(strPath)));
        return false;
    }
    // The file is accepted from here on. An empty path also gets this far: it is stored and its
    // criteria are set, but it is neither added to the recent files nor shown as the favourite.
    context.Preferences().Set(&CPreferences::m_strFavouritePath, strPath);
    context.SetCriteria(criteria);
    if (!strPath.empty())
    {
        context.RecentFiles().Add(strPath);
        context.SetStatusFavourite(FavouriteDisplayName(strPath));
    }
    // The favourite's folder is taken only when that option is on or no folder is selected yet.
    // Otherwise opening a favourite changes the criteria and leaves the user in the present
    // folder.
    if (context.Preferences().Values().m_bStorePathname || context.SelectedFolder().empty())
        context.SelectFolder(strFolder);
    return true;
}

bool WriteFavouritesFrom(ICommandContext& context, const std::string& strPath)
{
    std::string strError;
    const bool bOk =
        WriteFavourites(strPath, context.GetCriteria(), context.SelectedFolder(), &strError);
    // Adds the stored path, not strPath, so the two must agree: OnFileSave passes the stored path,
    // and OnFileSaveAs stores the new one before it calls.
    if (bOk)
        context.RecentFiles().Add(context.Preferences().Values().m_strFavouritePath);
    context.SetStatusFavourite(FavouriteDisplayName(strPath));
    if (!bOk)
    {
        context.ShowMessage(
            QCoreApplication::translate("Favourites", "Favourite %1 could not be saved: %2")
                .arg(QString::fromStdString(strPath), QString::fromStdString(strError)),
            true);
        context.SetStatusMessage(
            QCoreApplication::translate("Favourites", "Favourite %1 could not be saved")
                .arg(QString::fromStdString(strPath)));
    }
    return bOk;
}

void OnFileOpen(ICommandContext& context)
{
    const std::optional<std::string> strPath =
        context.AskOpenFavourite(context.Preferences().Values().m_strFavouritePath);
    if (!strPath)
    {
        context.SetStatusMessage(
            QCoreApplication::translate("Favourites", "Open Favourite was cancelled"));
        return;
    }
    if (!ReadFavouritesInto(context, *strPath))
        return;
    context.SetStatusMessage(
        QCoreApplication::translate("Favourites", "Favourite %1 opened")
            .arg(QString::fromStdString(WithoutExtension(FileNameOf(*strPath)))));
    // Before the window is up there is no list refresh to ask for.
    if (context.IsInitialised())
        context.RefreshFileList();
}

void OnFileSave(ICommandContext& context)
{
    const std::string strPath = context.Preferences().Values().m_strFavouritePath;
    // Without a current favourite this becomes Save As, which asks for a path. That can also
    // happen while the window closes, as SavePreferences calls this function.
    if (strPath.empty())
    {
        OnFileSaveAs(context);
        return;
    }
    if (WriteFavouritesFrom(context, strPath))
        context.SetStatusMessage(QCoreApplication::translate("Favourites", "Favourite %1 saved")
                                     .arg(QString::fromStdString(strPath)));
}

void OnFileSaveAs(ICommandContext& context)
{
    const std::optional<std::string> strPath =
        context.AskSaveFavourite(context.Preferences().Values().m_strFavouritePath);
    if (!strPath)
    {
        context.SetStatusMessage(
            QCoreApplication::translate("Favourites", "New Favourite was cancelled"));
        return;
    }
    // Must come before the write, because WriteFavouritesFrom adds the stored path to the recent
    // files.
    context.Preferences().Set(&CPreferences::m_strFavouritePath, *strPath);
    if (WriteFavouritesFrom(context, *strPath))
        context.SetStatusMessage(QCoreApplication::translate("Favourites", "New Favourite %1 saved")
                                     .arg(QString::fromStdString(*strPath)));
}

void OnOpenFavourite(ICommandContext& context, const std::string& strPath)
{
    if (!ReadFavouritesInto(context, strPath))
        return;
    // The directory stays in this message: "/home/a/pics.qev" is shown as "/home/a/pics".
    context.SetStatusMessage(QCoreApplication::translate("Favourites", "Favourite %1 opened")
                                 .arg(QString::fromStdString(WithoutExtension(strPath))));
}

bool OpenRecentFile(ICommandContext& context, const std::string& strPath)
{
    struct stat st = {};
    // Tested first because ReadFavouritesInto takes a file that is gone for the start values and
    // would reset the criteria. True means that the file exists, even if reading it was then
    // refused; false means that the entry was removed.
    if (::stat(strPath.c_str(), &st) == 0)
    {
        OnOpenFavourite(context, strPath);
        return true;
    }
    context.ShowMessage(
        QCoreApplication::translate("Favourites", "Favourites file could not be found, and will be "
                                                  "removed from the Most Recent Files list."),
        false);
    context.RecentFiles().Remove(strPath);
    return false;
}

ECommandLine ProcessCommandLine(ICommandContext& context, const std::string& strArguments,
                                std::string* pstrPath)
{
    std::string strText = strArguments;
    if (strText.empty())
        return ECommandLine::Ignored;
    // A leading quote means that the whole argument is quoted, so the first and last characters
    // both go. A lone quote leaves nothing and is ignored.
    if (strText.front() == '"')
        strText = strText.size() >= 2 ? strText.substr(1, strText.size() - 2) : std::string();
    if (strText.empty())
        return ECommandLine::Ignored;
    struct stat st = {};
    // Tested before the path is made absolute; a relative path is resolved against the same
    // working directory either way.
    const bool bExists = ::stat(strText.c_str(), &st) == 0;
    if (strText.front() != '/')
    {
        std::string strCwd(4096, '\0');
        if (!::getcwd(strCwd.data(), strCwd.size()))
            return ECommandLine::Ignored;
        // Drops the zero bytes left over in the buffer, so that back() below sees the last real
        // character.
        strCwd.resize(std::strlen(strCwd.c_str()));
        // The working directory "/" already ends in a slash, so "pics" becomes "/pics" and not
        // "//pics".
        strText = strCwd + (strCwd.back() == '/' ? "" : "/") + strText;
    }
    if (pstrPath)
        *pstrPath = strText;
    // Compares the last three characters in lower case, so "A.QEV" counts as a favourite too. The
    // lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 can be.
    std::string strTail = strText.size() >= 3 ? strText.substr(strText.size() - 3) : strText;
    std::transform(strTail.begin(), strTail.end(), strTail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A favourite that does not exist is ignored here; otherwise the next test would take it for a
    // missing folder.
    if (!bExists && strTail == "qev")
        return ECommandLine::Ignored;
    // st is filled only when the path exists, so bExists has to be tested before st_mode is read.
    if (!bExists || S_ISDIR(st.st_mode))
    {
        // "/a/b//" becomes "/a/b"; the length test keeps the root "/" from becoming empty.
        while (strText.size() > 1 && strText.back() == '/')
            strText.pop_back();
        context.SelectFolder(strText); // shortened to what exists
        context.SetRecursive(false);
        return bExists ? ECommandLine::Folder : ECommandLine::MissingFolder;
    }
    if (strTail != "qev")
        return ECommandLine::Ignored;
    // A refusal is reported inside the call. The value returned names the kind of argument, not
    // whether the read succeeded.
    ReadFavouritesInto(context, strText);
    return ECommandLine::Favourite;
}
