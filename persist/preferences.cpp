/*
 * Moves the options and the main window's placement between plain records and two QSettings
 * groups. Loading and saving options walk one table that pairs a key with a member pointer, so
 * both directions agree on names and types; the path and the sort settings are handled around that
 * loop. The Load and Save functions open their group and close it again, while ReadPath and
 * WritePath work in whatever group the caller has open.
 */
#include "persist/preferences.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <array>
#include <variant>

namespace
{

const QString kPreferences = QStringLiteral("Preferences");
const QString kMainWindow = QStringLiteral("Main Window");

using FlagMember = bool CPreferences::*;
using ColourMember = uint32_t CPreferences::*;

// One table row; the alternative held by the variant decides the conversion. A flag is written as
// 0 or 1, and any non-zero number reads as true. A colour is written as a plain integer: 245, 245,
// 0 becomes 245 + 245 * 256 = 62965.
struct SIntValue
{
    const char* m_pszName;
    std::variant<FlagMember, ColourMember> m_member;
};

// "Auto Save Favourite On Exit" to "Colour Active Criteria Back", in table order;
// the defaults are the record's initialisers.
const std::array<SIntValue, 14> kIntValues = {{
    {"Auto Save Favourite On Exit", &CPreferences::m_bSaveOnExit},
    {"Store Favourite Pathnames", &CPreferences::m_bStorePathname},
    {"Display Icons", &CPreferences::m_bDisplayIcons},
    {"Highlight Active Criteria", &CPreferences::m_bHighlightActive},
    {"Display Warning Message", &CPreferences::m_bWarningMessage},
    {"Display Confirmation Message", &CPreferences::m_bConfirmationMessage},
    {"Display Gridlines", &CPreferences::m_bGridlines},
    {"Full Row Select", &CPreferences::m_bFullRowSelect},
    {"Overwrite Target Files", &CPreferences::m_bOverwrite},
    {"Auto Select Entries", &CPreferences::m_bAutoSelect},
    {"Ignore Folder Extensions", &CPreferences::m_bIgnoreFolderExt},
    {"Colour New Name OK", &CPreferences::m_crNewNameOK},
    {"Colour New Name Invalid", &CPreferences::m_crNewNameInvalid},
    {"Colour Active Criteria Back", &CPreferences::m_crActiveBack},
}};

// A value that is no number reads as its default, like a missing one.
int ReadInt(QSettings& settings, const char* pszName, int nDefault)
{
    bool bOk = false;
    const int n = settings.value(QLatin1String(pszName), nDefault).toInt(&bOk);
    // toInt gives 0 on failure, so without bOk a damaged entry would switch off a flag whose
    // default is on.
    return bOk ? n : nDefault;
}

} // namespace

