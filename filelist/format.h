#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

#include "engine/systemtime.h"

// The "Size" cell: kilobytes (a remainder above 512 bytes rounds up), grouped,
// followed by " KB".
QString FormatSize(uint64_t nSize, const QLocale& locale = QLocale::system());

// strNumber is a plain decimal ("-" optional, ASCII digits, "." before a fraction).
// nDigits is the count of fraction digits to show (rounded or padded), -1 for as
// many as the text has. Groups of three with the locale's separators; the text
// comes back unchanged when it is not such a number.
QString FormatNumber(const QString& strNumber, int nDigits,
                     const QLocale& locale = QLocale::system());

// The locale's short date, one space, its time with seconds. No time-zone
// conversion. Empty when wYear is 0 ("no date"); an impossible date leaves the
// date part empty.
QString FormatDateTime(const SystemTime& time, const QLocale& locale = QLocale::system());
