// The module that reads tags through exiv2, TagLib and Qt's image reader, loaded by
// tags/tagreader.cpp on first need through MoxtaneTagReaders.
#include "tags/tagmodule.h"

#include <QFile>
#include <QImageReader>

#include <exiv2/exiv2.hpp>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

namespace
{
CTagReaderHost g_host {};

// The program's translator; lupdate finds the texts by this name as everywhere else.
std::string UserText(const char* pszContext, const char* pszSource)
{
    return g_host.m_pfnText ? g_host.m_pfnText(pszContext, pszSource) : std::string(pszSource);
}

void Put(CFileTags& tags, const char* pszName, std::string strValue)
{
    PutTagValue(tags, pszName, std::move(strValue));
}

bool Contains(const auto& names, std::string_view name)
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Files exiv2 is expected to read: for others, failing to open one is no error.
constexpr const char* kImageExtensions[] = {
    "jpg", "jpeg", "jpe", "tif", "tiff", "png", "webp", "heic", "heif", "avif", "jxl", "cr2",
    "cr3", "crw",  "nef", "nrw", "arw",  "srf", "sr2",  "dng",  "orf",  "rw2",  "raf", "pef",
    "srw", "mrw",  "3fr", "erf", "kdc",  "dcr", "x3f",  "psd",  "jp2",  "exv"};

std::string LowerExtension(const std::string& strPath)
{
    const size_t nDot = strPath.rfind('.');
    const size_t nSlash = strPath.rfind('/');
    if (nDot == std::string::npos || (nSlash != std::string::npos && nDot < nSlash))
        return {};
    std::string strExt = strPath.substr(nDot + 1);
    for (char& c : strExt)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return strExt;
}
std::string Number(double d)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%g", d);
    return sz;
}

// Set by InitExiv2.
bool s_bReadsBmff = false;

void InitExiv2()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
                       // The XMP parser must be set up once before threads use it.
                       Exiv2::XmpParser::initialize();
#if EXIV2_TEST_VERSION(0, 27, 4)
                       // HEIF, AVIF and CR3 are read only once asked for; until then
                       // exiv2 takes a HEIF for a video without metadata.
                       s_bReadsBmff = Exiv2::enableBMFF(true);
#endif
                   });
}

// The ISO base media files exiv2 reads only when built to.
constexpr const char* kBmffExtensions[] = {"heic", "heif", "avif", "cr3"};

// Degrees from an EXIF GPS triple of rationals and its N/S/E/W reference.
std::string GpsDegrees(const Exiv2::ExifData& exif, const char* pszKey, const char* pszRef)
{
    const auto it = exif.findKey(Exiv2::ExifKey(pszKey));
    if (it == exif.end() || it->count() < 3)
        return {};
    double dValue = 0;
    double dUnit = 1;
    for (long i = 0; i < 3; ++i)
    {
        const Exiv2::Rational r = it->toRational(i);
        if (r.second == 0)
            return {};
        dValue += static_cast<double>(r.first) / r.second / dUnit;
        dUnit *= 60;
    }
    const auto itRef = exif.findKey(Exiv2::ExifKey(pszRef));
    if (itRef != exif.end())
    {
        const std::string strRef = itRef->toString();
        if (strRef == "S" || strRef == "W")
            dValue = -dValue;
    }
    char sz[32];
    std::snprintf(sz, sizeof sz, "%.6f", dValue);
    return sz;
}

// A JPEG's bytes up to its first scan marker, which is all exiv2 reads of one: read
// here at once, where exiv2 opens the file three times and reads it in small pieces.
// Empty for another kind of file, or when the segments run past the end or past the
// bound: exiv2 then reads the file itself, and says what is wrong with it.
//
// Layout: FF D8, then segments of FF, a marker byte and a two-byte big-endian length
// that counts itself; markers 01 and D0 to D7 have no length; FF bytes may pad
// between segments; the scan (FF DA) or the end (FF D9) stops the walk.
struct CHeader
{
    std::unique_ptr<uint8_t[]> m_pBytes; // not zeroed: only what was read is used
    size_t m_nSize = 0;
};

