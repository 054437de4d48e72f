#pragma once

// The player's language for every text the game draws. Call sites pass the English text (the
// catalogue key, which xgettext extracts through these names); the result stays valid until
// the language changes. Log lines and the event log stay English and do not go through here.
//
// Until a catalogue is loaded every call returns its English text, so English is unchanged.
// TrN picks the plural form for n; its texts carry "{}" where the number goes.

const char* Tr(const char* msgid);
const char* TrC(const char* context, const char* msgid);
const char* TrN(const char* singular, const char* plural, long n);
