// The two settings: read at start-up, saved at exit, with the store's failures
// shown as their fixed messages; and the card writers' COM port dialog.
#include "com_dialog.h"
#include "profile_velmor.h"
#include "tandor_test_support.h"

namespace {
using fake::dev;
using fake::store;
using strings = std::vector<std::string>;

// Each test starts with no port open, port 0 set and the language Italian, whatever the CardWriter
// setup left.
class Settings : public CardWriter {
  protected:
    void SetUp() override {
        CardWriter::SetUp();
        dev().is_open = false;
        close_port();
        settings_set_port(0);
        lang_set(LANGUAGE_ITALIAN);
    }
    // Returns the fake store's values under a key, Software\Tandor by default; std::map's
    // operator[] creates an empty entry when the key is absent, so tests can assign to it
    // directly.
    std::map<std::string, std::string>& key(const char* name = "Software\\Tandor") {
        return store().keys[name];
    }
};

TEST_F(Settings, LoadedAndSavedByEachProgram) {
    // With nothing stored, the port stays 0 and nothing is opened; the store is still closed after
    // reading.
    settings_load(link); // first run: nothing stored
    EXPECT_EQ(fake::events().back(), "store-close");
    EXPECT_EQ(settings_port(), 0);
    EXPECT_TRUE(fake::events_of("open").empty());
    settings_save(link);
    // Saving writes the port as COM followed by its number, COM0 here, and the language as its
    // number.
    EXPECT_EQ(key(), (std::map<std::string, std::string>{{"Port", "COM0"}, {"Lang", "0"}}));
    EXPECT_TRUE(fake::events_of("close").empty()) << "no port to close";

    key() = {{"Port", "COM1"}, {"Lang", "1"}};
    // A stored COM1 is opened at load, and Lang 1 reads as English.
    settings_load(link);
    EXPECT_EQ(fake::events_of("open"), strings{"\\\\.\\COM1"})
        << "the card writers open the stored port";
    EXPECT_TRUE(link_is_open(link));
    EXPECT_EQ(lang_get(), LANGUAGE_ENGLISH);
    settings_save(link);
    EXPECT_EQ(fake::events_of("close"), strings{""}) << "the port is closed at exit";
    EXPECT_FALSE(link_is_open(link));

    EXPECT_EQ(fake::events().back(), "store-close");
    // Only the port is stored, and it fails to open; the load shows no box, and the saved value is
    // kept.
    key() = {{"Port", "COM7"}};
    dev().open_succeeds = false;
    settings_load(link);
    EXPECT_FALSE(link_is_open(link));
    EXPECT_TRUE(fake::events_of("box").empty()) << "a port that does not open is silent";
    settings_save(link);
    EXPECT_EQ(key()["Port"], "COM7") << "and kept";

    // Under the velmor profile the Software\Velmor key is read: COM12 is taken and Lang 2 reads as
    // Spanish, but no port is opened.
    profile_set(&k_velmor_profile);
    const std::size_t opened = fake::events_of("open").size();
    key("Software\\Velmor") = {{"Port", "COM12"}, {"Lang", "2"}};
    settings_load(link);
    EXPECT_EQ(settings_port(), 12);
    EXPECT_EQ(lang_get(), LANGUAGE_SPANISH);
    EXPECT_EQ(fake::events_of("open").size(), opened) << "velmor opens nothing at start";
}

// The number after a case-sensitive COM prefix is read up to its first non-digit: COM5x gives 5,
// COM-2 gives -2, and too many digits give 2147483647. For Lang, " 3" gives 3 and 2abc gives 2,
// while x, 4, -1 and an overflow give 0. Values over 300 characters long are read as empty.
TEST_F(Settings, BadStoredValuesFallBack) {
    struct {
        std::string port, lang;
        int want_port, want_lang;
    } cases[] = {
        {"PORT3", "x", 0, 0},
        {"", "", 0, 0},
        {"COM", "4", 0, 0},
        {"com3", "-1", 0, 0},
        {"COM99999999999999999999", "99999999999999999999", 2147483647, 0},
        {"COM-2", " 3", -2, 3},
        {"COM5x", "2abc", 5, 2},
        {"COM3" + std::string(300, ' '), std::string(300, '1'), 0, 0}, // too long: empty
    };
    // Opens fail, so each load only parses the stored values and leaves no port open.
    dev().open_succeeds = false;
    for (const auto& c : cases) {
        settings_set_port(0);
        key() = {{"Port", c.port}, {"Lang", c.lang}};
        settings_load(link);
        EXPECT_EQ(settings_port(), c.want_port) << c.port;
        EXPECT_EQ(lang_get(), c.want_lang) << c.lang;
    }
}

TEST_F(Settings, StoreFailuresShowTheirBoxesInOrder) {
    // With the store failing to open, load and save each show their boxes: six in this order, each
    // told as not_stored.
    store().open_fails = true;
    settings_load(link);
    EXPECT_EQ(settings_port(), 0);
    settings_save(link);
    EXPECT_EQ(fake::events_of("box"), (strings{
                                          "Failed to create Key|Error",
                                          "Failed to create Key|Error",
                                          "Failed to write key|Error",
                                          "Error|Error writing registry",
                                          "Failed to write key|Error",
                                          "Error|Error writing registry",
                                      }));
    EXPECT_EQ(told(), std::vector<result>(6, result::not_stored));
    // An empty path gives the seventh box, in Italian, as the fixture set.
    settings_open(link, "");
    EXPECT_EQ(fake::events_of("box").at(6), "Path-value is empty!|Errore");
}

TEST_F(Settings, ComPortDialog) {
    // Entries run from index 0, COM1, to index 31, COM32; past them the entry is empty.
    EXPECT_EQ(com_dialog_entry(0), "COM1");
    EXPECT_EQ(com_dialog_entry(31), "COM32");
    EXPECT_EQ(com_dialog_entry(32), "");
    // COM33 has no entry, so nothing is selected and its name is shown as typed text instead;
    // COM32 selects index 31 with no text.
    settings_set_port(33);
    EXPECT_EQ(com_dialog_selection(), -1) << "no entry for COM33";
    EXPECT_EQ(com_dialog_start_text(), "COM33") << "shown in the box instead";
    settings_set_port(32);
    EXPECT_EQ(com_dialog_selection(), 31);
    EXPECT_EQ(com_dialog_start_text(), "");
    settings_set_port(1);
    EXPECT_EQ(com_dialog_selection(), 0);
    // OK closes the port in use and opens the chosen one; with no entry
    // chosen the typed port; the box typed over with another port than the
    // entry chosen: the text; a blank box: the entry.
    fake::open(link);
    dev().is_open = true;
    const struct {
        int selected;
        const char* typed;
        int opened;
    } oks[] = {{4, "COM5", 5}, {-1, "com14", 14}, {13, "15", 15}, {13, " ", 14}};
    for (const auto& ok : oks) {
        fake::events().clear();
        com_dialog_ok(link, ok.selected, ok.typed);
        // OK closes the open port, pauses 2000 ms, opens the new device and pauses 2000 ms again.
        EXPECT_EQ(fake::events(),
                  (strings{"close", "sleep 2000", "open \\\\.\\COM" + std::to_string(ok.opened),
                           "sleep 2000"}))
            << ok.typed;
        EXPECT_EQ(settings_port(), ok.opened);
        EXPECT_TRUE(link_is_open(link));
    }
    // Neither: the working port stays open and stored; a text that names no
    // port is told and changes nothing, also over a chosen entry.
    fake::events().clear();
    // With nothing chosen and a blank box there are no events, and COM14 stays.
    com_dialog_ok(link, -1, " ");
    EXPECT_TRUE(fake::events().empty());
    lang_set(LANGUAGE_FRENCH);
    const std::string refused = "box Erreur|Erreur à l'ouverture du port COM sélectionné!";
    // Each text names no port, with or without entry 4 selected, so only the French error box
    // appears and COM14 stays open.
    for (const char* text : {"COM0", "COM256", "abc", "14a", "COM"}) {
        for (int selected : {-1, 4}) {
            fake::events().clear();
            com_dialog_ok(link, selected, text);
            EXPECT_EQ(fake::events(), strings{refused}) << text << " over entry " << selected;
            EXPECT_EQ(settings_port(), 14);
            EXPECT_TRUE(link_is_open(link));
        }
    }
    // A port that fails: the error, the number kept; then OK with nothing
    // chosen and no port open: the error again, the number not lost.
    dev().open_succeeds = false;
    boxes.told.clear();
    // Entry 8 is COM9; its open fails, the error is told as no_port, and 9 is still stored.
    com_dialog_ok(link, 8, "");
    EXPECT_EQ(told(), std::vector<result>{result::no_port});
    EXPECT_FALSE(link_is_open(link));
    EXPECT_EQ(settings_port(), 9);
    fake::events().clear();
    // With no port open and nothing chosen, OK gives the same refusal box.
    com_dialog_ok(link, -1, "");
    EXPECT_EQ(fake::events(), strings{refused});
    settings_save(link);
    EXPECT_EQ(key()["Port"], "COM9");
}

// A case-insensitive COM prefix, surrounding spaces allowed, and a whole number from 1 to 255:
// 0014 is accepted as 14, while 00014, with five digits, is refused.
TEST(ComPortText, TypedPortsAreWholeNumbersFrom1To255) {
    struct {
        const char* text;
        int port; // 0: refused
    } cases[] = {
        {"COM14", 14}, {"com14", 14}, {"14", 14},  {" Com7 ", 7}, {"COM255", 255},
        {"1", 1},      {"COM0", 0},   {"256", 0},  {"", 0},       {"COM", 0},
        {"COM-3", 0},  {"1 4", 0},    {"14a", 0},  {"COMX", 0},   {"0014", 14},
        {"00014", 0},  {"COM1.5", 0}, {"CXM7", 0}, {"COX7", 0},
    };
    for (const auto& c : cases) {
        // port starts at -1 and is checked only when the text is accepted.
        int port = -1;
        EXPECT_EQ(com_typed_port(c.text, &port), c.port != 0) << c.text;
        if (c.port != 0) {
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}
} // namespace
