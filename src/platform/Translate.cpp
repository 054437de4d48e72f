#include "Translate.h"

// English: the texts as written. The catalogue reader takes over here.
const char* Tr(const char* msgid) { return msgid; }

const char* TrC(const char* /*context*/, const char* msgid) { return msgid; }

const char* TrN(const char* singular, const char* plural, long n) { return n == 1 ? singular : plural; }
