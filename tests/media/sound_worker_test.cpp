// The players' calls never wait on the sound device: through calls_off_thread a device whose
// pause blocks (as OpenAL's mixer pause can) leaves the tick's starts and stops free. And the
// loader survives what runs on its thread, and never holds a close.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "audio_fixture.h"
#include "core/status.h"

namespace {

// A stream whose stop (the device's pause) holds until the test lets it go.
struct BlockingPauseStream : FakeStream {
    DecodeGate* pause_gate;
    std::atomic<bool>* released;
    BlockingPauseStream(int length, DecodeGate* g, std::atomic<bool>* r)
        : FakeStream(length, 44100, nullptr), pause_gate(g), released(r) {}
    ~BlockingPauseStream() override { *released = true; }
    void stop() override {
        pause_gate->pass();
        FakeStream::stop();
    }
};

struct BlockingPauseDevice : audio::Device {
    DecodeGate* pause_gate;
    std::atomic<bool>* released;
    BlockingPauseDevice(DecodeGate* g, std::atomic<bool>* r) : pause_gate(g), released(r) {}
    const char* name() override { return "Blocking Device"; }
    std::unique_ptr<audio::Stream> open(const char*, bool, audio::Opening&) override {
        return std::make_unique<BlockingPauseStream>(44100 * 60, pause_gate, released);
    }
};

// Player 1 holds a file of the blocking device, reached through the worker; its pause is shut.
class BlockingPause : public AudioFolder {
public:
    DecodeGate pause;  // outlives the device: the fixture's members go after its TearDown
    std::atomic<bool> released{false};
    void SetUp() override {
        AudioFolder::SetUp();
        audio_use_device(audio::calls_off_thread(std::make_unique<BlockingPauseDevice>(&pause, &released)));
        touch("a.wav");
        entry(1, "a.wav", 1);
        open_entry(0, 1);
        ASSERT_TRUE(player_ignited[0]);
        pause.shut = true;
    }
};

} // namespace

TEST_F(BlockingPause, StartAndStopFromTheTickDoNotWaitForThePause) {
    // the tick's thread: start, stop, start, stop, a seek and the player pass
    std::promise<void> done;
    std::thread tick([&] {
        audio_play(0);
        audio_stop(0);
        audio_play(0);
        set_player_position(0, 4410);
        audio_stop(0);
        sound_core_processing();
        done.set_value();
    });
    ASSERT_TRUE(pause.wait_entered(1));  // the worker is held inside the first pause
    const bool returned = done.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    {
        std::lock_guard<std::mutex> l(pause.m);
        EXPECT_EQ(pause.entered, 1);  // still held there
    }
    EXPECT_TRUE(returned);
    // what the tick read is what its calls give
    EXPECT_FALSE(player_is_playing[0]);
    EXPECT_EQ(position_of_file_in_player[0], 4410);
    pause.release();
    tick.join();
    audio_use_device(nullptr);  // the queued calls run, the stream goes before its device
    EXPECT_EQ(pause.entered, 2);
    EXPECT_TRUE(released);
}

