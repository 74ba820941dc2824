// Data files: the exact bytes written, the item rules of the reader, the failures that
// keep what was read, the 300-pair capacity rule and round trips of random series.
#include "shell/data_file_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>

#include "core/app_state.h"
#include "core/cp437.h"
#include "core/program_error.h"

namespace veltrix {
namespace {

constexpr CalendarDate Today{5, 3, 1991};

AppState startState() {
    AppState state;
    initialiseAppState(state, Today);
    return state;
}

int errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgramError& e) {
        return e.number();
    }
    return 0;
}

const CapacityQuestion neverAsked = [] {
    ADD_FAILURE() << "capacity question asked";
    return false;
};

// 16 label records in the given form, each ended by CR.
std::string labels(std::string_view record = "L") {
    std::string out;
    for (int i = 0; i < 16; ++i) {
        out += std::string(record) + "\r";
    }
    return out;
}

TEST(DataFileWrite, StartLabelsAndTwoPairsGiveTheseBytes) {
    AppState state = startState();
    DataSet& bd = state.base();
    bd.xValues[1] = 1.0f;
    bd.yValues[1] = 2.5f;
    bd.xValues[2] = 2.0f;
    bd.yValues[2] = -0.5f;
    bd.pairCount = 2;
    const std::string expected = std::string(
                                     "Volumen     \r"
                                     "   ml       \r"
                                     "  pH-Wert   \r"
                                     "    -       \r") +
                                 std::string("Salzsäure   "_cp) +
                                 "\r"
                                 "Natronlauge \r"
                                 "0           \r"
                                 "100         \r"
                                 "0           \r"
                                 "14          \r"
                                 "Text        \r"
                                 "05.03.1991  \r"
                                 "-\r"
                                 "-\r"
                                 "1           \r"
                                 "1           \r"
                                 " 1 \r 2.5 \r 2 \r-.5 \r";
    EXPECT_EQ(writeDataFile(bd), expected);
    EXPECT_EQ(bd.labels[Reserved13], "-           ") << "the empty label is '-' in memory too";

    // Loaded again into BD: leading blanks of labels are not kept, AD takes BD's labels.
    AppState fresh = startState();
    EXPECT_EQ(readDataFile(expected, fresh, neverAsked), 2);
    EXPECT_EQ(fresh.base().labels[XUnit], "ml          ");
    EXPECT_EQ(fresh.current().labels[XUnit], "ml          ");
    EXPECT_EQ(fresh.base().labels[Date], "05.03.1991  ");
    EXPECT_EQ(fresh.base().xUpper, 100.0f);
    EXPECT_EQ(fresh.base().yUpper, 14.0f);
    EXPECT_EQ(fresh.base().yValues[2], -0.5f);
}

