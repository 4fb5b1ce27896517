/*
 * Watches the events of the list and its viewport to edit names in place, draw the cell
 * decorations and move a row by dragging. A press records the row and decides what may follow: a
 * move past the drag distance starts a drag, a release may narrow the selection. During a drag
 * m_nDragSource holds the moving row; it is set by BeginDrag, read by the drag and drop handlers,
 * and cleared by DropAt or when the drag ends without a move. Finished edits run from the delegate
 * through OnEndLabelEdit to the callback, and nothing here writes the name itself.
 */
#include "ui/filelist/filelistinteraction.h"

#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{

// Only the presence of this format is checked on a drop; the row to move comes from m_nDragSource,
// not from the data.
const QString kRowMime = QStringLiteral("application/x-moxtane-row");

// Wraps the list's own delegate: leaves the highlight off the other columns without
// full-row selection, draws grid lines, and hands a finished name edit to the owner.
class CFileListDelegate : public QStyledItemDelegate
{
public:
    // The inner delegate is borrowed, not owned, and must live as long as this one.
    CFileListDelegate(QAbstractItemDelegate* pInner, CFileListInteraction& owner, QObject* pParent)
        : QStyledItemDelegate(pParent), m_pInner(pInner), m_owner(owner)
    {
    }

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        if (!m_owner.FullRowSelect() && index.column() > 0)
            opt.state &= ~QStyle::State_Selected;
        m_pInner->paint(pPainter, opt, index);
        if (m_owner.Gridlines())
        {
            // Each cell draws just its right and bottom edge, so neighbours do not draw a shared
            // line twice. The painter is shared by the cells, hence the save and restore around
            // the pen.
            pPainter->save();
            pPainter->setPen(option.palette.color(QPalette::Midlight));
            pPainter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            pPainter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            pPainter->restore();
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return m_pInner->sizeHint(option, index);
    }

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        // Without an editor the view starts no edit, so the other columns cannot be edited. The
        // casts to QLineEdit below rely on this being the one kind of editor made.
        if (index.column() != 0)
            return nullptr;
        auto* pEdit = new QLineEdit(pParent);
        pEdit->setFrame(false);
        return pEdit;
    }

    void setEditorData(QWidget* pEditor, const QModelIndex& index) const override
    {
        static_cast<QLineEdit*>(pEditor)->setText(index.data(Qt::DisplayRole).toString());
    }

    // Leaves the model alone: the text goes to the owner, and the row shows a new name only if the
    // callback's receiver sets it.
    void setModelData(QWidget* pEditor, QAbstractItemModel*,
                      const QModelIndex& index) const override
    {
        m_owner.OnEndLabelEdit(index.row(), static_cast<QLineEdit*>(pEditor)->text());
    }

private:
    QAbstractItemDelegate* m_pInner;
    CFileListInteraction& m_owner;
};

} // namespace

CFileListInteraction::CFileListInteraction(CShellListCtrl& list, SCallbacks callbacks)
    : QObject(&list), m_list(list), m_callbacks(std::move(callbacks))
{
    // The present delegate is fetched before it is replaced; setItemDelegate does not delete the
    // old one, so it can go on painting inside the wrapper.
    m_list.setItemDelegate(new CFileListDelegate(m_list.itemDelegate(), *this, &m_list));
    // The slow second click on a selected row's name; F2 is handled here.
    m_list.setEditTriggers(QAbstractItemView::SelectedClicked);
    m_list.installEventFilter(this);
    m_pViewport = m_list.viewport();
    // The filter installed last runs first, so presses are seen here before the list changes its
    // selection.
    m_pViewport->installEventFilter(this);
    m_list.viewport()->setAcceptDrops(true);
}

void CFileListInteraction::SetGridlines(bool bOn)
{
    m_bGridlines = bOn;
    m_list.viewport()->update();
}

void CFileListInteraction::SetFullRowSelect(bool bOn)
{
    m_bFullRowSelect = bOn;
    m_list.viewport()->update();
}

bool CFileListInteraction::OnEditKey()
{
    const std::vector<int> vecRows = m_list.GetSelectedRows();
    if (vecRows.size() != 1)
        return false;
    // The current row can differ from the selected one, so it is moved first. Calling edit() with
    // an index works whatever edit triggers OnPress has set.
    const QModelIndex index = m_list.Model()->index(vecRows.front(), 0);
    m_list.setCurrentIndex(index);
    m_list.edit(index);
    return true;
}

