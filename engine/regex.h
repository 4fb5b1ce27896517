#pragma once

#include <memory>
#include <string>

struct CRegexError
{
    std::string m_strMessage; // the library's own text, e.g. "missing )"
    int m_nOffset = 0;        // byte offset in the pattern where it stopped
};

// The panel (1) pattern, compiled once per refresh. Keeps the regular-expression
// library's types out of the rest of the program.
//
// A character is one UTF-8 sequence, as everywhere else in the engine: a pattern that
// is valid UTF-8 is compiled in UTF-8 mode and matches valid names character by
// character. A name with invalid bytes is matched by a byte-mode compilation of the
// same pattern, as it always was. No other option is set: the match is case-sensitive
// and \w, \d stay ASCII.
class CRegex
{
public:
    static constexpr int kVectorSize = 30; // the whole match and nine groups
    static constexpr int kGroupBufferSize = 256;
    // Exec's answer when the match gave up at its limit (about a millisecond of work).
    static constexpr int kLimitReached = -1000;

    using CError = CRegexError;

    // nullptr, with the reason in *pError, when the pattern does not compile.
    static std::unique_ptr<CRegex> Compile(const std::string& strPattern, CError* pError = nullptr);
    ~CRegex();
    CRegex(const CRegex&) = delete;
    CRegex& operator=(const CRegex&) = delete;

    // Negative: no match (kLimitReached: no answer within the limit); 0: more groups
    // than the vector holds; otherwise one more than the highest group set. ovector
    // must hold kVectorSize ints. Safe to call from several threads at once.
    int Exec(const std::string& strSubject, int* ovector) const;
    // The text of group nGroup of a successful Exec; empty for a group that took no
    // part; false when it does not fit the buffer.
    bool CopyGroup(const std::string& strSubject, const int* ovector, int nResult, int nGroup,
                   std::string& strOut) const;

private:
    struct CCompiled;
    CRegex(std::unique_ptr<CCompiled> pUtf8, std::unique_ptr<CCompiled> pBytes);
    std::unique_ptr<CCompiled> m_pUtf8;  // nullptr when the pattern is not valid UTF-8
    std::unique_ptr<CCompiled> m_pBytes; // nullptr when only UTF-8 mode takes the pattern
};
