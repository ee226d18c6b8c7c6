#include "station_ops.h"

#include "config_check.h"
#include "link_texts.h"
#include "settings.h"
#include "station_config.h"
#include "station_link.h"
#include "system.h"
#include "velmor_texts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
outcome station_outcome(result what, int text, std::string detail = "") {
    outcome o;
    o.what = what;
    o.caption = VT_CAPTION_ERROR;
    o.text = text;
    o.detail = std::move(detail);
    return o;
}

// An answer the tool does not read: its first four bytes, told as "Debug:"
// and their hex.
outcome unread_answer(device_link& link, const std::uint8_t* bytes) {
    outcome o = station_outcome(result::unread_answer, LT_DEBUG);
    o.bytes.assign(bytes, bytes + 4);
    return tell(link, o);
}

outcome port_failed(device_link& link) {
    return tell(link, station_outcome(result::no_port, VT_MSG_PORT));
}

// The port of one operation: opened for it and closed once, where the
// operation's order puts it, or at the latest on the way out of the
// operation, whatever path it takes.
class operation_port {
  public:
    explicit operation_port(device_link& link) : link_(link) {}
    operation_port(const operation_port&) = delete;
    operation_port& operator=(const operation_port&) = delete;
    ~operation_port() { close(); }
    [[nodiscard]] bool open(const station_line& port) {
        return port.device ? link_open_device(link_, port.device).result == SERIAL_OPENED
                           : link_open(link_, port.number);
    }
    void close() {
        if (link_is_open(link_))
            (void)link_close(link_);
    }
    device_link& link() { return link_; }

  private:
    device_link& link_;
};

// Every operation first stores the port it is given as the setting; with no
// entry chosen (0) nothing is stored, so a stored port beyond the list is
// kept. A device named by the companion is not the form's setting.
void remember_port(const station_line& port) {
    if (!port.device && port.number >= 1)
        settings_set_port(port.number);
}

// A command the port did not take (the adapter pulled out, the line gone)
// ends the operation there: nothing more is sent, the form comes back and the
// technician is told, rather than the operation ending as if it had worked.
outcome communication_failed(operation_port& port, station_observer* observer) {
    port.close();
    outcome o = tell(port.link(), station_outcome(result::send_failed, VT_MSG_COMMUNICATION));
    if (observer) // the buttons come back once the box is gone
        observer->busy(false);
    return o;
}

// How a query of the Read ended: answered, an answer that ends the Read (a
// socket answer that is not one), a query the port did not take, no answer
// at all.
enum socket_read { SOCKET_READ, SOCKET_ANSWER_REFUSED, SOCKET_SEND_FAILED, SOCKET_SILENT };

// Asks socket n (0 or 1) into *s (which holds what the form shows). The Read
// ends unless the socket was read.
socket_read read_socket(device_link& link, std::uint8_t* buffer, int n, socket_config* s,
                        station_observer& observer) {
    const char digit = static_cast<char>('1' + n);
    const std::string query = station_ask_socket(n);
    std::size_t got = 0;
    const station_asked asked = station_ask(link, query, buffer, &got);
    if (asked != station_asked::answered)
        return asked == station_asked::silent ? SOCKET_SILENT : SOCKET_SEND_FAILED;
    observer.answered(query.c_str(), buffer, got);
    const socket_reply taken = decode_socket_reply(buffer, got, digit, s);
    if (taken == SOCKET_REPLY_REFUSED) {
        (void)unread_answer(link, buffer);
        return SOCKET_ANSWER_REFUSED;
    }
    if (taken == SOCKET_REPLY_BAD_CURRENTS) // the currents left empty, for the technician to type
        (void)unread_answer(link, buffer + SOCKET_ANSWER_METER_AT);
    return SOCKET_READ;
}

// What a Read took from the station; the form is told only once the Read
// ends, so that a station that falls silent half-way leaves it as it was.
struct read_result {
    bool has_language = false;
    int language = 0;
    bool has_count = false;
    bool two_sockets = false;
    int mode = MODE_SIMULTANEOUS;
    int sockets_read = 0;
    socket_config sockets[2];
};

