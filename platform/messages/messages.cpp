// plat messages: catalogue parsing and insert formatting.
#include "platform/messages/messages.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/fs/fs.h"

// Reads a catalogue of numbered texts and fills in their inserts. MessagesParse splits each line
// into id, key and text, and stores the text by id and the id by key; after that the maps are only
// read, until MessagesFree. Formatting is separate and needs no catalogue: ParseFormat cuts a text
// into literal and insert pieces, and MessageFormatArgs or MessageFormatPlain joins them again.
struct plat::MessageCatalog {
  std::unordered_map<int, std::string> texts;
  std::unordered_map<std::string, int> ids;
};

namespace plat {

namespace {

bool Unescape(std::string_view in, std::string* out) {
  out->clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      *out += in[i];
      continue;
    }
    // A backslash at the very end has nothing to escape.
    if (i + 1 >= in.size()) return false;
    switch (in[++i]) {
      case 'r':
        *out += '\r';
        break;
      case 'n':
        *out += '\n';
        break;
      case 't':
        *out += '\t';
        break;
      case '\\':
        *out += '\\';
        break;
      default:
        return false;
    }
  }
  return true;
}

bool ParseId(std::string_view s, int* id) {
  // Ten digits at most keep the sum far inside 64 bits, so the range test below sees the true
  // value: 2147483648 is refused, not wrapped.
  if (s.empty() || s.size() > 10) return false;
  int64_t v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > INT32_MAX) return false;
  *id = static_cast<int>(v);
  return true;
}

// One insert conversion: its flags, width and precision, its length (0, 1 for l, 2 for ll) and
// its type character; "%s" by default.
struct Conversion {
  // Without the percent sign and the length: "-8.3ld" is stored as "-8.3", with longs 1 and type
  // d.
  std::string modifiers;
  int longs = 0;
  char type = 's';
};

// c is one of the characters of set (never the terminating zero).
bool OneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Checks a format between '!' marks: flags, width, precision, length l or ll, one conversion.
// Width and precision have at most three digits: a text must not size its own output.
bool ParseConversion(std::string_view body, Conversion* conv) {
  size_t i = 0;
  while (i < body.size() && OneOf(body[i], "-+ #0")) ++i;
  // No digits at all is fine, since width and precision are optional; a fourth digit fails.
  auto digits = [&] {
    const size_t from = i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i;
    return i - from <= 3;
  };
  if (!digits()) return false;
  if (i < body.size() && body[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  int longs = 0;
  while (i < body.size() && body[i] == 'l' && longs < 2) {
    ++longs;
    ++i;
  }
  // Exactly one character must remain. This refuses an empty body, anything after the type, and a
  // third l.
  if (i + 1 != body.size()) return false;
  const char c = body[i];
  if (OneOf(c, "sc")) {
    if (longs != 0) return false;
  } else if (!OneOf(c, "diuxXo")) {
    return false;
  }
  conv->modifiers = std::string(body.substr(0, i - static_cast<size_t>(longs)));
  conv->longs = longs;
  conv->type = c;
  return true;
}

// One piece of the parsed text: literal bytes, or insert n with its conversion.
struct Piece {
  int insert = 0;       // 0 for a literal
  std::string literal;  // for an insert: its marker as written
  Conversion conv;
};

// Fails only for an opening '!' that is never closed or a conversion that ParseConversion refuses;
// pieces may then be partly filled.
bool ParseFormat(std::string_view text, std::vector<Piece>* pieces) {
  std::string lit;
  // Ends the current literal. It must run before an insert is added, or the pieces would change
  // order.
  auto flush = [&] {
    if (!lit.empty()) pieces->push_back(Piece{0, std::move(lit), {}});
    lit.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      lit += text[i];
      continue;
    }
    if (i + 1 >= text.size()) {
      lit += '%';
      break;
    }
    const char c = text[i + 1];
    if (c >= '1' && c <= '9') {
      const size_t from = i;
      int n = c - '0';
      i += 1;
      // An insert number takes two digits at most: "%12" is insert 12, and "%123" is insert 12
      // followed by a literal 3.
      if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
        n = n * 10 + (text[i + 1] - '0');
        i += 1;
      }
      Piece p;
      p.insert = n;
      // In "%1!5d!" the conversion is "5d", and i moves to the closing mark so that the loop goes
      // on behind it. Without marks the default conversion stays.
      if (i + 1 < text.size() && text[i + 1] == '!') {
        const size_t close = text.find('!', i + 2);
        if (close == std::string_view::npos) return false;
        if (!ParseConversion(text.substr(i + 2, close - (i + 2)), &p.conv)) return false;
        i = close;
      }
      p.literal = std::string(text.substr(from, i + 1 - from));
      flush();
      pieces->push_back(std::move(p));
      continue;
    }
    i += 1;
    // "%0" ends the text: whatever follows is dropped unchecked.
    if (c == '0') break;
    if (c == 'n') {
      lit += "\r\n";
    } else {
      lit += c;  // "%%" and any other character after '%'
    }
  }
  flush();
  return true;
}

