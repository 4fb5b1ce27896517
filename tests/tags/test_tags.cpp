/*
 * Checks that tag values read from real small files come out as the expected text, and that the
 * cache reads a file again only when it must. The token rows share one temporary directory, filled
 * once before the first row and removed after the last; the remaining tests build their own. In
 * most tests a path goes through ReadAll into a CFileTags, and Value then turns one token of it
 * into text, with "(missing)" standing for no value. The cache tests go through CTagCache instead
 * and use its read count, its byte count and Has to tell a cached answer from a fresh read.
 */
#include "tagfixtures.h"
#include "tags/tagcache.h"
#include "tags/tagreader.h"
#include "tests/common/rowname.h"
#include "tests/common/tempdir.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace
{
// Folds the failure result of FormatTagValue into the text "(missing)", so a row can expect an
// absent value the same way as a present one. No fixture may hold that text as a real tag value,
// or the two cases could not be told apart.
std::string Value(const CFileTags& tags, std::string_view name, std::string_view format = {})
{
    std::string strValue;
    if (!FormatTagValue(tags, CTagToken {name, format, {}}, strValue))
        return "(missing)";
    return strValue;
}

// Asks for all four sources whatever the kind of file, so an image also goes to the audio reader
// and a song to the EXIF reader. That is what lets the tests check that a foreign kind gives no
// value and, where it should, no error. vecKeys adds exiv2 keys beyond the known token names.
CFileTags ReadAll(const std::string& strPath, const std::vector<std::string>& vecKeys = {})
{
    CFileTags tags;
    ReadFileTags(strPath, kTagExif | kTagAudio | kTagImage | kTagHash, vecKeys, tags);
    return tags;
}

// One file, one token and the text it must give. Several rows name the same file, so a row must
// not change its fixture.
struct TokenRow
{
    // Shown as the test's name, so it has to be unique among the rows.
    const char* m_pszName;
    const char* m_pszFile; // made by MakeFixtures
    // A token with a dot in it is taken as a raw exiv2 key and requested explicitly before the
    // read.
    std::string m_strToken;
    // Empty selects the token's default form. Otherwise the meaning depends on the token: "5" pads
    // ISO 200 to 00200, "8" cuts a SHA256 to its first eight digits, and Taken uses date codes
    // such as %Y%m%d.
    std::string m_strFormat;
    std::string m_strExpected;
};

// Every fixture once, shared by the rows.
class TagFiles : public ::testing::TestWithParam<TokenRow>
{
public:
    // Runs once for the whole suite. A failed ASSERT leaves this function at that point, so the
    // fixtures after it are not made.
    static void SetUpTestSuite()
    {
        // Held by pointer so that its lifetime runs from here to TearDownTestSuite rather than to
        // the end of one test.
        s_pDir = new CTempDir;
        const std::string d = s_pDir->Path() + "/";
        ASSERT_TRUE(fixtures::WriteImage(d + "photo.jpg", 64, 48, "JPEG"));
        // Rationals are stored unreduced so the rows can check the conversion: 28/10 must read as
        // 2.8. The latitude is 33 + 51/60 + 36/3600 = 33.86, made negative by the reference "S";
        // the longitude is 151 + 12/60 = 151.2.
        fixtures::WriteExif(d + "photo.jpg",
                            {{"Exif.Image.Make", "Halvorn"},
                             {"Exif.Image.Model", "HX 100"},
                             {"Exif.Photo.DateTimeOriginal", "2024:07:14 18:02:33"},
                             {"Exif.Photo.ISOSpeedRatings", "200"},
                             {"Exif.Photo.FNumber", "28/10"},
                             {"Exif.Photo.ExposureTime", "1/250"},
                             {"Exif.Photo.FocalLength", "50/1"},
                             {"Exif.Image.Orientation", "6"},
                             {"Exif.Photo.LensModel", "Prime 50"},
                             {"Exif.GPSInfo.GPSLatitudeRef", "S"},
                             {"Exif.GPSInfo.GPSLatitude", "33/1 51/1 36/1"},
                             {"Exif.GPSInfo.GPSLongitudeRef", "E"},
                             {"Exif.GPSInfo.GPSLongitude", "151/1 12/1 0/1"}});
        ASSERT_TRUE(fixtures::WriteImage(d + "photo.png", 30, 20, "PNG"));
        fixtures::WriteExif(d + "photo.png", {{"Exif.Image.Model", "PNG Cam"}});
        // These two get no EXIF, so their size has to come from the image itself while Model stays
        // missing.
        ASSERT_TRUE(fixtures::WriteImage(d + "plain.png", 17, 9, "PNG"));
        ASSERT_TRUE(fixtures::WriteImage(d + "bare.bmp", 5, 7, "BMP"));

        // Track and disc are given as "number/total". The rows expect only the part before the
        // slash, so "3/12" reads as 3, or 03 when padded to two digits.
        const std::map<std::string, std::string> audio = {
            {"ARTIST", "Nina Oberg"},   {"TITLE", "Night Train"}, {"ALBUM", "Lines"},
            {"ALBUMARTIST", "Various"}, {"TRACKNUMBER", "3/12"},  {"DISCNUMBER", "2/2"},
            {"DATE", "2021"},           {"GENRE", "Folk"}};
        // Each stream is written before it is tagged, because TagLib opens and changes an existing
        // file and WriteAudioTags returns false when it cannot.
        fixtures::WriteMp3(d + "song.mp3");
        ASSERT_TRUE(fixtures::WriteAudioTags(d + "song.mp3", audio));
        fixtures::WriteFlac(d + "song.flac");
        ASSERT_TRUE(fixtures::WriteAudioTags(d + "song.flac", audio));
        fixtures::WriteOpus(d + "song.opus");
        ASSERT_TRUE(fixtures::WriteAudioTags(d + "song.opus", audio));
        // The same Opus stream under the extension that song.ogg uses for Vorbis, so the codec has
        // to be found from the content.
        fixtures::WriteOpus(d + "opus-in.ogg");
        ASSERT_TRUE(fixtures::WriteAudioTags(d + "opus-in.ogg", audio));
        fixtures::WriteVorbis(d + "song.ogg");
        ASSERT_TRUE(fixtures::WriteAudioTags(d + "song.ogg", audio));
        fixtures::WriteM4a(d + "song.m4a");
        ASSERT_TRUE(fixtures::WriteAudioTags(d + "song.m4a", audio));
        fixtures::WriteWav(d + "song.wav");
        ASSERT_TRUE(fixtures::WriteAudioTags(d + "song.wav", audio));
        fixtures::WriteAiff(d + "song.aiff");
        ASSERT_TRUE(fixtures::WriteAudioTags(d + "song.aiff", audio));

        const std::map<std::string, std::string> camera = {
            {"Exif.Image.Model", "HX 100"}, {"Exif.Photo.DateTimeOriginal", "2024:07:14 18:02:33"}};
        fixtures::WriteWebp(d + "photo.webp", 40, 30);
        fixtures::WriteExif(d + "photo.webp", camera);
        fixtures::WriteDng(d + "raw.dng", 16, 8);
        fixtures::WriteExif(d + "raw.dng", camera);
        // Takes the keys directly, with no WriteExif after it as for WebP and DNG, since exiv2
        // does not write this format.
        fixtures::WriteHeif(d + "photo.heic", 320, 240, camera);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(d + "abc.txt") << "abc";
    }
    static void TearDownTestSuite()
    {
        delete s_pDir;
        s_pDir = nullptr;
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite, as it dereferences the shared
    // directory.
    static std::string PathOf(const char* pszFile) { return s_pDir->Path() + "/" + pszFile; }

private:
    static CTempDir* s_pDir;
};
CTempDir* TagFiles::s_pDir = nullptr;

// The audio figures follow from the hand-made headers. FLAC: 441,000 samples / 44,100 = 10 s.
// Vorbis: granule 16,000 / 8,000 = 2 s. WAV: 8,000 bytes/s x 8 = 64 kbit/s. The M4A states an
// average of 127,532 bit/s, which must round to 128. 14 July 2024 is a Sunday and day 182 + 14 =
// 196 of a leap year. Changing a fixture's header means changing its rows here.
const TokenRow kTokenRows[] = {
    {"jpeg/make", "photo.jpg", "Make", "", "Halvorn"},
    {"jpeg/model", "photo.jpg", "Model", "", "HX 100"},
    {"jpeg/lens", "photo.jpg", "Lens", "", "Prime 50"},
    {"jpeg/iso", "photo.jpg", "ISO", "", "200"},
    {"jpeg/iso-padded", "photo.jpg", "ISO", "5", "00200"},
    {"jpeg/fnumber", "photo.jpg", "FNumber", "", "2.8"},
    {"jpeg/exposure", "photo.jpg", "Exposure", "", "1/250"},
    {"jpeg/focal", "photo.jpg", "Focal", "", "50"},
    {"jpeg/orientation", "photo.jpg", "Orientation", "", "6"},
    {"jpeg/width", "photo.jpg", "Width", "", "64"},
    {"jpeg/height", "photo.jpg", "Height", "", "48"},
    {"jpeg/taken-default", "photo.jpg", "Taken", "", "2024-07-14 18.02.33"},
    {"jpeg/taken-format", "photo.jpg", "Taken", "%Y%m%d", "20240714"},
    {"jpeg/taken-weekday", "photo.jpg", "Taken", "%a %j", "Sun 196"},
    {"jpeg/gps-south-is-negative", "photo.jpg", "GPSLat", "", "-33.860000"},
    {"jpeg/gps-lon", "photo.jpg", "GPSLon", "", "151.200000"},
    {"jpeg/any-exiv2-key", "photo.jpg", "Exif.Photo.ISOSpeedRatings", "", "200"},
    {"jpeg/unknown-exiv2-key", "photo.jpg", "Exif.Photo.NoSuchKey", "", "(missing)"},
    {"jpeg/no-audio", "photo.jpg", "Artist", "", "(missing)"},
    {"png/exif-model", "photo.png", "Model", "", "PNG Cam"},
    {"png/width", "photo.png", "Width", "", "30"},
    {"png/without-exif-has-size", "plain.png", "Height", "", "9"},
    {"png/without-exif-no-model", "plain.png", "Model", "", "(missing)"},
    {"bmp/size-from-header", "bare.bmp", "Width", "", "5"},
    {"mp3/artist", "song.mp3", "Artist", "", "Nina Oberg"},
    {"mp3/title", "song.mp3", "Title", "", "Night Train"},
    {"mp3/album", "song.mp3", "Album", "", "Lines"},
    {"mp3/album-artist", "song.mp3", "AlbumArtist", "", "Various"},
    {"mp3/track-of-total", "song.mp3", "Track", "", "3"},
    {"mp3/track-padded", "song.mp3", "Track", "2", "03"},
    {"mp3/disc", "song.mp3", "Disc", "", "2"},
    {"mp3/year", "song.mp3", "Year", "", "2021"},
    {"mp3/genre", "song.mp3", "Genre", "", "Folk"},
    {"mp3/bitrate", "song.mp3", "Bitrate", "", "128"},
    {"mp3/no-exif", "song.mp3", "Model", "", "(missing)"},
    {"flac/artist", "song.flac", "Artist", "", "Nina Oberg"},
    {"flac/track-padded", "song.flac", "Track", "3", "003"},
    {"flac/duration", "song.flac", "Duration", "", "0m10s"},
    {"flac/album-artist", "song.flac", "AlbumArtist", "", "Various"},
    {"opus/title", "song.opus", "Title", "", "Night Train"},
    {"opus/disc", "song.opus", "Disc", "", "2"},
    {"ogg-vorbis/artist", "song.ogg", "Artist", "", "Nina Oberg"},
    {"ogg-vorbis/track-padded", "song.ogg", "Track", "2", "03"},
    {"ogg-vorbis/album-artist", "song.ogg", "AlbumArtist", "", "Various"},
    {"ogg-vorbis/duration", "song.ogg", "Duration", "", "0m02s"},
    {"ogg-vorbis/bitrate", "song.ogg", "Bitrate", "", "64"},
    {"ogg-opus/found-by-content", "opus-in.ogg", "Title", "", "Night Train"},
    {"m4a/artist", "song.m4a", "Artist", "", "Nina Oberg"},
    {"m4a/album-artist", "song.m4a", "AlbumArtist", "", "Various"},
    {"m4a/track-padded", "song.m4a", "Track", "2", "03"},
    {"m4a/disc", "song.m4a", "Disc", "", "2"},
    {"m4a/year", "song.m4a", "Year", "", "2021"},
    {"m4a/duration", "song.m4a", "Duration", "", "0m03s"},
    {"m4a/bitrate", "song.m4a", "Bitrate", "", "128"},
    {"wav/title", "song.wav", "Title", "", "Night Train"},
    {"wav/album-artist", "song.wav", "AlbumArtist", "", "Various"},
    {"wav/disc", "song.wav", "Disc", "", "2"},
    {"wav/duration", "song.wav", "Duration", "", "0m01s"},
    {"wav/bitrate", "song.wav", "Bitrate", "", "64"},
    {"aiff/title", "song.aiff", "Title", "", "Night Train"},
    {"aiff/genre", "song.aiff", "Genre", "", "Folk"},
    {"aiff/duration", "song.aiff", "Duration", "", "0m01s"},
    {"webp/model", "photo.webp", "Model", "", "HX 100"},
    {"webp/taken", "photo.webp", "Taken", "%Y%m%d", "20240714"},
    {"webp/width-from-exiv2", "photo.webp", "Width", "", "40"},
    {"webp/height-from-exiv2", "photo.webp", "Height", "", "30"},
    {"dng/model", "raw.dng", "Model", "", "HX 100"},
    {"dng/width", "raw.dng", "Width", "", "16"},
    {"dng/taken", "raw.dng", "Taken", "%Y%m%d", "20240714"},
    {"heif/model", "photo.heic", "Model", "", "HX 100"},
    {"heif/taken", "photo.heic", "Taken", "%Y%m%d", "20240714"},
    {"heif/width", "photo.heic", "Width", "", "320"},
    {"hash/crc32", "abc.txt", "CRC32", "", "352441c2"},
    {"hash/md5", "abc.txt", "MD5", "", "900150983cd24fb0d6963f7d28e17f72"},
    {"hash/sha256-cut", "abc.txt", "SHA256", "8", "ba7816bf"},
    {"hash/sha256-whole", "abc.txt", "SHA256", "",
     "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"text/no-tags", "abc.txt", "Artist", "", "(missing)"},
};

TEST_P(TagFiles, Token)
{
    const TokenRow& row = GetParam();
    std::vector<std::string> vecKeys;
    // Only known token names are covered by the source flags; a raw key such as
    // Exif.Photo.ISOSpeedRatings has to be named before the read to be kept.
    if (row.m_strToken.find('.') != std::string::npos)
        vecKeys.push_back(row.m_strToken);
    const CFileTags tags = ReadAll(PathOf(row.m_pszFile), vecKeys);
    // HEIF support depends on how exiv2 was built. Without it the row still passes, but only if
    // the value is missing and an error was recorded, so the lack is not silent.
    if (std::string_view(row.m_pszFile).ends_with(".heic") && !ExivReadsHeif())
    {
        std::cout << "This exiv2 reads no HEIF: " << row.m_pszName << " is missing\n";
        EXPECT_EQ(Value(tags, row.m_strToken, row.m_strFormat), "(missing)");
        EXPECT_FALSE(tags.m_vecErrors.empty());
        return;
    }
    EXPECT_EQ(Value(tags, row.m_strToken, row.m_strFormat), row.m_strExpected);
}

// GoogleTest allows only letters, digits and underscores in these names, while the rows use
// slashes and hyphens, hence the pass through RowName.
INSTANTIATE_TEST_SUITE_P(Sources, TagFiles, ::testing::ValuesIn(kTokenRows),
                         [](const auto& info) { return RowName(info.param.m_pszName); });

// Broken and hostile files: the values are missing and the reason is kept.
TEST(TagReader, BrokenFilesGiveMissingValuesAndAReason)
{
    CTempDir dir;
    const std::string d = dir.Path() + "/";
    ASSERT_TRUE(fixtures::WriteImage(d + "cut.jpg", 64, 48, "JPEG"));
    fixtures::WriteExif(d + "cut.jpg", {{"Exif.Image.Model", "HX 100"}});
    std::filesystem::resize_file(d + "cut.jpg", 40); // inside the EXIF block
    // An ID3v2 header that claims a 200 MB tag over a few bytes.
    fixtures::WriteBytes(d + "huge.mp3",
                         {'I', 'D', '3', 3,    0,    0,    0x5F, 0x7F, 0x7F, 0x7F, 'T',
                          'I', 'T', '2', 0x7F, 0x7F, 0x7F, 0x7F, 0,    0,    0});
    // A metadata block header claiming 0xFFFFFF bytes, about 16 MB, at the very end of the file.
    fixtures::WriteBytes(d + "junk.flac", {'f', 'L', 'a', 'C', 0x7F, 0xFF, 0xFF, 0xFF});
    fixtures::WriteBytes(d + "empty.jpg", {});
    fixtures::WriteHeif(d + "cut.heic", 8, 8, {{"Exif.Image.Model", "HX 100"}});
    std::filesystem::resize_file(d + "cut.heic", 120); // inside the item locations
    fixtures::WriteWebp(d + "cut.webp", 8, 8);
    fixtures::WriteExif(d + "cut.webp", {{"Exif.Image.Model", "HX 100"}});
    std::filesystem::resize_file(d + "cut.webp", 40);
    fixtures::WriteM4a(d + "cut.m4a");
    ASSERT_TRUE(fixtures::WriteAudioTags(d + "cut.m4a", {{"TITLE", "Night Train"}}));
    // The ftyp box takes 8 + 16 = 24 bytes, so the cut at 100 falls inside moov, whose stated size
    // then runs past the end.
    std::filesystem::resize_file(d + "cut.m4a", 100);
    // gone.jpg is never created: a path that cannot be opened must report an error just as a
    // damaged file does.
    for (const char* pszFile : {"cut.jpg", "huge.mp3", "junk.flac", "empty.jpg", "gone.jpg",
                                "cut.heic", "cut.webp", "cut.m4a"})
    {
        const CFileTags tags = ReadAll(d + pszFile);
        EXPECT_EQ(Value(tags, "Model"), "(missing)") << pszFile;
        EXPECT_EQ(Value(tags, "Title"), "(missing)") << pszFile;
        EXPECT_FALSE(tags.m_vecErrors.empty()) << pszFile;
    }
}

// exiv2 is handed a JPEG's segments up to the scan; a damaged one it reads itself.
TEST(TagReader, JpegHeaderEndsAtTheScan)
{
    CTempDir dir;
    const std::string d = dir.Path() + "/";
    ASSERT_TRUE(fixtures::WriteImage(d + "a.jpg", 8, 8, "JPEG"));
    fixtures::WriteExif(d + "a.jpg", {{"Exif.Image.Model", "HX 100"}});
    std::ifstream in(d + "a.jpg", std::ios::binary);
    const std::string strBytes((std::istreambuf_iterator<char>(in)), {});
    // The header length includes the two marker bytes. If the marker is not found, npos + 2 wraps
    // round to 1, which the next check catches.
    const size_t nScan = strBytes.find("\xFF\xDA") + 2;
    ASSERT_GT(nScan, 2u);
    EXPECT_EQ(JpegHeaderBytes(d + "a.jpg"), nScan);
    // Three segments of 65,000 bytes and fill bytes before the next marker.
    std::filesystem::copy_file(d + "a.jpg", d + "long.jpg");
    fixtures::InsertJpegComments(d + "long.jpg", 3);
    // Each segment adds 2 marker bytes, 2 length bytes and 65,000 of content, and the fill adds 2:
    // 195,014 bytes more in all.
    EXPECT_EQ(JpegHeaderBytes(d + "long.jpg"), nScan + 3 * 65004 + 2);
    // The comments went in right after the start marker, so the EXIF now lies behind them and is
    // found only if the whole header is taken.
    EXPECT_EQ(Value(ReadAll(d + "long.jpg"), "Model"), "HX 100");

    std::filesystem::copy_file(d + "a.jpg", d + "cut.jpg");
    // Leaves the first byte of the scan marker without its second.
    std::filesystem::resize_file(d + "cut.jpg", nScan - 1);
    // A segment length counts its own two bytes, so 1 is impossible. The scan marker after it must
    // not be accepted as the header's end.
    fixtures::WriteBytes(d + "zero-length.jpg", {0xFF, 0xD8, 0xFF, 0xE1, 0, 1, 0xFF, 0xDA});
    ASSERT_TRUE(fixtures::WriteImage(d + "a.png", 8, 8, "PNG"));
    for (const char* pszFile : {"cut.jpg", "zero-length.jpg", "a.png", "gone.jpg"})
        EXPECT_EQ(JpegHeaderBytes(d + pszFile), 0u) << pszFile;
}

// A file of another kind lacks that source's values without an error to show.
TEST(TagReader, OtherKindsOfFileAreNoError)
{
    CTempDir dir;
    const std::string strText = dir.Path() + "/notes.txt";
    std::ofstream(strText) << "plain";
    EXPECT_TRUE(ReadAll(strText).m_vecErrors.empty());
    ASSERT_TRUE(fixtures::WriteImage(dir.Path() + "/a.png", 4, 4, "PNG"));
    EXPECT_TRUE(ReadAll(dir.Path() + "/a.png").m_vecErrors.empty());
}

TEST(TagCache, ReadsOncePerIdentityAndAgainWhenTheFileChanges)
{
    CTempDir dir;
    const std::string strPath = dir.Path() + "/song.mp3";
    fixtures::WriteMp3(strPath);
    ASSERT_TRUE(fixtures::WriteAudioTags(strPath, {{"ARTIST", "First"}}));
    CTagCache cache;
    // Has answers without reading, so the count below starts from zero.
    EXPECT_FALSE(cache.Has(strPath, kTagAudio, {}));
    EXPECT_EQ(Value(*cache.Get(strPath, kTagAudio, {}), "Artist"), "First");
    EXPECT_EQ(Value(*cache.Get(strPath, kTagAudio, {}), "Artist"), "First");
    EXPECT_EQ(cache.Reads(), 1u);
    // A source not read before reads the file once more; the cached values stay.
    EXPECT_EQ(Value(*cache.Get(strPath, kTagHash, {}), "CRC32").size(), 8u);
    // Audio and hash came from separate reads, yet a request for both is met from the cache: the
    // count stays at 2, one for each source.
    EXPECT_EQ(Value(*cache.Get(strPath, kTagAudio | kTagHash, {}), "Artist"), "First");
    EXPECT_EQ(cache.Reads(), 2u);
    // A renamed file is the same file.
    std::filesystem::rename(strPath, dir.Path() + "/moved.mp3");
    EXPECT_TRUE(cache.Has(dir.Path() + "/moved.mp3", kTagAudio, {}));

    // The file is rewritten in place under its new name, and the cached "First" must not be served
    // for it.
    ASSERT_TRUE(
        fixtures::WriteAudioTags(dir.Path() + "/moved.mp3", {{"ARTIST", "Second, longer"}}));
    EXPECT_EQ(Value(*cache.Get(dir.Path() + "/moved.mp3", kTagAudio, {}), "Artist"),
              "Second, longer");
    // A path that does not exist gives null, unlike a file that exists but cannot be read, which
    // gives an empty result with errors.
    EXPECT_EQ(cache.Get(dir.Path() + "/none.mp3", kTagAudio, {}), nullptr);
}

// A FIFO would block any read of it for good.
TEST(TagCache, OnlyRegularFilesAreRead)
{
    CTempDir dir;
    const std::string strFifo = dir.Path() + "/pipe.mp3";
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    CTagCache cache;
    const auto pTags = cache.Get(strFifo, kTagAudio | kTagHash, {"Model"});
    // ASSERT rather than EXPECT, as the lines below dereference the pointer.
    ASSERT_NE(pTags, nullptr);
    EXPECT_TRUE(pTags->m_values.empty());
    EXPECT_FALSE(pTags->m_vecErrors.empty());
    // The refusal is itself cached, and a request for fewer sources than were asked for is covered
    // by it.
    EXPECT_TRUE(cache.Has(strFifo, kTagHash, {"Model"}));
    std::vector<std::string> vecErrors;
    // The listing keeps one entry for each known name even when nothing could be read.
    EXPECT_EQ(ListFileTags(strFifo, &vecErrors).size(), KnownTagNames().size());
    EXPECT_FALSE(vecErrors.empty());
}

TEST(TagCache, StaysWithinItsBound)
{
    CTempDir dir;
    // 50 entries overflow this bound only if they count for more than about 82 bytes each (4096 /
    // 50), which the eviction check at the end relies on.
    CTagCache cache(4096);
    for (int i = 0; i < 50; ++i)
    {
        const std::string strPath = dir.Path() + "/" + std::to_string(i) + ".txt";
        std::ofstream(strPath) << i;
        ASSERT_NE(cache.Get(strPath, kTagHash, {}), nullptr);
        // Checked after each insertion, so the cache may not exceed the bound even briefly between
        // two calls.
        EXPECT_LE(cache.Bytes(), 4096u);
    }
    // The last file is still there, the first is gone.
    EXPECT_TRUE(cache.Has(dir.Path() + "/49.txt", kTagHash, {}));
    EXPECT_FALSE(cache.Has(dir.Path() + "/0.txt", kTagHash, {}));
}

TEST(TagReader, ListingNamesEveryKnownTokenOnce)
{
    CTempDir dir;
    std::ofstream(dir.Path() + "/a.txt") << "abc";
    const auto vecTags = ListFileTags(dir.Path() + "/a.txt");
    ASSERT_EQ(vecTags.size(), KnownTagNames().size());
    for (const auto& [strName, strValue] : vecTags)
    {
        // Each listed name must belong to at least one source, or asking for it could never cause
        // a read.
        EXPECT_NE(TagSourcesOf(strName), 0u) << strName;
        if (strName == "MD5")
        {
            EXPECT_EQ(strValue, "900150983cd24fb0d6963f7d28e17f72");
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Has to exist before the first image is made or read and to outlive RUN_ALL_TESTS, so it is a
    // local of main.
    QGuiApplication app(argc, argv); // QImage and the image reader's plug-ins
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
