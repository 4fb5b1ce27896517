#pragma once

#include <cstddef>
#include <string>

#define QEV_XP_EXPORT __attribute__((visibility("default")))

// Number-aware comparison of two byte texts: negative, 0 or positive. The program
// looks this up by name after loading the library.
extern "C" QEV_XP_EXPORT int QEV_XP_LogicalCompare(const char* pA, size_t nA, const char* pB,
                                                   size_t nB);

class QEV_XP_EXPORT CXPFunctions
{
public:
    CXPFunctions();
    virtual ~CXPFunctions();

    static int LogicalCompare(std::string strFirst, std::string strSecond);
};
