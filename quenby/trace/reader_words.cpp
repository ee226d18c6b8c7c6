/*
 * Puts the card reader's frames into English words for the trace. From a command frame it takes
 * the command code, the card UID and the block number, and a written block is described by the
 * card layout. It hands the command back as a reader_command so that the reply can be read against
 * it. A reply is checked against that command and copied into the buffer the programs' own readers
 * use, and its status, UID or block is read from there.
 */
#include "reader_words.h"

#include "card_layout.h"
#include "classic_layout.h"
#include "reader.h"
#include "reader_frame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Clamps the range to the bytes there are, so a short frame gives a shorter or empty text instead
// of reading past the end.
std::string text_at(const byte_string& bytes, std::size_t from, std::size_t count) {
    if (from >= bytes.size())
        return "";
    if (count > bytes.size() - from)
        count = bytes.size() - from;
    return std::string(bytes.begin() + static_cast<long>(from),
                       bytes.begin() + static_cast<long>(from + count));
}

const char* command_name(const std::string& cmd) {
    if (cmd == READER_DETECT)
        return "detect";
    if (cmd == READER_READ)
        return "read";
    if (cmd == READER_WRITE)
        return "write";
    return "an unknown command";
}

// The words are built even when decoding fails, from what t holds, and the failure is noted at the
// end.
std::string user_words(const std::string& block) {
    user_form_texts t{};
    const bool read = decode_user_block(block.c_str(), &t);
    std::string words = std::string("User card: code ") + t.card_code;
    // An empty accesses field means there is no limit.
    words += t.accesses[0] ? std::string(", ") + t.accesses + " accesses" : ", no access limit";
    std::string expiry = t.expiry;
    // Only a 13-character expiry is rewritten: its first ten characters, then " at ", then
    // everything from character 11, so the character at 10 is replaced.
    if (expiry.size() == 13)
        expiry = expiry.substr(0, 10) + " at " + expiry.substr(11);
    words += expiry.empty() ? ", no expiry" : ", expires " + expiry;
    return read ? words : words + " (a field that cannot be read)";
}

std::string master_words(const std::string& block) {
    master_form_state m{};
    if (!decode_master_block(block.c_str(), &m))
        return "Master card (a field that cannot be read)";
    std::string words = std::string("Master card: ") + (m.personal ? "Personal" : "Free");
    // Deleting the database takes the place of a clock setting in the words; the clock is shown
    // only when the datetime is not empty.
    if (m.delete_db)
        words += ", delete the database";
    else if (m.datetime[0])
        words += std::string(", set the clock to ") + m.datetime;
    return words;
}

std::string classic_words(const std::string& block, int number) {
    // In the classic layout block 5 holds the access counter; any other block is read as the data
    // block.
    if (number == 5) {
        char accesses[12] = {};
        if (!classic_decode_counter(block.c_str(), 1, accesses))
            return "no sound value block";
        return std::string("counter: ") + accesses + " accesses";
    }
    classic_data d{};
    classic_decode_data(block.c_str(), &d);
    std::string words = std::string("classic card: code ") + d.card_code;
    // Flag 1 means accesses are counted, and flag 2 means the expiry applies.
    words += d.flags & 1 ? ", counts accesses" : ", no access count";
    words += d.flags & 2 ? std::string(", expires ") + d.expiry : ", no expiry";
    return words;
}

// A reply as the programs hold it, read by their own readers.
struct held_reply {
    explicit held_reply(const byte_string& bytes) {
        // A reply longer than LINK_FRAME_SIZE is cut to that size before link_reply_fill copies
        // it.
        const std::size_t most = LINK_FRAME_SIZE;
        const std::size_t n = bytes.size() < most ? bytes.size() : most;
        link_reply_fill(buffer, bytes.data(), n);
    }
    std::uint8_t buffer[LINK_REPLY_SIZE] = {};
};
} // namespace

std::string block_words(const std::string& block, int number, card_layout layout) {
    // A block of only '0' digits, or an empty block, is blank in either layout.
    if (block.find_first_not_of('0') == std::string::npos)
        return "blank block";
    if (layout == card_layout::classic)
        return classic_words(block, number);
    // In the tandor layout only block 4 is read as a card; any other block is shown as its hex
    // digits.
    if (number != 4)
        return "block " + block;
    bool user = false, master = false;
    // A block that classify_block marks as neither user nor master is still described as a user
    // card.
    classify_block(block.c_str(), &user, &master);
    return master ? master_words(block) : user_words(block);
}

