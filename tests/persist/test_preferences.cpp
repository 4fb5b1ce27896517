/*
 * Saves preferences, window placement and recent files to an INI file through QSettings and loads
 * them back, then checks the change signal of CPreferenceStore. The round-trip tests write inside
 * an inner scope, because destroying the QSettings object flushes its changes to the file, and
 * load through a second object. Some tests also look at the raw keys or file text, which pins the
 * stored format as well as the round trip.
 */
#include "persist/preferences.h"
#include "persist/preferencestore.h"
#include "persist/recentfilelist.h"
#include "tests/common/preferences.h"
#include "tests/persist/tempdir.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class PreferencesTest : public ::testing::Test
{
protected:
    std::string File() const { return m_dir / "Moxtane.conf"; }
    // QSettings cannot be copied; the braced return builds it directly in the caller's variable.
    // Naming the file and format keeps the tests away from the user's own settings.
    QSettings Open() const { return {QString::fromStdString(File()), QSettings::IniFormat}; }

    // gtest builds a new fixture for each test, so every test starts with an empty directory.
    CTempDir m_dir;
};

TEST_F(PreferencesTest, EmptyProfileGivesTheFirstStartValues)
{
    QSettings settings = Open();
    // Loading over a filled record shows that an absent key sets its field to the first-start
    // value instead of leaving it alone.
    CPreferences prefs = NonDefaultPreferences();
    LoadPreferences(settings, prefs, true);

    EXPECT_EQ(prefs.m_strFavouritePath, "");
    EXPECT_FALSE(prefs.m_bSaveOnExit);
    EXPECT_FALSE(prefs.m_bStorePathname);
    EXPECT_TRUE(prefs.m_bDisplayIcons);
    EXPECT_TRUE(prefs.m_bHighlightActive);
    EXPECT_TRUE(prefs.m_bWarningMessage);
    EXPECT_TRUE(prefs.m_bConfirmationMessage);
    EXPECT_FALSE(prefs.m_bGridlines);
    EXPECT_FALSE(prefs.m_bFullRowSelect);
    EXPECT_FALSE(prefs.m_bOverwrite);
    EXPECT_FALSE(prefs.m_bAutoSelect);
    EXPECT_FALSE(prefs.m_bIgnoreFolderExt);
    EXPECT_EQ(prefs.m_crNewNameOK, 0x8004u);
    EXPECT_EQ(prefs.m_crNewNameInvalid, 0xFFu);
    EXPECT_EQ(prefs.m_crActiveBack, 0xF5F5u);
    EXPECT_FALSE(prefs.m_bXPSorting);
    EXPECT_EQ(prefs.m_nSortColumn, 0);
    EXPECT_TRUE(prefs.m_bSortAscending);

    // Starts as true so that the check below proves the flag is written even when there is no
    // placement to return.
    bool bOnTop = true;
    EXPECT_FALSE(LoadWindowPlacement(settings, &bOnTop).has_value());
    EXPECT_FALSE(bOnTop);
}

TEST_F(PreferencesTest, EveryValueRoundTripsThroughTheFile)
{
    const CPreferences prefs = NonDefaultPreferences();
    const CWindowPlacement placement {-20, 35, 1180, 790, 3, 0};
    {
        QSettings settings = Open();
        SavePreferences(settings, prefs, true);
        SaveWindowPlacement(settings, placement, true);
    }
    QSettings settings = Open();
    CPreferences back;
    LoadPreferences(settings, back, true);
    EXPECT_EQ(back, prefs);
    bool bOnTop = false;
    // The loaded optional is compared with a plain placement, so an empty result fails too.
    EXPECT_EQ(LoadWindowPlacement(settings, &bOnTop), placement);
    EXPECT_TRUE(bOnTop);

    // The names the profile is read by elsewhere, and an ascending sort stored as 1.
    EXPECT_EQ(settings.value("Preferences/Colour Active Criteria Back").toInt(), 0x3264C8);
    EXPECT_EQ(settings.value("Preferences/Sort Dir").toInt(), 0);
    EXPECT_EQ(settings.value("Main Window/WindowPlacement").toString(), "-20,35,1180,790,3,0");
}

TEST_F(PreferencesTest, XPSortingIsNeitherReadNorWrittenWithoutTheLibrary)
{
    {
        QSettings settings = Open();
        settings.setValue("Preferences/XP Sorting", 1);
        CPreferences prefs;
        LoadPreferences(settings, prefs, false);
        EXPECT_FALSE(prefs.m_bXPSorting);
        // QSettings keeps keys that nobody overwrites. The one planted above has to go, or the
        // search of the file would find it whatever SavePreferences did.
        settings.remove("Preferences/XP Sorting");
        prefs.m_bXPSorting = true;
        SavePreferences(settings, prefs, false);
    }
    // Read after the scope has closed, when the changes are on disk. The search stops at "XP"
    // because the INI format escapes the space in the key as %20.
    EXPECT_EQ(GetFile(File()).find("XP"), std::string::npos);
}

