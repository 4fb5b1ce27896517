/*
 * Wraps Qt's modal message, file and colour dialogs in plain functions that return standard types.
 * Each one blocks until the user answers, and a cancelled file or colour dialog gives an empty
 * optional, so callers need not know Qt's own signs for it. Names leave as encoded file name
 * bytes, and colours are converted on the way in and out.
 */
#include "ui/commands/commanddialogs.h"

#include "ui/mainwindow/colourref.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace
{

// Built when asked for: a translator is installed only after start.
QString FavouritesFilter()
{
    return QCoreApplication::translate("CDialogCommands", "Moxtane Favourites (*.qev)");
}

} // namespace

std::string ToFileBytes(const QString& str)
{
    return QFile::encodeName(str).toStdString();
}

void ShowCommandMessage(QWidget* pParent, const QString& strText, bool bWarning)
{
    QMessageBox box(bWarning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QCoreApplication::applicationName(), strText, QMessageBox::Ok, pParent);
    box.exec();
}

std::optional<std::string> AskOpenFavouriteFile(QWidget* pParent, const std::string& strInitial)
{
    const QString strFile = QFileDialog::getOpenFileName(
        pParent, QCoreApplication::translate("CDialogCommands", "Open"),
        QString::fromStdString(strInitial), FavouritesFilter());
    if (strFile.isEmpty())
        return std::nullopt;
    return ToFileBytes(strFile);
}

std::optional<std::string> AskSaveFavouriteFile(QWidget* pParent, const std::string& strInitial)
{
    // Built by hand rather than through the static helper, because the default suffix has to be
    // set on a dialog object: typing "x" gives "x.qev".
    QFileDialog dlg(pParent, QCoreApplication::translate("CDialogCommands", "Save As"),
                    QString::fromStdString(strInitial), FavouritesFilter());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("qev"));
    if (!strInitial.empty())
        dlg.selectFile(QString::fromStdString(strInitial));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return ToFileBytes(dlg.selectedFiles().front());
}

std::optional<uint32_t> AskColourRef(QWidget* pParent, uint32_t crCurrent)
{
    const QColor cr = QColorDialog::getColor(ColourFromRef(crCurrent), pParent);
    // An invalid colour is how Qt reports that the dialog was cancelled; black is a valid choice.
    if (!cr.isValid())
        return std::nullopt;
    return RefFromColour(cr);
}
