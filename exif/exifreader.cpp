#include "exif/exifreader.h"

#include <cstring>
#include <new>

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
    if (i < nEnd && (pszText[i] == '+' || pszText[i] == '-')) {
        bNegative = pszText[i] == '-';
        ++i;
    }
    int nValue = 0;
    for (; i < nEnd && pszText[i] >= '0' && pszText[i] <= '9'; ++i)
        nValue = nValue * 10 + (pszText[i] - '0');
    return static_cast<uint16_t>(bNegative ? -nValue : nValue);
}

} // namespace

size_t CFileByteSource::Read(uint8_t* pDest, size_t nCount)
{
    return fread(pDest, 1, nCount, m_pFile);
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
    uint8_t abStart[2];
    if (source.Read(abStart, 2) != 2 || abStart[0] != 0xFF || abStart[1] != 0xD8)
        return false;

    m_vSections.reserve(MAX_SECTIONS);
    bool bHaveComment = false;
    while (m_vSections.size() < MAX_SECTIONS) {
        // Up to six 0xFF (the marker prefix and its fill bytes); -1 stands for the
        // end of the file and fails the length test below.
        int nMarker = -1;
        for (int a = 0;; ++a) {
            uint8_t b;
            if (source.Read(&b, 1) != 1) {
                nMarker = -1;
                break;
            }
            nMarker = b;
            if (nMarker != 0xFF)
                break;
            // These two used to go to standard output; that is the command line's data
            // stream, so they land in the error text like every other failure.
            if (a >= 6) {
                SetError("too many padding unsigned chars");
                return false;
            }
        }

        uint8_t abLength[2];
        if (source.Read(abLength, 2) != 2) {
            SetError("invalid marker");
            return false;
        }
        size_t nLength = size_t(abLength[0]) << 8 | abLength[1];
        if (nLength < 2) {
            SetError("invalid marker");
            return false;
        }

        std::unique_ptr<uint8_t[]> pData(new (std::nothrow) uint8_t[nLength]);
        if (!pData) {
            SetError("Could not allocate memory");
            return false;
        }
        pData[0] = abLength[0];
        pData[1] = abLength[1];
        if (source.Read(pData.get() + 2, nLength - 2) != nLength - 2) {
            SetError("Premature end of file?");
            return false;
        }

        m_vSections.push_back({nMarker, nLength, std::move(pData)});
        const CSection& section = m_vSections.back();
        switch (nMarker) {
        case 0xD9:
            SetError("No image in jpeg!");
            return false;
        case 0xDA:
            return true;
        case 0xE1:
            if (nLength >= 6 && memcmp(section.m_pData.get() + 2, "Exif", 4) == 0)
                ProcessExif(section.m_pData.get(), nLength, info);
            else
                m_vSections.pop_back();
            break;
        case 0xFE:
            if (bHaveComment)
                m_vSections.pop_back();
            bHaveComment = true;
            break;
        case 0xE0:
            m_vSections.pop_back();
            break;
        default:
            // Start of frame and every other segment are kept; the frame's image
            // size is not needed.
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
    if (nLength < 8 || memcmp(pData + 2, "Exif\0\0", 6) != 0) {
        SetError("Incorrect Exif header");
        return false;
    }
    if (nLength >= 10 && memcmp(pData + 8, "II", 2) == 0)
        m_bMotorola = false;
    else if (nLength >= 10 && memcmp(pData + 8, "MM", 2) == 0)
        m_bMotorola = true;
    else {
        SetError("Invalid Exif alignment marker.");
        return false;
    }
    if (nLength < 12 || Get16(pData + 10) != 42) {
        SetError("Invalid Exif start (1)");
        return false;
    }
    if (nLength < 16) {
        SetError("Suspicious offset of first IFD value");
        return false;
    }
    uint32_t nFirstOffset = Get32(pData + 12);
    if (nFirstOffset < 8 || nFirstOffset > 16) {
        SetError("Suspicious offset of first IFD value");
        return false;
    }

    // The block ends where the segment ends.
    m_vVisitedDirs.clear();
    info.m_bExif = WalkDir(8, pData + 8, nLength - 8, info, 0);
    return info.m_bExif;
}

bool CExifReader::ProcessExifDir(const uint8_t* pDirStart, const uint8_t* pOffsetBase,
                                 size_t nExifLength, CExifImageInfo& info)
{
    if (pDirStart < pOffsetBase || size_t(pDirStart - pOffsetBase) > nExifLength) {
        SetError("Illegal subdirectory link");
        return false;
    }
    m_vVisitedDirs.clear();
    return WalkDir(size_t(pDirStart - pOffsetBase), pOffsetBase, nExifLength, info, 0);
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

    if (nLength - nDir < 2) {
        SetError("Illegally sized directory");
        return false;
    }
    size_t nEntries = Get16(pBase + nDir);
    size_t nDirEnd = nDir + 2 + 12 * nEntries;
    if (nDirEnd > nLength) {
        SetError("Illegally sized directory");
        return false;
    }

    for (size_t i = 0; i < nEntries; ++i) {
        const uint8_t* pEntry = pBase + nDir + 2 + 12 * i;
        uint16_t nTag = Get16(pEntry);
        uint16_t nFormat = Get16(pEntry + 2);
        uint32_t nComponents = Get32(pEntry + 4);
        if (nFormat > NUM_FORMATS) {
            SetError("Illegal format code in EXIF dir");
            return false;
        }
        // 64-bit: count x size of a crafted entry overflows 32 bits.
        uint64_t nByteCount = uint64_t(nComponents) * s_anFormatBytes[nFormat];
        size_t nValue;
        if (nByteCount > 4) {
            uint32_t nOffset = Get32(pEntry + 8);
            if (uint64_t(nOffset) + nByteCount > nLength) {
                SetError("Illegal pointer offset value in EXIF.");
                return false;
            }
            nValue = nOffset;
        } else {
            nValue = size_t(pEntry + 8 - pBase);
        }

        switch (nTag) {
        case TAG_DATETIME_ORIGINAL: {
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
        case TAG_INTEROP_OFFSET: {
            uint32_t nSubDir = Get32(pBase + nValue);
            if (nSubDir > nLength) {
                SetError("Illegal subdirectory link");
                return false;
            }
            WalkDir(nSubDir, pBase, nLength, info, nDepth + 1);
            break;
        }
        default:
            break;
        }
    }

    // A next-directory link cut off by the block end is taken as the end of the chain.
    if (nLength - nDirEnd >= 4) {
        uint32_t nNext = Get32(pBase + nDirEnd);
        if (nNext != 0) {
            if (nNext > nLength) {
                SetError("Illegal subdirectory link");
                return false;
            }
            WalkDir(nNext, pBase, nLength, info, nDepth + 1);
        }
    }
    return true;
}
