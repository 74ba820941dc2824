#include "eval/term_input.h"

#include <algorithm>

#include "core/text_chars.h"
#include "machine/graphics_adapter.h"
#include "machine/keyboard.h"
#include "ui/keys.h"
#include "ui/sounds.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr char Blank = ' ';
constexpr int Backspace = 8;
constexpr int CtrlT = 20;
constexpr int CtrlY = 25;

bool isSeparator(char c) {
    return wordSeparators.find(c) != std::string_view::npos;
}

class GraphicsLineEditor {
  public:
    GraphicsLineEditor(Ui& ui, const std::string& text, const TermInputField& field)
        : ui_(ui), field_(field), cells_(text) {
        cells_.resize(static_cast<std::size_t>(field.length), Blank);
    }

    bool run(std::string& text) {
        for (;;) {
            show();
            toggleCursor();
            bool extended = false;
            const std::string key = waitKey(ui_, extended);
            toggleCursor();
            if (key.empty()) {
                continue;
            }
            if (extended) {
                handleExtended(static_cast<unsigned char>(key[0]));
                fresh_ = false;
                continue;
            }
            const char c = key.back();
            if (c == EnterKey) {
                const auto last = cells_.find_last_not_of(Blank);
                text = last == std::string::npos ? std::string() : cells_.substr(0, last + 1);
                return true;
            }
            if (c == EscKey) {
                return false;
            }
            handleCharacter(c);
        }
    }

  private:
    int last() const { return field_.length - 1; }

    void show() { ui_.machine.graphics().drawText(field_.row, field_.column, cells_); }

    // Exclusive-or of the cell under the cursor with every colour bit: on, then off again.
    void toggleCursor() {
        GraphicsAdapter& g = ui_.machine.graphics();
        const ModeLayout& layout = g.layout();
        const int w = layout.charWidth;
        const int h = layout.charHeight;
        GraphicsImage block{
            w, h,
            std::vector<std::uint8_t>(static_cast<std::size_t>(w * h),
                                      static_cast<std::uint8_t>(layout.colours - 1))};
        g.putImage((field_.column - 1 + cursor_) * w, (field_.row - 1) * h, block,
                   PutMode::ExclusiveOr);
    }

    void handleCharacter(char c) {
        const int code = static_cast<unsigned char>(c);
        if (code == Backspace) {
            if (cursor_ > 0) {
                --cursor_;
                deleteAt(cursor_);
            }
        } else if (code == CtrlY) {
            clear();
        } else if (code == CtrlT) {
            deleteWord();
        } else if (code >= 32 && field_.allowed.find(c) != std::string_view::npos) {
            type(c);
            return;
        }
        fresh_ = false;
    }

    void type(char c) {
        if (fresh_) {
            clear();
            fresh_ = false;
        }
        const auto at = static_cast<std::size_t>(cursor_);
        if (insert_) {
            if (cells_.back() != Blank) {
                errorBuzz(ui_);
                return;
            }
            cells_.insert(at, 1, c);
            cells_.pop_back();
        } else {
            cells_[at] = c;
        }
        cursor_ = std::min(cursor_ + 1, last());
    }

    void handleExtended(int scanCode) {
        switch (scanCode) {
            case scan::Left:
                cursor_ = std::max(cursor_ - 1, 0);
                break;
            case scan::Right:
                cursor_ = std::min(cursor_ + 1, last());
                break;
            case scan::Home:
                cursor_ = 0;
                break;
            case scan::End: {
                const auto filled = cells_.find_last_not_of(Blank);
                cursor_ = filled == std::string::npos
                              ? 0
                              : std::min(static_cast<int>(filled) + 1, last());
                break;
            }
            case scan::Del:
                deleteAt(cursor_);
                break;
            case scan::Ins:
                insert_ = !insert_;
                break;
            case scan::CtrlLeft:
                wordLeft();
                break;
            case scan::CtrlRight:
                wordRight();
                break;
            case scan::F5:
                if (field_.onF5) {
                    field_.onF5(ui_);
                }
                break;
            default:
                break;
        }
    }

    void deleteAt(int at) {
        cells_.erase(static_cast<std::size_t>(at), 1);
        cells_.push_back(Blank);
    }

    void clear() {
        cells_.assign(cells_.size(), Blank);
        cursor_ = 0;
    }

    char at(int i) const { return cells_[static_cast<std::size_t>(i)]; }

    // To the start of the next word: past the rest of this word, then past the separators.
    void wordRight() {
        int i = cursor_;
        while (i < last() && !isSeparator(at(i))) {
            ++i;
        }
        while (i < last() && isSeparator(at(i))) {
            ++i;
        }
        cursor_ = i;
    }

    // To the start of this word, or of the one before when the cursor is at a start.
    void wordLeft() {
        int i = std::max(cursor_ - 1, 0);
        while (i > 0 && isSeparator(at(i))) {
            --i;
        }
        while (i > 0 && !isSeparator(at(i - 1))) {
            --i;
        }
        cursor_ = i;
    }

    // The word under the cursor goes, with the blanks after it; on a separator only that.
    void deleteWord() {
        if (isSeparator(at(cursor_))) {
            deleteAt(cursor_);
            return;
        }
        int begin = cursor_;
        while (begin > 0 && !isSeparator(at(begin - 1))) {
            --begin;
        }
        int end = cursor_;
        while (end <= last() && !isSeparator(at(end))) {
            ++end;
        }
        while (end <= last() && at(end) == Blank) {
            ++end;
        }
        cells_.erase(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
        cells_.resize(static_cast<std::size_t>(field_.length), Blank);
        cursor_ = begin;
    }

    Ui& ui_;
    const TermInputField& field_;
    std::string cells_;
    int cursor_ = 0;
    bool insert_ = false;
    bool fresh_ = true;
};

}  // namespace

bool inputOnGraphics(Ui& ui, std::string& text, const TermInputField& field) {
    GraphicsLineEditor editor(ui, text, field);
    return editor.run(text);
}

}  // namespace veltrix
