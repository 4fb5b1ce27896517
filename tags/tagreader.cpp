/*
 * Maps tag names to the sources that supply them, reads those sources into a CFileTags and formats
 * the stored raw values for use in names. TagSourcesOf gives the source bits a caller passes to
 * ReadFileTags, which skips what the CFileTags already lists as read. File hashes are computed
 * here, while EXIF, audio tags and image sizes come through the function table that Readers()
 * loads once. FormatTagValue works only on stored values, so ReadFileTags has to run first.
 * ListFileTags does the whole sequence for one file.
 */
#include "tags/tagreader.h"

#include "engine/usertext.h"
#include "sysio/companion.h"
#include "tags/tagmodule.h"

#include <QCryptographicHash>

#include <zlib.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace
{
// Width and Height are left out because the image header can supply them too; TagSourcesOf and
// ReadFileTags add them by hand. A name added here also needs a branch in the module's ReadExif,
// or it is marked read without a value.
constexpr const char* kExifNames[] = {"Make",    "Model",    "Lens",  "ISO",
                                      "FNumber", "Exposure", "Focal", "Orientation",
                                      "Taken",   "GPSLat",   "GPSLon"};
constexpr const char* kAudioNames[] = {"Artist", "AlbumArtist", "Album", "Title",    "Track",
                                       "Disc",   "Year",        "Genre", "Duration", "Bitrate"};
// For these, the number in "Name:N" keeps the first N digits instead of padding.
constexpr const char* kHashNames[] = {"CRC32", "MD5", "SHA256"};
// Numbers a "Name:N" token pads with zeros to N digits.
constexpr const char* kPaddedNames[] = {"Track",  "Disc",  "Year",        "ISO",    "Width",
                                        "Height", "Focal", "Orientation", "Bitrate"};

// The string_view parameter makes std::find compare characters; with a plain const char* it would
// compare addresses.
bool Contains(const auto& names, std::string_view name)
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Looks at the prefix only. A key exiv2 does not know still passes, and simply ends up without a
// value.
bool IsExivKey(std::string_view name)
{
    return name.starts_with("Exif.") || name.starts_with("Iptc.") || name.starts_with("Xmp.");
}

void Put(CFileTags& tags, const char* pszName, std::string strValue)
{
    PutTagValue(tags, pszName, std::move(strValue));
}

std::string TranslateForModule(const char* pszContext, const char* pszSource)
{
    return UserText(pszContext, pszSource);
}

// Both globals are written only inside the call_once of Readers(), so read them only after
// Readers() has returned.
const CTagReaders* g_pReaders = nullptr;
std::string g_strLoadError; // dlerror's words when the module is missing

// Kept loaded for the rest of the run: values read through it hold no pointer into it,
// but its libraries' own state (exiv2's XMP parser) must outlive every reader.
const CTagReaders* Readers()
{
    static std::once_flag once;
    // A failed load is final: the lambda returns normally, which completes the once flag, and
    // later calls get nullptr without trying again.
    std::call_once(once,
                   []
                   {
                       void* pHandle = OpenCompanionLibrary(ProgramFolder(), kTagReadersLibrary);
                       if (!pHandle)
                       {
                           // Fetched before any other dl call can replace the message. It is null
                           // when no dl error is pending, and then the library's name serves as
                           // the message.
                           const char* pszError = dlerror();
                           g_strLoadError = pszError ? pszError : kTagReadersLibrary;
                           return;
                       }
                       const auto pfnEntry =
                           reinterpret_cast<FnTagReaders>(dlsym(pHandle, kTagReadersEntry));
                       if (!pfnEntry)
                       {
                           g_strLoadError = std::string(kTagReadersEntry) + " not found";
                           dlclose(pHandle);
                           return;
                       }
                       static const CTagReaderHost host {TranslateForModule};
                       g_pReaders = pfnEntry(&host);
                   });
    return g_pReaders;
}

// One pass over the file feeds all three digests. The values are stored only after the end of the
// file is reached, so a failed read leaves no hash of half a file, just an error entry.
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
    // With a null buffer zlib returns the starting value of the checksum. An empty file therefore
    // gets "00000000".
    uLong crc = crc32(0, nullptr, 0);
    std::vector<char> buffer(size_t(1) << 20);
    for (;;)
    {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        // An interrupted read has delivered no bytes, so repeating it neither skips nor doubles
        // data in the digests.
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
    // Leading zeros are kept, so 0x1a2b becomes "00001a2b"; FormatTagValue cuts from the left and
    // relies on the fixed width.
    std::snprintf(sz, sizeof sz, "%08lx", static_cast<unsigned long>(crc));
    Put(tags, "CRC32", sz);
    Put(tags, "MD5", md5.result().toHex().toStdString());
    Put(tags, "SHA256", sha256.result().toHex().toStdString());
}

// The limit of three digits keeps padding to at most 999 characters and means std::stoul cannot
// overflow. A longer number, such as "1000", counts as no number and the value stays unformatted.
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
    // Three matched fields are enough: "2024:05:07" leaves the time at 00:00:00. A camera's
    // "0000:00:00 00:00:00" matches all six but fails the year check, so the date counts as
    // missing.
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
    // timegm normalizes the fields it is given, so it works on a copy and only the two derived
    // fields are taken back. It computes in UTC, so the local time zone cannot shift the day. For
    // 2024:03:01 it gives weekday 5 (Friday) and day of the year 60, which %j prints as 061.
    std::tm copy = tm;
    timegm(&copy); // fills the weekday and day of the year for %a, %j
    tm.tm_wday = copy.tm_wday;
    tm.tm_yday = copy.tm_yday;
    const std::string strFormat(format.empty() ? std::string_view("%Y-%m-%d %H.%M.%S") : format);
    char sz[256];
    const size_t n = std::strftime(sz, sizeof sz, strFormat.c_str(), &tm);
    // strftime returns 0 when the text does not fit the buffer, and also when the result is empty;
    // either way the value counts as missing.
    if (n == 0)
        return false;
    strValue.assign(sz, n);
    return true;
}
} // namespace

