#include "exif/exif.h"
#include "exif/exifreader.h"
#include "tests/common/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// A TIFF structure written in either byte order; offsets count from its first byte.
class CTiff
{
public:
    explicit CTiff(bool bMotorola) : m_bMotorola(bMotorola)
    {
        Text(bMotorola ? "MM" : "II");
        U16(42);
        U32(8);
    }
    CTiff& U16(uint16_t n)
    {
        if (m_bMotorola)
            m_v.insert(m_v.end(), {uint8_t(n >> 8), uint8_t(n)});
        else
            m_v.insert(m_v.end(), {uint8_t(n), uint8_t(n >> 8)});
        return *this;
    }
    CTiff& U32(uint32_t n)
    {
        return m_bMotorola ? U16(uint16_t(n >> 16)).U16(uint16_t(n))
                           : U16(uint16_t(n)).U16(uint16_t(n >> 16));
    }
    CTiff& Text(const std::string& str)
    {
        m_v.insert(m_v.end(), str.begin(), str.end());
        return *this;
    }
    // A 12-byte directory entry; nValue is the value itself or its offset.
    CTiff& Entry(uint16_t nTag, uint16_t nType, uint32_t nCount, uint32_t nValue)
    {
        return U16(nTag).U16(nType).U32(nCount).U32(nValue);
    }
    // An entry whose up to four bytes of value sit in the entry itself.
    CTiff& InlineEntry(uint16_t nTag, uint16_t nType, uint32_t nCount, const std::string& strValue)
    {
        U16(nTag).U16(nType).U32(nCount);
        return Text((strValue + std::string(4, '\0')).substr(0, 4));
    }
    size_t Size() const { return m_v.size(); }
    Bytes m_v;

private:
    bool m_bMotorola;
};

constexpr uint16_t ASCII = 2, LONG = 4;
const std::string DATE = std::string("2004:07:15 13:45:09") + '\0';

// IFD0 at 8 (Make, Exif link), Exif directory at 38 (DateTimeOriginal), date at 56.
CTiff StandardTiff(bool bMotorola, const std::string& strDate = DATE)
{
    CTiff tiff(bMotorola);
    tiff.U16(2).InlineEntry(0x010F, ASCII, 2, "X").Entry(0x8769, LONG, 1, 38).U32(0);
    tiff.U16(1).Entry(0x9003, ASCII, uint32_t(strDate.size()), 56).U32(0);
    tiff.Text(strDate);
    return tiff;
}

Bytes Segment(uint8_t nMarker, const Bytes& payload)
{
    size_t nLength = payload.size() + 2;
    Bytes v = {0xFF, nMarker, uint8_t(nLength >> 8), uint8_t(nLength)};
    v.insert(v.end(), payload.begin(), payload.end());
    return v;
}

