/*
 * Shows the About dialog and opens the home page and the update-check page in a browser. Both
 * addresses come from the settings at the moment of use; an empty one leads to a message naming
 * the settings file to edit, and one that is malformed or fails to open leads to a warning. A
 * click or the space bar on the link label emits clicked, which runs OnHomePage. The dialog passes
 * its UrlOpener on to the home page and to the F1 help, while OnCheckForUpdates is a free function
 * that needs no dialog.
 */
#include "ui/dialogs/aboutdlg.h"

#include "ui/help/helpfiles.h"
#include "ui/mainwindow/controlids.h"
#include "version/version.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStyle>

CLinkLabel::CLinkLabel(const QString& strText, QWidget* pParent) : QLabel(strText, pParent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 238));
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);
    // The label can be reached with Tab, which the space bar handling needs, but a mouse click
    // does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
}

// The click counts on release, and only with the left button and the pointer still inside the
// label, so dragging off the link before letting go cancels it.
void CLinkLabel::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QLabel::mouseReleaseEvent(pEvent);
    if (rect().contains(pEvent->position().toPoint()) && pEvent->button() == Qt::LeftButton)
        emit clicked();
}

// Space acts as a click and stops here. Other keys go on to the base class, so that Return and
// Escape can still reach the dialog.
void CLinkLabel::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Space)
    {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(pEvent);
}

CAboutDlg::CAboutDlg(QSettings& settings, QWidget* pParent, UrlOpener opener)
    : QDialog(pParent), m_settings(settings), m_opener(std::move(opener))
{
    setWindowTitle(tr("About %1").arg(Version::kProductName));

    auto* pIcon = new QLabel(this);
    pIcon->setPixmap(ProgramIcon().pixmap(48, 48));
    pIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* pName = new QLabel(QString::fromUtf8(Version::kProductName), this);
    pName->setObjectName(QString::number(IDC_ABOUT_NAME));
    // Plain text keeps the label from reading characters of the name as rich text markup.
    pName->setTextFormat(Qt::PlainText);
    QFont fontName = pName->font();
    fontName.setBold(true);
    pName->setFont(fontName);
    auto* pVersion = new QLabel(QString::fromUtf8(Version::kProductVersion), this);
    pVersion->setObjectName(QString::number(IDC_ABOUT_VERSION));
    auto* pCopyright = new QLabel(QString::fromUtf8(Version::kLegalCopyright), this);
    pCopyright->setObjectName(QString::number(IDC_ABOUT_COPYRIGHT));
    auto* pComments = new QLabel(QString::fromUtf8(Version::kComments), this);
    pComments->setObjectName(QString::number(IDC_ABOUT_COMMENTS));
    pComments->setWordWrap(true);
    pComments->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pComments->setMargin(4);
    for (QLabel* pLabel : {pName, pVersion, pCopyright, pComments})
        pLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* pLink = new CLinkLabel(tr("Visit the %1 Homepage").arg(Version::kProductName), this);
    pLink->setObjectName(QString::number(IDC_ABOUT_HOMEPAGE));
    pLink->setAlignment(Qt::AlignCenter);
    connect(pLink, &CLinkLabel::clicked, this, &CAboutDlg::OnHomePage);

    auto* pOK = new QPushButton(tr("OK"), this);
    pOK->setObjectName("1");
    pOK->setDefault(true);
    connect(pOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* pGrid = new QGridLayout(this);
    pGrid->setHorizontalSpacing(16);
    // The icon spans the four text rows, 0 to 3; the link and OK share row 4 in the second column.
    pGrid->addWidget(pIcon, 0, 0, 4, 1);
    pGrid->addWidget(pName, 0, 1);
    pGrid->addWidget(pVersion, 1, 1);
    pGrid->addWidget(pCopyright, 2, 1);
    pGrid->addWidget(pComments, 3, 1);
    auto* pBottom = new QHBoxLayout;
    pBottom->addWidget(pLink, 1);
    pBottom->addWidget(pOK);
    pGrid->addLayout(pBottom, 4, 1);
    pGrid->setColumnStretch(1, 1);
    // Wrapped text has no fixed width of its own. This must come before sizeHint() is taken below,
    // as the dialog is frozen at that size.
    pComments->setMinimumWidth(360);
    setFixedSize(sizeHint());
}

// The setting is read on each click, so a changed address works without reopening the dialog. It
// is trimmed first, so an address of blanks counts as not set.
void CAboutDlg::OnHomePage()
{
    const QString strAddress = m_settings.value(kSettingHomePage).toString().trimmed();
    if (strAddress.isEmpty())
    {
        QMessageBox::information(this, Version::kProductName,
                                 tr("No home page address is set. Add one as HomePage in the "
                                    "group [About] of %1.")
                                     .arg(m_settings.fileName()));
        return;
    }
    const QUrl url(strAddress);
    // The opener is called only for a valid URL, since || stops at the first true part; a bad URL
    // and a failed opening share one warning.
    if (!url.isValid() || !OrDesktop(m_opener)(url))
        QMessageBox::warning(
            this, Version::kProductName,
            tr("The home page %1 could not be opened in a web browser.").arg(strAddress));
}

void CAboutDlg::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_F1)
    {
        OpenHelpPage(this, kHelpMenuHelp, m_opener);
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

// Nothing is put between the base and the page name, so strBase has to bring its own closing
// slash. The version is changed in a copy, commas first and then spaces.
QString UpdateCheckAddress(const QString& strBase, const QString& strVersion)
{
    QString strSent = strVersion;
    strSent.replace(',', '.').remove(' ');
    return strBase + "Version.php?Version=" + strSent;
}

// The texts go through QCoreApplication::translate with the context "About", because a free
// function has no tr() of its own.
void OnCheckForUpdates(QSettings& settings, QWidget* pParent, const UrlOpener& opener)
{
    const QString strBase = settings.value(kSettingUpdateBase).toString().trimmed();
    if (strBase.isEmpty())
    {
        QMessageBox::information(
            pParent, Version::kProductName,
            QCoreApplication::translate("About", "No update-check address is set. Add the web "
                                                 "site's address as UpdateBase in the group "
                                                 "[About] of %1.")
                .arg(settings.fileName()));
        return;
    }
    const QString strAddress =
        UpdateCheckAddress(strBase, QString::fromUtf8(Version::kProductVersion));
    const QUrl url(strAddress);
    if (!url.isValid() || !OrDesktop(opener)(url))
        QMessageBox::warning(pParent, Version::kProductName,
                             QCoreApplication::translate("About", "The update-check page %1 could "
                                                                  "not be opened in a web browser.")
                                 .arg(strAddress));
}
