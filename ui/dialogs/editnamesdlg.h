#pragma once

#include "workflow/editednames.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <span>
#include <string>
#include <vector>

class CLineLabels;
class CLineNumberEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

struct CEditNamesInput
{
    std::vector<std::string> m_vecCurrent;  // the rows' names, in list order
    std::vector<std::string> m_vecInitial;  // their new names as the criteria make them
    std::vector<std::string> m_vecRelative; // their paths below the listed folder (CSV rows)
    std::function<CNameMarks(std::span<const std::string>)> m_mark;
};

// "Edit New Names": the selected rows' names on the left, their new names as plain text
// on the right, one line per row. OK only when there is one line per row and no line is
// marked; the names are then the caller's to run.
class CEditNamesDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CEditNamesDlg(CEditNamesInput input, QWidget* pParent = nullptr);

    // The lines as names: a line still showing a name that is no UTF-8 text gives back
    // that name's bytes.
    const std::vector<std::string>& Names() const { return m_vecNames; }
    const CNameMarks& Marks() const { return m_marks; }
    bool IsAcceptable() const;
    QString StatusText() const;
    // Marks the lines now rather than when typing pauses.
    void UpdateMarks();
    // A names file (one per line) or CSV rows (old,new) into the editor; empty on success,
    // else why nothing changed.
    QString LoadText(const std::string& strBytes, bool bCsv);
    CLineNumberEdit* NewNamesEdit() const { return m_pNew; }

public slots:
    void accept() override;

private:
    QSplitter* MakeNameViews();
    void MakeRows(QSplitter* pSplitter);
    void OnLoadFromFile();
    void OnFindNext();
    void OnReplaceAll();
    void ReadLines();
    void ShowMarks();

    CEditNamesInput m_input;
    std::vector<std::string> m_vecNames;
    CNameMarks m_marks;
    CLineLabels* m_pOld;
    CLineNumberEdit* m_pNew;
    QLineEdit* m_pFind;
    QLineEdit* m_pReplace;
    QLabel* m_pStatus;
    QPushButton* m_pOK;
    QTimer m_markTimer;
};
