#include "ui/choice_list.h"

#include <algorithm>
#include <limits>

#include "core/cp437.h"
#include "core/real_conversions.h"
#include "machine/keyboard.h"
#include "ui/colours.h"
#include "ui/help_screens.h"
#include "ui/keys.h"
#include "ui/pointer_cell.h"
#include "ui/separator_line.h"
#include "ui/sounds.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int MonochromeEntryColour = 7;
constexpr int MonochromeSelectedColour = 112;
constexpr char HelpKey = ';';  // the scan code of F1, so a typed ";" asks for help too
constexpr char UpArrow = '\x18';
constexpr char DownArrow = '\x19';
constexpr char Track = '\xB1';  // ▒
constexpr char Thumb = '\x04';  // ♦

enum class Action { None, Up, Down, PageUp, PageDown, First, Last, Choose, Cancel, Help };

class ListSession {
  public:
    ListSession(Ui& ui, const ChoiceList& list)
        : ui_(ui),
          m_(ui.machine),
          list_(list),
          R_(list.row),
          L_(list.column),
          B_(list.boxLines),
          V_(std::clamp(list.visibleLines, 1, std::max(1, list.entryCount))),
          N_(std::max(1, list.entryCount)),
          K_(list.windowColour),
          windowAttribute_(16 * list.windowColour + 15),
          entryAttribute_(ui.app.monochrome == 1 ? MonochromeEntryColour : 16 * list.windowColour),
          selectedAttribute_(ui.app.monochrome == 1 ? MonochromeSelectedColour : list.windowColour),
          barColumn_(list.column + list.width - 3) {
        if (list.frame) {
            frameLeft_ =
                (L_ - 4) + static_cast<int>(roundHalfEven((list.width - list.frameWidth) / 2.0));
            textStart_ = frameLeft_ + 2;
            textEnd_ = frameLeft_ + list.frameWidth + 3;
        } else {
            textStart_ = L_;
            textEnd_ = L_ + list.width - 4;
        }
    }

    void drawWindowParts() {
        const int left = L_ - 2;
        drawWindow(ui_, left, R_ - 1, list_.width, B_ + 7, windowAttribute_, list_.shadow);
        m_.printAt(list_.title, R_, L_, K_);
        m_.printAt(separatorLine(list_.width), R_ + 1, left, windowAttribute_);
        m_.printAt("Scrollen: [↑↓], [Pg]"_cp, R_ + 2, L_, windowAttribute_);
        m_.printAt("Wählen        [Enter]"_cp, R_ + 3, L_, windowAttribute_);
        m_.printAt(separatorLine(list_.width), R_ + 4, left, windowAttribute_);
        clickBeep(ui_);
        m_.printAt(std::string(1, UpArrow), R_ + 5, barColumn_, K_);
        m_.printAt(std::string(1, DownArrow), R_ + B_ + 4, barColumn_, K_);
        if (list_.frame) {
            drawInnerFrame();
        }
        if (list_.tableHeader) {
            drawTableHeader();
        }
        m_.mouseShow();
    }

    void start(int selection) {
        s_ = std::clamp(selection, 1, N_);
        t_ = s_ > V_ ? s_ - 1 : 0;
        t_ = std::clamp(t_, 0, std::max(0, N_ - V_));
    }

    void drawEntries() {
        for (int r = R_ + 6; r <= R_ + V_ + 3; ++r) {
            m_.printAt(std::string(1, Track), r, barColumn_, entryAttribute_);
        }
        m_.printAt(std::string(1, Thumb), thumbRow(), barColumn_, K_);
        for (int j = 1; j <= V_; ++j) {
            drawEntry(t_ + j, t_ + j == s_ ? selectedAttribute_ : entryAttribute_);
        }
    }

    Action poll() {
        if (!leftButtonDown(m_, rightClickAt_)) {
            return keyAction();
        }
        if (clockSeconds(m_) - rightClickAt_ < RightLeftGestureSeconds) {
            return Action::Cancel;
        }
        m_.delayTicks(3);  // a button held down repeats at this pace
        const TextCell cell = pointerCell(m_);
        if (cell.column == barColumn_) {
            const int thumb = thumbRow();
            if (cell.row == R_ + 5) {
                return Action::Up;
            }
            if (cell.row == R_ + B_ + 4) {
                return Action::Down;
            }
            if (cell.row > R_ + 5 && cell.row < thumb) {
                return Action::PageUp;
            }
            if (cell.row > thumb && cell.row < R_ + B_ + 5) {
                return Action::PageDown;
            }
        } else if (cell.column >= textStart_ && cell.column < textEnd_) {
            const int line = cell.row - (R_ + 4);
            if (line >= 1 && line <= V_) {
                if (t_ + line == s_) {
                    m_.delayTicks(1);
                } else {
                    drawEntry(s_, entryAttribute_);
                    s_ = t_ + line;
                }
                return Action::Choose;
            }
        }
        return keyAction();
    }

