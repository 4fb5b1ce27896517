#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/renamecriteria.h"

// A favourites file: the criteria of the twelve panels plus the folder that was
// open ("General"/"Path"), as 49 keys in 13 sections of an INI file; with tag tokens
// switched on, also "Tags"/"Enabled" (m_bTags), written only once it has been on.

// Loads strFile into criteria and strFolderPath. Every key the file lacks takes
// its start value, so a missing or unreadable file gives all start values (and
// an empty folder path); m_bReplaceMatchCase has no key and is left unchanged.
// Numbers read as the window's controls would show them: a check box key is 1
// for any non-zero number, a drop-down key outside its list is -1 (no item).
// Returns false, with a message in *pError, when strFile names a file that does
// not exist or cannot be read; an empty strFile reads as all start values and
// returns true.
//
// A file is read only when it is a regular file of at most kMaxFavouritesBytes;
// anything else (a FIFO, a device, a huge file) is refused with a message.
//
// *pReport, when given, lists the sections and keys the reader does not know, which
// are otherwise ignored, and tells whether any known section was there.
constexpr size_t kMaxFavouritesBytes = size_t(1) << 20;

struct CFavouritesReport
{
    struct CUnknown
    {
        size_t m_nLine;           // from 1
        std::string m_strSection; // as written; empty for a key before any section
        std::string m_strKey;     // empty when the section itself is unknown
        // "FILE:4: unknown key "Prefics" in [Additions]" or "FILE:2: unknown section [Additionz]"
        std::string Text(const std::string& strFile) const;
    };
    std::vector<CUnknown> m_vecUnknown;
    bool m_bKnownSection = false;
};

// Why a file that was read but holds no section a favourites file has (a picture, some
// other program's INI file) is refused: "FILE holds no section of a favourites file".
std::string NoKnownSectionMessage(const std::string& strFile);

bool ReadFavourites(const std::string& strFile, CRenameCriteria& criteria,
                    std::string& strFolderPath, std::string* pError = nullptr,
                    CFavouritesReport* pReport = nullptr);

// Stores criteria and strFolderPath into strFile, updating keys in place and
// keeping every other line of an existing file. The file is replaced atomically;
// on failure it is left as it was and false comes back with a message. A value
// holding a line break cannot be stored (it would read back as further keys)
// and fails the write.
bool WriteFavourites(const std::string& strFile, const CRenameCriteria& criteria,
                     const std::string& strFolderPath, std::string* pError = nullptr);

// Applies one key as ReadFavourites would apply it had the file held
// "strKey=strValue" in section strSection: the value is trimmed, one pair of
// surrounding double quotes is removed, it is cut to 259 bytes; text keys then
// lose every double quote, number keys are converted like atoi and mapped as
// above. Section and key are trimmed and match without regard to ASCII case.
// False, with nothing changed, for an unknown section/key.
// With bVerbatim the value is taken exactly as given instead (no trimming, no
// quotes removed, no length cut), as a script passes it on a command line; number
// keys still convert like atoi.
bool SetFavouriteKey(CRenameCriteria& criteria, std::string& strFolderPath,
                     const std::string& strSection, const std::string& strKey,
                     const std::string& strValue, bool bVerbatim = false);

// Every key a favourites file holds, one line each, with its kind, its start value and,
// for drop-down keys, what each value means:
// "Auto-Number/Mode: 0 None, 1 Prefix, 2 Suffix, 3 Pre.+Suff., 4 Insert (list, default 0)".
std::string FavouriteKeysListing();
