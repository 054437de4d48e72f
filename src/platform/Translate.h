#pragma once
#include <memory>
#include <string>

// The player's language for every text the game draws. Call sites pass the English text (the
// catalogue key, which xgettext extracts through these names); the result stays valid until
// the language changes. Log lines and the event log stay English and do not go through here.
//
// Until a catalogue is loaded every call returns its English text, so English is unchanged.
// TrN picks the plural form for n; its texts carry "{}" where the number goes (WithCount).

const char* Tr(const char* msgid);
const char* TrC(const char* context, const char* msgid);
const char* TrN(const char* singular, const char* plural, long n);

// Marks a text for the catalogue where it is stored (a table of constants), to be passed
// through Tr where it is drawn.
constexpr const char* TrNoop(const char* msgid) { return msgid; }

// The text with its first "{}" replaced by n: WithCount(TrN("{} shot", "{} shots", n), n).
std::string WithCount(const char* text, long n);
// The text with its first "{}" replaced by value.
std::string Fill(const char* text, const std::string& value);

class MoCatalogue;
// The catalogue every call above reads from; null: English. Language::Use sets it.
void SetCatalogue(std::unique_ptr<MoCatalogue> catalogue);
