#include "engine/regex.h"

#include <pcre.h>

std::unique_ptr<CRegex> CRegex::Compile(const std::string& strPattern)
{
    const char* pszError = nullptr;
    int nErrorOffset = 0;
    pcre* pCompiled = pcre_compile(strPattern.c_str(), 0, &pszError, &nErrorOffset, nullptr);
    if (!pCompiled)
        return nullptr;
    return std::unique_ptr<CRegex>(new CRegex(pCompiled));
}

CRegex::~CRegex()
{
    pcre_free(m_pCompiled);
}

int CRegex::Exec(const std::string& strSubject, int* ovector) const
{
    return pcre_exec(static_cast<const pcre*>(m_pCompiled), nullptr, strSubject.data(),
                     static_cast<int>(strSubject.size()), 0, 0, ovector, kVectorSize);
}

bool CRegex::CopyGroup(const std::string& strSubject, const int* ovector, int nResult,
                       int nGroup, std::string& strOut) const
{
    char buffer[kGroupBufferSize];
    const int n = pcre_copy_substring(strSubject.data(), const_cast<int*>(ovector), nResult,
                                      nGroup, buffer, kGroupBufferSize);
    if (n < 0)
    {
        strOut.clear();
        // A group beyond the result is one that took no part: empty, not a failure.
        return n != PCRE_ERROR_NOMEMORY;
    }
    strOut.assign(buffer, static_cast<size_t>(n));
    return true;
}
