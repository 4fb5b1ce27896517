#pragma once

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

// A failed system call or check: the errno it left (0 when none applies) and the text
// shown to the user.
struct CError
{
    int m_nErrno = 0;
    std::string m_strMessage;

    // The current errno, as strerror words it.
    static CError FromErrno()
    {
        const int nErrno = errno;
        return {nErrno, std::strerror(nErrno)};
    }
};

// A value or the error that kept it from being made.
template <typename T> class CResult
{
public:
    CResult(T value) : m_value(std::move(value)) {}
    CResult(CError error) : m_error(std::move(error)) {}

    explicit operator bool() const { return m_value.has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    const CError& Error() const { return m_error; }

private:
    std::optional<T> m_value;
    CError m_error;
};
