#pragma once

#include "engine/tagtokens.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where a tag's value comes from; a name may have more than one (Width: EXIF, then
// the image header).
enum ETagSource : unsigned
{
    kTagExif = 1,  // exiv2: photos and RAW files
    kTagAudio = 2, // TagLib
    kTagImage = 4, // the image header, through Qt's image reader (no decoding)
    kTagHash = 8,  // the file's bytes
};

// The sources of a tag name; 0 for a name no source knows. "Exif.", "Iptc." and
// "Xmp." names are exiv2 keys.
unsigned TagSourcesOf(std::string_view name);
unsigned TagSourcesOf(const std::vector<std::string>& vecNames);

// What has been read of one file: raw values by tag name, and why a source gave none.
struct CFileTags
{
    std::map<std::string, std::string, std::less<>> m_values;
    std::vector<std::string> m_vecErrors; // "EXIF: ...", one per failed source
    unsigned m_nSourcesRead = 0;
    std::vector<std::string> m_vecKeysRead; // EXIF names and exiv2 keys read

    size_t Bytes() const;
};

// Reads the sources of nSources not yet read, and the names of vecKeys not yet read
// (exiv2 keys by their full names, or EXIF names such as "Model": a photo's values are
// read one by one, kTagExif stands for all of them), into tags. Never throws: a library's error
// becomes an entry of m_vecErrors and the values it would have given stay missing.
void ReadFileTags(const std::string& strPath, unsigned nSources,
                  const std::vector<std::string>& vecKeys, CFileTags& tags);

// Whether the installed exiv2 reads HEIF, AVIF and CR3 files; without, their EXIF
// names are missing with that reason.
bool ExivReadsHeif();

// The bytes up to and with the first scan marker of a JPEG, which exiv2 is handed in
// memory; 0 when exiv2 reads the file itself (another kind of file, a damaged one).
size_t JpegHeaderBytes(const std::string& strPath);

// The value of token as it enters a name: "Taken:%Y%m%d" through strftime, "Track:2"
// zero-padded to two digits, "SHA256:8" cut to eight digits. False when missing.
bool FormatTagValue(const CFileTags& tags, const CTagToken& token, std::string& strValue);

// Every token name with a fixed meaning, in the order help texts list them, and a
// short description in English (translated in context "KnownTagNames").
struct CTagName
{
    const char* m_pszName;
    const char* m_pszHelp;
};
const std::vector<CTagName>& KnownTagNames();

// Every known token and its value for one file, cleaned as it would enter a name;
// missing ones have an empty value. Without bHashes the file's bytes are not read and
// the hashes are empty. Errors go to *pErrors.
std::vector<std::pair<std::string, std::string>>
ListFileTags(const std::string& strPath, std::vector<std::string>* pErrors = nullptr,
             bool bHashes = true);
