#include "ports_command.h"

#include "command_line.h"
#include "companion_texts.h"
#include "language.h"
#include "port_list.h"
#include "probe.h"
#include "use_port.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace {
struct ports_options {
    std::vector<std::string> names;
    bool probe = false, use = false, json = false;
};

std::string padded(const std::string& name) {
    return name.size() < 6 ? name + std::string(6 - name.size(), ' ') : name;
}

// The ports named, or those present when none is.
bool ports_to_list(const std::vector<std::string>& names, std::vector<listed_port>* out) {
    if (names.empty()) {
        *out = list_ports();
        return true;
    }
    for (const std::string& text : names) {
        listed_port p;
        std::string error;
        if (!port_from_text(text, ports_are_com_numbers(), &p, &error)) {
            std::fprintf(stderr, "quenby ports: %s\n", error.c_str());
            return false;
        }
        out->push_back(p);
    }
    return true;
}

// --use: the port of each kind found stored, when one port alone has it. Two
// readers (or two stations) leave the choice to the technician: none is
// stored, and the ports are named. *stored gets what was done with each
// port; false when a store failed or a kind found twice was not stored.
bool store_found(const std::vector<listed_port>& ports, const std::vector<probe_result>& found,
                 std::vector<port_stored>* stored) {
    bool ok = true;
    for (const probe_found kind : {probe_found::card_reader, probe_found::station}) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (found[i].found == kind)
                at.push_back(i);
        if (at.size() == 1) {
            (*stored)[at[0]] = use_found_port(kind, com_number_of(ports[at[0]].name));
            ok &= (*stored)[at[0]] == port_stored::stored;
        } else if (at.size() > 1) {
            std::string names;
            for (const std::size_t i : at) {
                names += (names.empty() ? "" : ", ") + ports[i].name;
                (*stored)[i] = port_stored::two_found;
            }
            std::fprintf(
                stderr, "quenby ports: %s\n",
                qtext(kind == probe_found::card_reader ? QT_TWO_READERS : QT_TWO_STATIONS, {names})
                    .c_str());
            ok = false;
        }
    }
    return ok;
}

std::string port_line(const listed_port& p, const std::string& words) {
    const std::string about = p.description.empty() ? "" : "  [" + p.description + "]";
    return words.empty() && about.empty() ? p.name : padded(p.name) + words + about;
}

// The ports without asking them: named ones that are not there say so.
int list_only(const ports_options& o, const std::vector<listed_port>& ports) {
    bool absent = false; // a port named that is not there is no port listed
    nlohmann::json all = nlohmann::json::array();
    for (const listed_port& p : ports) {
        const bool here = o.names.empty() || port_present(p);
        absent |= !here;
        if (o.json)
            all.push_back(port_json(p, nullptr, here));
        else
            std::printf("%s\n",
                        port_line(p, here ? "" : "  " + qtext(QT_OPEN_NOT_PRESENT)).c_str());
    }
    if (o.json)
        std::printf("%s\n", all.dump().c_str());
    return absent ? 1 : 0;
}

int run_ports(const ports_options& o) {
    std::vector<listed_port> ports;
    if (!ports_to_list(o.names, &ports))
        return 2;
    if (ports.empty())
        std::fprintf(stderr, "quenby ports: %s\n", qtext(QT_NO_PORT_FOUND).c_str());
    if (!o.probe)
        return list_only(o, ports);
    std::vector<std::string> devices;
    for (const listed_port& p : ports)
        devices.push_back(p.device);
    const std::vector<probe_result> found = probe_ports(devices); // all at once
    bool failed = false;
    for (const probe_result& r : found)
        failed |= r.absent(); // a port named that is not there is no port listed
    std::vector<port_stored> stored(ports.size(), port_stored::not_asked);
    if (o.use)
        failed |= !store_found(ports, found, &stored);
    bool stored_any = false;
    nlohmann::json all = nlohmann::json::array();
    for (std::size_t i = 0; i < ports.size(); ++i) {
        stored_any |= stored[i] == port_stored::stored;
        const std::string said = stored_words(stored[i], found[i].found, lang_get());
        if (o.json)
            all.push_back(port_json(ports[i], &found[i], true, stored[i]));
        else
            std::printf("%s\n", (port_line(ports[i], "  " + probe_words(found[i])) +
                                 (said.empty() ? "" : "  " + said))
                                    .c_str());
    }
    if (o.json)
        std::printf("%s\n", all.dump().c_str());
    std::fflush(stdout);
    if (o.use && !stored_any)
        std::fprintf(stderr, "quenby ports: %s\n", qtext(QT_NOTHING_STORED).c_str());
    return failed || (o.use && !stored_any) ? 1 : 0;
}

} // namespace

void ports_command(CLI::App& app, int* status) {
    auto o = std::make_shared<ports_options>();
    CLI::App* ports = app.add_subcommand("ports", qtext(QT_HELP_PORTS));
    ports->add_option("PORT", o->names, qtext(QT_HELP_PORTS_PORT));
    CLI::Option* probe = ports->add_flag("--probe", o->probe, qtext(QT_HELP_PROBE));
    ports->add_flag("--use", o->use, qtext(QT_HELP_USE))->needs(probe);
    ports->add_flag("--json", o->json, qtext(QT_HELP_PORTS_JSON));
    ports->callback([o, status] { *status = run_ports(*o); });
}
