// The key readers with their mouse gestures, and the two sounds.
#include "ui/keys.h"

#include "machine/keyboard.h"
#include "ui/sounds.h"
#include "ui_fixture.h"

namespace veltrix {
namespace {

using KeysTest = UiFixture;

TEST_F(KeysTest, WaitKeySplitsExtendedKeys) {
    script("\"a\" F1 Enter");
    // Starting from true makes the first check prove that waitKey clears the flag for an ordinary
    // key.
    bool extended = true;
    EXPECT_EQ(waitKey(ui, extended), "a");
    EXPECT_FALSE(extended);
    // An extended key comes back as its scan code alone, so the flag is what tells it from a
    // character.
    EXPECT_EQ(waitKey(ui, extended), std::string(1, static_cast<char>(scan::F1)));
    EXPECT_TRUE(extended);
    EXPECT_EQ(waitKey(ui, extended), "\r");
    EXPECT_FALSE(extended);
}

TEST_F(KeysTest, LeftClickAnswersEnterOnce) {
    script("Click:12,40");
    EXPECT_EQ(waitKey(ui), "\r");
    // The release of the same click is no second key.
    EXPECT_THROW(waitKey(ui), ScriptEnded);
}

TEST_F(KeysTest, RightClickAloneIsNoKey) {
    script("RClick:12,40");
    EXPECT_THROW(waitKey(ui), ScriptEnded);
}

TEST_F(KeysTest, RightThenLeftClickAnswersEsc) {
    script("RClick:12,40 Click:12,40 \"x\"");
    EXPECT_EQ(waitKey(ui), "\x1b");
    EXPECT_EQ(waitKey(ui), "x");
}

TEST_F(KeysTest, LeftHeldAfterTheEscGestureTurnsItIntoEnter) {
    // A right then left click would answer Esc, but here the left button is still down after the
    // wait, which changes the answer to Enter.
    script("RClick:12,40 Press:12,40 Wait:30 Release:12,40");
    EXPECT_EQ(waitKey(ui), "\r");
}

TEST_F(KeysTest, RightThenLateLeftIsAnOrdinaryClick) {
    // The wait outlasts the gesture, so the right click is dropped and the left one counts alone.
    script("RClick:12,40 Wait:12 Click:12,40");
    EXPECT_EQ(waitKey(ui), "\r");
}

TEST_F(KeysTest, ReadKeyNeitherWaitsNorSeesTheMouse) {
    bool extended = false;
    EXPECT_EQ(readKey(ui, extended), "");
    script("Click:3,3 \"q\" Del \"w\"");
    std::string key;
    // readKey returns an empty string while no key is ready, so it has to be polled; the bound
    // keeps a lost key from looping forever.
    for (int poll = 0; poll < 20 && key.empty(); ++poll) {
        key = readKey(ui, extended);
    }
    EXPECT_EQ(key, "q");
    EXPECT_FALSE(extended);
    do {
        key = readKey(ui, extended);
    } while (key.empty());
    EXPECT_EQ(key, std::string(1, static_cast<char>(scan::Del)));
    EXPECT_TRUE(extended);
    do {
        key = readKey(ui, extended);
    } while (key.empty());
    EXPECT_EQ(key, "w");
    // The true is left over from Del, so a caller of readKey must reset the flag itself.
    EXPECT_TRUE(extended) << "an ordinary key leaves the flag alone";
}

TEST_F(KeysTest, ClickBeepOnlyWhenSwitchedOnErrorBuzzAlways) {
    // With beepOn at 0 the click logs nothing, so entry 0 is the buzz and entry 1 the later click.
    app.beepOn = 0;
    clickBeep(ui);
    errorBuzz(ui);
    app.beepOn = 1;
    clickBeep(ui);
    const auto& log = machine.soundLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].frequencyHz, 60);
    EXPECT_EQ(log[0].ticks, 8);
    EXPECT_EQ(log[1].frequencyHz, 880);
    EXPECT_EQ(log[1].ticks, 1);
}

}  // namespace
}  // namespace veltrix
