// The players on the real OpenAL Soft device, its wave driver recording the mix into a file:
// level, frequency and side of a tone, and a frame-exact seek. Fixtures come from libsndfile.
#include <AL/alc.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "core/status.h"

namespace {
// OpenAL Soft reads its configuration once, at its first call: set it before any test runs.
const std::string wave_dir = [] {
    char tmpl[] = "/tmp/olux_openal_XXXXXX";
    std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    std::ofstream(dir + "/alsoft.conf") << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\n"
                                           "sample-type = float32\noutput-limiter = false\ndither = false\n"
                                           "[wave]\nfile = " << dir << "/out.wav\n";
    setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    return dir;
}();

// samples: interleaved, channels to a frame
void write_sound(const std::string& path, int format, int rate, const std::vector<float>& samples, int channels = 1) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    sf_writef_float(f, samples.data(), (sf_count_t)samples.size() / channels);
    sf_close(f);
}

struct Recording {
    std::vector<float> left, right;
    int rate = 0;
};
Recording read_recording() {
    Recording r;
    SF_INFO info{};
    SNDFILE* f = sf_open((wave_dir + "/out.wav").c_str(), SFM_READ, &info);
    if (!f) return r;
    std::vector<float> all((size_t)info.frames * info.channels);
    sf_readf_float(f, all.data(), info.frames);
    sf_close(f);
    for (sf_count_t i = 0; i < info.frames; i++) {
        r.left.push_back(all[(size_t)i * info.channels]);
        r.right.push_back(all[(size_t)i * info.channels + 1]);
    }
    r.rate = info.samplerate;
    return r;
}

class RealDevice : public AudioFolder {
public:
    void SetUp() override {
        AudioFolder::SetUp();
        InitSound();
        ASSERT_STRNE(audio_device_name, "") << string_Last_Order;
    }
    void play_for_ms(int p, int ms) {
        audio_play(p);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        CloseSound(); // the wave driver writes its header when the device closes
    }
};
} // namespace

// The device's mixer and its voices (8.5 MB) are made at the first file opened, not before,
// and that file plays.
TEST_F(RealDevice, MixerMadeAtTheFirstFileOpened) {
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    std::strcpy(list_audio_files[1], "missing.wav");
    open_entry(0, 1);
    EXPECT_FALSE(player_ignited[0]);
    EXPECT_EQ(alcGetCurrentContext(), nullptr) << "a file refused makes no mixer";
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); i++) tone[i] = 0.5f * (float)std::sin(2 * M_PI * 441.0 * i / 44100);
    write_sound(folder() + "/tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, tone);
    std::strcpy(list_audio_files[1], "tone.wav");
    open_entry(0, 1);
    ASSERT_TRUE(player_ignited[0]) << string_Last_Order;
    EXPECT_NE(alcGetCurrentContext(), nullptr);
    play_for_ms(0, 300);
    float peak = 0;
    for (float v : read_recording().left) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.1f);
}

TEST_F(RealDevice, ToneAtVolume64Pitch127PannedRight) {
    std::vector<float> tone(44100 * 2);
    for (size_t i = 0; i < tone.size(); i++) tone[i] = 0.5f * (float)std::sin(2 * M_PI * 441.0 * i / 44100);
    write_sound(folder() + "/tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, tone);
    std::strcpy(list_audio_files[1], "tone.wav");
    open_entry(0, 1);
    ASSERT_TRUE(player_ignited[0]) << string_Last_Order;
    audio_set_volume(0, 64);
    audio_set_pitch(0, 127);
    audio_set_pan(0, 127);
    play_for_ms(0, 400);
    Recording r = read_recording();
    ASSERT_EQ(r.rate, 44100);
    float peak_l = 0, peak_r = 0;
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = 0; i < r.right.size(); i++) {
        peak_l = std::max(peak_l, std::fabs(r.left[i]));
        peak_r = std::max(peak_r, std::fabs(r.right[i]));
        if (i > 0 && r.right[i - 1] < 0 && r.right[i] >= 0) {
            if (!crossings) first = i;
            last = i;
            crossings++;
        }
    }
    EXPECT_NEAR(peak_r, 0.5f * 64 / 127, 0.01f);
    EXPECT_LT(peak_l, 0.01f);
    ASSERT_GT(crossings, 100u);
    const double frequency = (crossings - 1) * 44100.0 / (last - first);
    EXPECT_NEAR(frequency, 441.0 * 127 / 64, 5.0);
}

