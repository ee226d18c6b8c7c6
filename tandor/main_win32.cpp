// The card writer.
#include "card_poll.h"
#include "card_window_win32.h"
#include "card_writer_ids.h"
#include "commands.h"
#include "paint.h"
#include "profile_tandor.h"
#include "program_info.h"
#include "tandor_state.h"

namespace {
// In the order of creation, all hidden until a tick shows them.
// Every one a tab stop: the keys reach what is shown.
const DWORD TAB = WS_TABSTOP;
// The edits start with texts in the shapes card_checks accepts: 13 characters for the expiry and
// 19 for the date-time. The first-start test expects "Scrivi carta" on the Write button, not this
// upper-case caption, so captions are replaced after creation. Every control is created hidden.
// The ticks in card_poll show and hide them by id, so an id added here must also be listed in
// those functions to take part.
const control_spec k_controls[] = {
    {TC_WRITE, L"BUTTON", L"SCRIVI CARTA", BS_PUSHBUTTON | TAB, 0, 330, 302, 190, 41},
    {TC_UID, L"BUTTON", L"UID", BS_PUSHBUTTON | TAB, 0, 465, 100, 35, 20},
    {TC_CODE, L"EDIT", L"5C3E71D4", ES_CENTER | TAB, WS_EX_CLIENTEDGE, 322, 100, 140, 20},
    {TC_ACCESSES, L"EDIT", L"15", ES_CENTER | TAB, WS_EX_CLIENTEDGE, 322, 160, 140, 20},
    {TC_EXPIRY, L"EDIT", L"01/01/2018 00", ES_CENTER | TAB, WS_EX_CLIENTEDGE, 322, 223, 140, 20},
    {TC_EXPIRY_NOW, L"BUTTON", L"O", BS_BITMAP | TAB, 0, 465, 223, 35, 20},
    {TC_USER_CARD, L"BUTTON", L"USER CARD", BS_PUSHBUTTON | TAB, 0, 100, 250, 190, 41},
    {TC_MASTER_CARD, L"BUTTON", L"MASTER CARD", BS_PUSHBUTTON | TAB, 0, 300, 250, 190, 41},
    {TC_PERSONAL, L"BUTTON", L"", BS_RADIOBUTTON | TAB, 0, 190, 105, 10, 10},
    {TC_FREE, L"BUTTON", L"", BS_RADIOBUTTON | TAB, 0, 300, 105, 10, 10},
    {TC_DELETE_DB, L"BUTTON", L"", BS_CHECKBOX | TAB, 0, 250, 165, 10, 10},
    {TC_DATETIME, L"EDIT", L"01/01/2018 00:00:00", ES_CENTER | TAB, WS_EX_CLIENTEDGE, 250, 223, 140,
     20},
    {TC_DATETIME_NOW, L"BUTTON", L"O", BS_BITMAP | TAB, 0, 393, 223, 35, 20},
    {TC_RESET, L"BUTTON", L"Reset", BS_PUSHBUTTON | TAB, 0, 265, 302, 50, 41},
};

// The order of the keys: each form from its top, Write card last.
const int k_tab_order[] = {TC_USER_CARD, TC_MASTER_CARD,  TC_CODE,     TC_UID,  TC_ACCESSES,
                           TC_EXPIRY,    TC_EXPIRY_NOW,   TC_PERSONAL, TC_FREE, TC_DELETE_DB,
                           TC_DATETIME,  TC_DATETIME_NOW, TC_WRITE,    TC_RESET};

// The counts are taken from the arrays, so an entry added to k_controls or k_tab_order needs no
// other change here. Each lambda goes through tandor(), the process's single state. Painting, the
// end of a painting, commands and ticks therefore all read and change the same flags. For example,
// a write sets written, the next painting draws "Written card", and paint_finished then clears it.
const card_writer_shell k_shell = {
    &k_tandor_profile,
    TANDOR_TITLE,
    k_controls,
    sizeof k_controls / sizeof k_controls[0],
    k_tab_order,
    sizeof k_tab_order / sizeof k_tab_order[0],
    true,
    [] { return paint_window(tandor()); },
    [] { paint_finished(tandor()); },
    [](device_link& link, int id) { tandor_command(tandor(), link, id); },
    [](device_link& link) { poll_tick(tandor(), link); },
};
} // namespace

// The instance and the show flag are passed unchanged to the shared shell, and its return value
// becomes the process's exit code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    return card_writer_main(instance, show, k_shell);
}
