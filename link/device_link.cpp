/*
 * Runs each device operation by handing the link's port and profile line to the serial seam, and
 * keeps the away/retry state on the link. link_gone closes an open port and marks it away.
 * link_try_later marks a device that never opened as away. link_try_back reopens it by its
 * remembered name at most once per LINK_RETRY_EVERY_MS, and link_stop_retrying ends the retrying.
 * Every open is traced, with the system's error code when there is one. tell forwards an outcome
 * only when it is not done and the link has a teller.
 */
#include "device_link.h"

#include "port.h"
#include "system.h"
#include "trace.h"

#include <string>

namespace {
// "tandor 1234 OPEN \\.\COM14 not present (system error 2)"
void trace_open(const device_link& link, const char* name, const serial_open_outcome& o) {
    std::string text = std::string(name) + " " + serial_open_text(o.result);
    // The system error is added only when it is nonzero, so a plain successful open traces without
    // it.
    if (o.system_error != 0)
        text += " (system error " + std::to_string(o.system_error) + ")";
    trace_event(link.profile.name, "OPEN", text);
}
} // namespace

bool link_is_open(const device_link& link) {
    return link.port.handle != SERIAL_NONE;
}

outcome tell(device_link& link, outcome o) {
    if (link.seat && !o.done())
        link.seat->tell(o);
    return o;
}

line_settings link_line(const device_link& link) {
    line_settings line;
    line.speed = link.profile.speed;
    return line;
}

bool link_open(device_link& link, int n) {
    char name[32];
    if (!port_device_name(n, name, sizeof name))
        return false;
    return link_open_device(link, name).result == SERIAL_OPENED;
}

serial_open_outcome link_open_device(device_link& link, const char* name) {
    // The profile's wait is slept both before and after the open. A wait of 0 or less skips both
    // sleeps.
    const int wait = link.profile.open_wait_ms;
    // The name is recorded before the open, even one that then fails, so link_try_later and
    // link_try_back retry this device.
    link.device = name;
    if (wait > 0)
        sys_sleep_ms(wait);
    const serial_open_outcome o = serial_open(link.port, name, link_line(link));
    trace_open(link, name, o);
    if (wait > 0)
        sys_sleep_ms(wait);
    return o;
}

bool link_close(device_link& link) {
    return serial_close(link.port);
}

void link_discard_input(device_link& link) {
    serial_discard_input(link.port);
}

bool link_write(device_link& link, const std::uint8_t* bytes, std::size_t count) {
    return serial_write(link.port, bytes, count);
}

bool link_read(device_link& link, std::uint8_t* buffer, std::size_t* got) {
    const std::size_t most = PORT_READ_SIZE;
    // Whatever a probe set read_size to, one read never asks for more than PORT_READ_SIZE bytes.
    const std::size_t size = link.read_size < most ? link.read_size : most;
    return serial_read(link.port, buffer, size, got);
}

void link_trace(const device_link& link, const char* direction, const std::uint8_t* bytes,
                std::size_t count, const char* outcome_text) {
    trace_bytes(link.profile.name, direction, bytes, count, outcome_text);
}

void link_gone(device_link& link) {
    // A link that is already closed is left alone: it is not marked away, and its last_try_ms is
    // not reset.
    if (!link_is_open(link))
        return;
    (void)link_close(link);
    link.away = true;
    link.last_try_ms = sys_now_ms();
}

bool link_try_back(device_link& link) {
    if (!link.away || link.device.empty())
        return false;
    const std::int64_t now = sys_now_ms();
    // Example: last try at 10000 ms and now 10400 gives 400 < 1000, so nothing is tried. From
    // 11000 on, a new try is made.
    if (now - link.last_try_ms < LINK_RETRY_EVERY_MS)
        return false;
    // The time is stamped before the attempt, so a failed try also waits a full interval before
    // the next one.
    link.last_try_ms = now;
    // A throwaway port is opened first without the profile's waits. Only when it opens is the
    // slower full open made.
    serial_port probe;
    if (serial_open(probe, link.device.c_str(), link_line(link)).result != SERIAL_OPENED)
        return false;
    (void)serial_close(probe);
    // The copy keeps the name passed in separate from link.device, which link_open_device assigns.
    const std::string device = link.device;
    if (link_open_device(link, device.c_str()).result != SERIAL_OPENED)
        return false;
    // away is cleared only after a full open. A failed reopen leaves the link away, with its
    // last_try_ms already updated.
    link.away = false;
    return true;
}

void link_try_later(device_link& link) {
    // An open link, or one that has never been given a name, has nothing to retry.
    if (link_is_open(link) || link.device.empty())
        return;
    link.away = true;
    link.last_try_ms = sys_now_ms();
}

void link_stop_retrying(device_link& link) {
    link.away = false;
}
