#pragma once

#include <string>
#include <vector>

// A file manager's selection on the command line: two or more arguments that each name
// an existing entry, while all of them joined with spaces name none (one path with
// spaces, unquoted, stays one path). Relative arguments are taken from strCwd. The
// entries as absolute paths, or empty when the arguments are no such selection.
std::vector<std::string> EntryArguments(const std::vector<std::string>& vecArgs,
                                        const std::string& strCwd);
