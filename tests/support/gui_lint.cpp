/*
 * Walks a parsed tree of alternating keys and values and compares what stands at each level with
 * what qRdrFindKey returns there. Root takes the sections in turn, gathers a section's button and
 * primitive names into names_, then hands it to Entry, which classifies the values and recurses
 * through Nested, Named and Value. Problems are appended to out in walking order, and one pass can
 * report several. IsScreenDefinition is a separate, shallow test that shares only the key tables.
 */
#include "tests/support/gui_lint.h"

#include <algorithm>
#include <map>
#include <set>

namespace ktest {

namespace {

enum class Kind { kValue, kSection, kDefinition, kState, kFlash, kCursor, kItem, kNamed, kDefinitions, kItems };

// Holds SHARED_IMAGE_PATH plus the keys in LookedUp's tables. A key added there must be added here
// as well, or a string value equal to it goes unreported; Entry also asks this set before it asks
// ValueKind.
const std::set<std::string>& KeyWords() {
  static const std::set<std::string> words = {
      "SHARED_IMAGE_PATH", "IMAGE_PATH", "FONTS",       "BACKGROUND_IMAGES", "BACKGROUND_VIDEOS", "BACKGROUND_TEXT",
      "CURSOR",            "BITMAP",     "CENTER",      "CAPTURE",           "BACKGROUND_SOUNDS", "BUTTONS",
      "PRIMITIVES",        "POSITION",   "LABEL",       "ROLLOVER",          "ACTIVATE",          "DISABLE",
      "SOUND",             "FLASH",      "RATE",        "COLOR",             "CHECKED",           "DISABLE_SEL",
      "DISABLE_UNSEL",     "TEXT",       "FONT",        "TEXTOFFSET",        "CYCLE",             "FILLBITMAP",
      "RADIO",             "MOUSERECT",  "SELECTED_FONT", "LIST_FONT",       "SPACING",           "LIST_OFFSET",
      "LISTSIZE",          "WORDWRAP",   "ENDP_REL",    "ENDP_ABS",          "RECT",              "SCROLL_RATE",
      "SCROLLING_TEXT"};
  return words;
}

// The keys the loaders look up at each kind of entry.
const std::vector<std::string>& LookedUp(Kind kind) {
  static const std::map<Kind, std::vector<std::string>> keys = {
      {Kind::kSection,
       {"IMAGE_PATH", "FONTS", "BACKGROUND_IMAGES", "BACKGROUND_VIDEOS", "BACKGROUND_TEXT", "CURSOR",
        "BACKGROUND_SOUNDS", "BUTTONS", "PRIMITIVES"}},
      {Kind::kDefinition,
       {"POSITION", "BITMAP", "LABEL", "FLASH", "ROLLOVER", "ACTIVATE", "DISABLE", "CHECKED", "DISABLE_SEL",
        "DISABLE_UNSEL", "FONT", "TEXTOFFSET", "CYCLE", "FILLBITMAP", "RADIO", "MOUSERECT", "SELECTED_FONT",
        "LIST_FONT", "SPACING", "LIST_OFFSET", "LISTSIZE", "WORDWRAP", "COLOR", "ENDP_REL", "ENDP_ABS", "RECT",
        "SCROLL_RATE", "SCROLLING_TEXT"}},
      {Kind::kState, {"BITMAP", "SOUND", "LABEL", "FLASH", "TEXT"}},
      {Kind::kFlash, {"RATE", "COLOR"}},
      {Kind::kCursor, {"BITMAP", "CENTER", "CAPTURE"}},
      {Kind::kItem, {"TEXT", "BITMAP"}},
  };
  static const std::vector<std::string> none;
  const auto found = keys.find(kind);
  return found != keys.end() ? found->second : none;
}

Kind ValueKind(const std::string& key) {
  if (key == "BUTTONS" || key == "PRIMITIVES") return Kind::kNamed;
  if (key == "ROLLOVER" || key == "ACTIVATE" || key == "DISABLE" || key == "CHECKED" || key == "DISABLE_SEL" ||
      key == "DISABLE_UNSEL") {
    return Kind::kState;
  }
  if (key == "FLASH") return Kind::kFlash;
  if (key == "CURSOR") return Kind::kCursor;
  if (key == "CYCLE") return Kind::kItems;
  if (key == "RADIO") return Kind::kDefinitions;
  return Kind::kValue;
}

// Element 0 of value.list is not data, yet qRdrListCount includes it: with a count of 5 the
// children are 0 to 3, stored at 1 to 4, and Child(list, 4) is null.
qRdrNode* Child(qRdrNode* list, int32 i) {
  const int32 n = qRdrListCount(list);
  return i >= 0 && i + 1 < n ? &list->value.list[i + 1] : nullptr;
}
int32 Children(const qRdrNode* list) {
  const int32 n = qRdrListCount(list);
  return n > 1 ? n - 1 : 0;
}
bool IsString(const qRdrNode* n) { return n != nullptr && n->type == QRDR_STRING; }

class Linter {
 public:
  std::vector<std::string> out;