void report(const read_result& r, station_observer& observer) {
    if (r.has_language)
        observer.language_read(r.language);
    // A two-socket answer switches socket 2 on, as ticking the box would:
    // after a Read of a one-socket station the box is off, and a Write would
    // otherwise turn this station into a one-socket one.
    if (r.has_count)
        observer.count_read(r.two_sockets, r.mode);
    for (int n = 0; n < r.sockets_read; ++n)
        observer.socket_read(n, r.sockets[n]);
}

// A socket this station did not answer readably: no list chosen, no
// current, never what the form held of the station before.
socket_config unread_socket() {
    return socket_config{LIST_UNSET, LIST_UNSET, LIST_UNSET, LIST_UNSET, "", ""};
}

// Both sockets into *r, with their progress; the first that was not read
// ends it. A socket answer that is not one leaves that socket, and the one
// after it that was not asked, with nothing chosen. A station that counted
// one socket may say nothing of socket 2: its controls then keep what they
// held, and what was read stays.
socket_read read_sockets(device_link& link, std::uint8_t* buffer, const station_config& shown,
                         read_result* r, station_observer& observer) {
    for (int n = 0; n < 2; ++n) {
        r->sockets[n] = shown.sockets[n];
        const socket_read result = read_socket(link, buffer, n, &r->sockets[n], observer);
        const bool one_socket = r->has_count && !r->two_sockets;
        if (result == SOCKET_SILENT && n == 1 && one_socket)
            break;
        if (result == SOCKET_ANSWER_REFUSED) {
            for (int m = n; m < 2; ++m)
                r->sockets[m] = unread_socket();
            r->sockets_read = 2;
        }
        if (result != SOCKET_READ)
            return result;
        r->sockets_read = n + 1;
        observer.progress(5 + n);
    }
    return SOCKET_READ;
}

// A Read or a Write starts: the form busy at step 0 and the port opened; one
// that does not open gets the port box and the form back.
bool start(operation_port& line, const station_line& port, station_observer& observer) {
    observer.busy(true);
    remember_port(port);
    if (line.open(port))
        return true;
    (void)port_failed(line.link());
    observer.busy(false);
    return false;
}

// The Read, or the Write's check, ended by a station that answered nothing.
outcome station_silent(operation_port& port, station_observer& observer) {
    port.close();
    outcome o = tell(port.link(), station_outcome(result::silent, VT_MSG_NO_ANSWER));
    observer.busy(false);
    return o;
}

// The language answer: "L=" and a pair; otherwise the Debug box, and a
// known pair without the "L=" is still taken. A pair the list does not hold
// leaves no entry chosen: never the language of the station read before.
void take_language(device_link& link, const std::uint8_t* buffer, std::size_t got, read_result* r) {
    r->has_language = true;
    if (read_language_answer(buffer, got, &r->language))
        return;
    (void)unread_answer(link, buffer);
    r->language = station_language_of(static_cast<char>(buffer[0]), static_cast<char>(buffer[1]));
}

// The count answer: one socket, or two of either mode. Any other value gets
// the Debug box and leaves the count to the technician: socket 2 on, the
// mode unchosen, so that a Write is refused until the mode is chosen or
// socket 2 switched off; never the count of the station read before.
void take_count(device_link& link, const std::uint8_t* buffer, std::size_t got, read_result* r) {
    r->has_count = true;
    if (read_socket_count(buffer, got, &r->two_sockets, &r->mode))
        return;
    (void)unread_answer(link, buffer);
    r->two_sockets = true;
    r->mode = LIST_UNSET;
}

} // namespace

namespace {
// One query of the Read: asked, its answer reported as it came and taken;
// false with *ended when the Read ends there.
bool read_query(device_link& link, std::uint8_t* buffer, const char* query,
                void (*take)(device_link&, const std::uint8_t*, std::size_t, read_result*),
                read_result* r, station_observer& observer, socket_read* ended) {
    std::size_t got = 0;
    const station_asked asked = station_ask(link, query, buffer, &got);
    if (asked != station_asked::answered) {
        *ended = asked == station_asked::silent ? SOCKET_SILENT : SOCKET_SEND_FAILED;
        return false;
    }
    observer.answered(query, buffer, got);
    take(link, buffer, got, r);
    return true;
}

// The Read's queries in their order, with their pauses and progress, into *r.
socket_read ask_the_read(device_link& link, std::uint8_t* buffer, const station_config& shown,
                         read_result* r, station_observer& observer) {
    socket_read ended = SOCKET_READ;
    if (!read_query(link, buffer, STATION_ASK_LANGUAGE, take_language, r, observer, &ended))
        return ended;
    observer.progress(3);
    sys_sleep_ms(PAUSE_BETWEEN_MS);
    if (!read_query(link, buffer, STATION_ASK_COUNT, take_count, r, observer, &ended))
        return ended;
    observer.progress(4);
    return read_sockets(link, buffer, shown, r, observer);
}
} // namespace

