#include "block_write_checked.h"

#include "card_writer_texts.h"
#include "reader_presence.h"
#include "system.h"

#include <cctype>
#include <cstring>

namespace {
bool same_block(const char* read_back, const char* content) {
    if (std::strlen(content) < READER_BLOCK_CHARS)
        return false;
    for (int i = 0; i < READER_BLOCK_CHARS; ++i)
        if (std::toupper(static_cast<unsigned char>(read_back[i])) !=
            std::toupper(static_cast<unsigned char>(content[i])))
            return false;
    return true;
}

// No reply at all: the reader is not there to be asked again.
bool reader_silent(exchange e) {
    return e == exchange::no_reply || e == exchange::write_failed || e == exchange::no_port;
}

// The block read back until the card is read; *answered when the reader
// answered a read-back, *lifted when its last answer was that no card is
// there. A reader that answered neither the write nor a read-back is asked
// no more.
write_verdict read_back(device_link& link, const card_reader& reader, int block,
                        const char* content, bool write_answered, bool* answered, bool* lifted) {
    for (int i = 0; i < WRITE_READ_BACK_TRIES; ++i) {
        if (i > 0)
            sys_sleep_ms(READER_POLL_MS);
        char held[READER_BLOCK_CHARS + 1];
        int status = READER_STATUS_UNREADABLE;
        const exchange e = block_read(link, &reader, block, held, &status);
        reader_check_gone(link, e);
        if (reader_silent(e) && !write_answered)
            return write_verdict::not_known;
        if (e != exchange::done)
            continue;
        *answered = true;
        *lifted = status == READER_NO_CARD;
        if (status == 0)
            return same_block(held, content) ? write_verdict::held : write_verdict::not_held;
    }
    return write_verdict::not_known;
}
} // namespace

checked_write block_write_checked(device_link& link, const card_reader& reader, int block,
                                  const char* content) {
    checked_write w;
    int status = READER_STATUS_UNREADABLE;
    exchange sent = exchange::no_port;
    bool answered = false;
    {
        const link_quiet one_outcome(link); // told once below, not at each exchange
        sent = block_write(link, &reader, block, content, &status);
        reader_check_gone(link, sent);
        // A frame that did not go out reached no card; any other write is
        // judged by what the card holds afterwards, whatever its reply said.
        w.verdict = sent == exchange::write_failed || sent == exchange::no_port
                        ? write_verdict::not_held
                        : read_back(link, reader, block, content, !reader_silent(sent), &answered,
                                    &w.lifted);
    }
    if (w.held())
        return w;
    if (sent != exchange::done || (status == 0 && !answered))
        w.said = card_outcome(result::device_error, TXT_ATTENTION, TXT_DEVICE_ERROR);
    else if (status == READER_NO_CARD)
        w.said = card_outcome(result::no_card, TXT_ATTENTION, TXT_NO_CARD);
    else
        w.said = card_outcome(result::failed, TXT_ATTENTION, TXT_FAILED);
    w.said = tell(link, w.said);
    return w;
}
