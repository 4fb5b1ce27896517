#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

// "Zoom Text": one criteria text in a wide box for comfortable editing.
class CZoomTextDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CZoomTextDlg(const QString& strText = QString(), QWidget* pParent = nullptr);

    const QString& Text() const { return m_strText; }
    QLineEdit* Edit() const { return m_pEdit; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    QString m_strText;
    QLineEdit* m_pEdit = nullptr;
};

// Zoom on one edit: its text in the dialog; on OK the text goes back into the edit as
// if typed (textEdited and textChanged, undo kept), also when unchanged. The dialog
// takes the edit's length limit, validator and read-only state. The run of the dialog
// is injectable for tests; by default it is exec(). True when the dialog ended with OK.
bool ZoomLineEdit(QLineEdit* pEdit, QWidget* pParent = nullptr,
                  const std::function<int(CZoomTextDlg&)>& run = {});
