#include <gtest/gtest.h>
#include "core/text_format.h"
#include <clocale>
#include <string>

namespace {
// Runs a reader over a text held in memory.
struct text_stream {
    explicit text_stream(const std::string& s) : held(s) { f = fmemopen(held.data(), held.size(), "r"); }
    ~text_stream() { if (f) fclose(f); }
    std::string held;
    FILE* f = nullptr;
};
} // namespace

TEST(SettingsGrammar, ValueLinesAsTheFilesHoldThem) {
    struct Case {
        const char* text;
        int stored;
        int a, b, c, d, e; // values after the scan (preset to -1)
    } cases[] = {
        {"#c\n1 / 800 600 / 10 20 /\n", 5, 1, 800, 600, 10, 20},   // width and height in one slot
        {"#c\n1 / 800 / 600 / 10 / 20 /\n", 2, 1, 800, -1, -1, -1}, // each in its own slot: stops
        {"#c\n-3 / +4 / 5 / 6 / 7 /\n", 3, -3, 4, 5, -1, -1},       // signs; the pattern wants one blank pair
        {"#c\n1/800 600/10 20/\n", 5, 1, 800, 600, 10, 20},          // a blank matches no blank too
        {"#c\n\t1 \t/\n800   600 /10\n20 /\n", 5, 1, 800, 600, 10, 20}, // any run of white space
        {"#c\nx / 2 / 3 /\n", 0, -1, -1, -1, -1, -1},
        {"#c\n", 0, -1, -1, -1, -1, -1},                              // a file cut after its comment
        {"#c\n99999999999 / -99999999999 1 / 1 1 /\n", 5, 2147483647, -2147483647 - 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        text_stream in(c.text);
        settings_reader r(in.f);
        int v[5] = {-1, -1, -1, -1, -1};
        ASSERT_TRUE(r.comment_line());
        if (std::string(c.text).find("/ +4") != std::string::npos)
            EXPECT_EQ(r.scan("%d / %d / %d %d /", &v[0], &v[1], &v[2], &v[3]), c.stored) << c.text;
        else
            EXPECT_EQ(r.scan("%d / %d %d / %d %d /", &v[0], &v[1], &v[2], &v[3], &v[4]), c.stored) << c.text;
        int want[5] = {c.a, c.b, c.c, c.d, c.e};
        for (int i = 0; i < 5; i++) EXPECT_EQ(v[i], want[i]) << c.text << " value " << i;
    }
}

TEST(SettingsGrammar, LineOrderSurvivesMissingAndExtraValues) {
    // a value line without its last "/" does not disturb the next pair
    {
        text_stream in("#a\n1 / 2\n#b\n3 / 4 /\n");
        settings_reader r(in.f);
        int a = 0, b = 0, c = 0, d = 0;
        r.comment_line();
        EXPECT_EQ(r.scan("%d / %d /", &a, &b), 2);
        EXPECT_TRUE(r.comment_line());
        EXPECT_EQ(r.scan("%d / %d /", &c, &d), 2);
        EXPECT_EQ(c, 3);
        EXPECT_EQ(d, 4);
    }
    // extra values are taken as the next comment line; the next comment is then scanned and fails
    {
        text_stream in("#a\n1 / 2 / 9 /\n#b\n3 / 4 /\n#c\n5 / 6 /\n");
        settings_reader r(in.f);
        int v[6] = {};
        r.comment_line();
        EXPECT_EQ(r.scan("%d / %d /", &v[0], &v[1]), 2);
        r.comment_line(); // "9 /"
        EXPECT_EQ(r.scan("%d / %d /", &v[2], &v[3]), 0); // "#b"
        r.comment_line(); // rest of "#b"
        EXPECT_EQ(r.scan("%d / %d /", &v[4], &v[5]), 2);
        EXPECT_EQ(v[4], 3);
    }
    // a comment longer than 511 characters is consumed in pieces
    {
        std::string text = "#" + std::string(600, 'x') + "\n7 /\n";
        text_stream in(text);
        settings_reader r(in.f);
        int a = 0;
        r.comment_line();
        EXPECT_EQ(r.scan("%d /", &a), 0); // still inside the comment
        r.comment_line();
        EXPECT_EQ(r.scan("%d /", &a), 1);
        EXPECT_EQ(a, 7);
    }
}

TEST(SettingsGrammar, FloatsTokensAndLetters) {
    setlocale(LC_NUMERIC, "fr_FR.UTF-8"); // numbers stay in the "C" form whatever the desktop says
    struct Case {
        const char* text;
        const char* pattern;
        int stored;
        float f;
        const char* token;
    } cases[] = {
        {"1.5 /\n", "%f /", 1, 1.5f, ""},
        {"-0.25 /\n", "%f /", 1, -0.25f, ""},
        {"3 /\n", "%f /", 1, 3.0f, ""},
        {"1e2 /\n", "%f /", 1, 100.0f, ""},
        {"nan /\n", "%f /", 0, -7.0f, ""},
        {"M 2.5 /\n", "M %f /", 1, 2.5f, ""},
        {"G 2.5 /\n", "M %f /", 0, -7.0f, ""},
        {"demo\n", "%24s", 1, -7.0f, "demo"},
        {"my folder\n", "%24s", 1, -7.0f, "my"},                       // cut at the blank
        {"abcdefghijklmnopqrstuvwxyz0123\n", "%24s", 1, -7.0f, "abcdefghijklmnopqrstuvwx"}, // cut to the buffer
    };
    for (const Case& c : cases) {
        text_stream in(c.text);
        settings_reader r(in.f);
        float f = -7.0f;
        char token[25] = "";
        int n = std::string(c.pattern).find('s') != std::string::npos ? r.scan(c.pattern, token) : r.scan(c.pattern, &f);
        EXPECT_EQ(n, c.stored) << c.text;
        EXPECT_FLOAT_EQ(f, c.f) << c.text;
        EXPECT_STREQ(token, c.token) << c.text;
    }
    EXPECT_EQ(c_format("%.1f / %f /", 2.25f, 0.5f), "2.2 / 0.500000 /");
    setlocale(LC_NUMERIC, "C");
}

TEST(SettingsGrammar, LongTokenRestIsDroppedNotCarried) {
    text_stream in("#a\n" + std::string(40, 'a') + "\n#b\n5 /\n");
    settings_reader r(in.f);
    char addr[24];
    int v = 0;
    r.comment_line();
    EXPECT_EQ(r.scan("%23s", addr), 1);
    EXPECT_EQ(std::string(addr), std::string(23, 'a'));
    EXPECT_TRUE(r.comment_line());
    EXPECT_EQ(r.scan("%d /", &v), 1);
    EXPECT_EQ(v, 5);
}
