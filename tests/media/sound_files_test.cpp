// Hostile and long sound files on the real OpenAL Soft device (its wave driver, set up by
// openal_test.cpp for this program): a file that lies or is cut short gives the status line's
// message and takes no memory; a long file plays from a few seconds decoded ahead, its seeks,
// repeat and positions as those of a short one.
#include <fcntl.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "core/status.h"

namespace {

long status_kb(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}
// The resident peak counted again from now.
bool reset_peak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }
long peak_mb() { return status_kb("VmHWM:") / 1024; }
long open_descriptors() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return std::distance(begin(fds), end(fds));
}
long resident_mb() { return status_kb("VmRSS:") / 1024; }

// The address space held to what the process has now plus room: a file that makes the
// loader reserve gigabytes fails there rather than on a machine with less memory.
struct AddressSpaceRoom {
    rlimit was{};
    explicit AddressSpaceRoom(long mb) {
        getrlimit(RLIMIT_AS, &was);
        rlimit now = was;
        now.rlim_cur = (rlim_t)status_kb("VmSize:") * 1024 + (rlim_t)mb * 1024 * 1024;
        setrlimit(RLIMIT_AS, &now);
    }
    ~AddressSpaceRoom() { setrlimit(RLIMIT_AS, &was); }
};

std::string le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

// A FLAC stream header (STREAMINFO) for stereo 16-bit at 44100 Hz declaring the frames given;
// more blocks follow unless it is the last.
std::string flac_header(uint64_t frames, bool last = true) {
    std::string s = "fLaC";
    s += std::string{char(last ? 0x80 : 0), 0, 0, 34};       // STREAMINFO, 34 bytes
    s += std::string{0x10, 0, 0x10, 0};                       // block sizes 4096
    s += std::string(6, '\0');                                // frame sizes unknown
    const uint64_t packed = (44100ull << 44) | (1ull << 41) | (15ull << 36) | frames;
    for (int i = 7; i >= 0; i--) s += char(packed >> (8 * i));
    s += std::string(16, '\0');                               // no MD5
    return s;
}

// A PCM WAV header, mono 16-bit at 44100 Hz, whose data chunk says it holds data_bytes.
std::string wav_header(uint32_t data_bytes) {
    return "RIFF" + le32(36 + data_bytes) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(44100) + le32(88200) +
           le16(2) + le16(16) + "data" + le32(data_bytes);
}

std::string file_bytes(const std::string& path) { return AudioFolder::read_file(path); }

void write_silence(const std::string& path, int format, int rate, int channels, int64_t frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<short> zero(65536 * (size_t)channels);
    for (int64_t n = 0; n < frames; n += 65536) sf_writef_short(f, zero.data(), std::min<int64_t>(65536, frames - n));
    sf_close(f);
}