// snprintf of one value onto out, however long the result.
template <typename T>
void AppendFormatted(std::string* out, const char* fmt, T value) {
  char small[128];
  const int n = std::snprintf(small, sizeof small, fmt, value);
  if (n <= 0) return;
  // snprintf returns the length without the terminating zero, so a result of 128 characters no
  // longer fits the buffer.
  if (static_cast<size_t>(n) < sizeof small) {
    out->append(small, static_cast<size_t>(n));
    return;
  }
  const size_t at = out->size();
  // One byte extra makes room for the terminating zero, which the last resize cuts off again.
  out->resize(at + static_cast<size_t>(n) + 1);
  std::snprintf(out->data() + at, static_cast<size_t>(n) + 1, fmt, value);
  out->resize(at + static_cast<size_t>(n));
}

// One insert by its conversion, from a value of the kind the caller gave.
void AppendInsert(std::string* out, const Conversion& conv, const MessageArg& arg) {
  const std::string head = "%" + conv.modifiers;
  if (arg.kind == MessageArg::Kind::kString) {
    const char* str = arg.str != nullptr ? arg.str : "(null)";
    if (conv.type == 's') {
      AppendFormatted(out, (head + "s").c_str(), str);
    } else {
      *out += str;
    }
    return;
  }
  const bool isSigned = arg.kind == MessageArg::Kind::kSigned;
  // Both views of the value are prepared, because the conversion, not the argument's kind, decides
  // which is printed.
  const long long s = isSigned ? arg.s : static_cast<long long>(arg.u);
  const unsigned long long u = isSigned ? static_cast<unsigned long long>(arg.s) : arg.u;
  switch (conv.type) {
    // "%s" would take the number for a pointer, so it is printed as plain decimal, without the
    // modifiers.
    case 's':
      if (isSigned) {
        AppendFormatted(out, "%lld", s);
      } else {
        AppendFormatted(out, "%llu", u);
      }
      return;
    case 'c':
      AppendFormatted(out, (head + "c").c_str(), static_cast<int>(static_cast<unsigned char>(u)));
      return;
    case 'd':
    case 'i':
      // The cast must match the length in the format. It also narrows: 4294967295 under "d" prints
      // -1.
      if (conv.longs == 0) {
        AppendFormatted(out, (head + "d").c_str(), static_cast<int>(s));
      } else if (conv.longs == 1) {
        AppendFormatted(out, (head + "ld").c_str(), static_cast<long>(s));
      } else {
        AppendFormatted(out, (head + "lld").c_str(), s);
      }
      return;
    // Handles u, x, X and o, again with casts that match the length: -1 under "x" prints ffffffff.
    default: {
      const std::string length = conv.longs == 0 ? "" : conv.longs == 1 ? "l" : "ll";
      const std::string fmt = head + length + conv.type;
      if (conv.longs == 0) {
        AppendFormatted(out, fmt.c_str(), static_cast<unsigned>(u));
      } else if (conv.longs == 1) {
        AppendFormatted(out, fmt.c_str(), static_cast<unsigned long>(u));
      } else {
        AppendFormatted(out, fmt.c_str(), u);
      }
    }
  }
}

}  // namespace

