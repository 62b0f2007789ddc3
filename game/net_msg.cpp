// net_msg: the layouts of the game's messages 6..20, their encoders, the checked decoder and the
// sender rules (see net_msg.h).
#include "game/net_msg.h"

#include <cmath>
#include <cstring>

#include "game/net_log.h"
#include "platform/bytes/bytes.h"
#include "qError/qerror.h"
#include "qModel/vmod_matl.h"
#include "qNetwork/qnetwork.h"
#include "qWeapon/qweapon.h"

namespace {

// Turns game messages into bytes and back, and decides which received ones the handlers may act
// on. NetMsgSend encodes a little-endian body behind a qNetwork header and hands it to the
// network; on arrival a handler calls NetMsgAccept, which checks the type, decodes, and then tests
// who sent it. Each body has an encoder and a decoder that must agree on offsets and sizes, so a
// layout change needs both. Refusals meet in NetMsgRefuse for counting and logging, while
// NetMsgApply leads a local message through the same handler and checks.
NetMsgWeaponKnownFn g_weaponKnown = nullptr;
// Index 0 holds the total, which also takes in types outside 6..20; the other entries are indexed
// by type.
int32 g_refused[NETMSG_LAST_TYPE + 1] = {};

// ---- Field helpers ----

void StoreVec3(u8* p, const Vec3& v) {
  plat::StoreF32LE(p, v.x);
  plat::StoreF32LE(p + 4, v.y);
  plat::StoreF32LE(p + 8, v.z);
}

Vec3 LoadVec3(const u8* p) { return Vec3{plat::LoadF32LE(p), plat::LoadF32LE(p + 4), plat::LoadF32LE(p + 8)}; }

bool Finite(float f) { return std::isfinite(f); }
bool Finite(const Vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

bool WeaponKnown(int32 id) { return g_weaponKnown != nullptr ? g_weaponKnown(id) != 0 : qWepFindById(id) != nullptr; }

// A selection code: row 0..9 times 100 plus launcher 0..1.
bool SelectCodeValid(int32 code) { return code >= 0 && code / 100 < NETMSG_WEAPON_ROWS && code % 100 <= 1; }

bool PickupIdValid(int32 id) { return id >= 0 && id <= NETMSG_MAX_PICKUP_ID; }
bool PickupTypeValid(int32 type) { return type >= 0 && type < NETMSG_PICKUP_TYPES; }
bool RadiusValid(float r) { return r > 0.0f && r <= kNetMsgMaxRadius; }  // false for NaN too

// Asks qEffect for the length by type alone, so DecodeActivation compares with the size the effect
// module itself reports instead of a second table here.
int32 ActivationSize(int32 type) {
  qEffActivationRecord r{};
  r.type = type;
  return qEffActivationRecordSize(&r);
}

bool SessionLists(int32 id) {
  char name[2];
  // The name itself is thrown away; a result of 1 is what counts as listed, and id 0 is turned
  // down without a lookup.
  return id != 0 && qNetGetPlayerName(id, name, sizeof name) == 1;
}

// ---- Encoders: each writes the body after the header and returns the message's size ----

int32 EncodeState(const NetStateMsg& s, u8* out) {
  if (s.lockCount < 0 || s.lockCount > NETMSG_MAX_LOCKS) return 0;
  // Mode, slot and the fired bits share one word. The masks cut off whatever would spill into a
  // neighbouring field, so an oversized slot is truncated here, not refused.
  uint32 flags = (static_cast<uint32>(s.mode) & NETSTATE_MODE_MASK) |
                 ((static_cast<uint32>(s.slot) << NETSTATE_SLOT_SHIFT) & NETSTATE_SLOT_MASK);
  if (s.primaryFired) flags |= NETSTATE_PRIMARY_FIRED;
  if (s.secondaryFired) flags |= NETSTATE_SECONDARY_FIRED;
  if (s.lockCount > 0) flags |= NETSTATE_LOCKS;
  plat::StoreS16LE(out + 8, s.primaryCode);
  plat::StoreS16LE(out + 10, s.secondaryCode);
  plat::StoreU32LE(out + 12, flags);
  StoreVec3(out + 16, s.gunDirection);
  StoreVec3(out + 28, s.aimPoint);
  StoreVec3(out + 40, s.position);
  StoreVec3(out + 52, s.angles);
  plat::StoreF32LE(out + 64, s.health);
  // Without locks the message stops after the health at byte 64. With them a count follows at 68
  // and 12 bytes for each lock from 72, so 2 locks make 96 bytes.
  if (s.lockCount == 0) return NETMSG_STATE_SIZE;
  plat::StoreS32LE(out + 68, s.lockCount);
  for (int32 i = 0; i < s.lockCount; ++i) StoreVec3(out + 72 + 12 * i, s.locks[i]);
  return 72 + 12 * s.lockCount;
}

int32 EncodeScores(const NetScoresMsg& s, u8* out) {
  if (s.count < 0 || s.count > NETMSG_MAX_SCORES) return 0;
  plat::StoreS32LE(out + 8, s.count);
  for (int32 i = 0; i < s.count; ++i) {
    const NetScoreEntry& e = s.entries[i];
    plat::StoreS32LE(out + 12 + 8 * i, e.id);
    // Kills take the low 9 bits and laps the 7 above: 3 laps and 5 kills give 3 * 512 + 5 = 1541.
    // NetSendScores clamps both first, because larger laps would lose their high bits in the
    // 16-bit word.
    plat::StoreU16LE(out + 16 + 8 * i, static_cast<uint16>((static_cast<uint32>(e.laps) << 9) | (e.kills & 0x1FF)));
  }
  return 12 + 8 * s.count;
}

int32 EncodePickup(const NetPickupMsg& p, u8* out) {
  if (p.kind != NETPICKUP_CREATED && p.kind != NETPICKUP_REMOVED && p.kind != NETPICKUP_TAKEN) return 0;
  plat::StoreS16LE(out + 8, p.kind);
  plat::StoreS32LE(out + 12, p.id);
  if (p.kind != NETPICKUP_CREATED) return 16;
  plat::StoreS32LE(out + 16, p.typeIndex);
  plat::StoreS32LE(out + 20, p.amount);
  StoreVec3(out + 24, p.position);
  StoreVec3(out + 36, p.orientation);
  plat::StoreF32LE(out + 48, p.respawnDelay);
  return 52;
}

int32 EncodeBody(const NetMsg& m, u8* out) {
  switch (m.type) {
    case NETMSG_STATE:
      return EncodeState(m.state, out);
    case NETMSG_FIRE:
      plat::StoreS16LE(out + 8, m.fire.weaponId);
      plat::StoreS32LE(out + 12, m.fire.target);
      StoreVec3(out + 16, m.fire.aimPoint);
      return 28;
    case NETMSG_KILL:
      plat::StoreS16LE(out + 8, m.kill.weaponId);
      plat::StoreS32LE(out + 12, m.kill.killer);
      return 16;
    case NETMSG_SCORES:
      return EncodeScores(m.scores, out);
    case NETMSG_HIT:
      plat::StoreS16LE(out + 8, m.hit.weaponId);
      StoreVec3(out + 12, m.hit.position);
      plat::StoreS32LE(out + 24, m.hit.shooter);
      return 28;
    case NETMSG_CHAT:
      if (m.chat.length < 0 || m.chat.length > NETMSG_MAX_CHAT) return 0;
      plat::StoreS16LE(out + 8, static_cast<int16>(m.chat.length));
      std::memcpy(out + 10, m.chat.text, static_cast<size_t>(m.chat.length));
      // The text starts at byte 10 and two zero bytes follow it: 5 characters fill bytes 10 to 14
      // and make 17 bytes in all. DecodeChat insists on this exact sum.
      return m.chat.length + 12;
    case NETMSG_HOST_CLOCK:
      plat::StoreF32LE(out + 8, m.clock.clock);
      // The host clock keeps its flags at byte 18 while match state has them at 12; bytes 12 to 17
      // stay zero from NetMsgEncode's clearing.
      plat::StoreS16LE(out + 18, m.clock.flags);
      return 20;
    case NETMSG_MATCH_STATE:
      plat::StoreF32LE(out + 8, m.clock.clock);
      plat::StoreS16LE(out + 12, m.clock.flags);
      return 16;
    case NETMSG_LAPS:
      plat::StoreS16LE(out + 8, m.laps.laps);
      plat::StoreF32LE(out + 12, m.laps.raceTime);
      return 16;
    case NETMSG_CRATER:
    case NETMSG_QUICKSAND:
      if (m.type == NETMSG_CRATER) {
        plat::StoreS32LE(out + 8, m.crater.flags);
        plat::StoreS32LE(out + 12, m.crater.material);
      } else {
        plat::StoreS16LE(out + 8, static_cast<int16>(m.crater.flags));
      }
      StoreVec3(out + 16, m.crater.position);
      plat::StoreF32LE(out + 28, m.crater.radius);
      return 32;
    case NETMSG_PICKUP:
      return EncodePickup(m.pickup, out);
    case NETMSG_AIRDROP:
      StoreVec3(out + 8, m.airdrop.position);
      plat::StoreS16LE(out + 20, m.airdrop.typeIndex);
      plat::StoreS32LE(out + 24, m.airdrop.id);
      return 28;
    case NETMSG_ACTIVATION: {
      const int32 n = qEffEncodeActivationRecord(&m.activation, out + 8);
      // A failed record must yield 0 rather than 8, or NetMsgEncode would pass a bare header as a
      // message.
      return n > 0 ? 8 + n : 0;
    }
    case NETMSG_GAME_START:
      plat::StoreS16LE(out + 8, m.start.world);
      plat::StoreS16LE(out + 10, m.start.killLimit);
      plat::StoreS32LE(out + 12, m.start.timeLimit);
      plat::StoreS32LE(out + 16, m.start.options);
      return 20;
    default:
      return 0;
  }
}

// ---- Decoders: each checks the size and values of its body and fills *m; null or the reason ----

const char* SizeIs(int32 size, int32 expected) { return size == expected ? nullptr : "size does not match its type"; }

const char* DecodeState(const u8* b, int32 size, NetMsg* m) {
  if (size < NETMSG_STATE_SIZE) return "size does not match its type";
  NetStateMsg& s = m->state;
  const uint32 flags = plat::LoadU32LE(b + 12);
  s.lockCount = 0;
  // The lock flag decides which lengths are legal, so it is read before the size is settled; the
  // count is bounded before it is multiplied and before it drives the loop over the locks.
  if ((flags & NETSTATE_LOCKS) == 0) {
    if (size != NETMSG_STATE_SIZE) return "size does not match a state without lock entries";
  } else {
    if (size < 72) return "lock entries announced but no count";
    s.lockCount = plat::LoadS32LE(b + 68);
    if (s.lockCount < 1 || s.lockCount > NETMSG_MAX_LOCKS) return "lock count outside 1..10";
    if (size != 72 + 12 * s.lockCount) return "size does not match the lock count";
  }
  s.primaryCode = plat::LoadS16LE(b + 8);
  s.secondaryCode = plat::LoadS16LE(b + 10);
  s.mode = static_cast<int32>(flags & NETSTATE_MODE_MASK);
  s.slot = static_cast<int32>((flags & NETSTATE_SLOT_MASK) >> NETSTATE_SLOT_SHIFT);
  s.primaryFired = (flags & NETSTATE_PRIMARY_FIRED) ? 1 : 0;
  s.secondaryFired = (flags & NETSTATE_SECONDARY_FIRED) ? 1 : 0;
  s.gunDirection = LoadVec3(b + 16);
  s.aimPoint = LoadVec3(b + 28);
  s.position = LoadVec3(b + 40);
  s.angles = LoadVec3(b + 52);
  s.health = plat::LoadF32LE(b + 64);
  bool finite = Finite(s.gunDirection) && Finite(s.aimPoint) && Finite(s.position) && Finite(s.angles) &&
                Finite(s.health);
  for (int32 i = 0; i < s.lockCount; ++i) {
    s.locks[i] = LoadVec3(b + 72 + 12 * i);
    finite = finite && Finite(s.locks[i]);
  }
  // Masking left mode and slot non-negative, so only the upper bounds need a test.
  if (s.mode >= NETMSG_MODES) return "mode outside 0..5";
  if (s.slot > NETMSG_MAX_SLOT) return "slot outside 0..8";
  if (!SelectCodeValid(s.primaryCode) || !SelectCodeValid(s.secondaryCode)) return "weapon code outside the rows";
  if (!finite) return "a value is not a finite number";
  return nullptr;
}

const char* DecodeScores(const u8* b, int32 size, NetMsg* m) {
  if (size < 12) return "size does not match its type";
  NetScoresMsg& s = m->scores;
  s.count = plat::LoadS32LE(b + 8);
  if (s.count < 0 || s.count > NETMSG_MAX_SCORES) return "entry count outside 0..8";
  if (size != 12 + 8 * s.count) return "size does not match the entry count";
  for (int32 i = 0; i < s.count; ++i) {
    NetScoreEntry& e = s.entries[i];
    e.id = plat::LoadS32LE(b + 12 + 8 * i);
    const uint16 word = plat::LoadU16LE(b + 16 + 8 * i);
    // Undoes the packing of EncodeScores: 1541 & 0x1FF = 5 kills and 1541 >> 9 = 3 laps. The bits
    // cannot hold more than 511 and 127, so no range check follows; NetOnScores later skips ids it
    // has no record for.
    e.kills = word & 0x1FF;
    e.laps = word >> 9;
  }
  return nullptr;
}

const char* DecodeChat(const u8* b, int32 size, NetMsg* m) {
  if (size < 12) return "size does not match its type";
  const int32 length = plat::LoadS16LE(b + 8);
  if (length < 0) return "negative text length";
  if (size != length + 12) return "size does not match the text length";
  m->chat.length = length;
  std::memcpy(m->chat.text, b + 10, static_cast<size_t>(length));
  return nullptr;
}

const char* DecodeCrater(const u8* b, int32 size, NetMsg* m) {
  if (const char* why = SizeIs(size, 32)) return why;
  NetCraterMsg& c = m->crater;
  // NetMsgDecode has set m->type before this runs. Material -1 passes without a table lookup, and
  // quicksand, which carries no material, is given that value.
  if (m->type == NETMSG_CRATER) {
    c.flags = plat::LoadS32LE(b + 8);
    c.material = plat::LoadS32LE(b + 12);
    if (c.material != -1 && vModIndexToMaterial(c.material) == nullptr) return "material not in the table";
  } else {
    c.flags = plat::LoadS16LE(b + 8);
    c.material = -1;
  }
  c.position = LoadVec3(b + 16);
  c.radius = plat::LoadF32LE(b + 28);
  if (!Finite(c.position)) return "a value is not a finite number";
  if (!RadiusValid(c.radius)) return "radius outside (0, 1000]";
  return nullptr;
}

const char* DecodePickup(const u8* b, int32 size, NetMsg* m) {
  if (size < 16) return "size does not match its type";
  NetPickupMsg& p = m->pickup;
  // Puts the fields that a removed or taken pickup does not carry at their defaults.
  p = NetPickupMsg{};
  p.kind = plat::LoadS16LE(b + 8);
  p.id = plat::LoadS32LE(b + 12);
  if (p.kind == NETPICKUP_CREATED) {
    if (size != 52) return "size does not match a created pickup";
    p.typeIndex = plat::LoadS32LE(b + 16);
    p.amount = plat::LoadS32LE(b + 20);
    p.position = LoadVec3(b + 24);
    p.orientation = LoadVec3(b + 36);
    p.respawnDelay = plat::LoadF32LE(b + 48);
    if (!PickupTypeValid(p.typeIndex)) return "pickup type outside 0..39";
    if (!Finite(p.position) || !Finite(p.orientation) || !Finite(p.respawnDelay)) {
      return "a value is not a finite number";
    }
  } else if (p.kind == NETPICKUP_REMOVED || p.kind == NETPICKUP_TAKEN) {
    if (size != 16) return "size does not match a removed or taken pickup";
  } else {
    return "pickup kind not 1, 2 or 8";
  }
  if (!PickupIdValid(p.id)) return "pickup id outside 0..0x7FFFFFFE";
  return nullptr;
}

const char* DecodeActivation(const u8* b, int32 size, NetMsg* m) {
  if (size < 16) return "size does not match its type";
  const int32 type = plat::LoadS32LE(b + 8);
  if (type < 1 || type > 4) return "activation type outside 1..4";
  // The type range comes first because the expected size depends on it, and the exact length is
  // settled before the name byte and the record are read.
  if (size != 8 + ActivationSize(type)) return "size does not match the activation type";
  if (b[16] == 0) return "empty animation name";
  const char* why = nullptr;
  if (qEffDecodeActivationRecord(b + 8, size - 8, &m->activation, &why) != 0) return why;
  return nullptr;
}

const char* DecodeBody(const u8* b, int32 size, NetMsg* m) {
  switch (m->type) {
    case NETMSG_STATE:
      return DecodeState(b, size, m);
    case NETMSG_FIRE:
      if (const char* why = SizeIs(size, 28)) return why;
      m->fire.weaponId = plat::LoadS16LE(b + 8);
      m->fire.target = plat::LoadS32LE(b + 12);
      m->fire.aimPoint = LoadVec3(b + 16);
      if (!WeaponKnown(m->fire.weaponId)) return "weapon id not in the weapon table";
      return Finite(m->fire.aimPoint) ? nullptr : "a value is not a finite number";
    case NETMSG_KILL:
      if (const char* why = SizeIs(size, 16)) return why;
      m->kill.weaponId = plat::LoadS16LE(b + 8);
      m->kill.killer = plat::LoadS32LE(b + 12);
      // A kill may have weapon 0, meaning none, unlike a fire or hit message, where the id must be
      // known.
      return m->kill.weaponId == 0 || WeaponKnown(m->kill.weaponId) ? nullptr : "weapon id not in the weapon table";
    case NETMSG_SCORES:
      return DecodeScores(b, size, m);
    case NETMSG_HIT:
      if (const char* why = SizeIs(size, 28)) return why;
      m->hit.weaponId = plat::LoadS16LE(b + 8);
      m->hit.position = LoadVec3(b + 12);
      m->hit.shooter = plat::LoadS32LE(b + 24);
      if (!WeaponKnown(m->hit.weaponId)) return "weapon id not in the weapon table";
      return Finite(m->hit.position) ? nullptr : "a value is not a finite number";
    case NETMSG_CHAT:
      return DecodeChat(b, size, m);
    case NETMSG_HOST_CLOCK:
    case NETMSG_MATCH_STATE: {
      const bool host = m->type == NETMSG_HOST_CLOCK;
      if (const char* why = SizeIs(size, host ? 20 : 16)) return why;
      m->clock.clock = plat::LoadF32LE(b + 8);
      m->clock.flags = plat::LoadS16LE(b + (host ? 18 : 12));
      return Finite(m->clock.clock) ? nullptr : "a value is not a finite number";
    }
    case NETMSG_LAPS:
      if (const char* why = SizeIs(size, 16)) return why;
      m->laps.laps = plat::LoadS16LE(b + 8);
      m->laps.raceTime = plat::LoadF32LE(b + 12);
      // Only the number's form is judged here; whether the lap is the next one depends on the
      // player's record, which NetOnLaps checks.
      return Finite(m->laps.raceTime) ? nullptr : "a value is not a finite number";
    case NETMSG_CRATER:
    case NETMSG_QUICKSAND:
      return DecodeCrater(b, size, m);
    case NETMSG_PICKUP:
      return DecodePickup(b, size, m);
    case NETMSG_AIRDROP:
      if (const char* why = SizeIs(size, 28)) return why;
      m->airdrop.position = LoadVec3(b + 8);
      m->airdrop.typeIndex = plat::LoadS16LE(b + 20);
      m->airdrop.id = plat::LoadS32LE(b + 24);
      if (!PickupTypeValid(m->airdrop.typeIndex)) return "pickup type outside 0..39";
      if (!PickupIdValid(m->airdrop.id)) return "pickup id outside 0..0x7FFFFFFE";
      return Finite(m->airdrop.position) ? nullptr : "a value is not a finite number";
    case NETMSG_ACTIVATION:
      return DecodeActivation(b, size, m);
    case NETMSG_GAME_START:
      if (const char* why = SizeIs(size, 20)) return why;
      m->start.world = plat::LoadS16LE(b + 8);
      m->start.killLimit = plat::LoadS16LE(b + 10);
      m->start.timeLimit = plat::LoadS32LE(b + 12);
      m->start.options = plat::LoadS32LE(b + 16);
      if (m->start.world < 1 || m->start.world > NETMSG_WORLDS) return "world outside 1..7";
      if (m->start.timeLimit < 1) return "time limit below 1 minute";
      if (m->start.killLimit < 1 || m->start.killLimit > NETMSG_MAX_KILL_LIMIT) return "kill limit outside 1..511";
      return nullptr;
    default:
      return "not a game message type (6..20)";
  }
}

// Who may send what; null when the sender may send it.
const char* SenderRule(const NetMsg& m, int32 from) {
  switch (m.type) {
    case NETMSG_SCORES:
    case NETMSG_HOST_CLOCK:
    case NETMSG_MATCH_STATE:
    case NETMSG_AIRDROP:
      return from == qNetGetHostId() ? nullptr : "only the host sends it";
    case NETMSG_CRATER:
    case NETMSG_QUICKSAND:
      // A crater without the relayed flag may come from anyone; with it the message passes only
      // from the host, so a joiner cannot pose as the relay.
      return (m.crater.flags & NETMSG_CRATER_RELAYED) == 0 || from == qNetGetHostId() ? nullptr
                                                                                      : "only the host relays features";
    case NETMSG_GAME_START:
      return SessionLists(from) ? nullptr : "sender not in the session";
    case NETMSG_KILL:
      // The sender is the victim, and the killer he names must be in the session too, since the
      // host will change that player's score.
      return SessionLists(m.kill.killer) ? nullptr : "killer not in the session";
    default:
      return nullptr;
  }
}

}  // namespace

const qNetAppRecord* NetGameApplication() {
  // Static storage keeps the returned pointer valid for the whole run.
  static const qNetAppRecord kApplication = {
      {0x6B, 0x6F, 0x72, 0x76, 0x65, 0x6C, 0x2D, 0x61, 0x72, 0x65, 0x6E, 0x61, 0x01, 0x00, 0x00, 0x00}};
  return &kApplication;
}

int32 NetMsgEncode(const NetMsg* msg, u8 out[NETMSG_MAX_SIZE]) {
  if (msg == nullptr || out == nullptr) return 0;
  // The encoders skip the padding between fields and after chat text, so without this the bytes of
  // an earlier message in NetMsgSend's static buffer would go out with the new one.
  std::memset(out, 0, NETMSG_MAX_SIZE);
  const int32 size = EncodeBody(*msg, out);
  if (size <= 0) return 0;
  // The header waits for the body because it carries the final size.
  qNetWriteHeader(out, msg->type, static_cast<int16>(size), msg->sender);
  return size;
}

int32 NetMsgDecode(const u8* bytes, int32 size, NetMsg* out, const char** why) {
  const char* reason = nullptr;
  NetMsg m;
  // Decoding fills this local message and copies it out only at the end, so a refused message
  // leaves *out as it was.
  std::memset(&m, 0, sizeof m);
  if (bytes == nullptr || out == nullptr || size < QNET_HEADER_SIZE || size > NETMSG_MAX_SIZE) {
    reason = "shorter than a header or longer than a message";
  } else {
    const NetMsgHeader h = qNetReadHeader(bytes);
    m.type = h.type;
    m.sender = h.sender;
    if (h.size != size) {
      reason = "header size does not match the bytes";
    } else {
      reason = DecodeBody(bytes, size, &m);
    }
  }
  if (why != nullptr) *why = reason;
  if (reason != nullptr) return -1;
  *out = m;
  return 0;
}

// Returns 1 for a message to act on, 0 for a laps report, which a joiner drops silently since only
// the host judges laps, and -1 for null arguments or after a refusal. The length is taken from the
// header, so the caller must hand over at least that many bytes.
int32 NetMsgAccept(int32 from, const u8* message, int16 type, NetMsg* out) {
  if (message == nullptr || out == nullptr) return -1;
  const NetMsgHeader h = qNetReadHeader(message);
  const char* why = nullptr;
  NetMsg m;
  if (h.type != type) {
    why = "not of the handler's type";
  } else if (NetMsgDecode(message, h.size, &m, &why) == 0) {
    if (m.type == NETMSG_LAPS && !qNetIsHost()) return 0;
    // The sender field is part of the message and could name anybody, so it must equal from before
    // the rules about roles are applied.
    why = m.sender == from ? SenderRule(m, from) : "sender field is not the true sender";
  }
  if (why != nullptr) {
    NetMsgRefuse(h.type, from, why);
    return -1;
  }
  // Reached only by accepted messages, including those NetMsgApply feeds in locally, so a message
  // the host sends and applies counts once out and once in.
  NetLogMessageIn(m.type, from, h.size);
  *out = m;
  return 1;
}

int32 NetMsgDrop(int32 from, const u8* message, int16 type) {
  NetMsg m;
  // The full check still runs, so a dropped message is counted, logged or refused like any other.
  NetMsgAccept(from, message, type, &m);
  return 0;
}

void NetMsgRefuse(int32 type, int32 from, const char* why) {
  ++g_refused[0];
  if (type >= NETMSG_FIRST_TYPE && type <= NETMSG_LAST_TYPE) ++g_refused[type];
  NetLogRefusal(type, from, why);
  qERR(QERR_WARNING, "Game message %d from %d refused: %s\n", type, from, why != nullptr ? why : "");
}

int32 NetMsgRefusedCount(int32 type) { return type >= 0 && type <= NETMSG_LAST_TYPE ? g_refused[type] : 0; }

void NetMsgResetCounts() {
  for (int32& n : g_refused) n = 0;
}

int32 NetMsgSend(NetMsg* msg) {
  // Every call overwrites this one buffer, so sends must stay on one thread.
  static u8 buffer[NETMSG_MAX_SIZE];
  if (msg == nullptr) return 0;
  msg->sender = qNetGetPlayerId();
  const int32 size = NetMsgEncode(msg, buffer);
  if (size == 0) return 0;
  // Vehicle states follow one another, so a lost one is made good by the next; a lost kill or lap
  // report would have no such successor and needs guaranteed delivery.
  if (msg->type == NETMSG_STATE) {
    qNetSend(buffer);
  } else {
    qNetSendGuaranteed(buffer);
  }
  NetLogMessageOut(msg->type, size);
  return size;
}

void NetMsgApply(const NetMsg* msg, NetHandlerFn handler) {
  // The buffer is local because handlers nest: NetOnKill on the host sends and applies the scores,
  // and NetOnScores may then send and apply the host clock. Each level keeps its own bytes, which
  // last only until its handler returns.
  u8 bytes[NETMSG_MAX_SIZE];
  if (msg != nullptr && handler != nullptr && NetMsgEncode(msg, bytes) > 0) handler(msg->sender, bytes);
}

// Null goes back to the lookup in qWeapon. The choice matters for decoding only, since the
// encoders do not check weapon ids.
void NetMsgSetWeaponLookup(NetMsgWeaponKnownFn known) { g_weaponKnown = known; }