void CFileListInteraction::OnEndLabelEdit(int nRow, const QString& strText)
{
    // The list may have shrunk while the editor was open.
    if (nRow < 0 || nRow >= m_list.GetItemCount())
        return;
    const std::string strNew = strText.toStdString();
    if (strNew.empty() || strNew == m_list.GetItemName(nRow))
        return;
    if (m_callbacks.m_fnLabelEdited)
        m_callbacks.m_fnLabelEdited(nRow, strNew);
}

// On success m_nDragSource is set, and it must be cleared again by DropAt or by the caller, or
// IsDragging stays true.
bool CFileListInteraction::BeginDrag(int nRow)
{
    if (m_list.GetSelectedCount() > 1)
    {
        if (m_callbacks.m_fnMessage)
            m_callbacks.m_fnMessage(tr("Sorry, you may only drag/drop single items."));
        return false;
    }
    m_nDragSource = nRow;
    return true;
}

void CFileListInteraction::DropAt(int nTarget)
{
    // The source is cleared before the move, so the drag already counts as over while MoveItem
    // runs.
    const int nSource = m_nDragSource;
    m_nDragSource = -1;
    if (nSource >= 0)
        m_list.MoveItem(nSource, nTarget);
}

QPixmap CFileListInteraction::DragImage(int nRow) const
{
    const QModelIndex index = m_list.Model()->index(nRow, 0);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QString strName = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(m_list.font());
    const int nIcon = 16;
    // The icon is followed by a gap of 4 and a margin of 2 ends the text: a name 50 wide in a font
    // 20 high gives 72 by 20, with the icon at height 2 and the text starting at 20.
    QPixmap pixmap(nIcon + 4 + metrics.horizontalAdvance(strName) + 2,
                   std::max(nIcon, metrics.height()));
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (!icon.isNull())
        icon.paint(&painter, QRect(0, (pixmap.height() - nIcon) / 2, nIcon, nIcon));
    painter.setFont(m_list.font());
    painter.setPen(m_list.palette().color(QPalette::Text));
    painter.drawText(QRect(nIcon + 4, 0, pixmap.width(), pixmap.height()), Qt::AlignVCenter,
                     strName);
    return pixmap;
}

void CFileListInteraction::StartDragFrom(int nRow)
{
    if (!BeginDrag(nRow))
        return;
    auto* pDrag = new QDrag(&m_list);
    auto* pMime = new QMimeData;
    // The mime data passes to the drag object, which Qt deletes after the drag.
    pMime->setData(kRowMime, QByteArray::number(nRow));
    pDrag->setMimeData(pMime);
    pDrag->setPixmap(DragImage(nRow));
    pDrag->setHotSpot(QPoint(8, 8));
    // exec() returns only when the drag is over; OnDrop, and with it DropAt, runs inside this
    // call.
    if (pDrag->exec(Qt::MoveAction) != Qt::MoveAction)
        m_nDragSource = -1; // dropped outside the list: no change
}

// Reveals one more row per drag event when the pointer is on the first or last visible row: over
// top row 5 it scrolls to row 4. If the rows end above the lower edge, nBottom is -1 and there is
// nothing to scroll down to.
void CFileListInteraction::AutoScroll(int nHitRow)
{
    if (nHitRow < 0)
        return;
    const int nTop = m_list.indexAt(QPoint(1, 1)).row();
    const int nBottom = m_list.indexAt(QPoint(1, m_list.viewport()->height() - 2)).row();
    if (nHitRow == nTop && nHitRow > 0)
        m_list.scrollTo(m_list.Model()->index(nHitRow - 1, 0));
    else if (nHitRow == nBottom && nHitRow < m_list.GetItemCount() - 1)
        m_list.scrollTo(m_list.Model()->index(nHitRow + 1, 0));
}

