#pragma once
// The one checked block write of the card writers and the companion's batch.
// Readers acknowledge writes they did not make (a card lifted during the
// write, a weak field) and lose replies to writes they did make, so a write
// is judged by the card alone: the block is read back and compared with what
// was sent.

#include "outcome.h"
#include "reader.h"

// What the card holds after a write.
enum class write_verdict {
    held,      // read back holding the block
    not_held,  // read back without it, or the frame never went out
    not_known, // not read back: it may hold it (the card lifted, the reader silent)
};

// A card that cannot be read back at once is read this many times in all,
// READER_POLL_MS apart; a reader that answered neither the write nor the
// first read-back is asked no more.
enum { WRITE_READ_BACK_TRIES = 3 };

struct checked_write {
    write_verdict verdict = write_verdict::not_known;
    // Told once through the link when not held: device_error ("General
    // error of the device") when the write's exchange failed or no read-back
    // was answered, no_card ("No card detected") for a write refused with
    // no card, failed ("Failed operation") otherwise.
    outcome said;
    bool lifted = false; // not known because the card was gone when it was read back
    bool held() const { return verdict == write_verdict::held; }
};

// Writes the 32 hex digits of `content` into `block` of the card, then reads
// the block back. A reader whose frame did not go out is taken as gone and
// retried quietly.
checked_write block_write_checked(device_link& link, const card_reader& reader, int block,
                                  const char* content);
