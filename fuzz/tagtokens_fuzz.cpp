// Arbitrary bytes as a text with tag tokens and as a tag value. Checks what holds for
// any input: plain text and tokens cover the text in order, a text without "<" comes
// back as it was, an expansion with no values is the text with each token replaced by
// its fallback, and a cleaned value has no control byte, no "/" and no outer space.
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

#include "engine/tagtokens.h"

namespace
{
void Check(bool b)
{
    if (!b)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzedDataProvider input(pData, nSize);
    std::string strValue = input.ConsumeRandomLengthString(64);
    const std::string strText = input.ConsumeRemainingBytesAsString();

    std::string strRebuilt;   // the text put back from its pieces
    std::string strFallbacks; // what an entry with no values gets
    ParseTagTokens(
        strText,
        [&](std::string_view text)
        {
            strRebuilt += text;
            strFallbacks += text;
        },
        [&](const CTagToken& token)
        {
            Check(!token.m_name.empty());
            Check(token.m_name.find_first_of("<>|: ") == std::string_view::npos);
            Check(token.m_format.find_first_of(">|") == std::string_view::npos);
            Check(token.m_fallback.find('>') == std::string_view::npos);
            strRebuilt += "<";
            strRebuilt += token.m_name;
            strFallbacks += token.m_fallback;
        });
    Check(strRebuilt.size() <= strText.size());
    if (strText.find('<') == std::string::npos)
        Check(strRebuilt == strText);
    Check(ExpandTagTokens(strText, {}) == strFallbacks);

    const std::string strRaw = strValue;
    CleanTagValue(strValue);
    Check(strValue.size() <= strRaw.size());
    for (const char c : strValue)
        Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '/');
    Check(strValue.empty() || (strValue.front() != ' ' && strValue.back() != ' '));
    // Cleaning what is clean changes nothing.
    std::string strAgain = strValue;
    CleanTagValue(strAgain);
    Check(strAgain == strValue);
    const std::string strExpanded = ExpandTagTokens("<T>",
                                                    [&](const CTagToken&, std::string& strOut)
                                                    {
                                                        strOut = strRaw;
                                                        return true;
                                                    });
    Check(strExpanded == strValue);
    return 0;
}
