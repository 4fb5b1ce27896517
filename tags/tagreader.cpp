#include "tags/tagreader.h"

#include "engine/usertext.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>

#include <exiv2/exiv2.hpp>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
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
constexpr const char* kExifNames[] = {"Make",    "Model",    "Lens",  "ISO",
                                      "FNumber", "Exposure", "Focal", "Orientation",
                                      "Taken",   "GPSLat",   "GPSLon"};
constexpr const char* kAudioNames[] = {"Artist", "AlbumArtist", "Album", "Title",    "Track",
                                       "Disc",   "Year",        "Genre", "Duration", "Bitrate"};
constexpr const char* kHashNames[] = {"CRC32", "MD5", "SHA256"};
// Numbers a "Name:N" token pads with zeros to N digits.
constexpr const char* kPaddedNames[] = {"Track",  "Disc",  "Year",        "ISO",    "Width",
                                        "Height", "Focal", "Orientation", "Bitrate"};
// Longer values are cut: no name holds more than 255 bytes anyway.
constexpr size_t kMaxValueBytes = 1024;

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

bool IsExivKey(std::string_view name)
{
    return name.starts_with("Exif.") || name.starts_with("Iptc.") || name.starts_with("Xmp.");
}

void Put(CFileTags& tags, const char* pszName, std::string strValue)
{
    if (strValue.size() > kMaxValueBytes)
        strValue.resize(kMaxValueBytes);
    const size_t nEnd = strValue.find_last_not_of(' ');
    strValue.erase(nEnd == std::string::npos ? 0 : nEnd + 1);
    if (!strValue.empty())
        tags.m_values[pszName] = std::move(strValue);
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

void ReadHashes(const std::string& strPath, CFileTags& tags)
{
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        tags.m_vecErrors.push_back(UserText("CFileTags", "Hash: cannot open the file"));
        return;
    }
    QCryptographicHash md5(QCryptographicHash::Md5);
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    uLong crc = crc32(0, nullptr, 0);
    std::vector<char> buffer(size_t(1) << 20);
    for (;;)
    {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            close(fd);
            tags.m_vecErrors.push_back(UserText("CFileTags", "Hash: cannot read the file"));
            return;
        }
        if (n == 0)
            break;
        const QByteArrayView bytes(buffer.data(), n);
        md5.addData(bytes);
        sha256.addData(bytes);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
    }
    close(fd);
    char sz[16];
    std::snprintf(sz, sizeof sz, "%08lx", static_cast<unsigned long>(crc));
    Put(tags, "CRC32", sz);
    Put(tags, "MD5", md5.result().toHex().toStdString());
    Put(tags, "SHA256", sha256.result().toHex().toStdString());
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 3 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYY:MM:DD HH:MM:SS" (the seconds may be missing) through strftime.
bool FormatTaken(const std::string& strRaw, std::string_view format, std::string& strValue)
{
    std::tm tm {};
    int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
    if (std::sscanf(strRaw.c_str(), "%4d:%2d:%2d %2d:%2d:%2d", &nYear, &nMonth, &nDay, &nHour,
                    &nMinute, &nSecond) < 3 ||
        nYear < 1 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31)
        return false;
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMinute;
    tm.tm_sec = nSecond;
    tm.tm_isdst = -1;
    std::tm copy = tm;
    timegm(&copy); // fills the weekday and day of the year for %a, %j
    tm.tm_wday = copy.tm_wday;
    tm.tm_yday = copy.tm_yday;
    const std::string strFormat(format.empty() ? std::string_view("%Y-%m-%d %H.%M.%S") : format);
    char sz[256];
    const size_t n = std::strftime(sz, sizeof sz, strFormat.c_str(), &tm);
    if (n == 0)
        return false;
    strValue.assign(sz, n);
    return true;
}
} // namespace

size_t CFileTags::Bytes() const
{
    size_t n = sizeof(CFileTags);
    for (const auto& [strName, strValue] : m_values)
        n += 64 + strName.size() + strValue.size();
    for (const std::string& str : m_vecErrors)
        n += 32 + str.size();
    for (const std::string& str : m_vecKeysRead)
        n += 32 + str.size();
    return n;
}

