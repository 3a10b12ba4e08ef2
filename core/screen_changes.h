#pragma once
// What may change what the screen shows, told by whoever changes it, so that the paint loop
// (app/startup.cpp) sleeps until a frame can differ and records again only what may differ.
// Any thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// Input was handed on (a mouse event to the hook, a key to the dispatcher): the operator waits
// for the next frame, which is drawn at once, every part recorded again.
void screen_input_taken();
uint64_t screen_inputs(); // count since start

// What a change concerns, for the parts that say what they read (windows/shell/window_table.h):
// groups of the tables the ticks watch (app/watched_tables.cpp). A change told with groups records
// again only the parts that read one of them; any other change (input, the status line, a window
// opened, a painter's own state) concerns every part.
enum ScreenReads : uint64_t {
    READS_NONE = 0,
    READS_CHANNELS = 1ull << 0, // the channels' levels: the sequence's, the faders' merge, the output
    READS_FADERS = 1ull << 1,   // the faders' levels, locks, LFOs, docks, their merged output
    READS_SEQUENCE = 1ull << 2, // the crossfade's X1 and X2
    READS_CHASERS = 1ull << 3,
    READS_GRIDS = 1ull << 4,
    READS_MOTION = 1ull << 5, // the movers, their splines and irises
    READS_DRAW = 1ull << 6,
    READS_MEDIA = 1ull << 7, // the audio players' levels
    READS_ECHO = 1ull << 8,
    READS_WAVE = 1ull << 9,
    READS_MIDI = 1ull << 10, // the MIDI levels
    // what the tenth tick writes
    READS_CLOCK = 1ull << 11,        // the clock, the chronometer and the time wheel's angles
    READS_CUE_TEXTS = 1ull << 12,    // the crossfade's times and the memories on stage and in preset
    READS_DOCK_TEXTS = 1ull << 13,   // the docks' times, the minifaders' feedback, the colour dock
    READS_STATUS_TEXTS = 1ull << 14, // the last channel, the last copy, the feedback, the windows' count
    READS_OTHER = 1ull << 63,        // what no watched table holds: every part reads it
    READS_ANY = ~0ull,
};

// Something a painter reads may have changed (a task's watched tables, a MIDI event, the status
// line, a painter's own state): the next frame records again every part that reads one of the
// groups (all of them unless told).
void screen_changed(uint64_t reads = READS_ANY);
uint64_t screen_changes();
// The groups told since the last call, and none from then on (the paint loop, as it plans a pass
// for changes told).
uint64_t screen_changed_reads_take();

// The engine tick stepped the blink phase (and its tick counters): the parts that read
// alpha_blinker are recorded again. The painter says whether any part of its last frame read
// it: if none did, a tick does not wake it.
void screen_ticked();
uint64_t screen_ticks();
void screen_blink_shown(bool any_part);
// Ticks wake the painter (and matter to it) only from this count of ticks on: a frame for the
// blink alone comes every few ticks, woken by the tick that is due rather than by a clock of its own.
void screen_ticks_matter_from(uint64_t tick);

// A change told before this time does not wake the painter, which could not draw it sooner (its
// last frame is not paid yet): it is owed, and the first tick from then on wakes the painter. A
// fade changes the tables at every tick; the painter is woken once a frame, not at each.
void screen_changes_matter_from(std::chrono::steady_clock::time_point t);

// Between screen_tell_later(true) and (false), this thread's changes wake the painter only at
// the end: a task holding the tables' lock, which the painter would only wait for.
void screen_tell_later(bool later);

struct ScreenCounts {
    uint64_t inputs = 0, changes = 0, ticks = 0;
    constexpr bool operator==(const ScreenCounts&) const = default;
};
ScreenCounts screen_counts();
// How the painter waits: wait_until(deadline in monotonic ns) may end early, wake (any thread)
// ends it. The window layer's wait reads the window's events meanwhile; without one given, a
// condition variable serves.
void screen_use_waiter(void (*wait_until)(int64_t deadline_ns), void (*wake)());
// The paint loop sleeps here until a count differs from seen (ticks only while the blink is
// shown; only inputs when inputs_only) or until the deadline.
ScreenCounts screen_wait(const ScreenCounts& seen, std::chrono::steady_clock::time_point deadline,
                         bool inputs_only = false);
// The blink is shown and the ticks count differs, and has come to the count the painter waits
// for: the frame changes with the tick.
bool screen_ticks_matter(const ScreenCounts& seen, const ScreenCounts& now);

// Tables a task writes that painters read: after each run of the task, changed() says whether
// any of them differs from the copy it kept at its last call (and keeps the new contents). A
// table read only by a window that is not always open names what says it is shown: its change
// is a change, but a shown one only while the window is shown (one opened is recorded whole).
class WatchedTables {
public:
    struct Table {
        const void* at;
        size_t bytes;
        bool (*shown)() = nullptr;  // nullptr: read by a painter always there
        uint64_t reads = READS_ANY; // its group (ScreenReads)
    };
    struct Group {
        uint64_t reads;
        std::initializer_list<Table> tables;
    };
    struct Change {
        bool any = false, shown = false;
        uint64_t reads = READS_NONE; // the groups of the tables changed and shown
    };
    WatchedTables(std::initializer_list<Table> tables);
    WatchedTables(std::initializer_list<Group> groups);
    Change changed();
    const std::vector<Table>& tables() const { return tables_; }
    bool covers(const void* p) const;
    bool shows(const void* p) const; // covers it, in a table shown now
    size_t bytes() const { return copy_.size(); }

private:
    std::vector<Table> tables_;
    std::vector<unsigned char> copy_;
};
