#pragma once

#include "ops/renamerun.h"

#include <cstddef>
#include <string>
#include <vector>

// The journal file of a run on the command line: one "OLD<TAB>NEW<TAB>IDENTITY" line per
// real move, the paths escaped like tab-separated output, IDENTITY fsops::IdentityText's
// "DEV:INO@BIRTH" (journals of old: "DEV:INO:SIZE:SEC.NSEC"). A line goes to disk with one write
// before its move and is cut off again when the move fails, so a run killed at any point leaves the
// moves done plus at most one that was about to happen (which undo finds undone).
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
    int BeforeMove(const CUndoEntry& entry);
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

// Journals larger than this are refused: no run writes one, and reading it whole must stay cheap.
constexpr long long kMaxJournalBytes = 256LL << 20;

// Reverses the moves of a journal file, last first (ReverseMoves), cutting each line off
// the file once its move is back, so an undo cut short can be run again and does the
// rest. Lines that could not be moved back stay, and so does every line before them.
// False with strError when the journal is refused (nothing is then moved).
bool UndoJournalFile(const std::string& strPath, IRenameHost* pHost, CUndoResult& result,
                     std::string& strError);
