#pragma once
// A pseudo-terminal as the Arduino board: the test holds the master side; the console's port n
// is linked to the slave through user/com/COM<n> of a program folder of the test's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "control/arduino.h"
#include "control/arduino_port.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "app/timers.h"

class PtyBoard {
public:
    explicit PtyBoard(int port = 4) {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
        slave_name_ = name;
        fcntl(master_, F_SETFL, O_NONBLOCK);
        char folder[] = "/tmp/olux-arduino-XXXXXX";
        folder_ = mkdtemp(folder);
        std::filesystem::create_directories(folder_ + "/user/com");
        link(port);
        std::snprintf(saved_folder_, sizeof saved_folder_, "%s", mondirectory);
        std::snprintf(mondirectory, sizeof mondirectory, "%s/", folder_.c_str());
    }
    ~PtyBoard() {
        std::snprintf(mondirectory, sizeof mondirectory, "%s", saved_folder_);
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PtyBoard(const PtyBoard&) = delete;
    PtyBoard& operator=(const PtyBoard&) = delete;

    bool ok() const { return master_ >= 0; }
    const std::string& slave_name() const { return slave_name_; }
    const std::string& folder() const { return folder_; }
    // user/com/COM<port> to this board's slave.
    void link(int port) {
        const std::string path = folder_ + "/user/com/COM" + std::to_string(port);
        std::filesystem::remove(path);
        std::filesystem::create_symlink(slave_name_, path);
    }

    // The board sends bytes to the console.
    void send(const std::string& bytes) const { [[maybe_unused]] ssize_t n = write(master_, bytes.data(), bytes.size()); }
    // Everything the console has written so far (waits a little for the first byte).
    std::string received(int wait_ms = 20) const {
        std::string out;
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, wait_ms) <= 0) return out;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, static_cast<size_t>(n));
        }
        return out;
    }

private:
    int master_ = -1, slave_ = -1;
    std::string slave_name_, folder_;
    char saved_folder_[sizeof mondirectory] = {};
};

// The console's Arduino link opened on a PtyBoard, with start-up done; every exchange is one
// call of ticker_arduino, holding the tables' lock as the timer thread does.
class ArduinoLinkTest : public ::testing::Test {
protected:
    PtyBoard board;

    void SetUp() override {
        ASSERT_TRUE(board.ok());
        reset_arduino_tables();
        for (int i = 0; i < ARDUINO_DIGITAL_PINS; i++) {
            digital_data_from_arduino[i] = previous_digital_data_from_arduino[i] = 0;
            digital_data_to_arduino[i] = pwm_data_to_arduino[i] = 0;
        }
        for (int i = 0; i < ARDUINO_ANALOG_INPUTS; i++) {
            analog_data_from_arduino[i] = previous_analog_data_from_arduino[i] = 0;
            ventilate_analog_data[i] = kalman_is_on[i] = false;
        }
        std::memset(input_str_arduino, 0, sizeof input_str_arduino);
        arduino_com0 = 4;
        arduino_baud_rate0 = 9600;
        init_done = true;
        arduino_init(0);
        ASSERT_TRUE(arduino_device_0_is_ignited) << string_Arduino_status;
    }
    void TearDown() override {
        arduino_close(0);
        init_done = false;
        index_is_saving = false;
        index_writing_curve = false;
        index_quit = false;
    }

    // An answer "OB/" with pin bytes (1 reads as 127, 0 as 32) and analog bytes.
    static std::string answer(const std::string& pins, const std::vector<int>& analog, const char* head = "OB/") {
        std::string out(head);
        for (char p : pins) out += static_cast<char>(p == '1' ? 127 : 32);
        for (int v : analog) out += static_cast<char>(v);
        return out;
    }
    // The board answers, and once the bytes wait at the console's port, one exchange runs;
    // returns what the console sent in it.
    std::string exchange(const std::string& reply = "") {
        board.received(0); // what earlier exchanges sent
        if (!reply.empty()) {
            board.send(reply);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (serial0.ReadDataWaiting() < static_cast<int>(reply.size()) &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        {
            std::lock_guard<std::mutex> tables(tables_lock);
            ticker_arduino();
        }
        return board.received();
    }
};