Bytes ExifSegment(const Bytes& tiff)
{
    Bytes payload = {'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), tiff.begin(), tiff.end());
    return Segment(0xE1, payload);
}

Bytes Jpeg(const std::vector<Bytes>& segments, bool bWithScan = true)
{
    Bytes v = {0xFF, 0xD8};
    for (const Bytes& s : segments)
        v.insert(v.end(), s.begin(), s.end());
    if (bWithScan)
    {
        Bytes scan = Segment(0xDA, Bytes(10, 1));
        v.insert(v.end(), scan.begin(), scan.end());
        v.insert(v.end(), {0x12, 0x34, 0xFF, 0xD9});
    }
    return v;
}

struct CResult
{
    bool m_bOk;
    CExifImageInfo m_info;
    std::string m_strError;
    size_t m_nSections;
};

CResult Read(const Bytes& file)
{
    CMemoryByteSource source(file.data(), file.size());
    CExifReader reader;
    CResult r {};
    r.m_bOk = reader.ReadJpegSections(source, r.m_info);
    r.m_strError = reader.Error();
    r.m_nSections = reader.Sections().size();
    return r;
}

// The Exif block alone, in a buffer of exactly its size so that the sanitizer
// build catches a read past its end.
CResult WalkBlock(const Bytes& tiff)
{
    Bytes segment = ExifSegment(tiff);
    Bytes data(segment.begin() + 2, segment.end());
    CExifReader reader;
    CResult r {};
    r.m_bOk = reader.ProcessExif(data.data(), data.size(), r.m_info);
    r.m_strError = reader.Error();
    return r;
}

SystemTime Time(int y, int mo, int d, int h, int mi, int s)
{
    SystemTime t;
    t.wYear = uint16_t(y), t.wMonth = uint16_t(mo), t.wDay = uint16_t(d);
    t.wHour = uint16_t(h), t.wMinute = uint16_t(mi), t.wSecond = uint16_t(s);
    return t;
}

const Bytes APP0 = Segment(0xE0, Bytes {'J', 'F', 'I', 'F', 0});
const Bytes SOF = Segment(0xC0, Bytes {8, 0, 1, 0, 1, 1, 1, 0x11, 0});

TEST(ExifReader, DateTakenInEitherByteOrder)
{
    for (bool bMotorola : {false, true})
    {
        SCOPED_TRACE(bMotorola ? "MM" : "II");
        CResult r = Read(Jpeg({APP0, ExifSegment(StandardTiff(bMotorola).m_v), SOF}));
        EXPECT_TRUE(r.m_bOk);
        EXPECT_TRUE(r.m_info.m_bExif);
        EXPECT_STREQ(r.m_info.m_szDateTaken, "2004:07:15 13:45:09");
        EXPECT_EQ(r.m_info.m_timeTaken, Time(2004, 7, 15, 13, 45, 9)); // day of week 0
        EXPECT_EQ(r.m_nSections, 3u) << "APP0 is dropped; APP1, SOF and the scan kept";
    }
}

TEST(ExifReader, NoDateWithoutExifOrTag)
{
    CTiff noTag(false);
    noTag.U16(1).InlineEntry(0x010F, ASCII, 2, "X").U32(0);
    CTiff blank = StandardTiff(true, std::string(19, ' ') + '\0');

    CResult r = Read(Jpeg({APP0, SOF}));
    EXPECT_TRUE(r.m_bOk);
    EXPECT_EQ(r.m_info.m_timeTaken, SystemTime());

    r = Read(Jpeg({ExifSegment(noTag.m_v), SOF}));
    EXPECT_TRUE(r.m_bOk);
    EXPECT_TRUE(r.m_info.m_bExif);
    EXPECT_EQ(r.m_info.m_timeTaken, SystemTime());

    r = Read(Jpeg({ExifSegment(blank.m_v), SOF}));
    EXPECT_TRUE(r.m_bOk);
    EXPECT_EQ(r.m_info.m_timeTaken.wYear, 0);
}

struct CDateCase
{
    const char* m_pszText;
    SystemTime m_time;
};

TEST(ExifReader, DateTextBySlices)
{
    const CDateCase cases[] = {
        {"2004:07:15 13:45:09", Time(2004, 7, 15, 13, 45, 9)},
        {"                   ", Time(0, 0, 0, 0, 0, 0)},
        {"2004:07", Time(2004, 7, 0, 0, 0, 0)},                  // slices past the end give 0
        {"1999-12-31T23:59:58", Time(1999, 12, 31, 23, 59, 58)}, // separators are not read
        {" 7x :1a:+3   :60:9", Time(7, 1, 3, 0, 60, 9)}, // per-slice number rule, no range test
        {"", Time(0, 0, 0, 0, 0, 0)},
    };
    for (const CDateCase& c : cases)
        EXPECT_EQ(ParseExifDate(c.m_pszText), c.m_time) << '"' << c.m_pszText << '"';
}

TEST(ExifReader, NotAJpeg)
{
    CResult r = Read(Bytes {'G', 'I', 'F', '8', '9', 'a'});
    EXPECT_FALSE(r.m_bOk);
    EXPECT_FALSE(Read(Bytes {0xFF}).m_bOk);
    EXPECT_FALSE(Read(Bytes {}).m_bOk);
}

TEST(ExifReader, TruncatedFileFailsThoughTheDateWasRead)
{
    Bytes file = Jpeg({ExifSegment(StandardTiff(false).m_v)}, false);
    CResult r = Read(file);
    EXPECT_FALSE(r.m_bOk);
    EXPECT_EQ(r.m_strError, "invalid marker");
    EXPECT_STREQ(r.m_info.m_szDateTaken, "2004:07:15 13:45:09");

    file.resize(file.size() - 5); // inside the APP1 segment
    r = Read(file);
    EXPECT_FALSE(r.m_bOk);
    EXPECT_EQ(r.m_strError, "Premature end of file?");
}

TEST(ExifReader, SegmentLoopFailures)
{
    Bytes shortLength = {0xFF, 0xD8, 0xFF, 0xE2, 0x00, 0x01};
    EXPECT_EQ(Read(shortLength).m_strError, "invalid marker");

    Bytes endOfImage = Jpeg({APP0, Segment(0xD9, {})});
    EXPECT_FALSE(Read(endOfImage).m_bOk);
    EXPECT_EQ(Read(endOfImage).m_strError, "No image in jpeg!");
}

TEST(ExifReader, FillBytesBeforeMarker)
{
    for (int nFill = 1; nFill <= 7; ++nFill)
    {
        Bytes segment = SOF;
        segment.insert(segment.begin(), size_t(nFill - 1), 0xFF);
        const CResult r = Read(Jpeg({segment}));
        EXPECT_EQ(r.m_bOk, nFill <= 6) << nFill << " times 0xFF";
        EXPECT_EQ(r.m_strError, nFill <= 6 ? "" : "too many padding unsigned chars");
    }
}

// The command line's standard output is data: the reader must never write to it.
TEST(ExifReader, FailuresPrintNothing)
{
    Bytes sevenFills = SOF;
    sevenFills.insert(sevenFills.begin(), 6, 0xFF);
    testing::internal::CaptureStdout();
    Read(Jpeg({sevenFills}));
    Read(Jpeg({APP0, Segment(0xD9, {})}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(ExifReader, TwentySegmentLimit)
{
    struct
    {
        int m_nKept;
        bool m_bOk;
    } cases[] = {{18, true}, {19, true}, {20, false}};
    for (auto c : cases)
    {
        // APP0, XMP and a second comment are dropped and do not count.
        std::vector<Bytes> segments = {APP0, Segment(0xFE, {'a'}), Segment(0xFE, {'b'}),
                                       Segment(0xE1, Bytes {'h', 't', 't', 'p', ':'})};
        for (int i = 1; i < c.m_nKept; ++i)
            segments.push_back(Segment(0xE2, {uint8_t(i)}));
        CResult r = Read(Jpeg(segments));
        EXPECT_EQ(r.m_bOk, c.m_bOk) << c.m_nKept << " kept";
        if (!c.m_bOk)
        {
            EXPECT_EQ(r.m_strError, "Too many sections in jpg file");
        }
    }
}

TEST(ExifReader, ExifHeaderChecks)
{
    struct
    {
        const char* m_pszName;
        size_t m_nPos;
        std::string m_strBytes;
        const char* m_pszError;
    } cases[] = {
        {"header/no-zero-bytes", 4, "!", "Incorrect Exif header"},
        {"tiff/byte-order", 6, "IM", "Invalid Exif alignment marker."},
        {"tiff/check-value", 8, "+", "Invalid Exif start (1)"},
        {"tiff/first-offset-7", 10, "\x07", "Suspicious offset of first IFD value"},
        {"tiff/first-offset-17", 10, "\x11", "Suspicious offset of first IFD value"},
    };
    for (const auto& c : cases)
    {
        Bytes segment = ExifSegment(StandardTiff(false).m_v);
        std::copy(c.m_strBytes.begin(), c.m_strBytes.end(), segment.begin() + 4 + c.m_nPos);
        CResult r = Read(Jpeg({segment, SOF}));
        EXPECT_TRUE(r.m_bOk) << c.m_pszName << ": a bad block does not end the segment walk";
        EXPECT_FALSE(r.m_info.m_bExif) << c.m_pszName;
        EXPECT_EQ(r.m_strError, c.m_pszError) << c.m_pszName;
        EXPECT_EQ(r.m_info.m_timeTaken, SystemTime()) << c.m_pszName;
    }

    // Any first offset from 8 to 16 reads the directory at 8.
    Bytes tiff = StandardTiff(false).m_v;
    tiff[4] = 16;
    EXPECT_EQ(WalkBlock(tiff).m_info.m_timeTaken.wYear, 2004);

    // Blocks too short to hold the header fields.
    for (size_t nKeep : {0, 1, 3, 7})
    {
        tiff.resize(nKeep);
        EXPECT_FALSE(WalkBlock(tiff).m_bOk) << nKeep << " bytes of TIFF header";
    }
}

// Editors may write IFD0 after the directories it links to; the header's offset is
// where it is, and the walk there has the same checks as any other directory.
TEST(ExifReader, FirstDirectoryWhereTheHeaderSays)
{
    for (bool bMotorola : {false, true})
    {
        SCOPED_TRACE(bMotorola ? "MM" : "II");
        // Exif directory at 8 (date at 26), IFD0 at 46 linking to it.
        CTiff tiff(bMotorola);
        tiff.m_v.resize(4);
        tiff.U32(46);
        tiff.U16(1).Entry(0x9003, ASCII, 20, 26).U32(0).Text(DATE);
        ASSERT_EQ(tiff.Size(), 46u);
        tiff.U16(2).InlineEntry(0x010F, ASCII, 2, "X").Entry(0x8769, LONG, 1, 8).U32(0);
        CResult r = WalkBlock(tiff.m_v);
        EXPECT_TRUE(r.m_bOk) << r.m_strError;
        EXPECT_EQ(r.m_info.m_timeTaken, Time(2004, 7, 15, 13, 45, 9));

        // Its entry count checked against the block like any directory's.
        tiff.m_v.resize(tiff.Size() - 6);
        r = WalkBlock(tiff.m_v);
        EXPECT_FALSE(r.m_bOk);
        EXPECT_EQ(r.m_strError, "Illegally sized directory");
    }
    for (uint32_t nOffset : {77u, 1000u})
    {
        CTiff tiff = StandardTiff(false);
        tiff.m_v[4] = uint8_t(nOffset), tiff.m_v[5] = uint8_t(nOffset >> 8);
        EXPECT_EQ(WalkBlock(tiff.m_v).m_strError, "Suspicious offset of first IFD value")
            << nOffset;
    }
}

TEST(ExifReader, DirectoryErrorsStayInsideTheBlock)
{
    {
        SCOPED_TRACE("entry count runs past the segment");
        CTiff tiff(false);
        tiff.U16(3).InlineEntry(0x010F, ASCII, 2, "X").U32(0);
        CResult r = WalkBlock(tiff.m_v);
        EXPECT_FALSE(r.m_bOk);
        EXPECT_EQ(r.m_strError, "Illegally sized directory");
    }
    {
        SCOPED_TRACE("count times size wraps to 4 in 32 bits");
        CTiff tiff(false);
        tiff.U16(2)
            .Entry(0x0111, LONG, 0x40000001, 0)
            .Entry(0x9003, ASCII, 20, 38)
            .U32(0)
            .Text(DATE);
        CResult r = WalkBlock(tiff.m_v);
        EXPECT_FALSE(r.m_bOk);
        EXPECT_EQ(r.m_strError, "Illegal pointer offset value in EXIF.");
        EXPECT_EQ(r.m_info.m_timeTaken, SystemTime()) << "the rest of the directory is skipped";
    }
    {
        SCOPED_TRACE("value offset plus size past the block");
        CTiff tiff(false);
        tiff.U16(1).Entry(0x9003, ASCII, 20, 26).U32(0).Text(DATE.substr(0, 19));
        EXPECT_EQ(WalkBlock(tiff.m_v).m_strError, "Illegal pointer offset value in EXIF.");
    }
    {
        SCOPED_TRACE("format code above 12");
        CTiff tiff(false);
        tiff.U16(2).Entry(0x0100, 13, 1, 0).InlineEntry(0x9003, ASCII, 4, "2004").U32(0);
        CResult r = WalkBlock(tiff.m_v);
        EXPECT_EQ(r.m_strError, "Illegal format code in EXIF dir");
        EXPECT_EQ(r.m_info.m_timeTaken.wYear, 0);
    }
    {
        SCOPED_TRACE("sub-directory link past the block; the date before it stays");
        CTiff tiff(false);
        tiff.U16(2).InlineEntry(0x9003, ASCII, 4, "2004").Entry(0x8769, LONG, 1, 1000).U32(0);
        CResult r = WalkBlock(tiff.m_v);
        EXPECT_FALSE(r.m_bOk);
        EXPECT_EQ(r.m_strError, "Illegal subdirectory link");
        EXPECT_EQ(r.m_info.m_timeTaken.wYear, 2004);
    }
    {
        SCOPED_TRACE("a bad sub-directory does not fail its parent");
        CTiff tiff(false);
        tiff.U16(2).Entry(0x8769, LONG, 1, 38).InlineEntry(0x9003, ASCII, 4, "2004").U32(0);
        tiff.U16(9);
        CResult r = WalkBlock(tiff.m_v);
        EXPECT_TRUE(r.m_bOk);
        EXPECT_EQ(r.m_strError, "Illegally sized directory");
        EXPECT_EQ(r.m_info.m_timeTaken.wYear, 2004) << "the walk goes on after the sub-directory";
    }
    {
        SCOPED_TRACE("next-directory link past the block");
        CTiff tiff(false);
        tiff.U16(1).InlineEntry(0x9003, ASCII, 4, "2004").U32(0x7FFFFFFF);
        CResult r = WalkBlock(tiff.m_v);
        EXPECT_FALSE(r.m_bOk);
        EXPECT_EQ(r.m_strError, "Illegal subdirectory link");
    }
    {
        SCOPED_TRACE("link to the very end of the block");
        CTiff tiff(false);
        tiff.U16(1).Entry(0x8769, LONG, 1, 26).U32(0);
        CResult r = WalkBlock(tiff.m_v);
        EXPECT_EQ(r.m_strError, "Illegally sized directory");
    }
}

TEST(ExifReader, ValuesCutByTheBlockEnd)
{
    // The block ends with the entries: no next-directory link, and the date copy
    // finds only its four inline bytes before the end.
    CTiff tiff(true);
    tiff.U16(1).InlineEntry(0x9003, ASCII, 20, "2004");
    tiff.m_v[tiff.Size() - 12 + 7] = 4; // count 4: value inline at the block's last bytes
    CResult r = WalkBlock(tiff.m_v);
    EXPECT_TRUE(r.m_bOk);
    EXPECT_STREQ(r.m_info.m_szDateTaken, "2004");
    EXPECT_EQ(r.m_info.m_timeTaken, Time(2004, 0, 0, 0, 0, 0));
}

TEST(ExifReader, DirectoryLoopsEnd)
{
    // IFD0 at 8 links to itself as Exif directory and as next directory; the Exif
    // directory at 38 links back to IFD0 and to itself.
    CTiff tiff(false);
    tiff.U16(2).Entry(0x8769, LONG, 1, 8).Entry(0xA005, LONG, 1, 38).U32(8);
    tiff.U16(3)
        .Entry(0x8769, LONG, 1, 38)
        .Entry(0xA005, LONG, 1, 8)
        .Entry(0x9003, ASCII, 20, 80)
        .U32(38);
    tiff.Text(DATE);
    ASSERT_EQ(tiff.Size(), 100u);
    CResult r = WalkBlock(tiff.m_v);
    EXPECT_TRUE(r.m_bOk);
    EXPECT_EQ(r.m_info.m_timeTaken, Time(2004, 7, 15, 13, 45, 9));

    // A chain of nested directories, each linking to the next one.
    CTiff chain(false);
    const uint32_t nDirs = 200;
    for (uint32_t i = 0; i < nDirs; ++i)
        chain.U16(1).Entry(0x8769, LONG, 1, 8 + 18 * (i + 1)).U32(0);
    chain.U16(0).U32(0);
    EXPECT_TRUE(WalkBlock(chain.m_v).m_bOk);
}

class ExifFile : public ::testing::Test
{
protected:
    std::string Write(const std::string& strName, const Bytes& data)
    {
        std::string strPath = m_dir / strName;
        FILE* pFile = fopen(strPath.c_str(), "wb");
        EXPECT_NE(pFile, nullptr);
        fwrite(data.data(), 1, data.size(), pFile);
        fclose(pFile);
        return strPath;
    }
    CTempDir m_dir;
};

TEST_F(ExifFile, ReadJpegDateTaken)
{
    SystemTime time = Time(1, 1, 1, 1, 1, 1);
    EXPECT_TRUE(
        ReadJpegDateTaken(Write("a.jpg", Jpeg({ExifSegment(StandardTiff(true).m_v), SOF})), time));
    EXPECT_EQ(time, Time(2004, 7, 15, 13, 45, 9));

    time = Time(1, 1, 1, 1, 1, 1);
    EXPECT_FALSE(ReadJpegDateTaken(Write("x.jpg", Bytes {'n', 'o', 't', '\n'}), time));
    EXPECT_EQ(time, SystemTime());

    time = Time(1, 1, 1, 1, 1, 1);
    EXPECT_FALSE(ReadJpegDateTaken(
        Write("cut.jpg", Jpeg({ExifSegment(StandardTiff(false).m_v)}, false)), time));
    EXPECT_EQ(time, SystemTime()) << "a date read before the failure is not handed out";

    EXPECT_FALSE(ReadJpegDateTaken(m_dir / "missing.jpg", time));
}

// Files read through the descriptor source: segments larger than its buffer, before
// and as the Exif block, and a file cut inside a segment that is only passed over.
TEST_F(ExifFile, SegmentsBeyondTheReadBuffer)
{
    Bytes bigApp2 = Segment(0xE2, Bytes(20000, 0x55));
    Bytes tiff = StandardTiff(false).m_v;
    tiff.resize(30000, 0); // a thumbnail's worth of bytes after the directories
    const Bytes file = Jpeg({APP0, bigApp2, ExifSegment(tiff), SOF});

    SystemTime time;
    EXPECT_TRUE(ReadJpegDateTaken(Write("big.jpg", file), time));
    EXPECT_EQ(time, Time(2004, 7, 15, 13, 45, 9));

    // APP2 takes bytes 11 to 20014: cut inside it, one byte short of its end, right
    // at its end (the next marker is missing), and inside the Exif block.
    const struct
    {
        size_t nCut;
        const char* pszError;
    } cuts[] = {{12000, "Premature end of file?"},
                {20014, "Premature end of file?"},
                {20015, "invalid marker"},
                {45000, "Premature end of file?"}};
    for (const auto& [nCut, pszError] : cuts)
    {
        const Bytes cut(file.begin(), file.begin() + long(nCut));
        EXPECT_FALSE(ReadJpegDateTaken(Write("cut.jpg", cut), time)) << nCut;
        CExifReader reader;
        CExifImageInfo info;
        const int nFd = open((m_dir / "cut.jpg").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(nFd, 0);
        uint8_t abBuffer[4096];
        CFdByteSource source(nFd, abBuffer, sizeof abBuffer);
        EXPECT_FALSE(reader.ReadJpegSections(source, info));
        close(nFd);
        EXPECT_EQ(reader.Error(), pszError) << nCut;
    }

    // The same reader, file after file, starts afresh each time.
    CExifReader reader;
    for (const Bytes& bytes : {file, Bytes {'n', 'o'}, file})
    {
        CMemoryByteSource source(bytes.data(), bytes.size());
        CExifImageInfo info;
        const bool bOk = reader.ReadJpegSections(source, info);
        EXPECT_EQ(bOk, bytes.size() > 2);
        EXPECT_EQ(reader.Sections().size(), bOk ? 4u : 0u);
    }
}

// Listing must leave the folder as it was: an access time older than the modification
// time is what a relatime mount would otherwise bring up to date.
TEST_F(ExifFile, ReadingLeavesTheAccessTime)
{
    const std::string strPath = Write("old.jpg", Jpeg({ExifSegment(StandardTiff(true).m_v), SOF}));
    const timespec times[2] = {{1000000000, 0}, {UTIME_OMIT, UTIME_OMIT}};
    ASSERT_EQ(utimensat(AT_FDCWD, strPath.c_str(), times, 0), 0);
    SystemTime time;
    ASSERT_TRUE(ReadJpegDateTaken(strPath, time));
    struct stat st;
    ASSERT_EQ(stat(strPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
}

} // namespace
