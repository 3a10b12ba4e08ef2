#pragma once
// A table of clicks for a window's logic: state before, the point from the window origin, what
// must hold after. Each case starts from the fixture's SetUp.
#include <gtest/gtest.h>

#include <functional>
#include <span>

struct ClickCase {
    const char* name;
    std::function<void()> before; // may be empty
    int px, py;
    std::function<void()> check;
};

inline void run_click_cases(std::span<const ClickCase> cases, const std::function<void()>& set_up,
                            const std::function<void(int, int)>& click) {
    for (const ClickCase& c : cases) {
        set_up();
        if (c.before) c.before();
        click(c.px, c.py);
        c.check();
        if (::testing::Test::HasFailure()) FAIL() << c.name;
    }
}
