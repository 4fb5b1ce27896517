/*
 * Builds small file trees in a temporary folder and puts a test into chosen conditions: locked
 * entries, fixed timestamps, a given time zone, a JPEG that carries a date. Paths are relative to
 * the root of the tree, and a parent folder has to exist before a file or link is put in it. The
 * two guard classes change thread or process state in their constructors and put it back in their
 * destructors, so their scope has to enclose the code under test.
 */
#pragma once

// Small file trees built inside a test, removed afterwards.

#include "engine/systemtime.h"
#include "tests/common/tempdir.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class CTempTree
{
public:
    const std::string& Root() const { return m_dir.Path(); }
    std::string Path(const std::string& strRelative) const { return m_dir / strRelative; }

    void File(const std::string& strRelative, const std::string& strContent = std::string())
    {
        // The temporary stream closes at the end of this statement, so later calls see the whole
        // content.
        std::ofstream(Path(strRelative), std::ios::binary) << strContent;
    }
    void Folder(const std::string& strRelative)
    {
        std::filesystem::create_directories(Path(strRelative));
    }
    void Link(const std::string& strRelative, const std::string& strTarget)
    {
        std::filesystem::create_symlink(strTarget, Path(strRelative));
    }
    void Lock(const std::string& strRelative) { chmod(Path(strRelative).c_str(), 0); }
    void SetTimes(const std::string& strRelative, int64_t nSeconds)
    {
        const timespec times[2] = {{static_cast<time_t>(nSeconds), 0},
                                   {static_cast<time_t>(nSeconds), 0}};
        // With AT_SYMLINK_NOFOLLOW a link gets the time itself and its target keeps its own.
        utimensat(AT_FDCWD, Path(strRelative).c_str(), times, AT_SYMLINK_NOFOLLOW);
    }

private:
    CTempDir m_dir;
};

// Capabilities are per thread: this drops the override of file permissions for the
// calling thread only, so a test running as root can meet an unreadable folder.
class CNoPermissionOverride
{
public:
    CNoPermissionOverride()
    {
        m_bHave = Get(m_data);
        if (!m_bHave)
            return;
        // Just the effective set is cleared; the bits stay in the permitted set, which is what
        // lets the destructor raise them again. Both capabilities are numbered below 32 and so sit
        // in the first of the two structs.
        __user_cap_data_struct data[2] = {m_data[0], m_data[1]};
        data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        Set(data);
    }
    ~CNoPermissionOverride()
    {
        if (m_bHave)
            Set(m_data);
    }

private:
    static bool Get(__user_cap_data_struct* pData)
    {
        __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capget, &header, pData) == 0;
    }
    static void Set(__user_cap_data_struct* pData)
    {
        __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, pData);
    }

    bool m_bHave = false;
    __user_cap_data_struct m_data[2] = {};
};

// A JPEG file reduced to what the date reader walks: SOI, an Exif APP1 with
// IFD0 -> Exif IFD -> DateTimeOriginal (little-endian), then SOS.
inline std::string JpegWithDate(const std::string& strDate19)
{
    auto u16 = [](std::string& s, unsigned n)
    {
        s += char(n & 0xFF);
        s += char(n >> 8);
    };
    auto u32 = [&](std::string& s, unsigned n)
    {
        u16(s, n & 0xFFFF);
        u16(s, n >> 16);
    };
    std::string tiff = "II";
    u16(tiff, 42);
    u32(tiff, 8);
    u16(tiff, 1); // IFD0 at 8
    u16(tiff, 0x8769);
    u16(tiff, 4);
    u32(tiff, 1);
    // 26 is 8 plus 2 for the count, 12 for one entry and 4 for the next offset. The same 18 bytes
    // put the date at 44, so another entry would shift both offsets.
    u32(tiff, 26);
    u32(tiff, 0);
    u16(tiff, 1); // Exif IFD at 26
    u16(tiff, 0x9003);
    u16(tiff, 2);
    // 20 counts 19 characters and the closing NUL, so the caller has to pass exactly 19.
    u32(tiff, 20);
    u32(tiff, 44);
    u32(tiff, 0);
    tiff += strDate19;
    tiff += '\0';
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    // The segment length includes its own two bytes: 6 + 64 + 2 = 72, stored high byte first,
    // unlike the TIFF part.
    const size_t nLength = payload.size() + 2;
    std::string jpeg = "\xFF\xD8\xFF\xE1";
    jpeg += char(nLength >> 8);
    jpeg += char(nLength & 0xFF);
    jpeg += payload;
    jpeg += std::string("\xFF\xDA\x00\x02", 4);
    return jpeg;
}

// Sets TZ for the life of the object.
class CTimeZone
{
public:
    explicit CTimeZone(const char* pszZone)
    {
        if (const char* pszOld = getenv("TZ"))
        {
            m_bHadOld = true;
            // Copied because setenv may invalidate the pointer from getenv.
            m_strOld = pszOld;
        }
        setenv("TZ", pszZone, 1);
        tzset();
    }
    ~CTimeZone()
    {
        if (m_bHadOld)
            setenv("TZ", m_strOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_bHadOld = false;
    std::string m_strOld;
};