  void Root(qRdrNode* root) {
    if (root == nullptr || root->type != QRDR_LIST) return;
    for (int32 i = 0; i + 1 < Children(root); i += 2) {
      qRdrNode* key = Child(root, i);
      qRdrNode* value = Child(root, i + 1);
      if (!IsString(key)) continue;
      const std::string name = key->value.s;
      if (name == "SHARED_IMAGE_PATH" || value->type != QRDR_LIST) continue;
      if (qRdrFindKey(root, name.c_str()) != value) Report(name, "the section's look-up finds another value first");
      // The names must be complete before Entry runs, because a label may stand ahead of the
      // button whose name it repeats. Clearing keeps one section's names from being held against
      // the next.
      names_.clear();
      CollectNames(value);
      Entry(value, Kind::kSection, name);
    }
  }

 private:
  std::set<std::string> names_;  // button and primitive names of the section being read

  void Report(const std::string& path, const std::string& problem) { out.push_back(path + ": " + problem); }

  void CollectNames(qRdrNode* section) {
    for (const char* list : {"BUTTONS", "PRIMITIVES"}) {
      qRdrNode* named = qRdrFindKey(section, list);
      for (int32 i = 0; i + 1 < Children(named); i += 2) {
        if (IsString(Child(named, i))) names_.insert(Child(named, i)->value.s);
      }
    }
  }

  // Works in two passes: the first walks the pairs, checks their order and descends into the
  // values; the second repeats the look-ups for this kind and compares each result with the
  // entry's own values.
  void Entry(qRdrNode* entry, Kind kind, const std::string& path) {
    if (entry == nullptr || entry->type != QRDR_LIST) {
      Report(path, "expected an entry list");
      return;
    }
    bool nestedSeen = false;
    std::map<std::string, qRdrNode*> own;
    for (int32 i = 0; i < Children(entry); i += 2) {
      qRdrNode* key = Child(entry, i);
      qRdrNode* value = Child(entry, i + 1);
      if (!IsString(key)) {
        Report(path, "expected a key at element " + std::to_string(i + 1));
        if (key != nullptr && key->type == QRDR_LIST) Value(key, path);
        // Moves on by one element instead of two, since only this one is out of place: at i = 2
        // the loop's i += 2 then gives 3.
        --i;  // resynchronise on the next element
        continue;
      }
      const std::string name = key->value.s;
      if (value == nullptr) {
        Report(path + "/" + name, "the key has no value");
        break;
      }
      // emplace keeps the first value of a repeated key, the one a search from the front reaches,
      // so an own duplicate is not taken for a nested entry's value.
      own.emplace(name, value);
      const Kind vk = KeyWords().count(name) ? ValueKind(name) : Kind::kValue;
      // With BITMAP, ROLLOVER, LABEL the flag is set at ROLLOVER and LABEL is reported; ROLLOVER
      // followed by ACTIVATE is not, as both are nested.
      if (vk == Kind::kValue && nestedSeen) Report(path + "/" + name, "an own key after a nested entry");
      if (vk != Kind::kValue) nestedSeen = true;
      Nested(value, vk, path + "/" + name);
    }
    // A radio group reads only its options; each option is a definition of its own.
    static const std::vector<std::string> radioGroup = {"RADIO"};
    const bool group = kind == Kind::kDefinition && own.count("RADIO") != 0;
    for (const std::string& key : group ? radioGroup : LookedUp(kind)) {
      qRdrNode* found = qRdrFindKey(entry, key.c_str());
      if (found == nullptr) continue;
      const auto mine = own.find(key);
      // Either the key is absent at this level, or a nested entry ahead of it holds the same key.
      // A key found nowhere was skipped above, since it may be left out.
      if (mine == own.end() || mine->second != found) Report(path + "/" + key, "the look-up finds a nested entry's value");
    }
  }

