#pragma once

#include <cctype>
#include <string>

// Row names like "removals/from-beyond-end" become valid test names.
inline std::string RowName(const char* pszName)
{
    std::string strName;
    for (const char* p = pszName; *p; ++p)
        strName += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return strName;
}

// The name generator of a parameterised suite whose cases hold m_pszName.
struct CRowNameOf
{
    template <typename TInfo> std::string operator()(const TInfo& info) const
    {
        return RowName(info.param.m_pszName);
    }
};
