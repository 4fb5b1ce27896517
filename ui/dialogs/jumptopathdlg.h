#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;

// What Jump to Path makes of a typed path: the folder to show, or why it is refused.
struct CJumpTarget
{
    QString m_strFolder; // absolute and clean, "~" expanded; empty when refused
    QString m_strError;  // the message that keeps the dialog open
};

// "~" and "~/..." name the home folder; every existing folder passes, "/" included.
// Only texts of two characters or fewer that name no folder get the length message;
// anything else that is not an existing folder is "Path does not exist.".
CJumpTarget ResolveJumpPath(const QString& strTyped, const QString& strHome);

// "Jump Directly to Path": OK only for a path that passes ResolveJumpPath.
class CJumpToPathDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CJumpToPathDlg(const QString& strPath = QString(), QWidget* pParent = nullptr);

    // After OK: the folder to select in the tree.
    const QString& Folder() const { return m_strPath; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    QString m_strPath;
    QLineEdit* m_pEdit = nullptr;
};
