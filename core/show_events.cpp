/*
 * Keeps one fixed list of callbacks per event and runs them in registration order, on the thread
 * that raises the event.
 */
#include "core/show_events.h"

#include <algorithm>

namespace {
constexpr int MAX_FOLLOW_UPS = 16;
struct FollowUps {
    ShowFollowUp list[MAX_FOLLOW_UPS] = {};
    int count = 0;
};
FollowUps follow_ups[2];

FollowUps& of(ShowEvent event) { return follow_ups[event == ShowEvent::after_load ? 0 : 1]; }
} // namespace

void on_show_event(ShowEvent event, ShowFollowUp follow_up) {
    FollowUps& f = of(event);
    // show_event calls entries unchecked, so a null must not get in; a repeat would run twice.
    if (!follow_up || std::find(f.list, f.list + f.count, follow_up) != f.list + f.count) return;
    if (f.count < MAX_FOLLOW_UPS) f.list[f.count++] = follow_up;
}

void show_event(ShowEvent event, int what) {
    const FollowUps& f = of(event);
    for (int i = 0; i < f.count; i++) f.list[i](what);
}