bool ExivReadsHeif()
{
    InitExiv2();
    return s_bReadsBmff;
}

size_t JpegHeaderBytes(const std::string& strPath)
{
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const size_t n = JpegHeader(fd).m_nSize;
    close(fd);
    return n;
}

unsigned TagSourcesOf(std::string_view name)
{
    if (name == "Width" || name == "Height")
        return kTagExif | kTagImage;
    if (Contains(kExifNames, name) || IsExivKey(name))
        return kTagExif;
    if (Contains(kAudioNames, name))
        return kTagAudio;
    if (Contains(kHashNames, name))
        return kTagHash;
    return 0;
}

unsigned TagSourcesOf(const std::vector<std::string>& vecNames)
{
    unsigned n = 0;
    for (const std::string& strName : vecNames)
        n |= TagSourcesOf(strName);
    return n;
}

void ReadFileTags(const std::string& strPath, unsigned nSources,
                  const std::vector<std::string>& vecKeys, CFileTags& tags)
{
    // The EXIF source stands for all its names; otherwise only those asked for are read.
    std::vector<std::string> vecWanted = vecKeys;
    if (nSources & kTagExif)
    {
        vecWanted.insert(vecWanted.end(), std::begin(kExifNames), std::end(kExifNames));
        vecWanted.insert(vecWanted.end(), {"Width", "Height"});
    }
    std::vector<std::string> vecNewKeys;
    std::vector<std::string> vecNewFixed;
    for (const std::string& strKey : vecWanted)
    {
        const bool bExiv = IsExivKey(strKey);
        if (!bExiv && (TagSourcesOf(strKey) & kTagExif) == 0)
            continue;
        if (std::find(tags.m_vecKeysRead.begin(), tags.m_vecKeysRead.end(), strKey) !=
            tags.m_vecKeysRead.end())
            continue;
        std::vector<std::string>& vecInto = bExiv ? vecNewKeys : vecNewFixed;
        if (std::find(vecInto.begin(), vecInto.end(), strKey) == vecInto.end())
            vecInto.push_back(strKey);
    }
    const unsigned nNew = nSources & ~tags.m_nSourcesRead;
    if (!vecNewKeys.empty() || !vecNewFixed.empty())
    {
        try
        {
            ReadExif(strPath, vecNewKeys, vecNewFixed, tags);
        }
        catch (const std::exception& e)
        {
            tags.m_vecErrors.push_back(FillText(UserText("CFileTags", "EXIF: %1"), {e.what()}));
        }
        catch (...)
        {
            tags.m_vecErrors.push_back(UserText("CFileTags", "EXIF: unreadable metadata"));
        }
        tags.m_vecKeysRead.insert(tags.m_vecKeysRead.end(), vecNewKeys.begin(), vecNewKeys.end());
        tags.m_vecKeysRead.insert(tags.m_vecKeysRead.end(), vecNewFixed.begin(), vecNewFixed.end());
    }
    try
    {
        if (nNew & kTagAudio)
            ReadAudio(strPath, tags);
    }
    catch (...)
    {
        tags.m_vecErrors.push_back(UserText("CFileTags", "Audio: unreadable tags"));
    }
    // After EXIF, whose size wins when both have one.
    if (nNew & kTagImage)
        ReadImageSize(strPath, tags);
    if (nNew & kTagHash)
        ReadHashes(strPath, tags);
    tags.m_nSourcesRead |= nSources;
}

bool FormatTagValue(const CFileTags& tags, const CTagToken& token, std::string& strValue)
{
    const auto it = tags.m_values.find(token.m_name);
    if (it == tags.m_values.end())
        return false;
    const std::string& strRaw = it->second;
    if (token.m_name == "Taken")
        return FormatTaken(strRaw, token.m_format, strValue);
    if (AllDigits(token.m_format))
    {
        const size_t nDigits = std::stoul(std::string(token.m_format));
        if (Contains(kHashNames, token.m_name))
        {
            strValue.assign(strRaw, 0, std::min(nDigits, strRaw.size()));
            return true;
        }
        if (Contains(kPaddedNames, token.m_name))
        {
            strValue = strRaw;
            if (strValue.size() < nDigits)
                strValue.insert(0, nDigits - strValue.size(), '0');
            return true;
        }
    }
    strValue = strRaw;
    return true;
}

