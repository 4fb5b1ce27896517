#pragma once

#include "engine/systemtime.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The result of reading one JPEG file. The caller zero-fills it before each file.
struct CExifImageInfo
{
    char m_szDateTaken[20] = {}; // first 19 characters of DateTimeOriginal
    SystemTime m_timeTaken;      // all zero when the tag is absent
    bool m_bExif = false;        // the Exif block was well formed
};

// Where the JPEG bytes come from: a file or a buffer (tests, fuzzing).
class CByteSource
{
public:
    virtual ~CByteSource() = default;
    // Reads up to nCount bytes into pDest; returns how many were read.
    virtual size_t Read(uint8_t* pDest, size_t nCount) = 0;
    // Passes over up to nCount bytes without keeping them; returns how many there were.
    virtual size_t Skip(size_t nCount);
};

class CFileByteSource : public CByteSource
{
public:
    explicit CFileByteSource(FILE* pFile) : m_pFile(pFile) {}
    size_t Read(uint8_t* pDest, size_t nCount) override;

private:
    FILE* m_pFile;
};

// An open descriptor read through the caller's buffer, from the start of the file.
// A skip past the buffered bytes costs no call of its own: the next refill starts
// there.
class CFdByteSource : public CByteSource
{
public:
    CFdByteSource(int nFd, uint8_t* pBuffer, size_t nBufferSize)
        : m_nFd(nFd), m_pBuffer(pBuffer), m_nBufferSize(nBufferSize)
    {
    }
    size_t Read(uint8_t* pDest, size_t nCount) override;
    size_t Skip(size_t nCount) override;

private:
    bool Fill(uint64_t nOffset);

    int m_nFd;
    uint8_t* m_pBuffer;
    size_t m_nBufferSize;
    uint64_t m_nFileOffset = 0; // of m_pBuffer[m_nEnd]
    size_t m_nPos = 0;
    size_t m_nEnd = 0;
    bool m_bEof = false; // the last refill reached the end of the file
};

class CMemoryByteSource : public CByteSource
{
public:
    CMemoryByteSource(const uint8_t* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    size_t Read(uint8_t* pDest, size_t nCount) override;
    size_t Skip(size_t nCount) override;

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};

// Reads the header segments of one JPEG file, up to the start of the compressed
// image, and picks the date taken out of its Exif block. Only an APP1 segment is
// read into memory; every other one is passed over by its length and merely
// counted. A reader may be used for one file after another; its buffers stay.
class CExifReader
{
public:
    static constexpr int MAX_SECTIONS = 20;

    // A segment counted towards the limit of 20; its bytes are not kept.
    struct CSection
    {
        int m_nType = 0;    // marker code
        size_t m_nSize = 0; // counted from the two length bytes
    };

    // True when the start of the image data was reached; the date in info is
    // valid only then.
    bool ReadJpegSections(FILE* pFile, CExifImageInfo& info);
    bool ReadJpegSections(CByteSource& source, CExifImageInfo& info);

    // pData: APP1 segment data (two length bytes, then the payload); nLength counts
    // from the length bytes. Stores and returns whether the block was well formed.
    bool ProcessExif(const uint8_t* pData, size_t nLength, CExifImageInfo& info);

    const std::string& Error() const { return m_strError; }
    const std::vector<CSection>& Sections() const { return m_vSections; }

private:
    bool WalkDir(size_t nDirOffset, const uint8_t* pBase, size_t nLength, CExifImageInfo& info,
                 int nDepth);
    void SetError(const char* pszText);
    uint16_t Get16(const uint8_t* p) const;
    uint32_t Get32(const uint8_t* p) const;

    std::string m_strError;
    std::vector<CSection> m_vSections;
    bool m_bMotorola = false;
    std::vector<size_t> m_vVisitedDirs; // directory offsets walked in the current block
    std::vector<uint8_t> m_vSegment;    // the APP1 segment being read
};

// Builds the date from Exif text "YYYY:MM:DD HH:MM:SS" by fixed slices; no range test.
SystemTime ParseExifDate(const char* pszText);
