#pragma once

#include <string>
#include <vector>

// The journal of an --apply run: one "OLD<TAB>NEW" line per move, escaped like the
// tab-separated output. A line goes to disk with one write before its move and is
// cut off again when the move fails, so a run killed at any point leaves the moves
// done plus at most one that was about to happen.
class CJournalFile
{
public:
    ~CJournalFile();

    // Checks that the file can be written without touching it; it is created or
    // emptied at the first move (or by Finish), so a run refused before any move
    // leaves the disk as it was.
    bool Open(const std::string& strPath, std::string& strError);
    // Writes the move's line; 0, or the errno value that kept it from the file (the
    // move must then not happen, or the journal would not know of it).
    int BeforeMove(const std::string& strOldPath, const std::string& strNewPath);
    // Cuts the last line off again (a move that failed, or a move that was reversed).
    // nKeep: that many lines at the end stay (moves whose reversal failed), and the
    // line before them goes.
    void DropLast(size_t nKeep = 0);
    // The run is over. bTouched: it reached the file operations, so the journal is
    // this run's even when no move happened.
    void Finish(bool bTouched);

private:
    int StartFresh();

    std::string m_strPath;
    int m_nFd = -1;
    bool m_bOpen = false; // checked, not yet created
    std::vector<long long> m_vecLineStarts;
    long long m_nEnd = 0;
};

struct CJournalLine
{
    std::string m_strOldPath;
    std::string m_strNewPath;
};

// False with a message when the file cannot be read or a line is malformed.
bool ReadJournal(const std::string& strPath, std::vector<CJournalLine>& vecLines,
                 std::string& strError);
