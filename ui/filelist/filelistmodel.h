#pragma once

#include "filelist/fileitem.h"
#include "filelist/sort.h"
#include "ops/renameplan.h"
#include "ui/filelist/fileicons.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QLocale>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// The rows of the file list. Cell texts are formatted when the view asks for them,
// so a row costs its record and nothing more.
class CFileListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CFileListModel(QObject* pParent = nullptr);
    ~CFileListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation,
                        int nRole = Qt::DisplayRole) const override;
    // The name can be edited in place; the edit's end renames through the window.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const CFileItem& Item(int nRow) const { return *m_vecItems[static_cast<size_t>(nRow)]; }
    ETargetStatus TargetStatus(int nRow) const
    {
        return static_cast<ETargetStatus>(Item(nRow).m_nTargetStatus);
    }

    void AppendItems(std::vector<std::unique_ptr<CFileItem>> vecItems);
    void InsertItem(int nRow, std::unique_ptr<CFileItem> pItem);
    std::unique_ptr<CFileItem> TakeItem(int nRow);
    void Clear();

    void SetItemNewName(int nRow, const std::optional<std::string>& strNewName);
    // Stores vecNames[k] as row vecRows[k]'s new name, with one dataChanged per run of
    // consecutive rows, so a refresh of a whole list costs a handful of signals.
    // Rows outside the list are passed over; the vectors are as long as each other.
    // vecInvalid, when given, holds the walk's own verdict per name (the pattern gave
    // up, the New Location's file system); otherwise the name's own rule decides.
    // vecStatus, when given, holds each name's ETargetStatus (PreviewStatuses): a
    // conflict shows in the invalid colour, an existing target gets a tooltip.
    void SetItemNewNames(std::span<const int> vecRows, std::vector<std::string>&& vecNames,
                         std::span<const unsigned char> vecInvalid = {},
                         std::span<const ETargetStatus> vecStatus = {});
    void SetItemName(int nRow, const std::string& strName);
    // The tags each row's new name lacks ("Album, Disc"), shown in its tooltip; rows
    // not given, or given an empty text, lack none. Replaces what was set before.
    void SetMissingTags(std::span<const int> vecRows, std::span<const std::string> vecMissing);
    // Counts every change of the rows or their names: statuses computed elsewhere
    // are stored (SetTargetStatuses) only when no change came in between.
    uint64_t Generation() const { return m_nGeneration; }
    void SetTargetStatuses(uint64_t nGeneration, std::span<const int> vecRows,
                           std::span<const ETargetStatus> vecStatus);

    // Sorts (or shuffles) the rows by the state; persistent indexes, the selection
    // among them, follow their rows.
    void SortItems(const CSortState& state);
    // Reorders by a ready permutation: vecOrder[new row] = old row.
    void ReorderRows(const std::vector<int>& vecOrder);

    void SetColourOK(const QColor& cr);
    void SetColourInvalid(const QColor& cr);
    QColor ColourOK() const { return m_crOK; }
    QColor ColourInvalid() const { return m_crInvalid; }

    void SetDisplayIcons(bool bDisplay);
    bool DisplayIcons() const { return m_bDisplayIcons; }
    int CachedIconCount() const { return m_icons.Count(); }

    void SetLocale(const QLocale& locale);

    static int DefaultWidth(int nColumn);
    static const char* WidthKey(int nColumn);

private:
    QVariant DisplayText(const CFileItem& item, int nColumn) const;
    static QVariant StatusTip(const CFileItem& item);
    // The New Name column's status as a word: same, new, invalid, conflict or exists.
    static QString StatusWord(const CFileItem& item);

    std::vector<std::unique_ptr<CFileItem>> m_vecItems;
    std::unordered_map<const CFileItem*, QString> m_mapMissingTags;
    uint64_t m_nGeneration = 0;
    QColor m_crOK {0, 255, 0};
    QColor m_crInvalid {255, 0, 0};
    bool m_bDisplayIcons = false;
    QLocale m_locale;
    mutable CFileIconCache m_icons;
};
