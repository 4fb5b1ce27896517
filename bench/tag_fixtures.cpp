// Makes the folders tags_bench.sh times: N small JPEGs with a model and a date taken,
// and N MP3s with an artist, a title and a track number, each one different.
//
//   tag_fixtures DIR N      (fills DIR/jpegs and DIR/mp3s)
#include "tests/tags/tagfixtures.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>

// One seed file of each kind is written, then copied N times, and only the tags of each copy are
// rewritten. Exit code 2 means wrong arguments, 1 that the seed image or the tags of an MP3 could
// not be written.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: tag_fixtures DIR N\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const std::string strDir = argv[1];
    // Text that is not a number reads as 0, and then only the seeds are made.
    const int nCount = std::atoi(argv[2]);
    std::filesystem::create_directories(strDir + "/jpegs");
    std::filesystem::create_directories(strDir + "/mp3s");
    const std::string strSeed = strDir + "/seed.jpg";
    if (!fixtures::WriteImage(strSeed, 64, 48, "JPEG"))
        return 1;
    const std::string strSong = strDir + "/seed.mp3";
    fixtures::WriteMp3(strSong);
    for (int i = 0; i < nCount; ++i)
    {
        char szName[64];
        std::snprintf(szName, sizeof szName, "/jpegs/img%04d.jpg", i);
        const std::string strJpeg = strDir + szName;
        // Overwriting lets the program run again on the same DIR, each copy starting from the
        // untagged seed.
        std::filesystem::copy_file(strSeed, strJpeg,
                                   std::filesystem::copy_options::overwrite_existing);
        char szDate[32];
        // One minute per file: 1500 gives day 1 + 1 = 2, hour 25 % 24 = 1 and minute 0, so
        // "2004:07:02 01:00:00". The dates repeat after 28 * 1440 = 40,320 files.
        std::snprintf(szDate, sizeof szDate, "2004:07:%02d %02d:%02d:%02d", 1 + i / 1440 % 28,
                      i / 60 % 24, i % 60, i % 60);
        fixtures::WriteExif(strJpeg, {{"Exif.Image.Model", "HX " + std::to_string(100 + i % 7)},
                                      {"Exif.Photo.DateTimeOriginal", szDate}});
        std::snprintf(szName, sizeof szName, "/mp3s/song%04d.mp3", i);
        const std::string strMp3 = strDir + szName;
        std::filesystem::copy_file(strSong, strMp3,
                                   std::filesystem::copy_options::overwrite_existing);
        if (!fixtures::WriteAudioTags(strMp3, {{"ARTIST", "Artist " + std::to_string(i % 13)},
                                               {"TITLE", "Title " + std::to_string(i)},
                                               {"TRACKNUMBER", std::to_string(i % 12 + 1)}}))
            return 1;
    }
    return 0;
}
