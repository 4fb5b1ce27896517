/*
 * Checks how FillText puts arguments into numbered placeholders, and how UserText fetches its text
 * with and without an installed translator.
 */
#include "engine/usertext.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(FillTextTest, FillsEachPlaceholderOnce)
{
    EXPECT_EQ(FillText("%2 von %1", {"a", "b"}), "b von a");
    // A file name that holds a placeholder is not filled in again.
    EXPECT_EQ(FillText("'%1' and '%2'", {"%2%1", "x"}), "'%2%1' and 'x'");
    // A placeholder without an argument and a lone percent sign stay as they are.
    EXPECT_EQ(FillText("%1 %3 %", {"a"}), "a %3 %");
    EXPECT_EQ(FillText("%1%1", {"ab"}), "abab");
    EXPECT_EQ(FillText("<%1>", {std::string_view("\xff\0z", 3)}), std::string("<\xff\0z>", 5));
}

class TranslatorTest : public ::testing::Test
{
protected:
    // The translator outlives a test, so it is removed here to keep it from reaching the next one.
    void TearDown() override { SetTextTranslator(nullptr); }
};

TEST_F(TranslatorTest, WithoutATranslatorTheSourceIsUsedWithItsCount)
{
    EXPECT_EQ(UserText("Ctx", "Plain %1"), "Plain %1");
    EXPECT_EQ(UserText("Ctx", "%n of %n", nullptr, 12), "12 of 12");
}

TEST_F(TranslatorTest, TheTranslatorGetsContextSourceAndCount)
{
    SetTextTranslator(
        [](const char* pszContext, const char* pszSource, const char*, int n)
        { return std::string(pszContext) + "|" + pszSource + "|" + std::to_string(n); });
    EXPECT_EQ(UserText("Ctx", "%n entries", nullptr, 3), "Ctx|%n entries|3");
    // Without a count the translator receives -1.
    EXPECT_EQ(UserText("Ctx", "Plain"), "Ctx|Plain|-1");
}

} // namespace
