/*
 * Decides which of the four languages the companion speaks, before the command line is parsed.
 * read_early takes --lang and the first bare word straight from argv. settings_keys_of_command
 * names the program settings that word's command reads. agreed_language reduces their stored
 * languages to one. companion_language then takes the option first, the stored value second and
 * the locale third, with English last.
 */
#include "companion_language.h"

#include "language.h"
#include "profile_tandor.h"
#include "profile_velmor.h"
#include "text_fields.h"

#include <cctype>
#include <cstring>

int language_of_code(const std::string& code) {
    // The index is the language number and follows the text columns (Italian, English, Spanish,
    // French), so "es" gives 2.
    static const char* const codes[LANGUAGE_COUNT] = {"it", "en", "es", "fr"};
    const std::string c = lower(code);
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        if (c == codes[i])
            return i;
    return -1;
}

int language_of_locale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    const std::size_t end = locale.find_first_of("_.@");
    return language_of_code(locale.substr(0, end));
}

std::string messages_locale_of(const std::function<const char*(const char*)>& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(name);
        if (value && *value)
            return value;
    }
    return "";
}

int companion_language(const language_sources& from) {
    const int option = language_of_code(from.option);
    if (option >= 0)
        return option;
    // A negative or out-of-range stored value, such as -1 from agreed_language, passes on to the
    // locale.
    if (from.stored >= 0 && from.stored < LANGUAGE_COUNT)
        return from.stored;
    const int locale = language_of_locale(from.locale);
    return locale >= 0 ? locale : LANGUAGE_ENGLISH;
}

early_words read_early(int argc, const char* const* argv) {
    early_words w;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--lang") == 0) {
            if (i + 1 < argc)
                w.lang = argv[++i];
        } else if (std::strncmp(a, "--lang=", 7) == 0) {
            w.lang = a + 7;
        } else if (a[0] != '-' && w.command.empty()) {
            w.command = a;
        }
    }
    return w;
}

std::vector<const char*> settings_keys_of_command(const std::string& command) {
    if (command == "station")
        return {k_velmor_profile.settings_key};
    if (command == "cards")
        return {k_tandor_profile.settings_key};
    return {k_velmor_profile.settings_key, k_tandor_profile.settings_key};
}

// Negatives are skipped; two stored languages that differ give -1 so neither wins; an empty or
// all-negative list also gives -1.
int agreed_language(const std::vector<int>& stored) {
    int agreed = -1;
    for (const int lang : stored) {
        if (lang < 0)
            continue;
        if (agreed >= 0 && lang != agreed)
            return -1;
        agreed = lang;
    }
    return agreed;
}
