#pragma once

#include "filelist/fileitem.h"

#include <span>
#include <string>

struct CCliOptions;

// Whether the options take the new names from a list, a CSV file or an editor.
bool HasNameSource(const CCliOptions& options);

// Stores those names into the rows (list order), whose new names hold the criteria's
// already: --edit starts the file from them. Empty on success, else why nothing was
// stored (the command then exits 2).
std::string LoadNames(const CCliOptions& options, std::span<CFileItem* const> rows);
