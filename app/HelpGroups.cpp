/*
 * Gives each flag a help group and, where the table has one, a default text, then prints the help
 * group by group. OrganizeHelp looks flags up by name, writes group and default into the option
 * itself, and installs a formatter that later reads those groups back. HelpGroupsInOrder sets the
 * order of the headings. The table is applied only to options present at that moment, so flags
 * have to be added before OrganizeHelp runs.
 */
#include "HelpGroups.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
struct Placement {
    // Spelled as in kGroupOrder; another spelling would open an extra heading after the fixed
    // ones.
    const char* group;
    const char* defaultText;  // shown as "[default: ...]"; "" for none
};

const char* const kGroupOrder[] = {"Play", "Testing", "Data", "Information"};

// Flags not listed here land in "Play": a new flag is never hidden from the help.
const std::unordered_map<std::string, Placement>& Placements() {
    // Keyed by the long name that get_name() returns. The default texts are only words for the
    // help: "10" for --judge-seeds repeats LevelCommands::seeds by hand, so change both together.
    static const std::unordered_map<std::string, Placement> table = {
        {"--window", {"Play", "540x960"}},
        {"--fullscreen", {"Play", "off, or as the last game left it"}},
        {"--level", {"Play", "none: the game opens on its start screen"}},
        {"--endless", {"Play", "off"}},
        {"--scene", {"Play", "TransitionScene"}},
        {"--level-file", {"Play", "none"}},
        {"--edit", {"Play", "none"}},
        {"--ads", {"Play", "on"}},
        {"--fps", {"Play", "off"}},
        {"--lang", {"Play", "the home screen's setting, else LANGUAGE, LC_ALL, LC_MESSAGES, LANG"}},
        {"--headless", {"Testing", "off (a window)"}},
        {"--frames", {"Testing", "600 headless, no limit in a window"}},
        {"--seed", {"Testing", "1 headless, random in a window"}},
        {"--screenshot", {"Testing", "none"}},
        {"--at-frame", {"Testing", "the last frame"}},
        {"--input", {"Testing", "none"}},
        {"--record", {"Testing", "none"}},
        {"--log", {"Testing", "stderr only"}},
        {"--frame-times", {"Testing", "none"}},
        {"--report", {"Testing", "none"}},
        {"--events", {"Testing", "none"}},
        {"--autoplay", {"Testing", "off"}},
        {"--judge", {"Testing", "none"}},
        {"--judge-seeds", {"Testing", "10"}},
        {"--data-dir",
         {"Data", "$BUBBLEPAWS_DATA_DIR, else $XDG_DATA_HOME/bubblepaws, else ~/.local/share/bubblepaws"}},
        {"--assets", {"Data", "the installed assets, else the source tree's"}},
        {"--export-progress", {"Data", "none"}},
        {"--import-progress", {"Data", "none"}},
        {"--import-level", {"Data", "none"}},
        {"--help", {"Information", ""}},
        {"--version", {"Information", ""}},
    };
    return table;
}

// The groups in a fixed order (play first), whatever order the flags were added in.
class GroupedFormatter : public CLI::Formatter {
  public:
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        // Sub mode asks for a subcommand's entry inside a parent's help, which stays in the
        // library's layout.
        if (mode == CLI::AppFormatMode::Sub) return CLI::Formatter::make_help(app, name, mode);
        std::ostringstream out;
        out << make_description(app) << make_usage(app, name);
        for (const std::string& group : HelpGroupsInOrder(*app)) {
            std::vector<const CLI::Option*> options =
                app->get_options([&](const CLI::Option* o) { return o->get_group() == group; });
            // A fixed group may have no options, and its heading is then left out. The false says
            // that these are not positionals.
            if (!options.empty()) out << make_group(group, false, options);
        }
        out << '\n' << make_footer(app);
        return out.str();
    }
};
}  // namespace

std::vector<std::string> HelpGroupsInOrder(const CLI::App& cli) {
    std::vector<std::string> groups(std::begin(kGroupOrder), std::end(kGroupOrder));
    for (const CLI::Option* option : cli.get_options()) {
        // An empty group is how CLI11 hides an option. The search adds each further group once, in
        // the order its first flag was added.
        if (!option->get_group().empty() &&
            std::find(groups.begin(), groups.end(), option->get_group()) == groups.end())
            groups.push_back(option->get_group());
    }
    return groups;
}

void OrganizeHelp(CLI::App& cli) {
    for (CLI::Option* option : cli.get_options()) {
        auto it = Placements().find(option->get_name());
        if (it == Placements().end()) {
            option->group("Play");
            continue;
        }
        option->group(it->second.group);
        // The default becomes part of the description, so a second call would append it twice.
        // --fps ends in "[default: off]"; --help, with an empty text, stays as it was.
        if (*it->second.defaultText)
            option->description(option->get_description() + " [default: " + it->second.defaultText + "]");
    }
    cli.formatter(std::make_shared<GroupedFormatter>());
}
