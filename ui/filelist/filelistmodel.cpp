/*
 * Holds the file records behind the list and turns them into texts, colours, tips and icons for
 * the view. Changes to rows or names are announced by Qt's begin and end calls or dataChanged, and
 * they raise m_nGeneration. That counter ties slow checks to a state of the list:
 * SetTargetStatuses drops results whose generation is no longer current. Missing tags are kept
 * apart from the records in a map keyed by record address, so they follow a record through a sort
 * and must be removed before it leaves.
 */
#include "ui/filelist/filelistmodel.h"

#include "filelist/format.h"
#include "filelist/preview.h"

#include <QCoreApplication>

#include <algorithm>
#include <unordered_map>

namespace
{
// The title is source text that headerData translates at each call; m_bRight aligns both the
// header and the cells.
struct CColumnInfo
{
    const char* m_pszTitle;
    bool m_bRight;
    const char* m_pszKey;
    int m_nDefaultWidth;
};

// Indexed directly by the COL_ values, so the entries must stand in the order of that enumeration.
constexpr CColumnInfo s_aColumns[COL_COUNT] = {
    {QT_TRANSLATE_NOOP("CFileListModel", "Name"), false, "Col Name", 160},
    {QT_TRANSLATE_NOOP("CFileListModel", "New Name"), false, "Col NewName", 160},
    {QT_TRANSLATE_NOOP("CFileListModel", "Sub Dir."), false, "Col SubDir", 40},
    {QT_TRANSLATE_NOOP("CFileListModel", "Type"), false, "Col Type", 50},
    {QT_TRANSLATE_NOOP("CFileListModel", "Size"), true, "Col Size", 40},
    {QT_TRANSLATE_NOOP("CFileListModel", "Created"), false, "Col Created", 50},
    {QT_TRANSLATE_NOOP("CFileListModel", "Modified"), false, "Col Modified", 50},
    {QT_TRANSLATE_NOOP("CFileListModel", "Length"), true, "Col New Length", 50},
    {QT_TRANSLATE_NOOP("CFileListModel", "Taken"), false, "Col Time Taken", 50},
};

} // namespace

CFileListModel::CFileListModel(QObject* pParent)
    : QAbstractTableModel(pParent), m_locale(QLocale::system())
{
}

CFileListModel::~CFileListModel() = default;

int CFileListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_vecItems.size());
}

int CFileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : COL_COUNT;
}

QVariant CFileListModel::DisplayText(const CFileItem& item, int nColumn) const
{
    switch (nColumn)
    {
    case COL_NAME: return QString::fromStdString(item.m_strName);
    case COL_NEWNAME: return QString::fromStdString(item.m_strNewName);
    case COL_SUBDIR: return QString::fromStdString(item.SubDir());
    case COL_TYPE: return QString::fromStdString(item.Type());
    case COL_SIZE:
        // A folder or a negative size shows as blank; the test must come first, as the cast would
        // turn -1 into a huge unsigned number.
        if (item.m_bFolder || item.m_nSize < 0)
            return QString();
        return FormatSize(static_cast<uint64_t>(item.m_nSize), m_locale);
    case COL_CREATED: return FormatDateTime(item.m_timeCreated, m_locale);
    case COL_MODIFIED: return FormatDateTime(item.m_timeModified, m_locale);
    case COL_LENGTH: return QString::number(item.m_nNewNameLength);
    case COL_TAKEN:
        // A year of 0 counts as no date and leaves the cell blank, even when m_bHasTaken is set.
        if (!item.m_bHasTaken || item.m_timeTaken.wYear == 0)
            return QString();
        return FormatDateTime(item.m_timeTaken, m_locale);
    default: return QVariant();
    }
}

QString CFileListModel::StatusWord(const CFileItem& item)
{
    // The target status goes before the comparison of names: a row that keeps its name but clashes
    // with another reads "conflict", not "same".
    switch (static_cast<ETargetStatus>(item.m_nTargetStatus))
    {
    case ETargetStatus::Conflict: return QStringLiteral("conflict");
    case ETargetStatus::Exists: return QStringLiteral("exists");
    default: break;
    }
    if (item.m_strNewName == item.m_strName)
        return QStringLiteral("same");
    return item.m_bInvalid ? QStringLiteral("invalid") : QStringLiteral("new");
}

QVariant CFileListModel::StatusTip(const CFileItem& item)
{
    switch (static_cast<ETargetStatus>(item.m_nTargetStatus))
    {
    case ETargetStatus::Conflict:
        return tr("Another selected entry gets the same name; nothing is renamed "
                  "while two entries clash");
    case ETargetStatus::Exists:
        // A folder is never moved onto anything, and Overwrite replaces files only.
        if (item.m_bFolder)
            return tr("A file or folder with this name already exists; a folder "
                      "is never moved onto it");
        return tr("A file or folder with this name already exists; only a file "
                  "there is replaced, and only when Overwrite Target Files is on");
    // The invalid value means no tip; data() tests for it before joining the tip with the missing
    // tags.
    default: return QVariant();
    }
}

