#pragma once

#include <cstdint>
#include <optional>
#include <string>

class QSettings;
class QString;

// Colours are kept as the profile stores them: 0x00BBGGRR.
constexpr uint32_t MakeColourRef(int nRed, int nGreen, int nBlue)
{
    return static_cast<uint32_t>(nRed) | (static_cast<uint32_t>(nGreen) << 8) |
           (static_cast<uint32_t>(nBlue) << 16);
}

// The options of the main window, section "Preferences" of the profile. The
// initialisers are the first start's values.
struct CPreferences
{
    std::string m_strFavouritePath;
    bool m_bSaveOnExit = false;
    bool m_bStorePathname = false;
    bool m_bDisplayIcons = true;
    bool m_bHighlightActive = true;
    bool m_bWarningMessage = true;
    bool m_bConfirmationMessage = true;
    bool m_bGridlines = false;
    bool m_bFullRowSelect = false;
    bool m_bOverwrite = false;
    bool m_bAutoSelect = false;
    bool m_bIgnoreFolderExt = false;
    uint32_t m_crNewNameOK = MakeColourRef(4, 128, 0);
    uint32_t m_crNewNameInvalid = MakeColourRef(255, 0, 0);
    uint32_t m_crActiveBack = MakeColourRef(245, 245, 0);
    bool m_bXPSorting = false;
    int m_nSortColumn = 0;
    bool m_bSortAscending = true;

    // Not in "Preferences": kept with the window placement in "Main Window", but
    // switched from the same menu as the options above.
    bool m_bAlwaysOnTop = false;

    bool operator==(const CPreferences&) const = default;
};

// A path value of the current group. A path that is not valid UTF-8 is stored as
// bytes, so it comes back exactly as the file system holds it.
std::string ReadPath(QSettings& settings, const QString& strKey);
void WritePath(QSettings& settings, const QString& strKey, const std::string& strPath);

// Section "Preferences", in the order of its table. "XP Sorting" is read and written
// only when the logical comparison is available; otherwise it reads as off.
void LoadPreferences(QSettings& settings, CPreferences& prefs, bool bLogicalAvailable);
void SavePreferences(QSettings& settings, const CPreferences& prefs, bool bLogicalAvailable);

// "WindowPlacement": the normal (restored) rectangle, the show state (1 normal,
// 2 minimised, 3 maximised) and the flags (0).
struct CWindowPlacement
{
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
    int m_nShowCmd = 1;
    int m_nFlags = 0;

    bool operator==(const CWindowPlacement&) const = default;
};

// Exactly six comma-separated integers, or nothing.
std::optional<CWindowPlacement> ParseWindowPlacement(const QString& strText);
QString FormatWindowPlacement(const CWindowPlacement& placement);

// Section "Main Window": "WindowPlacement" and "AlwaysOnTop". A placement that is
// absent or malformed reads as nothing.
std::optional<CWindowPlacement> LoadWindowPlacement(QSettings& settings, bool* pbAlwaysOnTop);
void SaveWindowPlacement(QSettings& settings, const CWindowPlacement& placement, bool bAlwaysOnTop);
