#include "ui/filelist/shelllistctrl.h"

#include "filelist/scanworker.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/newnamedelegate.h"
#include "ui/filelist/selectedblocks.h"
#include "ui/filelist/targetstatuspass.h"

#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSettings>

#include <algorithm>

CShellListCtrl::CShellListCtrl(QWidget* pParent)
    : QTreeView(pParent), m_pModel(new CFileListModel(this)),
      m_pScanWorker(std::make_unique<CScanWorker>(static_cast<IScanSink&>(*this))),
      m_pStatusPass(new CTargetStatusPass(*m_pModel, this))
{
    setModel(m_pModel);
    setItemDelegate(new CNewNameDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true); // row heights are never measured: 100,000 rows stay cheap
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);

    // The selection is what a rename acts on: it stays as visible without the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    QHeaderView* pHeader = header();
    pHeader->setStretchLastSection(false);
    pHeader->setSectionsMovable(false);
    pHeader->setSectionsClickable(true);
    pHeader->setSortIndicatorShown(false);
    for (int nColumn = 0; nColumn < COL_COUNT; ++nColumn)
        pHeader->resizeSection(nColumn, CFileListModel::DefaultWidth(nColumn));
    connect(pHeader, &QHeaderView::sectionClicked, this, &CShellListCtrl::OnColumnClick);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CShellListCtrl::OnSelectionChanged);
    connect(m_pScanWorker.get(), &CScanWorker::ScanFolderNotice, this,
            &CShellListCtrl::ScanFolderNotice);
    connect(m_pScanWorker.get(), &CScanWorker::ScanFinished, this, &CShellListCtrl::ScanFinished);
    connect(m_pScanWorker.get(), &CScanWorker::ScanFolderError, this,
            &CShellListCtrl::ScanFolderError);
}

CShellListCtrl::~CShellListCtrl()
{
    // A running scan still hands rows to this object while it stops: end it while
    // the model is alive, and tell nobody. Stopped before the reset, which clears
    // the pointer that those rows' handling reads before it deletes the worker.
    m_pScanWorker->disconnect(this);
    m_pScanWorker->StopScan();
    m_pScanWorker.reset();
}

void CShellListCtrl::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles)
{
    // The view would measure every changed cell to find what to repaint: over a
    // preview of the whole list that costs more than the preview. Repaint it all.
    if (bottomRight.row() - topLeft.row() > 64 && !indexWidget(currentIndex()) &&
        state() != EditingState)
    {
        viewport()->update();
        return;
    }
    QTreeView::dataChanged(topLeft, bottomRight, roles);
}

int CShellListCtrl::GetItemCount() const
{
    return m_pModel->rowCount();
}

std::string CShellListCtrl::GetItemName(int nRow) const
{
    return m_pModel->Item(nRow).m_strName;
}

std::string CShellListCtrl::GetItemNewName(int nRow) const
{
    return m_pModel->Item(nRow).m_strNewName;
}

std::string CShellListCtrl::GetItemFolderName(int nRow) const
{
    return m_pModel->Item(nRow).FolderName();
}

SystemTime CShellListCtrl::GetItemCreated(int nRow) const
{
    return m_pModel->Item(nRow).m_timeCreated;
}

SystemTime CShellListCtrl::GetItemModified(int nRow) const
{
    return m_pModel->Item(nRow).m_timeModified;
}

SystemTime CShellListCtrl::GetItemAccessed(int nRow) const
{
    return m_pModel->Item(nRow).m_timeAccessed;
}

SystemTime CShellListCtrl::GetItemTaken(int nRow) const
{
    return m_pModel->Item(nRow).m_timeTaken;
}

bool CShellListCtrl::IsItemFolder(int nRow) const
{
    return m_pModel->Item(nRow).m_bFolder != 0;
}

std::string CShellListCtrl::GetItemFolderIdList(int nRow) const
{
    return m_pModel->Item(nRow).FolderPath();
}

std::string CShellListCtrl::GetItemIdList(int nRow) const
{
    return m_pModel->Item(nRow).ItemPath();
}

void CShellListCtrl::SetItemNewName(int nRow, const std::optional<std::string>& strNewName)
{
    m_pModel->SetItemNewName(nRow, strNewName);
}

void CShellListCtrl::SetItemName(int nRow, const std::string& strName)
{
    m_pModel->SetItemName(nRow, strName);
}

