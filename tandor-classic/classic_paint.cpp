/*
 * Turns the classic writer's state into an ordered list of paint steps: the background, then
 * either a prompt alone or the card form's labels with its optional notices, then the reader line.
 * classic_paint_finished runs after a paint and clears "Written card" once a form has shown it.
 */
#include "classic_paint.h"

#include "card_writer_texts.h"
#include "texts_classic.h"

std::vector<paint_step> classic_paint(const classic_state& s) {
    std::vector<paint_step> steps;
    steps.push_back(step(paint_step::BACKGROUND));
    // Here reader_away goes to the prompt, and the reader line is given false.
    if (!s.card_shown || s.card_invalid) {
        steps.push_back(
            prompt_step(s.card_invalid ? TXT_INVALID_CARD : TXT_PROMPT_PLACE, s.reader_away));
        reader_line_steps(&steps, s.fault, false);
        return steps;
    }
    steps.push_back(step(paint_step::OVERLAY));
    steps.push_back(text_step(FONT_LABEL, 100, 100, 300, 160, localized(TXT_CARD_CODE)));
    steps.push_back(text_step(FONT_LABEL, 100, 160, 300, 220, localized(TXT_ACCESSES)));
    steps.push_back(text_step(FONT_LABEL, 100, 220, 300, 280, localized(TXT_EXPIRY)));
    steps.push_back(code_header_step(s.reader.uid));
    // Under the expiry's label (two lines in Spanish) and above Write card,
    // on one line in every language.
    if (s.count_unwritten)
        steps.push_back(
            text_step(FONT_HINT, 100, 272, 560, 298, localized(TXT_CLASSIC_COUNT_UNWRITTEN)));
    if (s.card_written)
        steps.push_back(written_card_step());
    reader_line_steps(&steps, s.fault, s.reader_away);
    return steps;
}

void classic_paint_finished(classic_state& s) {
    // Only a paint that drew the form clears the flag, so "Written card" stays until it has been
    // shown once.
    if (s.card_shown && !s.card_invalid)
        s.card_written = false;
}
