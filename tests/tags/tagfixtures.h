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
#include <iterator>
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

// Puts nCount comment segments of 65,000 bytes after a JPEG's start marker, and fill
// bytes before the next marker: a header longer than readers take at once.
inline void InsertJpegComments(const std::string& strPath, int nCount)
{
    std::ifstream in(strPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<uint8_t> comments;
    for (int i = 0; i < nCount; ++i)
    {
        comments.insert(comments.end(), {0xFF, 0xFE, 65002 >> 8, 65002 & 0xFF});
        comments.insert(comments.end(), 65000, 'c');
    }
    comments.insert(comments.end(), {0xFF, 0xFF});
    bytes.insert(bytes.begin() + 2, comments.begin(), comments.end());
    WriteBytes(strPath, bytes);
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

// An Ogg Vorbis stream: identification (mono, 8 kHz), comment and setup headers, and
// a last page at two seconds. TagLib reads no audio packet.
inline void WriteVorbis(const std::string& strPath)
{
    const std::vector<uint8_t> ident = {1,    'v',  'o',  'r',  'b', 'i', 's', 0, 0, 0,
                                        0,    1,    0x40, 0x1F, 0,   0,   0,   0, 0, 0, // rate, max
                                        0x00, 0xFA, 0,    0,    0,   0,   0,   0, // nominal 64000
                                        0xB8, 1};
    const std::vector<uint8_t> comment = {3, 'v', 'o', 'r', 'b', 'i', 's', 4, 0, 0,
                                          0, 'm', 'o', 'x', 't', 0,   0,   0, 0, 1};
    const std::vector<uint8_t> setup = {5, 'v', 'o', 'r', 'b', 'i', 's', 0, 1};
    std::vector<uint8_t> bytes;
    AppendOggPage(bytes, ident, 2, 0, 0);
    AppendOggPage(bytes, comment, 0, 1, 0);
    AppendOggPage(bytes, setup, 0, 2, 0);
    AppendOggPage(bytes, {0, 0, 0}, 4, 3, 16000);
    WriteBytes(strPath, bytes);
}

inline void AppendBig(std::vector<uint8_t>& out, uint64_t n, int nBytes)
{
    for (int i = nBytes - 1; i >= 0; --i)
        out.push_back(uint8_t(n >> (8 * i)));
}

inline void AppendLittle(std::vector<uint8_t>& out, uint64_t n, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        out.push_back(uint8_t(n >> (8 * i)));
}

// An ISO base media box: 32-bit size, type, content.
inline std::vector<uint8_t> Box(const char* pszType, const std::vector<uint8_t>& content)
{
    std::vector<uint8_t> box;
    AppendBig(box, 8 + content.size(), 4);
    box.insert(box.end(), pszType, pszType + 4);
    box.insert(box.end(), content.begin(), content.end());
    return box;
}

inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// An M4A with one AAC track's description (stereo, 44.1 kHz, about 128 kbit/s, 3 s) and no
// samples: the boxes TagLib reads the length and rate from.
inline void WriteM4a(const std::string& strPath)
{
    std::vector<uint8_t> mvhd(4 + 4 + 4, 0); // version, flags, times
    AppendBig(mvhd, 1000, 4);                // time scale
    AppendBig(mvhd, 3000, 4);                // duration
    AppendBig(mvhd, 0x00010000, 4);          // rate 1.0
    AppendBig(mvhd, 0x0100, 2);              // volume 1.0
    mvhd.insert(mvhd.end(), 10, 0);
    for (uint32_t n : {0x10000u, 0u, 0u, 0u, 0x10000u, 0u, 0u, 0u, 0x40000000u})
        AppendBig(mvhd, n, 4);
    mvhd.insert(mvhd.end(), 24, 0);
    AppendBig(mvhd, 2, 4); // next track
    std::vector<uint8_t> mdhd(12, 0);
    AppendBig(mdhd, 44100, 4);
    AppendBig(mdhd, 3 * 44100, 4);
    AppendBig(mdhd, 0x55C4, 2); // "und"
    AppendBig(mdhd, 0, 2);
    const std::vector<uint8_t> hdlr = {0, 0, 0, 0, 0, 0, 0, 0, 's', 'o', 'u', 'n', 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0,   0,   0,   0};
    // ES descriptor: ES id, flags; decoder config: AAC, audio stream, buffer, max and
    // average bit rate; the decoder's two bytes (AAC LC, 44.1 kHz, stereo); SL config.
    std::vector<uint8_t> esds = {0, 0, 0, 0, 0x03, 25, 0, 1, 0, 0x04, 17, 0x40, 0x15, 0, 0, 0};
    AppendBig(esds, 128000, 4);
    AppendBig(esds, 127532, 4); // as an encoder measured it
    esds.insert(esds.end(), {0x05, 2, 0x12, 0x10, 0x06, 1, 2});
    std::vector<uint8_t> mp4a(6, 0);
    AppendBig(mp4a, 1, 2); // data reference
    mp4a.insert(mp4a.end(), 8, 0);
    AppendBig(mp4a, 2, 2);  // channels
    AppendBig(mp4a, 16, 2); // bits
    AppendBig(mp4a, 0, 4);  // compression, packet size
    AppendBig(mp4a, uint64_t(44100) << 16, 4);
    mp4a = Concat({mp4a, Box("esds", esds)});
    const std::vector<uint8_t> stsd = Concat({{0, 0, 0, 0, 0, 0, 0, 1}, Box("mp4a", mp4a)});
    const std::vector<uint8_t> stbl = Box("stbl", Box("stsd", stsd));
    const std::vector<uint8_t> mdia =
        Box("mdia", Concat({Box("mdhd", mdhd), Box("hdlr", hdlr), Box("minf", stbl)}));
    const std::vector<uint8_t> ftyp = {'M', '4', 'A', ' ', 0,   0,   0,   0,
                                       'M', '4', 'A', ' ', 'i', 's', 'o', 'm'};
    WriteBytes(strPath, Concat({Box("ftyp", ftyp),
                                Box("moov", Concat({Box("mvhd", mvhd), Box("trak", mdia)}))}));
}

// A RIFF WAVE of one second of 8-bit mono silence at 8 kHz.
inline void WriteWav(const std::string& strPath)
{
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
    AppendLittle(bytes, 4 + 8 + 16 + 8 + 8000, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0});
    AppendLittle(bytes, 8000, 4); // rate
    AppendLittle(bytes, 8000, 4); // bytes per second
    bytes.insert(bytes.end(), {1, 0, 8, 0, 'd', 'a', 't', 'a'});
    AppendLittle(bytes, 8000, 4);
    bytes.insert(bytes.end(), 8000, 0x80);
    WriteBytes(strPath, bytes);
}

// An IFF chunk (AIFF): big-endian size without the header, content padded to even.
inline std::vector<uint8_t> Chunk(const char* pszType, std::vector<uint8_t> content)
{
    std::vector<uint8_t> chunk(pszType, pszType + 4);
    AppendBig(chunk, content.size(), 4);
    if (content.size() % 2)
        content.push_back(0);
    chunk.insert(chunk.end(), content.begin(), content.end());
    return chunk;
}

// An AIFF of one second of 8-bit mono silence at 8 kHz.
inline void WriteAiff(const std::string& strPath)
{
    std::vector<uint8_t> comm;
    AppendBig(comm, 1, 2);    // channels
    AppendBig(comm, 8000, 4); // sample frames
    AppendBig(comm, 8, 2);    // bits
    // 8000 as an 80-bit extended float: exponent 16383 + 12, mantissa 0xFA00 << 48.
    comm.insert(comm.end(), {0x40, 0x0B, 0xFA, 0, 0, 0, 0, 0, 0, 0});
    std::vector<uint8_t> ssnd(8, 0); // offset, block size
    ssnd.insert(ssnd.end(), 8000, 0);
    const std::vector<uint8_t> form =
        Concat({{'A', 'I', 'F', 'F'}, Chunk("COMM", comm), Chunk("SSND", ssnd)});
    WriteBytes(strPath, Chunk("FORM", form));
}

// A lossless WebP of the given size; exiv2 needs only the header, so the image
// stream after it is not a valid one.
inline void WriteWebp(const std::string& strPath, int nWidth, int nHeight)
{
    std::vector<uint8_t> vp8l = {0x2F};
    AppendLittle(vp8l, uint32_t(nWidth - 1) | uint32_t(nHeight - 1) << 14, 4);
    vp8l.insert(vp8l.end(), {0, 0, 0}); // an even chunk size
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
    AppendLittle(bytes, 4 + 8 + vp8l.size(), 4);
    bytes.insert(bytes.end(), {'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'});
    AppendLittle(bytes, vp8l.size(), 4);
    bytes.insert(bytes.end(), vp8l.begin(), vp8l.end());
    WriteBytes(strPath, bytes);
}

// A raw camera file in the TIFF-based DNG layout: one IFD holding a 16 x 8 strip of
// 8-bit samples and the DNG version; exiv2 then adds the EXIF.
inline void WriteDng(const std::string& strPath, int nWidth, int nHeight)
{
    struct CEntry
    {
        uint16_t m_nTag, m_nType;
        uint32_t m_nCount, m_nValue;
    };
    const uint32_t nEntries = 10;
    const uint32_t nData = 8 + 2 + nEntries * 12 + 4;
    const CEntry entries[nEntries] = {
        {254, 4, 1, 0},                          // new subfile type: main image
        {256, 4, 1, uint32_t(nWidth)},           // width
        {257, 4, 1, uint32_t(nHeight)},          // height
        {258, 3, 1, 8},                          // bits per sample
        {259, 3, 1, 1},                          // no compression
        {262, 3, 1, 32803},                      // colour filter array
        {273, 4, 1, nData},                      // strip offset
        {278, 4, 1, uint32_t(nHeight)},          // rows per strip
        {279, 4, 1, uint32_t(nWidth * nHeight)}, // strip bytes
        {50706, 1, 4, 0x00000401},               // DNG version 1.4.0.0
    };
    std::vector<uint8_t> bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};
    AppendLittle(bytes, nEntries, 2);
    for (const CEntry& entry : entries)
    {
        AppendLittle(bytes, entry.m_nTag, 2);
        AppendLittle(bytes, entry.m_nType, 2);
        AppendLittle(bytes, entry.m_nCount, 4);
        AppendLittle(bytes, entry.m_nValue, 4);
    }
    AppendLittle(bytes, 0, 4); // no next IFD
    bytes.insert(bytes.end(), size_t(nWidth * nHeight), 0x40);
    WriteBytes(strPath, bytes);
}

