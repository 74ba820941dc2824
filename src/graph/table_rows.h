// The rows of the correction table and the changes made through it: one 33-character text
// per pair, kept in step with the pairs when one is inserted or deleted.
#pragma once

#include <string>
#include <vector>

#include "core/app_state.h"

namespace veltrix {

inline constexpr int TableRowWidth = 33;

// The closing entry after the last pair.
std::string tableBackEntry();

// Pair number, x and y as the table shows them: the x decimals are 5 for a titration
// degree, otherwise 3; y always has 3.
std::string tableRowText(const DataSet& set, int pair);

// Entries 1..pairCount are the pairs' rows, pairCount + 1 the closing entry; 0 unused.
struct CorrectionRows {
    std::vector<std::string> rows = std::vector<std::string>(MaxPairs + 2);
};

void buildTableRow(const DataSet& set, CorrectionRows& table, int pair);
// Puts the closing entry after the last pair.
void closeTableRows(const DataSet& set, CorrectionRows& table);

// Makes room for a pair (0, 0) at position p, moving p.. one up. False, and nothing
// changed, when the data set is full.
bool insertPairAt(DataSet& set, CorrectionRows& table, int p);
// Removes pair p, moving the pairs after it one down.
void deletePairAt(DataSet& set, CorrectionRows& table, int p);

}  // namespace veltrix
