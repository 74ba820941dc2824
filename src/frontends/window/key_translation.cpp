#include "frontends/window/key_translation.h"

#include <string>
#include <string_view>

#include "core/cp437.h"
#include "machine/keyboard.h"

namespace veltrix::window {

namespace {

void pushKey(std::deque<InputEvent>& out, std::string key) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.key = std::move(key);
    out.push_back(std::move(e));
}

void pushKind(std::deque<InputEvent>& out, InputKind kind) {
    InputEvent e;
    e.kind = kind;
    out.push_back(std::move(e));
}

// The extended key of a key that types nothing; 0 for others.
int navigationScan(SDL_Scancode code, bool numLock) {
    switch (code) {
        case SDL_SCANCODE_UP:
            return scan::Up;
        case SDL_SCANCODE_DOWN:
            return scan::Down;
        case SDL_SCANCODE_LEFT:
            return scan::Left;
        case SDL_SCANCODE_RIGHT:
            return scan::Right;
        case SDL_SCANCODE_HOME:
            return scan::Home;
        case SDL_SCANCODE_END:
            return scan::End;
        case SDL_SCANCODE_PAGEUP:
            return scan::PgUp;
        case SDL_SCANCODE_PAGEDOWN:
            return scan::PgDn;
        case SDL_SCANCODE_INSERT:
            return scan::Ins;
        case SDL_SCANCODE_DELETE:
            return scan::Del;
        default:
            break;
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) {
        return scan::F1 + (code - SDL_SCANCODE_F1);
    }
    if (numLock) {
        return 0;  // the keypad types its digits and point
    }
    switch (code) {
        case SDL_SCANCODE_KP_8:
            return scan::Up;
        case SDL_SCANCODE_KP_2:
            return scan::Down;
        case SDL_SCANCODE_KP_4:
            return scan::Left;
        case SDL_SCANCODE_KP_6:
            return scan::Right;
        case SDL_SCANCODE_KP_7:
            return scan::Home;
        case SDL_SCANCODE_KP_1:
            return scan::End;
        case SDL_SCANCODE_KP_9:
            return scan::PgUp;
        case SDL_SCANCODE_KP_3:
            return scan::PgDn;
        case SDL_SCANCODE_KP_0:
            return scan::Ins;
        case SDL_SCANCODE_KP_PERIOD:
            return scan::Del;
        default:
            return 0;
    }
}

int withCtrl(int scanCode) {
    switch (scanCode) {
        case scan::Left:
            return scan::CtrlLeft;
        case scan::Right:
            return scan::CtrlRight;
        case scan::PgUp:
            return scan::CtrlPgUp;
        case scan::PgDn:
            return scan::CtrlPgDn;
        default:
            return scanCode;
    }
}

// The letter or digit of a key: the layout's where it has one (QWERTZ's Z is Z), else the
// key's place on the US layout; 0 for other keys.
char letterOrDigit(const SDL_Keysym& key) {
    if ((key.sym >= SDLK_a && key.sym <= SDLK_z) || (key.sym >= SDLK_0 && key.sym <= SDLK_9)) {
        return static_cast<char>(key.sym);
    }
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
        return static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A));
    }
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
        return static_cast<char>('1' + (key.scancode - SDL_SCANCODE_1));
    }
    return key.scancode == SDL_SCANCODE_0 ? '0' : 0;
}

}  // namespace

WindowCommand KeyTranslator::keyDown(const SDL_KeyboardEvent& event, std::deque<InputEvent>& out) {
    dropText_ = false;
    const SDL_Keysym& key = event.keysym;
    const SDL_Scancode code = key.scancode;
    // Left Alt is the PC's Alt; right Alt is AltGr on the German layout and types the
    // layout's third symbols through the text input.
    const bool altGr = (key.mod & (KMOD_RALT | KMOD_MODE)) != 0;
    const bool alt = (key.mod & KMOD_LALT) != 0 && !altGr;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0 && !altGr;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    if (code == SDL_SCANCODE_LALT) {
        if (!altDown_) {
            altDown_ = true;
            pushKind(out, InputKind::AltDown);
        }
        return WindowCommand::None;
    }
    if (code == SDL_SCANCODE_F11 ||
        (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER))) {
        return WindowCommand::ToggleFullScreen;
    }
    switch (code) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            pushKey(out, "\r");
            return WindowCommand::None;
        case SDL_SCANCODE_ESCAPE:
            pushKey(out, "\x1b");
            return WindowCommand::None;
        case SDL_SCANCODE_BACKSPACE:
            pushKey(out, "\b");
            return WindowCommand::None;
        case SDL_SCANCODE_TAB:
            pushKey(out, shift ? extendedKey(15) : std::string("\t"));
            return WindowCommand::None;
        default:
            break;
    }
    if (const int scanCode = navigationScan(code, (key.mod & KMOD_NUM) != 0); scanCode != 0) {
        pushKey(out, extendedKey(ctrl ? withCtrl(scanCode) : scanCode));
        return WindowCommand::None;
    }
    const char c = letterOrDigit(key);
    if (alt && c != 0) {
        pushKey(out, extendedKey(scan::altScanCode(c)));
        dropText_ = true;
        return WindowCommand::None;
    }
    if (ctrl) {
        if (c >= 'a' && c <= 'z') {
            pushKey(out, std::string(1, static_cast<char>(c - 'a' + 1)));
        }
        // Whatever else Ctrl is held with types nothing.
        dropText_ = true;
    }
    return WindowCommand::None;
}

void KeyTranslator::keyUp(const SDL_KeyboardEvent& event, std::deque<InputEvent>& out) {
    if (event.keysym.scancode == SDL_SCANCODE_LALT && altDown_) {
        altDown_ = false;
        pushKind(out, InputKind::AltUp);
    }
}

void KeyTranslator::text(const char* utf8, std::deque<InputEvent>& out) {
    if (dropText_) {
        dropText_ = false;
        return;
    }
    const std::string_view in(utf8);
    for (std::size_t i = 0; i < in.size();) {
        const char32_t cp = decodeUtf8(in, i);
        const std::uint8_t c = unicodeToCp437(cp);
        // A character the code page lacks is not typed; neither is one that shares its
        // code with a control key (the section sign is Ctrl+U's code).
        if ((c == '?' && cp != U'?') || c < 0x20 || c == 0x7F) {
            continue;
        }
        pushKey(out, std::string(1, static_cast<char>(c)));
    }
}

void KeyTranslator::focusLost(std::deque<InputEvent>& out) {
    if (altDown_) {
        altDown_ = false;
        pushKind(out, InputKind::AltUp);
    }
}

}  // namespace veltrix::window