// The stored type tells which form WritePath chose. A missing key gives an empty string.
std::string ReadPath(QSettings& settings, const QString& strKey)
{
    const QVariant value = settings.value(strKey);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

void WritePath(QSettings& settings, const QString& strKey, const std::string& strPath)
{
    const QByteArray bytes = QByteArray::fromStdString(strPath);
    const QString strText = QString::fromUtf8(bytes);
    // fromUtf8 puts U+FFFD in place of invalid bytes, so the round trip shows whether text loses
    // anything: a lone 0xE9 comes back as EF BF BD, differs, and the raw bytes are stored.
    if (strText.toUtf8() == bytes)
        settings.setValue(strKey, strText);
    else
        settings.setValue(strKey, bytes);
}

// Overwrites every member except m_bAlwaysOnTop, which LoadWindowPlacement delivers. Missing
// numbers fall back to the defaults, not to what prefs held before.
void LoadPreferences(QSettings& settings, CPreferences& prefs, bool bLogicalAvailable)
{
    const CPreferences defaults;
    settings.beginGroup(kPreferences);
    prefs.m_strFavouritePath = ReadPath(settings, QStringLiteral("Favourite Path"));
    for (const SIntValue& value : kIntValues)
    {
        if (const auto* pFlag = std::get_if<FlagMember>(&value.m_member))
            prefs.*(*pFlag) = ReadInt(settings, value.m_pszName, defaults.*(*pFlag) ? 1 : 0) != 0;
        else
        {
            const ColourMember pColour = std::get<ColourMember>(value.m_member);
            prefs.*pColour = static_cast<uint32_t>(
                ReadInt(settings, value.m_pszName, static_cast<int>(defaults.*pColour)));
        }
    }
    prefs.m_bXPSorting = bLogicalAvailable && ReadInt(settings, "XP Sorting", 0) != 0;
    prefs.m_nSortColumn = ReadInt(settings, "Sort Column", 0);
    prefs.m_bSortAscending = ReadInt(settings, "Sort Dir", 1) != 0;
    settings.endGroup();
}

void SavePreferences(QSettings& settings, const CPreferences& prefs, bool bLogicalAvailable)
{
    settings.beginGroup(kPreferences);
    WritePath(settings, QStringLiteral("Favourite Path"), prefs.m_strFavouritePath);
    for (const SIntValue& value : kIntValues)
    {
        int n = 0;
        if (const auto* pFlag = std::get_if<FlagMember>(&value.m_member))
            n = prefs.*(*pFlag) ? 1 : 0;
        else
            n = static_cast<int>(prefs.*std::get<ColourMember>(value.m_member));
        settings.setValue(QLatin1String(value.m_pszName), n);
    }
    // Without the comparison the stored value stays untouched, so a choice made where it was
    // available survives this save.
    if (bLogicalAvailable)
        settings.setValue(QStringLiteral("XP Sorting"), prefs.m_bXPSorting ? 1 : 0);
    settings.setValue(QStringLiteral("Sort Column"), prefs.m_nSortColumn);
    settings.setValue(QStringLiteral("Sort Dir"), prefs.m_bSortAscending ? 1 : 0);
    settings.endGroup();
}

std::optional<CWindowPlacement> ParseWindowPlacement(const QString& strText)
{
    // split keeps empty parts: "1,2,3,4,5," passes the count with six and then fails in toInt,
    // while an empty text is one part and fails here.
    const QStringList listParts = strText.split(QLatin1Char(','));
    if (listParts.size() != 6)
        return std::nullopt;
    int anValues[6] = {};
    for (int i = 0; i < 6; ++i)
    {
        bool bOk = false;
        anValues[i] = listParts[i].trimmed().toInt(&bOk);
        if (!bOk)
            return std::nullopt;
    }
    return CWindowPlacement {anValues[0], anValues[1], anValues[2],
                             anValues[3], anValues[4], anValues[5]};
}

QString FormatWindowPlacement(const CWindowPlacement& placement)
{
    // Each arg fills the lowest marker left, and the inserted integers hold no %, so the calls
    // must follow the field order ParseWindowPlacement reads.
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(placement.m_nLeft)
        .arg(placement.m_nTop)
        .arg(placement.m_nRight)
        .arg(placement.m_nBottom)
        .arg(placement.m_nShowCmd)
        .arg(placement.m_nFlags);
}

std::optional<CWindowPlacement> LoadWindowPlacement(QSettings& settings, bool* pbAlwaysOnTop)
{
    settings.beginGroup(kMainWindow);
    // Set before the placement is parsed, so the caller gets the flag even when no placement is
    // returned.
    if (pbAlwaysOnTop)
        *pbAlwaysOnTop = ReadInt(settings, "AlwaysOnTop", 0) != 0;
    // An unquoted value holding commas comes back from the INI reader as a list.
    const QVariant value = settings.value(QStringLiteral("WindowPlacement"), QString());
    const QString strText = value.typeId() == QMetaType::QStringList
                                ? value.toStringList().join(QLatin1Char(','))
                                : value.toString();
    const auto placement = ParseWindowPlacement(strText);
    settings.endGroup();
    return placement;
}

void SaveWindowPlacement(QSettings& settings, const CWindowPlacement& placement, bool bAlwaysOnTop)
{
    settings.beginGroup(kMainWindow);
    settings.setValue(QStringLiteral("AlwaysOnTop"), bAlwaysOnTop ? 1 : 0);
    settings.setValue(QStringLiteral("WindowPlacement"), FormatWindowPlacement(placement));
    settings.endGroup();
}
