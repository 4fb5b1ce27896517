#include "exif/exifreader.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace
{

// Directory nesting found in real files is IFD0 -> Exif -> Interoperability; the
// limits only have to stop crafted links, never real ones.
constexpr int MAX_DIR_DEPTH = 8;
constexpr size_t MAX_DIRS_PER_BLOCK = 64;

constexpr uint16_t TAG_DATETIME_ORIGINAL = 0x9003;
constexpr uint16_t TAG_EXIF_OFFSET = 0x8769;
constexpr uint16_t TAG_INTEROP_OFFSET = 0xA005;

// Byte sizes of TIFF field types 0 to 12.
constexpr uint8_t s_anFormatBytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
constexpr unsigned NUM_FORMATS = 12;

// The text-to-number rule of the number fields, on a slice of at most four characters.
uint16_t SliceNumber(const char* pszText, size_t nLength, size_t nStart, size_t nCount)
{
    if (nStart >= nLength)
        return 0;
    size_t nEnd = nStart + nCount < nLength ? nStart + nCount : nLength;
    size_t i = nStart;
    while (i < nEnd && (pszText[i] == ' ' || (pszText[i] >= '\t' && pszText[i] <= '\r')))
        ++i;
    bool bNegative = false;
    if (i < nEnd && (pszText[i] == '+' || pszText[i] == '-'))
    {
        bNegative = pszText[i] == '-';
        ++i;
    }
    int nValue = 0;
    for (; i < nEnd && pszText[i] >= '0' && pszText[i] <= '9'; ++i)
        nValue = nValue * 10 + (pszText[i] - '0');
    return static_cast<uint16_t>(bNegative ? -nValue : nValue);
}

} // namespace

size_t CByteSource::Skip(size_t nCount)
{
    uint8_t abScratch[512];
    size_t nDone = 0;
    while (nDone < nCount)
    {
        const size_t nWant = nCount - nDone < sizeof abScratch ? nCount - nDone : sizeof abScratch;
        const size_t nGot = Read(abScratch, nWant);
        nDone += nGot;
        if (nGot < nWant)
            break;
    }
    return nDone;
}

size_t CFileByteSource::Read(uint8_t* pDest, size_t nCount)
{
    return fread(pDest, 1, nCount, m_pFile);
}

bool CFdByteSource::Fill(uint64_t nOffset)
{
    m_nPos = m_nEnd = 0;
    m_nFileOffset = nOffset;
    if (m_bEof)
        return false;
    for (;;)
    {
        const ssize_t nGot = pread(m_nFd, m_pBuffer, m_nBufferSize, static_cast<off_t>(nOffset));
        if (nGot < 0 && errno == EINTR)
            continue;
        if (nGot <= 0)
        {
            m_bEof = true;
            return false;
        }
        m_nEnd = static_cast<size_t>(nGot);
        m_nFileOffset = nOffset + m_nEnd;
        // A short read from a plain file means its end; the next refill would find nothing.
        m_bEof = m_nEnd < m_nBufferSize;
        return true;
    }
}

size_t CFdByteSource::Read(uint8_t* pDest, size_t nCount)
{
    size_t nDone = 0;
    while (nDone < nCount)
    {
        if (m_nPos == m_nEnd && !Fill(m_nFileOffset))
            break;
        size_t nPart = m_nEnd - m_nPos < nCount - nDone ? m_nEnd - m_nPos : nCount - nDone;
        memcpy(pDest + nDone, m_pBuffer + m_nPos, nPart);
        m_nPos += nPart;
        nDone += nPart;
    }
    return nDone;
}

size_t CFdByteSource::Skip(size_t nCount)
{
    if (nCount <= m_nEnd - m_nPos)
    {
        m_nPos += nCount;
        return nCount;
    }
    // Refill from the last skipped byte: finding it tells a complete segment from a
    // cut-off one, and the bytes after it are the ones wanted next.
    const uint64_t nTarget = m_nFileOffset + (nCount - (m_nEnd - m_nPos));
    if (!Fill(nTarget - 1))
        return 0;
    m_nPos = 1;
    return nCount;
}

size_t CMemoryByteSource::Read(uint8_t* pDest, size_t nCount)
{
    size_t nLeft = m_nSize - m_nPos;
    if (nCount > nLeft)
        nCount = nLeft;
    if (nCount)
        memcpy(pDest, m_pData + m_nPos, nCount);
    m_nPos += nCount;
    return nCount;
}

size_t CMemoryByteSource::Skip(size_t nCount)
{
    size_t nLeft = m_nSize - m_nPos;
    if (nCount > nLeft)
        nCount = nLeft;
    m_nPos += nCount;
    return nCount;
}