class SoundFiles : public AudioFolder {
public:
    void SetUp() override {
        AudioFolder::SetUp();
        InitSound();
        ASSERT_STRNE(audio_device_name, "") << string_Last_Order;
    }
    void TearDown() override {
        CloseSound();
        AudioFolder::TearDown();
    }
    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(folder() + "/" + name, std::ios::binary) << bytes;
    }
    // Opens the file in player p as a user does; the status line after it.
    std::string open_file(int p, const std::string& name) {
        clear_report_string();
        string_Last_Order[0] = '\0';
        std::snprintf(list_audio_files[1], AUDIO_NAME_SIZE, "%s", name.c_str());
        open_entry(p, 1);
        return string_Last_Order;
    }
    // Waits until the player's position, as the tick reads it, passes the test.
    template <class Test>
    bool position_comes(int p, Test test) {
        for (int i = 0; i < 2000; i++) {
            sound_core_processing();
            if (test(position_of_file_in_player[p])) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

} // namespace

TEST_F(SoundFiles, HostileFilesGiveTheMessageAndTakeNoMemory) {
    const std::string real = folder() + "/real.flac";
    write_silence(real, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 441000);
    const std::string flac = file_bytes(real);
    const std::string wav_real = folder() + "/real.wav";
    write_silence(wav_real, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 1000);
    const std::string wav = file_bytes(wav_real);
    struct Case {
        const char* name;
        std::string bytes;
        int length;  // 0: cannot be read
    };
    const Case cases[] = {
        // a FLAC named .wav whose header declares 2,147,418,111 frames and holds none
        {"lying_flac.wav", flac_header(2147418111) + std::string{char(0xff), char(0xf8)} + std::string(14, 'x'), 0},
        // a FLAC header declaring 2^28 frames, then the frames of a real file of 441000
        {"long_header.flac", flac_header(1 << 28, !(flac[4] & 0x7f) && (flac[4] & 0x80)) + flac.substr(42), 441000},
        {"half_a_flac.flac", flac.substr(0, flac.size() / 2), -1},  // some frames read
        {"flac_magic_only.wav", "fLaC", 0},
        {"header_cut.flac", flac.substr(0, 30), 0},
        // a WAV header saying 2 GB of data, followed by none, then by 100 frames
        {"lying_wav.wav", wav_header(0x7ffffff0), 0},
        {"lying_wav_100.wav", wav_header(0x7ffffff0) + std::string(200, '\x01'), 100},
        {"wav_cut.wav", wav.substr(0, 30), 0},
        {"empty.wav", "", 0},
        {"text.mp3", "these are not the frames you are looking for\n", 0},
    };
    ASSERT_EQ(flac.substr(0, 4), "fLaC");
    // the sound device's mixer is made at the first file opened, whatever the file: its memory
    // is not the files'
    open_file(0, "real.wav");
    ASSERT_TRUE(player_ignited[0]) << "the first file opened";
    ASSERT_TRUE(reset_peak());
    const long before = resident_mb();
    {
        AddressSpaceRoom room(2048);
        for (const Case& c : cases) {
            put(c.name, c.bytes);
            const std::string status = open_file(0, c.name);
            if (c.length == 0) {
                EXPECT_EQ(status, std::string("Can't load Sound ") + c.name + "  !");
                EXPECT_FALSE(player_ignited[0]) << c.name;
            } else {
                EXPECT_TRUE(player_ignited[0]) << c.name << ": " << status;
                if (c.length > 0) EXPECT_EQ(length_of_file_in_player[0], c.length) << c.name;
                else EXPECT_GT(length_of_file_in_player[0], 0) << c.name;
                EXPECT_LE(length_of_file_in_player[0], 441000) << c.name;
                // and it plays from start to end
                audio_play(0);
                set_player_position(0, length_of_file_in_player[0] - 100);
                EXPECT_TRUE(position_comes(0, [](int) { return !player_is_playing[0]; })) << c.name;
                EXPECT_EQ(position_of_file_in_player[0], length_of_file_in_player[0]) << c.name;
            }
        }
    }
    EXPECT_LT(peak_mb() - before, 48) << "resident memory peaked at " << peak_mb() << " MB from " << before;
}

TEST_F(SoundFiles, LongFilePlaysFromABoundedBuffer) {
    // 2^26 frames (2 h 20 at 8000 Hz): 128 MB once decoded whole
    const int frames = 1 << 26;
    write_silence(folder() + "/long.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 1, frames);
    ASSERT_TRUE(reset_peak());
    const long before = resident_mb();
    EXPECT_EQ(open_file(2, "long.flac"), "");
    ASSERT_TRUE(player_ignited[2]);
    EXPECT_EQ(length_of_file_in_player[2], frames);
    EXPECT_EQ(audio_rate[2], 8000);
    audio_play(2);
    EXPECT_TRUE(position_comes(2, [](int pos) { return pos > 800; }));
    // a seek near the end, then the repeat takes it round to the start
    audio_set_repeat(2, true);
    set_player_position(2, frames - 1600);
    sound_core_processing();
    EXPECT_GE(position_of_file_in_player[2], frames - 1600);
    EXPECT_TRUE(position_comes(2, [](int pos) { return pos > 800 && pos < 8000 * 5; }));
    EXPECT_TRUE(player_is_playing[2]);
    // without repeat it plays out and rests at its end
    audio_set_repeat(2, false);
    set_player_position(2, frames - 1600);
    EXPECT_TRUE(position_comes(2, [](int) { return !player_is_playing[2]; }));
    EXPECT_EQ(position_of_file_in_player[2], frames);
    // played again, it starts from the beginning
    audio_play(2);
    EXPECT_TRUE(position_comes(2, [](int pos) { return pos > 0 && pos < 8000 * 5; }));
    audio_stop(2);
    EXPECT_LT(peak_mb() - before, 48) << "resident memory peaked at " << peak_mb() << " MB from " << before;
}

TEST_F(SoundFiles, WhatIsNotARegularFileIsRefusedAtOnce) {
    const std::string dir = folder() + "/";
    ASSERT_EQ(mkfifo((dir + "pipe.wav").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir + "zero.wav").c_str()), 0);
    ASSERT_EQ(symlink("/dev/urandom", (dir + "urandom.mp3").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "folder.wav").c_str(), 0755), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", (dir + "socket.wav").c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"pipe.wav", "not a regular file"},  // a named pipe nobody writes
        {"zero.wav", "not a regular file"},  // devices that never end
        {"urandom.mp3", "not a regular file"},
        {"socket.wav", "No such device or address"},
        {"folder.wav", "a folder, not a file"},
    };
    const long descriptors = open_descriptors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(open_file(0, c.name), std::string("Can't load Sound ") + c.name + "  !");
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
        EXPECT_FALSE(player_ignited[0]);
        const std::string log = file_bytes(root + "/log_file.txt");
        EXPECT_NE(log.find(std::string("Can't load Sound ") + c.name + ": " + c.why + "\n"), std::string::npos) << log;
        // a reader still waiting for a writer gets one, and its end of file
        const int writer = open((dir + c.name).c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
        settle();
    }
    EXPECT_EQ(open_descriptors(), descriptors) << "each refused file is closed";
    close(sock);
}
