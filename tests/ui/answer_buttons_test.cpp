// The three answer buttons: keys, the key passed in, moving between buttons and clicks.
#include "ui/answer_buttons.h"

#include "core/cp437.h"
#include "ui_fixture.h"

namespace veltrix {
namespace {

constexpr int L = 30;
constexpr int R = 12;

class AnswerButtonsTest : public UiFixture {
  protected:
    AnswerButtonsTest() {
        app.colourTable[1] = 2;
        app.currentMenuSlot = 1;
        app.boxColour = 4;
    }

    std::string answer(const std::string& keys, std::string key = "") {
        script(keys);
        answerButtons(ui, L, R, key);
        return key;
    }

    // The button shown current (1..3), 0 when none or several.
    int currentButton() const {
        int found = 0;
        for (int b = 1; b <= 3; ++b) {
            if (attr(R, L + 8 * (b - 1)) == 16 * 4) {
                found = found == 0 ? b : -1;
            }
        }
        return found < 0 ? 0 : found;
    }
};

const std::string Esc = "\x1b";

TEST_F(AnswerButtonsTest, StripAndButtons) {
    EXPECT_THROW(answer(""), ScriptEnded);
    EXPECT_EQ(text(R - 1, L - 1, 25), "┬───────┬───────┬───────┬"_cp);
    EXPECT_EQ(text(R, L - 1, 25), "│ [ j ] │ [ n ] │ [Esc] │"_cp);
    EXPECT_EQ(text(R + 1, L - 1, 25), "╧═══════╧═══════╧═══════╧"_cp);
    EXPECT_EQ(currentButton(), 1);
    EXPECT_EQ(attrOf(R, L, L + 6), 16 * 4);
    EXPECT_EQ(attrOf(R, L + 8, L + 14), 2);
}

struct AnswerCase {
    const char* keys;
    const char* passedIn;
    std::string answer;
    int shown;  // the button current at the end
};

TEST_F(AnswerButtonsTest, KeysAnswer) {
    const AnswerCase cases[] = {
        {"", "n", "n", 2},
        {"", "j", "j", 1},
        {"Enter", "", "j", 1},
        {"\"j\"", "", "j", 1},
        {"Esc", "", Esc, 3},
        {"Right Enter", "", "n", 2},
        {"Right Right Enter", "", Esc, 3},
        {"Right Right Right Enter", "", "j", 1},
        {"Left Enter", "", Esc, 3},
        {"Left Left Enter", "", "n", 2},
        {"\"J\" \"N\" \"x\" \"n\"", "", "n", 2},
        {"Enter", "x", "j", 1},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(answer(c.keys, c.passedIn), c.answer);
        EXPECT_EQ(currentButton(), c.shown);
        EXPECT_TRUE(backend.scriptUsedUp());
    }
}

TEST_F(AnswerButtonsTest, Clicks) {
    EXPECT_EQ(answer("Click:12,37"), "j");
    EXPECT_EQ(answer("Click:12,38"), "n");
    EXPECT_EQ(currentButton(), 2);
    EXPECT_EQ(answer("Click:12,53"), Esc);
    EXPECT_EQ(answer("RClick:3,3 Click:3,3"), Esc);
    EXPECT_EQ(answer("Click:13,38 \"n\""), "n") << "off the button row a click does nothing";
}

}  // namespace
}  // namespace veltrix
