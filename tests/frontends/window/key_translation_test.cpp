#include "frontends/window/key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/keyboard.h"
#include "scripted_window.h"

namespace veltrix::window {
namespace {

// What the program gets, one item per event: "key N" for a character, "ext N" for an
// extended key's scan code, "AltDown", "AltUp".
std::vector<std::string> described(const std::deque<InputEvent>& events) {
    std::vector<std::string> out;
    for (const InputEvent& e : events) {
        if (e.kind == InputKind::AltDown) {
            out.push_back("AltDown");
        } else if (e.kind == InputKind::AltUp) {
            out.push_back("AltUp");
        } else if (e.key.size() == 2 && e.key[0] == '\0') {
            out.push_back("ext " + std::to_string(static_cast<unsigned char>(e.key[1])));
        } else {
            out.push_back("key " + std::to_string(static_cast<unsigned char>(e.key[0])));
        }
    }
    return out;
}

struct Press {
    SDL_Scancode code;
    SDL_Keycode sym;
    Uint16 mod;
    const char* text;  // the text SDL sends after the key, or nullptr
};

struct KeyCase {
    const char* name;
    std::vector<Press> presses;
    std::vector<std::string> expected;
};

constexpr Uint16 NoMod = 0;

TEST(KeyTranslator, KeysBecomeThePcKeysTheProgramReads) {
    const std::vector<KeyCase> cases = {
        {"Enter, Esc, Tab, Backspace",
         {{SDL_SCANCODE_RETURN, SDLK_RETURN, NoMod, "\r"},
          {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, NoMod, nullptr},
          {SDL_SCANCODE_TAB, SDLK_TAB, NoMod, nullptr},
          {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, NoMod, nullptr},
          {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, nullptr}},
         {"key 13", "key 27", "key 9", "key 8", "key 13"}},
        {"Shift+Tab", {{SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, nullptr}}, {"ext 15"}},
        {"F1 and F10 (F10 is F10: Alt is seen on its own)",
         {{SDL_SCANCODE_F1, SDLK_F1, NoMod, nullptr}, {SDL_SCANCODE_F10, SDLK_F10, NoMod, nullptr}},
         {"ext 59", "ext 68"}},
        {"arrows and the block above them",
         {{SDL_SCANCODE_UP, SDLK_UP, NoMod, nullptr},
          {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, NoMod, nullptr},
          {SDL_SCANCODE_DELETE, SDLK_DELETE, NoMod, nullptr}},
         {"ext 72", "ext 81", "ext 83"}},
        {"Ctrl+arrows and Ctrl+PgUp/PgDn",
         {{SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, nullptr},
          {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RCTRL, nullptr},
          {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, nullptr},
          {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_LCTRL, nullptr}},
         {"ext 115", "ext 116", "ext 132", "ext 118"}},
        {"keypad without NumLock moves, with NumLock types",
         {{SDL_SCANCODE_KP_8, SDLK_KP_8, NoMod, nullptr},
          {SDL_SCANCODE_KP_0, SDLK_KP_0, NoMod, nullptr},
          {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, NoMod, nullptr},
          {SDL_SCANCODE_KP_5, SDLK_KP_5, NoMod, nullptr},
          {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, "8"},
          {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, ","}},
         {"ext 72", "ext 82", "ext 83", "key 56", "key 44"}},
        {"Alt alone goes down and up once, however long it is held",
         {{SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, nullptr},
          {SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, nullptr}},
         {"AltDown"}},
        {"Alt+letter and Alt+digit: the extended key, the letter SDL types too is dropped",
         {{SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, nullptr},
          {SDL_SCANCODE_D, SDLK_d, KMOD_LALT, "d"},
          {SDL_SCANCODE_1, SDLK_1, KMOD_LALT, "1"},
          {SDL_SCANCODE_M, SDLK_m, KMOD_LALT | KMOD_LSHIFT, "M"}},
         {"AltDown", "ext 32", "ext 120", "ext 50"}},
        {"Alt+Z on the German layout is the key labelled Z",
         {{SDL_SCANCODE_Y, SDLK_z, KMOD_LALT, "z"}},
         {"ext 44"}},
        {"Alt with a key the layout gives no letter: its US place",
         {{SDL_SCANCODE_Q, 0x40000071, KMOD_LALT, nullptr}},
         {"ext 16"}},
        {"Ctrl+letter is its control code; Ctrl with other keys types nothing",
         {{SDL_SCANCODE_T, SDLK_t, KMOD_LCTRL, nullptr},
          {SDL_SCANCODE_Y, SDLK_z, KMOD_RCTRL, nullptr},
          {SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, "1"}},
         {"key 20", "key 26"}},
        {"AltGr types the layout's symbols and is no Alt",
         {{SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT, nullptr},
          {SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, "@"},
          {SDL_SCANCODE_7, SDLK_7, KMOD_RALT | KMOD_LCTRL, "{"}},
         {"key 64", "key 123"}},
        {"umlauts, sharp s and micro in code page 437",
         {{SDL_SCANCODE_APOSTROPHE, 0xE4, NoMod, "ä"},
          {SDL_SCANCODE_SEMICOLON, 0xD6, KMOD_LSHIFT, "Ö"},
          {SDL_SCANCODE_MINUS, 0xDF, NoMod, "ß"},
          {SDL_SCANCODE_M, SDLK_m, KMOD_RALT, "µ"}},
         {"key 132", "key 153", "key 225", "key 230"}},
        {"characters the code page lacks, or that are control keys there, are not typed",
         {{SDL_SCANCODE_E, SDLK_e, KMOD_RALT, "€"},
          {SDL_SCANCODE_3, SDLK_3, KMOD_LSHIFT, "§"},
          {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LSHIFT, "?"}},
         {"key 63"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyTranslator keys;
        std::deque<InputEvent> out;
        for (const Press& p : c.presses) {
            const SDL_Event e = keyEvent(SDL_KEYDOWN, p.code, p.sym, p.mod);
            EXPECT_EQ(keys.keyDown(e.key, out), WindowCommand::None);
            if (p.text != nullptr) {
                keys.text(p.text, out);
            }
        }
        EXPECT_EQ(described(out), c.expected);
    }
}

TEST(KeyTranslator, AltGoesUpOnReleaseOrWhenTheFocusGoes) {
    KeyTranslator keys;
    std::deque<InputEvent> out;
    const SDL_Event down = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
    const SDL_Event up = keyEvent(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT, 0);
    keys.keyDown(down.key, out);
    keys.keyUp(up.key, out);
    keys.keyUp(up.key, out);  // a second release goes nowhere
    keys.keyDown(down.key, out);
    keys.focusLost(out);  // Alt+Tab: the release reaches another window
    keys.keyUp(up.key, out);
    keys.focusLost(out);
    EXPECT_EQ(described(out), (std::vector<std::string>{"AltDown", "AltUp", "AltDown", "AltUp"}));
}

TEST(KeyTranslator, F11AndAltEnterSwitchTheFullScreenAndReachNoProgram) {
    KeyTranslator keys;
    std::deque<InputEvent> out;
    const SDL_Event f11 = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11, 0);
    const SDL_Event altEnter = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    const SDL_Event altGrEnter = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT);
    EXPECT_EQ(keys.keyDown(f11.key, out), WindowCommand::ToggleFullScreen);
    EXPECT_EQ(keys.keyDown(altEnter.key, out), WindowCommand::ToggleFullScreen);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(keys.keyDown(altGrEnter.key, out), WindowCommand::None);
    EXPECT_EQ(described(out), std::vector<std::string>{"key 13"});
}

}  // namespace
}  // namespace veltrix::window
