#pragma once

#include <QPlainTextEdit>

// A plain-text editor with the line numbers in a margin on its left.
class CLineNumberEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CLineNumberEdit(QWidget* pParent = nullptr);
    int MarginWidth() const;
    void PaintMargin(QPaintEvent* pEvent);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void UpdateMarginWidth();
    void UpdateMargin(const QRect& rect, int nScrolled);

    QWidget* m_pMargin;
};