outcome station_read(device_link& link, const station_line& port, const station_config& shown,
                     station_observer& observer) {
    std::uint8_t buffer[PORT_READ_SIZE] = {};
    operation_port line(link);
    if (!start(line, port, observer))
        return station_outcome(result::no_port, VT_MSG_PORT);
    read_result r;
    switch (ask_the_read(link, buffer, shown, &r, observer)) {
    case SOCKET_SEND_FAILED:
        return communication_failed(line, &observer);
    case SOCKET_SILENT:
        return station_silent(line, observer);
    case SOCKET_ANSWER_REFUSED: // what the earlier answers set stays
        report(r, observer);
        line.close();
        observer.busy(false);
        return station_outcome(result::unread_answer, LT_DEBUG);
    case SOCKET_READ:
        break;
    }
    report(r, observer);
    observer.progress(PROGRESS_STEPS);
    sys_sleep_ms(PAUSE_BEFORE_CLOSE_MS);
    line.close();
    observer.busy(false);
    return done_outcome();
}

namespace {
// How the Write's check ended: every question answered, a question the
// station did not answer (the check stops there: a silent station says
// nothing of what it holds), a question the port did not take.
enum check_outcome { CHECK_ANSWERED, CHECK_SILENT, CHECK_SEND_FAILED };

check_outcome check_ask(device_link& link, std::uint8_t* buffer, const std::string& query,
                        std::size_t* got) {
    switch (station_ask(link, query, buffer, got)) {
    case station_asked::answered:
        return CHECK_ANSWERED;
    case station_asked::silent:
        return CHECK_SILENT;
    case station_asked::not_sent:
        break;
    }
    return CHECK_SEND_FAILED;
}

// What the check found: the parts that differ, and whether an answer could
// not be read at all (which says neither that the station holds a part nor
// that it does not).
struct check_found {
    std::vector<std::string> differ;
    bool unreadable = false;
    // Each part: read and held, read and not held, or not read.
    void part(bool read, bool held, const std::string& name) {
        if (!read)
            unreadable = true;
        else if (!held)
            differ.push_back(name);
    }
};

// After a Write: the station asked back with the Read's queries and pauses,
// each answer compared with what was sent.
check_outcome check_written(device_link& link, std::uint8_t* buffer, const station_config& c,
                            check_found* found) {
    std::size_t got = 0;
    sys_sleep_ms(PAUSE_BEFORE_CHECK_MS); // the station takes the closing command
    if (const check_outcome o = check_ask(link, buffer, STATION_ASK_LANGUAGE, &got);
        o != CHECK_ANSWERED)
        return o;
    int language = LIST_UNSET;
    const bool language_read = read_language_answer(buffer, got, &language);
    found->part(language_read, language == c.station_language, vtext(VT_PART_LANGUAGE));
    sys_sleep_ms(PAUSE_BETWEEN_MS);

    if (const check_outcome o = check_ask(link, buffer, STATION_ASK_COUNT, &got);
        o != CHECK_ANSWERED)
        return o;
    // The count answer is the hexadecimal reading of the count command's code.
    const unsigned long sent =
        std::strtoul(encode_socket_count(c.two_sockets, c.operating_mode), nullptr, 16);
    unsigned long count = 0;
    const bool count_read = read_count_answer(buffer, got, &count);
    found->part(count_read, count == sent, vtext(VT_PART_COUNT));

    for (int n = 0; n < 2; ++n) { // both asked, as the Read does
        const char digit = static_cast<char>('1' + n);
        const bool compared = n == 0 || c.two_sockets;
        const check_outcome o = check_ask(link, buffer, station_ask_socket(n), &got);
        if (o == CHECK_SILENT && !compared)
            break; // a one-socket station may say nothing of socket 2
        if (o != CHECK_ANSWERED)
            return o;
        const std::string block = encode_socket_block(c.sockets[n]);
        socket_config answered;
        const bool read =
            decode_socket_reply(buffer, got, digit, &answered) != SOCKET_REPLY_REFUSED;
        if (compared)
            found->part(
                read, std::memcmp(buffer + SOCKET_ANSWER_BLOCK_AT, block.data(), block.size()) == 0,
                vtext_with(VT_PART_SOCKET_N, n + 1));
    }
    return CHECK_ANSWERED;
}
} // namespace

