// Parser of the datagrams the device sends: its address, accelerometer and touch messages.
// The text comes from the network: it is read as data, its numbers are checked before they
// index a table, and a message of another kind changes nothing.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "remote/remote.h"

namespace {
// Up to n whitespace-separated integers; missing ones stay 0, out-of-range ones are held at the
// int limits (a peer can send any digits).
void read_ints(const char* text, int* out, int n) {
    for (int i = 0; i < n; i++) out[i] = 0;
    for (int i = 0; i < n; i++) {
        char* end = nullptr;
        const long v = std::strtol(text, &end, 10);
        if (end == text) return;
        out[i] = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
        text = end;
    }
}

void forget_begin_and_move(int point) {
    for (int axis = 0; axis < 2; axis++)
        SP_touch_point_begin[axis][point] = SP_touch_point_move[axis][point] = REMOTE_NO_POSITION;
}

// The device lost every touch: the page's sliders are let go (their labels turn white at the
// next check), so none follows a point whose positions are now unknown.
void release_all_sliders() {
    const int page = RemoxaPageis;
    if (page < 0 || page >= NB_REMOTE_PAGES) return;
    for (int j = 0; j < REMOTE_SLIDER_SLOTS; j++) {
        slider_is_touched[page][j] = false;
        slider_is_controlled_by_point[page][j] = 0;
    }
}

// Only a slider the point holds: the controlling point is 0 both for point 0 and for none, and
// slot 0 is no slider, so matching on the point alone would make every end of finger 1 forget
// its begin, and a flash tapped with it would never see that begin to go off.
void release_sliders_of(int point) {
    const int page = RemoxaPageis;
    if (page < 0 || page >= NB_REMOTE_PAGES) return;
    const int last = Remoxa_nbre_de_sliders[page] < REMOTE_SLIDER_SLOTS - 1 ? Remoxa_nbre_de_sliders[page]
                                                                            : REMOTE_SLIDER_SLOTS - 1;
    for (int j = 1; j <= last; j++) {
        if (slider_is_touched[page][j] && slider_is_controlled_by_point[page][j] == point) {
            slider_is_touched[page][j] = false;
            slider_is_controlled_by_point[page][j] = 0;
            forget_begin_and_move(point);
        }
    }
}
} // namespace

void ReceiveStylopad() {
    const char* text = Stylopad_message;
    if (std::strncmp(text, "IP", 2) == 0) {
        snprintf(SP_IP, sizeof SP_IP, "%s", text);
        return;
    }
    const char kind = text[0];
    if (std::strchr("ABEMSX", kind) == nullptr || kind == '\0') return;
    snprintf(SP_BUFFER, sizeof SP_BUFFER, "%s", text);

    if (kind == 'A') {
        float x = 0, y = 0, z = 0;
        if (std::sscanf(text + 1, "%f %f %f", &x, &y, &z) >= 1) {
            sp_accelerometer[0] = x;
            sp_accelerometer[1] = y;
            sp_accelerometer[2] = z;
        }
        return;
    }
    if (kind == 'X') {
        int n = 0;
        read_ints(text + 1, &n, 1);
        nbre_remoxa_points_detectes = n;
        if (n == 0) {
            for (int p = 0; p <= SP_max_points && p < REMOTE_TOUCH_POINTS; p++) {
                forget_begin_and_move(p);
                SP_touch_point_end[0][p] = SP_touch_point_end[1][p] = REMOTE_NO_POSITION;
            }
            release_all_sliders();
        }
        before_nbre_remoxa_points_detectes = n;
        return;
    }
    int numbers[3];
    read_ints(text + 1, numbers, 3);
    const int x = numbers[0], y = numbers[1], id = numbers[2];
    if (id < 1 || id > REMOTE_TOUCH_POINTS) return;
    const int point = id - 1;
    switch (kind) {
    case 'B':
        SP_touch_point_begin[0][point] = SP_touch_point_move[0][point] = x;
        SP_touch_point_begin[1][point] = SP_touch_point_move[1][point] = y;
        break;
    case 'M':
        SP_touch_point_move[0][point] = x;
        SP_touch_point_move[1][point] = y;
        break;
    case 'S':
        SP_touch_point_stationnary[0][point] = x;
        SP_touch_point_stationnary[1][point] = y;
        break;
    case 'E':
        SP_touch_point_end[0][point] = x;
        SP_touch_point_end[1][point] = y;
        release_sliders_of(point);
        break;
    default: break;
    }
}
