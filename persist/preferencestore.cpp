/*
 * Replaces the whole record with one announcement, or none when nothing differs.
 */
#include "persist/preferencestore.h"

void CPreferenceStore::SetAll(const CPreferences& values)
{
    if (m_values == values)
        return;
    const CPreferences previous = m_values;
    m_values = values;
    emit changed(previous);
}
