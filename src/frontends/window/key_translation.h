// SDL keyboard events to the PC's keys: key texts with the scan codes the program reads,
// Alt going down and up, typed text in code page 437. Characters come from SDL's text
// input, so the desktop's layout, AltGr and dead keys give what the keycaps say; the keys
// that type nothing (Enter, arrows, F1..F10) and Ctrl or Alt with a letter come from the
// key events.
#pragma once

#include <SDL.h>

#include <deque>

#include "machine/backend.h"

namespace veltrix::window {

// What the window does itself instead of passing it on.
enum class WindowCommand { None, ToggleFullScreen };

class KeyTranslator {
  public:
    WindowCommand keyDown(const SDL_KeyboardEvent& event, std::deque<InputEvent>& out);
    void keyUp(const SDL_KeyboardEvent& event, std::deque<InputEvent>& out);
    void text(const char* utf8, std::deque<InputEvent>& out);
    // The window lost the keyboard: an Alt held down is let go, as its release goes
    // elsewhere.
    void focusLost(std::deque<InputEvent>& out);

  private:
    bool altDown_ = false;
    // The key just pressed made its own key text (Ctrl+letter, Alt+letter): the text SDL
    // sends after it is the same key and is dropped.
    bool dropText_ = false;
};

}  // namespace veltrix::window
