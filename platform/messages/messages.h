// plat messages: the message-text catalogue and the insert formatting of message texts.
//
// The catalogue is a text file of lines "id<TAB>key<TAB>text": id a decimal number from 1,
// key a name (may be empty), text the rest of the line with the escapes \r \n \t \\. Blank
// lines and lines starting with '#' are comments. Texts of message tables end in CR LF by
// convention, so the catalogue's texts carry an explicit \r\n where callers expect it.
// Formatting is a subset of the system's message formatting: %1..%99 insert an argument (a
// string, or with %1!d! a printf conversion of flags, width, precision, l/ll and one of
// d i u x X o c s), %% gives '%', %n gives CR LF, %0 ends the text, '%' before any other
// character gives that character.
// A loaded catalogue is read-only and may be used from any thread.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct MessageCatalog;

// Null when the file cannot be read. Malformed lines (bad id, missing field, bad escape, empty
// text, repeated id or key) are skipped, each described in *problems as "file:line: reason".
MessageCatalog* MessagesLoad(std::string_view path, std::vector<std::string>* problems = nullptr);
// The same from text in memory; name only labels the problems.
MessageCatalog* MessagesParse(std::string_view text, std::string_view name,
                              std::vector<std::string>* problems = nullptr);
void MessagesFree(MessageCatalog* catalog);

// The id of key, 0 when the catalogue does not hold it (or is null).
int MessagesIdOf(const MessageCatalog* catalog, std::string_view key);
// The raw text of id, null when there is none.
const std::string* MessagesText(const MessageCatalog* catalog, int id);
size_t MessagesCount(const MessageCatalog* catalog);

// Formats text with the inserts read from args in number order (types from the conversions
// the text gives each number; a number the text never names counts as a string). False with
// *out untouched when the text names a conversion this subset does not know.
bool MessageFormatV(std::string_view text, va_list args, std::string* out);
bool MessageFormat(std::string* out, const char* text, ...);
// The same rules without arguments: every insert marker stays as written.
bool MessageFormatPlain(std::string_view text, std::string* out);

}  // namespace plat
