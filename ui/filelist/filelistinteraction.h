#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <string>

class CShellListCtrl;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QPixmap;

// The file list's own interactions: F2 and the slow second click edit a name in
// place, a dragged row is dropped elsewhere in the list, grid lines and full-row
// selection are drawn. What follows from them is the window's, through the callbacks.
class CFileListInteraction : public QObject
{
    Q_OBJECT

public:
    struct SCallbacks
    {
        // An edit ended with a text that is not empty and differs from the name.
        std::function<void(int nRow, const std::string& strText)> m_fnLabelEdited;
        // A message box (caption the application's name, OK).
        std::function<void(const QString& strText)> m_fnMessage;
    };

    CFileListInteraction(CShellListCtrl& list, SCallbacks callbacks);

    void SetGridlines(bool bOn);
    void SetFullRowSelect(bool bOn);
    bool Gridlines() const { return m_bGridlines; }
    bool FullRowSelect() const { return m_bFullRowSelect; }

    // F2: edits the first column of the selected row when exactly one is selected.
    bool OnEditKey();
    // The end of an edit of row nRow's name with strText (not cancelled).
    void OnEndLabelEdit(int nRow, const QString& strText);

    // The drag of row nRow begins; refused with a message when several rows are
    // selected. True when the drag may go on.
    bool BeginDrag(int nRow);
    // The dragged row is dropped before row nTarget (the row count: appended).
    void DropAt(int nTarget);
    bool IsDragging() const { return m_nDragSource >= 0; }

    // The drag image: the row's icon and name.
    QPixmap DragImage(int nRow) const;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool OnKey(QKeyEvent* pKey);
    bool OnPress(QMouseEvent* pMouse);
    bool OnMove(QMouseEvent* pMouse);
    bool OnRelease(QMouseEvent* pMouse);
    bool OnDragMove(QDragMoveEvent* pDrag);
    bool OnDrop(QDropEvent* pDrop);
    void StartDragFrom(int nRow);
    void AutoScroll(int nHitRow);

    CShellListCtrl& m_list;
    QObject* m_pViewport = nullptr;
    SCallbacks m_callbacks;
    bool m_bGridlines = false;
    bool m_bFullRowSelect = false;
    int m_nDragSource = -1;
    QPoint m_ptPress;
    int m_nPressRow = -1;
    bool m_bPressInSeveral = false; // the press fell on a row of a selection of several
};
