/*
 * Holds the option lists behind the setup form and converts between a configuration and the bytes
 * exchanged with a station. Each list pairs a wire code with a text row, and a field stores the
 * entry's position. index_of and code_of translate between that position and the code, with
 * LIST_UNSET standing for a code that no list holds. encode_socket_block builds the outgoing block
 * from those positions and the typed currents. The read_ and decode_ functions parse the language,
 * count and socket answers, leaving a field unset or empty when the answer does not fit.
 */
#include "station_config.h"

#include "text_number.h"
#include "velmor_texts.h"

#include <cstdio>
#include <cstring>

namespace {
// An entry's position is its index, and the TYPE_, LOCK_, CONTACTOR_, METER_ and MODE_ enums in
// the header name those positions, so the entries must keep this order.
const option_entry k_languages[] = {
    {"IT", VT_LANG_IT}, {"IN", VT_LANG_IN}, {"SP", VT_LANG_SP}, {"FR", VT_LANG_FR}};
const option_entry k_modes[] = {{"C", VT_MODE_SIMULTANEOUS}, {"A", VT_MODE_ALTERNATE}};
const option_entry k_types[] = {{"1", VT_TYPE_1},
                                {"2", VT_TYPE_2},
                                {"3", VT_TYPE_3A},
                                {"4", VT_TYPE_3C},
                                {"5", VT_TYPE_DOMESTIC}};
const option_entry k_locks[] = {{"0", VT_LOCK_NONE}, {"1", VT_LOCK_ONE}, {"2", VT_LOCK_TWO}};
const option_entry k_contactors[] = {
    {"0", VT_CONTACTOR_NONE}, {"1", VT_CONTACTOR_COIMP}, {"2", VT_CONTACTOR_MIRROR}};
const option_entry k_meters[] = {
    {"N", VT_METER_NONE}, {"T", VT_METER_CT}, {"I", VT_METER_PULSE}, {"D", VT_METER_DIGITAL}};

// The count comes from the array's own size, so a list's count cannot drift from its entries.
template <std::size_t N> constexpr int count_of(const option_entry (&)[N]) noexcept {
    return static_cast<int>(N);
}

// The entry of a one-character code, or LIST_UNSET when the list has none.
int index_of(const option_list& list, std::uint8_t code) {
    // An entry matches only when its code is exactly that one character, so two-letter codes such
    // as the languages never match here.
    for (int i = 0; i < list.count; ++i)
        if (list.entries[i].code[0] == static_cast<char>(code) && list.entries[i].code[1] == '\0')
            return i;
    return LIST_UNSET;
}

// The code of a list entry, or `unset` when none is chosen.
const char* code_of(const option_list& list, int index, const char* unset) {
    // Any index outside the list, LIST_UNSET included, gives the fallback, so an unset field still
    // yields a code.
    return index >= 0 && index < list.count ? list.entries[index].code : unset;
}
} // namespace

const option_list k_station_languages = {k_languages, count_of(k_languages)};
const option_list k_operating_modes = {k_modes, count_of(k_modes)};
const option_list k_socket_types = {k_types, count_of(k_types)};
const option_list k_locking_types = {k_locks, count_of(k_locks)};
const option_list k_contactor_controls = {k_contactors, count_of(k_contactors)};
const option_list k_meter_types = {k_meters, count_of(k_meters)};

const char* option_label(const option_list& list, int index, int lang) {
    return index >= 0 && index < list.count ? vtext_in(list.entries[index].label_row, lang)
                                            : nullptr;
}

// The double modulo keeps negatives in 0..255: 300 gives 44 and so 0x44, and -1 gives 255, then
// 55, and so 0x55.
std::uint8_t bcd_byte(int n) {
    int m = ((n % 256 + 256) % 256) % 100;
    return static_cast<std::uint8_t>((m / 10) * 16 + m % 10);
}

bool read_current(const std::string& text, int* value) {
    long long v = 0;
    if (!whole_number(text.c_str(), false, &v))
        return false;
    // Far outside any range already when it does not fit.
    *value = static_cast<int>(v > 1000000 ? 1000000 : v);
    return true;
}