namespace {
// The Write's commands with their pauses and progress, up to the closing
// command. False at the first command the port did not take.
bool send_configuration(device_link& link, const station_config& c, const checked_datetime& dt,
                        station_observer& observer) {
    sys_sleep_ms(PAUSE_AFTER_OPEN_MS);
    // Each step: its command (none when empty), the progress it reaches (the
    // date and time only when sent, socket 2's step either way) and the
    // pause after it.
    const struct {
        std::string command;
        int progress;
        bool progress_when_skipped;
        int pause_ms;
    } steps[] = {
        {dt.has_date ? station_set_date(dt.day, dt.month, dt.year) : "", 1, false,
         PAUSE_BETWEEN_MS},
        {dt.has_time ? station_set_time(dt.hour, dt.minute, dt.second) : "", 2, false,
         PAUSE_BETWEEN_MS},
        {station_set_language(c.station_language), 3, false, PAUSE_BETWEEN_MS},
        {station_set_count(c.two_sockets, c.operating_mode), 4, false, PAUSE_BETWEEN_MS},
        {station_set_socket(0, c.sockets[0]), 5, false, PAUSE_AFTER_SOCKET_1_MS},
        {c.two_sockets ? station_set_socket(1, c.sockets[1]) : "", 6, true, PAUSE_BETWEEN_MS},
    };
    for (const auto& step : steps) {
        if (!step.command.empty() && !station_send(link, step.command))
            return false;
        if (!step.command.empty() || step.progress_when_skipped)
            observer.progress(step.progress);
        sys_sleep_ms(step.pause_ms);
    }
    return station_send(link, STATION_CLOSE);
}
} // namespace

outcome station_write(device_link& link, const station_line& port, const station_config& c,
                      station_observer& observer) {
    checked_datetime dt;
    check_failure failure;
    if (!config_check(c, &dt, &failure)) {
        outcome refused = station_outcome(result::refused, 0, failure.text);
        refused.caption = failure.caption_row;
        return tell(link, refused);
    }

    std::uint8_t buffer[PORT_READ_SIZE] = {};
    operation_port line(link);
    if (!start(line, port, observer))
        return station_outcome(result::no_port, VT_MSG_PORT);
    if (!send_configuration(link, c, dt, observer))
        return communication_failed(line, &observer);
    observer.progress(PROGRESS_STEPS);
    // A Write ends as a good one only when the station holds it.
    check_found found;
    switch (check_written(link, buffer, c, &found)) {
    case CHECK_SEND_FAILED:
        return communication_failed(line, &observer);
    case CHECK_SILENT: // neither held nor not held: nobody can tell
        return station_silent(line, observer);
    case CHECK_ANSWERED:
        break;
    }
    if (found.differ.empty() && !found.unreadable) {
        observer.busy(false);
        sys_sleep_ms(PAUSE_BEFORE_CLOSE_MS);
        line.close();
        return done_outcome();
    }
    // The form comes back once the technician has read what differs, or
    // that the answers could not be read (neither held nor not held).
    sys_sleep_ms(PAUSE_BEFORE_CLOSE_MS);
    line.close();
    std::string differs;
    for (const std::string& part : found.differ)
        differs += (differs.empty() ? "" : ", ") + part;
    outcome o = tell(link, found.differ.empty()
                               ? station_outcome(result::not_known, VT_MSG_ANSWERS_UNREADABLE)
                               : station_outcome(result::not_held, VT_MSG_NOT_HELD, differs));
    observer.busy(false);
    return o;
}

outcome station_reboot(device_link& link, const station_line& port) {
    remember_port(port);
    operation_port line(link);
    if (!line.open(port))
        return port_failed(link);
    sys_sleep_ms(PAUSE_AFTER_OPEN_MS);
    if (!station_send(link, STATION_REBOOT))
        return communication_failed(line, nullptr);
    sys_sleep_ms(PAUSE_BEFORE_CLOSE_MS);
    line.close();
    return done_outcome();
}
