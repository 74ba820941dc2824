// Answers to the start-up queries, as bytes from the terminal, and what they allow.
#include "frontends/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include "frontends/terminal/key_decoder.h"

namespace veltrix::terminal {
namespace {

TerminalCapabilities capabilitiesFrom(std::string_view answers) {
    KeyDecoder decoder;
    decoder.feed(answers, 0);
    TerminalCapabilities caps;
    while (auto reply = decoder.takeReply()) {
        caps.apply(*reply);
    }
    EXPECT_FALSE(decoder.hasEvent()) << "answers taken for keys";
    return caps;
}

TEST(TerminalCapabilities, SettingAndTerminfoAnswers) {
    struct Case {
        const char* name;
        const char* answers;
        bool direct;
        int cursorStyle;
    };
    const Case cases[] = {
        {"xterm keeps the colour, steady block", "\x1bP1$r0;48:2::1:2:3m\x1b\\\x1bP1$r2 q\x1b\\",
         true, 2},
        {"semicolon form, blinking bar", "\x1bP1$r48;2;1;2;3m\x1b\\\x1bP1$r5 q\x1b\\", true, 5},
        {"old xterm's 0 for valid", "\x1bP0$r48:2:1:2:3m\x1b\\", true, -1},
        {"256 colours only: the nearest entry", "\x1bP1$r48;5;16m\x1b\\", false, -1},
        {"terminfo RGB", "\x1bP1+r524742=382F382F38\x1b\\", true, -1},
        {"terminfo Tc", "\x1bP1+r5463\x1b\\", true, -1},
        {"unknown capability", "\x1bP0+r524742\x1b\\", false, -1},
        {"garbage", "\x1bP1$rq q\x1b\\\x1bP1$r77 q\x1b\\\x1bPzz\x1b\\\x1bP1$r\x1b\\", false, -1},
    };
    for (const Case& c : cases) {
        const TerminalCapabilities caps = capabilitiesFrom(c.answers);
        EXPECT_EQ(caps.directColour, c.direct) << c.name;
        EXPECT_EQ(caps.cursorStyle, c.cursorStyle) << c.name;
    }
}

TEST(TerminalCapabilities, ColourDepthByHandThenTerminalThenEnvironment) {
    TerminalCapabilities none;
    TerminalCapabilities direct;
    direct.directColour = true;
    EXPECT_EQ(chooseColourDepth(ColourDepth::Ansi16, direct, "truecolor", "xterm-256color"),
              ColourDepth::Ansi16);
    EXPECT_EQ(chooseColourDepth(std::nullopt, direct, nullptr, "xterm"), ColourDepth::Direct);
    EXPECT_EQ(chooseColourDepth(std::nullopt, none, "truecolor", "xterm"), ColourDepth::Direct);
    EXPECT_EQ(chooseColourDepth(std::nullopt, none, nullptr, "tmux-256color"),
              ColourDepth::Palette256);
    EXPECT_EQ(chooseColourDepth(std::nullopt, none, nullptr, "xterm"), ColourDepth::Ansi16);
    EXPECT_EQ(chooseColourDepth(std::nullopt, none, nullptr, nullptr), ColourDepth::Ansi16);
}

TEST(TerminalCapabilities, OnlyTheModesThatWereSetAreReset) {
    TerminalCapabilities plain;
    const std::string off = modesOff(plain, true);
    EXPECT_EQ(off.find("1016"), std::string::npos);
    EXPECT_EQ(off.find(" q"), std::string::npos);  // cursor style never touched
    EXPECT_NE(off.find("\x1b[?1002l"), std::string::npos);

    TerminalCapabilities pixels;
    pixels.pixelMouse = true;
    pixels.cellWidth = 10;
    pixels.cellHeight = 20;
    pixels.cursorStyle = 2;
    EXPECT_NE(inputModesOn(pixels, true).find("\x1b[?1016h"), std::string::npos);
    const std::string pixelsOff = modesOff(pixels, true);
    EXPECT_NE(pixelsOff.find("\x1b[?1016l"), std::string::npos);
    EXPECT_NE(pixelsOff.find("\x1b[2 q"), std::string::npos);
    EXPECT_EQ(modesOff(pixels, false).find("1016"), std::string::npos);
}

}  // namespace
}  // namespace veltrix::terminal
