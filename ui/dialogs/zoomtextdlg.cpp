/*
 * Edits one line of text in a wide box and puts it back into the edit it came from. ZoomLineEdit
 * builds the dialog, gives it the edit's limits, runs it and reads Text() only after OK. The
 * stored text changes only in accept(), so after Cancel it is still the text passed in.
 */
#include "ui/dialogs/zoomtextdlg.h"

#include "ui/help/helpfiles.h"
#include "ui/mainwindow/controlids.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

CZoomTextDlg::CZoomTextDlg(const QString& strText, QWidget* pParent)
    : QDialog(pParent), m_strText(strText)
{
    setWindowTitle(tr("Zoom Text"));
    m_pEdit = new QLineEdit(m_strText, this);
    m_pEdit->setObjectName(QString::number(IDC_ZOOM_TEXT));
    m_pEdit->setFont(QFont("Arial", 10));
    m_pEdit->setMinimumWidth(600);
    auto* pOK = new QPushButton(tr("OK"), this);
    pOK->setObjectName("1");
    pOK->setDefault(true);
    connect(pOK, &QPushButton::clicked, this, &CZoomTextDlg::accept);
    auto* pCancel = new QPushButton(tr("Cancel"), this);
    pCancel->setObjectName("2");
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* pGrid = new QGridLayout(this);
    pGrid->addWidget(m_pEdit, 0, 0, 2, 1, Qt::AlignVCenter);
    pGrid->addWidget(pOK, 0, 1);
    pGrid->addWidget(pCancel, 1, 1);
    pGrid->setColumnStretch(0, 1);
}

void CZoomTextDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    m_pEdit->setFocus();
    m_pEdit->selectAll();
}

// F1 ends here; other keys must reach QDialog, which turns Enter and Escape into OK and Cancel.
void CZoomTextDlg::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_F1)
    {
        OpenHelpPage(this, kHelpMenuActions);
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void CZoomTextDlg::accept()
{
    // The criteria boxes hold one line: a pasted line break becomes a space.
    m_strText = m_pEdit->text();
    // The pair goes first, so that "a\r\nb" becomes "a b" with one space; replacing the single
    // characters first would leave two.
    m_strText.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
    QDialog::accept();
}

bool ZoomLineEdit(QLineEdit* pEdit, QWidget* pParent, const std::function<int(CZoomTextDlg&)>& run)
{
    if (!pEdit)
        return false;
    CZoomTextDlg dlg(pEdit->text(), pParent ? pParent : pEdit->window());
    dlg.Edit()->setMaxLength(pEdit->maxLength());
    dlg.Edit()->setValidator(pEdit->validator());
    dlg.Edit()->setReadOnly(pEdit->isReadOnly());
    const int nResult = run ? run(dlg) : dlg.exec();
    if (nResult != QDialog::Accepted)
        return false;
    // Put in as typing would, so the edit's undo and its textEdited listeners see it.
    pEdit->selectAll();
    // Replaces the selection just made, so an empty text clears the edit.
    pEdit->insert(dlg.Text());
    return true;
}