bool CFileListInteraction::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Only pointers are compared before the type is known: while the list is being
    // destroyed its viewport still sends events here.
    switch (pEvent->type())
    {
    case QEvent::KeyPress:
        if (pWatched == &m_list)
            return OnKey(static_cast<QKeyEvent*>(pEvent));
        return false;
    case QEvent::MouseButtonPress:
        return pWatched == m_pViewport && OnPress(static_cast<QMouseEvent*>(pEvent));
    case QEvent::MouseMove:
        return pWatched == m_pViewport && OnMove(static_cast<QMouseEvent*>(pEvent));
    case QEvent::MouseButtonRelease:
        return pWatched == m_pViewport && OnRelease(static_cast<QMouseEvent*>(pEvent));
    // A drag enter event is a kind of drag move event, so one handler serves both; the enter must
    // be accepted for moves to follow.
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return pWatched == m_pViewport && OnDragMove(static_cast<QDragMoveEvent*>(pEvent));
    case QEvent::Drop: return pWatched == m_pViewport && OnDrop(static_cast<QDropEvent*>(pEvent));
    default: return false;
    }
}

bool CFileListInteraction::OnKey(QKeyEvent* pKey)
{
    if (pKey->key() == Qt::Key_F2 && pKey->modifiers() == Qt::NoModifier)
    {
        OnEditKey();
        return true; // otherwise the list's own F2 would edit the current row
    }
    return false;
}

bool CFileListInteraction::OnPress(QMouseEvent* pMouse)
{
    m_nPressRow = pMouse->button() == Qt::LeftButton
                      ? m_list.indexAt(pMouse->position().toPoint()).row()
                      : -1;
    m_ptPress = pMouse->position().toPoint();
    // As on the desktop the list comes from: a click on a row of a selection of
    // several selects that row alone (on release, so the press can still start a
    // drag), and only a row selected alone edits its name on a slow second click.
    const bool bPlain = (pMouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0;
    // This is the selection before the click, since the list has not handled the press yet. A
    // first click on an unselected row therefore counts 0 and opens no editor; a plain press on
    // one of three selected rows counts 3 and is settled on release.
    const bool bSelected =
        m_nPressRow >= 0 && m_list.selectionModel()->isRowSelected(m_nPressRow, QModelIndex());
    const int nSelected = bSelected ? m_list.GetSelectedCount() : 0;
    m_bPressInSeveral = bPlain && bSelected && nSelected > 1;
    m_list.setEditTriggers(bPlain && nSelected == 1 ? QAbstractItemView::SelectedClicked
                                                    : QAbstractItemView::NoEditTriggers);
    return false;
}

bool CFileListInteraction::OnMove(QMouseEvent* pMouse)
{
    if (m_nPressRow < 0 || !(pMouse->buttons() & Qt::LeftButton) ||
        (pMouse->position().toPoint() - m_ptPress).manhattanLength() <
            QApplication::startDragDistance())
        return false;
    const int nRow = m_nPressRow;
    // Cleared before the drag starts, so later moves of the same press start no second one, and a
    // refused drag shows its message once.
    m_nPressRow = -1;
    StartDragFrom(nRow);
    return true;
}

bool CFileListInteraction::OnRelease(QMouseEvent* pMouse)
{
    // A press row still set means no drag began; the release must also fall on that same row.
    if (m_bPressInSeveral && m_nPressRow >= 0 && pMouse->button() == Qt::LeftButton &&
        m_list.indexAt(pMouse->position().toPoint()).row() == m_nPressRow)
    {
        const QModelIndex index = m_list.Model()->index(m_nPressRow, 0);
        m_list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    }
    m_bPressInSeveral = false;
    m_nPressRow = -1;
    return false;
}

bool CFileListInteraction::OnDragMove(QDragMoveEvent* pDrag)
{
    // A row from another such list has the same format, so a drag begun here is required too.
    // Anything else is left to the list.
    if (!pDrag->mimeData()->hasFormat(kRowMime) || !IsDragging())
        return false;
    AutoScroll(m_list.indexAt(pDrag->position().toPoint()).row());
    pDrag->setDropAction(Qt::MoveAction);
    pDrag->accept();
    return true;
}

bool CFileListInteraction::OnDrop(QDropEvent* pDrop)
{
    if (!pDrop->mimeData()->hasFormat(kRowMime) || !IsDragging())
        return false;
    const int nHit = m_list.indexAt(pDrop->position().toPoint()).row();
    // A drop below the last row hits none and appends.
    DropAt(nHit >= 0 ? nHit : m_list.GetItemCount());
    pDrop->setDropAction(Qt::MoveAction);
    pDrop->accept();
    return true;
}
