/*
 * Turns text into a tree of qRdrNode and turns such a tree back into text or into little-endian
 * binary. Parsing is recursive descent over one shared position: the first character of a node
 * decides whether a list, a quoted string or a word is read, and the first error stops the parse
 * and is reported with line and column. Both writers walk the tree recursively and skip element 0
 * of a list, which holds the element count and not a child. The text writer chooses its quoting
 * and number forms to suit the parser's rules.
 */
#include "tools/qrdc/qrd_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/bytes/bytes.h"

namespace {

// Meant for one parse: the position and the first error are kept in the object and are not reset.
class Parser {
 public:
  Parser(const std::string& text, const std::string& file) : text_(text), file_(file) {}

  // Success is judged by the error text alone, so every failing path must call Fail. On failure
  // the partly built tree is freed from the root.
  qRdrNode* ParseTop(std::string* error) {
    qRdrNode* root = qRdrNewNodes(0, 1);
    SkipSpace();
    if (pos_ >= text_.size()) {
      Fail("the file holds no node");
    } else if (ParseNode(root, 1)) {
      SkipSpace();
      if (pos_ < text_.size()) Fail("only one top node is allowed");
    }
    if (!error_.empty()) {
      *error = error_;
      return qRdrFree(root);
    }
    return root;
  }

 private:
  void Fail(const std::string& message) {
    if (!error_.empty()) return;
    int line = 1, column = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error_ = file_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
  }

