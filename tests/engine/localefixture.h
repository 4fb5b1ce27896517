#pragma once

#include "tests/common/rowname.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// Non-ASCII case mapping follows the C library's locale; the program sets a UTF-8 one at
// start-up, so the tests do the same and put the old one back.
class CUtf8LocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strOldLocale = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, m_strOldLocale.c_str()); }

private:
    std::string m_strOldLocale;
};

template <typename T> class CUtf8LocaleParamTest : public ::testing::TestWithParam<T>
{
protected:
    void SetUp() override
    {
        m_strOldLocale = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, m_strOldLocale.c_str()); }

private:
    std::string m_strOldLocale;
};
