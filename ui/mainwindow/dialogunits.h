#pragma once

#include <QFont>
#include <QRect>

// Dialog units of a font: a horizontal unit is a quarter of the average width of
// "A"-"Z" and "a"-"z", a vertical unit an eighth of the font's height.
class CDialogUnits
{
public:
    explicit CDialogUnits(const QFont& font);
    CDialogUnits(int nBaseX, int nBaseY) : m_nBaseX(nBaseX), m_nBaseY(nBaseY) {}

    int BaseX() const { return m_nBaseX; }
    int BaseY() const { return m_nBaseY; }
    int ToPixelsX(int nDlu) const;
    int ToPixelsY(int nDlu) const;
    // Converts the edges, not the size, so neighbouring controls stay flush.
    QRect ToPixels(int nX, int nY, int nWidth, int nHeight) const;

private:
    int m_nBaseX;
    int m_nBaseY;
};