  void SkipSpace() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++pos_;
      } else {
        break;
      }
    }
  }

  // Signs are included so that "-1.5e+3" is taken as one word; ParseWord refuses them in words
  // that are not numbers.
  static bool WordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '%' || c == '-' || c == '+';
  }

  static char* CopyText(const std::string& s) {
    char* t = static_cast<char*>(std::malloc(s.size() + 1));
    std::memcpy(t, s.c_str(), s.size() + 1);
    return t;
  }

  // Fills a node that the caller owns. After a false return the node may already hold a partial
  // list, so the caller still has to free it.
  bool ParseNode(qRdrNode* node, int depth) {
    SkipSpace();
    if (pos_ >= text_.size()) {
      Fail("the text ends where a node was expected");
      return false;
    }
    const char c = text_[pos_];
    if (c == '{') return ParseList(node, depth);
    if (c == '}') {
      Fail("'}' without a list to close");
      return false;
    }
    if (c == '"') return ParseQuoted(node);
    if (WordChar(c)) return ParseWord(node);
    Fail(std::string("unexpected character '") + c + "'");
    return false;
  }

  bool ParseList(qRdrNode* node, int depth) {
    // The top node has depth 1, so a list at exactly QRDR_MAX_DEPTH is accepted. The limit also
    // bounds the recursion.
    if (depth > QRDR_MAX_DEPTH) {
      Fail("lists nested deeper than " + std::to_string(QRDR_MAX_DEPTH));
      return false;
    }
    ++pos_;  // '{'
    // The array needs its size up front, so children are gathered here until the closing brace.
    std::vector<qRdrNode> children;
    bool ok = true;
    for (;;) {
      SkipSpace();
      if (pos_ >= text_.size()) {
        Fail("the text ends inside a list");
        ok = false;
        break;
      }
      if (text_[pos_] == '}') {
        ++pos_;
        break;
      }
      qRdrNode child{};
      if (!ParseNode(&child, depth + 1)) {
        // This child never joins the vector, so nothing else would free what it holds.
        qRdrFreeNode(&child);
        ok = false;
        break;
      }
      children.push_back(child);
    }
    // Runs after an error too, which hangs the finished children on the node so they are freed
    // with the tree. "{ a 1 }" gives three elements: the count 3, then a and 1.
    qRdrNode* elements = qRdrNewNodes(QRDR_INT, static_cast<int>(children.size()) + 1);
    elements[0].value.i = static_cast<int32>(children.size()) + 1;
    // A plain struct copy: the strings and lists pass to the new array, and the vector frees none
    // of them.
    for (size_t i = 0; i < children.size(); ++i) elements[i + 1] = children[i];
    node->type = QRDR_LIST;
    node->value.list = elements;
    return ok;
  }

  bool ParseQuoted(qRdrNode* node) {
    const size_t start = pos_++;
    std::string s;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_];
      // A string cannot run over a line end; a line break inside it is written as \n.
      if (c == '\n') break;
      if (c == '\\') {
        if (pos_ + 1 >= text_.size()) break;
        const char e = text_[pos_ + 1];
        if (e == 'n') {
          c = '\n';
        } else if (e == 't') {
          c = '\t';
        } else if (e == '"' || e == '\\') {
          c = e;
        } else {
          // Moves to the character after the backslash so that the column points at it.
          ++pos_;
          Fail(std::string("unknown escape '\\") + e + "'");
          return false;
        }
        ++pos_;
      }
      s += c;
      ++pos_;
    }
    if (pos_ >= text_.size() || text_[pos_] != '"') {
      // Goes back to the opening quote, which tells more than the place where the search gave up.
      pos_ = start;
      Fail("string without its closing quote");
      return false;
    }
    ++pos_;
    node->type = QRDR_STRING;
    node->value.s = CopyText(s);
    return true;
  }

  bool ParseWord(qRdrNode* node) {
    const size_t start = pos_;
    while (pos_ < text_.size() && WordChar(text_[pos_])) ++pos_;
    const std::string word = text_.substr(start, pos_ - start);
    const char c0 = word[0];
    // The first characters alone decide, so "5abc" is a bad number and not a string, while ".x" is
    // a word and ".5" a number.
    const bool numeric = (c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '+' ||
                         (c0 == '.' && word.size() > 1 && word[1] >= '0' && word[1] <= '9');
    if (!numeric) {
      if (word.find_first_of("+-") != std::string::npos) {
        pos_ = start;
        Fail("bare words are letters, digits, '_', '.' and '%': quote '" + word + "'");
        return false;
      }
      node->type = QRDR_STRING;
      node->value.s = CopyText(word);
      return true;
    }
    // Stays at the start of the word so that errors point there; the position moves on only after
    // the value is stored.
    pos_ = start;
    const char* p = word.c_str();
    char* end = nullptr;
    errno = 0;
    // Tested before the search for '.', 'e' and 'E', otherwise 0x1E would be taken for a float.
    const bool hex =
        (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) ||
        (word.size() > 3 && (c0 == '-' || c0 == '+') && word[1] == '0' && (word[2] == 'x' || word[2] == 'X'));
    if (hex) {
      const long long v = std::strtoll(p, &end, 16);
      // Hex gives the 32 bits as written (0xFFFFFFFF is -1).
      if (*end != '\0' || errno != 0 || v > 0xFFFFFFFFll || v < -0x80000000ll) {
        Fail("bad hexadecimal number '" + word + "'");
        return false;
      }
      node->type = QRDR_INT;
      node->value.i = static_cast<int32>(static_cast<uint32_t>(v));
    } else if (word.find_first_of(".eE") != std::string::npos) {
      // Overflow is not refused: "1e999" becomes infinity, the form ToText writes for it.
      const float v = std::strtof(p, &end);
      if (*end != '\0') {
        Fail("bad number '" + word + "'");
        return false;
      }
      node->type = QRDR_FLOAT;
      node->value.f = v;
    } else {
      // Base 10 is fixed, so "010" is ten; 2147483648 is refused here though 0x80000000 is
      // accepted above.
      const long long v = std::strtoll(p, &end, 10);
      if (*end != '\0' || errno != 0 || v > 0x7FFFFFFFll || v < -0x80000000ll) {
        Fail("bad integer '" + word + "' (integers are 32-bit)");
        return false;
      }
      node->type = QRDR_INT;
      node->value.i = static_cast<int32>(v);
    }
    pos_ += word.size();
    return true;
  }

  // Only references are kept, so both strings must outlive the parser.
  const std::string& text_;
  const std::string& file_;
  size_t pos_ = 0;
  std::string error_;
};

// Each node is a 4-byte type and then its payload, children in order. The list "{ 7 }" takes 16
// bytes: list type, count 2, integer type, 7.
void Encode(const qRdrNode* n, std::string* out) {
  plat::AppendU32LE(out, static_cast<uint32_t>(n->type));
  switch (n->type) {
    case QRDR_INT:
      plat::AppendU32LE(out, static_cast<uint32_t>(n->value.i));
      break;
    case QRDR_FLOAT:
      plat::AppendF32LE(out, n->value.f);
      break;
    case QRDR_STRING: {
      const size_t len = n->value.s != nullptr ? std::strlen(n->value.s) : 0;
      // The length goes in front and no terminator is written; a null string is written like an
      // empty one.
      plat::AppendU32LE(out, static_cast<uint32_t>(len));
      out->append(n->value.s != nullptr ? n->value.s : "", len);
      break;
    }
    case QRDR_LIST: {
      const int32 count = qRdrListCount(n);
      // The count includes element 0, so an empty list is written as 1.
      plat::AppendU32LE(out, static_cast<uint32_t>(count < 1 ? 1 : count));
      for (int32 i = 1; i < count; ++i) Encode(&n->value.list[i], out);
      break;
    }
    default:
      break;
  }
}

