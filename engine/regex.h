#pragma once

#include <memory>
#include <string>

// The panel (1) pattern, compiled once per refresh. Keeps the regular-expression
// library's types out of the rest of the program.
class CRegex
{
public:
    static constexpr int kVectorSize = 30; // the whole match and nine groups
    static constexpr int kGroupBufferSize = 256;

    // nullptr when the pattern does not compile.
    static std::unique_ptr<CRegex> Compile(const std::string& strPattern);
    ~CRegex();
    CRegex(const CRegex&) = delete;
    CRegex& operator=(const CRegex&) = delete;

    // Negative: no match; 0: more groups than the vector holds; otherwise one more
    // than the highest group set. ovector must hold kVectorSize ints.
    int Exec(const std::string& strSubject, int* ovector) const;
    // The text of group nGroup of a successful Exec; empty for a group that took no
    // part; std::nullopt-like failure (false) when it does not fit the buffer.
    bool CopyGroup(const std::string& strSubject, const int* ovector, int nResult, int nGroup,
                   std::string& strOut) const;

private:
    explicit CRegex(void* pCompiled) : m_pCompiled(pCompiled) {}
    void* m_pCompiled;
};