const std::vector<CTagName>& KnownTagNames()
{
    static const std::vector<CTagName> kNames = {
        {"Make", QT_TRANSLATE_NOOP("KnownTagNames", "camera maker")},
        {"Model", QT_TRANSLATE_NOOP("KnownTagNames", "camera model")},
        {"Lens", QT_TRANSLATE_NOOP("KnownTagNames", "lens")},
        {"ISO", QT_TRANSLATE_NOOP("KnownTagNames", "ISO speed")},
        {"FNumber", QT_TRANSLATE_NOOP("KnownTagNames", "aperture, e.g. 2.8")},
        {"Exposure",
         QT_TRANSLATE_NOOP("KnownTagNames", "exposure time, e.g. 1/250 (\"/\" becomes \"_\")")},
        {"Focal", QT_TRANSLATE_NOOP("KnownTagNames", "focal length in mm")},
        {"Width", QT_TRANSLATE_NOOP("KnownTagNames", "image width in pixels")},
        {"Height", QT_TRANSLATE_NOOP("KnownTagNames", "image height in pixels")},
        {"Orientation", QT_TRANSLATE_NOOP("KnownTagNames", "EXIF orientation, 1 to 8")},
        {"Taken", QT_TRANSLATE_NOOP("KnownTagNames",
                                    "date taken; <Taken:%Y-%m-%d> takes a strftime format")},
        {"GPSLat", QT_TRANSLATE_NOOP("KnownTagNames", "latitude in degrees")},
        {"GPSLon", QT_TRANSLATE_NOOP("KnownTagNames", "longitude in degrees")},
        {"Artist", QT_TRANSLATE_NOOP("KnownTagNames", "artist")},
        {"AlbumArtist", QT_TRANSLATE_NOOP("KnownTagNames", "album artist")},
        {"Album", QT_TRANSLATE_NOOP("KnownTagNames", "album")},
        {"Title", QT_TRANSLATE_NOOP("KnownTagNames", "title")},
        {"Track", QT_TRANSLATE_NOOP("KnownTagNames", "track number; <Track:2> pads to two digits")},
        {"Disc", QT_TRANSLATE_NOOP("KnownTagNames", "disc number")},
        {"Year", QT_TRANSLATE_NOOP("KnownTagNames", "year")},
        {"Genre", QT_TRANSLATE_NOOP("KnownTagNames", "genre")},
        {"Duration", QT_TRANSLATE_NOOP("KnownTagNames", "length, e.g. 3m25s")},
        {"Bitrate", QT_TRANSLATE_NOOP("KnownTagNames", "bit rate in kbit/s")},
        {"CRC32", QT_TRANSLATE_NOOP("KnownTagNames", "CRC-32 of the file")},
        {"MD5", QT_TRANSLATE_NOOP("KnownTagNames", "MD5 of the file")},
        {"SHA256",
         QT_TRANSLATE_NOOP("KnownTagNames", "SHA-256 of the file; <SHA256:8> keeps 8 digits")},
    };
    return kNames;
}

std::vector<std::pair<std::string, std::string>>
ListFileTags(const std::string& strPath, std::vector<std::string>* pErrors, bool bHashes)
{
    CFileTags tags;
    struct stat st
    {
    };
    if (stat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        tags.m_vecErrors.push_back(
            UserText("CFileTags", "not a regular file")); // a FIFO could block the read
    else
        ReadFileTags(strPath, kTagExif | kTagAudio | kTagImage | (bHashes ? kTagHash : 0u), {},
                     tags);
    std::vector<std::pair<std::string, std::string>> vecOut;
    for (const CTagName& name : KnownTagNames())
    {
        std::string strValue;
        if (FormatTagValue(tags, CTagToken {name.m_pszName, {}, {}}, strValue))
            CleanTagValue(strValue);
        vecOut.emplace_back(name.m_pszName, std::move(strValue));
    }
    if (pErrors)
        *pErrors = tags.m_vecErrors;
    return vecOut;
}
