#pragma once
// A card writer's tick and what it came to: run quietly, and told once. A
// fault that goes on tick after tick (a reader that refuses every frame) is
// a box the first time and then a line on the window, so that the menu and
// the COM port dialog stay within reach; a reader that is away is said on
// the window while it is tried again.

#include "device_link.h"
#include "form.h"
#include "message_box.h"
#include "outcome.h"
#include "reader_presence.h"

// The device error of an exchange that failed ("General error of the
// device"), as a tick tells it.
outcome reader_device_error();

// What a tick came to, told once: done clears a fault that went on; the
// first of a fault is told as the window's box; while the same fault goes
// on, tick after tick, it is said on the window (*fault holds its text,
// painted as a line) and no new box keeps the menu and the dialog out of
// reach; another fault is a box again.
void tell_tick_fault(device_link& link, int* fault, const outcome& came_to);

// One tick of a card writer: none while a box of the window is open; a
// reader that is away is tried again (its state said on the window); then
// `tick` runs quietly and returns what it came to, told once.
template <typename State, typename Tick> void reader_tick(State& s, device_link& link, Tick tick) {
    if (message_box_open())
        return;
    const bool ready = reader_ready(link);
    if (link.away != s.reader_away) {
        s.reader_away = link.away;
        form_invalidate(true);
    }
    if (!ready)
        return;
    outcome came_to;
    {
        const link_quiet one_outcome(link);
        came_to = tick();
    }
    tell_tick_fault(link, &s.fault, came_to);
}
