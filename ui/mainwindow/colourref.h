#pragma once

#include "persist/preferences.h"

#include <QColor>

#include <cstdint>

// 0x00BBGGRR, as the profile keeps colours, to a colour and back.
inline QColor ColourFromRef(uint32_t cr)
{
    return QColor(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF);
}

inline uint32_t RefFromColour(const QColor& cr)
{
    return MakeColourRef(cr.red(), cr.green(), cr.blue());
}