    void move(Action action) {
        switch (action) {
            case Action::Down:
            case Action::PageDown:
                s_ = std::min(s_ + (action == Action::Down ? 1 : V_ - 1), N_);
                if (s_ > t_ + V_) {
                    t_ = s_ - V_;
                }
                t_ = std::min(t_, N_ - V_);
                break;
            case Action::Up:
            case Action::PageUp:
                s_ = std::max(s_ - (action == Action::Up ? 1 : V_ - 1), 1);
                if (s_ < t_ + 1) {
                    t_ = s_ - 1;
                }
                t_ = std::max(t_, 0);
                break;
            case Action::First:
                s_ = 1;
                t_ = 0;
                break;
            case Action::Last:
                s_ = N_;
                t_ = N_ - V_;
                break;
            default:
                break;
        }
    }

    // Marks the chosen line and gives its screen row.
    int markChoice() {
        const int row = entryRow(s_);
        m_.printAt("√ "_cp, row, textStart_ - 2, selectedAttribute_);
        m_.printAt(entry(s_), row, textStart_, selectedAttribute_);
        m_.mouseHide();
        return row;
    }

    int selection() const { return s_; }

  private:
    Action keyAction() {
        bool extended = false;
        const std::string key = readKey(ui_, extended);
        if (key.empty()) {
            return Action::None;
        }
        switch (static_cast<unsigned char>(key.back())) {
            case EscKey:
                return Action::Cancel;
            case HelpKey:
                return Action::Help;
            case EnterKey:
                return Action::Choose;
            case scan::Down:
                return extended ? Action::Down : Action::None;
            case scan::PgDn:
                return extended ? Action::PageDown : Action::None;
            case scan::Up:
                return extended ? Action::Up : Action::None;
            case scan::PgUp:
                return extended ? Action::PageUp : Action::None;
            case scan::Home:  // also a typed "G"
                return Action::First;
            case scan::End:  // also a typed "O"
                return Action::Last;
            default:
                return Action::None;
        }
    }

    // A list shorter than its entry count shows blank lines rather than read past its end.
    std::string_view entry(int index) const {
        const auto i = static_cast<std::size_t>(index);
        return i < list_.entries.size() ? std::string_view(list_.entries[i]) : std::string_view();
    }

    int entryRow(int index) const { return R_ + (index - t_) + 4; }

    void drawEntry(int index, int attribute) {
        m_.printAt(entry(index), entryRow(index), textStart_, attribute);
    }

    int thumbRow() const {
        const int f = static_cast<int>(roundHalfEven(static_cast<double>(s_) * (V_ - 2) / N_));
        return R_ + std::max(f, 1) + 5;
    }

    void drawInnerFrame() {
        const int right = frameLeft_ + list_.frameWidth + 3;
        for (int column : {frameLeft_, right}) {
            m_.printAt("┬"_cp, R_ + 4, column, windowAttribute_);
            for (int r = R_ + 5; r <= R_ + B_ + 4; ++r) {
                m_.printAt("│"_cp, r, column, windowAttribute_);
            }
            m_.printAt("╧"_cp, R_ + B_ + 5, column, windowAttribute_);
        }
    }

    void drawTableHeader() {
        const int p = L_ - 2;
        const int k = windowColour(ui_);
        const int white = 16 * k + 15;
        const DataSet& set = ui_.app.active();
        m_.printAt("║  Scrollen: [↑↓], [Home], [End],    ║"_cp, 5, p, white);
        m_.printAt("║ [PgUp], [PgDn] - Markieren: [Enter]"_cp, 6, p, white);
        m_.printAt("┬────────────┬"_cp, 7, p + 10, white);
        m_.printAt("    Nr. "_cp, 8, p + 2, k);
        m_.printAt("│"_cp, 8, p + 10, white);
        m_.printAt(set.labels[XName], 8, p + 11, k);
        m_.printAt("│"_cp, 8, p + 23, white);
        m_.printAt(set.labels[YName], 8, p + 24, k);
        m_.printAt("         │"_cp, 9, p + 1, white);
        m_.printAt(set.labels[XUnit], 9, p + 11, k);
        m_.printAt("│"_cp, 9, p + 23, white);
        m_.printAt(set.labels[YUnit], 9, p + 24, k);
        m_.printAt("┼────────────┼"_cp, 10, p + 10, white);
    }

    Ui& ui_;
    Machine& m_;
    const ChoiceList& list_;
    const int R_, L_, B_, V_, N_, K_;
    const int windowAttribute_, entryAttribute_, selectedAttribute_;
    const int barColumn_;
    int frameLeft_ = 0;
    int textStart_ = 0;
    int textEnd_ = 0;
    int s_ = 1;
    int t_ = 0;
    double rightClickAt_ = -std::numeric_limits<double>::infinity();
};

}  // namespace

void chooseFromList(Ui& ui, const ChoiceList& list, int& selection, int& chosenRow) {
    ListSession session(ui, list);
    session.drawWindowParts();
    session.start(selection);
    for (;;) {
        session.drawEntries();
        Action action = Action::None;
        while (action == Action::None || action == Action::Help) {
            action = session.poll();
            if (action == Action::Help) {
                choiceHelp(ui);
            }
        }
        if (action == Action::Cancel) {
            selection = list.entryCount;
            return;
        }
        if (action == Action::Choose) {
            chosenRow = session.markChoice();
            selection = session.selection();
            return;
        }
        session.move(action);
    }
}

}  // namespace veltrix
