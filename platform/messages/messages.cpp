// plat messages: catalogue parsing and insert formatting.
#include "platform/messages/messages.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/fs/fs.h"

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

// One insert conversion: its printf format ("%s" by default) and the argument class it reads.
enum class ArgKind { kString, kInt, kUnsigned, kLong, kULong, kLongLong, kULongLong };

struct Conversion {
  std::string fmt = "%s";
  ArgKind kind = ArgKind::kString;
};

// Checks a format between '!' marks: flags, width, precision, length l or ll, one conversion.
bool ParseConversion(std::string_view body, Conversion* conv) {
  size_t i = 0;
  while (i < body.size() && std::strchr("-+ #0", body[i]) != nullptr) ++i;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i;
  }
  int longs = 0;
  while (i < body.size() && body[i] == 'l' && longs < 2) {
    ++longs;
    ++i;
  }
  if (i + 1 != body.size()) return false;
  const char c = body[i];
  const bool isSigned = (c == 'd' || c == 'i');
  const bool isUnsigned = (c == 'u' || c == 'x' || c == 'X' || c == 'o');
  if (c == 's' || c == 'c') {
    if (longs != 0) return false;
    conv->kind = (c == 's') ? ArgKind::kString : ArgKind::kInt;
  } else if (isSigned) {
    conv->kind = longs == 0 ? ArgKind::kInt : longs == 1 ? ArgKind::kLong : ArgKind::kLongLong;
  } else if (isUnsigned) {
    conv->kind = longs == 0 ? ArgKind::kUnsigned : longs == 1 ? ArgKind::kULong : ArgKind::kULongLong;
  } else {
    return false;
  }
  // Built by appending: gcc 12 at -O3 warns falsely (-Wrestrict) on "literal" + string&&.
  conv->fmt.assign(1, '%');
  conv->fmt += body;
  return true;
}

// One piece of the parsed text: literal bytes, or insert n with its conversion.
struct Piece {
  int insert = 0;       // 0 for a literal
  std::string literal;  // for an insert: its marker as written
  Conversion conv;
};

bool ParseFormat(std::string_view text, std::vector<Piece>* pieces) {
  std::string lit;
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
      if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
        n = n * 10 + (text[i + 1] - '0');
        i += 1;
      }
      Piece p;
      p.insert = n;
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
  if (static_cast<size_t>(n) < sizeof small) {
    out->append(small, static_cast<size_t>(n));
    return;
  }
  const size_t at = out->size();
  out->resize(at + static_cast<size_t>(n) + 1);
  std::snprintf(out->data() + at, static_cast<size_t>(n) + 1, fmt, value);
  out->resize(at + static_cast<size_t>(n));
}

struct ArgValue {
  const char* str = nullptr;
  long long s = 0;
  unsigned long long u = 0;
};

}  // namespace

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
    if (cat->texts.count(id) != 0) {
      report(lineNo, "repeated message id");
      continue;
    }
    if (!key.empty() && cat->ids.count(key) != 0) {
      report(lineNo, "repeated message key");
      continue;
    }
    cat->texts.emplace(id, std::move(body));
    if (!key.empty()) cat->ids.emplace(key, id);
  }
  return cat;
}

MessageCatalog* MessagesLoad(std::string_view path, std::vector<std::string>* problems) {
  std::string text;
  if (!ReadWholeFile(path, &text)) return nullptr;
  return MessagesParse(text, path, problems);
}

void MessagesFree(MessageCatalog* catalog) { delete catalog; }

int MessagesIdOf(const MessageCatalog* catalog, std::string_view key) {
  if (catalog == nullptr || key.empty()) return 0;
  const auto it = catalog->ids.find(std::string(key));
  return it == catalog->ids.end() ? 0 : it->second;
}

const std::string* MessagesText(const MessageCatalog* catalog, int id) {
  if (catalog == nullptr) return nullptr;
  const auto it = catalog->texts.find(id);
  return it == catalog->texts.end() ? nullptr : &it->second;
}

