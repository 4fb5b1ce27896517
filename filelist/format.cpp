/*
 * Turns sizes, decimal text and timestamps into display strings with the digits and separators of
 * a locale. FormatSize reduces bytes to whole kilobytes and passes them as text to FormatNumber,
 * which rounds, pads and groups the characters themselves; no floating-point type is involved, so
 * long inputs keep their precision. FormatDateTime takes its own path and gets its time pattern
 * from TimeFormatWithSeconds. Nothing is kept between calls.
 */
#include "filelist/format.h"

#include <QDate>
#include <QTime>

namespace
{
// The locale's time format with seconds, without its time-zone field: the times
// are wall-clock values with no zone attached. Quoted literals are kept as they are.
QString TimeFormatWithSeconds(const QLocale& locale)
{
    const QString strLong = locale.timeFormat(QLocale::LongFormat);
    QString strFormat;
    bool bQuoted = false;
    for (QChar ch : strLong)
    {
        // The quote toggles the state and is itself copied, so a doubled quote flips twice and
        // leaves the state as it was.
        if (ch == u'\'')
            bQuoted = !bQuoted;
        if (!bQuoted && ch == u't')
            continue;
        strFormat += ch;
    }
    // Brackets that held just the zone are empty by now: "h:mm:ss AP (t)" has become "h:mm:ss AP
    // ()", and simplified() then drops the space left at the end.
    strFormat.remove(QStringLiteral("()"));
    strFormat.remove(QStringLiteral("[]"));
    strFormat = strFormat.simplified();
    if (!strFormat.contains(u's'))
        strFormat = QStringLiteral("HH:mm:ss");
    return strFormat;
}

// Adds one to the decimal digits in str (most significant first), growing it on overflow.
void Increment(QString& str)
{
    // The carry runs from the right: "199" becomes "200", "999" becomes "000" and then "1000". An
    // empty string becomes "1", which rounding ".5" to no digits relies on.
    for (qsizetype i = str.size() - 1; i >= 0; --i)
    {
        if (str[i] != u'9')
        {
            str[i] = QChar(str[i].unicode() + 1);
            return;
        }
        str[i] = u'0';
    }
    str.prepend(u'1');
}
} // namespace

QString FormatNumber(const QString& strNumber, int nDigits, const QLocale& locale)
{
    if (nDigits < -1)
        return strNumber;

    qsizetype nPos = 0;
    const bool bNegative = strNumber.startsWith(u'-');
    if (bNegative)
        ++nPos;
    QString strInteger;
    QString strFraction;
    bool bPoint = false;
    for (; nPos < strNumber.size(); ++nPos)
    {
        const QChar ch = strNumber[nPos];
        if (ch == u'.' && !bPoint)
            bPoint = true;
        else if (ch >= u'0' && ch <= u'9')
            (bPoint ? strFraction : strInteger) += ch;
        else
            return strNumber;
    }
    if (strInteger.isEmpty() && strFraction.isEmpty())
        return strNumber;

    // The input always uses "." whatever the locale, so -1 counts the digits after it.
    const qsizetype nShown = nDigits == -1 ? strFraction.size() : nDigits;
    // The first dropped digit alone decides, and the sign plays no part, so halves round away from
    // zero. Integer and fraction are joined so that a carry can cross the point: "9.99" at one
    // digit gives "99", then "100", split again into "10" and "0".
    if (strFraction.size() > nShown)
    {
        const bool bRoundUp = strFraction[nShown] >= u'5';
        strFraction.truncate(nShown);
        if (bRoundUp)
        {
            QString strAll = strInteger + strFraction;
            Increment(strAll);
            strInteger = strAll.left(strAll.size() - nShown);
            strFraction = strAll.right(nShown);
        }
    }
    else
        strFraction = strFraction.leftJustified(nShown, u'0');

    // Leading zeros go but one digit stays: "007" gives "7", "000" gives "0".
    qsizetype nLead = 0;
    while (nLead + 1 < strInteger.size() && strInteger[nLead] == u'0')
        ++nLead;
    strInteger = strInteger.isEmpty() ? QStringLiteral("0") : strInteger.mid(nLead);

    // Tested after rounding and while the digits are still ASCII. "-0.004" at two digits is "0.00"
    // here and loses its sign below.
    const bool bZero = strInteger == u"0" && strFraction.count(u'0') == strFraction.size();

    // The locale's own digits, as its dates show them.
    const QString strZero = locale.zeroDigit();
    // Digits are shifted by their distance from the locale's zero, which needs a zero of one
    // UTF-16 unit; with a longer one the ASCII digits stay.
    if (strZero.size() == 1 && strZero[0] != u'0')
    {
        for (QString* pPart : {&strInteger, &strFraction})
        {
            for (QChar& ch : *pPart)
                ch = QChar(strZero[0].unicode() + (ch.unicode() - u'0'));
        }
    }

    // Groups of three always: a locale's secondary grouping (3;2) is not applied.
    const QString strGroup = locale.groupSeparator();
    QString strResult;
    strResult.reserve(strInteger.size() * 2 + strFraction.size() + 4);
    for (qsizetype i = 0; i < strInteger.size(); ++i)
    {
        // Counts from the right end: "1234567" gets separators before indexes 1 and 4.
        if (i > 0 && (strInteger.size() - i) % 3 == 0)
            strResult += strGroup;
        strResult += strInteger[i];
    }
    if (!strFraction.isEmpty())
        strResult += locale.decimalPoint() + strFraction;

    if (bNegative && !bZero)
        strResult.prepend(locale.negativeSign());
    return strResult;
}

QString FormatSize(uint64_t nSize, const QLocale& locale)
{
    // 1536 bytes leave a remainder of exactly 512 and give 1; 1537 bytes give 2. Sizes from 1 to
    // 512 bytes show as 0.
    uint64_t nKilo = nSize >> 10;
    if ((nSize & 1023) > 512)
        ++nKilo;
    return FormatNumber(QString::number(nKilo), -1, locale) + QStringLiteral(" KB");
}

QString FormatDateTime(const SystemTime& time, const QLocale& locale)
{
    if (time.wYear == 0)
        return QString();
    const QDate date(time.wYear, time.wMonth, time.wDay);
    const QTime clock(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
    const QString strDate =
        date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QString();
    const QString strTime =
        clock.isValid() ? locale.toString(clock, TimeFormatWithSeconds(locale)) : QString();
    // The space is added even when the date or the time part is empty.
    return strDate + u' ' + strTime;
}
