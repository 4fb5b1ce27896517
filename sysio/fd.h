#pragma once

#include <unistd.h>
#include <utility>

// Owns an open descriptor and closes it once, on the way out of every path.
class CFd
{
public:
    explicit CFd(int nFd = -1) : m_nFd(nFd) {}
    ~CFd() { Close(); }
    CFd(CFd&& other) noexcept : m_nFd(other.Release()) {}
    CFd& operator=(CFd&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;

    int Get() const { return m_nFd; }
    bool IsOpen() const { return m_nFd >= 0; }
    void Reset(int nFd = -1)
    {
        Close();
        m_nFd = nFd;
    }
    // Hands the descriptor over without closing it.
    int Release() { return std::exchange(m_nFd, -1); }
    // close(2)'s result, for a caller whose write is only done when the close succeeds
    // (a network file system reports a failed write there); the descriptor is gone
    // either way.
    int Close()
    {
        const int nResult = m_nFd >= 0 ? ::close(m_nFd) : 0;
        m_nFd = -1;
        return nResult;
    }

private:
    int m_nFd;
};