TEST_F(PreferencesTest, PathsThatAreNotUtf8KeepTheirBytes)
{
    CPreferences prefs;
    // A lone \xe9 byte is not valid UTF-8. Decoding the path as UTF-8 would put a replacement
    // character there and lose the byte for good.
    prefs.m_strFavouritePath = "/home/me/caf\xe9.qev";
    {
        QSettings settings = Open();
        SavePreferences(settings, prefs, false);
    }
    QSettings settings = Open();
    CPreferences back;
    LoadPreferences(settings, back, false);
    EXPECT_EQ(back.m_strFavouritePath, prefs.m_strFavouritePath);
}

TEST(WindowPlacement, OnlySixIntegersMakeAPlacement)
{
    // Spaces around a number are accepted; five fields, seven fields or a field that is not a
    // number are refused.
    struct SCase
    {
        const char* m_pszText;
        bool m_bValid;
    } const aCases[] = {
        {"10,20,810,620,1,0", true}, {" 10, 20 ,810,620,2,0", true}, {"", false},
        {"10,20,810,620,1", false},  {"10,20,810,620,1,0,0", false}, {"10,20,810,620,x,0", false},
    };
    for (const SCase& c : aCases)
        EXPECT_EQ(ParseWindowPlacement(c.m_pszText).has_value(), c.m_bValid) << c.m_pszText;
}

TEST_F(PreferencesTest, HandWrittenPlacementWithoutQuotesIsRead)
{
    // Without quotes QSettings reads a value with commas as a list of strings, not as one string,
    // so the loader has to handle both forms. The %20 is how the format stores the space in a
    // group name.
    PutFile(File(), "[Main%20Window]\nWindowPlacement=1,2,3,4,2,0\n");
    QSettings settings = Open();
    // A null pointer is allowed when the caller does not want the on-top flag.
    EXPECT_EQ(LoadWindowPlacement(settings, nullptr), (CWindowPlacement {1, 2, 3, 4, 2, 0}));
}

TEST_F(PreferencesTest, RecentFilesKeepEightMostRecentFirst)
{
    CRecentFileList recent;
    for (int n = 1; n <= 9; ++n)
        recent.Add("/f/" + std::to_string(n) + ".qev");
    // The loop leaves 9 down to 2, as 1 fell off the end. Adding 5 again moves it to the front
    // without a second copy, the empty name is ignored, and the last name pushes out 2.
    recent.Add("/f/5.qev");
    recent.Add("");
    recent.Add(std::string("/f/\xff.qev")); // a name's bytes, not text
    {
        QSettings settings = Open();
        recent.Save(settings);
    }
    QSettings settings = Open();
    // Keys count from 1 with the most recent first, so File2 is the entry added just before the
    // last one.
    EXPECT_EQ(settings.value("Recent File List/File2").toString(), "/f/5.qev");
    EXPECT_FALSE(settings.contains("Recent File List/File9"));
    CRecentFileList back;
    back.Load(settings);
    const std::vector<std::string> vecExpected = {std::string("/f/\xff.qev"),
                                                  "/f/5.qev",
                                                  "/f/9.qev",
                                                  "/f/8.qev",
                                                  "/f/7.qev",
                                                  "/f/6.qev",
                                                  "/f/4.qev",
                                                  "/f/3.qev"};
    EXPECT_EQ(back.Entries(), vecExpected);

    back.Remove("/f/9.qev");
    back.Save(settings);
    // Seven entries remain, so Save must also remove the File8 left by the earlier save; otherwise
    // /f/3.qev would be stored twice.
    EXPECT_FALSE(settings.contains("Recent File List/File8"));
}

// Each change is announced once, with the record as it was; a value set to what it
// already is announces nothing, so readers never redo work for it.
TEST(PreferenceStoreTest, AnnouncesEachRealChangeWithTheValuesItReplaced)
{
    CPreferenceStore store;
    std::vector<CPreferences> vecPrevious;
    // With no receiver object the lambda runs directly inside the emitting call, so vecPrevious is
    // up to date as soon as Set returns.
    QObject::connect(&store, &CPreferenceStore::changed,
                     [&](const CPreferences& previous) { vecPrevious.push_back(previous); });

    store.Set(&CPreferences::m_bGridlines, false);
    store.SetAll(CPreferences());
    EXPECT_TRUE(vecPrevious.empty());

    store.Set(&CPreferences::m_bGridlines, true);
    store.Set(&CPreferences::m_strFavouritePath, "/f/a.qev");
    ASSERT_EQ(vecPrevious.size(), 2u);
    EXPECT_EQ(vecPrevious[0], CPreferences());
    // The second record already has the first change but not yet the new path.
    EXPECT_TRUE(vecPrevious[1].m_bGridlines);
    EXPECT_EQ(vecPrevious[1].m_strFavouritePath, "");
    EXPECT_EQ(store.Values().m_strFavouritePath, "/f/a.qev");

    const CPreferences before = store.Values();
    store.SetAll(NonDefaultPreferences());
    // Replacing the whole record gives one signal, however many fields differ.
    ASSERT_EQ(vecPrevious.size(), 3u);
    EXPECT_EQ(vecPrevious[2], before);
    EXPECT_EQ(store.Values(), NonDefaultPreferences());
}

} // namespace
