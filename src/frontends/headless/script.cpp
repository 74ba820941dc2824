#include "frontends/headless/script.h"

#include <cctype>
#include <map>

#include "core/cp437.h"
#include "machine/keyboard.h"

namespace veltrix {

namespace {

InputEvent keyEvent(std::string key) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.key = std::move(key);
    return e;
}

InputEvent simpleEvent(InputKind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

InputEvent pointerEvent(InputKind kind, PointerPosition::Unit unit, int x, int y, int button) {
    InputEvent e;
    e.kind = kind;
    e.position = {unit, x, y};
    e.button = button;
    return e;
}

const std::map<std::string, std::string>& namedKeys() {
    static const std::map<std::string, std::string> keys = [] {
        std::map<std::string, std::string> k = {
            {"Enter", "\r"},
            {"Esc", "\x1b"},
            {"Tab", "\t"},
            {"Bksp", "\b"},
            {"Space", " "},
            {"Up", extendedKey(scan::Up)},
            {"Down", extendedKey(scan::Down)},
            {"Left", extendedKey(scan::Left)},
            {"Right", extendedKey(scan::Right)},
            {"Home", extendedKey(scan::Home)},
            {"End", extendedKey(scan::End)},
            {"PgUp", extendedKey(scan::PgUp)},
            {"PgDn", extendedKey(scan::PgDn)},
            {"Ins", extendedKey(scan::Ins)},
            {"Del", extendedKey(scan::Del)},
            {"Ctrl+Left", extendedKey(scan::CtrlLeft)},
            {"Ctrl+Right", extendedKey(scan::CtrlRight)},
            {"Ctrl+PgUp", extendedKey(scan::CtrlPgUp)},
            {"Ctrl+PgDn", extendedKey(scan::CtrlPgDn)},
        };
        for (int f = 1; f <= 10; ++f) {
            k["F" + std::to_string(f)] = extendedKey(scan::F1 + f - 1);
        }
        return k;
    }();
    return keys;
}

// "R,C" or "X,Y" after the colon; false when it is not two whole numbers.
bool parsePair(const std::string& text, int& a, int& b) {
    const auto comma = text.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 >= text.size()) {
        return false;
    }
    auto number = [](const std::string& s, int& out) {
        if (s.empty() || s.size() > 6) {
            return false;
        }
        for (char c : s) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return false;
            }
        }
        out = std::stoi(s);
        return true;
    };
    return number(text.substr(0, comma), a) && number(text.substr(comma + 1), b);
}

void addToken(const std::string& token, std::vector<ScriptItem>& items) {
    if (const auto it = namedKeys().find(token); it != namedKeys().end()) {
        items.emplace_back(keyEvent(it->second));
        return;
    }
    if (token == "AltTap") {
        items.emplace_back(simpleEvent(InputKind::AltDown));
        items.emplace_back(simpleEvent(InputKind::AltUp));
        return;
    }
    if (token == "AltDown" || token == "AltUp") {
        items.emplace_back(simpleEvent(token == "AltDown" ? InputKind::AltDown : InputKind::AltUp));
        return;
    }
    if (token.size() == 6 && token.rfind("Ctrl+", 0) == 0 &&
        std::isalpha(static_cast<unsigned char>(token[5]))) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(token[5])));
        items.emplace_back(keyEvent(std::string(1, static_cast<char>(c - 'A' + 1))));
        return;
    }
    if (token.size() == 5 && token.rfind("Alt+", 0) == 0) {
        const int code = scan::altScanCode(token[4]);
        if (code != 0) {
            items.emplace_back(simpleEvent(InputKind::AltDown));
            items.emplace_back(keyEvent(extendedKey(code)));
            items.emplace_back(simpleEvent(InputKind::AltUp));
            return;
        }
    }
    const auto colon = token.find(':');
    if (colon != std::string::npos) {
        const std::string name = token.substr(0, colon);
        const std::string args = token.substr(colon + 1);
        if (name == "Wait") {
            bool digits = !args.empty() && args.size() <= 7;
            for (char c : args) {
                digits = digits && std::isdigit(static_cast<unsigned char>(c));
            }
            if (digits) {
                items.emplace_back(WaitTicks{std::stoi(args)});
                return;
            }
        }
        int a = 0;
        int b = 0;
        if (parsePair(args, a, b)) {
            using U = PointerPosition::Unit;
            // Cells are given as row, column; pixels as x, y.
            if (name == "Click" || name == "RClick") {
                const int button = name == "Click" ? 1 : 2;
                items.emplace_back(pointerEvent(InputKind::ButtonDown, U::Cell, b, a, button));
                items.emplace_back(pointerEvent(InputKind::ButtonUp, U::Cell, b, a, button));
                return;
            }
            if (name == "Press" || name == "Release" || name == "Move") {
                const InputKind kind = name == "Press"     ? InputKind::ButtonDown
                                       : name == "Release" ? InputKind::ButtonUp
                                                           : InputKind::PointerMove;
                items.emplace_back(pointerEvent(kind, U::Cell, b, a, 1));
                return;
            }
            if (name == "ClickPx") {
                items.emplace_back(pointerEvent(InputKind::ButtonDown, U::DevicePixel, a, b, 1));
                items.emplace_back(pointerEvent(InputKind::ButtonUp, U::DevicePixel, a, b, 1));
                return;
            }
            if (name == "MovePx") {
                items.emplace_back(pointerEvent(InputKind::PointerMove, U::DevicePixel, a, b, 0));
                return;
            }
        }
    }
    throw ScriptError("unknown script token: " + token);
}

}  // namespace

std::string stripScriptComments(const std::string& text) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '\\' && i + 1 < text.size()) {
            out += c;
            out += text[++i];
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        }
        if (c == '#' && !quoted) {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
            out += '\n';
            continue;
        }
        out += c;
    }
    return out;
}

std::vector<ScriptItem> parseScript(const std::string& script) {
    std::vector<ScriptItem> items;
    std::size_t i = 0;
    while (i < script.size()) {
        if (std::isspace(static_cast<unsigned char>(script[i]))) {
            ++i;
            continue;
        }
        if (script[i] == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < script.size()) {
                if (script[i] == '\\' && i + 1 < script.size() &&
                    (script[i + 1] == '"' || script[i + 1] == '\\')) {
                    text += script[i + 1];
                    i += 2;
                } else if (script[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    text += script[i++];
                }
            }
            if (!closed) {
                throw ScriptError("unterminated text in script: \"" + text);
            }
            for (char c : utf8ToCp437(text)) {
                items.emplace_back(keyEvent(std::string(1, c)));
            }
            continue;
        }
        const std::size_t start = i;
        while (i < script.size() && !std::isspace(static_cast<unsigned char>(script[i]))) {
            ++i;
        }
        addToken(script.substr(start, i - start), items);
    }
    return items;
}

}  // namespace veltrix
