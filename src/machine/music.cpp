// Music strings of the BASIC kind: notes A..G with # + -, lengths after L or a note,
// octaves O0..O6 with < and >, pauses P, tempo T, and dotted notes.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "machine/machine.h"

namespace veltrix {

namespace {

int readNumber(std::string_view text, std::size_t& i, int fallback) {
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        return fallback;
    }
    int n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        n = std::min(n * 10 + (text[i] - '0'), 9999);
        ++i;
    }
    return n;
}

}  // namespace

void Machine::playMusic(std::string_view music) {
    static constexpr int semitoneOf[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int octave = 4;
    int length = 4;
    int tempo = 120;
    std::size_t i = 0;
    while (i < music.size()) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(music[i++])));
        if (c == 'L') {
            length = std::clamp(readNumber(music, i, length), 1, 64);
        } else if (c == 'O') {
            octave = std::clamp(readNumber(music, i, octave), 0, 6);
        } else if (c == 'T') {
            tempo = std::clamp(readNumber(music, i, tempo), 32, 255);
        } else if (c == '>') {
            octave = std::min(octave + 1, 6);
        } else if (c == '<') {
            octave = std::max(octave - 1, 0);
        } else if ((c >= 'A' && c <= 'G') || c == 'P') {
            int semitone = c == 'P' ? 0 : semitoneOf[c - 'A'];
            if (c != 'P' && i < music.size() && (music[i] == '#' || music[i] == '+')) {
                ++semitone;
                ++i;
            } else if (c != 'P' && i < music.size() && music[i] == '-') {
                --semitone;
                ++i;
            }
            const int noteLength = std::clamp(readNumber(music, i, length), 1, 64);
            double seconds = 240.0 / tempo / noteLength;
            while (i < music.size() && music[i] == '.') {
                seconds *= 1.5;
                ++i;
            }
            const int durationTicks =
                std::max(1, static_cast<int>(std::lround(seconds * TicksPerSecond)));
            if (c == 'P') {
                delayTicks(durationTicks);
            } else {
                // Octave 3 holds the A of 440 Hz; each octave starts at C.
                const double hz = 440.0 * std::pow(2.0, (octave - 3) + (semitone - 9) / 12.0);
                sound(static_cast<int>(std::lround(hz)), durationTicks);
            }
        }
    }
}

}  // namespace veltrix
