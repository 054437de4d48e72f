/*
 * Checks the settings parser on a text with good and bad lines, then the values in the shipped
 * file. Bad lines are reported and skipped, so the good ones still count.
 */
#include "ads/ProductSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductSettingsTest, ReadsKeysValuesAndCommentsAndNamesEveryBadLine) {
    std::vector<std::string> problems;
    ProductSettings s = ProductSettings::Parse(
        "# the store's id\n"
        "packageName = org.example.paws  # trailing comment\n"
        "BannerAdUnitId=unit/1\r\n"
        "InterstitialAdUnitId =\n"
        "Ads = fail\n"
        "\n"
        "just words\n"
        "Colour = purple\n"
        "Ads = sometimes\n",
        problems);
    EXPECT_EQ(s.packageName, "org.example.paws");
    EXPECT_EQ(s.BannerAdUnitId, "unit/1");
    EXPECT_EQ(s.InterstitialAdUnitId, "");
    EXPECT_EQ(s.ads, ProductSettings::AdsMode::Fail);  // the bad value later leaves it as it was
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "ProductSettings.txt line 7: expected key = value");
    EXPECT_EQ(problems[1], "ProductSettings.txt line 8: unknown key 'Colour'");
    EXPECT_EQ(problems[2], "ProductSettings.txt line 9: Ads must be on, off or fail");
}

TEST(ProductSettingsTest, ShippedFileHasEmptyIdsAndAdvertisingOn) {
    // Drops settings another test may have put in place, so that Current() reads the file.
    ProductSettings::ReloadForTests();
    const ProductSettings& shipped = ProductSettings::Current();
    EXPECT_EQ(shipped.packageName, "");
    EXPECT_EQ(shipped.BannerAdUnitId, "");
    EXPECT_EQ(shipped.InterstitialAdUnitId, "");
    EXPECT_EQ(shipped.ads, ProductSettings::AdsMode::On);
    ProductSettings::ReloadForTests();
}

}  // namespace
