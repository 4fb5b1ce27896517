#pragma once

#include <QPlainTextEdit>

#include <vector>

// A plain-text editor with the line numbers in a margin on its left, and a mark per
// line painted behind the visible lines only, so that marking many lines costs no
// more than marking a few.
class CLineNumberEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CLineNumberEdit(QWidget* pParent = nullptr);
    int MarginWidth() const;
    void PaintMargin(QPaintEvent* pEvent);

    // Line k's background (an invalid colour: none) and tooltip.
    struct CLineMark
    {
        QColor m_crBack;
        QString m_strTip;
    };
    void SetLineMarks(std::vector<unsigned char> vecMarks, std::vector<CLineMark> vecKinds);
    // Top of line nLine in viewport coordinates, with every line as high as the first
    // visible one (no wrapping): also for lines past the text's end.
    int LineTop(int nLine) const;
    size_t MarkedLineCount() const;
    int LineHeight() const;
    int FirstVisibleLine() const;

signals:
    void Painted();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;

private:
    void UpdateMarginWidth();
    void UpdateMargin(const QRect& rect, int nScrolled);

    QWidget* m_pMargin;
    std::vector<unsigned char> m_vecMarks; // index into m_vecKinds, 0: none
    std::vector<CLineMark> m_vecKinds;
};

// Texts beside an editor's lines, read-only, scrolled with it.
class CLineLabels : public QWidget
{
    Q_OBJECT

public:
    CLineLabels(CLineNumberEdit* pEdit, QStringList listTexts, QWidget* pParent = nullptr);
    const QStringList& Texts() const { return m_listTexts; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CLineNumberEdit* m_pEdit;
    QStringList m_listTexts;
};
