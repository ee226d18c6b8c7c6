/*
 * Tells what a card writer's tick came to: a fault that lasts gives one box and then a window
 * line. Also builds the device-error outcome that a tick reports.
 */
#include "reader_tick.h"

#include "card_writer_texts.h"

void tell_tick_fault(device_link& link, int* fault, const outcome& came_to) {
    if (came_to.done()) {
        if (*fault != 0)
            form_invalidate(true);
        *fault = 0;
        return;
    }
    if (came_to.text == *fault)
        return; // the same fault goes on: the window says it
    *fault = came_to.text;
    form_invalidate(true);
    (void)tell(link, came_to);
}

outcome reader_device_error() {
    return card_outcome(result::device_error, TXT_ATTENTION, TXT_DEVICE_ERROR);
}
