// The Arduino board's serial port on a pseudo-terminal: opening by number through the port
// links, exclusive use, exact speeds, reads and writes that never wait.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "control/arduino.h"
#include "control/arduino_port.h"
#include "tests/control/arduino_board.h"

namespace {
using Clock = std::chrono::steady_clock;

// What the port holds for reading once the pseudo-terminal has passed the bytes on.
int queued_after(CSerial& port, int expected) {
    // The deadline keeps a lost byte from hanging the test. After two seconds the count is
    // returned as it stands, and the caller's comparison fails with the real number.
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (port.ReadDataWaiting() < expected && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port.ReadDataWaiting();
}

// Members are destroyed in reverse order, so the port goes first, while the board's
// pseudo-terminal and folder still exist. If the board could not be opened, the assertion in SetUp
// keeps the test body from running.
struct ArduinoPort : ::testing::Test {
    PtyBoard board;
    CSerial port;
    void SetUp() override { ASSERT_TRUE(board.ok()); }
};

TEST_F(ArduinoPort, PortNumbersNameDevices) {
    char path[512];
    ASSERT_TRUE(arduino_port_device(4, path, sizeof path));
    EXPECT_EQ(std::string(path), board.folder() + "/user/com/COM4");
    ASSERT_TRUE(arduino_port_device(7, path, sizeof path));
    EXPECT_STREQ(path, "/dev/ttyACM6") << "no link: the USB board of that rank";
    EXPECT_FALSE(arduino_port_device(4, path, 8)) << "a name that does not fit";
    // This relies on the machine having no /dev/ttyACM6, since port 7 has no link and falls back
    // to that name.
    EXPECT_FALSE(port.Open(7, 9600)) << "a missing device";
    EXPECT_FALSE(port.is_open());
}

TEST_F(ArduinoPort, OpenOnceExclusiveAtTheSpeedAsked) {
    ASSERT_TRUE(port.Open(4, 9600));
    EXPECT_EQ(port.speed(), 9600);
    // COM4 and COM5 now lead to the same slave, so the refusal below shows that the hold is on the
    // device and not on the link's name.
    board.link(5);
    EXPECT_TRUE(port.Open(5, 19200)) << "already open";
    EXPECT_EQ(std::string(port.device()), board.folder() + "/user/com/COM4") << "the first port stays";
    EXPECT_EQ(port.speed(), 9600);

    CSerial other;
    EXPECT_FALSE(other.Open(5, 9600)) << "the same device, held by the first port";
    EXPECT_TRUE(port.Close());
    EXPECT_TRUE(port.Close()) << "closing twice is harmless";
    // The same call succeeds once the first port is closed, so the earlier refusal came from the
    // hold alone.
    EXPECT_TRUE(other.Open(5, 19200));
    EXPECT_EQ(other.speed(), 19200);
}

TEST_F(ArduinoPort, EveryListedSpeedIsKeptExactly) {
    for (int speed : arduino_speeds) {
        ASSERT_TRUE(port.Open(4, speed)) << speed;
        EXPECT_EQ(port.speed(), speed);
        // Without this, the next Open would find the port already open, return true and keep the
        // old speed.
        port.Close();
    }
}

TEST_F(ArduinoPort, AClosedPortGivesNothing) {
    char buffer[8];
    EXPECT_EQ(port.SendData("SD/", 3), 0);
    EXPECT_EQ(port.ReadData(buffer, 8), 0);
    EXPECT_EQ(port.ReadDataWaiting(), 0);
    EXPECT_EQ(port.speed(), -1);
    ASSERT_TRUE(port.Open(4, 9600));
    // The first checks used a port that was never opened; this one has been open and must refuse
    // data again.
    port.Close();
    EXPECT_EQ(port.SendData("SD/", 3), 0);
}

TEST_F(ArduinoPort, ReadsDeliverWhatIsQueuedAndNeverWait) {
    ASSERT_TRUE(port.Open(4, 115200));
    char buffer[ARDUINO_BUFFER_SIZE] = {};
    const auto start = Clock::now();
    EXPECT_EQ(port.ReadData(buffer, 127), 0);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100)) << "nothing queued: back at once";

    // More than one read of 127 can take, so the queue empties in two steps: 127, then the
    // remaining 73, then nothing.
    board.send(std::string(200, 'a'));
    ASSERT_EQ(queued_after(port, 200), 200);
    EXPECT_EQ(port.Flush(), 0);
    EXPECT_EQ(port.ReadDataWaiting(), 200) << "a flush keeps what waits to be read";
    EXPECT_EQ(port.ReadData(buffer, 127), 127);
    EXPECT_EQ(port.ReadDataWaiting(), 73);
    EXPECT_EQ(port.ReadData(buffer, 127), 73);
    EXPECT_EQ(port.ReadData(buffer, 127), 0);
}

TEST_F(ArduinoPort, BinaryBytesPassUnchangedBothWays) {
    ASSERT_TRUE(port.Open(4, 14400));
    // The length is given because the first byte is zero and would otherwise end the string at
    // once. The control codes are ones a terminal outside raw mode may translate or swallow.
    const std::string bytes("\x00\x03\x04\x0a\x0d\x11\x13\x7f\xff", 9);
    EXPECT_EQ(port.SendData(bytes.data(), 9), 9);
    EXPECT_EQ(board.received(), bytes);
    board.send(bytes);
    ASSERT_EQ(queued_after(port, 9), 9);
    char buffer[16] = {};
    ASSERT_EQ(port.ReadData(buffer, 16), 9);
    EXPECT_EQ(std::string(buffer, 9), bytes);
}

// A board that reads nothing: the driver's queue fills, and the writes are refused at once.
TEST_F(ArduinoPort, AFullQueueRefusesWritesWithoutWaiting) {
    ASSERT_TRUE(port.Open(4, 9600));
    const std::string frame(28, 'x');
    const auto start = Clock::now();
    int written = 0, refused = 0;
    // Stops at the first short write, or after 5000 frames (140000 bytes) if the queue never
    // fills.
    for (int i = 0; i < 5000 && refused == 0; i++) {
        const int n = port.SendData(frame.data(), 28);
        written += n;
        // A frame taken only in part counts as refused too, though its accepted bytes are in the
        // total. The queue is then full, so the next write must return 0.
        if (n < 28) refused++;
    }
    EXPECT_EQ(refused, 1) << "the queue filled after " << written << " bytes";
    EXPECT_EQ(port.SendData(frame.data(), 28), 0) << "a full queue takes nothing";
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
}
} // namespace