QVariant CFileListModel::data(const QModelIndex& index, int nRole) const
{
    // Cell positions are checked here once, so the accesses to the records and to s_aColumns below
    // need no test of their own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const CFileItem& item = *m_vecItems[static_cast<size_t>(index.row())];
    const int nColumn = index.column();

    switch (nRole)
    {
    case Qt::DisplayRole: return DisplayText(item, nColumn);
    case Qt::DecorationRole:
        if (nColumn == COL_NAME && m_bDisplayIcons)
            return m_icons.IconFor(item);
        return QVariant();
    case Qt::ForegroundRole:
        if (nColumn != COL_NEWNAME)
            return QVariant();
        // Both rows of a clash are marked, also one that keeps its name.
        if (item.m_nTargetStatus == static_cast<uint8_t>(ETargetStatus::Conflict))
            return m_crInvalid;
        // Only a changed new name is coloured; a change of case alone counts.
        if (item.m_strNewName != item.m_strName)
            return item.m_bInvalid ? m_crInvalid : m_crOK;
        return QVariant();
    case Qt::ToolTipRole:
        if (nColumn == COL_NEWNAME)
        {
            // Either part may be absent; with both, the status tip comes first and the missing
            // tags follow on a line of their own.
            const QVariant tip = StatusTip(item);
            const auto it = m_mapMissingTags.find(&item);
            if (it == m_mapMissingTags.end())
                return tip;
            const QString strMissing = tr("Missing tags: %1").arg(it->second);
            return tip.isValid() ? QVariant(tip.toString() + QLatin1Char('\n') + strMissing)
                                 : QVariant(strMissing);
        }
        return QVariant();
    case Qt::AccessibleDescriptionRole:
        // What the colours say, in words, for a screen reader.
        if (nColumn == COL_NEWNAME)
            return StatusWord(item);
        return QVariant();
    case Qt::TextAlignmentRole:
        if (s_aColumns[nColumn].m_bRight)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return QVariant();
    }
}

