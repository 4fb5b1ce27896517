// One keystroke in "Prefix" to the refreshed "New Name" column, in the real main
// window (offscreen), with 100,000 listed and selected rows whose files exist (the
// row statuses read their folder). The peers: the same preview walk on one thread and
// on every core, without the window, and the rows' statuses.
#include "ui/dialogs/editnamesdlg.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/dlgbuilder.h"
#include "ui/mainwindow/moxtanedlg.h"
#include "ui/mainwindow/statusbar.h"
#include "workflow/apply.h"
#include "workflow/editednames.h"
#include "workflow/preview.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>

namespace
{
std::vector<std::unique_ptr<CFileItem>> MakeRows(int nRows,
                                                 const std::string& strFolder = "/data/photos")
{
    const auto pFolder = std::make_shared<const CFolderRef>(
        CFolderRef {strFolder, strFolder.substr(strFolder.rfind('/') + 1), ""});
    const auto pType = std::make_shared<const CTypeInfo>(
        CTypeInfo {"JPEG image", "image-jpeg", "image-x-generic"});
    std::vector<std::unique_ptr<CFileItem>> vecRows;
    vecRows.reserve(static_cast<size_t>(nRows));
    for (int i = 0; i < nRows; ++i)
    {
        auto pItem = std::make_unique<CFileItem>();
        pItem->m_pFolder = pFolder;
        pItem->m_pType = pType;
        pItem->m_strName = "IMG_" + std::to_string(100000 + i) + ".JPG";
        pItem->m_strNewName = pItem->m_strName;
        pItem->m_nNewNameLength = static_cast<int32_t>(pItem->m_strName.size());
        pItem->m_nSize = 1000 + i;
        pItem->m_timeModified = SystemTime {2024, 7, 0, 15, 13, 45, 9, 0};
        vecRows.push_back(std::move(pItem));
    }
    return vecRows;
}

// The rows' own files, made once: the preview's statuses look at what is on disk.
const std::string& PhotoFolder(int nRows)
{
    static QTemporaryDir dirPhotos;
    static const std::string strFolder = [&]
    {
        const std::string strPath = QDir(dirPhotos.path()).absolutePath().toStdString();
        for (const auto& pItem : MakeRows(nRows, strPath))
            QFile(QString::fromStdString(pItem->ItemPath())).open(QIODevice::WriteOnly);
        // A folder changed this very second is read again on every refresh (its time
        // cannot tell a later change apart); a user's folder has mostly rested longer.
        QThread::sleep(2);
        return strPath;
    }();
    return strFolder;
}

void BM_KeystrokeToPreview(benchmark::State& state)
{
    const std::string& strPhotos = PhotoFolder(static_cast<int>(state.range(0)));
    QTemporaryDir dirEmpty;
    CMoxtaneDlg dlg;
    dlg.SetCommandLine(dirEmpty.path());
    dlg.show();
    CShellListCtrl& list = *dlg.List();
    // The first scan (of an empty folder) must be over before the rows go in.
    while (!dlg.StatusBar()
                ->PaneText(CMoxtaneStatusBar::PaneMessage)
                .startsWith(QStringLiteral("Folder: ")))
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    list.Model()->AppendItems(MakeRows(static_cast<int>(state.range(0)), strPhotos));
    dlg.OnSelectAll();
    QApplication::processEvents();

    QLineEdit* pPrefix = dlg.Controls().Edit(IDC_ADD_PREFIX);
    pPrefix->setFocus();
    bool bType = true;
    for (auto _ : state)
    {
        const int nBefore = dlg.RefreshCount();
        QTest::keyClick(pPrefix, bType ? Qt::Key_X : Qt::Key_Backspace);
        while (dlg.RefreshCount() == nBefore)
            QApplication::processEvents();
        // The repaint of the visible rows belongs to what the user waits for.
        list.viewport()->repaint();
        bType = !bType;
    }
    if (list.GetItemNewName(0) != "IMG_100000.JPG" && list.GetItemNewName(0) != "xIMG_100000.JPG")
        state.SkipWithError("the new name column was not refreshed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KeystrokeToPreview)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Deselect All, then Select All: every row's new name reset, then all named again.
void BM_DeselectAndSelectAll(benchmark::State& state)
{
    QTemporaryDir dirEmpty;
    CMoxtaneDlg dlg;
    dlg.SetCommandLine(dirEmpty.path());
    dlg.show();
    while (!dlg.StatusBar()
                ->PaneText(CMoxtaneStatusBar::PaneMessage)
                .startsWith(QStringLiteral("Folder: ")))
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    dlg.List()->Model()->AppendItems(MakeRows(static_cast<int>(state.range(0))));
    dlg.Controls().Edit(IDC_ADD_PREFIX)->setText(QStringLiteral("x"));
    dlg.OnSelectAll();
    for (auto _ : state)
    {
        dlg.OnDeselectAll();
        QApplication::processEvents();
        dlg.OnSelectAll();
        QApplication::processEvents();
    }
    if (dlg.List()->GetItemNewName(0) != "xIMG_100000.JPG")
        state.SkipWithError("the new name column was not refreshed");
}
BENCHMARK(BM_DeselectAndSelectAll)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a large selection's statuses cost on their thread after each keystroke (the
// prefix typed), the folder's read kept from pass to pass or made afresh each time.
void BM_RowStatuses(benchmark::State& state)
{
    const auto vecOwned = MakeRows(100000, PhotoFolder(100000));
    std::vector<const CFileItem*> vecRows;
    for (const auto& p : vecOwned)
        vecRows.push_back(p.get());
    CRenameCriteria criteria;
    criteria.m_strPrefix = "x";
    const CSelectionPreview preview = PreviewSelection(criteria, false, vecRows, 1);
    CFolderListings kept;
    for (auto _ : state)
    {
        CFolderListings fresh;
        benchmark::DoNotOptimize(
            PreviewStatuses(criteria, vecRows, preview, state.range(0) ? &kept : &fresh));
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_RowStatuses)->Arg(0)->Arg(1)->ArgNames({"kept"})->Unit(benchmark::kMillisecond);

void BM_PreviewWalk(benchmark::State& state)
{
    const auto vecOwned = MakeRows(100000);
    std::vector<const CFileItem*> vecRows;
    for (const auto& p : vecOwned)
        vecRows.push_back(p.get());
    CRenameCriteria criteria;
    criteria.m_strPrefix = "x";
    const unsigned nThreads = state.range(0) ? std::thread::hardware_concurrency() : 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(PreviewSelection(criteria, false, vecRows, nThreads));
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_PreviewWalk)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"all_cores"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Edit New Names opened on 100,000 selected rows whose files exist, up to its lines
// marked and shown: every name kept ("clean"), or every second line the line before it
// again ("doubled": 100,000 lines marked).
void BM_EditNamesOpen(benchmark::State& state)
{
    const int nRows = 100000;
    const std::string& strPhotos = PhotoFolder(nRows);
    const auto vecOwned = MakeRows(nRows, strPhotos);
    auto pItems = std::make_shared<std::vector<const CFileItem*>>();
    for (const auto& p : vecOwned)
        pItems->push_back(p.get());
    CEditNamesInput input;
    for (const auto& p : vecOwned)
    {
        input.m_vecCurrent.push_back(p->m_strName);
        input.m_vecInitial.push_back(p->m_strName);
        input.m_vecRelative.push_back(p->m_strName);
    }
    if (state.range(0))
        for (size_t i = 1; i < input.m_vecInitial.size(); i += 2)
            input.m_vecInitial[i] = input.m_vecInitial[i - 1];
    const CRenameCriteria criteria;
    for (auto _ : state)
    {
        CEditNamesInput copy = input;
        auto pListings = std::make_shared<CFolderListings>();
        copy.m_mark = [&criteria, pItems, pListings](std::span<const std::string> names)
        { return MarkEditedNames(criteria, *pItems, names, pListings.get()); };
        CEditNamesDlg dlg(std::move(copy));
        dlg.show();
        QApplication::processEvents();
        if (dlg.Marks().m_nMarked != (state.range(0) ? size_t(nRows) : 0))
            state.SkipWithError("unexpected marks");
    }
}
BENCHMARK(BM_EditNamesOpen)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"doubled"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Halvorn"));
    QCoreApplication::setApplicationName(QStringLiteral("MoxtaneBench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