SystemTime ParseExifDate(const char* pszText)
{
    size_t nLength = strnlen(pszText, 19);
    SystemTime time;
    time.wYear = SliceNumber(pszText, nLength, 0, 4);
    time.wMonth = SliceNumber(pszText, nLength, 5, 2);
    time.wDay = SliceNumber(pszText, nLength, 8, 2);
    time.wHour = SliceNumber(pszText, nLength, 11, 2);
    time.wMinute = SliceNumber(pszText, nLength, 14, 2);
    time.wSecond = SliceNumber(pszText, nLength, 17, 2);
    return time;
}

void CExifReader::SetError(const char* pszText)
{
    m_strError.assign(pszText, strnlen(pszText, 255));
}

uint16_t CExifReader::Get16(const uint8_t* p) const
{
    return m_bMotorola ? static_cast<uint16_t>(p[0] << 8 | p[1])
                       : static_cast<uint16_t>(p[1] << 8 | p[0]);
}

uint32_t CExifReader::Get32(const uint8_t* p) const
{
    if (m_bMotorola)
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

bool CExifReader::ReadJpegSections(FILE* pFile, CExifImageInfo& info)
{
    CFileByteSource source(pFile);
    return ReadJpegSections(source, info);
}

bool CExifReader::ReadJpegSections(CByteSource& source, CExifImageInfo& info)
{
    m_strError.clear();
    m_vSections.clear();
    m_bMotorola = false;

    uint8_t abStart[2];
    if (source.Read(abStart, 2) != 2 || abStart[0] != 0xFF || abStart[1] != 0xD8)
        return false;

    m_vSections.reserve(MAX_SECTIONS);
    bool bHaveComment = false;
    while (m_vSections.size() < MAX_SECTIONS)
    {
        // Up to six 0xFF (the marker prefix and its fill bytes); -1 stands for the
        // end of the file and fails the length test below.
        int nMarker = -1;
        for (int a = 0;; ++a)
        {
            uint8_t b;
            if (source.Read(&b, 1) != 1)
            {
                nMarker = -1;
                break;
            }
            nMarker = b;
            if (nMarker != 0xFF)
                break;
            // These two used to go to standard output; that is the command line's data
            // stream, so they land in the error text like every other failure.
            if (a >= 6)
            {
                SetError("too many padding unsigned chars");
                return false;
            }
        }

        uint8_t abLength[2];
        if (source.Read(abLength, 2) != 2)
        {
            SetError("invalid marker");
            return false;
        }
        size_t nLength = size_t(abLength[0]) << 8 | abLength[1];
        if (nLength < 2)
        {
            SetError("invalid marker");
            return false;
        }

        // Only the Exif walk needs a segment's bytes; the others are counted and passed.
        const uint8_t* pData = nullptr;
        if (nMarker == 0xE1)
        {
            if (m_vSegment.size() < nLength)
                m_vSegment.resize(nLength);
            m_vSegment[0] = abLength[0];
            m_vSegment[1] = abLength[1];
            if (source.Read(m_vSegment.data() + 2, nLength - 2) != nLength - 2)
            {
                SetError("Premature end of file?");
                return false;
            }
            pData = m_vSegment.data();
        }
        else if (source.Skip(nLength - 2) != nLength - 2)
        {
            SetError("Premature end of file?");
            return false;
        }

        switch (nMarker)
        {
        case 0xD9: SetError("No image in jpeg!"); return false;
        case 0xDA: m_vSections.push_back({nMarker, nLength}); return true;
        case 0xE1:
            if (nLength >= 6 && memcmp(pData + 2, "Exif", 4) == 0)
            {
                m_vSections.push_back({nMarker, nLength});
                ProcessExif(pData, nLength, info);
            }
            break;
        case 0xFE:
            if (!bHaveComment)
                m_vSections.push_back({nMarker, nLength});
            bHaveComment = true;
            break;
        case 0xE0: break;
        default:
            // Start of frame and every other segment count; the frame's image size is
            // not needed.
            m_vSections.push_back({nMarker, nLength});
            break;
        }
    }
    SetError("Too many sections in jpg file");
    return false;
}

bool CExifReader::ProcessExif(const uint8_t* pData, size_t nLength, CExifImageInfo& info)
{
    // Layout: [0..1] length, [2..7] "Exif\0\0", [8..] TIFF header: byte order "II"/"MM",
    // 16-bit 42, 32-bit offset of the first directory.
    info.m_bExif = false;
    if (nLength < 8 || memcmp(pData + 2, "Exif\0\0", 6) != 0)
    {
        SetError("Incorrect Exif header");
        return false;
    }
    if (nLength >= 10 && memcmp(pData + 8, "II", 2) == 0)
        m_bMotorola = false;
    else if (nLength >= 10 && memcmp(pData + 8, "MM", 2) == 0)
        m_bMotorola = true;
    else
    {
        SetError("Invalid Exif alignment marker.");
        return false;
    }
    if (nLength < 12 || Get16(pData + 10) != 42)
    {
        SetError("Invalid Exif start (1)");
        return false;
    }
    if (nLength < 16)
    {
        SetError("Suspicious offset of first IFD value");
        return false;
    }
    // The block ends where the segment ends.
    const size_t nBlock = nLength - 8;
    // The first directory may lie anywhere in the block after the header (editors
    // write it after the others). An offset of 9 to 16 still means 8, as it always
    // has here; one inside the header, an odd one (TIFF directories start on a word
    // boundary) or one past the block is refused.
    const uint32_t nFirstOffset = Get32(pData + 12);
    if (nFirstOffset < 8 || (nFirstOffset > 16 && (nFirstOffset % 2 != 0 || nFirstOffset > nBlock)))
    {
        SetError("Suspicious offset of first IFD value");
        return false;
    }
    const size_t nFirstDir = nFirstOffset <= 16 ? 8 : nFirstOffset;

    m_vVisitedDirs.clear();
    info.m_bExif = WalkDir(nFirstDir, pData + 8, nBlock, info, 0);
    return info.m_bExif;
}

// All positions are offsets from the TIFF header pBase, checked against nLength
// before every read; nDir <= nLength on entry.
bool CExifReader::WalkDir(size_t nDir, const uint8_t* pBase, size_t nLength, CExifImageInfo& info,
                          int nDepth)
{
    // A directory reached twice, or nested too deep, is a crafted loop: walking it
    // again would add nothing.
    if (nDepth > MAX_DIR_DEPTH || m_vVisitedDirs.size() >= MAX_DIRS_PER_BLOCK)
        return true;
    for (size_t nSeen : m_vVisitedDirs)
        if (nSeen == nDir)
            return true;
    m_vVisitedDirs.push_back(nDir);

    if (nLength - nDir < 2)
    {
        SetError("Illegally sized directory");
        return false;
    }
    size_t nEntries = Get16(pBase + nDir);
    size_t nDirEnd = nDir + 2 + 12 * nEntries;
    if (nDirEnd > nLength)
    {
        SetError("Illegally sized directory");
        return false;
    }

    for (size_t i = 0; i < nEntries; ++i)
    {
        const uint8_t* pEntry = pBase + nDir + 2 + 12 * i;
        uint16_t nTag = Get16(pEntry);
        uint16_t nFormat = Get16(pEntry + 2);
        uint32_t nComponents = Get32(pEntry + 4);
        if (nFormat > NUM_FORMATS)
        {
            SetError("Illegal format code in EXIF dir");
            return false;
        }
        // 64-bit: count x size of a crafted entry overflows 32 bits.
        uint64_t nByteCount = uint64_t(nComponents) * s_anFormatBytes[nFormat];
        size_t nValue;
        if (nByteCount > 4)
        {
            uint32_t nOffset = Get32(pEntry + 8);
            if (uint64_t(nOffset) + nByteCount > nLength)
            {
                SetError("Illegal pointer offset value in EXIF.");
                return false;
            }
            nValue = nOffset;
        }
        else
        {
            nValue = size_t(pEntry + 8 - pBase);
        }

        switch (nTag)
        {
        case TAG_DATETIME_ORIGINAL:
        {
            // The copy may run past a short value but never past the block.
            size_t nMax = nLength - nValue < 19 ? nLength - nValue : 19;
            const uint8_t* pText = pBase + nValue;
            size_t n = 0;
            for (; n < nMax && pText[n] != 0; ++n)
                info.m_szDateTaken[n] = static_cast<char>(pText[n]);
            info.m_szDateTaken[n] = 0;
            info.m_timeTaken = ParseExifDate(info.m_szDateTaken);
            break;
        }
        case TAG_EXIF_OFFSET:
        case TAG_INTEROP_OFFSET:
        {
            uint32_t nSubDir = Get32(pBase + nValue);
            if (nSubDir > nLength)
            {
                SetError("Illegal subdirectory link");
                return false;
            }
            WalkDir(nSubDir, pBase, nLength, info, nDepth + 1);
            break;
        }
        default: break;
        }
    }

    // A next-directory link cut off by the block end is taken as the end of the chain.
    if (nLength - nDirEnd >= 4)
    {
        uint32_t nNext = Get32(pBase + nDirEnd);
        if (nNext != 0)
        {
            if (nNext > nLength)
            {
                SetError("Illegal subdirectory link");
                return false;
            }
            WalkDir(nNext, pBase, nLength, info, nDepth + 1);
        }
    }
    return true;
}
