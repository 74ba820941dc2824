#include "eval/term_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "core/text_chars.h"
#include "eval/term_input.h"
#include "graph/graph_fixture.h"
#include "graph/graph_text_reader.h"
#include "machine/graphics_adapter.h"

namespace veltrix {
namespace {

using Kind = TermConversionOutcome::Kind;
using testing::GraphWorld;

void setBase(AppState& app, const std::vector<float>& ys) {
    DataSet& bd = app.sets[1];
    bd.pairCount = static_cast<std::int16_t>(ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i) {
        bd.xValues[i + 1] = static_cast<float>(i + 1);
        bd.yValues[i + 1] = ys[i];
    }
}

std::vector<float> yOfAD(const AppState& app) {
    const DataSet& ad = app.sets[2];
    return {ad.yValues.begin() + 1, ad.yValues.begin() + 1 + ad.pairCount};
}

TEST(ConvertValuesByTerm, EveryPairThroughTheTerm) {
    struct Case {
        const char* term;
        std::vector<float> base;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"yb*2", {1, 2, 3}, {2, 4, 6}},
        {"yb*1e3", {0.5f, 2}, {500, 2000}},
        {"yb*yb-yb", {-2, 3}, {6, 6}},
        {"5-yb^2", {-3}, {-4}},
        {"exp(yb)", {0, 1}, {1, std::exp(1.0f)}},
        {"0.00323*(-log(yb/100))^1.25",
         {50},
         {static_cast<float>(0.00323 * std::pow(-std::log10(0.5), 1.25))}},
    };
    for (const Case& c : cases) {
        AppState app;
        setBase(app, c.base);
        EXPECT_EQ(convertValuesByTerm(app, c.term, TermDirection::Y).kind, Kind::Converted);
        const std::vector<float> got = yOfAD(app);
        ASSERT_EQ(got.size(), c.expected.size()) << c.term;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.expected[i], 1e-6f * std::fabs(c.expected[i])) << c.term;
        }
    }
}

TEST(ConvertValuesByTerm, XDirectionLeavesY) {
    AppState app;
    setBase(app, {7, 8});
    app.sets[2].yValues[1] = 9.0f;
    EXPECT_EQ(convertValuesByTerm(app, "xb+10", TermDirection::X).kind, Kind::Converted);
    EXPECT_EQ(app.sets[2].xValues[1], 11.0f);
    EXPECT_EQ(app.sets[2].xValues[2], 12.0f);
    EXPECT_EQ(app.sets[2].yValues[1], 9.0f);
}

TEST(ConvertValuesByTerm, NoVariableChangesNothing) {
    for (const char* term : {"2*xb", "YB*2", ""}) {
        AppState app;
        setBase(app, {1, 2});
        app.sets[2].pairCount = 1;
        app.sets[2].yValues[1] = 5.0f;
        EXPECT_EQ(convertValuesByTerm(app, term, TermDirection::Y).kind, Kind::NoVariable);
        EXPECT_EQ(app.sets[2].pairCount, 1);
        EXPECT_EQ(app.sets[2].yValues[1], 5.0f);
    }
}

TEST(ConvertValuesByTerm, FailingPairGetsZeroAndTheRestStays) {
    const std::string junk = "yb" + std::string(298, '(');
    struct Case {
        std::string term;
        std::vector<float> base;
        int failedPair;
    };
    const Case cases[] = {
        {"LN(yb)", {1, 0, 4, 5}, 2},
        {"(yb+1", {1, 2, 3, 4}, 1},
        {"yb*COSH(1)", {1, 2, 3, 4}, 1},
        {junk, {1, 2, 3, 4}, 1},
        {"yb^yb^yb^yb", {1, 2, 30, 4}, 3},
        {"yb*1E300", {0, 1, 2, 3}, 2},  // beyond the 32-bit range
        {"1/(yb-3)", {1, 2, 3, 4}, 3},
    };
    for (const Case& c : cases) {
        AppState app;
        setBase(app, c.base);
        for (int i = 1; i <= 4; ++i) {
            app.sets[2].yValues[i] = -7.0f;
        }
        const TermConversionOutcome outcome = convertValuesByTerm(app, c.term, TermDirection::Y);
        EXPECT_EQ(outcome.kind, Kind::Failed) << c.term;
        EXPECT_EQ(outcome.failedPair, c.failedPair) << c.term;
        EXPECT_EQ(app.sets[2].pairCount, 4) << c.term;
        EXPECT_EQ(app.sets[2].yValues[c.failedPair], 0.0f) << c.term;
        for (int i = c.failedPair + 1; i <= 4; ++i) {
            EXPECT_EQ(app.sets[2].yValues[i], -7.0f) << c.term;
        }
        if (c.term == "LN(yb)") {
            EXPECT_EQ(app.sets[2].yValues[1], 0.0f);  // ln 1, converted before the failure
        }
    }
}

