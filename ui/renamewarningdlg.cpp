/*
 * Sets up the framed message dialog as the warning shown before a rename, then turns its message
 * label red and adds a second label with a fixed text below it.
 */
#include "ui/renamewarningdlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>

CRenameWarningDlg::CRenameWarningDlg(QWidget* pParent)
    : CFramedMessageDlg(
          SLayout {
              QCoreApplication::translate("CRenameWarningDlg", "Warning! Files will be renamed!"),
              1082, 1074, 1083, QRect(58, 16, 228, 13), 1080,
              QCoreApplication::translate("CRenameWarningDlg", "Show This Warning Again"),
              QCoreApplication::translate(
                  "CRenameWarningDlg",
                  "Tick this box to prevent this warning from being displayed")},
          MakeWarningPicture(), pParent)
{
    m_strMessage = QStringLiteral("Warning Message");

    // Works on a copy of the label's palette and changes one role, so its other colours stay as
    // they were.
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
    pFixed->setObjectName(QStringLiteral("1081"));
    pFixed->setWordWrap(true);
    pFixed->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont fontFixed(QStringLiteral("Arial"));
    fontFixed.setPointSize(10);
    pFixed->setFont(fontFixed);
    // Same left edge and width as the rectangle handed to the base. That one ends at 16 + 13 = 29,
    // so a gap of 9 units is left above this text.
    pFixed->setGeometry(MapDialogRect(QRect(58, 38, 228, 52)));
}
