// Key scripts turn into the events a person's typing and clicking would give.
#include "frontends/headless/script.h"

#include <gtest/gtest.h>

#include "machine/keyboard.h"

namespace veltrix {
namespace {

std::vector<std::string> describe(const std::vector<ScriptItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        if (const auto* w = std::get_if<WaitTicks>(&item)) {
            out.push_back("wait " + std::to_string(w->ticks));
            continue;
        }
        const auto& e = std::get<InputEvent>(item);
        switch (e.kind) {
            case InputKind::Key:
                out.push_back(e.key.size() == 2
                                  ? "ext " + std::to_string(static_cast<unsigned char>(e.key[1]))
                                  : "key " + std::to_string(static_cast<unsigned char>(e.key[0])));
                break;
            case InputKind::AltDown:
                out.push_back("alt down");
                break;
            case InputKind::AltUp:
                out.push_back("alt up");
                break;
            case InputKind::PointerMove:
            case InputKind::ButtonDown:
            case InputKind::ButtonUp: {
                const char* what = e.kind == InputKind::PointerMove  ? "move"
                                   : e.kind == InputKind::ButtonDown ? "down"
                                                                     : "up";
                out.push_back(std::string(what) + " " + std::to_string(e.button) + " " +
                              (e.position.unit == PointerPosition::Unit::Cell ? "cell " : "px ") +
                              std::to_string(e.position.x) + "," + std::to_string(e.position.y));
                break;
            }
        }
    }
    return out;
}

TEST(KeyScripts, TokensBecomeEvents) {
    using V = std::vector<std::string>;
    const std::pair<std::string, V> cases[] = {
        {"\"aö\"", {"key 97", "key 148"}},
        {"\"a\\\"b\"", {"key 97", "key 34", "key 98"}},
        {"Enter Esc Tab Bksp Space", {"key 13", "key 27", "key 9", "key 8", "key 32"}},
        {"F1 F10 Del Ctrl+PgUp Ctrl+Right", {"ext 59", "ext 68", "ext 83", "ext 132", "ext 116"}},
        {"Ctrl+T Ctrl+y", {"key 20", "key 25"}},
        {"Alt+D", {"alt down", "ext 32", "alt up"}},
        {"AltTap", {"alt down", "alt up"}},
        {"Click:3,10", {"down 1 cell 10,3", "up 1 cell 10,3"}},
        {"RClick:25,80", {"down 2 cell 80,25", "up 2 cell 80,25"}},
        {"Move:2,5 ClickPx:100,50", {"move 1 cell 5,2", "down 1 px 100,50", "up 1 px 100,50"}},
        {"Wait:18", {"wait 18"}},
    };
    for (const auto& [script, expected] : cases) {
        EXPECT_EQ(describe(parseScript(script)), expected) << script;
    }
}

TEST(KeyScripts, BadTokensAreNamed) {
    for (const std::string bad : {"Foo", "Alt+-", "Click:3", "Wait:x", "\"open"}) {
        try {
            parseScript("Enter " + bad);
            ADD_FAILURE() << bad;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.substr(0, 4)), std::string::npos) << bad;
        }
    }
}

TEST(KeyScripts, CommentsEndAtTheLineButNotInsideTexts) {
    EXPECT_EQ(describe(parseScript(stripScriptComments("Enter # the menu\n\"#1\" # more\n"))),
              (std::vector<std::string>{"key 13", "key 35", "key 49"}));
}

TEST(HeadlessBackend, WaitsHoldEventsBackAndTheEndOfTheScriptEndsTheRun) {
    HeadlessBackend backend;
    for (auto& item : parseScript("\"a\" Wait:10 \"b\"")) {
        backend.add(std::move(item));
    }
    EXPECT_FALSE(backend.pollEvent().has_value()) << "nothing before the program waits";
    backend.waitUntil(backend.nowMicros() + 1000, true);
    ASSERT_TRUE(backend.pollEvent().has_value());
    backend.waitUntil(backend.nowMicros() + 1000, true);
    EXPECT_FALSE(backend.pollEvent().has_value()) << "held back by the wait";
    backend.waitUntil(backend.nowMicros() + 1'000'000, true);
    ASSERT_TRUE(backend.pollEvent().has_value());
    EXPECT_THROW(backend.waitUntil(backend.nowMicros() + 1, true), ScriptEnded);
}

TEST(HeadlessBackend, AWaitAtTheEndLetsItsTicksPass) {
    HeadlessBackend backend;
    for (auto& item : parseScript("Wait:18")) {
        backend.add(std::move(item));
    }
    int waits = 0;
    try {
        for (;; ++waits) {
            backend.waitUntil(backend.nowMicros() + 55'000, true);
        }
    } catch (const ScriptEnded&) {
    }
    EXPECT_GE(backend.nowMicros(), 18 * 54'900);
    EXPECT_LE(waits, 20);
    EXPECT_NO_THROW(backend.waitUntil(backend.nowMicros() + 1, false));
}

// A loop that follows the mouse waits a couple of ticks between polls and never asks for
// a key; after the script it must still end soon, not after hundreds of thousands of polls.
TEST(HeadlessBackend, APollingLoopAfterTheScriptEndsWithinAVirtualMinute) {
    HeadlessBackend backend;
    long polls = 0;
    try {
        for (;; ++polls) {
            (void)backend.pollEvent();
            backend.waitUntil(backend.nowMicros() + 110'000, false);
        }
    } catch (const ScriptEnded&) {
    }
    EXPECT_GE(backend.nowMicros(), 60'000'000);
    EXPECT_LE(backend.nowMicros(), 61'000'000);
    EXPECT_LT(polls, 1000);
}

}  // namespace
}  // namespace veltrix
