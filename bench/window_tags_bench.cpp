// One keystroke in "Suffix" to the refreshed "New Name" column of the real main window
// (offscreen) over 10,000 tagged MP3s, all selected, named "<Artist> - <Title>" from
// tags already read; the peer is the same keystroke with the tokens off.
#include "tests/tags/tagfixtures.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/dlgbuilder.h"
#include "ui/mainwindow/moxtanedlg.h"
#include "ui/mainwindow/statusbar.h"
#include "ui/mainwindow/tagreading.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <filesystem>
#include <memory>

namespace
{
// Numbering starts at 10000, so the names run from song10000 to song19999, all with five digits,
// and their text order is their index order.
constexpr int kSongs = 10000;

// The songs, made once.
const std::string& SongFolder()
{
    static QTemporaryDir dir;
    // Runs on the first call only, before that benchmark's timed loop. The temporary folder is
    // static as well, so the files last until the process ends.
    static const std::string strFolder = []
    {
        const std::string strPath = QDir(dir.path()).absolutePath().toStdString();
        const std::string strSeed = strPath + "/.seed";
        fixtures::WriteMp3(strSeed);
        for (int i = 0; i < kSongs; ++i)
        {
            const std::string strSong = strPath + "/song" + std::to_string(10000 + i) + ".mp3";
            std::filesystem::copy_file(strSeed, strSong);
            // Artists repeat every 97 songs while each title is different, so no two songs carry
            // the same pair.
            fixtures::WriteAudioTags(strSong, {{"ARTIST", "Artist " + std::to_string(i % 97)},
                                               {"TITLE", "Title " + std::to_string(i)}});
        }
        std::filesystem::remove(strSeed);
        // A folder changed this very second is read again on every refresh.
        QThread::sleep(2);
        return strPath;
    }();
    return strFolder;
}

// Builds the rows in memory instead of scanning. The names must follow the same pattern as in
// SongFolder, since the tags are read from those files.
std::vector<std::unique_ptr<CFileItem>> MakeRows(const std::string& strFolder)
{
    const auto pFolder = std::make_shared<const CFolderRef>(
        CFolderRef {strFolder, strFolder.substr(strFolder.rfind('/') + 1), ""});
    std::vector<std::unique_ptr<CFileItem>> vecRows;
    for (int i = 0; i < kSongs; ++i)
    {
        auto pItem = std::make_unique<CFileItem>();
        pItem->m_pFolder = pFolder;
        pItem->m_strName = "song" + std::to_string(10000 + i) + ".mp3";
        pItem->m_strNewName = pItem->m_strName;
        pItem->m_nNewNameLength = static_cast<int32_t>(pItem->m_strName.size());
        pItem->m_nSize = 2085;
        vecRows.push_back(std::move(pItem));
    }
    return vecRows;
}

// Keeps the event loop turning, up to 10 ms at a time, until the condition holds. There is no time
// limit, so the condition must be one that the events handled here can bring about.
void WaitFor(const std::function<bool()>& done)
{
    while (!done())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs the same window, rows and prefix with tokens off (0) or on (1), so the difference between
// the two is the cost of the tokens. Setup and tag reading are finished before the timed loop.
void BM_KeystrokeWithTags(benchmark::State& state)
{
    const bool bTags = state.range(0) != 0;
    const std::string& strSongs = SongFolder();
    QTemporaryDir dirEmpty;
    CMoxtaneDlg dlg;
    dlg.SetCommandLine(dirEmpty.path());
    dlg.show();
    // The window first scans the empty folder, and the message pane shows "Folder: " when that is
    // over; only then are the rows added.
    WaitFor(
        [&]
        {
            return dlg.StatusBar()
                ->PaneText(CMoxtaneStatusBar::PaneMessage)
                .startsWith(QStringLiteral("Folder: "));
        });
    CShellListCtrl& list = *dlg.List();
    list.Model()->AppendItems(MakeRows(strSongs));
    dlg.SetTagTokens(bTags);
    dlg.Controls().Edit(IDC_ADD_PREFIX)->setText(QStringLiteral("<Artist> - <Title>"));
    dlg.OnSelectAll();
    // The values read once, before the timing: the keystrokes find them cached.
    WaitFor([&] { return !dlg.TagReading()->IsReading(); });
    dlg.RefreshPreview();
    // Row 0 has artist 0 and title 0, and the prefix goes in front of its old name, song10000.mp3.
    // Without this check, a run whose tokens were not replaced would still report a time.
    if (bTags && list.GetItemNewName(0) != "Artist 0 - Title 0song10000.mp3")
        state.SkipWithError("the tags are not in the names");

    QLineEdit* pSuffix = dlg.Controls().Edit(IDC_ADD_SUFFIX);
    pSuffix->setFocus();
    bool bType = true;
    for (auto _ : state)
    {
        // Taken before the key is sent, so that a refresh finishing inside keyClick itself is
        // noticed and the wait below ends.
        const int nBefore = dlg.RefreshCount();
        // Typing and deleting in turn switches the suffix between "x" and nothing, so each key
        // changes the text but the names do not grow from pass to pass.
        QTest::keyClick(pSuffix, bType ? Qt::Key_X : Qt::Key_Backspace);
        while (dlg.RefreshCount() == nBefore)
            QApplication::processEvents();
        // Paints at once, which puts the drawing of the visible rows inside the measured pass.
        list.viewport()->repaint();
        bType = !bType;
    }
    if (dlg.TagReading()->IsReading())
        state.SkipWithError("a keystroke read the tags again");
    state.SetItemsProcessed(state.iterations() * kSongs);
}
BENCHMARK(BM_KeystrokeWithTags)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"tags"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A QSettings built without arguments finds its storage by these two names, so they are set
    // before any window exists.
    QCoreApplication::setOrganizationName(QStringLiteral("Halvorn"));
    QCoreApplication::setApplicationName(QStringLiteral("MoxtaneBench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
