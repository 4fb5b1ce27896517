#pragma once

#include <string>
#include <utility>
#include <vector>

struct CCliOptions
{
    std::string m_strFavourite;
    bool m_bFavourite = false;
    // --set in the order given: "SECTION/KEY" split off, VALUE exactly as typed.
    struct CSet
    {
        std::string m_strSection;
        std::string m_strKey;
        std::string m_strValue;
    };
    std::vector<CSet> m_vecSets;
    bool m_bKeys = false;
    bool m_bReplaceMatchCase = false;
    bool m_bIgnoreFolderExt = false;
    int m_nSortColumn = 0; // EListColumn
    bool m_bDescending = false;
    bool m_bLogical = false;
    bool m_bList = false;
    bool m_bApply = false;
    bool m_bOverwrite = false;
    bool m_bAbortOnError = false;
    std::string m_strJournal;
    std::string m_strUndo;
    bool m_bUndo = false;
    std::string m_strTags; // --tags FILE
    bool m_bTags = false;
    bool m_bJson = false;
    // New names from a list (--names-from, "-" standard input), a CSV file or an editor.
    std::string m_strNamesFrom;
    bool m_bNamesFrom = false;
    std::string m_strCsv;
    bool m_bCsv = false;
    bool m_bEdit = false;
    int m_nProgress = -1; // -1: when standard error is a terminal
    bool m_bQuiet = false;
    bool m_bNoWait = false;   // another run holds a folder: exit 2 instead of waiting
    int m_nMovesInFlight = 0; // --moves-in-flight; 0: the file system decides
    std::string m_strFolder;
    bool m_bFolderGiven = false;
};

enum class EParse
{
    Run,
    Exit0, // help or version printed
    Usage, // message in strError
};

// Arguments are bytes; they reach the parser one byte per character so that names
// come back exactly as typed.
EParse ParseCommandLine(int argc, char** argv, CCliOptions& options, std::string& strError);