CHeader JpegHeader(int fd)
{
    constexpr size_t kMaxHeader = size_t(16) << 20;
    CHeader header;
    size_t nCapacity = 0;
    // True when the first n bytes are there (reading more as needed).
    const auto have = [&](size_t n)
    {
        while (header.m_nSize < n)
        {
            if (n > kMaxHeader)
                return false;
            if (header.m_nSize == nCapacity)
            {
                nCapacity = std::min(kMaxHeader, std::max({n, 2 * nCapacity, size_t(64) << 10}));
                std::unique_ptr<uint8_t[]> pBigger(new uint8_t[nCapacity]);
                if (header.m_nSize)
                    std::memcpy(pBigger.get(), header.m_pBytes.get(), header.m_nSize);
                header.m_pBytes = std::move(pBigger);
            }
            const ssize_t nGot = pread(fd, header.m_pBytes.get() + header.m_nSize,
                                       nCapacity - header.m_nSize, off_t(header.m_nSize));
            if (nGot < 0 && errno == EINTR)
                continue;
            if (nGot <= 0)
                return false;
            header.m_nSize += size_t(nGot);
        }
        return true;
    };
    const auto at = [&](size_t n) { return header.m_pBytes[n]; };
    if (!have(2) || at(0) != 0xFF || at(1) != 0xD8)
        return {};
    size_t nPos = 2;
    for (;;)
    {
        if (!have(nPos + 2) || at(nPos) != 0xFF)
            return {};
        while (at(nPos + 1) == 0xFF)
            if (!have(++nPos + 2))
                return {};
        const uint8_t nMarker = at(nPos + 1);
        nPos += 2;
        if (nMarker == 0xDA || nMarker == 0xD9)
            break;
        if (nMarker == 0x01 || (nMarker >= 0xD0 && nMarker <= 0xD7))
            continue;
        if (!have(nPos + 2))
            return {};
        const size_t nLength = size_t(at(nPos)) << 8 | at(nPos + 1);
        if (nLength < 2)
            return {};
        nPos += nLength;
    }
    header.m_nSize = nPos;
    return header;
}

Exiv2::Image::AutoPtr OpenImage(const std::string& strPath, CHeader& header)
{
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
    {
        header = JpegHeader(fd);
        close(fd);
    }
    if (header.m_nSize)
        return Exiv2::ImageFactory::open(header.m_pBytes.get(), static_cast<long>(header.m_nSize));
    return Exiv2::ImageFactory::open(strPath);
}

