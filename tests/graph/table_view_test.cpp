// The correction table: the list of rows, correcting, inserting and deleting pairs, and the
// guards for too few pairs.
#include "graph/table_view.h"

#include "graph/table_rows.h"
#include "table_test_world.h"

namespace veltrix {
namespace {

using testing::setCountedPairs;
using testing::TableWorld;

// Keys of the action list: its entries from the first one down.
const char* const Correct = "Enter";
// The number of Downs is the position in the action list: delete, insert before and insert after
// follow correct. A change in that order changes what the tests below do.
const char* const Delete = "Down Enter";
const char* const InsertBefore = "Down Down Enter";
const char* const InsertAfter = "Down Down Down Enter";

class TableViewTest : public TableWorld {
  protected:
    TableViewTest() { setCountedPairs(set(), 5); }
    // Runs the table with the keys, then leaves it with Esc in the pair list.
    void run(const std::string& keys) {
        // The Esc added at the end closes the table, so tableView returns normally. Tests that
        // look at the open table call script themselves and expect ScriptEnded.
        script(keys + " Esc");
        tableView(ui);
    }
    std::vector<float> xs() {
        return {set().xValues.begin() + 1, set().xValues.begin() + 1 + set().pairCount};
    }
    std::vector<float> ys() {
        return {set().yValues.begin() + 1, set().yValues.begin() + 1 + set().pairCount};
    }
    bool desktopFrom(int row) {
        for (int r = row; r <= 24; ++r) {
            // Row 24 serves as the sample of bare desktop, so this works only while the table
            // itself does not reach that row.
            if (text(r, 5, 30) != text(24, 5, 30)) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(TableViewTest, ListShowsHeaderRowsAndBack) {
    script("");
    // Running out of keys throws out of tableView before it closes its windows, which leaves the
    // table on screen to be read.
    EXPECT_THROW(tableView(ui), ScriptEnded);
    EXPECT_EQ(text(3, 5, 34), " Anzeigen / Korrigieren der Werte ");
    EXPECT_EQ(text(7, 3, 38), "╟─────────┬────────────┬─────────────╢"_cp);
    EXPECT_EQ(text(11, 5, 33), tableRowText(set(), 1));
    // The 2 matches the colour TableWorld enters for menu slot 3.
    EXPECT_EQ(attr(11, 5), 2);  // the current pair, on black
    EXPECT_EQ(text(15, 5, 33), tableRowText(set(), 5));
    EXPECT_EQ(text(16, 5, 33), tableBackEntry());
    // The progress box is gone again.
    EXPECT_EQ(text(11, 41, 10), text(11, 60, 10));
}

TEST_F(TableViewTest, ThirteenPairsScrollTheBackEntryIntoView) {
    setCountedPairs(set(), 13);
    script("End");
    EXPECT_THROW(tableView(ui), ScriptEnded);
    // The list shows 13 entries in rows 11 to 23. 13 pairs and the back entry make 14, so End
    // scrolls by one and pair 2 moves to the top.
    EXPECT_EQ(text(11, 5, 33), tableRowText(set(), 2));
    EXPECT_EQ(text(23, 5, 33), tableBackEntry());
}

TEST_F(TableViewTest, CorrectPairTwo) {
    // The first Enter opens the action list for pair 2. Alt+C empties the field before the new
    // value is typed, and -7e1 is read as -70.
    run(std::string("Down Enter ") + Correct + " Alt+C \"2.5\" Enter Alt+C \"-7e1\" Enter");
    EXPECT_EQ(xs(), (std::vector<float>{1, 2.5f, 3, 4, 5}));
    EXPECT_EQ(ys(), (std::vector<float>{10, -70, 30, 40, 50}));
    EXPECT_TRUE(desktopFrom(2));
}

TEST_F(TableViewTest, EscInTheFieldsKeepsWhatWasConfirmed) {
    // Esc in x changes nothing; Esc in y keeps the new x and shows it at once.
    script(std::string("Enter ") + Correct + " Alt+C \"9\" Esc Enter " + Correct +
           " Alt+C \"8\" Enter Alt+C \"1\" Esc");
    EXPECT_THROW(tableView(ui), ScriptEnded);
    // The 9 typed before Esc is dropped, while the 8 was confirmed with Enter and stays although y
    // was abandoned.
    EXPECT_EQ(xs(), (std::vector<float>{8, 2, 3, 4, 5}));
    EXPECT_EQ(ys(), (std::vector<float>{10, 20, 30, 40, 50}));
    EXPECT_EQ(text(11, 5, 33), tableRowText(set(), 1));
}

TEST_F(TableViewTest, NotANumberStoresItsLeadingNumber) {
    run(std::string("Enter ") + Correct + " Alt+C \"4-\" Enter Alt+C \"e\" Enter");
    // Input that is not a number is not refused: what can be read from its start counts, 4 from
    // "4-" and 0 from "e".
    EXPECT_EQ(set().xValues[1], 4);
    EXPECT_EQ(set().yValues[1], 0);
}

TEST_F(TableViewTest, InsertBeforeTheFirstStartsTheCorrectionWithZeros) {
    // After the insert the correction of the new pair opens by itself; the last two Enters confirm
    // its zeros for x and y.
    run(std::string("Enter ") + InsertBefore + " Enter Enter");
    EXPECT_EQ(xs(), (std::vector<float>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ys(), (std::vector<float>{0, 10, 20, 30, 40, 50}));
}

TEST_F(TableViewTest, InsertAfterTheLastAppends) {
    // End goes to the back entry and Up from there to the last pair, so the insert lands behind
    // pair 5.
    run(std::string("End Up Enter ") + InsertAfter + " Alt+C \"6\" Enter Alt+C \"60\" Enter");
    EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ys(), (std::vector<float>{10, 20, 30, 40, 50, 60}));
}

TEST_F(TableViewTest, EscAfterInsertKeepsThePairWithZeros) {
    // The pair is inserted before its fields are offered, so Esc there leaves it in place and does
    // not undo the insert.
    run(std::string("Down Enter ") + InsertBefore + " Esc");
    EXPECT_EQ(xs(), (std::vector<float>{1, 0, 2, 3, 4, 5}));
}

TEST_F(TableViewTest, InsertIntoAFullDataSetIsSilentlyRefused) {
    setCountedPairs(set(), MaxPairs);
    run(std::string("Enter ") + InsertBefore + " Esc");
    EXPECT_EQ(set().pairCount, MaxPairs);
    EXPECT_EQ(set().xValues[1], 1);
    // No buzz means no message either: the refusal shows only in the unchanged data.
    EXPECT_FALSE(buzzed());
}

TEST_F(TableViewTest, DeleteAnswers) {
    struct Case {
        const char* answer;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {"\"N\"", {1, 2, 3, 4, 5}}, {"\"n\"", {1, 2, 3, 4, 5}},
        {"Esc", {1, 2, 3, 4, 5}},   {"Enter", {1, 2, 3, 4, 5}},  // the answer offered is "n"
        {"\"J\"", {1, 2, 4, 5}},    {"\"j\"", {1, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        // The pairs are set anew for each answer, because J and j shorten the list. Pair 3 is the
        // one selected, so a deletion leaves 1, 2, 4, 5.
        setCountedPairs(set(), 5);
        run(std::string("Down Down Enter ") + Delete + " " + c.answer);
        EXPECT_EQ(xs(), c.xs) << c.answer;
    }
}

TEST_F(TableViewTest, DeletingTheLastPairShortensTheTable) {
    setCountedPairs(set(), 4);
    script(std::string("End Up Enter ") + Delete + " \"j\"");
    EXPECT_THROW(tableView(ui), ScriptEnded);
    EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3}));
    // Three pairs fill rows 11 to 13, so the back entry moves up from row 15 to row 14.
    EXPECT_EQ(text(14, 5, 33), tableBackEntry());
    EXPECT_TRUE(desktopFrom(17));  // the old frame and shadow are gone
}

TEST_F(TableViewTest, DeletingDownToTwoPairsEndsWithTheTooFewMessage) {
    setCountedPairs(set(), 3);
    script(std::string("Enter ") + Delete + " \"j\"");
    // Two pairs are too few for the table, so it closes by itself after the deletion and the
    // message waits for a key.
    EXPECT_THROW(tableView(ui), ScriptEnded);  // waiting on the message
    EXPECT_EQ(set().pairCount, 2);
    EXPECT_EQ(xs(), (std::vector<float>{2, 3}));
    EXPECT_NE(text(21, 1, 80).find(" Es sind zu wenig Daten im Speicher ! "), std::string::npos);
    EXPECT_TRUE(buzzed());
    EXPECT_EQ(ui.windows.windowDepth, 2);  // only the message box is open
}

TEST_F(TableViewTest, GuardsForNoAndTooFewPairs) {
    for (int n : {0, 1, 2}) {
        // The limit is three pairs: 1 and 2 give the same message, while 0 has its own wording.
        setCountedPairs(set(), n);
        script("");
        EXPECT_THROW(tableView(ui), ScriptEnded) << n;
        const char* message = n == 0 ? " Es sind keine Daten im Speicher ! "
                                     : " Es sind zu wenig Daten im Speicher ! ";
        EXPECT_NE(text(21, 1, 80).find(message), std::string::npos) << n;
        // The exception skips the closing of the message box, so the window depth is put back by
        // hand before the next round.
        ui.windows.windowDepth = 1;
    }
}

}  // namespace
}  // namespace veltrix
