#pragma once

#include "tests/common/rowname.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// Non-ASCII case mapping follows the C library's locale; the program sets a UTF-8 one at
// start-up, so the tests do the same and put the old one back.
template <typename TBase> class CUtf8LocaleFixture : public TBase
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

using CUtf8LocaleTest = CUtf8LocaleFixture<::testing::Test>;
template <typename T> using CUtf8LocaleParamTest = CUtf8LocaleFixture<::testing::TestWithParam<T>>;