// vecKeys: exiv2 keys by their full names; vecFixed: names of kExifNames, Width, Height.
void ReadExif(const std::string& strPath, const std::vector<std::string>& vecKeys,
              const std::vector<std::string>& vecFixed, CFileTags& tags)
{
    InitExiv2();
    if (!s_bReadsBmff && Contains(kBmffExtensions, LowerExtension(strPath)))
    {
        tags.m_vecErrors.push_back(
            "EXIF: the installed exiv2 does not read HEIF, AVIF or CR3 files");
        return;
    }
    CHeader header; // the image reads from it
    Exiv2::Image::AutoPtr pImage;
    try
    {
        pImage = OpenImage(strPath, header);
    }
    catch (const Exiv2::AnyError& e)
    {
        if (!Contains(kImageExtensions, LowerExtension(strPath)))
            return; // no photo, so no EXIF to miss
        throw;
    }
    if (!pImage.get())
        throw Exiv2::Error(Exiv2::kerFileContainsUnknownImageType);
    pImage->readMetadata();
    Exiv2::ExifData& exif = pImage->exifData();
    for (const std::string& strKey : vecKeys)
    {
        try
        {
            std::string strValue;
            if (strKey.starts_with("Exif."))
            {
                const auto it = exif.findKey(Exiv2::ExifKey(strKey));
                if (it != exif.end())
                    strValue = it->print(&exif);
            }
            else if (strKey.starts_with("Iptc."))
            {
                const auto it = pImage->iptcData().findKey(Exiv2::IptcKey(strKey));
                if (it != pImage->iptcData().end())
                    strValue = it->toString();
            }
            else
            {
                const auto it = pImage->xmpData().findKey(Exiv2::XmpKey(strKey));
                if (it != pImage->xmpData().end())
                    strValue = it->toString();
            }
            Put(tags, strKey.c_str(), std::move(strValue));
        }
        catch (const std::exception&)
        {
            // A key exiv2 does not know has no value.
        }
    }
    // Each name on its own: building exiv2's keys is what a read costs most, and the
    // lens and ISO look through many.
    const auto text = [&](const char* pszKey) -> std::string
    {
        const auto it = exif.findKey(Exiv2::ExifKey(pszKey));
        return it == exif.end() ? std::string() : it->toString();
    };
    for (const std::string& strName : vecFixed)
    {
        if (strName == "Width" || strName == "Height")
        {
            const uint32_t n = strName == "Width" ? pImage->pixelWidth() : pImage->pixelHeight();
            if (n > 0)
                Put(tags, strName.c_str(), std::to_string(n));
            continue;
        }
        if (exif.empty())
            continue;
        if (strName == "Make")
            Put(tags, "Make", text("Exif.Image.Make"));
        else if (strName == "Model")
            Put(tags, "Model", text("Exif.Image.Model"));
        else if (strName == "Lens")
        {
            if (const auto it = Exiv2::lensName(exif); it != exif.end())
                Put(tags, "Lens", it->print(&exif));
        }
        else if (strName == "ISO")
        {
            if (const auto it = Exiv2::isoSpeed(exif); it != exif.end())
                Put(tags, "ISO", std::to_string(it->toLong()));
        }
        else if (strName == "FNumber")
        {
            if (const auto it = Exiv2::fNumber(exif); it != exif.end() && it->toFloat() > 0)
                Put(tags, "FNumber", Number(std::round(it->toFloat() * 10) / 10));
        }
        else if (strName == "Exposure")
        {
            if (const auto it = Exiv2::exposureTime(exif); it != exif.end())
            {
                const Exiv2::Rational r = it->toRational();
                if (r.first > 0 && r.second > 0)
                    Put(tags, "Exposure",
                        r.first >= r.second
                            ? Number(static_cast<double>(r.first) / r.second)
                            : "1/" + Number(std::round(static_cast<double>(r.second) / r.first)));
            }
        }
        else if (strName == "Focal")
        {
            if (const auto it = Exiv2::focalLength(exif); it != exif.end() && it->toFloat() > 0)
                Put(tags, "Focal", Number(std::round(it->toFloat() * 10) / 10));
        }
        else if (strName == "Orientation")
        {
            if (const auto it = Exiv2::orientation(exif); it != exif.end())
                Put(tags, "Orientation", std::to_string(it->toLong()));
        }
        else if (strName == "Taken")
        {
            std::string strTaken = text("Exif.Photo.DateTimeOriginal");
            if (strTaken.empty())
                strTaken = text("Exif.Image.DateTime");
            Put(tags, "Taken", std::move(strTaken));
        }
        else if (strName == "GPSLat")
            Put(tags, "GPSLat",
                GpsDegrees(exif, "Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLatitudeRef"));
        else if (strName == "GPSLon")
            Put(tags, "GPSLon",
                GpsDegrees(exif, "Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSLongitudeRef"));
    }
}

std::string Utf8(const TagLib::String& str)
{
    return str.to8Bit(true);
}