Qt::ItemFlags CFileListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The view opens an editor only on a cell with this flag, so name editing depends on it.
    if (index.isValid() && index.column() == COL_NAME)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant CFileListModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    if (orientation != Qt::Horizontal || nSection < 0 || nSection >= COL_COUNT)
        return QVariant();
    if (nRole == Qt::DisplayRole)
        return QCoreApplication::translate("CFileListModel", s_aColumns[nSection].m_pszTitle);
    if (nRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (s_aColumns[nSection].m_bRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return QVariant();
}

void CFileListModel::AppendItems(std::vector<std::unique_ptr<CFileItem>> vecItems)
{
    // An empty batch has no last row, and beginInsertRows must not get a range that ends before it
    // starts. With 3 rows present, 2 new ones are announced as 3 to 4.
    if (vecItems.empty())
        return;
    const int nFirst = static_cast<int>(m_vecItems.size());
    ++m_nGeneration;
    beginInsertRows(QModelIndex(), nFirst, nFirst + static_cast<int>(vecItems.size()) - 1);
    for (auto& pItem : vecItems)
        m_vecItems.push_back(std::move(pItem));
    endInsertRows();
}

void CFileListModel::InsertItem(int nRow, std::unique_ptr<CFileItem> pItem)
{
    // A row outside the list is moved to its nearest end: with 4 rows, -1 inserts at 0 and 10
    // appends at 4.
    nRow = std::clamp(nRow, 0, static_cast<int>(m_vecItems.size()));
    ++m_nGeneration;
    beginInsertRows(QModelIndex(), nRow, nRow);
    m_vecItems.insert(m_vecItems.begin() + nRow, std::move(pItem));
    endInsertRows();
}

// Hands the record to the caller, or null for a row outside the list.
std::unique_ptr<CFileItem> CFileListModel::TakeItem(int nRow)
{
    if (nRow < 0 || nRow >= static_cast<int>(m_vecItems.size()))
        return nullptr;
    ++m_nGeneration;
    // The map's key is the record's address. Left behind, the entry could later be found for
    // another record allocated at the same place.
    m_mapMissingTags.erase(m_vecItems[static_cast<size_t>(nRow)].get());
    beginRemoveRows(QModelIndex(), nRow, nRow);
    std::unique_ptr<CFileItem> pItem = std::move(m_vecItems[static_cast<size_t>(nRow)]);
    m_vecItems.erase(m_vecItems.begin() + nRow);
    endRemoveRows();
    return pItem;
}

void CFileListModel::Clear()
{
    ++m_nGeneration;
    beginResetModel();
    m_mapMissingTags.clear(); // keyed by records about to go
    m_vecItems.clear();
    // clear() alone keeps the vector's capacity, which can be large after a long list.
    m_vecItems.shrink_to_fit();
    endResetModel();
}

void CFileListModel::SetItemNewName(int nRow, const std::optional<std::string>& strNewName)
{
    if (nRow < 0 || nRow >= static_cast<int>(m_vecItems.size()))
        return;
    CFileItem& item = *m_vecItems[static_cast<size_t>(nRow)];
    // Without a new name the row goes back to its present name and so counts as unchanged.
    StoreNewName(item, strNewName ? *strNewName : item.m_strName);
    ++m_nGeneration;
    // The range has to be one rectangle, so it also spans the columns between the new name and its
    // length.
    emit dataChanged(index(nRow, COL_NEWNAME), index(nRow, COL_LENGTH));
}

// Sets many names with few signals. The shorter of vecRows and vecNames sets the count and the
// names are moved from; vecInvalid and vecStatus may be shorter or empty, and entries beyond their
// end use the other StoreNewName overload or set no status here.
void CFileListModel::SetItemNewNames(std::span<const int> vecRows,
                                     std::vector<std::string>&& vecNames,
                                     std::span<const unsigned char> vecInvalid,
                                     std::span<const ETargetStatus> vecStatus)
{
    const int nCount = rowCount();
    std::vector<int> vecChanged;
    vecChanged.reserve(vecRows.size());
    for (size_t k = 0; k < vecRows.size() && k < vecNames.size(); ++k)
    {
        const int nRow = vecRows[k];
        if (nRow < 0 || nRow >= nCount)
            continue;
        CFileItem& item = *m_vecItems[static_cast<size_t>(nRow)];
        if (k < vecInvalid.size())
            StoreNewName(item, std::move(vecNames[k]), vecInvalid[k] != 0);
        else
            StoreNewName(item, std::move(vecNames[k]));
        if (k < vecStatus.size())
            item.m_nTargetStatus = static_cast<uint8_t>(vecStatus[k]);
        // Collects the rows really written, so a skipped one outside the list is not announced.
        vecChanged.push_back(nRow);
    }
    ++m_nGeneration;
    // The selection hands its rows over in order already.
    if (!std::is_sorted(vecChanged.begin(), vecChanged.end()))
        std::sort(vecChanged.begin(), vecChanged.end());
    for (size_t nStart = 0; nStart < vecChanged.size();)
    {
        size_t nEnd = nStart + 1;
        // Extends the run over neighbours and repeated rows: 2, 3, 3, 7 gives one signal for rows
        // 2 to 3 and one for row 7.
        while (nEnd < vecChanged.size() && vecChanged[nEnd] <= vecChanged[nEnd - 1] + 1)
            ++nEnd;
        emit dataChanged(index(vecChanged[nStart], COL_NEWNAME),
                         index(vecChanged[nEnd - 1], COL_LENGTH));
        nStart = nEnd;
    }
}

void CFileListModel::SetTargetStatuses(uint64_t nGeneration, std::span<const int> vecRows,
                                       std::span<const ETargetStatus> vecStatus)
{
    // The rows were counted in an earlier state of the list and may now mean other records or
    // none. They are used below without a range check, so they must be valid for the generation
    // passed in.
    if (nGeneration != m_nGeneration)
        return;
    int nFirst = -1;
    int nLast = -1;
    for (size_t k = 0; k < vecRows.size() && k < vecStatus.size(); ++k)
    {
        const int nRow = vecRows[k];
        CFileItem& item = *m_vecItems[static_cast<size_t>(nRow)];
        const auto nStatus = static_cast<uint8_t>(vecStatus[k]);
        // Unchanged rows are left out, so a repeated check with the same result repaints nothing.
        if (item.m_nTargetStatus == nStatus)
            continue;
        item.m_nTargetStatus = nStatus;
        // One signal spans from the lowest to the highest changed row, whatever their order:
        // changes in rows 8 and 3 are announced as 3 to 8.
        nFirst = nFirst < 0 ? nRow : std::min(nFirst, nRow);
        nLast = std::max(nLast, nRow);
    }
    if (nFirst >= 0)
        emit dataChanged(index(nFirst, COL_NEWNAME), index(nLast, COL_NEWNAME),
                         {Qt::ForegroundRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

void CFileListModel::SetMissingTags(std::span<const int> vecRows,
                                    std::span<const std::string> vecMissing)
{
    // Each call replaces the whole set, so rows not handed over lose their earlier entry. No
    // signal is sent; data() looks the entry up when a tooltip is asked for.
    m_mapMissingTags.clear();
    for (size_t k = 0; k < vecRows.size() && k < vecMissing.size(); ++k)
        if (vecRows[k] >= 0 && vecRows[k] < static_cast<int>(m_vecItems.size()) &&
            !vecMissing[k].empty())
            m_mapMissingTags.emplace(m_vecItems[static_cast<size_t>(vecRows[k])].get(),
                                     QString::fromStdString(vecMissing[k]));
}

void CFileListModel::SetItemName(int nRow, const std::string& strName)
{
    if (nRow < 0 || nRow >= static_cast<int>(m_vecItems.size()))
        return;
    m_vecItems[static_cast<size_t>(nRow)]->m_strName = strName;
    // Column 1's colour depends on the name too.
    ++m_nGeneration;
    emit dataChanged(index(nRow, COL_NAME), index(nRow, COL_NEWNAME));
}

void CFileListModel::SortItems(const CSortState& state)
{
    std::vector<const CFileItem*> vecRows;
    vecRows.reserve(m_vecItems.size());
    for (const std::unique_ptr<CFileItem>& pItem : m_vecItems)
        vecRows.push_back(pItem.get());
    const std::vector<int> vecOrder = SortOrder(state, vecRows);
    // Frees the pointer list before ReorderRows allocates its own vectors.
    std::vector<const CFileItem*>().swap(vecRows);
    ReorderRows(vecOrder);
}

// vecOrder[new] is the old row and must hold each row exactly once; only its length is checked
// here. The records keep their addresses, so the map of missing tags stays valid.
void CFileListModel::ReorderRows(const std::vector<int>& vecOrder)
{
    if (vecOrder.size() != m_vecItems.size())
        return;
    ++m_nGeneration;
    // Must go out before any row moves, because listeners such as the selection model note their
    // positions at this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    std::vector<int> vecNewRow(vecOrder.size());
    std::vector<std::unique_ptr<CFileItem>> vecSorted;
    vecSorted.reserve(m_vecItems.size());
    for (size_t nNew = 0; nNew < vecOrder.size(); ++nNew)
    {
        const int nOld = vecOrder[nNew];
        // Builds the inverse for the indexes below: the order 2, 0, 1 sends old row 2 to 0, old
        // row 0 to 1 and old row 1 to 2.
        vecNewRow[static_cast<size_t>(nOld)] = static_cast<int>(nNew);
        vecSorted.push_back(std::move(m_vecItems[static_cast<size_t>(nOld)]));
    }
    m_vecItems = std::move(vecSorted);

    // Persistent indexes still hold old rows; remapping them lets the selection and the current
    // row follow their records.
    const QModelIndexList listFrom = persistentIndexList();
    QModelIndexList listTo;
    listTo.reserve(listFrom.size());
    for (const QModelIndex& idx : listFrom)
        listTo.append(index(vecNewRow[static_cast<size_t>(idx.row())], idx.column()));
    changePersistentIndexList(listFrom, listTo);

    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CFileListModel::SetColourOK(const QColor& cr)
{
    m_crOK = cr;
    // An empty list has no last row, and rowCount() - 1 would make an invalid index.
    if (!m_vecItems.empty())
        emit dataChanged(index(0, COL_NEWNAME), index(rowCount() - 1, COL_NEWNAME),
                         {Qt::ForegroundRole});
}

void CFileListModel::SetColourInvalid(const QColor& cr)
{
    m_crInvalid = cr;
    if (!m_vecItems.empty())
        emit dataChanged(index(0, COL_NEWNAME), index(rowCount() - 1, COL_NEWNAME),
                         {Qt::ForegroundRole});
}

void CFileListModel::SetDisplayIcons(bool bDisplay)
{
    // Without a change there is nothing to repaint and no icon to fetch again.
    if (m_bDisplayIcons == bDisplay)
        return;
    m_bDisplayIcons = bDisplay;
    if (!m_vecItems.empty())
        emit dataChanged(index(0, COL_NAME), index(rowCount() - 1, COL_NAME), {Qt::DecorationRole});
}

void CFileListModel::SetLocale(const QLocale& locale)
{
    m_locale = locale;
    // Announces all columns at once, although only the texts of sizes and dates are formatted by
    // the locale.
    if (!m_vecItems.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, COL_COUNT - 1), {Qt::DisplayRole});
}

int CFileListModel::DefaultWidth(int nColumn)
{
    return nColumn >= 0 && nColumn < COL_COUNT ? s_aColumns[nColumn].m_nDefaultWidth : 0;
}

// An unknown column gives an empty string rather than null, so the result can be used as text
// without a test.
const char* CFileListModel::WidthKey(int nColumn)
{
    return nColumn >= 0 && nColumn < COL_COUNT ? s_aColumns[nColumn].m_pszKey : "";
}