// Stricter than the parser on a leading dot: ".x" would parse bare but is quoted, which reads back
// the same.
bool BareWord(const char* s) {
  if (*s == '\0') return false;
  const char c0 = s[0];
  if ((c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '+' || c0 == '.') return false;
  for (const char* p = s; *p != '\0'; ++p) {
    const char c = *p;
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '.' || c == '%')) {
      return false;
    }
  }
  return true;
}

// The caller has already written the indentation of the first line; indent serves the lines after
// it and the closing brace.
void ToText(const qRdrNode* n, int indent, std::string* out) {
  switch (n->type) {
    case QRDR_INT:
      *out += std::to_string(n->value.i);
      break;
    case QRDR_FLOAT: {
      const float f = n->value.f;
      char buf[48];
      if (std::isinf(f)) {
        // Too large for a float, so the parser's strtof turns it back into infinity.
        std::snprintf(buf, sizeof buf, "%s", f > 0 ? "1e999" : "-1e999");
      } else {
        // The shortest form that reads back as the same float.
        for (int digits = 6; digits <= 9; ++digits) {
          std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
          if (std::strtof(buf, nullptr) == f) break;
        }
        // 2.0 prints as "2", which would read back as an integer; the suffix keeps it a float.
        if (std::strpbrk(buf, ".eEn") == nullptr) std::strcat(buf, ".0");
      }
      *out += buf;
      break;
    }
    case QRDR_STRING: {
      const char* s = n->value.s != nullptr ? n->value.s : "";
      if (BareWord(s)) {
        *out += s;
        break;
      }
      *out += '"';
      // Escapes just the four characters that ParseQuoted knows escapes for.
      for (const char* p = s; *p != '\0'; ++p) {
        if (*p == '"' || *p == '\\') {
          *out += '\\';
          *out += *p;
        } else if (*p == '\n') {
          *out += "\\n";
        } else if (*p == '\t') {
          *out += "\\t";
        } else {
          *out += *p;
        }
      }
      *out += '"';
      break;
    }
    case QRDR_LIST: {
      const int32 count = qRdrListCount(n);
      bool flat = true;
      // A list without inner lists goes on one line; one inner list is enough to break it up.
      for (int32 i = 1; i < count; ++i) flat = flat && n->value.list[i].type != QRDR_LIST;
      if (flat) {
        *out += "{";
        for (int32 i = 1; i < count; ++i) {
          *out += " ";
          ToText(&n->value.list[i], indent, out);
        }
        *out += count > 1 ? " }" : "}";
        break;
      }
      *out += "{\n";
      for (int32 i = 1; i < count; ++i) {
        out->append(static_cast<size_t>(indent + 2), ' ');
        ToText(&n->value.list[i], indent + 2, out);
        // A string and the value after it read as a key and its value: keep them on one line.
        if (n->value.list[i].type == QRDR_STRING && i + 1 < count) {
          *out += " ";
          // The increment consumes the value as well, so the loop goes on after the pair.
          ToText(&n->value.list[++i], indent + 2, out);
        }
        *out += "\n";
      }
      out->append(static_cast<size_t>(indent), ' ');
      *out += "}";
      break;
    }
    default:
      *out += "# node of unknown type " + std::to_string(n->type) + "\n";
      break;
  }
}

}  // namespace

qRdrNode* QrdParseText(const std::string& text, const std::string& fileName, std::string* error) {
  // Takes the message when the caller passes no error string, so ParseTop can always write through
  // its pointer.
  std::string ignored;
  return Parser(text, fileName).ParseTop(error != nullptr ? error : &ignored);
}

std::string QrdEncode(const qRdrNode* node) {
  std::string out;
  // A null node gives an empty result, whereas QrdToText still returns a newline.
  if (node != nullptr) Encode(node, &out);
  return out;
}

std::string QrdToText(const qRdrNode* node) {
  std::string out;
  if (node != nullptr) ToText(node, 0, &out);
  out += "\n";
  return out;
}