// The dialog's screen: the 320 x 200 mode the conversion runs on.
struct DialogWorld : GraphWorld {
    DialogWorld() { machine.setScreenMode(ScreenMode::Cga320x200); }
    std::string text(int row, int column, int count) {
        return cp437ToUtf8(
            testing::readGraphText(machine.graphics(), (column - 1) * 8, (row - 1) * 8, count));
    }
    void keys(std::string_view cp437) { backend.addKeys(cp437); }
    void key(int scanCode) { testing::addExtendedKey(backend, scanCode); }
};

TEST(TermInput, EditingKeys) {
    using namespace scan;
    struct Case {
        const char* name;
        std::string offered;
        std::function<void(DialogWorld&)> typing;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"first key replaces", "LN(yb)", [](DialogWorld& w) { w.keys("yb*2\r"); }, "yb*2"},
        {"Enter keeps the offer", "LN(yb)", [](DialogWorld& w) { w.keys("\r"); }, "LN(yb)"},
        {"an arrow first keeps it", "yv*2",
         [](DialogWorld& w) {
             w.key(Right);
             w.keys("b\r");
         },
         "yb*2"},
        {"insert and delete", "yb2",
         [](DialogWorld& w) {
             w.key(End);
             w.key(Left);
             w.key(Ins);
             w.keys("*");
             w.key(Home);
             w.key(Del);
             w.keys("y\r");
         },
         "yb*2"},
        {"backspace", "yb*22",
         [](DialogWorld& w) {
             w.key(End);
             w.keys("\b\r");
         },
         "yb*2"},
        {"words", "LOG(yb)+LN(yb)",
         [](DialogWorld& w) {
             w.key(CtrlRight);
             w.key(CtrlRight);
             w.keys("\x14");  // Ctrl+T: the word LN goes
             w.key(Ins);
             w.keys("EXP");
             w.key(CtrlLeft);
             w.keys("2*\r");
         },
         "LOG(yb)+2*EXP(yb)"},
        {"Ctrl+Y clears", "LN(yb)",
         [](DialogWorld& w) {
             w.key(Right);
             w.keys("\x19yb\r");
         },
         "yb"},
    };
    for (const Case& c : cases) {
        DialogWorld w;
        std::string text = c.offered;
        c.typing(w);
        const TermInputField field{23, 5, 35, textChars, nullptr};
        EXPECT_TRUE(inputOnGraphics(w.ui, text, field)) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(ConvertByTerm, ConvertsAndOffersTheTermAgain) {
    DialogWorld w;
    setBase(w.app, {1, 2, 3});
    w.keys("yb*2\r");
    EXPECT_TRUE(convertByTerm(w.ui, TermDirection::Y, false));
    EXPECT_EQ(yOfAD(w.app), (std::vector<float>{2, 4, 6}));
    EXPECT_EQ(w.app.lastTerm, "yb*2");
    EXPECT_EQ(w.text(23, 1, 6), "│yb*2 ");
    EXPECT_TRUE(w.machine.soundLog().empty());

    // Esc converts nothing and keeps the term for next time.
    w.keys("LN(yb)\x1b");
    EXPECT_FALSE(convertByTerm(w.ui, TermDirection::Y, false));
    EXPECT_EQ(w.app.lastTerm, "yb*2");
    EXPECT_EQ(yOfAD(w.app), (std::vector<float>{2, 4, 6}));
}

TEST(ConvertByTerm, FailureMessagesWithTheErrorTune) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"2*xb\r ", "Fehler-Kein yb in der Formel"},
        {"LN(yb)\r ", "Fehler in der Formel bzw. Überlauf"},
    };
    for (const Case& c : cases) {
        DialogWorld w;
        setBase(w.app, {1, 0, 3});
        w.keys(c.typed);
        EXPECT_TRUE(convertByTerm(w.ui, TermDirection::Y, false));
        EXPECT_EQ(w.text(24, 3, static_cast<int>(utf8ToCp437(c.message).size())), c.message);
        const auto& sounds = w.machine.soundLog();
        ASSERT_EQ(sounds.size(), 4u);
        EXPECT_EQ(sounds[0].frequencyHz, 330);
        EXPECT_EQ(sounds[1].frequencyHz, 262);
        EXPECT_EQ(sounds[0].ticks, 2);
    }
}

TEST(ConvertByTerm, F5ShowsTheFormulaHelpForXOnly) {
    for (const bool help : {true, false}) {
        DialogWorld w;
        setBase(w.app, {1});
        w.machine.graphics().drawText(10, 4, "vorher");
        w.key(scan::F5);
        w.keys(" ");  // leaves the help, or is typed when there is none
        w.keys("\x1b");
        EXPECT_FALSE(convertByTerm(w.ui, TermDirection::X, help));
        EXPECT_EQ(w.text(10, 4, 6), "vorher");
        EXPECT_EQ(w.text(23, 1, 4), "│xa=");
    }
}

}  // namespace
}  // namespace veltrix
