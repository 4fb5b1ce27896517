/*
 * Builds the confirmation shown ahead of a rename on the shared framed dialog, adding a red
 * message and a fixed block of advice below it. The caller puts its own text into m_strMessage
 * before opening the dialog.
 */
#include "ui/dialogs/renamewarningdlg.h"

#include "ui/mainwindow/controlids.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>

CRenameWarningDlg::CRenameWarningDlg(QWidget* pParent)
    : CFramedMessageDlg(
          SLayout {
              QCoreApplication::translate("CRenameWarningDlg", "Warning! Files will be renamed!"),
              IDC_WARNING_FRAME, IDC_WARNING_PICTURE, IDC_WARNING_MESSAGE, QRect(58, 16, 228, 13),
              IDC_WARNING_SHOW_AGAIN,
              QCoreApplication::translate("CRenameWarningDlg", "Show This Warning Again"),
              QCoreApplication::translate(
                  "CRenameWarningDlg",
                  "Tick this box to prevent this warning from being displayed")},
          MakeWarningPicture(), pParent)
{
    m_strMessage = QStringLiteral("Warning Message");

    // The changed copy of the palette goes back to this label alone, so the advice below keeps its
    // normal colour.
    QPalette paletteRed = MessageLabel()->palette();
    paletteRed.setColor(QPalette::WindowText, QColor(255, 0, 0));
    MessageLabel()->setPalette(paletteRed);

    auto* pFixed =
        new QLabel(QCoreApplication::translate(
                       "CRenameWarningDlg",
                       "Please double-check that the files and/or folders you have selected are "
                       "correct, and that the new filenames are as you intended.\n\nThis is your "
                       "last opportunity to cancel!"),
                   this);
    pFixed->setObjectName(QString::number(IDC_WARNING_TEXT));
    pFixed->setWordWrap(true);
    pFixed->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont fontFixed(QStringLiteral("Arial"));
    fontFixed.setPointSize(10);
    pFixed->setFont(fontFixed);
    // Left edge and width match the message, whose template ends at 16 + 13 = 29 units; the advice
    // starts at 38.
    pFixed->setGeometry(MapDialogRect(QRect(58, 38, 228, 52)));
}