// An estimate for bounding memory, not an exact count: a flat amount per entry plus the text
// lengths. A value "ISO" = "200" adds 64 + 3 + 3 = 70.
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

// The first call may load the module. False also covers a module that could not be loaded.
bool ExivReadsHeif()
{
    const CTagReaders* pReaders = Readers();
    return pReaders && pReaders->m_pfnReadsHeif();
}

size_t JpegHeaderBytes(const std::string& strPath)
{
    const CTagReaders* pReaders = Readers();
    return pReaders ? pReaders->m_pfnJpegHeaderBytes(strPath) : 0;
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

// Unknown names add no bit. {"Width", "MD5"} gives 1 | 4 | 8 = 13.
unsigned TagSourcesOf(const std::vector<std::string>& vecNames)
{
    unsigned n = 0;
    for (const std::string& strName : vecNames)
        n |= TagSourcesOf(strName);
    return n;
}

// May be called again with the same tags to add more. EXIF is tracked name by name in
// m_vecKeysRead, the other sources by their bit in m_nSourcesRead.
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
        // Names of other sources, such as "Artist" or "MD5", are dropped here: only their bit in
        // nSources gets them read.
        const bool bExiv = IsExivKey(strKey);
        if (!bExiv && (TagSourcesOf(strKey) & kTagExif) == 0)
            continue;
        if (std::find(tags.m_vecKeysRead.begin(), tags.m_vecKeysRead.end(), strKey) !=
            tags.m_vecKeysRead.end())
            continue;
        // The module takes exiv2 keys and fixed names as separate lists. The check for duplicates
        // matters because "Model" in vecKeys together with kTagExif puts it in vecWanted twice.
        std::vector<std::string>& vecInto = bExiv ? vecNewKeys : vecNewFixed;
        if (std::find(vecInto.begin(), vecInto.end(), strKey) == vecInto.end())
            vecInto.push_back(strKey);
    }
    // Asking for kTagExif | kTagHash (9) when EXIF (1) is already read leaves 8, the hashes alone.
    const unsigned nNew = nSources & ~tags.m_nSourcesRead;
    // A request for hashes alone, or for things already read, does not load the module.
    const bool bNeedsModule =
        !vecNewKeys.empty() || !vecNewFixed.empty() || (nNew & (kTagAudio | kTagImage));
    const CTagReaders* pReaders = bNeedsModule ? Readers() : nullptr;
    if (bNeedsModule && !pReaders)
        tags.m_vecErrors.push_back(FillText(
            UserText("CFileTags", "the tag readers could not be loaded: %1"), {g_strLoadError}));
    if (pReaders && (!vecNewKeys.empty() || !vecNewFixed.empty()))
    {
        std::string strWhat;
        // False means an exception ended the read; values stored before it stay. True does not
        // rule out an error, since the module adds its own entry when exiv2 cannot read HEIF.
        if (!pReaders->m_pfnReadExif(strPath, vecNewKeys, vecNewFixed, tags, strWhat))
            tags.m_vecErrors.push_back(
                strWhat.empty() ? UserText("CFileTags", "EXIF: unreadable metadata")
                                : FillText(UserText("CFileTags", "EXIF: %1"), {strWhat}));
    }
    // Marked read even without the module: it is not found later in the run either.
    tags.m_vecKeysRead.insert(tags.m_vecKeysRead.end(), vecNewKeys.begin(), vecNewKeys.end());
    tags.m_vecKeysRead.insert(tags.m_vecKeysRead.end(), vecNewFixed.begin(), vecNewFixed.end());
    if (pReaders && (nNew & kTagAudio) && !pReaders->m_pfnReadAudio(strPath, tags))
        tags.m_vecErrors.push_back(UserText("CFileTags", "Audio: unreadable tags"));
    // After EXIF, whose size wins when both have one.
    if (pReaders && (nNew & kTagImage))
        pReaders->m_pfnReadImageSize(strPath, tags);
    if (nNew & kTagHash)
        ReadHashes(strPath, tags);
    // Failed sources are marked too, so a later call neither retries them nor repeats their
    // errors.
    tags.m_nSourcesRead |= nSources;
}

// Whenever this returns false, strValue is left as it was.
bool FormatTagValue(const CFileTags& tags, const CTagToken& token, std::string& strValue)
{
    const auto it = tags.m_values.find(token.m_name);
    if (it == tags.m_values.end())
        return false;
    const std::string& strRaw = it->second;
    // Must come before the digit check, since any format given for a date belongs to strftime.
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
            // Pads by text length and never cuts: with 2, "7" becomes "07" and "123" stays; with
            // 5, "4.5" becomes "004.5".
            strValue = strRaw;
            if (strValue.size() < nDigits)
                strValue.insert(0, nDigits - strValue.size(), '0');
            return true;
        }
    }
    // A format that does not apply is ignored: "Artist:3" gives the whole artist.
    strValue = strRaw;
    return true;
}

// The order here is also the order of ListFileTags. A new name must be added to one of the name
// arrays above as well, or TagSourcesOf finds no source for it.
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
    // stat follows symbolic links, so a link to a regular file is read. On failure the list below
    // still has every name, with empty values.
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
    // Replaces what the caller's vector held, so it ends up empty when nothing failed.
    if (pErrors)
        *pErrors = tags.m_vecErrors;
    return vecOut;
}
