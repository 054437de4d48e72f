#pragma once
#include <functional>
#include <string>
#include <vector>

// Which language the game speaks, and where its catalogues are. A code is a gettext locale name
// ("de", "pt_BR"); English needs no catalogue. Catalogues are
// <folder>/<code>/LC_MESSAGES/bubblepaws.mo, compiled by msgfmt from po/<code>.po.
//
// The choice at start: --lang for one run, else the player's setting, else the system's
// languages (the environment as gettext reads it, or the browser's list).
namespace Language {

struct Known {
    const char* code;
    const char* name;  // in the language itself, as the settings list shows it
};
// English first, then every language the game may ship, in the settings' order.
const std::vector<Known>& All();
// The languages whose catalogue is here (English always), in the settings' order.
std::vector<Known> Available();
// The language's own name; the code itself for one that is not known.
std::string NameOf(const std::string& code);

// The language in use ("en" for English).
const std::string& Current();
// Switches every drawn text to the language: code is a known code or a locale name that leads
// to one ("de_AT.UTF-8" is German). English for "", "en", "C" and "POSIX". A code with no
// catalogue here, or one that cannot be read, gives English and a warning; false then.
bool Use(const std::string& code);

// The codes a locale name stands for, most specific first: "pt_BR.UTF-8@x" -> pt_BR@x, pt_BR,
// pt@x, pt (the codeset dropped, "-" read as "_" as browsers write it).
std::vector<std::string> Fallbacks(const std::string& locale);
// gettext's order: LANGUAGE (a colon-separated list) unless the locale is C or POSIX, else the
// first set of LC_ALL, LC_MESSAGES and LANG. Empty: English.
std::vector<std::string> FromEnvironment(const std::function<const char*(const char*)>& getenv);
// The first of the preferred locale names that has a catalogue here ("en" when none has).
std::string FirstAvailable(const std::vector<std::string>& preferred);
// The system's preferred locale names: the environment on the desktop, the browser's languages
// (navigator.languages) in the web build.
std::vector<std::string> SystemPreferences();

// The player's kept choice in the platform settings: a code, or "" for the system's language.
constexpr const char* SETTING_KEY = "LANGUAGE";
std::string Setting();
// Keeps the choice ("" follows the system again), saves the settings and switches to it.
void Choose(const std::string& code);
// What the game starts in: flag (for this run only) over the setting over the system.
void UseAtStart(const std::string& flag);

void SetCatalogueFolder(const std::string& folder);
const std::string& CatalogueFolder();
std::string CataloguePath(const std::string& code);

}  // namespace Language
