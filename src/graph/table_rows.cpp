#include "graph/table_rows.h"

#include "core/cp437.h"
#include "ui/format_value.h"

namespace veltrix {

namespace {

constexpr std::size_t NumberPart = 6;

std::string pairNumberPart(int pair) {
    return formatValue(static_cast<float>(pair), 0).substr(FormattedValueWidth - NumberPart);
}

// A row moved to another pair keeps that pair's number.
std::string renumbered(const std::string& row, int pair) {
    return pairNumberPart(pair) + (row.size() > NumberPart ? row.substr(NumberPart) : "");
}

}  // namespace

std::string tableBackEntry() {
    return std::string("       -  -  Zurück  -  -        "_cp);
}

std::string tableRowText(const DataSet& set, int pair) {
    const auto i = static_cast<std::size_t>(pair);
    const int xDecimals = set.labels[XName] == "Titrationsg." ? 5 : 3;
    const std::string bar(" │  "_cp);
    return pairNumberPart(pair) + " " + bar + formatValue(set.xValues[i], xDecimals) + " " + bar +
           formatValue(set.yValues[i], 3) + " ";
}

void buildTableRow(const DataSet& set, CorrectionRows& table, int pair) {
    table.rows[static_cast<std::size_t>(pair)] = tableRowText(set, pair);
}

void closeTableRows(const DataSet& set, CorrectionRows& table) {
    table.rows[static_cast<std::size_t>(set.pairCount) + 1] = tableBackEntry();
}

bool insertPairAt(DataSet& set, CorrectionRows& table, int p) {
    if (set.pairCount >= MaxPairs) {
        return false;
    }
    ++set.pairCount;
    for (int s = set.pairCount; s > p; --s) {
        const auto u = static_cast<std::size_t>(s);
        set.xValues[u] = set.xValues[u - 1];
        set.yValues[u] = set.yValues[u - 1];
        table.rows[u] = renumbered(table.rows[u - 1], s);
    }
    const auto at = static_cast<std::size_t>(p);
    set.xValues[at] = 0;
    set.yValues[at] = 0;
    buildTableRow(set, table, p);
    closeTableRows(set, table);
    return true;
}

void deletePairAt(DataSet& set, CorrectionRows& table, int p) {
    for (int u = p; u < set.pairCount; ++u) {
        const auto i = static_cast<std::size_t>(u);
        set.xValues[i] = set.xValues[i + 1];
        set.yValues[i] = set.yValues[i + 1];
        table.rows[i] = renumbered(table.rows[i + 1], u);
    }
    --set.pairCount;
    closeTableRows(set, table);
}

}  // namespace veltrix
