/*
 * Builds each station command as a string of one letter and its data, and reads a command string
 * back into its kind, socket and data. It also carries each exchange over a device_link.
 * station_send adds the CR and writes the command. station_ask drops stale input, sends the query
 * and reads one answer. Each write and read is traced whether it worked or not.
 */
#include "station_link.h"

#include <cstring>

namespace {
const std::uint8_t CR = 0x0D;

// Returns four characters: the letter, then one bcd_byte for each field in the order given. Four
// is the length read_station_command expects of a date or time command.
std::string three_bcd(char letter, int a, int b, int c) {
    std::string s(1, letter);
    for (const int field : {a, b, c})
        s += static_cast<char>(bcd_byte(field));
    return s;
}

bool socket_digit(char c) {
    return c == '1' || c == '2';
}
} // namespace

// n counts from 0 but the digit sent counts from 1: n 0 gives "P1" and n 1 gives "P2".
std::string station_ask_socket(int n) {
    return std::string("P") + static_cast<char>('1' + n);
}

// The fields go out as year, month, day, the reverse of the parameters: 5 March 2024 becomes 'D'
// and the bytes for 24, 3 and 5.
std::string station_set_date(int day, int month, int year) {
    // Deliberate: the station keeps two year digits, so the year 2100, which
    // the checks accept, goes out as 00.
    return three_bcd('D', year % 100, month, day);
}

std::string station_set_time(int hour, int minute, int second) {
    return three_bcd('O', hour, minute, second);
}

std::string station_set_language(int index) {
    return std::string("L") + encode_station_language(index);
}

std::string station_set_count(bool two_sockets, int operating_mode) {
    return std::string("N") + encode_socket_count(two_sockets, operating_mode);
}

std::string station_set_socket(int n, const socket_config& socket) {
    return station_ask_socket(n) + encode_socket_block(socket);
}

station_command_read read_station_command(const std::string& s) {
    using kind = station_command_kind;
    station_command_read c;
    const char letter = s.empty() ? '\0' : s[0];
    const bool with_socket = s.size() >= 2 && letter == 'P' && socket_digit(s[1]);
    if (with_socket)
        c.socket = s[1] - '0';
    // The data starts after the socket digit, or after the letter. For an empty string it starts
    // at 0, since substr(1) on an empty string would throw out_of_range.
    c.data = s.substr(with_socket ? 2 : s.empty() ? 0 : 1);
    // The exact queries are tested before the letter-and-length rules, so "L" alone is the
    // language query while "L" and two bytes is the set command. A string that matches nothing
    // stays unknown, with its socket and data still filled.
    if (s == STATION_ASK_LANGUAGE)
        c.kind = kind::ask_language;
    else if (s == STATION_ASK_COUNT)
        c.kind = kind::ask_count;
    else if (with_socket && s.size() == 2)
        c.kind = kind::ask_socket;
    else if (s == STATION_CLOSE)
        c.kind = kind::close;
    else if (s == STATION_REBOOT)
        c.kind = kind::reboot;
    else if (letter == 'L' && s.size() == 3)
        c.kind = kind::set_language;
    else if (letter == 'N' && (s == "N1" || s == "N2C" || s == "N2A"))
        c.kind = kind::set_count;
    else if (with_socket && s.size() == 12)
        c.kind = kind::set_socket;
    else if (letter == 'D' && s.size() == 4)
        c.kind = kind::set_date;
    else if (letter == 'O' && s.size() == 4)
        c.kind = kind::set_time;
    return c;
}

bool station_send(device_link& link, const std::string& command) {
    std::uint8_t buffer[PORT_READ_SIZE];
    // At most PORT_READ_SIZE - 1 command bytes are copied, which leaves room for the CR, so a
    // longer command goes out cut short.
    const std::size_t n = command.size() < PORT_READ_SIZE - 1 ? command.size() : PORT_READ_SIZE - 1;
    // Bytes into a fixed place of a longer buffer, not a text of their own.
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
    std::memcpy(buffer, command.data(), n);
    buffer[n] = CR;
    const bool written = link_write(link, buffer, n + 1);
    link_trace(link, "TX", buffer, n + 1, written ? "sent" : "write failed");
    return written;
}

station_asked station_ask(device_link& link, const std::string& query, std::uint8_t* answer,
                          std::size_t* got) {
    *got = 0;
    link_discard_input(link);
    if (!station_send(link, query))
        return station_asked::not_sent;
    // Bytes past what came are cleared, so that a silent station is not
    // taken for one that echoed the query.
    std::memset(answer, 0, PORT_READ_SIZE);
    // A failed read counts as zero bytes, so it ends as silent.
    if (!link_read(link, answer, got))
        *got = 0;
    link_trace(link, "RX", answer, *got, *got ? "reply" : "no reply");
    return *got ? station_asked::answered : station_asked::silent;
}

bool station_language_answer_whole(const std::uint8_t* a, std::size_t n) {
    int index = 0;
    const auto capital = [](std::uint8_t c) { return c >= 'A' && c <= 'Z'; };
    // n < 4 is tested first so a[2] and a[3] are never read past the answer.
    if (n < 4 || !read_language_answer(a, n, &index) || !capital(a[2]) || !capital(a[3]))
        return false;
    // Only CR or LF may follow the pair: "L=", two capitals and "\r\n" passes, while any other
    // trailing byte fails.
    for (std::size_t i = 4; i < n; ++i)
        if (a[i] != '\r' && a[i] != '\n')
            return false;
    return true;
}
