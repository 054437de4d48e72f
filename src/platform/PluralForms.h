#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rule of a catalogue's "Plural-Forms" header: which of a text's plural forms goes with a
// number. The rule is the C expression of n that gettext uses ("n==1 ? 0 : n%10>=2 && ... ? 1 :
// 2"): integers, n, ! * / % + - < > <= >= == != && || ?: and parentheses, evaluated on unsigned
// numbers as gettext does.
class PluralForms {
  public:
    // English: two forms, the first for 1.
    PluralForms();
    // The header's value ("nplurals=3; plural=...;"); nullopt, with the reason, when it is not a
    // rule this can read.
    static std::optional<PluralForms> Parse(std::string_view header, std::string& why);

    int count() const { return count_; }
    // The form for n, always within 0..count()-1 (a rule that answers past the end gets the last).
    int FormFor(unsigned long n) const;

    struct Node;

  private:
    int count_ = 2;
    std::shared_ptr<const std::vector<Node>> nodes_;  // empty: English
    int root_ = -1;
};
