#pragma once

#include "persist/preferences.h"

#include <QObject>

#include <type_traits>

// The one place the options live while the program runs. The record stays a plain
// value, so the profile code, copies and comparisons keep working on it; every change
// goes through here and is announced once, with the values it replaced, so each
// reader can tell which of its options moved.
class CPreferenceStore : public QObject
{
    Q_OBJECT

public:
    explicit CPreferenceStore(QObject* pParent = nullptr) : QObject(pParent) {}

    const CPreferences& Values() const { return m_values; }

    // Setting a value it already holds announces nothing.
    template <typename T> void Set(T CPreferences::*pMember, std::type_identity_t<T> value)
    {
        if (m_values.*pMember == value)
            return;
        const CPreferences previous = m_values;
        m_values.*pMember = std::move(value);
        emit changed(previous);
    }
    void SetAll(const CPreferences& values);

signals:
    void changed(const CPreferences& previous);

private:
    CPreferences m_values;
};
