/*
 * Runs a card writer's main window by handing app_main a card_window record as the window's state
 * and the shell's functions as its hooks. In app_main, start is called before the window is shown:
 * it stores the link, creates the hidden controls from the shell's table, orders them for Tab and
 * starts the poll timer. After that, window_proc and poll_timer pass each paint, command and tick
 * on to the shell. Painting turns the shell's list of steps into GDI calls, one step at a time and
 * in order.
 */
#include "card_window_win32.h"

#include "app_win32.h"
#include "card_writer_ids.h"
#include "form.h"
#include "form_win32.h"
#include "menu_commands.h"
#include "paint_win32.h"
#include "reader.h"
#include "wide.h"

namespace {
enum { POLL_TIMER_ID = 507 };

// The window's record (app_state).
struct card_window {
    const card_writer_shell* shell;
    // Both bitmaps are loaded in create_controls; each stays null until then, or if its load
    // fails.
    HBITMAP background;
    HBITMAP overlay;
    device_link* link; // the program's, from start-up on
};

// Splits 0xRRGGBB into a COLORREF: 0x123456 gives RGB(0x12, 0x34, 0x56).
COLORREF colour(unsigned rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Carries out the painting steps; false when a font could not be made (the
// rest of the painting is then skipped).
bool paint(const card_window& w, HWND hwnd, HDC hdc) {
    // Text lies over the skin with no box of its own behind it.
    SetBkMode(hdc, TRANSPARENT);
    RECT client;
    GetClientRect(hwnd, &client);
    for (const paint_step& p : w.shell->paint()) {
        switch (p.kind) {
        case paint_step::BACKGROUND:
            draw_bitmap(hdc, w.background, 0, 0);
            break;
        case paint_step::OVERLAY:
            draw_keyed(hdc, w.overlay, 10, 10, 560, 350, 559, 350, colour(OVERLAY_KEY));
            break;
        case paint_step::TEXT:
        case paint_step::PROMPT:
        case paint_step::LINE: {
            font_spec f = font_of(p.font);
            HFONT font = skin_font(hdc, f.points, f.italic);
            // Returning early keeps painted() from running, so the shell only learns of paintings
            // that were carried out whole.
            if (!font) {
                font_failure_box();
                return false;
            }
            HGDIOBJ old = SelectObject(hdc, font);
            SetTextColor(hdc, colour(p.color));
            std::wstring text = widen(p.text.c_str());
            // PROMPT and LINE place their text in the whole client rectangle, so a resize moves
            // them; TEXT keeps the step's own rectangle.
            if (p.kind == paint_step::PROMPT) {
                DrawTextW(hdc, text.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            } else if (p.kind == paint_step::LINE) {
                DrawTextW(hdc, text.c_str(), -1, &client, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
            } else {
                RECT r = {p.left, p.top, p.right, p.bottom};
                DrawTextW(hdc, text.c_str(), -1, &r,
                          DT_WORDBREAK | (p.right_aligned ? DT_RIGHT : DT_LEFT));
            }
            // With CS_OWNDC the DC keeps its state between paints, so the colour and font are put
            // back after each step.
            SetTextColor(hdc, RGB(0, 0, 0));
            SelectObject(hdc, old);
            // The old font is selected back in before the new one is deleted, because a GDI object
            // still selected into a DC must not be deleted.
            DeleteObject(font);
            break;
        }
        }
    }
    return true;
}

void create_controls(card_window& w, HINSTANCE instance) {
    w.background = static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDB_SKIN), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    w.overlay = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_OVERLAY),
                                                IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // One clock bitmap is loaded on first need and shared by every BS_BITMAP button.
    HBITMAP clock = nullptr;
    for (int i = 0; i < w.shell->control_count; ++i) {
        const control_spec& c = w.shell->controls[i];
        HWND child = form_create(c.id, c.cls, c.text, c.style, c.ex_style, c.x, c.y, c.w, c.h);
        if (c.style & BS_BITMAP) {
            if (!clock)
                clock = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_CLOCK),
                                                        IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
            SendMessageW(child, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(clock));
        }
    }
    // The Tab key follows the order of the children: each put last in turn.
    for (int i = 0; i < w.shell->tab_count; ++i)
        SetWindowPos(form_window(w.shell->tab_order[i]), HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CALLBACK poll_timer(HWND hwnd, UINT, UINT_PTR, DWORD) {
    // The link is checked before use, since the shell's tick needs one; start sets it before the
    // timer is made.
    if (card_window* w = app_state<card_window>(hwnd); w && w->link)
        w->shell->tick(*w->link);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The record is used here without a check: app_window_proc passes messages on only once the
    // window's user data is set.
    card_window* w = app_state<card_window>(hwnd);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (paint(*w, hwnd, hdc))
            w->shell->painted();
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_COMMAND:
        // No command reaches the shell before start has stored the link.
        if (w->link)
            w->shell->command(*w->link, LOWORD(wp));
        return 0;
    case WM_CTLCOLORBTN:
        // Without red button text the system colours the button as usual.
        if (!w->shell->red_button_text)
            break;
        SetTextColor(reinterpret_cast<HDC>(wp), RGB(255, 0, 0));
        // The stock DC brush fills the background with the DC's current brush colour.
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void start(HWND main, HINSTANCE instance, device_link& link) {
    // Runs inside app_main after settings_load and before the window is shown, with a link that
    // lives until the message loop ends.
    card_window& w = *app_state<card_window>(main);
    w.link = &link;
    create_controls(w, instance);
    show_language();
    // Every READER_POLL_MS (400 ms) poll_timer hands a tick to the shell.
    SetTimer(main, POLL_TIMER_ID, READER_POLL_MS, poll_timer);
}
} // namespace

int card_writer_main(HINSTANCE instance, int show, const card_writer_shell& shell) {
    // Lives as long as the window: app_main runs its message loop.
    card_window window = {&shell, nullptr, nullptr, nullptr};
    // CS_OWNDC gives the window one DC that keeps its state; the redraw styles repaint everything
    // on a resize, as the prompt and bottom line are placed from the client size.
    const app_spec spec = {
        shell.profile, L"TandorClass",  shell.title,    592,
        420,           IDI_CARD_WRITER, IDM_MENU_FIRST, CS_OWNDC | CS_HREDRAW | CS_VREDRAW,
        true, // Tab, Space and Enter through the card's form
        window_proc,   start,
    };
    return app_main(instance, show, spec, &window);
}
