#pragma once
// A program folder of its own for every test: saves/ and user/ under a fresh temporary folder.
#include <gtest/gtest.h>
extern char mondirectory[512]; // core/tables/core.h, whose timer names clash with control/ for now
#include "core/report.h"
#include "core/tables/storage.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class ProgramFolder : public ::testing::Test {
public:
    void SetUp() override {
        char tmpl[] = "/tmp/olux_storage_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        mkdir((root + "/saves").c_str(), 0755);
        mkdir((root + "/user").c_str(), 0755);
        snprintf(mondirectory, sizeof mondirectory, "%s/", root.c_str());
        snprintf(nomduspectacle, sizeof nomduspectacle, "last_save/");
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + root + "'";
        (void)!system(cmd.c_str());
    }
    std::string show(const std::string& name = "last_save") const { return root + "/saves/" + name; }
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void write_file(const std::string& path, const std::string& data) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << data;
    }
    static long file_size(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? (long)st.st_size : -1;
    }
    // the report line whose text names file
    static int report_line_of(const char* text) {
        for (int i = 0; i < REPORT_LINES; i++)
            if (strcmp(string_save_load_report[i], text) == 0) return i;
        return -1;
    }
    // the marked report lines, for failure messages
    static std::string marked_lines() {
        std::string s;
        for (int i = 0; i < REPORT_LINES; i++)
            if (b_report_error[i]) s += std::to_string(i) + ": " + string_save_load_report[i] + "\n";
        return s;
    }
    std::string root;
};
