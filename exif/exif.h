#pragma once

#include "engine/systemtime.h"

#include <string>

// The date a photograph was taken (Exif DateTimeOriginal) of the JPEG file at
// strPath. False when the file cannot be opened or the start of the image data is
// not reached; then timeTaken is left all zero.
bool ReadJpegDateTaken(const std::string& strPath, SystemTime& timeTaken);
// The same for the entry pszName of the open folder nDirFd. Each thread reuses one
// reader and its buffers from file to file.
bool ReadJpegDateTaken(int nDirFd, const char* pszName, SystemTime& timeTaken);
