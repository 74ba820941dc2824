// A real terminal emulator (libvterm) for the tests: bytes in, cells and answers out.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace veltrix::terminal::testing {

struct ScreenCell {
    char32_t ch = 0;
    bool defaultColours = false;
    bool rgb = false;
    std::uint32_t fgRgb = 0, bgRgb = 0;  // when rgb
    int fgIndex = -1, bgIndex = -1;      // when indexed
};

class VTermTerminal {
  public:
    VTermTerminal(int rows, int columns) : vt_(vterm_new(rows, columns)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
        // libvterm keeps the pointer, not a copy.
        callbacks_.settermprop = &VTermTerminal::onProp;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_output_set_callback(vt_, &VTermTerminal::onOutput, this);
    }
    ~VTermTerminal() { vterm_free(vt_); }
    VTermTerminal(const VTermTerminal&) = delete;
    VTermTerminal& operator=(const VTermTerminal&) = delete;

    void feed(std::string_view bytes) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }
    void resize(int rows, int columns) {
        vterm_set_size(vt_, rows, columns);
        vterm_screen_flush_damage(screen_);
    }
    // Row and column from 1.
    ScreenCell cell(int row, int column) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
        ScreenCell out;
        out.ch = c.chars[0] == 0 ? U' ' : c.chars[0];
        out.defaultColours = VTERM_COLOR_IS_DEFAULT_FG(&c.fg) || VTERM_COLOR_IS_DEFAULT_BG(&c.bg);
        out.rgb = VTERM_COLOR_IS_RGB(&c.fg) && VTERM_COLOR_IS_RGB(&c.bg);
        if (out.rgb) {
            out.fgRgb = static_cast<std::uint32_t>(c.fg.rgb.red << 16 | c.fg.rgb.green << 8 |
                                                   c.fg.rgb.blue);
            out.bgRgb = static_cast<std::uint32_t>(c.bg.rgb.red << 16 | c.bg.rgb.green << 8 |
                                                   c.bg.rgb.blue);
        } else {
            out.fgIndex = VTERM_COLOR_IS_INDEXED(&c.fg) ? c.fg.indexed.idx : -1;
            out.bgIndex = VTERM_COLOR_IS_INDEXED(&c.bg) ? c.bg.indexed.idx : -1;
        }
        return out;
    }
    VTermPos cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }
    bool cursorVisible() const { return cursorVisible_; }
    bool altScreen() const { return altScreen_; }
    int cursorShape() const { return cursorShape_; }  // VTERM_PROP_CURSORSHAPE_*
    bool cursorBlink() const { return cursorBlink_; }
    // What the terminal sent back (answers to queries, key presses).
    std::string takeOutput() { return std::exchange(output_, {}); }

  private:
    static void onOutput(const char* s, size_t len, void* user) {
        static_cast<VTermTerminal*>(user)->output_.append(s, len);
    }
    static int onProp(VTermProp prop, VTermValue* val, void* user) {
        auto* self = static_cast<VTermTerminal*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) {
            self->cursorVisible_ = val->boolean != 0;
        } else if (prop == VTERM_PROP_ALTSCREEN) {
            self->altScreen_ = val->boolean != 0;
        } else if (prop == VTERM_PROP_CURSORSHAPE) {
            self->cursorShape_ = val->number;
        } else if (prop == VTERM_PROP_CURSORBLINK) {
            self->cursorBlink_ = val->boolean != 0;
        }
        return 1;
    }

    VTerm* vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
    std::string output_;
    bool cursorVisible_ = true;
    bool altScreen_ = false;
    int cursorShape_ = 0;
    bool cursorBlink_ = true;
};

}  // namespace veltrix::terminal::testing
