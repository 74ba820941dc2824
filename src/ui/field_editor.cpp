#include "ui/field_editor.h"

#include <algorithm>
#include <optional>

#include "machine/keyboard.h"
#include "ui/pointer_cell.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr char Blank = ' ';
constexpr int BackspaceCode = 8;
constexpr int AltC = 46;
constexpr int AltR = 19;

// One run of editField. The field's text lives in the screen cells while it is edited.
class FieldSession {
  public:
    FieldSession(Machine& machine, const std::string& original, int row, int column,
                 int editAttribute)
        : m_(machine),
          original_(original),
          row_(row),
          first_(column),
          last_(column + static_cast<int>(original.size()) - 1),
          editAttribute_(editAttribute) {}

    void start(int cursorColumn, bool insert) {
        insert_ = insert;
        m_.printAt(original_, row_, first_, editAttribute_);
        cursor_ = std::clamp(cursorColumn, first_, last_);
    }

    int run(int& row, int& column) {
        for (;;) {
            placeCursor();
            if (m_.mousePresent()) {
                const MouseOutcome outcome = awaitKeyOrClick(row, column);
                if (outcome.exitCode != 0) {
                    return outcome.exitCode;
                }
                if (!outcome.keyWaiting) {
                    continue;  // the click moved the cursor inside the field
                }
            }
            if (const auto code = handleKey(waitForKey())) {
                return *code;
            }
        }
    }

    std::string cells() const { return m_.screen().rowText(row_, first_, last_ - first_ + 1); }
    int cursor() const { return cursor_; }

  private:
    void placeCursor() {
        TextScreen& screen = m_.screen();
        screen.setCursorShape(insert_ ? CursorShape::Block : CursorShape::Underline);
        screen.setCursor(row_, cursor_);
        screen.showCursor(true);
    }

    void write(const std::string& text, int attribute) {
        m_.printAt(text, row_, first_, attribute);
    }

    struct MouseOutcome {
        bool keyWaiting = false;
        int exitCode = 0;  // 0: editing goes on
    };

    // Polls until a key waits or exactly one button is down. A left click inside the
    // field moves the cursor there; any other click ends editing with its code and cell.
    MouseOutcome awaitKeyOrClick(int& row, int& column) {
        m_.mouseShow();
        for (;;) {
            if (m_.keysWaiting() > 0) {
                m_.mouseHide();
                return {true, 0};
            }
            int x = 0, y = 0, buttons = 0;
            m_.mouseState(x, y, buttons);
            if (buttons != LeftButtonBit && buttons != RightButtonBit &&
                buttons != MiddleButtonBit) {
                continue;
            }
            const TextCell cell = cellOfPointer(m_, x, y);
            if (buttons == LeftButtonBit && cell.row == row_ && cell.column >= first_ &&
                cell.column <= last_) {
                if (cell.column == cursor_) {
                    continue;
                }
                m_.mouseHide();
                cursor_ = cell.column;
                return {false, 0};
            }
            row = cell.row;
            column = cell.column;
            m_.mouseHide();
            return {false, buttons == LeftButtonBit    ? LeftClickOutside
                           : buttons == RightButtonBit ? RightClickExit
                                                       : MiddleClickExit};
        }
    }

    std::string waitForKey() {
        std::string key;
        while (key.empty()) {
            key = m_.readKey();
        }
        return key;
    }

    std::optional<int> handleKey(const std::string& key) {
        if (key.size() == 2 && key[0] == '\0') {
            return handleExtended(static_cast<unsigned char>(key[1]));
        }
        const int code = static_cast<unsigned char>(key.back());
        if (code == BackspaceCode) {
            if (cursor_ == first_) {
                return BackspaceCode;
            }
            --cursor_;
            deleteAtCursor();
            return std::nullopt;
        }
        if (code < 32) {
            return code == 0 ? std::nullopt : std::optional<int>(code);
        }
        return typeCharacter(static_cast<char>(code));
    }

    std::optional<int> typeCharacter(char c) {
        std::string text = cells();
        const auto at = static_cast<std::size_t>(cursor_ - first_);
        if (insert_) {
            text.insert(at, 1, c);
            text.pop_back();  // the last cell's character is pushed out
        } else {
            text[at] = c;
        }
        write(text, KeepAttribute);
        if (cursor_ == last_) {
            return static_cast<unsigned char>(c);
        }
        ++cursor_;
        return std::nullopt;
    }

    void deleteAtCursor() {
        std::string text = cells();
        text.erase(static_cast<std::size_t>(cursor_ - first_), 1);
        text.push_back(Blank);
        write(text, KeepAttribute);
    }

    std::optional<int> handleExtended(int scanCode) {
        switch (scanCode) {
            case scan::Left:
                if (cursor_ == first_) {
                    return -scan::Left;
                }
                --cursor_;
                break;
            case scan::Right:
                if (cursor_ == last_) {
                    return -scan::Right;
                }
                ++cursor_;
                break;
            case scan::Home:
                cursor_ = first_;
                break;
            case scan::End:
                cursor_ = endColumn();
                break;
            case scan::Del:
                deleteAtCursor();
                break;
            case scan::Ins:
                insert_ = !insert_;
                break;
            case AltC:
                write(std::string(original_.size(), Blank), editAttribute_);
                cursor_ = first_;
                break;
            case AltR:
                write(original_, editAttribute_);
                break;
            default:
                return -scanCode;
        }
        return std::nullopt;
    }

    // The cell after the last non-blank one, the last cell when that is filled, the first
    // when the field is blank.
    int endColumn() const {
        const std::string text = cells();
        const auto lastFilled = text.find_last_not_of(Blank);
        if (lastFilled == std::string::npos) {
            return first_;
        }
        return std::min(first_ + static_cast<int>(lastFilled) + 1, last_);
    }

    Machine& m_;
    const std::string original_;
    const int row_;
    const int first_;
    const int last_;
    const int editAttribute_;
    int cursor_ = 0;
    bool insert_ = false;
};

}  // namespace

void editField(Ui& ui, std::string& content, int& trimmedLength, int& exitCode, int exitAttribute,
               int editAttribute, int& row, int& column, int& cursorColumn) {
    Machine& m = ui.machine;
    if (content.empty()) {
        trimmedLength = 0;
        exitCode = '\r';
        return;
    }
    TextScreen& screen = m.screen();
    m.mouseHide();
    const CursorShape shapeFound = screen.cursorShape();
    const bool cursorShownFound = screen.cursorVisible();

    const int fieldRow = row;
    const int fieldColumn = column;
    FieldSession session(m, content, fieldRow, fieldColumn, editAttribute);
    session.start(cursorColumn, shapeFound == CursorShape::Block);
    exitCode = session.run(row, column);

    cursorColumn = session.cursor();
    content = session.cells();
    const auto lastFilled = content.find_last_not_of(Blank);
    trimmedLength = lastFilled == std::string::npos ? 0 : static_cast<int>(lastFilled) + 1;
    m.paintRegion(fieldRow, fieldColumn, fieldRow,
                  fieldColumn + static_cast<int>(content.size()) - 1, exitAttribute);
    m.mouseShow();
    screen.setCursorShape(shapeFound);
    screen.showCursor(cursorShownFound);
}

}  // namespace veltrix
