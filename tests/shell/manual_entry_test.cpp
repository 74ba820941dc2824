// Manual entry: labels first, the overwrite guard, x and y fields with Down and Up, the
// refused negative x, Esc at each step and the stop after 299 pairs.
#include "shell/manual_entry.h"

#include "core/cp437.h"
#include "core/text_helpers.h"
#include "ui/ui_fixture.h"

namespace veltrix {
namespace {

class ManualEntryTest : public UiFixture {
  protected:
    ManualEntryTest() {
        app.mousePresent = 0;
        app.colourTable[1] = 3;
        set().labels[XName] = padLabel("Volumen");
        set().labels[YName] = padLabel("pH-Wert");
    }
    DataSet& set() { return app.active(); }
    // Confirms the label form as it stands, then types the keys.
    void run(const std::string& keys) {
        script("\"j\" " + keys);
        manualEntry(ui);
    }
    std::vector<float> xs() {
        return {set().xValues.begin() + 1, set().xValues.begin() + 1 + set().pairCount};
    }
    std::vector<float> ys() {
        return {set().yValues.begin() + 1, set().yValues.begin() + 1 + set().pairCount};
    }
    int buzzes() const {
        int n = 0;
        for (const SoundRecord& s : machine.soundLog()) {
            n += s.frequencyHz == 60 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ManualEntryTest, ThreePairsThenEsc) {
    run("\"1\" Enter \"7\" Enter \"2.5\" Enter \"-3.5\" Enter \"1 0\" Enter \"1e1\" Enter Esc");
    EXPECT_EQ(xs(), (std::vector<float>{1, 2.5f, 10}));
    EXPECT_EQ(ys(), (std::vector<float>{7, -3.5f, 10}));
    EXPECT_EQ(text(9, 8, 12), text(10, 8, 12));  // the window is gone
}

TEST_F(ManualEntryTest, WindowAndCaptions) {
    script("\"j\" \"1\" Enter \"2\" Enter \"3\" Enter");
    EXPECT_THROW(manualEntry(ui), ScriptEnded);
    EXPECT_EQ(text(5, 9, 32), "  Datenpaare per Hand eingeben  ");
    EXPECT_EQ(text(6, 5, 42), "╟────────────────────────────────────────╢"_cp);
    EXPECT_EQ(text(9, 8, 24), "Volumen      ( 2 ) =    ");
    EXPECT_EQ(text(9, 32, 12), "3           ");
    EXPECT_EQ(text(11, 8, 24), "pH-Wert      ( 2 ) =    ");
    EXPECT_EQ(attr(9, 8), 16 * 3);
}

TEST_F(ManualEntryTest, NegativeXIsRefusedAndZeroAccepted) {
    run("\"-1\" Enter \"0\" Enter \"5\" Enter Esc");
    EXPECT_EQ(buzzes(), 1);
    EXPECT_EQ(xs(), (std::vector<float>{0}));
    EXPECT_EQ(ys(), (std::vector<float>{5}));
}

TEST_F(ManualEntryTest, DownKeepsXAndUpOffersItAgain) {
    // Pair 1 typed, pair 2: Down from the empty x field to y, then Up back to x.
    set().pairCount = 0;
    set().xValues[2] = 4;
    set().yValues[2] = 40;
    run("\"1\" Enter \"10\" Enter Down Alt+C \"44\" Enter Esc");
    EXPECT_EQ(xs(), (std::vector<float>{1, 4}));
    EXPECT_EQ(ys(), (std::vector<float>{10, 44}));

    // Pairs exist now: a key past the overwrite guard first.
    run("Enter \"1\" Enter Up Enter \"11\" Enter Esc");
    EXPECT_EQ(xs(), (std::vector<float>{1}));
    EXPECT_EQ(ys(), (std::vector<float>{11}));
}

TEST_F(ManualEntryTest, EscInTheYFieldDoesNotCountThePair) {
    run("\"1\" Enter \"10\" Enter \"2\" Enter Esc");
    EXPECT_EQ(set().pairCount, 1);
    EXPECT_EQ(set().xValues[2], 2);  // stays beyond the count
}

TEST_F(ManualEntryTest, EscInTheLabelFormOrTheGuardKeepsThePairs) {
    set().pairCount = 2;
    set().xValues[1] = 9;
    script("Esc");
    manualEntry(ui);
    EXPECT_EQ(set().pairCount, 2);

    // The guard: labels typed before it stay.
    script("\"n\" Alt+C \"Neu\" Enter Esc");
    manualEntry(ui);
    EXPECT_EQ(set().pairCount, 2);
    EXPECT_EQ(set().labels[Title], padLabel("Neu"));
    script("\"j\" Esc");
    manualEntry(ui);
    EXPECT_EQ(set().pairCount, 2);
    EXPECT_EQ(set().xValues[1], 9);

    // Past the guard the old pairs are gone, even with Esc in the first field.
    run("Enter Esc");
    EXPECT_EQ(set().pairCount, 0);
}

TEST_F(ManualEntryTest, StopsAfter299Pairs) {
    std::string keys;
    for (int i = 1; i <= 299; ++i) {
        keys += "\"" + std::to_string(i) + "\" Enter \"1\" Enter ";
    }
    run(keys);
    EXPECT_EQ(set().pairCount, 299);
    EXPECT_EQ(set().xValues[299], 299);
}

}  // namespace
}  // namespace veltrix
