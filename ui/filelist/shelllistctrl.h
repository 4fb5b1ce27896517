#pragma once

#include "engine/systemtime.h"
#include "filelist/scan.h"
#include "filelist/sort.h"

#include <QList>
#include <QTreeView>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTargetStatusPass;

class CFileListModel;
class CScanWorker;
class QColor;
class QItemSelection;
class QSettings;

// The report list of the folder's entries: owns the rows, the sort state and the
// scan worker. Every row operation takes a row's position in the current order.
class CShellListCtrl : public QTreeView, private IScanSink
{
    Q_OBJECT

public:
    explicit CShellListCtrl(QWidget* pParent = nullptr);
    ~CShellListCtrl() override;

    CFileListModel* Model() const { return m_pModel; }
    // The preview's row statuses, computed apart for a large selection.
    CTargetStatusPass& StatusPass() { return *m_pStatusPass; }
    int GetItemCount() const;

    std::string GetItemName(int nRow) const;
    std::string GetItemNewName(int nRow) const;
    std::string GetItemFolderName(int nRow) const;
    SystemTime GetItemCreated(int nRow) const;
    SystemTime GetItemModified(int nRow) const;
    SystemTime GetItemAccessed(int nRow) const;
    SystemTime GetItemTaken(int nRow) const;
    bool IsItemFolder(int nRow) const;
    // Locations are paths: the containing folder's, and the entry's own.
    std::string GetItemFolderIdList(int nRow) const;
    std::string GetItemIdList(int nRow) const;

    // Without a text the new name becomes the current name again.
    void SetItemNewName(int nRow, const std::optional<std::string>& strNewName = std::nullopt);
    void SetItemName(int nRow, const std::string& strName);
    // A selected row whose new name is invalid, or that clashes with another.
    bool AnySelectedInvalid() const;
    // Moves row nFrom before row nTo (nTo == row count: to the end). The moved row
    // comes out unselected.
    void MoveItem(int nFrom, int nTo);

    void SetColourOK(const QColor& cr);
    void SetColourInvalid(const QColor& cr);

    // Select All and Deselect All. Select All holds while the folder is being
    // listed: rows that arrive later come selected too, until the selection is
    // changed otherwise (or a new listing starts).
    void SelectAllRows();
    void DeselectAllRows();

    // Selected rows in list order.
    std::vector<int> GetSelectedRows() const;
    int GetSelectedCount() const;

    const CSortState& SortState() const { return m_sortState; }
    void SetSortColumn(int nColumn, bool bFlag);
    void SetLogicalSort(bool bLogical) { m_sortState.m_bLogicalSort = bLogical; }
    void SetRandomSort() { m_sortState.m_bRandomSort = true; }
    void SortItems();

    // Section "Main Window", one key per column.
    void LoadColumnWidths(QSettings& settings);
    void SaveColumnWidths(QSettings& settings) const;

    bool StartScan(const std::string& strRoot, const std::string& strFilter, bool bFiles,
                   bool bFolders, bool bRecursive, bool bHidden, const std::string& strMinLength,
                   bool bDisplayIcons, bool bAutoSelect);
    bool StartScan(const ScanParams& params);
    bool StopScan();
    // The folder being listed, as of the last ScanFolderNotice.
    const std::string& CurrentPath() const;

signals:
    void ScanFolderNotice();
    void ScanFinished();
    // A folder could not be opened or read.
    void ScanFolderError(const std::string& strPath, int nErrno);
    // The selection changed; vecDeselected are the rows that lost it.
    void SelectionChanged(const QList<int>& vecDeselected);
    // A change that the new names depend on (a row was moved).
    void PreviewRefreshRequested();

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) override;
    void OnScanClear() override;
    void OnScanSort() override;
    void OnColumnClick(int nColumn);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void ShowSortArrow();

    CFileListModel* m_pModel = nullptr;
    CSortState m_sortState;
    bool m_bMovingItem = false;
    bool m_bSelectAllHolds = false;
    bool m_bSelectingRows = false; // the list changes its own selection
    std::unique_ptr<CScanWorker> m_pScanWorker;
    CTargetStatusPass* m_pStatusPass = nullptr; // a child
};
