// The field editor and the line input: editing keys, insert mode, exit codes, the
// confirming and cancelling exits, the character check, the mouse and F1.
#include "core/cp437.h"
#include "machine/keyboard.h"
#include "ui/field_editor.h"
#include "ui/line_input.h"
#include "ui_fixture.h"

namespace veltrix {
namespace {

constexpr int FieldRow = 10;
constexpr int FieldColumn = 20;
// The blank and just three capitals belong to the set; a test that types a digit or another
// capital must pass its own.
constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzXYZ ";

class LineInputTest : public UiFixture {
  protected:
    // The window colour is looked up through the current menu slot, so slot 1 with colour 2 is
    // what a finished field is expected to show.
    LineInputTest() {
        app.colourTable[1] = 2;
        app.currentMenuSlot = 1;
    }

    // Runs one line input over the text and returns the result key.
    std::string input(std::string& value, int length, const std::string& keys,
                      std::string_view allowed = Letters, std::string_view exitKeys = "") {
        script(keys);
        // An empty result is a real answer (confirmed without Enter), so the start value has to be
        // something else to show that inputLine set it. If the keys run out before the field ends,
        // ScriptEnded passes through to the test.
        std::string result = "unset";
        inputLine(ui, value, FieldColumn, FieldRow, length, allowed, exitKeys, result);
        return result;
    }

