// The remote's receive poll on a full page (47 sliders, 47 buttons, 7 mover and draw zones)
// with six fingers held on sliders and zones: the touch logic walks every element for each of
// the six points at every poll. Prints the time per poll (median and 99th percentile of blocks
// of 1,000 polls) and its share of one core at the fast tick's 10,000 polls a second; then the
// same page with no finger down, the usual case between touches.
// Usage: bench_remote_touch [seconds, default 3]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "remote/buttons.h"
#include "remote/remote.h"

namespace {
using Clock = std::chrono::steady_clock;

void build_full_page() {
    const int page = 0;
    RemoxaPageis = page;
    clear_Remoxa_page(page);
    Remoxa_nbre_de_sliders[page] = max_sliders_remoxa;
    Remoxa_nbre_de_boutons[page] = max_buttons_remoxa;
    Remoxa_nbre_de_tracking_zone[page] = max_trackzone_remoxa;
    for (int s = 1; s <= max_sliders_remoxa; s++) { // a row of fader sliders, 20 units apart
        Remoxa_pos_slider[page][s][0] = 20 * (s - 1);
        Remoxa_pos_slider[page][s][1] = 0;
        ratio_Remoxa_slider[page][s] = 1;
        Remoxa_affectation_slider_type_is[page][s] = SLIDER_FADER_LEVEL;
        Remoxa_affectation_slider_value_is[page][s] = s;
    }
    for (int b = 1; b <= max_buttons_remoxa; b++) { // a row of fader buttons below them
        Remoxa_pos_bouton[page][b][0] = 20 * (b - 1);
        Remoxa_pos_bouton[page][b][1] = 100;
        ratio_Remoxa_button[page][b] = 1;
        Remoxa_affectation_bouton_type_is[page][b] = REMOTE_BUTTON_FADERS;
        Remoxa_affectation_bouton_action_is[page][b] = 1 + b % 13;
        Remoxa_affectation_bouton_value_is[page][b] = b;
    }
    for (int z = 1; z <= max_trackzone_remoxa; z++) { // mover and draw zones further down
        Remoxa_pos_trackzone[page][z][0] = 140 * (z - 1);
        Remoxa_pos_trackzone[page][z][1] = 200;
        ratio_Remoxa_trackzone[page][z] = 1;
        Remoxa_trackzone_type_is[page][z] = z % 2 == 1 ? 1 : 2;
    }
    // Six fingers: three on sliders, three on zones, begun and moving, none ended.
    for (int p = 0; p < 6; p++) {
        const bool on_slider = p < 3;
        const int x = on_slider ? 40 * p * 4 + 8 : 280 * (p - 3) + 60;
        const int y = on_slider ? 100 : 460;
        SP_touch_point_begin[0][p] = SP_touch_point_move[0][p] = x;
        SP_touch_point_begin[1][p] = SP_touch_point_move[1][p] = y;
        SP_touch_point_end[0][p] = SP_touch_point_end[1][p] = REMOTE_NO_POSITION;
    }
}
// Median and 99th percentile of the time per poll over `seconds`, in microseconds.
struct Timing {
    double median, p99;
    long polls;
};
Timing time_polls(double seconds, bool moving) {
    constexpr int BLOCK = 1000;
    std::vector<double> per_poll_us;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    long polls = 0;
    while (Clock::now() < end) {
        const auto t0 = Clock::now();
        for (int i = 0; i < BLOCK; i++) {
            // A moving finger at every poll, as a drag sends them.
            if (moving) SP_touch_point_move[1][polls % 3] = 60 + polls % 40;
            remote_take_datagram(-1);
            polls++;
        }
        per_poll_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / BLOCK);
    }
    std::sort(per_poll_us.begin(), per_poll_us.end());
    return {per_poll_us[per_poll_us.size() / 2], per_poll_us[per_poll_us.size() * 99 / 100], polls};
}

void print(const char* what, const Timing& t) {
    std::printf("%s: %ld polls\n", what, t.polls);
    std::printf("  per poll: median %.2f us, p99 %.2f us; share of one core at 10,000 polls/s: %.1f %% (p99 %.1f %%)\n",
                t.median, t.p99, t.median * 1e4 / 1e6 * 100, t.p99 * 1e4 / 1e6 * 100);
}
} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    core_user_define_nb_faders = NB_FADERS;
    build_full_page();
    enable_Remoxa = 1; // the link stays closed: label colours go nowhere, as with a device away
    print("receive poll, full page, six points held", time_polls(seconds, true));
    for (int axis = 0; axis < 2; axis++)
        for (int p = 0; p < REMOTE_TOUCH_POINTS; p++)
            SP_touch_point_begin[axis][p] = SP_touch_point_move[axis][p] = SP_touch_point_end[axis][p] = REMOTE_NO_POSITION;
    print("receive poll, full page, no finger down", time_polls(seconds, false));
    return 0;
}