// A faulty line is reported and skipped, so the result is never null and holds every good line.
// problems may be null; the caller releases the catalogue with MessagesFree.
MessageCatalog* MessagesParse(std::string_view text, std::string_view name,
                              std::vector<std::string>* problems) {
  auto* cat = new MessageCatalog;
  auto report = [&](int line, const char* why) {
    if (problems != nullptr) problems->push_back(std::string(name) + ":" + std::to_string(line) + ": " + why);
  };
  int lineNo = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const size_t tab1 = line.find('\t');
    // Without a first tab the second search is skipped, because npos + 1 would wrap to 0 and start
    // over. Later tabs belong to the text.
    const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) {
      report(lineNo, "expected id, key and text separated by tabs");
      continue;
    }
    int id = 0;
    if (!ParseId(line.substr(0, tab1), &id)) {
      report(lineNo, "bad message id");
      continue;
    }
    const std::string key(line.substr(tab1 + 1, tab2 - tab1 - 1));
    std::string body;
    if (!Unescape(line.substr(tab2 + 1), &body)) {
      report(lineNo, "bad escape in text");
      continue;
    }
    if (body.empty()) {
      report(lineNo, "empty text");  // lookups could not tell it from a missing one
      continue;
    }
    // Both duplicate tests come before either insertion, so a refused line leaves nothing behind
    // and the first entry wins.
    if (cat->texts.count(id) != 0) {
      report(lineNo, "repeated message id");
      continue;
    }
    if (!key.empty() && cat->ids.count(key) != 0) {
      report(lineNo, "repeated message key");
      continue;
    }
    cat->texts.emplace(id, std::move(body));
    // An empty key is allowed and may repeat; such a text is reachable only by its id.
    if (!key.empty()) cat->ids.emplace(key, id);
  }
  return cat;
}

// Null means that the file could not be read; faulty lines only show up in problems.
MessageCatalog* MessagesLoad(std::string_view path, std::vector<std::string>* problems) {
  std::string text;
  if (!ReadWholeFile(path, &text)) return nullptr;
  return MessagesParse(text, path, problems);
}

void MessagesFree(MessageCatalog* catalog) { delete catalog; }

// 0 can mean "not found" because ParseId accepts no id below 1.
int MessagesIdOf(const MessageCatalog* catalog, std::string_view key) {
  if (catalog == nullptr || key.empty()) return 0;
  const auto it = catalog->ids.find(std::string(key));
  return it == catalog->ids.end() ? 0 : it->second;
}

// The pointer leads into the catalogue and is valid until MessagesFree.
const std::string* MessagesText(const MessageCatalog* catalog, int id) {
  if (catalog == nullptr) return nullptr;
  const auto it = catalog->texts.find(id);
  return it == catalog->texts.end() ? nullptr : &it->second;
}

size_t MessagesCount(const MessageCatalog* catalog) { return catalog == nullptr ? 0 : catalog->texts.size(); }

// out changes only on success. Building the result aside also allows text to be a view of *out.
bool MessageFormatArgs(std::string_view text, const MessageArg* args, size_t count, std::string* out) {
  std::vector<Piece> pieces;
  if (out == nullptr || !ParseFormat(text, &pieces)) return false;
  std::string result;
  for (const Piece& p : pieces) {
    // Inserts count from 1: with two arguments, "%3" stays in the output as "%3".
    if (p.insert == 0 || args == nullptr || static_cast<size_t>(p.insert) > count) {
      result += p.literal;  // a literal, or an insert the caller did not give: kept as written
    } else {
      AppendInsert(&result, p.conv, args[p.insert - 1]);
    }
  }
  *out = std::move(result);
  return true;
}

// Decodes the percent escapes but keeps the inserts as written: "50%% of %1" becomes "50% of %1".
bool MessageFormatPlain(std::string_view text, std::string* out) {
  std::vector<Piece> pieces;
  if (out == nullptr || !ParseFormat(text, &pieces)) return false;
  std::string result;
  for (const Piece& p : pieces) result += p.literal;
  *out = std::move(result);
  return true;
}

}  // namespace plat
