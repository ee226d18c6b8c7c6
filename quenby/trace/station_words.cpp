/*
 * Puts the station's serial commands and answers into English words for the trace. A command is
 * parsed by read_station_command and described by its kind. An answer is read with the station's
 * own readers, against the command that asked for it. A socket block is described by building a
 * socket answer around it and decoding that, so the trace reads it as the station code does, and a
 * code that no option holds is shown as it came.
 */
#include "station_words.h"

#include "language.h"
#include "station_config.h"
#include "station_link.h"
#include "text_number.h"
#include "velmor_texts.h"

#include <cstdio>

namespace {
// The English label of list entry `index`, or the code that no entry holds.
std::string label_or_code(const option_list& list, int index, char code, const char* what) {
    // A null label means no option holds the index, so the raw code is shown instead.
    const char* text = option_label(list, index, LANGUAGE_ENGLISH);
    return text ? text : std::string(what) + " code " + code + " (no option holds it)";
}

std::string text_without_cr(const std::vector<std::uint8_t>& bytes) {
    std::string s(bytes.begin(), bytes.end());
    // Every trailing CR and LF is dropped, so "L\r\n" and "L\r" read the same.
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

std::string count_words(bool two_sockets, int mode) {
    if (!two_sockets)
        return "1 socket";
    return mode == MODE_ALTERNATE ? "2 sockets, alternate" : "2 sockets, simultaneous";
}

// A BCD byte's number, or -1 when a digit of it is no decimal digit.
int bcd(char c) {
    const auto v = static_cast<unsigned char>(c);
    // Each nibble is one digit: 0x23 gives 23, and 0x2A gives -1 because A is no decimal digit.
    return (v >> 4) > 9 || (v & 0x0F) > 9 ? -1 : (v >> 4) * 10 + (v & 0x0F);
}

// The three BCD fields after the command letter, "yy/mm/dd" or "hh:mm:ss",
// with what is wrong with them when they are no date or time.
std::string three_fields(const std::string& s, char separator) {
    // s must hold at least three characters; the bytes are printed as hex, so a non-BCD byte still
    // shows as it came.
    const int a = bcd(s[0]), b = bcd(s[1]), c = bcd(s[2]);
    char text[24];
    std::snprintf(text, sizeof text, "%02X%c%02X%c%02X", static_cast<unsigned char>(s[0]),
                  separator, static_cast<unsigned char>(s[1]), separator,
                  static_cast<unsigned char>(s[2]));
    if (a < 0 || b < 0 || c < 0)
        return std::string(text) + " (not BCD digits)";
    const bool date = separator == '/';
    // The year is 2000 plus its two digits, and day_exists gets the day, the month and the year in
    // that order.
    const bool held = date ? day_exists(c, b, 2000 + a) : a < 24 && b < 60 && c < 60;
    return held ? text : std::string(text) + (date ? " (no such day)" : " (no such time)");
}
} // namespace

std::string socket_block_words(const std::string& block) {
    // The block gets a head built from station_ask_socket(0) and "0", so that the station's own
    // answer decoder reads it.
    std::string answer = station_ask_socket(0) + "0" + block;
    socket_config s;
    const int taken = decode_socket_reply(reinterpret_cast<const std::uint8_t*>(answer.data()),
                                          answer.size(), '1', &s);
    if (taken == SOCKET_REPLY_REFUSED)
        return "a socket block too short (" + block + ")";
    // Characters 0, 1, 2 and 5 of the block are the raw codes of the type, locking, contactor and
    // meter, shown when no option holds them.
    std::string words =
        label_or_code(k_socket_types, s.socket_type, block[0], "socket type") + ", " +
        label_or_code(k_locking_types, s.locking_type, block[1], "locking") + ", " +
        label_or_code(k_contactor_controls, s.contactor_control, block[2], "contactor") + ", " +
        label_or_code(k_meter_types, s.meter_type, block[5], "meter");
    if (taken == SOCKET_REPLY_BAD_CURRENTS)
        return words + ", currents that do not read (" + block.substr(6) + ")";
    return words + ", " + s.imax_m3 + " A / " + s.imax_m3s + " A";
}

std::string station_command_words(const std::vector<std::uint8_t>& command) {
    using kind = station_command_kind;
    const station_command_read c = read_station_command(text_without_cr(command));
    const std::string socket = std::to_string(c.socket);
    std::string words;
    switch (c.kind) {
    case kind::ask_language:
        words = "ask the station language";
        break;
    case kind::ask_count:
        words = "ask the socket count";
        break;
    case kind::ask_socket:
        words = "ask socket " + socket;
        break;
    case kind::close:
        words = "closing command: keep what was written";
        break;
    case kind::reboot:
        words = "reboot";
        break;
    case kind::set_language:
        words = "set the station language to " + c.data;
        break;
    case kind::set_count:
        // The data "1" means one socket, "2A" two sockets alternating, and anything else two
        // sockets simultaneous.
        words = "set " +
                count_words(c.data != "1", c.data == "2A" ? MODE_ALTERNATE : MODE_SIMULTANEOUS);
        break;
    case kind::set_socket:
        words = "set socket " + socket + ": " + socket_block_words(c.data);
        break;
    case kind::set_date:
        words = "set the date to " + three_fields(c.data, '/') + " (yy/mm/dd)";
        break;
    case kind::set_time:
        words = "set the time to " + three_fields(c.data, ':');
        break;
    case kind::unknown:
        words = "a command the station does not know";
        break;
    }
    // The CR is checked on the raw bytes, because text_without_cr dropped it before parsing.
    if (command.empty() || command.back() != '\r')
        words += "; no CR at its end";
    return words;
}

std::string station_answer_words(const std::vector<std::uint8_t>& answer,
                                 const std::vector<std::uint8_t>& asked) {
    if (answer.empty())
        return "no reply within 2.6 s";
    const std::string query = text_without_cr(asked);
    const std::uint8_t* a = answer.data();
    int index = 0;
    bool two = false;
    int mode = 0;
    // An answer is read only by the reader for the kind of command that asked for it; an answer
    // that none of them accepts falls through to the last line.
    const station_command_kind asked_for = read_station_command(query).kind;
    if (asked_for == station_command_kind::ask_language &&
        read_language_answer(a, answer.size(), &index))
        return "station language " + text_without_cr(answer).substr(2, 2) +
               (index == LIST_UNSET ? " (no option holds it)" : "");
    if (asked_for == station_command_kind::ask_count &&
        read_socket_count(a, answer.size(), &two, &mode))
        return count_words(two, mode);
    socket_config read;
    if (asked_for == station_command_kind::ask_socket &&
        decode_socket_reply(a, answer.size(), query[1], &read) != SOCKET_REPLY_REFUSED)
        return std::string("socket ") + query[1] + ": " +
               socket_block_words(std::string(answer.begin() + SOCKET_ANSWER_BLOCK_AT,
                                              answer.begin() + SOCKET_ANSWER_SIZE));
    // An empty query is shown as "a query".
    return "an answer that is not one to " + (query.empty() ? std::string("a query") : query);
}
