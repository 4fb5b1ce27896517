// Arbitrary bytes as an INI text: parse, look a key up, write one into memory.
// Checks that the text comes back byte for byte, that a written key reads back
// as written, and that a write leaves another key's value alone.
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

#include "persist/ini.h"

namespace
{

void Check(bool b)
{
    if (!b)
        std::abort();
}

bool SameKey(std::string_view s1, std::string_view k1, std::string_view s2, std::string_view k2)
{
    return CIniDocument::EqualNoCase(CIniDocument::Trim(s1), CIniDocument::Trim(s2)) &&
           CIniDocument::EqualNoCase(CIniDocument::Trim(k1), CIniDocument::Trim(k2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzedDataProvider input(pData, nSize);
    const std::string strSection = input.ConsumeRandomLengthString(24);
    const std::string strKey = input.ConsumeRandomLengthString(24);
    const std::string strValue = input.ConsumeRandomLengthString(300);
    const std::string strOtherSection = input.ConsumeRandomLengthString(24);
    const std::string strOtherKey = input.ConsumeRandomLengthString(24);
    const std::string strText = input.ConsumeRemainingBytesAsString();

    CIniDocument document;
    document.Parse(strText);
    Check(document.Serialize() == strText);

    const std::optional<std::string> found = document.GetValue(strSection, strKey);
    if (found)
        Check(found->size() <= CIniDocument::kMaxValue);
    const std::optional<std::string> other = document.GetValue(strOtherSection, strOtherKey);

    CIniDocument written = document;
    if (!written.SetValue(strSection, strKey, strValue))
    {
        Check(written.Serialize() == strText);
        return 0;
    }
    const std::string strWritten = written.Serialize();
    CIniDocument reread;
    reread.Parse(strWritten);
    Check(reread.Serialize() == strWritten);
    const std::optional<std::string> back = reread.GetValue(strSection, strKey);
    Check(back && back->size() <= CIniDocument::kMaxValue);
    Check(*back == CIniDocument::NormaliseValue(strValue));
    if (!SameKey(strSection, strKey, strOtherSection, strOtherKey))
        Check(reread.GetValue(strOtherSection, strOtherKey) == other);
    return 0;
}
