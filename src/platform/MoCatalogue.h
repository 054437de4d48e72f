#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/PluralForms.h"

// One compiled gettext catalogue (a .mo file as msgfmt writes it), read by the game itself: the
// web build has no libintl, and both builds read the same files the same way. Keys are the
// English texts, with their context when they have one.
class MoCatalogue {
  public:
    // The file's bytes; nullopt, with the reason, for anything that is not a whole, readable
    // catalogue in UTF-8 (a damaged file is refused as a whole, never half used).
    static std::optional<MoCatalogue> Parse(std::string_view bytes, std::string& why);

    // The translation, or null when the catalogue has none. Valid while the catalogue lives.
    const std::string* Find(std::string_view context, std::string_view msgid) const;
    // The plural form for n, or null when the catalogue has none for this text.
    const std::string* FindPlural(std::string_view context, std::string_view msgid, unsigned long n) const;

    size_t size() const { return entries_.size(); }
    const PluralForms& plurals() const { return plurals_; }

    // Files larger than this are not catalogues of this game.
    static constexpr size_t MAX_BYTES = 4 * 1024 * 1024;

  private:
    static std::string Key(std::string_view context, std::string_view msgid);
    std::unordered_map<std::string, std::vector<std::string>> entries_;  // forms, in order
    PluralForms plurals_;
};
