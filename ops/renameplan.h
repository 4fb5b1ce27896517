#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

struct CRenameJob;

// What a row of the preview will come to. Precedence: invalid, conflict, exists, then
// same or new.
enum class ETargetStatus
{
    Same,     // the new name is the name: nothing happens
    New,      // moved (or copied) to a free name
    Invalid,  // the target's file system cannot hold the new name
    Conflict, // another job of the run gets the same target
    Exists,   // the target exists and is not an entry of the run: fails without Overwrite,
              // replaced with it
};

const char* TargetStatusName(ETargetStatus nStatus); // "same", "new", ...

enum class EStepKind
{
    Move,          // the job's own move (or copy) to its target
    ToTemporary,   // first half of a cycle: the job moves to a temporary name in its folder
    FromTemporary, // second half: from that temporary name to the job's target
};

struct CPlanStep
{
    size_t m_nJob = 0;
    EStepKind m_nKind = EStepKind::Move;
};

// Two or more jobs whose targets are one path.
struct CTargetClash
{
    std::string m_strTarget;
    std::vector<size_t> m_vecJobs; // in list order
};

// The order of a run, made from the whole work list before the first file operation.
// Targets are unique (or the run is refused); a job whose target another job of the run
// moves away from comes after that job; a cycle goes through a temporary name. The order
// differs from list order only where a chain needs it.
struct CRenamePlan
{
    std::vector<CPlanStep> m_vecSteps;
    std::vector<CTargetClash> m_vecClashes; // in the order of their first job
    std::vector<bool> m_vecConflict;        // per job: its target is one of a clash
    // Per job: the target is no entry of the run (no job's current path), so Overwrite
    // may replace what is there.
    std::vector<bool> m_vecTargetOutside;
    // Every job's target as the work list names it: never taken by a temporary.
    std::unordered_set<std::string> m_setTargets;
};

using CaseFoldingFn = std::function<bool(const std::string& strFolder)>;

// strTargetFolder: the New Location with its trailing "/" (copies), or empty for renames
// in place. isCaseFolding(folder) tells whether a folder compares names without regard
// to case; each folder is asked once. The plan itself touches nothing on disk.
CRenamePlan MakeRenamePlan(const std::vector<CRenameJob>& vecJobs,
                           const std::string& strTargetFolder, const CaseFoldingFn& isCaseFolding);

// "Two or more entries would get the same name ..." naming the first few clashes.
std::string DescribeClashes(const CRenamePlan& plan, const std::vector<CRenameJob>& vecJobs);