std::string reader_command_words(const byte_string& frame, card_layout layout,
                                 reader_command* asked) {
    *asked = {};
    // The fault is worked out first, so it can stand alone for a frame too short or badly started,
    // and follow the words of one that parses.
    const std::string fault = reader_frame_fault(frame.data(), frame.size());
    // Nine bytes is the least a frame may have: the payload runs from byte 6 and leaves out the
    // last three bytes, so a 9-byte frame has an empty payload.
    if (frame.size() < 9 || !reader_frame_start(frame.data(), frame.size()))
        return fault;
    const std::string payload = text_at(frame, 6, frame.size() - 9);
    // Bytes 4 and 5 hold the two-character command code.
    asked->cmd = text_at(frame, 4, 2);
    std::string words;
    if (asked->cmd == READER_DETECT) {
        words = "detect a card";
    } else if ((asked->cmd == READER_READ || asked->cmd == READER_WRITE) &&
               payload.size() >= READER_HEAD_CHARS) {
        asked->uid = payload.substr(0, READER_UID_CHARS);
        // The block number is two hex digits at payload offset 22, so "04" gives 4; digits that
        // are not hex give 0.
        asked->block = static_cast<int>(std::strtol(payload.substr(22, 2).c_str(), nullptr, 16));
        words = std::string(command_name(asked->cmd)) + " block " + std::to_string(asked->block) +
                " of card " + asked->uid;
        if (asked->cmd == READER_WRITE)
            words += ": " + block_words(payload.substr(READER_HEAD_CHARS), asked->block, layout);
    } else {
        // A read or write whose payload is too short for its head also ends up here.
        words = "command " + asked->cmd + " (" + std::to_string(payload.size()) + " payload bytes)";
    }
    return fault.empty() ? words : words + "; " + fault;
}

namespace {
// "no reply within 2.5 s": the reader's wait, as the link bounds it.
std::string no_reply_words() {
    char seconds[16];
    // %g drops trailing zeros, so a wait of 2500 ms prints as 2.5.
    std::snprintf(seconds, sizeof seconds, "%g", LINK_REPLY_WAIT_MS / 1000.0);
    return std::string("no reply within ") + seconds + " s";
}
} // namespace

std::string reader_reply_words(const byte_string& reply, const reader_command& asked,
                               card_layout layout) {
    if (reply.empty())
        return no_reply_words();
    if (reply.size() < 5)
        return "short reply (" + std::to_string(reply.size()) + " bytes)";
    // Byte 3 is checked before the frame fault is worked out, so a NAK is reported alone.
    if (reply[3] == LINK_NAK)
        return "NAK: the reader refused the frame";
    const std::string fault = reader_frame_fault(reply.data(), reply.size());
    const std::string cmd = text_at(reply, 4, 2);
    std::string words;
    // When asked.cmd is empty there is no command to match, and the reply is read as it stands.
    if (!asked.cmd.empty() && cmd != asked.cmd) {
        words = std::string("reply to another command (") + command_name(cmd) + ", not " +
                command_name(asked.cmd) + ")";
    } else {
        // The fields as the card writers read them: what they cannot read
        // is said so, never guessed.
        const held_reply held(reply);
        const int status = reader_status(held.buffer);
        char uid[READER_UID_CHARS + 1] = {};
        char block[READER_BLOCK_CHARS + 1] = {};
        // The order matters: an unreadable status comes first, then a detect's card present or no
        // card, then any other non-zero status is a refusal, and only then are a read and a write
        // taken as done.
        if (status == READER_STATUS_UNREADABLE)
            words = "a status that cannot be read (" + text_at(reply, 6, 2) + ")";
        else if (cmd == READER_DETECT && status == READER_CARD_PRESENT)
            words = reader_uid(held.buffer, uid) ? "card " + std::string(uid) + " on the reader"
                                                 : "a card whose UID cannot be read";
        else if (cmd == READER_DETECT && status == READER_NO_CARD)
            words = "no card on the reader";
        else if (status != 0)
            words = "refused (status " + text_at(reply, 6, 2) + ")";
        else if (cmd == READER_READ)
            words = reader_block_text(held.buffer, block) ? block_words(block, asked.block, layout)
                                                          : "a block that cannot be read";
        else if (cmd == READER_WRITE)
            words = "written";
        else
            words = "status 00";
    }
    return fault.empty() ? words : words + "; " + fault;
}
