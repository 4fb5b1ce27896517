// Arbitrary bytes as a JPEG file, and the same bytes as an APP1 segment handed
// straight to the Exif block walk, which the segment loop reaches only rarely.
#include "exif/exifreader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    {
        CMemoryByteSource source(pData, nSize);
        CExifReader reader;
        CExifImageInfo info;
        reader.ReadJpegSections(source, info);
    }
    if (nSize > 0)
    {
        CExifReader reader;
        CExifImageInfo info;
        reader.ProcessExif(pData, nSize, info);
    }
    return 0;
}
