#pragma once

#include <QColor>
#include <QGroupBox>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The up-down arrows beside a number edit (its buddy): each step reads the buddy's
// number, moves it by one inside the range and writes it back as plain decimal text.
// The buddy's Up and Down keys step too.
class CUpDownCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CUpDownCtrl(QWidget* pParent = nullptr);

    void SetBuddy(QLineEdit* pBuddy);
    QLineEdit* Buddy() const { return m_pBuddy; }
    void SetRange(int nMin, int nMax);
    int Minimum() const { return m_nMin; }
    int Maximum() const { return m_nMax; }
    void Step(int nDelta);

signals:
    // The buddy's text was set by a step: a change made by the user.
    void Stepped();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    QLineEdit* m_pBuddy = nullptr;
    QToolButton* m_pUp = nullptr;
    QToolButton* m_pDown = nullptr;
    int m_nMin = 0;
    int m_nMax = 100;
};

// Lets only the digits 0-9 through from the keyboard; pasted text and text set by
// the program pass unchanged, as a number edit of the platform does.
void MakeDigitsOnly(QLineEdit* pEdit);

// A panel's group box: its background takes the active colour while it is
// highlighted.
class CPanelGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

    void SetHighlight(bool bOn, const QColor& cr);
    bool IsHighlighted() const { return m_bHighlighted; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    bool m_bHighlighted = false;
    QColor m_crFill;
};
