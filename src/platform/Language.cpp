/*
 * Chooses the language of the game's texts and loads its catalogue. Wishes come from a flag, the
 * saved setting or the system; they are narrowed to a code the game knows, and Use installs that
 * code's catalogue or returns to English. The catalogue folder and the code in use are shared
 * state. Set the folder before calling Use, since a later change does not reload anything.
 */
#include "platform/Language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/MoCatalogue.h"
#include "platform/Translate.h"

#ifndef BP_DEFAULT_LOCALE
#define BP_DEFAULT_LOCALE "locale"
#endif

namespace Language {
namespace {

// A static inside a function is made on first use, so it is ready even for code that runs before
// main.
std::string& Folder() {
    static std::string folder = BP_DEFAULT_LOCALE;
    return folder;
}

// Changed only by Use, together with the catalogue, so the two agree.
std::string& InUse() {
    static std::string code = "en";
    return code;
}

// The pseudo-language that tests draw every screen in: not offered in the settings.
constexpr const char* kPseudo = "qps";

// rfind from position 0 tests a prefix. The separator is part of it, so "en_GB" is English but a
// longer code that merely begins with "en" is not.
bool IsEnglish(const std::string& code) {
    return code.empty() || code == "en" || code == "C" || code == "POSIX" || code.rfind("C.", 0) == 0 ||
           code.rfind("en_", 0) == 0 || code.rfind("en@", 0) == 0 || code.rfind("en.", 0) == 0;
}

bool IsKnown(const std::string& code) {
    if (code == kPseudo) return true;
    return std::any_of(All().begin(), All().end(), [&](const Known& k) { return code == k.code; });
}

// Tells only that the file exists; Use may still fail to read or parse it.
bool HasCatalogue(const std::string& code) { return Files::Exists(CataloguePath(code)); }

}  // namespace

const std::vector<Known>& All() {
    // Codes must be spelt as Fallbacks makes them, language in lower case and territory in upper
    // case, or they will never match.
    static const std::vector<Known> all = {
        {"en", "English"},
        {"de", "Deutsch"},
        {"es", "Español"},
        {"fr", "Français"},
        {"it", "Italiano"},
        {"pl", "Polski"},
        {"pt_BR", "Português (Brasil)"},
        {"tr", "Türkçe"},
        {"ru", "Русский"},
        {"ja", "日本語"},
        {"zh_CN", "简体中文"},
    };
    return all;
}

std::vector<Known> Available() {
    std::vector<Known> here;
    // English needs no catalogue, so it is offered even when the folder is empty.
    for (const Known& k : All())
        if (IsEnglish(k.code) || HasCatalogue(k.code)) here.push_back(k);
    return here;
}

std::string NameOf(const std::string& code) {
    for (const Known& k : All())
        if (code == k.code) return k.name;
    // Reached by the pseudo-language, which isn't in the list and so goes by its code.
    return code;
}

const std::string& Current() { return InUse(); }

void SetCatalogueFolder(const std::string& folder) { Folder() = folder; }
const std::string& CatalogueFolder() { return Folder(); }
std::string CataloguePath(const std::string& code) {
    return Folder() + "/" + code + "/LC_MESSAGES/bubblepaws.mo";
}

// Lists the codes to try, most exact first: "pt-br" gives pt_BR, pt; "ca_ES.UTF-8@valencia" gives
// ca_ES@valencia, ca_ES, ca@valencia, ca.
std::vector<std::string> Fallbacks(const std::string& locale) {
    std::string name = locale;
    std::replace(name.begin(), name.end(), '-', '_');
    std::string modifier;
    // The modifier stands after the encoding, so it is taken off first; cutting at the dot before
    // this would lose it.
    if (size_t at = name.find('@'); at != std::string::npos) {
        modifier = name.substr(at);
        name.resize(at);
    }
    if (size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    std::string language = name.substr(0, name.find('_'));
    // Keeps its underscore, so the parts can simply be joined again.
    std::string territory = name.size() > language.size() ? name.substr(language.size()) : "";
    // Browsers write "pt-br" as readily as "pt-BR"; catalogues are named ll_CC.
    for (char& c : language) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : territory) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> codes;
    auto add = [&codes](const std::string& code) {
        if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    };
    // Input such as "_DE" names no language, and a territory alone must not become a code.
    if (language.empty()) return codes;
    if (!territory.empty() && !modifier.empty()) add(language + territory + modifier);
    if (!territory.empty()) add(language + territory);
    if (!modifier.empty()) add(language + modifier);
    add(language);
    return codes;
}

// Takes the lookup as a parameter so that a caller can supply its own variables. An unset variable
// counts as empty.
std::vector<std::string> FromEnvironment(const std::function<const char*(const char*)>& getenv) {
    auto value = [&getenv](const char* name) {
        const char* v = getenv(name);
        return std::string(v ? v : "");
    };
    std::string locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    // gettext ignores LANGUAGE in the C locale (no locale set is the C locale too): a program
    // run with LC_ALL=C speaks English.
    const bool cLocale = locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0 ||
                         locale.rfind("C@", 0) == 0;
    if (cLocale) return {};
    std::vector<std::string> preferred;
    const std::string list = value("LANGUAGE");
    // "de::fr" gives de and fr, as empty entries are skipped. After the last entry start is one
    // past the size, which ends the loop.
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) preferred.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    if (preferred.empty()) preferred.push_back(locale);
    return preferred;
}

