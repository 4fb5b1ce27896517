#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QTableWidget;

// "Tags": every token with its value for one entry and what it means. A click on a
// row hands its token on (TokenChosen), for the window to put into a text box.
class CTagsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CTagsDlg(QWidget* pParent = nullptr);

    // Lists the values of strPath (the first selected entry); empty: none selected.
    void ShowFile(const std::string& strPath);
    QTableWidget* Table() const { return m_pTable; }

signals:
    void TokenChosen(const QString& strToken);

private:
    QLabel* m_pFile = nullptr;
    QTableWidget* m_pTable = nullptr;
};