  void Nested(qRdrNode* value, Kind kind, const std::string& path) {
    switch (kind) {
      case Kind::kValue:
        Value(value, path);
        return;
      case Kind::kNamed:
        Named(value, path);
        return;
      case Kind::kDefinitions:
      case Kind::kItems:
        for (int32 i = 0; i < Children(value); ++i) {
          Entry(Child(value, i), kind == Kind::kItems ? Kind::kItem : Kind::kDefinition,
                path + "[" + std::to_string(i) + "]");
        }
        return;
      default:
        Entry(value, kind, path);
        return;
    }
  }

  void Named(qRdrNode* named, const std::string& path) {
    if (named->type != QRDR_LIST) {
      Report(path, "expected a list of named entries");
      return;
    }
    for (int32 i = 0; i < Children(named); i += 2) {
      qRdrNode* key = Child(named, i);
      qRdrNode* value = Child(named, i + 1);
      if (!IsString(key) || value == nullptr) {
        Report(path, "expected a name and its entry at element " + std::to_string(i + 1));
        // Gives up on this list, as names and entries can no longer be told apart by position.
        return;
      }
      const std::string name = key->value.s;
      if (qRdrFindKey(named, name.c_str()) != value) Report(path + "/" + name, "the name's look-up finds another value first");
      Entry(value, Kind::kDefinition, path + "/" + name);
    }
  }

  // The path is passed down unchanged, so a string deep inside a list is reported under the key
  // that owns it; IsAlignWord relies on this for words within FONTS.
  void Value(qRdrNode* value, const std::string& path) {
    if (value->type == QRDR_STRING) {
      const std::string text = value->value.s;
      if (KeyWords().count(text) && !IsAlignWord(path, text)) Report(path, "the value \"" + text + "\" is a key word");
      if (names_.count(text)) Report(path, "the value \"" + text + "\" names a button or primitive");
      return;
    }
    for (int32 i = 0; i < Children(value); ++i) Value(Child(value, i), path);
  }

  // FONTS entries end in an alignment word, and CENTER is one.
  static bool IsAlignWord(const std::string& path, const std::string& text) {
    // The length test comes first because size() - 6 would wrap for a shorter path and make
    // compare throw. For MAIN/FONTS, 10 characters, the comparison starts at 4 and matches.
    return text == "CENTER" && path.size() >= 6 && path.compare(path.size() - 6, 6, "/FONTS") == 0;
  }
};

}  // namespace

std::vector<std::string> LintScreenTree(qRdrNode* root) {
  Linter lint;
  lint.Root(root);
  return lint.out;
}

bool IsScreenDefinition(qRdrNode* root) {
  if (root == nullptr || root->type != QRDR_LIST) return false;
  for (int32 i = 0; i + 1 < Children(root); i += 2) {
    qRdrNode* section = Child(root, i + 1);
    if (section->type != QRDR_LIST) continue;
    for (int32 j = 0; j < Children(section); j += 2) {
      qRdrNode* key = Child(section, j);
      // One known key in one section is enough. begin and end may come from separate calls because
      // LookedUp returns a reference to the same static vector.
      if (IsString(key) && !LookedUp(Kind::kSection).empty() &&
          std::count(LookedUp(Kind::kSection).begin(), LookedUp(Kind::kSection).end(), key->value.s)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace ktest
