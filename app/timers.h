#pragma once
// The periodic tasks of the console, all on the one timer thread (core/threads.md): the engine
// tick, DMX input, Art-Net housekeeping, the tenth of a second, the fast input tick; the Arduino,
// wave and MIDI clock tasks are installed by their owners (control/arduino.h, motion/wave.h,
// control/midi_clock.h), here only in start-up order.
// Every task body is a plain function a test can call without a timer.
#include "core/ticks.h" // the tables' lock, every task's install

// Callbacks (the timer thread calls them; tests call them directly).
void ticker();               // engine tick
void time_doing();           // its first step: counters and blink phase
void ticker_dmxIn();         // DMX input read, no gate
void ticker_artnet();        // Art-Net housekeeping, once a second
void dixiemes_de_secondes(); // tenth of a second
void ticker_full_loop();     // fast input tick
// The fast tick has work (a button held, a key waiting, a banger or player running, input in the
// last quarter second): it keeps its rate; otherwise it runs at the engine tick's wakes only.
bool fast_tick_busy();
// A key or a click was read from the window: the fast tick runs now, not at the engine tick's
// next wake, and keeps its rate (any thread).
void wake_input_tick();

// The engine and tenth ticks as the timer runs them: the tick, then what it tells the paint loop
// (core/screen_changes.h): the blink stepped, and a change when a table it writes that painters
// read changed. The watches say which tables they compare.
// Once two full ticks in a row changed nothing, nothing was told since and no engine runs
// (engines_running), engine_tick_for_screen passes the engines, the merge and the comparison
// over (engine_at_rest) and only counts and sends, until anything is told or starts.
void engine_tick_for_screen();
void tenth_tick_for_screen();
bool engines_running(); // a GO, a chaser, grid player, LFO, mover run, echo, pen, camera or player
bool engine_at_rest();
// Within a running tick, each engine with nothing running (no LFO, chaser, grid player, echo,
// mover or wave moving; faders on docks that keep their rows at unchanged levels; an output
// merged from the rows it merged last) is passed over once a tick has run it in that state and
// nothing was told since (the tenth tick's texts aside); the tables come out byte for byte as
// from a run, and only the outputs of what ran are compared. Off: every engine runs.
void engine_pass_over_quiet(bool on);
bool engine_tick_watches(const void* p);
bool tenth_tick_watches(const void* p);
// ... and tells the painter of its change now (its window shown, or a painter always there)
bool engine_tick_shows(const void* p);
bool tenth_tick_shows(const void* p);

// The fast tick's remote input after a receive of n bytes into Stylopad_message (n < 0 none):
// the text ended, parsed, the touches and text zones served.
void remote_take_datagram(int n);

inline void engine_tick() { ticker(); }
inline void tenth_tick() { dixiemes_de_secondes(); }
inline void fast_input_tick() { ticker_full_loop(); }

// Pieces of the engine tick, in the order it runs them.
bool engine_may_work();     // no save, start-up done, no curve being written, not quitting
void engine_calculations(); // the switched blocks of core_do_calculations 0..8
void step_fader_dampers();

// The chronometer's minutes, seconds and hundredths from actual_tickers_chrono and BPS_RATE.
void chrono_from_ticks(int ticks, int bps, int* minutes, int* seconds, int* hundredths);

// Installing. Each returns false (with a status line) when the timer refused the task; the
// program goes on without it.
bool install_timer_module();
bool install_ticker();       // at ticker_rate = 1193181 / BPS_RATE
bool install_ticker_dmxIn(); // at ticker_dmxIn_rate = 1193181 / dmxINrate
bool install_ticker_artnet();
bool install_dixiemes_de_secondes();
bool install_ticker_full_loop();
// Every task in start-up order (DMX input, Art-Net, a 100 ms pause, engine, Arduino, wave,
// tenth, fast input, MIDI clock); the mouse callback is the caller's, between wave and tenth.
void install_periodic_tasks();
void remove_periodic_tasks();

// A new rate, stored and installed at once; refused (false, nothing changed) outside
// 10..250 for the engine and 10..50 for DMX input.
bool set_engine_rate(int bps);
bool set_dmxin_rate(int rate);
