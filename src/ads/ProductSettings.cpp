/*
 * Turns the settings text into a ProductSettings and keeps one copy for the whole process.
 * Current() fills that copy on first use through Parse(), which only collects problems; Current()
 * then logs them.
 */
#include "ads/ProductSettings.h"

#include <optional>
#include <sstream>

#include "platform/Debug.h"
#include "platform/Resources.h"

namespace {
constexpr const char* kFileName = "ProductSettings.txt";

std::string Trim(const std::string& s) {
    // The '\r' matters for files with CRLF line ends, since getline removes only the '\n'.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::optional<ProductSettings>& Loaded() {
    static std::optional<ProductSettings> settings;
    return settings;
}
}  // namespace

// On false, mode keeps its value, so a bad Ads line leaves the default or an earlier valid one.
bool ProductSettings::ParseAdsMode(const std::string& text, AdsMode& mode) {
    if (text == "on")
        mode = AdsMode::On;
    else if (text == "off")
        mode = AdsMode::Off;
    else if (text == "fail")
        mode = AdsMode::Fail;
    else
        return false;
    return true;
}

ProductSettings ProductSettings::Parse(const std::string& text, std::vector<std::string>& problems) {
    ProductSettings out;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Comments are cut first, so no value can contain '#': "packageName = a#b" gives "a".
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        // Only the first '=' splits, so "packageName = a=b" gives "a=b". A repeated key overwrites
        // the earlier value.
        size_t eq = line.find('=');
        std::string where = std::string(kFileName) + " line " + std::to_string(number) + ": ";
        if (eq == std::string::npos) {
            problems.push_back(where + "expected key = value");
            continue;
        }
        std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (key == "packageName")
            out.packageName = value;
        else if (key == "BannerAdUnitId")
            out.BannerAdUnitId = value;
        else if (key == "InterstitialAdUnitId")
            out.InterstitialAdUnitId = value;
        else if (key == "Ads") {
            if (!ParseAdsMode(value, out.ads)) problems.push_back(where + "Ads must be on, off or fail");
        } else
            problems.push_back(where + "unknown key '" + key + "'");
    }
    return out;
}

const ProductSettings& ProductSettings::Current() {
    auto& loaded = Loaded();
    // A missing file fills the copy too, so its warning is logged once, not on every call.
    if (!loaded) {
        std::optional<std::string> text = Resources::LoadText(kFileName);
        std::vector<std::string> problems;
        if (!text) {
            Debug::LogWarning(std::string("No ") + kFileName + " in the assets; advertising uses empty ids");
            loaded = ProductSettings{};
        } else {
            loaded = Parse(*text, problems);
        }
        for (const std::string& p : problems) Debug::LogWarning(p);
    }
    return *loaded;
}

// A copy set before the first Current() keeps the assets from being read.
void ProductSettings::SetCurrent(const ProductSettings& settings) { Loaded() = settings; }

// Destroys the held copy, so references from an earlier Current() must not be used afterwards.
void ProductSettings::ReloadForTests() { Loaded().reset(); }
