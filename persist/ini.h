#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/filebytes.h"

// An INI text kept line by line, so that writing one key leaves every other byte
// of the text as it was.
//
// Lines: a line ends at "\n"; a "\r" before it belongs to the ending, so files
// with CRLF and with LF endings read alike. Existing lines keep their own ending
// byte for byte; lines the document adds take the ending of the text's first
// line ("\n" when the text has none). A UTF-8 byte-order mark before the first
// line is kept and skipped when parsing.
//
// Parsing: a line whose trimmed text starts with "[" and holds a "]" opens the
// section named by the trimmed text between them; a line holding "=" is a key
// (trimmed text before the first "=") with a value (the rest); anything else is
// kept and ignored. Names compare without regard to ASCII case; the first
// matching section, and in it the first matching key, is the one used.
class CIniDocument
{
public:
    // Longest value a read returns, in bytes (a buffer of 260 with its NUL).
    static constexpr size_t kMaxValue = 259;

    void Parse(std::string_view text);
    std::string Serialize() const;

    // What a private-profile read returns: the value trimmed, one pair of
    // surrounding double quotes removed, cut to kMaxValue bytes and at a NUL byte. nullopt when the
    // section or key is missing.
    std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;

    // Replaces the key's value in place (the line's text up to its "=" stays), or
    // adds "key=value" after the last key line of the section (after
    // its header when it has none), or adds the
    // section at the end. strValue is written as given. False, with nothing
    // changed, for names or values that would not read back as the same key:
    // empty names, line breaks, "]" in a section name, "=" in a key or a key
    // starting with "[".
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Every section header and key line in order, with its line number (from 1): a
    // header as (line, section, empty key), a key as (line, its section, key); a key
    // before the first header has an empty section.
    void ForEachName(const std::function<void(size_t nLine, std::string_view section,
                                              std::string_view key)>& visit) const;

    // The read-side treatment of a raw value text (see GetValue).
    static std::string NormaliseValue(std::string_view raw);
    static bool EqualNoCase(std::string_view a, std::string_view b);
    // Drops spaces, tabs and CR/VT/FF at both ends.
    static std::string_view Trim(std::string_view s);

private:
    struct SLine
    {
        std::string m_strText;   // the whole line, ending included
        size_t m_nContentLength; // bytes before the ending
    };

    std::string_view Content(size_t nLine) const;
    bool SectionName(size_t nLine, std::string_view& name) const;
    bool KeyOf(size_t nLine, std::string_view& key, size_t& nEquals) const;
    // First section line with this name, or npos.
    size_t FindSection(std::string_view section) const;
    void EnsureEnding(size_t nLine);
    std::string NewEnding() const;

    std::vector<SLine> m_lines;
    size_t m_nBomLength = 0; // bytes of a byte-order mark at the start of line 0
};

// The profile functions over one file. The file is read at the first access
// after SetFile; writes change the copy in memory, and Save puts it on disk in
// one atomic replace, so a batch of writes costs one read and one write.
class CIniFile
{
public:
    void SetFile(const std::string& strFile);
    // A longer file is refused by Load (and so never overwritten by Save).
    void SetMaxBytes(size_t nMaxBytes) { m_nMaxBytes = nMaxBytes; }
    const std::string& GetFile() const { return m_strFile; }

    // Reads the file now. A file that does not exist (or an empty path) is an
    // empty document and not an error; any other failure leaves an empty
    // document, returns false and makes Save refuse, so a file that could not be
    // read is never overwritten with a copy that lost its content.
    bool Load(std::string* pError = nullptr);
    // After a load: the path was not empty and named no file.
    bool IsMissing() const { return m_bMissing; }

    // Private-profile read with every double quote removed from the result.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view strDefault);
    // Private-profile read with the default formatted "%d", then converted like atoi.
    int32_t ReadInt(std::string_view section, std::string_view key, int32_t nDefault);
    // Writes the value enclosed in double quotes.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Writes the value formatted "%d".
    bool WriteInt(std::string_view section, std::string_view key, int32_t nValue);

    // Writes the document to a temporary in the file's folder and renames it over
    // the file. The file's permission bits are kept.
    bool Save(std::string* pError = nullptr);

    const CIniDocument& Document()
    {
        EnsureLoaded();
        return m_document;
    }

private:
    void EnsureLoaded();

    std::string m_strFile;
    CIniDocument m_document;
    bool m_bLoaded = false;
    bool m_bLoadFailed = false;
    bool m_bMissing = false;
    size_t m_nMaxBytes = SIZE_MAX;
    std::string m_strLoadError;
};
