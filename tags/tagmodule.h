#pragma once

#include "tags/tagreader.h"

#include <string>
#include <vector>

// Between the tags library and libmoxtane-tagreaders.so, the module that holds every
// call of exiv2, TagLib and Qt's image reader: it is loaded on first need, so a program
// that reads no tags never maps those libraries. Both sides are built together.

constexpr const char* kTagReadersLibrary = "libmoxtane-tagreaders.so";
constexpr const char* kTagReadersEntry = "MoxtaneTagReaders";

// What the module asks of the program: its translator (the module links no engine).
struct CTagReaderHost
{
    std::string (*m_pfnText)(const char* pszContext, const char* pszSource);
};

// The readers. None throws: a library's error comes back in strWhat (empty when it
// threw nothing readable) with false.
struct CTagReaders
{
    bool (*m_pfnReadExif)(const std::string& strPath, const std::vector<std::string>& vecKeys,
                          const std::vector<std::string>& vecFixed, CFileTags& tags,
                          std::string& strWhat);
    bool (*m_pfnReadAudio)(const std::string& strPath, CFileTags& tags);
    void (*m_pfnReadImageSize)(const std::string& strPath, CFileTags& tags);
    bool (*m_pfnReadsHeif)();
    size_t (*m_pfnJpegHeaderBytes)(const std::string& strPath);
};

using FnTagReaders = const CTagReaders* (*)(const CTagReaderHost* pHost);

// Longer values are cut: no name holds more than 255 bytes anyway.
constexpr size_t kMaxTagValueBytes = 1024;

// Stores a value trimmed of trailing spaces; an empty one stays missing.
inline void PutTagValue(CFileTags& tags, const char* pszName, std::string strValue)
{
    if (strValue.size() > kMaxTagValueBytes)
        strValue.resize(kMaxTagValueBytes);
    const size_t nEnd = strValue.find_last_not_of(' ');
    strValue.erase(nEnd == std::string::npos ? 0 : nEnd + 1);
    if (!strValue.empty())
        tags.m_values[pszName] = std::move(strValue);
}