void ReadAudio(const std::string& strPath, CFileTags& tags)
{
    TagLib::FileRef file(strPath.c_str(), true, TagLib::AudioProperties::Average);
    if (file.isNull())
    {
        const std::string strExt = LowerExtension(strPath);
        const TagLib::StringList known = TagLib::FileRef::defaultFileExtensions();
        if (!strExt.empty() && known.contains(TagLib::String(strExt, TagLib::String::UTF8)))
            tags.m_vecErrors.push_back(UserText("CFileTags", "Audio: the tags cannot be read"));
        return;
    }
    if (const TagLib::Tag* pTag = file.tag())
    {
        Put(tags, "Artist", Utf8(pTag->artist()));
        Put(tags, "Album", Utf8(pTag->album()));
        Put(tags, "Title", Utf8(pTag->title()));
        Put(tags, "Genre", Utf8(pTag->genre()));
        if (pTag->track() > 0)
            Put(tags, "Track", std::to_string(pTag->track()));
        if (pTag->year() > 0)
            Put(tags, "Year", std::to_string(pTag->year()));
    }
    const TagLib::PropertyMap properties = file.file()->properties();
    const auto first = [&](const char* pszKey) -> std::string
    {
        const auto it = properties.find(pszKey);
        return it == properties.end() || it->second.isEmpty() ? std::string()
                                                              : Utf8(it->second.front());
    };
    Put(tags, "AlbumArtist", first("ALBUMARTIST"));
    std::string strDisc = first("DISCNUMBER");
    strDisc.erase(std::min(strDisc.find('/'), strDisc.size())); // "1/2"
    Put(tags, "Disc", std::move(strDisc));
    const TagLib::AudioProperties* pAudio = file.audioProperties();
    if (!pAudio || (pAudio->lengthInMilliseconds() <= 0 && pAudio->bitrate() <= 0))
        tags.m_vecErrors.push_back(
            UserText("CFileTags", "Audio: no audio stream found (a damaged file?)"));
    if (pAudio)
    {
        const int nSeconds = pAudio->lengthInSeconds();
        if (nSeconds > 0)
        {
            char sz[32];
            std::snprintf(sz, sizeof sz, "%dm%02ds", nSeconds / 60, nSeconds % 60);
            Put(tags, "Duration", sz);
        }
        if (pAudio->bitrate() > 0)
            Put(tags, "Bitrate", std::to_string(pAudio->bitrate()));
    }
}

void ReadImageSize(const std::string& strPath, CFileTags& tags)
{
    if (tags.m_values.contains("Width"))
        return;
    QImageReader reader(QFile::decodeName(strPath.c_str()));
    const QSize size = reader.size();
    if (size.isValid() && size.width() > 0 && size.height() > 0)
    {
        Put(tags, "Width", std::to_string(size.width()));
        Put(tags, "Height", std::to_string(size.height()));
    }
}
bool ReadExifCaught(const std::string& strPath, const std::vector<std::string>& vecKeys,
                    const std::vector<std::string>& vecFixed, CFileTags& tags, std::string& strWhat)
{
    try
    {
        ReadExif(strPath, vecKeys, vecFixed, tags);
        return true;
    }
    catch (const std::exception& e)
    {
        strWhat = e.what();
    }
    catch (...)
    {
        strWhat.clear();
    }
    return false;
}

bool ReadAudioCaught(const std::string& strPath, CFileTags& tags)
{
    try
    {
        ReadAudio(strPath, tags);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void ReadImageSizeCaught(const std::string& strPath, CFileTags& tags)
{
    try
    {
        ReadImageSize(strPath, tags);
    }
    catch (...)
    {
    }
}

bool ReadsHeif()
{
    InitExiv2();
    return s_bReadsBmff;
}

size_t HeaderBytes(const std::string& strPath)
{
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const size_t n = JpegHeader(fd).m_nSize;
    close(fd);
    return n;
}

constexpr CTagReaders kReaders {ReadExifCaught, ReadAudioCaught, ReadImageSizeCaught, ReadsHeif,
                                HeaderBytes};
} // namespace

extern "C" __attribute__((visibility("default"))) const CTagReaders*
MoxtaneTagReaders(const CTagReaderHost* pHost)
{
    if (pHost)
        g_host = *pHost;
    return &kReaders;
}
