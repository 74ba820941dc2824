// Table row texts and the insert and delete rules that keep rows and pairs in step.
#include "graph/table_rows.h"

#include "table_test_world.h"

namespace veltrix {
namespace {

using testing::setCountedPairs;
using testing::setPairs;

TEST(TableRows, RowTextColumnsAndDecimals) {
    DataSet set;
    set.labels[XName] = padLabel("Volumen");
    setPairs(set, {{12.5f, -3.25f}, {0, 0}});
    EXPECT_EQ(tableRowText(set, 1), "     1  │    12.500  │    -3.250 "_cp);
    // The row is a code page 437 string with one byte per screen cell, so size() is the width on
    // screen. The closing entry must be just as wide to fill the same list.
    EXPECT_EQ(tableRowText(set, 1).size(), 33u);
    // This x name switches the x column from three to five decimals; the field keeps its width, so
    // the separators do not move.
    set.labels[XName] = padLabel("Titrationsg.");
    EXPECT_EQ(tableRowText(set, 1), "     1  │  12.50000  │    -3.250 "_cp);
    EXPECT_EQ(tableBackEntry().size(), 33u);
}

class TableChanges : public ::testing::Test {
  protected:
    TableChanges() {
        setCountedPairs(set, 5);
        // Rows are built for pairs 1 to 5 first; closeTableRows then adds the closing entry behind
        // them, in slot 6.
        for (int i = 1; i <= 5; ++i) {
            buildTableRow(set, table, i);
        }
        closeTableRows(set, table);
    }
    // Every row must match a freshly built one and the closing entry follow the last.
    void expectRowsInStep() {
        for (int i = 1; i <= set.pairCount; ++i) {
            EXPECT_EQ(table.rows[static_cast<std::size_t>(i)], tableRowText(set, i)) << i;
        }
        EXPECT_EQ(table.rows[static_cast<std::size_t>(set.pairCount) + 1], tableBackEntry());
    }
    std::vector<float> xs() const {
        // Slot 0 is unused, so the values start one past begin().
        return {set.xValues.begin() + 1, set.xValues.begin() + 1 + set.pairCount};
    }
    DataSet set;
    CorrectionRows table;
};

TEST_F(TableChanges, InsertBeforeFirstAfterLastAndInTheMiddle) {
    ASSERT_TRUE(insertPairAt(set, table, 1));
    EXPECT_EQ(xs(), (std::vector<float>{0, 1, 2, 3, 4, 5}));
    // The new pair holds zeros, and the old first pair moves to slot 2 with its y of 10, so x and
    // y are shifted together.
    EXPECT_EQ(set.yValues[1], 0);
    EXPECT_EQ(set.yValues[2], 10);
    expectRowsInStep();
    // With 6 pairs, 7 is the highest valid position: nothing is shifted and the closing entry
    // moves on by one.
    ASSERT_TRUE(insertPairAt(set, table, 7));  // after the last pair: appended
    EXPECT_EQ(xs(), (std::vector<float>{0, 1, 2, 3, 4, 5, 0}));
    expectRowsInStep();
    ASSERT_TRUE(insertPairAt(set, table, 4));
    EXPECT_EQ(xs(), (std::vector<float>{0, 1, 2, 0, 3, 4, 5, 0}));
    expectRowsInStep();
}

TEST_F(TableChanges, InsertIntoAFullDataSetIsRefused) {
    setCountedPairs(set, MaxPairs);
    EXPECT_FALSE(insertPairAt(set, table, 1));
    EXPECT_EQ(set.pairCount, MaxPairs);
    EXPECT_EQ(set.xValues[1], 1);
    // The last slot still holds its own number, so the refusal came before any value was shifted
    // or lost.
    EXPECT_EQ(set.xValues[MaxPairs], MaxPairs);
}

TEST_F(TableChanges, DeleteFirstMiddleAndLast) {
    // Deleting the last pair shifts nothing but must still pull the closing entry up from slot 6
    // to slot 5.
    deletePairAt(set, table, 5);
    EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3, 4}));
    expectRowsInStep();
    deletePairAt(set, table, 1);
    EXPECT_EQ(xs(), (std::vector<float>{2, 3, 4}));
    EXPECT_EQ(set.yValues[1], 20);
    expectRowsInStep();
    // Position 2 counts in the list as it is now, 2, 3, 4, so it is the value 3 that goes.
    deletePairAt(set, table, 2);
    EXPECT_EQ(xs(), (std::vector<float>{2, 4}));
    expectRowsInStep();
}

}  // namespace
}  // namespace veltrix
