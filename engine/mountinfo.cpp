/*
 * Turns the kernel's mount table into records that pair a device number with its mount point and
 * file system type. ReadMountInfo fetches the raw text, and ParseMountInfo cuts it into lines,
 * splits each with Fields and decodes the mount point with Unescape. Splitting comes before
 * decoding, so an escaped space in a path can't break a field in two.
 */
#include "engine/mountinfo.h"

#include "sysio/readfile.h"

namespace
{
// mountinfo writes space, tab, newline and backslash in a path as \ooo.
std::string Unescape(std::string_view field)
{
    // For example, "\040" gives 0*64 + 4*8 + 0 = 32, a space. The first digit stops at 3 so that
    // the value fits a byte (\377 is 255). A backslash without three such digits after it is
    // copied unchanged.
    std::string str;
    str.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i)
    {
        if (field[i] == '\\' && i + 3 < field.size())
        {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7')
            {
                str.push_back(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
                i += 3;
                continue;
            }
        }
        str.push_back(field[i]);
    }
    return str;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    // The views point into line, so they are valid only as long as its text. Runs of spaces yield
    // no empty fields.
    std::vector<std::string_view> vecFields;
    size_t nPos = 0;
    while (nPos < line.size())
    {
        const size_t nEnd = line.find(' ', nPos);
        const size_t nStop = nEnd == std::string_view::npos ? line.size() : nEnd;
        if (nStop > nPos)
            vecFields.push_back(line.substr(nPos, nStop - nPos));
        nPos = nStop + 1;
    }
    return vecFields;
}
} // namespace

std::vector<CMountInfoLine> ParseMountInfo(std::string_view text)
{
    std::vector<CMountInfoLine> vecLines;
    size_t nPos = 0;
    while (nPos < text.size())
    {
        size_t nEnd = text.find('\n', nPos);
        if (nEnd == std::string_view::npos)
            nEnd = text.size();
        const std::vector<std::string_view> vecFields = Fields(text.substr(nPos, nEnd - nPos));
        nPos = nEnd + 1;
        // The optional fields end at a lone "-", the file system type follows it.
        size_t nDash = 6;
        // In "25 1 8:2 / /data rw shared:1 - ext4 /dev/sda2 rw" the search passes "shared:1" and
        // stops at index 7, so the type is field 8. Without a dash nDash reaches the field count,
        // and the test below drops the line.
        while (nDash < vecFields.size() && vecFields[nDash] != "-")
            ++nDash;
        if (vecFields.size() < 5 || nDash + 1 >= vecFields.size())
            continue;
        vecLines.push_back(
            {std::string(vecFields[2]), Unescape(vecFields[4]), std::string(vecFields[nDash + 1])});
    }
    return vecLines;
}

std::string ReadMountInfo()
{
    CResult<std::string> text = ReadWholeFile("/proc/self/mountinfo");
    // A failed read gives an empty text, which ParseMountInfo turns into an empty list.
    return text ? std::move(*text) : std::string();
}
