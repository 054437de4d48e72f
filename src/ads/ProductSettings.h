#pragma once
#include <string>
#include <vector>

// The product's advertising settings, read from "ProductSettings.txt" in the assets: one
// "key = value" per line, '#' starts a comment. Every value may be empty.
struct ProductSettings {
    enum class AdsMode { On, Off, Fail };

    std::string packageName;
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    AdsMode ads = AdsMode::On;

    // Reads a settings text; each line it cannot use adds a message to problems.
    static ProductSettings Parse(const std::string& text, std::vector<std::string>& problems);
    // "on", "off" or "fail"; false for anything else.
    static bool ParseAdsMode(const std::string& text, AdsMode& mode);

    // The settings in use: read from the assets at first use (a missing or broken file gives
    // the defaults and a warning in the log).
    static const ProductSettings& Current();
    static void SetCurrent(const ProductSettings& settings);
    static void ReloadForTests();
};
