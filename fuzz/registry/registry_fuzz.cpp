// The settings registry's root files from untrusted bytes, read as the program reads them at
// every start: the settings store loads a table of declared settings of every type and scope
// from both roots, saves them and loads them again, which must give the same values; then the
// registry's own reader is asked for the keys and values the files name. Input, in parts
// (kfuzz::SplitParts): the current user's root file, the machine's root file. Each input gets
// the files afresh in the scratch folder and a zeroed table.
// Seeds: root files the settings store writes (fuzz_registry --write-seeds) and a hand-made one.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
#include "platform/registry/registry.h"
#include "settings/qcfg.h"

namespace {

struct Declared {
  const char* name;
  int type;
  int size;
  int scope;
};

// One of each kind the store keeps, in both roots, and one that is never stored.
constexpr Declared kTable[] = {
    {"VMode", QCFG_INT, 4, QCFG_SCOPE_USER},         {"Gamma", QCFG_FLOAT, 4, QCFG_SCOPE_USER},
    {"Pair", QCFG_BINARY8, 8, QCFG_SCOPE_MACHINE},  {"CmdMap", QCFG_BLOCK, 48, QCFG_SCOPE_USER},
    {"Detail", QCFG_TYPE_MAX, 5, QCFG_SCOPE_MACHINE}, {"Joystick", QCFG_INT, 4, QCFG_SCOPE_MACHINE},
    {"Session", QCFG_INT, 4, QCFG_SCOPE_SESSION},
};

std::vector<qCfgValue*>& Table() {
  static std::vector<qCfgValue*> table = [] {
    std::vector<qCfgValue*> values;
    qCfgInit("Maker", "Game", "1.0");
    for (const Declared& d : kTable) values.push_back(qCfgDeclare(d.name, d.type, d.size, d.scope));
    plat::RegSetFolder(kfuzz::ScratchPath("settings"));
    return values;
  }();
  return table;
}

uint8_t* Bytes(qCfgValue* v) {
  return v->type >= QCFG_BLOCK ? static_cast<uint8_t*>(v->value.block) : v->value.bytes;
}

std::string Snapshot() {
  std::string all;
  for (qCfgValue* v : Table()) all.append(reinterpret_cast<const char*>(Bytes(v)), static_cast<size_t>(v->size));
  return all;
}

void Zero() {
  for (qCfgValue* v : Table()) std::memset(Bytes(v), 0, static_cast<size_t>(v->size));
}

// Asks the registry's reader for every key the file names and every value name in it.
void QueryNamed(plat::RegRoot root, std::string_view file) {
  std::vector<std::string> keys, names;
  for (size_t start = 0; start < file.size();) {
    size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > 1 && line[0] == '[') keys.emplace_back(line.substr(1, line.rfind(']') - 1));
    if (line.size() > 1 && line[0] == '=') names.emplace_back(line.substr(1, line.find('\t') - 1));
  }
  for (const std::string& path : keys) {
    plat::RegKey* key = plat::RegOpenKey(root, path);
    if (key == nullptr) continue;
    for (const std::string& name : names) {
      uint32_t type = 0, size = 0;
      if (plat::RegQueryValue(key, name, &type, nullptr, &size) != plat::RegResult::kOk) continue;
      KFUZZ_CHECK(type == plat::kRegDword || type == plat::kRegBinary);
      std::vector<uint8_t> bytes(size + 1);
      uint32_t small = size > 0 ? size - 1 : 0;
      if (size > 0) KFUZZ_CHECK(plat::RegQueryValue(key, name, nullptr, bytes.data(), &small) == plat::RegResult::kMoreData);
      KFUZZ_CHECK(small == size);
      KFUZZ_CHECK(plat::RegQueryValue(key, name, nullptr, bytes.data(), &size) == plat::RegResult::kOk);
    }
    plat::RegCloseKey(key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = kfuzz::SplitParts(data, size, 2);
  Table();
  if (kfuzz::WriteFile("settings/registry-user.txt", parts[0]).empty() ||
      kfuzz::WriteFile("settings/registry-machine.txt", parts.size() > 1 ? parts[1] : "").empty()) {
    return 0;
  }
  Zero();
  qCfgLoadAll();
  const std::string loaded = Snapshot();
  // What was loaded saves, and loads back as it was.
  KFUZZ_CHECK(qCfgSaveAll() == 1);
  Zero();
  KFUZZ_CHECK(qCfgLoadAll() == 1);
  KFUZZ_CHECK(Snapshot() == loaded);
  QueryNamed(plat::RegRoot::kCurrentUser, parts[0]);
  if (parts.size() > 1) QueryNamed(plat::RegRoot::kLocalMachine, parts[1]);
  return 0;
}

// The store's own files for set values, and a hand-made file with one of each kind of line.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  Table();
  const std::string settings = kfuzz::ScratchPath("seed-settings");
  plat::RegSetFolder(settings);
  for (qCfgValue* v : Table()) {
    for (int i = 0; i < v->size; ++i) Bytes(v)[i] = static_cast<uint8_t>(0x11 * (i + 1));
  }
  std::string user, machine;
  if (qCfgSaveAll() != 1 || !plat::ReadWholeFile(settings + "/registry-user.txt", &user) ||
      !plat::ReadWholeFile(settings + "/registry-machine.txt", &machine)) {
    return 1;
  }
  const std::string odd =
      "# hand-made\r\n[SOFTWARE\\Maker\\Game\\1.0]\r\n=VMode\tdword\t4\t07000000\r\n"
      "=Gamma\tbinary\t3\t000080\n=CmdMap\tbinary\t48\t" + std::string(96, 'f') +
      "\n=tab\\tand\\\\slash\\n\tbinary\t0\t\n=Joystick\tdword\t2\t0100\n[unclosed\n=Pair\tbinary\t8\t0102030405060708\n"
      "[]\n=\tdword\t4\t01000000\n=huge\tbinary\t9223372036854775811\t414243\n";
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {{"store", kfuzz::JoinParts({user, machine})}, {"odd", kfuzz::JoinParts({odd, machine})}};
  for (const auto& s : seeds) {
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, s.bytes.data(), s.bytes.size())) return 1;
  }
  return 0;
}