bool CShellListCtrl::AnySelectedInvalid() const
{
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
    {
        for (int nRow = range.top(); nRow <= range.bottom(); ++nRow)
        {
            if (m_pModel->Item(nRow).m_bInvalid ||
                m_pModel->TargetStatus(nRow) == ETargetStatus::Conflict)
                return true;
        }
    }
    return false;
}

void CShellListCtrl::MoveItem(int nFrom, int nTo)
{
    const int nCount = m_pModel->rowCount();
    if (nFrom < 0 || nFrom >= nCount || nTo < 0 || nTo > nCount)
        return;
    // A new row at nTo takes a copy of the record, then the row at the old row's
    // former index goes (onto itself, that is the copy). The new row carries no
    // selection, and neither the insertion nor the removal is a selection change of
    // a row that stays.
    m_bMovingItem = true;
    m_pModel->InsertItem(nTo, std::make_unique<CFileItem>(m_pModel->Item(nFrom)));
    // A row inserted inside a selected block joins the block: take it out again.
    selectionModel()->select(m_pModel->index(nTo, 0),
                             QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    m_pModel->TakeItem(nTo < nFrom ? nFrom + 1 : nFrom);
    // Unselected, it shows its own name (a row dropped onto itself stays as it was).
    const int nMoved = nTo > nFrom ? nTo - 1 : nTo;
    if (!selectionModel()->isRowSelected(nMoved, QModelIndex()))
        m_pModel->SetItemNewName(nMoved, std::nullopt);
    m_bMovingItem = false;
    emit PreviewRefreshRequested();
}

void CShellListCtrl::SetColourOK(const QColor& cr)
{
    m_pModel->SetColourOK(cr);
    viewport()->update();
}

void CShellListCtrl::SetColourInvalid(const QColor& cr)
{
    m_pModel->SetColourInvalid(cr);
    viewport()->update();
}

void CShellListCtrl::SelectAllRows()
{
    m_bSelectingRows = true;
    selectAll();
    m_bSelectingRows = false;
    m_bSelectAllHolds = true;
}

void CShellListCtrl::DeselectAllRows()
{
    m_bSelectAllHolds = false;
    clearSelection();
}

std::vector<int> CShellListCtrl::GetSelectedRows() const
{
    const std::vector<std::pair<int, int>> vecBlocks =
        SelectedBlocks(selectionModel()->selection());
    size_t nCount = 0;
    for (const auto& [nFirst, nLast] : vecBlocks)
        nCount += static_cast<size_t>(nLast - nFirst) + 1;
    std::vector<int> vecRows;
    vecRows.reserve(nCount);
    for (const auto& [nFirst, nLast] : vecBlocks)
        for (int nRow = nFirst; nRow <= nLast; ++nRow)
            vecRows.push_back(nRow);
    return vecRows;
}

int CShellListCtrl::GetSelectedCount() const
{
    int nCount = 0;
    for (const auto& [nFirst, nLast] : SelectedBlocks(selectionModel()->selection()))
        nCount += nLast - nFirst + 1;
    return nCount;
}

void CShellListCtrl::SetSortColumn(int nColumn, bool bFlag)
{
    ::SetSortColumn(m_sortState, nColumn, bFlag);
    if (bFlag)
        SortItems();
    ShowSortArrow();
}

void CShellListCtrl::SortItems()
{
    setUpdatesEnabled(false);
    m_pModel->SortItems(m_sortState);
    setUpdatesEnabled(true);
}

void CShellListCtrl::ShowSortArrow()
{
    QHeaderView* pHeader = header();
    if (m_sortState.m_nSortColumn < 0)
    {
        pHeader->setSortIndicatorShown(false);
        return;
    }
    pHeader->setSortIndicatorShown(true);
    // The header draws Qt's ascending order as a downward triangle; the list shows an
    // upward one for ascending, so the order it is given is the opposite.
    pHeader->setSortIndicator(m_sortState.m_nSortColumn, m_sortState.m_bSortAscending
                                                             ? Qt::DescendingOrder
                                                             : Qt::AscendingOrder);
}

void CShellListCtrl::OnColumnClick(int nColumn)
{
    SetSortColumn(nColumn, true);
    // The numbers follow the order on screen.
    emit PreviewRefreshRequested();
}

void CShellListCtrl::LoadColumnWidths(QSettings& settings)
{
    settings.beginGroup(QStringLiteral("Main Window"));
    for (int nColumn = 0; nColumn < COL_COUNT; ++nColumn)
    {
        bool bOk = false;
        const int nWidth =
            settings.value(QString::fromLatin1(CFileListModel::WidthKey(nColumn))).toInt(&bOk);
        header()->resizeSection(nColumn, bOk ? nWidth : CFileListModel::DefaultWidth(nColumn));
    }
    settings.endGroup();
}

void CShellListCtrl::SaveColumnWidths(QSettings& settings) const
{
    settings.beginGroup(QStringLiteral("Main Window"));
    for (int nColumn = 0; nColumn < COL_COUNT; ++nColumn)
        settings.setValue(QString::fromLatin1(CFileListModel::WidthKey(nColumn)),
                          header()->sectionSize(nColumn));
    settings.endGroup();
}

bool CShellListCtrl::StartScan(const std::string& strRoot, const std::string& strFilter,
                               bool bFiles, bool bFolders, bool bRecursive, bool bHidden,
                               const std::string& strMinLength, bool bDisplayIcons,
                               bool bAutoSelect)
{
    return StartScan(MakeScanParams(strRoot, strFilter, bFiles, bFolders, bRecursive, bHidden,
                                    strMinLength, bDisplayIcons, bAutoSelect));
}

bool CShellListCtrl::StartScan(const ScanParams& params)
{
    if (!m_pScanWorker->StartScan(params))
        return false;
    m_bSelectAllHolds = false;
    // The rows come later, through the event loop; the list is empty now.
    m_pModel->SetDisplayIcons(params.m_bDisplayIcons);
    return true;
}

bool CShellListCtrl::StopScan()
{
    return m_pScanWorker->StopScan();
}

const std::string& CShellListCtrl::CurrentPath() const
{
    return m_pScanWorker->CurrentPath();
}

void CShellListCtrl::OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows)
{
    if (rows.empty())
        return;
    const int nFirst = m_pModel->rowCount();
    const int nLast = nFirst + static_cast<int>(rows.size()) - 1;
    m_pModel->AppendItems(std::move(rows));
    if (m_pScanWorker->Params().m_bAutoSelect || m_bSelectAllHolds)
    {
        // A batch that continues the one selected block widens it instead of adding a
        // range: hundreds of ranges make every later selection change and every sort
        // slow, while one block that covers the list is cheap to keep.
        int nTop = nFirst;
        QItemSelectionModel::SelectionFlags flags =
            QItemSelectionModel::Select | QItemSelectionModel::Rows;
        const QItemSelection current = selectionModel()->selection();
        if (current.size() == 1 && current[0].bottom() == nFirst - 1 && current[0].left() == 0 &&
            current[0].right() == COL_COUNT - 1)
        {
            nTop = current[0].top();
            flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        }
        const QItemSelection selection(m_pModel->index(nTop, 0),
                                       m_pModel->index(nLast, COL_COUNT - 1));
        // With updates on, the view measures the selected region at once, which lays
        // out every row again: once per batch adds up over a large folder.
        setUpdatesEnabled(false);
        m_bSelectingRows = true;
        selectionModel()->select(selection, flags);
        m_bSelectingRows = false;
        setUpdatesEnabled(true);
    }
}

void CShellListCtrl::OnScanClear()
{
    setUpdatesEnabled(false);
    m_bSelectingRows = true;
    m_pModel->Clear();
    m_bSelectingRows = false;
    setUpdatesEnabled(true);
}

void CShellListCtrl::OnScanSort()
{
    SortItems();
}

void CShellListCtrl::OnSelectionChanged(const QItemSelection& selected,
                                        const QItemSelection& deselected)
{
    Q_UNUSED(selected);
    if (!m_bSelectingRows)
        m_bSelectAllHolds = false;
    if (m_bMovingItem)
        return;
    std::vector<int> vecRows;
    for (const QItemSelectionRange& range : deselected)
    {
        for (int nRow = range.top(); nRow <= range.bottom(); ++nRow)
            vecRows.push_back(nRow);
    }
    std::sort(vecRows.begin(), vecRows.end());
    vecRows.erase(std::unique(vecRows.begin(), vecRows.end()), vecRows.end());
    emit SelectionChanged(QList<int>(vecRows.begin(), vecRows.end()));
}
