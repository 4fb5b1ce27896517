/*
 * Converts a string in place through ICU, which works on UTF-16 text. Pure ASCII returns at once,
 * and the caller's string is rewritten only after the steps that can report failure have
 * succeeded, so a failure leaves it as it was. The two normal forms share one routine and differ
 * only in the ICU getter passed to it.
 */
#include "engine/unicodeforms.h"

#include "engine/utf8.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace
{

// False for bytes that are no UTF-8 text (fromUTF8 would put U+FFFD in their place).
bool ToUnicode(const std::string& strText, icu::UnicodeString& text)
{
    text = icu::UnicodeString::fromUTF8(strText);
    // Valid text survives the round trip byte for byte, whereas a stray FF comes back as EF BF BD
    // and fails the comparison.
    std::string strBack;
    text.toUTF8String(strBack);
    return strBack == strText;
}

void Normalize(std::string& strText, const icu::Normalizer2* (*pInstance)(UErrorCode&))
{
    if (Utf8IsAscii(strText))
        return;
    UErrorCode nStatus = U_ZERO_ERROR;
    const icu::Normalizer2* pNormalizer = pInstance(nStatus);
    icu::UnicodeString text;
    if (U_FAILURE(nStatus) || !ToUnicode(strText, text))
        return;
    const icu::UnicodeString result = pNormalizer->normalize(text, nStatus);
    if (U_FAILURE(nStatus))
        return;
    // toUTF8String appends, so the old bytes have to go first.
    strText.clear();
    result.toUTF8String(strText);
}

} // namespace

void TransliterateToAsciiInPlace(std::string& strText)
{
    if (Utf8IsAscii(strText))
        return;
    // One per thread: a transliterator keeps state while it works.
    thread_local std::unique_ptr<icu::Transliterator> s_pToAscii = []
    {
        // This runs once per thread: a failed creation stays null, and later calls on the thread
        // leave their text unchanged.
        UErrorCode nStatus = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> pMade(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, nStatus));
        if (U_FAILURE(nStatus))
            pMade.reset();
        return pMade;
    }();
    icu::UnicodeString text;
    if (!s_pToAscii || !ToUnicode(strText, text))
        return;
    s_pToAscii->transliterate(text);
    strText.clear();
    text.toUTF8String(strText);
}

void ComposeInPlace(std::string& strText)
{
    Normalize(strText, &icu::Normalizer2::getNFCInstance);
}

void DecomposeInPlace(std::string& strText)
{
    Normalize(strText, &icu::Normalizer2::getNFDInstance);
}
