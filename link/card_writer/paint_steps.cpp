/*
 * Builds the drawing steps the card writers paint, and maps each font to its size and italic flag.
 * A step's defaults (background kind, FONT_LABEL, black, empty rect) stay in place unless a
 * builder sets them.
 */
#include "paint_steps.h"

#include "card_writer_texts.h"

// Every field other than the kind keeps its default.
paint_step step(paint_step::kind_t kind) {
    paint_step p;
    p.kind = kind;
    return p;
}

paint_step text_step(paint_font font, int l, int t, int r, int b, const std::string& s, bool right,
                     unsigned color) {
    paint_step p = step(paint_step::TEXT);
    p.font = font;
    p.left = l;
    p.top = t;
    p.right = r;
    p.bottom = b;
    p.text = s;
    p.right_aligned = right;
    p.color = color;
    return p;
}

font_spec font_of(paint_font f) {
    switch (f) {
    case FONT_LABEL:
        return {14, false};
    case FONT_HINT:
        return {9, false};
    case FONT_HEADER:
        return {20, true};
    case FONT_WRITTEN:
        return {20, false};
    default:
        // FONT_PROMPT falls here, as does any value outside the enum.
        return {24, true};
    }
}

paint_step code_header_step(const char* uid) {
    // The UID is appended straight after the localized label, right-aligned at the top.
    return text_step(FONT_HEADER, 50, 24, 550, 80, std::string(localized(TXT_CODE)) + uid, true);
}

paint_step written_card_step() {
    return text_step(FONT_WRITTEN, 340, 306, 580, 380, localized(TXT_WRITTEN), false,
                     WRITTEN_COLOR);
}

paint_step prompt_step(int text, bool reader_away) {
    paint_step prompt = step(paint_step::PROMPT);
    prompt.font = FONT_PROMPT;
    prompt.text = localized(reader_away ? TXT_READER_NOT_CONNECTED : text);
    return prompt;
}

void reader_line_steps(std::vector<paint_step>* steps, int fault, bool away_under_form) {
    // A fault wins over an away reader: fault TXT_PORT_ERROR with away true shows the port error;
    // 0 and false paint no line at all.
    const int text = fault != 0 ? fault : away_under_form ? TXT_READER_NOT_CONNECTED : 0;
    if (text == 0)
        return;
    paint_step line = step(paint_step::LINE);
    line.font = FONT_LABEL;
    line.color = WRITTEN_COLOR;
    line.text = localized(text);
    steps->push_back(line);
}