TEST_F(RealDevice, SeekIsFrameExact) {
    // a ramp: frame i holds i / 32768, so the first frame heard names the frame played
    std::vector<float> ramp(30000);
    for (size_t i = 0; i < ramp.size(); i++) ramp[i] = (float)i / 32768;
    write_sound(folder() + "/ramp.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, ramp);
    std::strcpy(list_audio_files[1], "ramp.wav");
    open_entry(1, 1);
    ASSERT_TRUE(player_ignited[1]);
    EXPECT_EQ(length_of_file_in_player[1], 30000);
    set_player_position(1, 12345);
    sound_core_processing();
    EXPECT_EQ(position_of_file_in_player[1], 12345);
    audio_set_pan(1, 0); // hard left
    play_for_ms(1, 200);
    Recording r = read_recording();
    size_t j = 0;
    while (j < r.left.size() && r.left[j] == 0) j++;
    ASSERT_LT(j + 3000, r.left.size());
    // least squares over 1000 frames, after the device's start-up gain ramp: out = g (N + k)
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const int n = 1000;
    for (int k = 1024; k < 1024 + n; k++) {
        const double y = r.left[j + k] * 32768.0;
        sx += k, sy += y, sxx += (double)k * k, sxy += k * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double intercept = (sy - slope * sx) / n;
    // OpenAL Soft starts a source on a gain ramp from 0: frame 12345 is mixed silent, the first
    // frame heard is the next one
    EXPECT_NEAR(intercept / slope, 12346, 0.5);
    EXPECT_LT(*std::max_element(r.right.begin(), r.right.end()), 0.001f);
}

namespace {
// A silent MPEG-2 Layer III frame at 24000 Hz, stereo: 576 frames of sound in 3 bytes a kbit/s
// (8 or 64), its side information all zero; body (an Info header) follows the side information.
std::string mp3_frame(int kbits, const std::string& body = "") {
    std::string f{char(0xFF), char(0xF3), char(((kbits == 8 ? 1 : 8) << 4) | 4), 0};
    f += std::string(17, '\0') + body;
    f.resize((size_t)kbits * 3, '\0');
    return f;
}
std::string repeated(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; i++) out += s;
    return out;
}
long frames_decoded(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return -1;
    std::vector<short> chunk(4096 * (size_t)info.channels);
    long frames = 0;
    for (sf_count_t got; (got = sf_readf_short(f, chunk.data(), 4096)) > 0;) frames += got;
    sf_close(f);
    return frames;
}
} // namespace

// An MP3's length comes from seeks, not a decode of the whole file: whatever its header says
// or does not say, it is the frames a decode gives.
TEST_F(RealDevice, Mp3LengthIsTheFramesRead) {
    std::vector<float> tone(44100 * 10);
    for (size_t i = 0; i < tone.size(); i++) tone[i] = 0.3f * (float)std::sin(2 * M_PI * 300.0 * i / 44100);
    const std::string dir = folder() + "/";
    // libsndfile's own: variable bit rate with its Xing frame, and constant at 32 kbit/s with none,
    // whose size says more frames than it holds
    write_sound(dir + "vbr.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, std::vector<float>(tone.begin(), tone.begin() + 44100));
    {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        SNDFILE* f = sf_open((dir + "cbr.mp3").c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        int mode = SF_BITRATE_MODE_CONSTANT;
        double lowest = 1.0;
        sf_command(f, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
        sf_command(f, SFC_SET_COMPRESSION_LEVEL, &lowest, sizeof lowest);
        sf_writef_float(f, tone.data(), (sf_count_t)tone.size());
        sf_close(f);
    }
    const int ten_s = 24000 * 10 / 576, hour = 24000 * 3600 / 576;
    std::ofstream(dir + "plain.mp3", std::ios::binary) << repeated(mp3_frame(8), ten_s);
    const std::string info_body = "Info" + std::string{0, 0, 0, 1} +
                                  std::string{0, 0, char(ten_s >> 8), char(ten_s & 0xff)};
    std::ofstream(dir + "info.mp3", std::ios::binary) << mp3_frame(64, info_body) + repeated(mp3_frame(8), ten_s);
    // a first frame larger than the others: its size makes the estimate far too short
    std::ofstream(dir + "larger_first.mp3", std::ios::binary) << mp3_frame(64) + repeated(mp3_frame(8), ten_s);
    std::ofstream(dir + "hour.mp3", std::ios::binary) << repeated(mp3_frame(8), hour);
    struct Case {
        const char* name;
        long frames; // -1: as decoded here
    };
    const Case cases[] = {{"vbr.mp3", -1},   {"cbr.mp3", -1},          {"plain.mp3", -1},
                          {"info.mp3", -1},  {"larger_first.mp3", -1}, {"hour.mp3", (long)hour * 576}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long frames = c.frames >= 0 ? c.frames : frames_decoded(dir + c.name);
        ASSERT_GT(frames, 0);
        std::snprintf(list_audio_files[1], AUDIO_NAME_SIZE, "%s", c.name);
        open_entry(2, 1);
        ASSERT_TRUE(player_ignited[2]) << string_Last_Order;
        EXPECT_EQ(length_of_file_in_player[2], frames);
    }
}

TEST_F(RealDevice, PitchZeroPlaysAtTheSlowestRate) {
    write_sound(folder() + "/s.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, std::vector<float>(22050, 0.1f));
    std::strcpy(list_audio_files[1], "s.wav");
    open_entry(3, 1);
    ASSERT_TRUE(player_ignited[3]);
    EXPECT_EQ(audio_rate[3], 22050);
    audio_set_pitch(3, 0);
    audio_play(3);
    sound_core_processing();
    EXPECT_FLOAT_EQ(show_pitch_value[3], audio::MIN_PITCH);
    EXPECT_TRUE(player_is_playing[3]);
    CloseSound();
}

namespace {
// A ramp longer than a file held whole: frame i holds (i mod 32768) / 32768.
constexpr int LONG_RAMP_FRAMES = 44100 * 12;
void write_long_ramp(const std::string& path) {
    std::vector<float> ramp(LONG_RAMP_FRAMES);
    for (size_t i = 0; i < ramp.size(); i++) ramp[i] = (float)(i % 32768) / 32768;
    write_sound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, ramp);
}
// The frame (mod 32768) heard at recording index at, from a least-squares line over the
// 1000 frames from at + skip: out = g (N + k).
double ramp_frame_at(const std::vector<float>& out, size_t at, int skip) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const int n = 1000;
    for (int k = skip; k < skip + n; k++) {
        const double y = out[at + k] * 32768.0;
        sx += k, sy += y, sxx += (double)k * k, sxy += k * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return (sy - slope * sx) / n / slope;
}
} // namespace

TEST_F(RealDevice, StreamedFileSeeksToTheFrameAsAShortOne) {
    write_long_ramp(folder() + "/long_ramp.wav");
    std::strcpy(list_audio_files[1], "long_ramp.wav");
    open_entry(1, 1);
    ASSERT_TRUE(player_ignited[1]);
    EXPECT_EQ(length_of_file_in_player[1], LONG_RAMP_FRAMES);
    set_player_position(1, 400000);
    sound_core_processing();
    EXPECT_EQ(position_of_file_in_player[1], 400000);
    audio_set_pan(1, 0);
    play_for_ms(1, 200);
    Recording r = read_recording();
    size_t j = 0;
    while (j < r.left.size() && r.left[j] == 0) j++;
    ASSERT_LT(j + 3000, r.left.size());
    // as SeekIsFrameExact: the seeked frame is mixed silent, the next one is heard first
    EXPECT_NEAR(ramp_frame_at(r.left, j, 1024), 400001 % 32768, 0.5);
}

TEST_F(RealDevice, StreamedRepeatGoesOnFromTheFirstFrame) {
    write_long_ramp(folder() + "/long_ramp.wav");
    std::strcpy(list_audio_files[1], "long_ramp.wav");
    open_entry(1, 1);
    ASSERT_TRUE(player_ignited[1]);
    audio_set_repeat(1, true);
    set_player_position(1, LONG_RAMP_FRAMES - 4410);
    audio_set_pan(1, 0);
    audio_play(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sound_core_processing();
    EXPECT_TRUE(player_is_playing[1]);
    EXPECT_GT(position_of_file_in_player[1], 4410);
    EXPECT_LT(position_of_file_in_player[1], 44100);
    CloseSound();
    Recording r = read_recording();
    // the last frame, then the first: the ramp falls from (length - 1) mod 32768 to 0
    size_t w = 1;
    while (w < r.left.size() && !(r.left[w] < r.left[w - 1] - 0.05f)) w++;
    ASSERT_LT(w + 3000, r.left.size());
    EXPECT_NEAR(r.left[w - 1] * 32768.0, (LONG_RAMP_FRAMES - 1) % 32768, 2.0);
    EXPECT_NEAR(ramp_frame_at(r.left, w, 10), 0, 0.5);
}

TEST_F(RealDevice, StreamedStereoFileKeepsItsTwoSidesTogether) {
    // left: the ramp; right: the ramp falling
    std::vector<float> frames((size_t)LONG_RAMP_FRAMES * 2);
    for (int i = 0; i < LONG_RAMP_FRAMES; i++) {
        frames[(size_t)i * 2] = (float)(i % 32768) / 32768;
        frames[(size_t)i * 2 + 1] = -(float)(i % 32768) / 32768;
    }
    write_sound(folder() + "/stereo_ramp.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, frames, 2);
    std::strcpy(list_audio_files[1], "stereo_ramp.wav");
    open_entry(0, 1);
    ASSERT_TRUE(player_ignited[0]);
    // 12 x 32768 + 100: the ramp's values stay below 16384 over what is checked, where the
    // file's 16-bit rounding leaves each frame its own value
    const int from = 12 * 32768 + 100;
    set_player_position(0, from);
    play_for_ms(0, 400);
    Recording r = read_recording();
    size_t j = 0;
    while (j < r.left.size() && r.left[j] == 0) j++;
    ASSERT_LT(j + 3000, r.left.size());
    std::vector<float> right(r.right.size());
    std::transform(r.right.begin(), r.right.end(), right.begin(), [](float x) { return -x; });
    // both sides, and both again past the first buffer's end: no frame lost nor played twice
    for (int skip : {1024, 12000}) {
        EXPECT_NEAR(ramp_frame_at(r.left, j, skip), 101, 0.5) << skip;
        EXPECT_NEAR(ramp_frame_at(right, j, skip), 101, 0.5) << skip;
    }
}
