// plat net: result names, the service factory, the address prompt and the TCP/IP address record.
#include "platform/net/net.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/net/net_enet.h"

namespace plat {

namespace {

// Turns result codes into names, gives the type word of a system message, packs and unpacks the
// address record, and holds two process-wide hooks, the service factory and the address prompt.
// The name table and the NetResult enum grow from one macro list, so a code's distance from the
// base is its index here. Both hooks sit behind g_mutex and are copied out before they are called.
// With no hook set, NetCreateService makes the ENet service and NetAskAddress reads the
// environment.
constexpr const char* kResultNames[] = {
#define KORVEL_NET_NAME(name) #name,
    KORVEL_NET_RESULTS(KORVEL_NET_NAME)
#undef KORVEL_NET_NAME
};
constexpr int32_t kResultCount = static_cast<int32_t>(sizeof(kResultNames) / sizeof(kResultNames[0]));

// The TCP/IP record's data: a tag, then the address text with its terminator.
constexpr char kTcpAddressTag[] = "KVTCP:";

std::mutex g_mutex;
NetServiceFactory g_factory;
NetAddressPrompt g_prompt;

}  // namespace

// 16 bytes that only have to be the same in every copy of the program.
const NetGuid kNetProviderTcpIp = {{0x6b, 0x76, 0x6c, 0x2d, 0x74, 0x63, 0x70, 0x69, 0x70, 0x2d, 0x65, 0x6e, 0x65,
                                    0x74, 0x2d, 0x31}};

const char* NetResultName(int32_t code) {
  // kNetResultBase + 1 is index 0, so the base itself gives -1 and null, as does kNetOk. The
  // 64-bit subtraction keeps a very negative code from overflowing int32_t.
  const int64_t index = int64_t(code) - int64_t(kNetResultBase) - 1;
  if (index < 0 || index >= kResultCount) return nullptr;
  return kResultNames[index];
}

uint32_t NetSystemType(const NetSystemMessage& message) {
  struct Typer {
    uint32_t operator()(const NetSysMsgCreatePlayer&) const { return kNetSysCreatePlayer; }
    uint32_t operator()(const NetSysMsgDestroyPlayer&) const { return kNetSysDestroyPlayer; }
    uint32_t operator()(const NetSysMsgSessionLost&) const { return kNetSysSessionLost; }
    uint32_t operator()(const NetSysMsgHost&) const { return kNetSysHost; }
    uint32_t operator()(const NetSysMsgPlayerData&) const { return kNetSysSetPlayerData; }
    uint32_t operator()(const NetSysMsgPlayerName&) const { return kNetSysSetPlayerName; }
    uint32_t operator()(const NetSysMsgSessionDesc&) const { return kNetSysSetSessionDesc; }
    uint32_t operator()(const NetSysMsgSendComplete&) const { return kNetSysSendComplete; }
    uint32_t operator()(const NetSysMsgOther& m) const { return m.type; }
    uint32_t operator()(const NetSysMsgRefusal&) const { return 0; }
  };
  return std::visit(Typer{}, message);
}

std::vector<uint8_t> NetTcpAddressData(const std::string& address) {
  const std::string text = std::string(kTcpAddressTag) + address;
  std::vector<uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  return data;
}

bool NetTcpAddressFromData(const std::vector<uint8_t>& data, std::string* address) {
  // sizeof counts the literal's terminator: 7 - 1 = 6 tag bytes. The data for "box:9" is 6 + 5 + 1
  // = 12 bytes, and 12 - 6 - 1 gives back the 5.
  const size_t tag = sizeof(kTcpAddressTag) - 1;
  if (data.size() < tag + 1 || std::memcmp(data.data(), kTcpAddressTag, tag) != 0 || data.back() != 0) return false;
  address->assign(reinterpret_cast<const char*>(data.data()) + tag, data.size() - tag - 1);
  // *address is already written here, so callers may use it only when the result is true.
  return address->find('\0') == std::string::npos;
}

void NetSetServiceFactory(NetServiceFactory factory) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_factory = std::move(factory);
}

int32_t NetCreateService(std::unique_ptr<NetService>* out) {
  out->reset();
  NetServiceFactory factory;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Copied so that the factory runs without g_mutex; one that called NetSetServiceFactory itself
    // would otherwise deadlock.
    factory = g_factory;
  }
  return factory ? factory(out) : NetCreateEnetService(out);
}

void NetSetAddressPrompt(NetAddressPrompt prompt) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_prompt = std::move(prompt);
}

bool NetAskAddress(std::string* address) {
  NetAddressPrompt prompt;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    prompt = g_prompt;
  }
  if (prompt) return prompt(address);
  const char* env = std::getenv("KORVEL_NET_ADDRESS");
  address->assign(env != nullptr ? env : "");
  return true;
}

}  // namespace plat
