// The registry stand-in: each root is a text file of keys and typed values.
//
//   # comment
//   [SOFTWARE\Company\Product\1.0]
//   =VMode<TAB>dword<TAB>4<TAB>03000000
//   =Name<TAB>binary<TAB>3<TAB>616263
//
// Value names escape '\', tab, CR and LF with a backslash; the bytes are hex, in stored order.
#include "platform/registry/registry.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/userdirs/userdirs.h"

namespace plat {

namespace {

// Keeps typed settings in two text files, one for each root, and gives callers a private copy of
// one key at a time. Opening a key parses the whole root through LoadRoot and copies that key's
// values into a RegKey, so queries and changes touch memory alone. RegCloseKey loads the root
// again, puts the changed key in and has SaveRoot rewrite the file. Keys and values live in sorted
// maps, so the file's order does not depend on the order of the calls.
struct RegValue {
  uint32_t type = kRegBinary;
  std::string bytes;
};
using RegValues = std::map<std::string, RegValue, std::less<>>;
using RegKeys = std::map<std::string, RegValues, std::less<>>;

std::string g_folder;

std::string RootFile(RegRoot root) {
  return RegGetFolder() + (root == RegRoot::kCurrentUser ? "/registry-user.txt" : "/registry-machine.txt");
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Tabs separate the fields and line ends separate the records, so neither may appear raw in a
// name. A name of a, tab, b is written as a\tb with a literal backslash, and UnescapeName reverses
// it.
std::string EscapeName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool UnescapeName(std::string_view text, std::string* out) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      *out += text[i];
      continue;
    }
    // A backslash at the very end, like an unknown escape below, fails the whole name, and
    // LoadRoot then skips that line.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\':
        *out += '\\';
        break;
      case 't':
        *out += '\t';
        break;
      case 'n':
        *out += '\n';
        break;
      case 'r':
        *out += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

// Splits at tabs into exactly n fields.
bool SplitFields(std::string_view line, std::string_view* fields, int n) {
  // The fields are views into the caller's line and last no longer than its text. A tab left over
  // in the last field means too many fields and fails.
  for (int i = 0; i < n - 1; ++i) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    fields[i] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  fields[n - 1] = line;
  return line.find('\t') == std::string_view::npos;
}

bool ParseValueLine(std::string_view line, std::string* name, RegValue* value) {
  std::string_view f[4];
  if (!SplitFields(line, f, 4) || !UnescapeName(f[0], name)) return false;
  if (f[1] == "dword") {
    value->type = kRegDword;
  } else if (f[1] == "binary") {
    value->type = kRegBinary;
  } else {
    return false;
  }
  // strtoul needs a terminated string, which a view into the line is not.
  const std::string sizeText(f[2]);
  char* end = nullptr;
  const unsigned long size = std::strtoul(sizeText.c_str(), &end, 10);
  // Held against the hex digits before doubling: a huge size must not wrap round to match them.
  if (sizeText.empty() || *end != '\0' || size > f[3].size() / 2 || f[3].size() != size * 2) return false;
  value->bytes.resize(size);
  // Each byte is two digits, high half first: "61" gives 6 * 16 + 1 = 97, the letter a.
  for (unsigned long i = 0; i < size; ++i) {
    const int hi = HexDigit(f[3][2 * i]);
    const int lo = HexDigit(f[3][2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    value->bytes[i] = static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// A missing file is an empty root; an unreadable one fails.
bool LoadRoot(RegRoot root, RegKeys* keys) {
  keys->clear();
  const std::string path = RootFile(root);
  if (!Exists(path)) return true;
  std::string text;
  if (!ReadWholeFile(path, &text)) return false;
  // Null until a valid header is seen and again after a header without ']', so value lines there
  // are dropped. Adding to a std::map does not move its elements, so the pointer stays good.
  RegValues* current = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    std::string_view line(text.data() + pos, eol - pos);
    pos = eol + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // The last ']' ends the path, so a path may itself contain one: "[a]b]" names the key a]b. A
      // header that appears twice continues the same key.
      const size_t close = line.rfind(']');
      current = close == std::string_view::npos ? nullptr : &(*keys)[std::string(line.substr(1, close - 1))];
      continue;
    }
    std::string name;
    RegValue value;
    // When a name is repeated within a key, the later line wins.
    if (line[0] == '=' && current != nullptr && ParseValueLine(line.substr(1), &name, &value)) {
      (*current)[name] = value;
    }
  }
  return true;
}

// Writes the file from the maps alone, so comments and malformed lines that LoadRoot skipped are
// gone after a save.
bool SaveRoot(RegRoot root, const RegKeys& keys) {
  static const char kHex[] = "0123456789abcdef";
  std::string text = "# korvel settings registry\n";
  for (const auto& [path, values] : keys) {
    text += "[" + path + "]\n";
    for (const auto& [name, value] : values) {
      // Appended piece by piece: gcc 12 at -O3 warns falsely (-Wrestrict) on "literal" + string&&.
      text += '=';
      text += EscapeName(name);
      text += value.type == kRegDword ? "\tdword\t" : "\tbinary\t";
      text += std::to_string(value.bytes.size());
      text += '\t';
      for (const char c : value.bytes) {
        // Without the cast a byte above 127 could be a negative char and index before the table.
        // Byte 0x9c gives '9' and then 'c'.
        text += kHex[static_cast<uint8_t>(c) >> 4];
        text += kHex[static_cast<uint8_t>(c) & 15];
      }
      text += "\n";
    }
  }
  return MakeDirectories(RegGetFolder()) && WriteFileAtomic(RootFile(root), text.data(), text.size());
}

}  // namespace

struct RegKey {
  RegRoot root;
  std::string path;
  bool writable = false;
  bool dirty = false;
  RegValues values;
};

void RegSetFolder(std::string_view folder) { g_folder = std::string(folder); }

std::string RegGetFolder() { return g_folder.empty() ? UserConfigDir() : g_folder; }

RegKey* RegOpenKey(RegRoot root, std::string_view path) {
  RegKeys keys;
  if (!LoadRoot(root, &keys)) return nullptr;
  const auto it = keys.find(path);
  if (it == keys.end()) return nullptr;
  return new RegKey{root, std::string(path), false, false, it->second};
}

RegKey* RegCreateKey(RegRoot root, std::string_view path) {
  // A line break in the path would split the header line in the file.
  if (path.find('\n') != std::string_view::npos || path.find('\r') != std::string_view::npos) return nullptr;
  RegKeys keys;
  if (!LoadRoot(root, &keys)) return nullptr;
  const auto it = keys.find(path);
  // A new key is written at close even when no value is set, as creating a key does.
  const bool exists = it != keys.end();
  return new RegKey{root, std::string(path), true, !exists, exists ? it->second : RegValues()};
}

RegResult RegCloseKey(RegKey* key) {
  if (key == nullptr) return RegResult::kOk;
  RegResult result = RegResult::kOk;
  if (key->writable && key->dirty) {
    // Re-read the root so that keys written by others since this one was opened survive.
    RegKeys keys;
    // If the root cannot be read now, nothing is written, so its other keys are not replaced by an
    // almost empty file.
    if (!LoadRoot(key->root, &keys)) {
      result = RegResult::kFailed;
    } else {
      // Replaces the key's whole set of values; the other keys keep what was just loaded.
      keys[key->path] = key->values;
      if (!SaveRoot(key->root, keys)) result = RegResult::kFailed;
    }
  }
  // The key is freed even when the write failed, so the caller cannot retry with it.
  delete key;
  return result;
}

RegResult RegQueryValue(const RegKey* key, std::string_view name, uint32_t* type, void* data,
                        uint32_t* size) {
  if (key == nullptr) return RegResult::kNotFound;
  const auto it = key->values.find(name);
  if (it == key->values.end()) return RegResult::kNotFound;
  const uint32_t stored = static_cast<uint32_t>(it->second.bytes.size());
  if (type != nullptr) *type = it->second.type;
  if (data != nullptr) {
    if (size == nullptr) return RegResult::kFailed;
    // For a 4-byte value and *size of 2, *size becomes 4 and nothing is copied; *type is already
    // set by then.
    if (*size < stored) {
      *size = stored;
      return RegResult::kMoreData;
    }
    std::memcpy(data, it->second.bytes.data(), stored);
  }
  if (size != nullptr) *size = stored;
  return RegResult::kOk;
}

RegResult RegSetValue(RegKey* key, std::string_view name, uint32_t type, const void* data, uint32_t size) {
  if (key == nullptr || !key->writable || (data == nullptr && size > 0)) return RegResult::kFailed;
  // The checks come before the map lookup below, which would otherwise leave an empty value behind
  // for a refused call.
  if (type == kRegDword && size != 4) return RegResult::kFailed;
  RegValue& value = key->values[std::string(name)];
  // Any type other than kRegDword is stored as binary.
  value.type = type == kRegDword ? kRegDword : kRegBinary;
  value.bytes = size == 0 ? std::string() : std::string(static_cast<const char*>(data), size);
  key->dirty = true;
  return RegResult::kOk;
}

}  // namespace plat
