// plat net, in-process back end: LoopbackHub, a deterministic network inside one process.
//
// Every service the hub's factory makes (the engine's) and every member a test makes with
// NewMember joins the same little world: sessions live in the hub, sends land in the other
// members' queues at once, the host is whoever the hub says. Faults are injected by the test:
// failures of any operation, lost messages, withheld deliveries, raw bytes of any length from any
// sender, capability flags, foreign sessions (more players than allowed), a vanished host (the
// lowest surviving player becomes host and alone gets the host message) and a lost session.
// Asynchronous sends may be held back, so that cancelling a stale one can be observed.
// It offers three connections: TCP/IP, IPX and modem (the last two exist only here).
// Single-threaded: the hub and its members are used from one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/net.h"

namespace plat {

class LoopbackHub {
 public:
  enum class Op { kCreate, kInitializeConnection, kEnumSessions, kOpen, kGetCaps, kCreatePlayer,
                  kGetPlayerCaps, kDestroyPlayer, kSetSessionDesc, kSend };

  LoopbackHub();
  ~LoopbackHub();
  LoopbackHub(const LoopbackHub&) = delete;
  LoopbackHub& operator=(const LoopbackHub&) = delete;

  // A factory for NetSetServiceFactory: each service it makes is a member of this hub. The hub
  // must outlive them.
  NetServiceFactory Factory();
  // A member driven by the test itself.
  std::unique_ptr<NetService> NewMember();
  // The member the factory made last (null when none is alive).
  const NetService* LastMade() const;

  // The next call of op (on any member) fails with code; count calls in a row.
  void FailNext(Op op, int32_t code, int count = 1);
  // The capability flags GetCaps reports (default: guaranteed and asynchronous).
  void SetCaps(uint32_t flags);
  // The next count game messages sent by anyone reach nobody.
  void DropNext(int count);
  // While on, deliveries to the member queue up unseen; off releases them in order.
  void Withhold(const NetService* member, bool on);
  // Bytes of any length, delivered to the member as a game message from `from`.
  void InjectRaw(const NetService* to, int32_t from, std::vector<uint8_t> bytes);
  // A system message for the member, as if the session had made it.
  void InjectSystem(const NetService* to, NetSystemMessage message);
  // A session of the application that nobody hosts here, listed by every enumeration.
  void Advertise(const NetSessionDesc& desc);
  // The next count enumerations with kNetEnumReturnStatus answer DPERR_CONNECTING.
  void AnswerConnecting(int count);
  // While on, asynchronous sends wait (no delivery, no completion) until ReleaseAsync.
  void HoldAsync(bool on);
  void ReleaseAsync();

  // The member's process vanishes: it leaves its session without destroying its player. Its
  // service answers DPERR_CONNECTIONLOST from then on.
  void Vanish(const NetService* member);
  // The member alone loses its session (it gets the session-lost message and leaves).
  void LoseSession(const NetService* member);

  // How many times the member's Receive was called.
  uint64_t ReceiveCalls(const NetService* member) const;
  // Every call of the members, in order ("Open 0x2", "Send 0x200 6", "CancelMessage 3", ...).
  const std::vector<std::string>& Calls() const;
  void ClearCalls();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace plat
