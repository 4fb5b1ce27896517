/*
 * Turns a typed path into a folder to show, or into a message saying why it is refused. OK runs
 * accept, which hands the text and the home folder to ResolveJumpPath. A message keeps the dialog
 * open for another try, while a folder replaces the typed text in m_strPath and closes it.
 */
#include "ui/dialogs/jumptopathdlg.h"

#include "ui/mainwindow/controlids.h"
#include "version/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

CJumpTarget ResolveJumpPath(const QString& strTyped, const QString& strHome)
{
    QString strPath = strTyped;
    // With the home folder /home/u, mid(1) turns ~/Pictures into /home/u/Pictures and a lone ~
    // into /home/u. A text such as ~bob stays as typed and fails the absolute-path test below.
    if (strPath == "~" || strPath.startsWith("~/"))
        strPath = strHome + strPath.mid(1);
    const QFileInfo info(strPath);
    if (!strPath.isEmpty() && QDir::isAbsolutePath(strPath) && info.isDir())
        return {QDir::cleanPath(strPath), QString()};
    // The length counts bytes, as the file system stores the name.
    if (strTyped.toUtf8().size() <= 2)
        return {QString(), QCoreApplication::translate("CJumpToPathDlg",
                                                       "The entered path must belonger than 2 "
                                                       "characters.\n\nSpecify a folder by its "
                                                       "full path, such as / or ~/Pictures")};
    // Three bytes or more were typed: a missing /ab ends here, while a missing /a gets the length
    // message above.
    return {QString(), QCoreApplication::translate("CJumpToPathDlg", "Path does not exist.")};
}

CJumpToPathDlg::CJumpToPathDlg(const QString& strPath, QWidget* pParent)
    : QDialog(pParent), m_strPath(strPath)
{
    setWindowTitle(tr("Jump Directly to Path"));
    auto* pLabel = new QLabel(tr("Path"), this);
    pLabel->setObjectName(QString::number(IDC_JUMP_PATH_LABEL));
    m_pEdit = new QLineEdit(m_strPath, this);
    m_pEdit->setObjectName(QString::number(IDC_JUMP_PATH));
    m_pEdit->setWhatsThis(tr("Specify the full path name to display"));
    m_pEdit->setToolTip(m_pEdit->whatsThis());
    m_pEdit->setMinimumWidth(300);
    pLabel->setBuddy(m_pEdit);
    auto* pOK = new QPushButton(tr("OK"), this);
    pOK->setObjectName("1");
    pOK->setDefault(true);
    connect(pOK, &QPushButton::clicked, this, &CJumpToPathDlg::accept);
    auto* pCancel = new QPushButton(tr("Cancel"), this);
    pCancel->setObjectName("2");
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* pGrid = new QGridLayout(this);
    pGrid->addWidget(pLabel, 0, 0, 2, 1);
    pGrid->addWidget(m_pEdit, 0, 1, 2, 1);
    pGrid->addWidget(pOK, 0, 2);
    pGrid->addWidget(pCancel, 1, 2);
    pGrid->setColumnStretch(1, 1);
    setMinimumWidth(460);
}

void CJumpToPathDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    m_pEdit->setFocus();
    // With the old path selected, the first key typed replaces it.
    m_pEdit->selectAll();
}

void CJumpToPathDlg::accept()
{
    // Overwritten even when the path is then refused, so the member is a checked folder only after
    // OK.
    m_strPath = m_pEdit->text();
    const CJumpTarget target = ResolveJumpPath(m_strPath, QDir::homePath());
    if (!target.m_strError.isEmpty())
    {
        QMessageBox::warning(this, Version::kProductName, target.m_strError);
        return;
    }
    m_strPath = target.m_strFolder;
    QDialog::accept();
}
