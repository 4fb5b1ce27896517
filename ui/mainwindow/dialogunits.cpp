/*
 * Converts dialog units to pixels with two base sizes, given or measured from a font, rounding to
 * whole pixels.
 */
#include "ui/mainwindow/dialogunits.h"

#include <QFontMetrics>

#include <cmath>

namespace
{
// Rounds half away from zero, as the platform's multiply-divide does.
int MulDiv(int nValue, int nMul, int nDiv)
{
    return static_cast<int>(std::lround(static_cast<double>(nValue) * nMul / nDiv));
}
} // namespace

CDialogUnits::CDialogUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int nWidth = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 gives twice the average of the 52 letters, so adding 1 and halving rounds it:
    // 390 wide gives 15, then 8.
    m_nBaseX = std::max(1, (nWidth / 26 + 1) / 2);
    m_nBaseY = std::max(1, fm.height());
}

int CDialogUnits::ToPixelsX(int nDlu) const
{
    return MulDiv(nDlu, m_nBaseX, 4);
}

int CDialogUnits::ToPixelsY(int nDlu) const
{
    return MulDiv(nDlu, m_nBaseY, 8);
}

QRect CDialogUnits::ToPixels(int nX, int nY, int nWidth, int nHeight) const
{
    // With a horizontal base of 6, x 1 and width 1 give edges 2 and 3, so a width of 1.
    const int nLeft = ToPixelsX(nX);
    const int nTop = ToPixelsY(nY);
    const int nRight = ToPixelsX(nX + nWidth);
    const int nBottom = ToPixelsY(nY + nHeight);
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}
