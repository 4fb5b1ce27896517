/*
 * Checks the UTF-8 helpers at two levels: finding character lengths, offsets and boundaries in raw
 * bytes, and mapping or comparing case under the UTF-8 locale fixture. Throughout, a byte that is
 * not part of a valid sequence counts as a character of its own.
 */
#include "engine/utf8.h"
#include "localefixture.h"

#include <gtest/gtest.h>

namespace
{
struct LengthRow
{
    const char* pszName;
    std::string strText;
    size_t nPos;
    size_t nLength;
};

// A malformed sequence gives length 1, not 0, so a scan can step past it; 0 is for the end of the
// text. Overlong forms, surrogates and values above U+10FFFF count as malformed.
const LengthRow kLengthRows[] = {
    {"ascii", "a", 0, 1},
    {"two-byte", "\xC3\xA9", 0, 2},
    {"three-byte", "\xE2\x82\xAC", 0, 3},
    {"four-byte", "\xF0\x9F\x98\x80", 0, 4},
    {"lone-continuation", "\xA9", 0, 1},
    {"truncated-lead", "\xC3", 0, 1},
    {"lead-then-ascii",
     "\xC3"
     "a",
     0, 1},
    {"overlong-two", "\xC0\x80", 0, 1},
    {"overlong-three", "\xE0\x80\x80", 0, 1},
    {"surrogate", "\xED\xA0\x80", 0, 1},
    {"beyond-unicode", "\xF4\x90\x80\x80", 0, 1},
    {"at-end", "a", 1, 0},
};

class Utf8Length : public ::testing::TestWithParam<LengthRow>
{
};

TEST_P(Utf8Length, Row)
{
    EXPECT_EQ(Utf8CharLength(GetParam().strText, GetParam().nPos), GetParam().nLength);
}

INSTANTIATE_TEST_SUITE_P(Utf8, Utf8Length, ::testing::ValuesIn(kLengthRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

TEST(Utf8, CountAndOffsetTreatInvalidBytesAsCharacters)
{
    // Five characters start at bytes 0, 1, 3, 4 and 5 of 8; the one at byte 3 is a lone
    // continuation byte.
    const std::string text = "a\xC3\xA9\xA9"
                             "b\xE2\x82\xAC";
    EXPECT_EQ(Utf8CharCount(text), 5u);
    EXPECT_EQ(Utf8ByteOffset(text, 0), 0u);
    EXPECT_EQ(Utf8ByteOffset(text, 2), 3u);
    EXPECT_EQ(Utf8ByteOffset(text, 3), 4u);
    EXPECT_EQ(Utf8ByteOffset(text, 5), text.size());
    // An index past the last character is held to the text size.
    EXPECT_EQ(Utf8ByteOffset(text, 99), text.size());
}

TEST(Utf8, BoundaryNeverInsideAValidSequence)
{
    const std::string text = "\xC3\xA9\xA9\xE2\x82\xAC";
    // Byte A9 is inside a character at offset 1 but a character itself at offset 2. The seventh
    // entry is the end of the text, which is a boundary too.
    const bool expected[] = {true, false, true, true, false, false, true};
    for (size_t i = 0; i <= text.size(); ++i)
        EXPECT_EQ(Utf8IsBoundary(text, i), expected[i]) << "offset " << i;
}

class Utf8Case : public CUtf8LocaleTest
{
};

TEST_F(Utf8Case, LowerAndUpperMapWholeCharacters)
{
    EXPECT_EQ(LowerText("ÀÉÎ Abc"), "àéî abc");
    EXPECT_EQ(UpperText("àéî abc"), "ÀÉÎ ABC");
    // Lower-case forms of another byte length: U+023A (2 bytes) -> U+2C65 (3 bytes),
    // KELVIN SIGN (3 bytes) -> "k".
    EXPECT_EQ(LowerText("\xC8\xBA"), "\xE2\xB1\xA5");
    EXPECT_EQ(LowerText("\xE2\x84\xAA"), "k");
    // Invalid bytes pass through unchanged.
    EXPECT_EQ(LowerText("A\xC3\xFF"
                        "B"),
              "a\xC3\xFF"
              "b");
}

TEST_F(Utf8Case, CompareNoCase)
{
    EXPECT_EQ(CompareNoCase("Photo.JPG", "photo.jpg"), 0);
    EXPECT_EQ(CompareNoCase("ÉTÉ", "été"), 0);
    EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
    EXPECT_GT(CompareNoCase("b", "A"), 0);
    // When one text is a prefix of the other, the shorter sorts first.
    EXPECT_LT(CompareNoCase("ab", "abc"), 0);
    EXPECT_GT(CompareNoCase("abc", "AB"), 0);
    EXPECT_EQ(CompareNoCase("", ""), 0);
    // Case-folded order, not byte order: "a" < "B" although 'B' < 'a' as bytes.
    EXPECT_LT(CompareNoCase("a", "B"), 0);
    // Accented letters sort after "z", unlike dictionary order, which would put "é" next to "e".
    EXPECT_LT(CompareNoCase("z", "é"), 0);
}
} // namespace