std::string FirstAvailable(const std::vector<std::string>& preferred) {
    for (const std::string& locale : preferred) {
        // English ends the search: "en_GB:de" means English, even if a German catalogue is there.
        if (IsEnglish(locale)) return "en";
        // A language without a catalogue is passed over for the next wish, so the result can
        // differ from the first one.
        for (const std::string& code : Fallbacks(locale))
            if (IsKnown(code) && HasCatalogue(code)) return code;
    }
    return "en";
}

#ifndef __EMSCRIPTEN__
std::vector<std::string> SystemPreferences() { return FromEnvironment(std::getenv); }
#endif

// Returns true only if the requested language, or a broader form of it, is now in use.
bool Use(const std::string& requested) {
    if (IsEnglish(requested)) {
        SetCatalogue(nullptr);
        InUse() = "en";
        return true;
    }
    std::string code;
    // Takes the first known code whether or not its catalogue exists: "de_AT" becomes de, and a
    // missing file is reported below.
    for (const std::string& candidate : Fallbacks(requested))
        if (IsKnown(candidate)) {
            code = candidate;
            break;
        }
    // Resets catalogue and code together, so a failed switch leaves English and not the language
    // used before.
    auto english = [](const std::string& warning) {
        Debug::LogWarning(warning + "; the texts stay English");
        SetCatalogue(nullptr);
        InUse() = "en";
        return false;
    };
    if (code.empty()) return english("Language '" + requested + "' is not one the game speaks");
    const std::string path = CataloguePath(code);
    std::string why;
    auto bytes = Files::ReadRegularFile(path, MoCatalogue::MAX_BYTES, why);
    if (!bytes) return english("No catalogue for " + NameOf(code) + " (" + path + ": " + why + ")");
    auto catalogue = MoCatalogue::Parse(*bytes, why);
    if (!catalogue) return english("The catalogue " + path + " cannot be read: " + why);
    // Counted before the catalogue is moved from on the next line.
    const size_t texts = catalogue->size();
    SetCatalogue(std::make_unique<MoCatalogue>(std::move(*catalogue)));
    InUse() = code;
    Debug::Log("Language: " + NameOf(code) + " (" + std::to_string(texts) + " texts)");
    return true;
}

// Empty means no choice was saved, and the system's preferences decide.
std::string Setting() { return PlatformPrefs::GetString(SETTING_KEY); }

void Choose(const std::string& code) {
    if (code.empty())
        PlatformPrefs::DeleteKey(SETTING_KEY);
    else
        PlatformPrefs::SetString(SETTING_KEY, code);
    // Saved before the switch, so the choice is kept even if its catalogue fails to load now.
    PlatformPrefs::Save();
    Use(code.empty() ? FirstAvailable(SystemPreferences()) : code);
}

// The flag outranks the saved setting and is not saved itself. A saved language that fails to load
// gives English; the system's preferences are not tried.
void UseAtStart(const std::string& flag) {
    if (!flag.empty()) {
        Use(flag);
        return;
    }
    if (std::string kept = Setting(); !kept.empty()) {
        Use(kept);
        return;
    }
    Use(FirstAvailable(SystemPreferences()));
}

}  // namespace Language
