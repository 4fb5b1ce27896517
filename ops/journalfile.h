#pragma once

#include "ops/renamerun.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The journal file of a run on the command line: a first line saying what it is
// (kJournalHeader), then one "OLD<TAB>NEW<TAB>IDENTITY" line per real move, the paths
// escaped like tab-separated output, IDENTITY fsops::IdentityText's "DEV:INO@BIRTH"
// (journals of old: "DEV:INO:SIZE:SEC.NSEC"). A line goes to disk with one write before its
// move and is cut off again when the move fails, so a run killed at any point leaves the
// moves done plus at most one that was about to happen (which undo finds undone). The
// first line of a run is forced to disk before the first move.
class CJournalFile
{
public:
    ~CJournalFile();

    // Checks what strPath names without following a symbolic link and without changing
    // it: a file there is taken only when it is a journal of ours (of either format) that
    // --undo would trust; else its folder must take a new file. The journal is created
    // (never over a file that appeared meanwhile) or emptied at the first move, or by
    // Finish, so a run refused before any move leaves the disk as it was.
    bool Open(const std::string& strPath, std::string& strError);
    // Writes the move's line; 0, or the errno value that kept it from the file (the
    // move must then not happen, or the journal would not know of it).
    int BeforeMove(const CUndoEntry& entry);
    // Cuts the last line off again (a move that failed, or a move that was reversed).
    // nKeep: that many lines at the end stay (moves whose reversal failed), and the
    // line before them becomes empty lines where it is: lines that stay never move.
    void DropLast(size_t nKeep = 0);
    // The lines of moves issued together (a wave of independent moves), in one write;
    // synced as BeforeMove syncs. All or none of them are written.
    int BeforeMoves(const std::vector<CUndoEntry>& vecEntries);
    // Of the last vecDrop.size() lines, those marked go (moves of a wave that failed): cut
    // off at the end, overwritten with empty lines before a line that stays.
    void DropLastOf(const std::vector<bool>& vecDrop);
    // The run is over. bTouched: it reached the file operations, so the journal is
    // this run's even when no move happened. 0, or the errno value of a journal that
    // could not be made.
    int Finish(bool bTouched);
    // Why the last call that failed did ("Cannot write journal '...': ...").
    const std::string& LastError() const { return m_strError; }

private:
    int StartFresh();
    int Report(int nError);
    int WriteLines(const CUndoEntry* pEntries, size_t nCount);

    std::string m_strPath;
    std::string m_strError;
    std::string m_strName;   // the last part of the path, made in m_nFolderFd
    int m_nFd = -1;          // the journal found by Open, or the one made at the start
    int m_nFolderFd = -1;    // where a new journal is made
    bool m_bOpen = false;    // checked, not yet started
    bool m_bCreated = false; // its name is new: the folder is synced with the first line
    bool m_bSynced = false;
    int m_nStartError = 0; // why it could not be started: each later move is refused for it
    std::vector<long long> m_vecLineStarts;
    long long m_nEnd = 0;
};

// The first line of every journal written since journals have one. A file of journal
// lines without it (the earlier format) is still read and still taken by --journal.
inline constexpr std::string_view kJournalHeader = "# moxtane journal\n";

// Journals larger than this are refused: no run writes one, and reading it whole must stay cheap.
constexpr long long kMaxJournalBytes = 256LL << 20;

// Reverses the moves of a journal file, last first (ReverseMoves), cutting each line off
// the file once its move is back, so an undo cut short can be run again and does the
// rest. Lines that could not be moved back stay, and so does every line before them.
// False with strError when the journal is refused (nothing is then moved): no regular
// file, too large, a line that is no journal line, or a file another user owns or others
// may write to (it could name any file to move). A last line cut short (a crash while it
// was written: no newline at its end, or not a journal line) is left out, and pStrTorn
// gets a message naming it.
bool UndoJournalFile(const std::string& strPath, IRenameHost* pHost, CUndoResult& result,
                     std::string& strError, std::string* pStrTorn = nullptr);
