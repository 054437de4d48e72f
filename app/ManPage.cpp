#include "ManPage.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "HelpGroups.h"

namespace {

// Roff text: backslashes doubled, hyphens kept as hyphens (not dashes), and a line that would
// start with a control character made literal.
std::string Roff(const std::string& text) {
    // The replacements go character by character into a new string, so the backslashes added here
    // are not escaped again: "--data-dir" becomes "\-\-data\-dir".
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // The zero-width \& moves the dot or quote off the line's start, where roff would read a
    // request. Only the start of the text is looked at, so table texts and descriptions have to
    // stay on one line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// One tagged paragraph: the name is the tag, the text its indented body.
struct Entry {
    const char* name;
    const char* text;
};

const Entry kEnvironment[] = {
    {"BUBBLEPAWS_DATA_DIR",
     "The data folder, as --data-dir gives it (the flag wins). Such a folder is self-contained: it also "
     "holds the settings and the renderer memory."},
    {"BUBBLEPAWS_RENDERER",
     "auto (the default) uses the graphics card when there is one and SDL's software renderer on a CPU "
     "rasteriser; accelerated and software force one or the other."},
    {"BUBBLEPAWS_FULL_REDRAW",
     "When set, a software renderer redraws the whole window every frame instead of the parts that "
     "changed (to tell a drawing fault from a redraw fault)."},
    {"BUBBLEPAWS_PREFS_KEY",
     "The key prefix the protected progress file is encrypted with (for tests: progress saved under "
     "another key cannot be read back)."},
    {"XDG_DATA_HOME", "Progress goes to $XDG_DATA_HOME/bubblepaws (default ~/.local/share/bubblepaws)."},
    {"XDG_CONFIG_HOME",
     "Settings (sound, music, volumes, fullscreen) go to $XDG_CONFIG_HOME/bubblepaws (default "
     "~/.config/bubblepaws)."},
    {"XDG_CACHE_HOME",
     "What the renderer probe found goes to $XDG_CACHE_HOME/bubblepaws (default ~/.cache/bubblepaws); "
     "it may be deleted at any time."},
    {"SDL_VIDEODRIVER, SDL_AUDIODRIVER",
     "SDL's choice of display and sound system; dummy runs a window or sound without either."},
};

const Entry kFiles[] = {
    {"~/.local/share/bubblepaws/PlayerPrefs.txt, AdvancedPlayerPrefs.txt",
     "The player's progress: levels won, stars, coins, power-ups, the best scores."},
    {"~/.config/bubblepaws/platform-settings.txt",
     "The settings. An older version kept them in the data folder; the first start of this one moves "
     "them here."},
    {"~/.cache/bubblepaws/renderer-probe.txt", "Whether this display renders on a CPU only."},
    {"~/.local/share/bubblepaws/bubblepaws.lock",
     "Held by the running game, so that a second one, or an import or export, does not write over its "
     "progress."},
};

// These numbers repeat by hand what the program returns, such as 2 from Fail and 6 from
// kDataFolderInUse in main.cpp; a changed code has to be changed here too.
const Entry kExitStatus[] = {
    {"0", "The game ended normally, or the asked-for command succeeded."},
    {"1", "Something failed at run time: no display, a file that could not be written or read."},
    {"2", "The command line is wrong: an unknown flag, a bad value, flags that do not go together."},
    {"4",
     "The game ran, but its --report, --events or --log file could not be written in full (a full "
     "disk, say)."},
    {"5", "With --report: the level asked for could not be loaded (the report says why)."},
    {"6", "The data folder is in use by another running game (one game owns a folder at a time)."},
};

const Entry kKeys[] = {
    {"F11, Alt+Enter", "Switch between a window and the full screen (kept for the next start)."},
    {"Escape", "Back: pauses a game, closes a dialog, goes home."},
    {"Left, Right, Up", "Aim (a tap turns one degree; held, faster); Up points straight up."},
    {"Space, Return", "Shoot; in menus, choose."},
    {"Tab, Down", "Swap the loaded bubble and the next one."},
    {"S, P", "Open the shop, open the power meter's panel."},
    {"Page Up, Page Down",
     "With the focus ring on the sound or music switch, turn its volume up or down by 10 %."},
    {"F3", "Show or hide the frame rate."},
};

// Writes the entries from begin up to, but not including, end. Roff's .TP takes the next line as
// the tag and what follows as the body, so name and text each need a line of their own. The title
// goes out unescaped and must hold no roff characters.
void Section(std::ostringstream& out, const char* title, const Entry* begin, const Entry* end, bool bold) {
    out << ".SH " << title << "\n";
    for (const Entry* e = begin; e != end; ++e)
        out << ".TP\n" << (bold ? ".B " : "") << Roff(e->name) << "\n" << Roff(e->text) << "\n";
}

std::string Page(const CLI::App& cli) {
    std::ostringstream out;
    // .TH has to come before the other macros: it sets the title, section 6, date, version and
    // manual name for the page's header and footer.
    out << ".TH BUBBLEPAWS 6 \"" << BP_RELEASE_DATE << "\" \"bubblepaws " << BP_VERSION << "\" \"Games\"\n"
        << ".SH NAME\nbubblepaws \\- casual bubble shooter with a cat, for one finger or one mouse\n"
        << ".SH SYNOPSIS\n.B bubblepaws\n[\\fIOPTIONS\\fR]\n"
        << ".SH DESCRIPTION\n"
        << "Aim, bounce and pop bubbles: a cat at the bottom holds the loaded bubble and the next one. "
           "Drag to aim (a dotted guide shows the path and its bounce off a wall) and let go to shoot. "
           "Three or more of a colour pop, and whatever no longer hangs from the top falls. "
           "There are 120 puzzle levels and an endless mode; a mouse, a touch screen, the keyboard "
           "and a game controller all play.\n"
        << ".PP\nWithout options the game opens its window on the home screen. "
           "The options below are grouped as in \\fB\\-\\-help\\fR.\n";
    // Hidden flags (this page's own) have no group and are left out, as from --help.
    for (const std::string& group : HelpGroupsInOrder(cli)) {
        std::vector<const CLI::Option*> options =
            cli.get_options([&](const CLI::Option* o) { return o->get_group() == group; });
        // The fixed groups are returned even when no option uses them, and would leave bare
        // headings.
        if (options.empty()) continue;
        out << ".SS " << Roff(group) << "\n";
        for (const CLI::Option* option : options) {
            out << ".TP\n.B " << Roff(option->get_name());
            // A type size of 0 marks a flag that takes no value, so it gets no placeholder. An int
            // option such as --judge-seeds shows INT in italics; \fR then returns to the roman
            // font.
            if (option->get_type_size() != 0) out << " \\fI" << Roff(option->get_type_name()) << "\\fR";
            // The description already ends with the "[default: ...]" that OrganizeHelp appended.
            out << "\n" << Roff(option->get_description()) << "\n";
        }
    }
    Section(out, "KEYS", std::begin(kKeys), std::end(kKeys), true);
    Section(out, "ENVIRONMENT", std::begin(kEnvironment), std::end(kEnvironment), true);
    Section(out, "FILES", std::begin(kFiles), std::end(kFiles), false);
    // Belongs to FILES and so must directly follow that section; after the next heading it would
    // be listed as an exit status. Its path is a build-time constant.
    out << ".TP\n" << Roff(BP_INSTALLED_ASSETS) << "\nThe game's levels, pictures and product settings.\n";
    Section(out, "EXIT STATUS", std::begin(kExitStatus), std::end(kExitStatus), true);
    out << ".SH COPYRIGHT\nCopyright (c) 2026 The Bubble Paws developers. "
           "Released under the MIT (Expat) licence: see /usr/share/doc/bubblepaws/copyright.\n";
    return out.str();
}

}  // namespace

// Called before OrganizeHelp, this flag would lose its empty group: the table there does not know
// it, so it would show up under "Play".
void AddManPageFlag(CLI::App& cli) {
    // The callback keeps this pointer, so the parser must stay alive and in place until it has
    // parsed.
    const CLI::App* app = &cli;
    cli.add_flag_callback(
           "--man-page",
           [app] {
               std::fputs(Page(*app).c_str(), stdout);
               // Success is a ParseError with exit code 0: it stops the parse, and main's handler
               // passes it to cli.exit, so the run ends before a window opens or the data folder
               // is taken.
               throw CLI::Success();
           },
           "Print the manual page (roff) and exit")
        ->group("");
}
