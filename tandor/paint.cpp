/*
 * Turns the state into an ordered list of paint steps, starting with the background. With no card
 * form, only a prompt and the reader line follow. With a form, the overlay, the labels of the user
 * or master layout, the uid header, the card-type title, the "Written card" mark and the reader
 * line follow. paint_finished clears written after a painting of the form, so the mark lasts
 * exactly one painting.
 */
#include "paint.h"

#include "card_writer_texts.h"
#include "texts_tandor.h"

// A blank card before its type is chosen has card_present set but neither layout flag, so it
// paints its select_type prompt.
bool card_form_shown(const tandor_state& s) {
    return s.card_present && s.prompt != card_prompt::invalid && (s.user_card || s.master_card);
}

std::vector<paint_step> paint_window(const tandor_state& s) {
    std::vector<paint_step> steps;
    steps.push_back(step(paint_step::BACKGROUND));
    if (!card_form_shown(s)) {
        // The prompt text steps by 4 for each enum value: place 0 gives TXT_PROMPT_PLACE, invalid
        // 1 gives +4, and select_type 15 gives +60.
        steps.push_back(
            prompt_step(TXT_PROMPT_PLACE + 4 * static_cast<int>(s.prompt), s.reader_away));
        reader_line_steps(&steps, s.fault, false);
        return steps;
    }
    steps.push_back(step(paint_step::OVERLAY));
    if (s.user_card) {
        steps.push_back(text_step(FONT_LABEL, 100, 100, 300, 160, localized(TXT_CARD_CODE)));
        steps.push_back(text_step(FONT_LABEL, 100, 160, 300, 220, localized(TXT_ACCESSES)));
        steps.push_back(text_step(FONT_LABEL, 100, 220, 300, 280, localized(TXT_EXPIRY)));
        steps.push_back(text_step(FONT_HINT, 100, 240, 300, 280, localized(TXT_EXPIRY_HINT)));
    }
    if (s.master_card) {
        steps.push_back(text_step(FONT_LABEL, 100, 100, 300, 160, localized(TXT_PERSONAL)));
        steps.push_back(text_step(FONT_LABEL, 250, 100, 300, 160, localized(TXT_FREE)));
        steps.push_back(text_step(FONT_LABEL, 100, 160, 300, 280, localized(TXT_DELETE_DB)));
        steps.push_back(text_step(FONT_LABEL, 100, 220, 300, 280, localized(TXT_DATETIME)));
        steps.push_back(text_step(FONT_HINT, 100, 240, 300, 280, localized(TXT_DATETIME_HINT)));
    }
    steps.push_back(code_header_step(s.reader.uid_display));
    if (s.user_card)
        steps.push_back(text_step(FONT_HEADER, 50, 24, 1050, 80, localized(TXT_USER_CARD)));
    if (s.master_card)
        steps.push_back(text_step(FONT_HEADER, 50, 24, 1050, 80, localized(TXT_MASTER_CARD)));
    if (s.written)
        steps.push_back(written_card_step());
    // On the form, reader_away goes to the reader line. On the prompt path it went to the prompt
    // step, and the line was passed false.
    reader_line_steps(&steps, s.fault, s.reader_away);
    return steps;
}

void paint_finished(tandor_state& s) {
    // The flag is cleared only after the form was painted. A painting of a prompt leaves written
    // for the form's next painting.
    if (card_form_shown(s))
        s.written = false;
}