size_t MessagesCount(const MessageCatalog* catalog) { return catalog == nullptr ? 0 : catalog->texts.size(); }

bool MessageFormatV(std::string_view text, va_list args, std::string* out) {
  std::vector<Piece> pieces;
  if (out == nullptr || !ParseFormat(text, &pieces)) return false;

  // Arguments come in number order; each number's kind is the first conversion naming it.
  int highest = 0;
  std::vector<ArgKind> kinds(100, ArgKind::kString);
  std::vector<bool> named(100, false);
  for (const Piece& p : pieces) {
    if (p.insert == 0) continue;
    if (!named[p.insert]) kinds[p.insert] = p.conv.kind;
    named[p.insert] = true;
    if (p.insert > highest) highest = p.insert;
  }
  std::vector<ArgValue> values(static_cast<size_t>(highest) + 1);
  va_list ap;
  va_copy(ap, args);
  for (int n = 1; n <= highest; ++n) {
    ArgValue& v = values[n];
    switch (kinds[n]) {
      case ArgKind::kString:
        v.str = va_arg(ap, const char*);
        break;
      case ArgKind::kInt:
        v.s = va_arg(ap, int);
        break;
      case ArgKind::kUnsigned:
        v.u = va_arg(ap, unsigned);
        break;
      case ArgKind::kLong:
        v.s = va_arg(ap, long);
        break;
      case ArgKind::kULong:
        v.u = va_arg(ap, unsigned long);
        break;
      case ArgKind::kLongLong:
        v.s = va_arg(ap, long long);
        break;
      case ArgKind::kULongLong:
        v.u = va_arg(ap, unsigned long long);
        break;
    }
  }
  va_end(ap);

  std::string result;
  for (const Piece& p : pieces) {
    if (p.insert == 0) {
      result += p.literal;
      continue;
    }
    const ArgValue& v = values[p.insert];
    const ArgKind kind = kinds[p.insert];
    // A number used again with another conversion than its first is shown plainly.
    const bool own = p.conv.kind == kind;
    switch (kind) {
      case ArgKind::kString: {
        const char* str = v.str != nullptr ? v.str : "(null)";
        if (!own || p.conv.fmt == "%s") {
          result += str;
        } else {
          AppendFormatted(&result, p.conv.fmt.c_str(), str);
        }
        break;
      }
      case ArgKind::kInt:
        AppendFormatted(&result, own ? p.conv.fmt.c_str() : "%d", static_cast<int>(v.s));
        break;
      case ArgKind::kLong:
        AppendFormatted(&result, own ? p.conv.fmt.c_str() : "%ld", static_cast<long>(v.s));
        break;
      case ArgKind::kLongLong:
        AppendFormatted(&result, own ? p.conv.fmt.c_str() : "%lld", v.s);
        break;
      case ArgKind::kUnsigned:
        AppendFormatted(&result, own ? p.conv.fmt.c_str() : "%u", static_cast<unsigned>(v.u));
        break;
      case ArgKind::kULong:
        AppendFormatted(&result, own ? p.conv.fmt.c_str() : "%lu", static_cast<unsigned long>(v.u));
        break;
      case ArgKind::kULongLong:
        AppendFormatted(&result, own ? p.conv.fmt.c_str() : "%llu", v.u);
        break;
    }
  }
  *out = std::move(result);
  return true;
}

bool MessageFormatPlain(std::string_view text, std::string* out) {
  std::vector<Piece> pieces;
  if (out == nullptr || !ParseFormat(text, &pieces)) return false;
  std::string result;
  for (const Piece& p : pieces) result += p.literal;
  *out = std::move(result);
  return true;
}

bool MessageFormat(std::string* out, const char* text, ...) {
  va_list ap;
  va_start(ap, text);
  const bool ok = MessageFormatV(text != nullptr ? text : "", ap, out);
  va_end(ap);
  return ok;
}

}  // namespace plat