TEST_F(BlockingPause, CloseSoundGoesOnWhileTheDeviceHoldsItsPause) {
    audio_play(0);
    audio_stop(0);
    ASSERT_TRUE(pause.wait_entered(1));
    // the quit closes the devices before it saves: the close does not wait for the pause
    auto closed = std::async(std::launch::async, [] { CloseSound(); });
    EXPECT_EQ(closed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    {
        std::lock_guard<std::mutex> l(pause.m);
        EXPECT_TRUE(pause.shut);  // still held there
    }
    EXPECT_FALSE(player_ignited[0]);
    pause.release();
    closed.wait();
    // the worker left to itself ends its call and releases the stream
    for (int i = 0; i < 1000 && !released; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(released);
}

TEST(SoundLoader, LoaderReleasedFromItsOwnThreadEnds) {
    FakeDevice device;
    std::map<std::string, std::pair<int, int>> files{{"a.wav", {100, 44100}}};
    device.files = &files;
    auto loader = std::make_unique<audio::Loader>(device);
    std::promise<void> released;
    loader->open("a.wav", false, [&](std::unique_ptr<audio::Stream>, const std::string&) {
        loader.reset();  // as a crash handler on this thread closes the sound
        released.set_value();
    });
    EXPECT_EQ(released.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(SoundLoader, AThrowingOpenGivesNoStream) {
    struct ThrowingDevice : audio::Device {
        const char* name() override { return "Throwing"; }
        std::unique_ptr<audio::Stream> open(const char*, bool, audio::Opening&) override { throw std::bad_alloc(); }
    } device;
    audio::Loader loader(device);
    std::promise<bool> got;
    loader.open("x.wav", false, [&](std::unique_ptr<audio::Stream> s, const std::string&) { got.set_value(s != nullptr); });
    auto f = got.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(f.get());
    EXPECT_TRUE(loader.wait_idle(10000));
}

namespace {
// What the holding device below shares with the test: it may outlive the test, left open for a
// read that has not returned.
struct Held {
    DecodeGate gate;
    std::atomic<bool> device_gone{false};
    std::atomic<int> opened{0}, streams{0};
};
Held& held() {
    static Held* h = new Held;
    return *h;
}
struct HeldStream : FakeStream {
    HeldStream() : FakeStream(44100, 44100, nullptr) { held().streams++; }
    ~HeldStream() override { held().streams--; }
};
// Its open reads until the loader closes (a long decode cut short), or until the test lets it
// return (a read on a dead network mount, which nothing cuts short).
struct HoldingDevice : audio::Device {
    bool heeds_the_close;
    explicit HoldingDevice(bool heeds) : heeds_the_close(heeds) {}
    ~HoldingDevice() override { held().device_gone = true; }
    const char* name() override { return "Holding Device"; }
    std::unique_ptr<audio::Stream> open(const char*, bool, audio::Opening& opening) override {
        if (heeds_the_close) {
            held().gate.pass();
            while (!opening.cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return nullptr;
        }
        held().gate.pass();
        held().opened++;
        return std::make_unique<HeldStream>();
    }
};
} // namespace

TEST_F(AudioFolder, AReadThatDoesNotEndNeverHoldsTheClose) {
    for (const bool heeds : {true, false}) {
        SCOPED_TRACE(heeds ? "a read cut short by the close" : "a read that does not return");
        held().device_gone = false;
        held().opened = 0;
        {
            std::lock_guard<std::mutex> l(held().gate.m);
            held().gate.entered = 0;
            held().gate.shut = !heeds;
        }
        audio_use_device(std::make_unique<HoldingDevice>(heeds));
        entry(1, "a.wav", 100);
        audiofile_selected = 1;
        std::strcpy(audiofile_name, "a.wav");
        string_Last_Order[0] = '\0';
        AffectSoundFile(0);
        ASSERT_TRUE(held().gate.wait_entered(1));
        auto closed = std::async(std::launch::async, [] { CloseSound(); });
        EXPECT_EQ(closed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_FALSE(player_ignited[0]);
        EXPECT_FALSE(audio_player_loading(0));
        // the device goes with a loader that ended; one left inside it stays open for it
        EXPECT_EQ(held().device_gone, heeds);
        const bool told = read_file(root + "/log_file.txt").find("A sound file does not answer") != std::string::npos;
        EXPECT_EQ(told, !heeds);
        held().gate.release();
        closed.wait();
        // the read left behind returns: its stream is released there, never put in the player
        for (int i = 0; i < 1000 && !heeds && (held().opened == 0 || held().streams > 0); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(held().streams, 0);
        EXPECT_FALSE(player_ignited[0]);
        EXPECT_STREQ(string_Last_Order, "") << "no open is told after the close";
    }
}