// A HEIF holding only an EXIF item and the image's size property: exiv2 reads these
// files but does not write them, so the EXIF block is encoded here and placed by hand.
inline void WriteHeif(const std::string& strPath, int nWidth, int nHeight,
                      const std::map<std::string, std::string>& keys)
{
    Exiv2::ExifData exif;
    for (const auto& [strKey, strValue] : keys)
        exif[strKey] = strValue;
    Exiv2::Blob tiff;
    Exiv2::ExifParser::encode(tiff, Exiv2::littleEndian, exif);
    // The item: the offset of the TIFF header after "Exif\0\0", then both.
    std::vector<uint8_t> item = {0, 0, 0, 6, 'E', 'x', 'i', 'f', 0, 0};
    item.insert(item.end(), tiff.begin(), tiff.end());

    const std::vector<uint8_t> ftyp = {'h', 'e', 'i', 'c', 0,   0,   0,   0,
                                       'm', 'i', 'f', '1', 'h', 'e', 'i', 'c'};
    const std::vector<uint8_t> hdlr = {0, 0, 0, 0, 0, 0, 0, 0, 'p', 'i', 'c', 't', 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0,   0,   0,   0};
    // infe version 2: item 1, no protection, type "Exif", empty name.
    const std::vector<uint8_t> infe = {2, 0, 0, 0, 0, 1, 0, 0, 'E', 'x', 'i', 'f', 0};
    const std::vector<uint8_t> iinf = Concat({{0, 0, 0, 0, 0, 1}, Box("infe", infe)});
    std::vector<uint8_t> ispe(4, 0);
    AppendBig(ispe, uint32_t(nWidth), 4);
    AppendBig(ispe, uint32_t(nHeight), 4);
    const std::vector<uint8_t> iprp = Box("iprp", Box("ipco", Box("ispe", ispe)));
    // iloc version 0: 4-byte offsets and lengths, no base offset; one item of one extent
    // whose offset is known once the boxes before the data are laid out.
    const auto iloc = [&](uint32_t nOffset)
    {
        std::vector<uint8_t> content = {0, 0, 0, 0, 0x44, 0x00, 0, 1, 0, 1, 0, 0, 0, 1};
        AppendBig(content, nOffset, 4);
        AppendBig(content, item.size(), 4);
        return Box("iloc", content);
    };
    const auto meta = [&](uint32_t nOffset)
    {
        return Box(
            "meta",
            Concat({{0, 0, 0, 0}, Box("hdlr", hdlr), Box("iinf", iinf), iloc(nOffset), iprp}));
    };
    const std::vector<uint8_t> head = Concat({Box("ftyp", ftyp), meta(0)});
    WriteBytes(strPath,
               Concat({Box("ftyp", ftyp), meta(uint32_t(head.size() + 8)), Box("mdat", item)}));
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