TEST(DataFileWrite, LabelsThatWouldNotReadBackAreQuoted) {
    const struct {
        const char* label;
        const char* record;
        const char* loaded;
    } cases[] = {
        {"a,b         ", "\"a,b         \"", "a,b         "},
        {"\"zitat\"     ", "\"'zitat'     \"", "'zitat'     "},
        {"  \"x        ", "\"  'x        \"", "  'x        "},
        {"say \"hi\"    ", "say \"hi\"    ", "say \"hi\"    "},  // one item already
        {"   plain    ", "   plain    ", "plain       "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(labelRecord(c.label), c.record) << c.label;
        AppState state = startState();
        state.base().labels[Title] = c.label;
        AppState loaded = startState();
        readDataFile(writeDataFile(state.base()) + " 1 \r 2 \r", loaded, neverAsked);
        EXPECT_EQ(loaded.base().labels[Title], c.loaded) << c.label;
        EXPECT_EQ(loaded.base().labels[Date], "05.03.1991  ") << c.label;
    }
}

TEST(DataFileRead, ItemRules) {
    const struct {
        std::string bytes;
        int pairs;
        float x1, y1;
        const char* title;
    } cases[] = {
        {labels() + " 1 \r 2 \r", 1, 1, 2, "L           "},
        {labels("L") + "\n1.5\r\n-2E+01\r\n\r\n", 1, 1.5f, -20, "L           "},  // CR LF
        {labels() + "1,2\r3 4\r", 2, 1, 2, "L           "},
        {labels() + "1.25D-2 ,5\r", 1, 0.0125f, 5, "L           "},
        {labels() + ", ,\r", 1, 0, 0, "L           "},  // empty number items are 0
        {labels() + "12abc 7\r", 1, 12, 7, "L           "},
        {labels() + "1 2\r\x1A 3 4\r", 1, 1, 2, "L           "},  // Ctrl-Z ends the data
        {std::string(10, '\r') + labels("  spaced") + "1 2", 1, 1, 2, "spaced      "},
        {labels("\"a,b\" ") + "1 2", 1, 1, 2, "a,b         "},
        {labels().substr(0, 30) + "\"x\r1 2\r", 0, 0, 0, ""},  // the quote takes the rest
    };
    for (const auto& c : cases) {
        AppState state = startState();
        if (c.pairs == 0) {
            EXPECT_EQ(errorOf([&] { readDataFile(c.bytes, state, neverAsked); }),
                      errors::InputPastEnd);
            continue;
        }
        EXPECT_EQ(readDataFile(c.bytes, state, neverAsked), c.pairs) << c.bytes;
        EXPECT_EQ(state.base().xValues[1], c.x1) << c.bytes;
        EXPECT_EQ(state.base().yValues[1], c.y1) << c.bytes;
        EXPECT_EQ(state.base().labels[Title], c.title) << c.bytes;
    }
    // A comma ends a text item: "  quoted,not" gives two labels per record.
    AppState state = startState();
    readDataFile(labels("  quoted,not") + "1 2", state, neverAsked);
    EXPECT_EQ(state.base().labels[XName], "quoted      ");
    EXPECT_EQ(state.base().labels[XUnit], "not         ");
    // Ranges of 0 give the default upper bounds.
    readDataFile(labels("0") + "1 2", state, neverAsked);
    EXPECT_EQ(state.base().xUpper, 250.0f);
    EXPECT_EQ(state.base().yUpper, 15.0f);
}

TEST(DataFileRead, FailuresKeepWhatWasRead) {
    struct Case {
        std::string bytes;
        int error;
        int pairCount;
        std::string lastLabel;  // slot YDecimals afterwards
    };
    const Case cases[] = {
        {labels() + " 1 \r 2 \r 3 \r", errors::InputPastEnd, 1, "L           "},
        {labels(), errors::InputPastEnd, 0, "L           "},
        // A failure among the labels leaves the old pairs in place.
        {"A\rB\r", errors::InputPastEnd, 7, "1           "},
        {labels("L").substr(0, 30) + "thirteen char\r", errors::StringTooLong, 7, "1           "},
        {labels() + "1E39 1\r", errors::Overflow, 0, "L           "},
        {labels("1E39") + "1 1\r", errors::Overflow, 7, "1E39        "},
        {"", errors::InputPastEnd, 7, "1           "},
    };
    for (const auto& c : cases) {
        AppState state = startState();
        state.base().pairCount = 7;
        EXPECT_EQ(errorOf([&] { readDataFile(c.bytes, state, neverAsked); }), c.error) << c.bytes;
        EXPECT_EQ(state.base().pairCount, c.pairCount) << c.bytes;
        EXPECT_EQ(state.base().labels[YDecimals], c.lastLabel) << c.bytes;
    }
    AppState partial = startState();
    errorOf([&] { readDataFile("A\rB\r", partial, neverAsked); });
    EXPECT_EQ(partial.base().labels[XName], "A           ");
    EXPECT_EQ(partial.base().labels[XUnit], "B           ");
    EXPECT_EQ(partial.base().labels[YName], "  pH-Wert   ");
    // Tiny magnitudes read as 0.
    errorOf([&] { readDataFile(labels() + "1E-60 1\r", partial, neverAsked); });
    EXPECT_EQ(partial.base().xValues[1], 0.0f);
}

std::string pairs(int count) {
    std::string out;
    for (int i = 1; i <= count; ++i) {
        out += std::to_string(i) + " " + std::to_string(-i) + "\r";
    }
    return out;
}

TEST(DataFileRead, MoreThan300Pairs) {
    int asked = 0;
    AppState kept = startState();
    EXPECT_EQ(readDataFile(labels() + pairs(310), kept,
                           [&] {
                               ++asked;
                               return false;
                           }),
              300);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(kept.base().xValues[300], 300.0f);
    EXPECT_EQ(kept.base().yValues[300], -300.0f);

    // "n": pair 301 goes to the unused position 0, the next ones fill 1, 2, ... again.
    asked = 0;
    AppState restarted = startState();
    EXPECT_EQ(readDataFile(labels() + pairs(610), restarted,
                           [&] {
                               ++asked;
                               return true;
                           }),
              8);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(restarted.base().xValues[0], 602.0f);
    EXPECT_EQ(restarted.base().xValues[1], 603.0f);
    EXPECT_EQ(restarted.base().xValues[8], 610.0f);

    AppState exactly = startState();
    EXPECT_EQ(readDataFile(labels() + pairs(300), exactly, neverAsked), 300);
}

TEST(DataFileRoundTrip, RandomSeriesLoadAgainWithTheSameValues) {
    std::mt19937 random(19901012);
    std::uniform_int_distribution<int> mantissa(0, 9999999);
    std::uniform_int_distribution<int> exponent(-16, 12);
    std::uniform_int_distribution<int> count(0, MaxPairs);
    std::uniform_int_distribution<int> labelChar(33, 254);
    std::uniform_int_distribution<std::uint32_t> bits;
    auto sevenDigits = [&] {
        // Values that a measurement program writes: at most 7 significant digits.
        std::string text = (random() % 2 ? "-" : "") + std::to_string(mantissa(random)) + "E" +
                           std::to_string(exponent(random));
        return std::strtof(text.c_str(), nullptr);
    };
    for (int series = 0; series < 1000; ++series) {
        AppState state = startState();
        DataSet& bd = state.base();
        for (int slot = XName; slot <= YDecimals; ++slot) {
            std::string label;
            for (int i = 0; i < 12; ++i) {
                char c = static_cast<char>(labelChar(random));
                label += c == '"' || c == ',' ? 'q' : c;
            }
            bd.labels[static_cast<std::size_t>(slot)] = label;
        }
        bd.labels[XUpper] = "10          ";
        bd.labels[YUpper] = "20          ";
        bd.pairCount = static_cast<std::int16_t>(count(random));
        for (int i = 1; i <= bd.pairCount; ++i) {
            bd.xValues[static_cast<std::size_t>(i)] = sevenDigits();
            bd.yValues[static_cast<std::size_t>(i)] = sevenDigits();
        }
        const std::string bytes = writeDataFile(bd);
        AppState loaded = startState();
        if (bd.pairCount == 0) {
            EXPECT_EQ(errorOf([&] { readDataFile(bytes, loaded, neverAsked); }),
                      errors::InputPastEnd);
            continue;
        }
        ASSERT_EQ(readDataFile(bytes, loaded, neverAsked), bd.pairCount);
        EXPECT_EQ(loaded.base().labels, bd.labels);
        for (int i = 1; i <= bd.pairCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(loaded.base().xValues[at]),
                      std::bit_cast<std::uint32_t>(bd.xValues[at]))
                << series << " " << bd.xValues[at];
            ASSERT_EQ(std::bit_cast<std::uint32_t>(loaded.base().yValues[at]),
                      std::bit_cast<std::uint32_t>(bd.yValues[at]))
                << series << " " << bd.yValues[at];
        }
    }
    // Any finite float: after one load the file is written the same again.
    for (int series = 0; series < 100; ++series) {
        AppState state = startState();
        DataSet& bd = state.base();
        bd.pairCount = MaxPairs;
        for (int i = 1; i <= MaxPairs; ++i) {
            float x = 0;
            float y = 0;
            do {
                x = std::bit_cast<float>(bits(random));
                y = std::bit_cast<float>(bits(random));
            } while (!std::isfinite(x) || !std::isfinite(y));
            bd.xValues[static_cast<std::size_t>(i)] = x;
            bd.yValues[static_cast<std::size_t>(i)] = y;
        }
        const std::string first = writeDataFile(bd);
        AppState loaded = startState();
        readDataFile(first, loaded, neverAsked);
        const std::string again = writeDataFile(loaded.base());
        const auto pairsFrom = [](const std::string& bytes) {
            std::size_t at = 0;
            for (int record = 0; record < 16; ++record) {
                at = bytes.find('\r', at) + 1;
            }
            return bytes.substr(at);
        };
        ASSERT_EQ(pairsFrom(again), pairsFrom(first)) << series;
    }
}

}  // namespace
}  // namespace veltrix
