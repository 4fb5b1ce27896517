#pragma once

// Small tagged files made on the spot: images saved by Qt and given EXIF by exiv2,
// audio streams laid out by hand (no encoder needed) and tagged by TagLib.

#include <QImage>
#include <QString>

#include <exiv2/exiv2.hpp>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fixtures
{
inline void WriteBytes(const std::string& strPath, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A plain image of the given size; "JPEG" or "PNG".
inline bool WriteImage(const std::string& strPath, int nWidth, int nHeight, const char* pszFormat)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(QString::fromStdString(strPath), pszFormat);
}

// Sets EXIF keys ("Exif.Image.Model" -> "X100") with exiv2's own conversions.
inline void WriteExif(const std::string& strPath, const std::map<std::string, std::string>& keys)
{
    Exiv2::Image::AutoPtr pImage = Exiv2::ImageFactory::open(strPath);
    pImage->readMetadata();
    Exiv2::ExifData exif = pImage->exifData();
    for (const auto& [strKey, strValue] : keys)
        exif[strKey] = strValue;
    pImage->setExifData(exif);
    pImage->writeMetadata();
}

// Five frames of MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, all zero: enough for a reader
// to find the stream.
inline void WriteMp3(const std::string& strPath)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 5; ++i)
    {
        const uint8_t header[] = {0xFF, 0xFB, 0x90, 0x64};
        bytes.insert(bytes.end(), header, header + 4);
        bytes.insert(bytes.end(), 417 - 4, 0);
    }
    WriteBytes(strPath, bytes);
}

// "fLaC" and a last STREAMINFO block: 44.1 kHz, 2 channels, 16 bits, 441,000 samples.
inline void WriteFlac(const std::string& strPath)
{
    std::vector<uint8_t> bytes = {'f', 'L', 'a', 'C', 0x80, 0, 0, 34};
    const uint8_t info[34] = {0x10, 0x00, 0x10, 0x00, // block sizes 4096
                              0, 0, 0, 0, 0, 0,       // frame sizes unknown
                              // 20 bits rate, 3 channels-1, 5 bits-1, 36 samples
                              0x0A, 0xC4, 0x42, 0xF0, 0x00, 0x06, 0xBA, 0xA8};
    bytes.insert(bytes.end(), info, info + 34);
    WriteBytes(strPath, bytes);
}

inline uint32_t OggCrc(const std::vector<uint8_t>& page)
{
    uint32_t crc = 0;
    for (uint8_t b : page)
    {
        crc ^= uint32_t(b) << 24;
        for (int i = 0; i < 8; ++i)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

inline void AppendOggPage(std::vector<uint8_t>& out, const std::vector<uint8_t>& packet,
                          uint8_t nType, uint32_t nSequence, uint64_t nGranule)
{
    std::vector<uint8_t> page = {'O', 'g', 'g', 'S', 0, nType};
    for (int i = 0; i < 8; ++i)
        page.push_back(uint8_t(nGranule >> (8 * i)));
    const uint8_t serial[] = {0x4D, 0x6F, 0x78, 0x01};
    page.insert(page.end(), serial, serial + 4);
    for (int i = 0; i < 4; ++i)
        page.push_back(uint8_t(nSequence >> (8 * i)));
    page.insert(page.end(), 4, 0); // checksum, filled below
    std::vector<uint8_t> lacing;
    size_t n = packet.size();
    for (; n >= 255; n -= 255)
        lacing.push_back(255);
    lacing.push_back(uint8_t(n));
    page.push_back(uint8_t(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), packet.begin(), packet.end());
    const uint32_t crc = OggCrc(page);
    for (int i = 0; i < 4; ++i)
        page[22 + i] = uint8_t(crc >> (8 * i));
    out.insert(out.end(), page.begin(), page.end());
}

// An Ogg Opus stream of its two headers and one second of granule position.
inline void WriteOpus(const std::string& strPath)
{
    const std::vector<uint8_t> head = {'O',  'p',  'u',  's',  'H', 'e', 'a', 'd', 1, 2,
                                       0x38, 0x01, 0x80, 0xBB, 0,   0,   0,   0,   0};
    const std::vector<uint8_t> tags = {'O', 'p', 'u', 's', 'T', 'a', 'g', 's', 4, 0,
                                       0,   0,   'm', 'o', 'x', 't', 0,   0,   0, 0};
    // One packet of silence (a single-frame code-0 TOC byte).
    const std::vector<uint8_t> audio = {0xF8, 0xFF, 0xFE};
    std::vector<uint8_t> bytes;
    AppendOggPage(bytes, head, 2, 0, 0);
    AppendOggPage(bytes, tags, 0, 1, 0);
    AppendOggPage(bytes, audio, 4, 2, 48000 + 312);
    WriteBytes(strPath, bytes);
}

// Tags an audio file through TagLib; keys are its property names ("ARTIST",
// "TRACKNUMBER", "ALBUMARTIST", "DISCNUMBER").
inline bool WriteAudioTags(const std::string& strPath,
                           const std::map<std::string, std::string>& keys)
{
    TagLib::FileRef file(strPath.c_str());
    if (file.isNull())
        return false;
    TagLib::PropertyMap properties = file.file()->properties();
    for (const auto& [strKey, strValue] : keys)
        properties.replace(strKey,
                           TagLib::StringList(TagLib::String(strValue, TagLib::String::UTF8)));
    file.file()->setProperties(properties);
    return file.save();
}
} // namespace fixtures