// Unset lists go out as type "2", locking "0", contactor "0" and meter "N"; config_check refuses
// unset lists before a Write.
std::string encode_socket_block(const socket_config& s) {
    int type = s.socket_type;
    bool typed = type >= 0 && type < k_socket_types.count;
    int imax = 0, imaxs = 0;
    read_current(s.imax_m3, &imax);
    read_current(s.imax_m3s, &imaxs);
    std::string block;
    block += code_of(k_socket_types, type, "2");
    block += code_of(k_locking_types, s.locking_type, "0");
    block += code_of(k_contactor_controls, s.contactor_control, "0");
    block += 'S';
    // The type flag is 'S' for types 1, 2 and 3C, and 'N' for 3A, Domestic or an unset type.
    block += (typed && type != TYPE_3A && type != TYPE_DOMESTIC) ? 'S' : 'N';
    block += code_of(k_meter_types, s.meter_type, "N");
    char digits[3];
    // Only the last two digits are sent, so 63 gives "63"; a text that reads as no number leaves
    // the value at 0 and sends "00".
    std::snprintf(digits, sizeof digits, "%02d", (imax % 100 + 100) % 100);
    block += digits;
    std::snprintf(digits, sizeof digits, "%02d", (imaxs % 100 + 100) % 100);
    block += digits;
    return block;
}

const char* encode_station_language(int index) {
    return code_of(k_station_languages, index, "IT");
}

const char* encode_socket_count(bool two_sockets, int operating_mode) {
    if (!two_sockets)
        return "1";
    // Any mode other than simultaneous, unset included, goes out as alternate.
    return operating_mode == MODE_SIMULTANEOUS ? "2C" : "2A";
}

int station_language_of(char first, char second) {
    for (int i = 0; i < k_station_languages.count; ++i) {
        const char* code = k_station_languages.entries[i].code;
        if (code[0] == first && code[1] == second)
            return i;
    }
    return LIST_UNSET;
}

bool read_language_answer(const std::uint8_t* a, std::size_t count, int* index) {
    // An unknown pair still returns true with LIST_UNSET, so a caller can tell a malformed answer
    // from an unknown language.
    if (count < 4 || a[0] != 'L' || a[1] != '=')
        return false;
    *index = station_language_of(static_cast<char>(a[2]), static_cast<char>(a[3]));
    return true;
}

bool read_count_answer(const std::uint8_t* a, std::size_t count, unsigned long* value) {
    // The answer is copied into a zero-filled buffer, so sscanf sees a terminated string even when
    // the answer has none; at most 31 bytes are taken.
    char text[32] = {};
    if (count > 0)
        std::memcpy(text, a, count < sizeof text - 1 ? count : sizeof text - 1);
    // At most 8 hex digits: the number fits 32 bits on every platform.
    // Width-limited conversions cannot overflow; the formats are binding.
    // NOLINTNEXTLINE(cert-err34-c)
    return std::sscanf(text, "N=%8lx", value) == 1;
}

bool read_socket_count(const std::uint8_t* answer, std::size_t count, bool* two_sockets,
                       int* operating_mode) {
    unsigned long value = 0;
    // Read as hex, "1" is 1, "2A" is 0x2A and "2C" is 0x2C; anything else, such as "2B" or "3", is
    // refused and leaves both outputs untouched.
    if (!read_count_answer(answer, count, &value) || (value != 1 && value != 0x2A && value != 0x2C))
        return false;
    *two_sockets = value != 1;
    *operating_mode = value == 0x2A ? MODE_ALTERNATE : MODE_SIMULTANEOUS;
    return true;
}

socket_reply decode_socket_reply(const std::uint8_t* a, std::size_t count, char digit,
                                 socket_config* s) {
    // A refused answer leaves every field of *s as it was.
    if (count < SOCKET_ANSWER_SIZE || a[0] != 'P' || a[1] != static_cast<std::uint8_t>(digit))
        return SOCKET_REPLY_REFUSED;
    // A code no list holds leaves its list with no entry chosen: never sent
    // back as another option.
    s->socket_type = index_of(k_socket_types, a[SOCKET_ANSWER_TYPE_AT]);
    s->locking_type = index_of(k_locking_types, a[SOCKET_ANSWER_LOCKING_AT]);
    s->contactor_control = index_of(k_contactor_controls, a[SOCKET_ANSWER_CONTACTOR_AT]);
    s->meter_type = index_of(k_meter_types, a[SOCKET_ANSWER_METER_AT]);
    // The two currents: two fields of two decimal digits each, read whole.
    // A field that is not its digits ("1X", "6X") leaves both empty, so that
    // the form's rules ask for them before a Write sends anything.
    int imax = 0;
    int imax_s = 0;
    // Both currents are cleared even when only the second field is bad.
    if (!two_digits(reinterpret_cast<const char*>(a) + SOCKET_ANSWER_IMAX_AT, &imax) ||
        !two_digits(reinterpret_cast<const char*>(a) + SOCKET_ANSWER_IMAXS_AT, &imax_s)) {
        s->imax_m3.clear();
        s->imax_m3s.clear();
        return SOCKET_REPLY_BAD_CURRENTS;
    }
    // to_string drops a leading zero, so "06" becomes "6".
    s->imax_m3 = std::to_string(imax);
    s->imax_m3s = std::to_string(imax_s);
    return SOCKET_REPLY_OK;
}