    // Looks for the sound that errorBuzz makes, 60 Hz for 8 ticks. The log is not cleared here, so
    // one buzz keeps this true for the rest of the test.
    bool buzzed() const {
        for (const auto& s : machine.soundLog()) {
            if (s.frequencyHz == 60 && s.ticks == 8) {
                return true;
            }
        }
        return false;
    }
};

const std::string Enter = "\r";
const std::string Esc = "\x1b";

struct EditCase {
    const char* name;
    const char* start;
    int length;
    const char* keys;
    const char* text;  // the text afterwards
    // Enter and Esc come back as themselves and an exit key as its scan code character; the other
    // confirming exits, such as Tab or running off an edge, give an empty string.
    std::string result;
};

TEST_F(LineInputTest, EditingKeysAndConfirmingExits) {
    // Editing starts on the first cell and overwrites: "abc" with Right and X becomes "aXc". After
    // Ins a typed character pushes the rest to the right, so in a full field of 5 "abcde" becomes
    // "Xabcd" and the e is lost. End stops behind the text, or on the last cell when the text
    // fills the field; there a typed character also confirms, which turns "abc" into "abz".
    const EditCase cases[] = {
        {"end after the text, type, enter", "abc", 10, "End \"d\" Enter", "abcd", Enter},
        {"overwrite at the cursor", "abc", 5, "Right \"X\" Enter", "aXc", Enter},
        {"insert in a full field drops the last", "abcde", 5, "Ins \"X\" Enter", "Xabcd", Enter},
        {"typing into the last cell confirms", "abc", 3, "End \"z\"", "abz", ""},
        {"end of a blank field is its start", "", 4, "End \"q\" Enter", "q", Enter},
        {"home", "abc", 5, "End Home \"X\" Enter", "Xbc", Enter},
        {"del in the middle", "abcde", 5, "Right Del Enter", "acde", Enter},
        {"del at the last cell blanks it", "abcde", 5, "End Del Enter", "abcd", Enter},
        {"backspace in the middle", "abcde", 5, "Right Right Bksp Enter", "acde", Enter},
        {"backspace at the start confirms", "abc", 5, "\"x\" Home Bksp", "xbc", ""},
        {"left at the start confirms", "abc", 5, "\"x\" Left Left", "xbc", ""},
        {"right at the end confirms", "abc", 3, "\"x\" Right Right", "xbc", ""},
        {"tab confirms", "abc", 5, "\"x\" Tab", "xbc", ""},
        {"an extended key outside the exit keys confirms", "abc", 5, "\"x\" F2", "xbc", ""},
        {"alt+c clears, alt+r restores", "abc", 6, "Alt+C \"xy\" Alt+R Enter", "abc", Enter},
        {"alt+c then typing", "abc", 6, "Alt+C \"xy\" Enter", "xy", Enter},
        {"esc keeps the text", "abc", 5, "\"xyz\" Esc", "abc", Esc},
        {"up in the exit keys keeps the text", "abc", 5, "\"zz\" Up", "abc", "H"},
        {"down in the exit keys keeps the text", "abc", 5, "Down", "abc", "P"},
        {"one cell: typing confirms with enter", "n", 1, "\"j\"", "j", Enter},
        {"one cell: exit keys confirm too", "n", 1, "Up", "n", Enter},
        {"a longer caller's text is cut to the field", "abcdefgh", 4, "Enter", "abcd", Enter},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string value = c.start;
        // H and P are the scan code characters of Up and Down, which makes these two keys leave
        // without taking over the typed text. In a field of one cell Up confirms with Enter
        // instead.
        EXPECT_EQ(input(value, c.length, c.keys, Letters, "HP"), c.result);
        EXPECT_EQ(value, c.text);
        // Keys left over would mean that the field ended too early, and they would run into the
        // next case.
        EXPECT_TRUE(backend.scriptUsedUp());
    }
}

TEST_F(LineInputTest, RefusedTextBuzzesAndStartsOverWithTheCallersText) {
    std::string value = "5";
    // A letter among digits, then an emptied field: both refused; then a good number.
    EXPECT_EQ(input(value, 4, "\"a\" Enter Alt+C Enter Right \"7\" Enter", "0123456789"), Enter);
    EXPECT_TRUE(buzzed());
    // Right and 7 give "57" only because the field holds "5" again with the cursor on its first
    // cell; a leftover of either refused text would give something else.
    EXPECT_EQ(value, "57");
}

TEST_F(LineInputTest, FieldIsHighlightedWhileEditedAndTakesTheWindowColourAfter) {
    std::string value = "abc";
    // Running out of keys while the field is open leaves the screen as it stood during editing,
    // which is how the highlight and the cursor can be checked.
    EXPECT_THROW(input(value, 6, "Right"), ScriptEnded);
    EXPECT_EQ(text(FieldRow, FieldColumn, 6), "abc   ");
    EXPECT_EQ(attrOf(FieldRow, FieldColumn, FieldColumn + 5), 0x4F);
    EXPECT_TRUE(machine.screen().cursorVisible());
    EXPECT_EQ(machine.screen().cursorRow(), FieldRow);
    EXPECT_EQ(machine.screen().cursorColumn(), FieldColumn + 1);

    script("Enter");
    // The cursor is hidden first, so that putting it back differs from merely leaving it on.
    machine.screen().showCursor(false);
    std::string result;
    inputLine(ui, value, FieldColumn, FieldRow, 6, Letters, "", result);
    EXPECT_EQ(result, Enter);
    EXPECT_EQ(attrOf(FieldRow, FieldColumn, FieldColumn + 5), 2);
    EXPECT_FALSE(machine.screen().cursorVisible()) << "the cursor is put back as found";

    app.monochrome = 1;
    std::string other = "x";
    // With no keys at all the field is seen just as it opens; the blanks behind the one letter
    // carry the monochrome highlight too.
    EXPECT_THROW(input(other, 3, ""), ScriptEnded);
    EXPECT_EQ(attrOf(FieldRow, FieldColumn, FieldColumn + 2), 15);
}

TEST_F(LineInputTest, InsertModeShowsAsBlockCursorAndFollowsTheShapeFound) {
    std::string value = "abc";
    EXPECT_THROW(input(value, 5, "Ins"), ScriptEnded);
    EXPECT_EQ(machine.screen().cursorShape(), CursorShape::Block);

    // A block cursor found on entry means insert mode; the shape is put back afterwards.
    machine.screen().setCursorShape(CursorShape::Block);
    value = "abc";
    // No Ins is pressed: X is inserted before the a purely because of the block cursor set above.
    EXPECT_EQ(input(value, 5, "\"X\" Enter"), Enter);
    EXPECT_EQ(value, "Xabc");
    EXPECT_EQ(machine.screen().cursorShape(), CursorShape::Block);

    machine.screen().setCursorShape(CursorShape::Underline);
    value = "abc";
    EXPECT_EQ(input(value, 5, "Ins \"X\" Enter"), Enter);
    EXPECT_EQ(value, "Xabc");
    // Ins switched to the block during editing, yet the shape found on entry returns, so insert
    // mode does not carry over to the next field.
    EXPECT_EQ(machine.screen().cursorShape(), CursorShape::Underline);
}

TEST_F(LineInputTest, LeftClickInsideMovesTheCursorOutsideConfirms) {
    std::string value = "abcdef";
    // The script names row before column: column 23 is the fourth cell of a field that starts at
    // 20, so the X typed below replaces the d.
    EXPECT_THROW(input(value, 8, "Click:10,23"), ScriptEnded);
    EXPECT_EQ(machine.screen().cursorColumn(), 23);
    EXPECT_EQ(input(value, 8, "Click:10,23 \"X\" Enter"), Enter);
    EXPECT_EQ(value, "abcXef");
    // A click inside the field is used up by moving the cursor and is not passed on to the caller.
    EXPECT_EQ(app.mouseRow, 0);
    EXPECT_EQ(app.mouseCol, 0);

    EXPECT_EQ(input(value, 8, "\"q\" Click:5,7"), Enter);
    EXPECT_EQ(value, "qbcXef");
    // A click outside confirms the text and leaves its cell in the application state, so the
    // caller can still act on it.
    EXPECT_EQ(app.mouseRow, 5);
    EXPECT_EQ(app.mouseCol, 7);
}

TEST_F(LineInputTest, RightThenLeftClickCancelsALateLeftClickStartsOver) {
    std::string value = "abc";
    // The three typed letters are dropped, as with the Esc key.
    EXPECT_EQ(input(value, 5, "\"xyz\" RClick:5,5 Click:5,5"), Esc);
    EXPECT_EQ(value, "abc");

    // Too slow for the gesture: the field starts over with the caller's text.
    EXPECT_EQ(input(value, 5, "\"xyz\" RClick:5,5 Wait:10 Click:5,5 Enter"), Enter);
    EXPECT_EQ(value, "abc");
    EXPECT_EQ(machine.screen().rowText(FieldRow, FieldColumn, 5), "abc  ");
}

TEST_F(LineInputTest, HeldRightButtonIsOneGestureNotAConfirmation) {
    std::string value = "abc";
    InputEvent down;
    down.kind = InputKind::ButtonDown;
    // A position takes the column before the row, the reverse of the script's clicks; the two are
    // equal here, so the Click below falls on the same cell.
    down.position = {PointerPosition::Unit::Cell, 5, 5};
    down.button = 2;
    InputEvent up = down;
    up.kind = InputKind::ButtonUp;
    // The order of adding is the order of playing: the letters come first, then the held right
    // button, and the left click last to complete the gesture.
    script("\"xyz\"");
    backend.add(down);
    // Polls while the button is held each see the right button.
    for (int i = 0; i < 3; ++i) {
        // The moves carry no button themselves; the button stays down from the press until the
        // release is added below.
        backend.add(InputEvent{InputKind::PointerMove, "", down.position, 0});
    }
    backend.add(up);
    script("Click:5,5");
    std::string result;
    inputLine(ui, value, FieldColumn, FieldRow, 5, Letters, "", result);
    EXPECT_EQ(result, Esc);
    EXPECT_EQ(value, "abc");
}

TEST_F(LineInputTest, F1ShowsTheKeyHelpThenTheFieldShowsTheCallersTextAgain) {
    std::string value = "abc";
    EXPECT_THROW(input(value, 5, "\"zz\" F1"), ScriptEnded);
    EXPECT_EQ(text(4, 12, 20), " Bedeutung der Taste"_cp);

    // The exception left the help window standing, so the screen and the window stack are reset by
    // hand before the second run.
    machine.screen().clearRegion(1, 1, 25, 80, 0x07);
    ui.windows = WindowStack{};
    value = "abc";
    // Esc closes just the help, and Enter then confirms a field that has already dropped the typed
    // "zz".
    EXPECT_EQ(input(value, 5, "\"zz\" F1 Esc Enter"), Enter);
    EXPECT_EQ(value, "abc");
    EXPECT_EQ(text(4, 12, 10), std::string(10, ' ')) << "the help has closed";
}

// The editing core on its own: the exit codes and what it hands back.
struct ExitCase {
    const char* keys;
    // A character key gives its own code and an extended key its negated scan code, so F2 is -60
    // and cannot be mistaken for a character.
    int code;
    // Length of the text without the blanks at its end: "abc  " gives 3 and a cleared field 0.
    int trimmed;
    int cursor;  // column after the exit
};

TEST_F(LineInputTest, EditFieldExitCodes) {
    // In the case with x and y, the y lands in the fifth and last cell, which ends the field with
    // the code of that character, a length of 5 and the cursor at FieldColumn + 4.
    const ExitCase cases[] = {
        {"Enter", 13, 3, FieldColumn},
        {"Esc", 27, 3, FieldColumn},
        {"Ctrl+A", 1, 3, FieldColumn},
        {"Bksp", 8, 3, FieldColumn},
        {"F2", -60, 3, FieldColumn},
        {"PgDn", -81, 3, FieldColumn},
        {"Left", -75, 3, FieldColumn},
        {"End End \"x\" \"y\"", 'y', 5, FieldColumn + 4},
        {"End Right Right Right", -77, 3, FieldColumn + 4},
        {"Alt+C Enter", 13, 0, FieldColumn},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.keys);
        script(c.keys);
        std::string content = "abc  ";
        // The cursor goes in as 0, which lies left of the field; editing still begins on the first
        // cell, as the Enter case shows by returning FieldColumn.
        int trimmed = -1, code = 0, row = FieldRow, column = FieldColumn, cursor = 0;
        editField(ui, content, trimmed, code, 0x30, 0x4F, row, column, cursor);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(trimmed, c.trimmed);
        EXPECT_EQ(cursor, c.cursor);
        // The content keeps its full width with the blanks; the text length is handed back
        // separately.
        EXPECT_EQ(content.size(), 5u);
        // Row and column are passed in and out: an exit by key leaves them alone, while an exit by
        // click overwrites them with the clicked cell.
        EXPECT_EQ(row, FieldRow);
        EXPECT_EQ(column, FieldColumn);
    }
}

TEST_F(LineInputTest, EditFieldClickExitsGiveTheClickedCell) {
    // Button values and exit codes are paired by index: 1 is left, 2 right and 4 middle.
    const int buttons[] = {1, 2, 4};
    const int codes[] = {LeftClickOutside, RightClickExit, MiddleClickExit};
    for (int i = 0; i < 3; ++i) {
        InputEvent press;
        press.kind = InputKind::ButtonDown;
        press.position = {PointerPosition::Unit::Cell, 61, 3};
        press.button = buttons[i];
        backend.add(press);
        press.kind = InputKind::ButtonUp;
        backend.add(press);
        std::string content = "abc";
        int trimmed = 0, code = 0, row = FieldRow, column = FieldColumn, cursor = FieldColumn;
        editField(ui, content, trimmed, code, 0x30, 0x4F, row, column, cursor);
        drainInput();
        EXPECT_EQ(code, codes[i]);
        EXPECT_EQ(row, 3);
        EXPECT_EQ(column, 61);
        // 0x30 is the first of the two attributes passed in, so the field is no longer highlighted
        // after a click exit either.
        EXPECT_EQ(attrOf(FieldRow, FieldColumn, FieldColumn + 2), 0x30);
        // The field ends while the button is down; let it go before the next click.
        int x = 0, y = 0, down = 0;
        // Polling the mouse is what takes in the pending release, so the values it returns are
        // ignored.
        while (!backend.scriptUsedUp()) {
            machine.mouseState(x, y, down);
        }
    }
}

}  // namespace
}  // namespace veltrix

namespace veltrix {
namespace {

// Builds its own machine instead of using the fixture, since the backend has to be created without
// a mouse.
TEST(LineInputWithoutMouse, KeysAloneEditAndConfirm) {
    HeadlessBackend backend(false);
    MachineConfig config;
    for (auto& p : config.printers) {
        p = {PrinterDestination::Kind::Discard, {}};
    }
    Machine machine(backend, config);
    AppState app;
    initialiseAppState(app, CalendarDate{});
    Ui ui(app, machine);
    // The d goes behind "abc", Left steps back onto it, and Bksp removes the c before it, which
    // leaves "abd".
    for (auto& item : parseScript("End \"d\" Left Bksp Enter")) {
        backend.add(item);
    }
    std::string value = "abc";
    std::string result;
    inputLine(ui, value, 5, 5, 6, "abcd", "", result);
    EXPECT_EQ(value, "abd");
    EXPECT_EQ(result, "\r");
}

}  // namespace
}  // namespace veltrix
