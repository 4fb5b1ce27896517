#pragma once

#include <QItemSelection>

#include <utility>
#include <vector>

// The selection's rows as blocks [first, last], in order, overlaps joined: the ranges of a
// selection may overlap (one per column span, or a row selected twice), and reading a
// range's ends goes through its persistent indexes, so they are read once per range.
std::vector<std::pair<int, int>> SelectedBlocks(const QItemSelection& selection);
