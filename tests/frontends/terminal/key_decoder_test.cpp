#include "frontends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace veltrix::terminal {
namespace {

// Events in a compact form: "K:61" key byte, "X:72" extended key, "AD"/"AU" Alt down/up,
// "M:x,y" move, "D1:x,y"/"U1:x,y" button down/up.
std::string drain(KeyDecoder& d) {
    std::string out;
    char buf[32];
    while (auto e = d.takeEvent()) {
        if (!out.empty()) {
            out += ' ';
        }
        switch (e->kind) {
            case InputKind::Key:
                if (e->key.size() == 2 && e->key[0] == '\0') {
                    std::snprintf(buf, sizeof buf, "X:%d", static_cast<unsigned char>(e->key[1]));
                } else {
                    std::snprintf(buf, sizeof buf, "K:%02x", static_cast<unsigned char>(e->key[0]));
                }
                break;
            case InputKind::AltDown:
                std::snprintf(buf, sizeof buf, "AD");
                break;
            case InputKind::AltUp:
                std::snprintf(buf, sizeof buf, "AU");
                break;
            case InputKind::PointerMove:
                std::snprintf(buf, sizeof buf, "M:%d,%d", e->position.x, e->position.y);
                break;
            case InputKind::ButtonDown:
                std::snprintf(buf, sizeof buf, "D%d:%d,%d", e->button, e->position.x,
                              e->position.y);
                break;
            case InputKind::ButtonUp:
                std::snprintf(buf, sizeof buf, "U%d:%d,%d", e->button, e->position.x,
                              e->position.y);
                break;
        }
        out += buf;
    }
    return out;
}

struct Case {
    const char* name;
    const char* bytes;
    const char* events;
};

void runCases(const Case* begin, const Case* end, bool kitty) {
    for (const Case* c = begin; c != end; ++c) {
        KeyDecoder d;
        d.setKittyKeys(kitty);
        d.setF10AsAltTap(!kitty);
        d.feed(c->bytes, 0);
        EXPECT_EQ(drain(d), c->events) << c->name;
        EXPECT_FALSE(d.deadline().has_value()) << c->name << ": left incomplete";
    }
}

TEST(KeyDecoder, LegacyAndXtermSequences) {
    static const Case cases[] = {
        {"letter", "a", "K:61"},
        {"Enter", "\r", "K:0d"},
        {"Backspace 127", "\x7f", "K:08"},
        {"Backspace 8", "\x08", "K:08"},
        {"Tab", "\t", "K:09"},
        {"Shift+Tab", "\x1b[Z", "X:15"},
        {"Ctrl+T", "\x14", "K:14"},
        {"Up", "\x1b[A", "X:72"},
        {"Down application", "\x1bOB", "X:80"},
        {"Left", "\x1b[D", "X:75"},
        {"Right", "\x1b[C", "X:77"},
        {"Home", "\x1b[H", "X:71"},
        {"End", "\x1b[F", "X:79"},
        {"Home vt", "\x1b[1~", "X:71"},
        {"End vt", "\x1b[4~", "X:79"},
        {"Home rxvt", "\x1b[7~", "X:71"},
        {"Ins", "\x1b[2~", "X:82"},
        {"Del", "\x1b[3~", "X:83"},
        {"PgUp", "\x1b[5~", "X:73"},
        {"PgDn", "\x1b[6~", "X:81"},
        {"F1", "\x1bOP", "X:59"},
        {"F4", "\x1bOS", "X:62"},
        {"F5", "\x1b[15~", "X:63"},
        {"F9", "\x1b[20~", "X:67"},
        {"F1 console", "\x1b[[A", "X:59"},
        {"F10 stands in for an Alt tap", "\x1b[21~", "AD AU"},
        {"Ctrl+Left", "\x1b[1;5D", "X:115"},
        {"Ctrl+Right", "\x1b[1;5C", "X:116"},
        {"Ctrl+PgUp", "\x1b[5;5~", "X:132"},
        {"Ctrl+PgDn", "\x1b[6;5~", "X:118"},
        {"Shift+Up is Up", "\x1b[1;2A", "X:72"},
        {"Alt+d",
         "\x1b"
         "d",
         "AD X:32 AU"},
        {"Alt+Shift+D",
         "\x1b"
         "D",
         "AD X:32 AU"},
        {"Alt+1",
         "\x1b"
         "1",
         "AD X:120 AU"},
        {"Alt+0",
         "\x1b"
         "0",
         "AD X:129 AU"},
        {"modifyOtherKeys Alt+d", "\x1b[27;3;100~", "AD X:32 AU"},
        {"modifyOtherKeys Ctrl+t", "\x1b[27;5;116~", "K:14"},
        {"formatOtherKeys Alt+m", "\x1b[109;3u", "AD X:50 AU"},
        {"Esc Esc", "\x1b\x1b[A", "K:1b X:72"},
        {"two in a row", "\x1b[Ax", "X:72 K:78"},
        {"umlauts", "öäüß", "K:94 K:84 K:81 K:e1"},
        {"capital umlauts", "ÖÄÜ", "K:99 K:8e K:9a"},
        {"signs", "§°µ", "K:15 K:f8 K:e6"},
        {"no such character", "€x", "K:78"},
        {"left press", "\x1b[<0;10;5M", "D1:10,5"},
        {"left release", "\x1b[<0;10;5m", "U1:10,5"},
        {"right press", "\x1b[<2;3;4M", "D2:3,4"},
        {"middle press", "\x1b[<1;3;4M", "D4:3,4"},
        {"drag", "\x1b[<32;11;5M", "M:11,5"},
        {"beyond the grid: the backend places it", "\x1b[<0;200;90M", "D1:200,90"},
        {"wheel", "\x1b[<64;1;1M", ""},
        {"answers are no keys", "\x1b[?62;22c\x1b[?2026;2$y\x1b[6;16;8t", ""},
        {"graphics answer", "\x1b_Gi=31;OK\x1b\\a", "K:61"},
        {"unknown sequence", "\x1b[99zq", "K:71"},
    };
    runCases(std::begin(cases), std::end(cases), false);
}

TEST(KeyDecoder, KittyKeyboardProtocol) {
    static const Case cases[] = {
        {"Alt+d exactly", "\x1b[57443u\x1b[100;3u\x1b[57443;3:3u", "AD X:32 AU"},
        {"lone Alt tap", "\x1b[57443u\x1b[57443;3:3u", "AD AU"},
        {"right Alt tap", "\x1b[57449u\x1b[57449;3:3u", "AD AU"},
        {"Alt held, repeats ignored", "\x1b[57443u\x1b[57443;3:2u", "AD"},
        {"Alt+x released", "\x1b[57443u\x1b[120;3u\x1b[120;3:3u\x1b[57443;3:3u", "AD X:45 AU"},
        {"Alt release lost", "\x1b[57443u\x1b[97u", "AD AU K:61"},
        {"letter", "\x1b[97u", "K:61"},
        {"letter with text", "\x1b[97;1;97u", "K:61"},
        {"shift by text", "\x1b[97;2;65u", "K:41"},
        {"shift by alternate key", "\x1b[97:65;2u", "K:41"},
        {"shift without either", "\x1b[97;2u", "K:41"},
        {"German layout ö", "\x1b[246;1;246u", "K:94"},
        {"German layout Shift+ö", "\x1b[246;2;214u", "K:99"},
        {"layout text wins", "\x1b[55;2;47u", "K:2f"},
        {"release ignored", "\x1b[97;1:3u", ""},
        {"repeat typed again", "\x1b[97;1:2u", "K:61"},
        {"Enter", "\x1b[13u", "K:0d"},
        {"Esc needs no wait", "\x1b[27u", "K:1b"},
        {"Backspace", "\x1b[127u", "K:08"},
        {"Tab", "\x1b[9u", "K:09"},
        {"Shift+Tab", "\x1b[9;2u", "X:15"},
        {"Ctrl+T", "\x1b[116;5u", "K:14"},
        {"Ctrl+Y", "\x1b[121;5u", "K:19"},
        {"shift key alone", "\x1b[57441;2u", ""},
        {"caps lock alone", "\x1b[57358u", ""},
        {"Up", "\x1b[A", "X:72"},
        {"Up released", "\x1b[1;1:3A", ""},
        {"Ctrl+Left", "\x1b[1;5D", "X:115"},
        {"Ctrl+PgDn", "\x1b[6;5~", "X:118"},
        {"F1", "\x1b[P", "X:59"},
        {"F3", "\x1b[13~", "X:61"},
        {"F10 is F10", "\x1b[21~", "X:68"},
        {"keypad digit", "\x1b[57400u", "K:31"},
        {"keypad Enter", "\x1b[57414u", "K:0d"},
        {"keypad Del", "\x1b[57426u", "X:83"},
        {"flags answer", "\x1b[?0u", ""},
    };
    runCases(std::begin(cases), std::end(cases), true);
}

TEST(KeyDecoder, EscapeAloneIsEscOnlyAfterTheTimeout) {
    KeyDecoder d;
    d.feed("\x1b", 1000);
    EXPECT_EQ(drain(d), "");
    ASSERT_TRUE(d.deadline().has_value());
    EXPECT_EQ(*d.deadline(), 1000 + KeyDecoder::EscapeTimeoutMicros);
    d.expire(1000 + KeyDecoder::EscapeTimeoutMicros - 1);
    EXPECT_EQ(drain(d), "");
    d.expire(1000 + KeyDecoder::EscapeTimeoutMicros);
    EXPECT_EQ(drain(d), "K:1b");
    EXPECT_FALSE(d.deadline().has_value());
}

TEST(KeyDecoder, SequencesSplitAcrossReads) {
    const struct {
        const char* name;
        const char* first;
        const char* second;
        std::int64_t gap;
        const char* events;
    } cases[] = {
        {"Alt by a quick second key", "\x1b", "d", 10'000, "AD X:32 AU"},
        {"CSI in two parts", "\x1b[1;5", "D", 1'000, "X:115"},
        {"UTF-8 in two parts", "\xc3", "\xb6", 1'000, "K:94"},
        {"SGR mouse in two parts", "\x1b[<0;1", "2;3M", 1'000, "D1:12,3"},
        {"kitty key in two parts", "\x1b[5744", "3u", 1'000, "AD"},
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        d.feed(c.first, 0);
        EXPECT_EQ(drain(d), "") << c.name;
        d.expire(c.gap);
        d.feed(c.second, c.gap);
        EXPECT_EQ(drain(d), c.events) << c.name;
    }
}

TEST(KeyDecoder, IncompleteSequenceAtTheTimeoutIsAltAndTheRestIsReadAgain) {
    KeyDecoder d;
    d.feed("\x1b[", 0);
    d.expire(KeyDecoder::EscapeTimeoutMicros);
    EXPECT_EQ(drain(d), "AD K:5b AU");

    // Esc O starts an SS3 key; alone it was Alt+O.
    d.feed("\x1bO", 0);
    d.expire(KeyDecoder::EscapeTimeoutMicros);
    EXPECT_EQ(drain(d), "AD X:24 AU");
    d.feed("\xc3", 0);
    d.expire(KeyDecoder::EscapeTimeoutMicros);
    EXPECT_EQ(drain(d), "");
    EXPECT_FALSE(d.deadline().has_value());
}

TEST(KeyDecoder, RepliesAreHandedOutWithTheirValues) {
    KeyDecoder d;
    d.feed("\x1b[?1u\x1b[?2026;2$y\x1b[?1016;0$y\x1b_Gi=31;OK\x1b\\\x1b[6;17;9t\x1b[?62;4c", 0);
    std::vector<TerminalReply> replies;
    while (auto r = d.takeReply()) {
        replies.push_back(*r);
    }
    ASSERT_EQ(replies.size(), 6u);
    EXPECT_EQ(replies[0].kind, TerminalReply::Kind::KeyboardFlags);
    EXPECT_EQ(replies[0].value, 1);
    EXPECT_EQ(replies[1].kind, TerminalReply::Kind::ModeReport);
    EXPECT_EQ(replies[1].mode, 2026);
    EXPECT_EQ(replies[1].value, 2);
    EXPECT_EQ(replies[2].mode, 1016);
    EXPECT_EQ(replies[2].value, 0);
    EXPECT_EQ(replies[3].kind, TerminalReply::Kind::GraphicsAnswer);
    EXPECT_TRUE(replies[3].ok);
    EXPECT_EQ(replies[4].kind, TerminalReply::Kind::CellSize);
    EXPECT_EQ(replies[4].value, 17);
    EXPECT_EQ(replies[4].width, 9);
    EXPECT_EQ(replies[5].kind, TerminalReply::Kind::DeviceAttributes);
    EXPECT_TRUE(replies[5].sixel);
    EXPECT_EQ(drain(d), "");
}

TEST(KeyDecoder, SixelIsAttributeFourAfterTheTerminalClass) {
    const struct {
        const char* bytes;
        bool sixel;
    } cases[] = {
        {"\x1b[?63;1;2;4;6;9;15;22c", true},
        {"\x1b[?62;22c", false},
        {"\x1b[?4;6c", false},  // a VT132 says its class is 4
        {"\x1b[?1;2c", false},
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        d.feed(c.bytes, 0);
        const auto reply = d.takeReply();
        ASSERT_TRUE(reply) << c.bytes + 1;
        EXPECT_EQ(reply->sixel, c.sixel) << c.bytes + 1;
    }
}

TEST(KeyDecoder, PixelMouseReportsTerminalPixelsFromZero) {
    KeyDecoder d;
    d.setPixelMouse(true);
    // Pixel positions go far beyond 80 x 25 and are not clamped to cells.
    d.feed("\x1b[<0;1;1M\x1b[<32;801;351M\x1b[<0;1200;700m", 0);
    EXPECT_EQ(drain(d), "D1:0,0 M:800,350 U1:1199,699");
    d.setPixelMouse(false);
    d.feed("\x1b[<0;1200;700M", 0);
    const auto text = drain(d);
    EXPECT_EQ(text, "D1:1200,700");
}

TEST(KeyDecoder, SurvivesArbitraryBytes) {
    KeyDecoder d;
    std::string noise;
    for (int i = 0; i < 4096; ++i) {
        noise += static_cast<char>((i * 7919 + i / 13) & 0xFF);
    }
    d.feed(noise, 0);
    d.expire(1'000'000);
    drain(d);
    d.feed("x", 2'000'000);
    EXPECT_EQ(drain(d), "K:78");
}

}  // namespace
}  // namespace veltrix::terminal
