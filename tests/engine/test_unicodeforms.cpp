/*
 * Checks the accent-removing, composing and decomposing case modes through BuildNewName, the way a
 * rename reaches them, and then calls TransliterateToAsciiInPlace directly from eight threads. The
 * table rows share one fixture and one test body; the thread test needs no fixture state.
 */
#include "engine/buildnewname.h"
#include "engine/criteriafields.h"
#include "engine/unicodeforms.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

// One file name before and after a case mode. The extension keeps its accents, and a name that is
// not valid UTF-8 comes back byte for byte.
struct FormRow
{
    const char* pszName;
    int32_t nCase;
    std::string strName;
    std::string strExpected;
};

// Through the Case list, on the name without its extension, as the other case changes.
const FormRow kFormRows[] = {
    {"accents_french", kCaseNoAccents, "Cr\u00e8me Br\u00fbl\u00e9e.txt", "Creme Brulee.txt"},
    {"accents_sharp_s", kCaseNoAccents, "Stra\u00dfe.pdf", "Strasse.pdf"},
    {"accents_o_slash", kCaseNoAccents, "\u00d8rsted.jpg", "Orsted.jpg"},
    {"accents_diaeresis", kCaseNoAccents, "na\u00efve", "naive"},
    {"accents_cyrillic", kCaseNoAccents, "\u041c\u043e\u0441\u043a\u0432\u0430.png", "Moskva.png"},
    {"accents_greek", kCaseNoAccents, "\u0391\u03b8\u03ae\u03bd\u03b1", "Athena"},
    {"accents_decomposed_input", kCaseNoAccents, "e\u0301t\u00e9", "ete"},
    {"accents_extension_kept", kCaseNoAccents, "caf\u00e9.\u00e9t\u00e9", "cafe.\u00e9t\u00e9"},
    {"accents_ascii_unchanged", kCaseNoAccents, "plain-name_01.txt", "plain-name_01.txt"},
    {"accents_not_utf8_kept", kCaseNoAccents, "caf\xE9.txt", "caf\xE9.txt"},
    {"nfc_composes", kCaseComposed, "Cafe\u0301.txt", "Caf\u00e9.txt"},
    {"nfc_keeps_composed", kCaseComposed, "Caf\u00e9", "Caf\u00e9"},
    {"nfd_decomposes", kCaseDecomposed, "Caf\u00e9.txt", "Cafe\u0301.txt"},
    {"nfd_hangul", kCaseDecomposed, "\ud55c", "\u1112\u1161\u11ab"},
    {"nfd_not_utf8_kept", kCaseDecomposed, "\xC3(x", "\xC3(x"},
};

class UnicodeForms : public ::testing::TestWithParam<FormRow>
{
};

TEST_P(UnicodeForms, Row)
{
    // Only the case mode is set, so the expected names also rely on default criteria changing
    // nothing else.
    CRenameCriteria c;
    c.m_nCase = GetParam().nCase;
    EXPECT_EQ(BuildNewName(c, GetParam().strName, SystemTime {}, "", nullptr, "", false, false),
              GetParam().strExpected);
}

// These row names hold only letters, digits and underscores, so gtest takes them as they are.
INSTANTIATE_TEST_SUITE_P(Case, UnicodeForms, ::testing::ValuesIn(kFormRows),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Each thread has a transliterator of its own; the results are the same on all of them.
TEST(UnicodeForms, TransliterationOnSeveralThreads)
{
    // Sized before the threads start and not resized later, because each thread holds a reference
    // to its own element. With one writer per element no lock is needed.
    std::vector<std::string> vecOut(8);
    std::vector<std::thread> vecThreads;
    for (std::string& strOut : vecOut)
        vecThreads.emplace_back(
            [&strOut]
            {
                for (int i = 0; i < 200; ++i)
                {
                    // Built anew in each round because the call overwrites it; otherwise later
                    // rounds would see plain ASCII.
                    std::string strText = "\u00c9cole \u00e0 Z\u00fcrich";
                    TransliterateToAsciiInPlace(strText);
                    strOut = strText;
                }
            });
    // Joining comes before the results are read, and a thread still joinable when destroyed would
    // end the program.
    for (std::thread& thread : vecThreads)
        thread.join();
    for (const std::string& strOut : vecOut)
        EXPECT_EQ(strOut, "Ecole a Zurich");
}

} // namespace
