// plat messages: the message-text catalogue and the insert formatting of message texts.
//
// The catalogue is a text file of lines "id<TAB>key<TAB>text": id a decimal number from 1,
// key a name (may be empty), text the rest of the line with the escapes \r \n \t \\. Blank
// lines and lines starting with '#' are comments. Texts of message tables end in CR LF by
// convention, so the catalogue's texts carry an explicit \r\n where callers expect it.
// Formatting is a subset of the system's message formatting: %1..%99 insert an argument (a
// string, or with %1!d! a printf conversion of flags, width and precision of at most three
// digits each, l/ll and one of d i u x X o c s), %% gives '%', %n gives CR LF, %0 ends the text,
// '%' before any other character gives that character.
// A loaded catalogue is read-only and may be used from any thread.
#pragma once

#include <cstddef>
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

// One insert value with its kind. Made implicitly from a string or an integer, so a call lists
// its values as it would for printf; a text therefore never reads an insert the caller did not
// pass, nor a value as another kind (a float, or a pointer that is not a string, does not
// compile). A string's characters must outlive the formatting call.
struct MessageArg {
  enum class Kind { kString, kSigned, kUnsigned };
  Kind kind;
  const char* str = nullptr;
  long long s = 0;
  unsigned long long u = 0;

  MessageArg(const char* v) : kind(Kind::kString), str(v) {}
  MessageArg(const std::string& v) : kind(Kind::kString), str(v.c_str()) {}
  MessageArg(std::nullptr_t) : kind(Kind::kString) {}
  MessageArg(int v) : kind(Kind::kSigned), s(v) {}
  MessageArg(long v) : kind(Kind::kSigned), s(v) {}
  MessageArg(long long v) : kind(Kind::kSigned), s(v) {}
  MessageArg(unsigned v) : kind(Kind::kUnsigned), u(v) {}
  MessageArg(unsigned long v) : kind(Kind::kUnsigned), u(v) {}
  MessageArg(unsigned long long v) : kind(Kind::kUnsigned), u(v) {}
};

// Formats text with args as its inserts %1 .. %count. A marker whose number is beyond count
// stays as written; a string given for a number conversion (or a number for %s) is shown
// plainly; a number is converted to the width its conversion names (%1!d! an int, %1!lld! a
// long long), as printf would read it. False with *out untouched when the text names a
// conversion this subset does not know.
bool MessageFormatArgs(std::string_view text, const MessageArg* args, size_t count, std::string* out);
template <typename... Args>
bool MessageFormat(std::string* out, const char* text, const Args&... args) {
  const MessageArg list[] = {MessageArg(args)..., MessageArg(nullptr)};
  return MessageFormatArgs(text != nullptr ? text : "", list, sizeof...(Args), out);
}
// The same rules without arguments: every insert marker stays as written.
bool MessageFormatPlain(std::string_view text, std::string* out);

}  // namespace plat
