/*
 * Lists the known tokens with their values for one entry and reports the token of a clicked row.
 * ShowFile reads the tags, sorts the tokens that have a value to the top and refills the table, so
 * the same dialog can be reused for one entry after another. Values and token names are matched by
 * index, not by name.
 */
#include "ui/dialogs/tagsdlg.h"

#include "tags/tagreader.h"

#include <QCoreApplication>
#include <QDialogButtonBox>

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
// Hashes read the whole file on the window's thread: only small ones here.
constexpr qint64 kMaxHashedBytes = qint64(64) << 20;
} // namespace

CTagsDlg::CTagsDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(tr("Tags"));
    setObjectName(QStringLiteral("TagsDialog"));
    auto* pLayout = new QVBoxLayout(this);
    m_pFile = new QLabel(this);
    m_pFile->setWordWrap(true);
    pLayout->addWidget(m_pFile);
    m_pTable = new QTableWidget(0, 3, this);
    m_pTable->setHorizontalHeaderLabels({tr("Token"), tr("Value"), tr("Meaning")});
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    pLayout->addWidget(m_pTable);
    auto* pHint =
        new QLabel(tr("Click a token to put it into the text box that had the focus. "
                      "<Name|fallback> gives the fallback when a file has no value; << is a "
                      "plain <."),
                   this);
    pHint->setTextFormat(Qt::PlainText);
    pHint->setWordWrap(true);
    pLayout->addWidget(pHint);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button arrives as rejected. Hiding leaves the dialog and its table in place for
    // the next ShowFile.
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    pLayout->addWidget(pButtons);
    connect(m_pTable, &QTableWidget::cellClicked, this,
            [this](int nRow, int)
            {
                // Column 0 holds the token with its angle brackets, and a click in any column of
                // the row sends that text.
                if (QTableWidgetItem* pItem = m_pTable->item(nRow, 0))
                    emit TokenChosen(pItem->text());
            });
    resize(520, 420);
}

void CTagsDlg::ShowFile(const std::string& strPath)
{
    const QString strShown = QFile::decodeName(strPath.c_str());
    // Stays empty when no entry is selected, which leaves the value column blank.
    std::vector<std::pair<std::string, std::string>> vecTags;
    std::vector<std::string> vecErrors;
    if (strPath.empty())
        m_pFile->setText(tr("No entry selected: the values are those of the first "
                            "selected entry."));
    else
    {
        const QFileInfo info(strShown);
        // The last argument is false for a folder and for a file above 67,108,864 bytes; a file of
        // exactly that size still passes.
        vecTags =
            ListFileTags(strPath, &vecErrors, info.isFile() && info.size() <= kMaxHashedBytes);
        QString strText = strShown;
        for (const std::string& strError : vecErrors)
            strText += QLatin1Char('\n') + QString::fromStdString(strError);
        m_pFile->setText(strText);
    }
    // The tokens this file has a value for come first.
    const std::vector<CTagName>& vecNames = KnownTagNames();
    // The order is a list of indices, so names and tags themselves stay where they are and keep
    // matching.
    std::vector<size_t> vecOrder(vecNames.size());
    for (size_t i = 0; i < vecOrder.size(); ++i)
        vecOrder[i] = i;
    // The size check comes first because vecTags can be shorter than the list of names.
    const auto hasValue = [&](size_t i)
    { return i < vecTags.size() && !vecTags[i].second.empty(); };
    // Stable, so both groups keep the order of KnownTagNames: with values only for tokens 1 and 3
    // of 0 to 4, the rows become 1, 3, 0, 2, 4.
    std::stable_partition(vecOrder.begin(), vecOrder.end(), hasValue);
    m_pTable->setRowCount(static_cast<int>(vecNames.size()));
    for (int nRow = 0; nRow < static_cast<int>(vecOrder.size()); ++nRow)
    {
        const size_t i = vecOrder[static_cast<size_t>(nRow)];
        // The table owns its items and deletes the one it held in this cell, so refilling needs no
        // clearing.
        m_pTable->setItem(nRow, 0,
                          new QTableWidgetItem(QStringLiteral("<%1>").arg(
                              QString::fromLatin1(vecNames[i].m_pszName))));
        m_pTable->setItem(nRow, 1,
                          new QTableWidgetItem(
                              hasValue(i) ? QString::fromStdString(vecTags[i].second) : QString()));
        m_pTable->setItem(nRow, 2,
                          new QTableWidgetItem(
                              QCoreApplication::translate("KnownTagNames", vecNames[i].m_pszHelp)));
    }
    // Done after filling, since the width depends on the tokens now in the column.
    m_pTable->resizeColumnToContents(0);
    m_pTable->setColumnWidth(1, 180);
}
