#include "engine/regex.h"

#include "engine/utf8.h"

#include <pcre.h>

namespace
{
// Each step of the matcher costs about 5 ns here, so one name gives up after about a
// millisecond. The depth limit keeps the matcher's recursion well inside a thread's
// stack.
constexpr unsigned long kMatchLimit = 200000;
constexpr unsigned long kRecursionLimit = 5000;

// pcre_compile2's code for a pattern that is not valid UTF-8.
constexpr int kErrorBadUtf8Pattern = 44;
} // namespace

struct CRegex::CCompiled
{
    pcre* m_pPattern = nullptr;
    pcre_extra m_extra {};

    explicit CCompiled(pcre* pPattern) : m_pPattern(pPattern)
    {
        m_extra.flags = PCRE_EXTRA_MATCH_LIMIT | PCRE_EXTRA_MATCH_LIMIT_RECURSION;
        m_extra.match_limit = kMatchLimit;
        m_extra.match_limit_recursion = kRecursionLimit;
    }
    ~CCompiled() { pcre_free(m_pPattern); }
    CCompiled(const CCompiled&) = delete;
    CCompiled& operator=(const CCompiled&) = delete;

    int Exec(const std::string& strSubject, int* ovector) const
    {
        return pcre_exec(m_pPattern, &m_extra, strSubject.data(),
                         static_cast<int>(strSubject.size()), 0, 0, ovector, kVectorSize);
    }
};

CRegex::CRegex(std::unique_ptr<CCompiled> pUtf8, std::unique_ptr<CCompiled> pBytes)
    : m_pUtf8(std::move(pUtf8)), m_pBytes(std::move(pBytes))
{
}

CRegex::~CRegex() = default;

std::unique_ptr<CRegex> CRegex::Compile(const std::string& strPattern, CError* pError)
{
    auto compile = [&](int nOptions, int& nCode, CError& error) -> std::unique_ptr<CCompiled>
    {
        const char* pszError = nullptr;
        nCode = 0;
        pcre* pPattern = pcre_compile2(strPattern.c_str(), nOptions, &nCode, &pszError,
                                       &error.m_nOffset, nullptr);
        if (!pPattern)
        {
            error.m_strMessage = pszError ? pszError : "";
            return nullptr;
        }
        return std::make_unique<CCompiled>(pPattern);
    };

    CError utf8Error;
    int nCode = 0;
    std::unique_ptr<CCompiled> pUtf8 = compile(PCRE_UTF8, nCode, utf8Error);
    if (!pUtf8 && nCode != kErrorBadUtf8Pattern)
    {
        if (pError)
            *pError = utf8Error;
        return nullptr;
    }
    CError bytesError;
    std::unique_ptr<CCompiled> pBytes = compile(0, nCode, bytesError);
    if (!pUtf8 && !pBytes)
    {
        if (pError)
            *pError = bytesError;
        return nullptr;
    }
    return std::unique_ptr<CRegex>(new CRegex(std::move(pUtf8), std::move(pBytes)));
}

int CRegex::Exec(const std::string& strSubject, int* ovector) const
{
    int nResult = PCRE_ERROR_BADUTF8;
    if (m_pUtf8)
    {
        nResult = m_pUtf8->Exec(strSubject, ovector);
        // \C matches one byte even in UTF-8 mode; widen such a group to whole
        // characters so that no group text ends inside one.
        for (int i = 0; nResult > 0 && i < nResult; ++i)
        {
            int& nStart = ovector[2 * i];
            int& nEnd = ovector[2 * i + 1];
            if (nStart < 0)
                continue;
            while (nStart > 0 && !Utf8IsBoundary(strSubject, static_cast<size_t>(nStart)))
                --nStart;
            while (!Utf8IsBoundary(strSubject, static_cast<size_t>(nEnd)))
                ++nEnd;
        }
    }
    if (nResult == PCRE_ERROR_BADUTF8 || nResult == PCRE_ERROR_BADUTF8_OFFSET)
        nResult = m_pBytes ? m_pBytes->Exec(strSubject, ovector) : PCRE_ERROR_NOMATCH;
    if (nResult == PCRE_ERROR_MATCHLIMIT || nResult == PCRE_ERROR_RECURSIONLIMIT)
        return kLimitReached;
    return nResult;
}

bool CRegex::CopyGroup(const std::string& strSubject, const int* ovector, int nResult, int nGroup,
                       std::string& strOut) const
{
    char buffer[kGroupBufferSize];
    const int n = pcre_copy_substring(strSubject.data(), const_cast<int*>(ovector), nResult, nGroup,
                                      buffer, kGroupBufferSize);
    if (n < 0)
    {
        strOut.clear();
        // A group beyond the result is one that took no part: empty, not a failure.
        return n != PCRE_ERROR_NOMEMORY;
    }
    strOut.assign(buffer, static_cast<size_t>(n));
    return true;
}
