#pragma once

#include "sysio/fd.h"
#include "sysio/result.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The whole of an open file, read from its start. Only a regular file of at most
// nMaxBytes is read: a folder fails with EISDIR ("it is a folder"), another kind of file
// with EINVAL ("not a regular file"), a larger one, also one that grows past the limit
// while it is read, with EFBIG ("larger than N MiB"). A failed call gives its errno
// and strerror's words.
inline CResult<std::string> ReadWholeFile(int nFd, size_t nMaxBytes = SIZE_MAX)
{
    struct stat st
    {
    };
    if (::fstat(nFd, &st) != 0)
        return CError::FromErrno();
    if (S_ISDIR(st.st_mode))
        return CError {EISDIR, "it is a folder"};
    if (!S_ISREG(st.st_mode))
        return CError {EINVAL, "not a regular file"};
    const CError tooLarge {EFBIG, "larger than " + (nMaxBytes % (1 << 20) == 0
                                                        ? std::to_string(nMaxBytes >> 20) + " MiB"
                                                        : std::to_string(nMaxBytes) + " bytes")};
    if (static_cast<uint64_t>(st.st_size) > nMaxBytes)
        return tooLarge;
    std::string bytes;
    char buffer[65536];
    for (off_t nAt = 0;;)
    {
        const ssize_t n = ::pread(nFd, buffer, sizeof buffer, nAt);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return CError::FromErrno();
        if (n == 0)
            return bytes;
        // The file may have grown since fstat.
        if (bytes.size() + size_t(n) > nMaxBytes)
            return tooLarge;
        bytes.append(buffer, size_t(n));
        nAt += n;
    }
}

// The same by name. Opening fails with open(2)'s errno (ENOENT for a missing file); a
// FIFO is opened without waiting for a writer, and then refused.
inline CResult<std::string> ReadWholeFile(const std::string& strFile, size_t nMaxBytes = SIZE_MAX)
{
    CFd fd(::open(strFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.IsOpen())
        return CError::FromErrno();
    return ReadWholeFile(fd.Get(), nMaxBytes);
}
