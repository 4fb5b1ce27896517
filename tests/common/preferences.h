#pragma once

#include "persist/preferences.h"

// Every option away from its first-start value: a profile holding these shows
// whether each one is read and written.
inline CPreferences NonDefaultPreferences()
{
    CPreferences prefs;
    prefs.m_strFavouritePath = "/home/me/Favourites/Photos 2024.qev";
    prefs.m_bSaveOnExit = true;
    prefs.m_bStorePathname = true;
    prefs.m_bDisplayIcons = false;
    prefs.m_bHighlightActive = false;
    prefs.m_bWarningMessage = false;
    prefs.m_bConfirmationMessage = false;
    prefs.m_bGridlines = true;
    prefs.m_bFullRowSelect = true;
    prefs.m_bOverwrite = true;
    prefs.m_bAutoSelect = true;
    prefs.m_bIgnoreFolderExt = true;
    prefs.m_crNewNameOK = MakeColourRef(1, 2, 3);
    prefs.m_crNewNameInvalid = MakeColourRef(10, 20, 30);
    prefs.m_crActiveBack = MakeColourRef(200, 100, 50);
    prefs.m_bXPSorting = true;
    prefs.m_nSortColumn = 6;
    prefs.m_bSortAscending = false;
    return prefs;
}
