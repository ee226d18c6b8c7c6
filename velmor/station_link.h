#pragma once
// The conversation with a charging station, named once: its queries and set
// commands (a letter, its data and CR), each written and, for a query, its
// answer read, both traced; and the test of an answer that only a station
// gives. The setup tool's Read, Write and Reboot and every exchange of the
// companion with a station go through here, so that each command has one
// home and every exchange shows in the trace.

#include "device_link.h"
#include "station_config.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The queries, each answered with one line.
inline constexpr char STATION_ASK_LANGUAGE[] = "L"; // "L=" and two letters
inline constexpr char STATION_ASK_COUNT[] = "N";    // "N=" and a hex number
std::string station_ask_socket(int n);              // "P1", "P2" (n 0 or 1)

// The commands that set a field, without their CR; nothing is read after them.
std::string station_set_date(int day, int month, int year); // the year's two low digits
std::string station_set_time(int hour, int minute, int second);
std::string station_set_language(int index);
std::string station_set_count(bool two_sockets, int operating_mode);
std::string station_set_socket(int n, const socket_config& socket);
inline constexpr char STATION_CLOSE[] = "A00000000"; // after a Write: keep what was written
inline constexpr char STATION_REBOOT[] = "R";

// A command read back from its bytes (without its CR), for the trace's words.
enum class station_command_kind {
    ask_language,
    ask_count,
    ask_socket,
    set_date,
    set_time,
    set_language,
    set_count,
    set_socket,
    close,
    reboot,
    unknown,
};
struct station_command_read {
    station_command_kind kind = station_command_kind::unknown;
    int socket = 0;   // 1 or 2, for the socket query and command
    std::string data; // what follows the letter (and the socket digit)
};
station_command_read read_station_command(const std::string& command);

// One command written with its CR. False when the port did not take it.
[[nodiscard]] bool station_send(device_link& link, const std::string& command);

// How a query went.
enum class station_asked {
    answered, // something came
    silent,   // nothing came within the link's wait
    not_sent, // the port did not take the query
};

// One query: what the station sent before and nobody read (an answer to a
// set command, a late answer) is dropped, the query is written, and its
// answer read into `answer` (PORT_READ_SIZE bytes, cleared past what came;
// *got bytes), waiting as long as the link's read size gives.
station_asked station_ask(device_link& link, const std::string& query, std::uint8_t* answer,
                          std::size_t* got);

// "L=" and two capital letters, then the line's end alone: the answer only a
// station gives to its language query, whichever language it names. An echo,
// noise or half an answer is none.
bool station_language_answer_whole(const std::uint8_t* answer, std::size_t count);
