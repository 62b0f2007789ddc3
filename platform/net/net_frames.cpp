// plat net, frames: writers and checked readers of the beacon and session frames.
#include "platform/net/net_frames.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes/bytes.h"

namespace plat::netframe {

namespace {

// Turns beacon and session frames into bytes and back. The encoders append fields to a vector
// through the Put helpers; the decoders walk a Reader over the received bytes, chain its reads
// with && so that the first failure stops them, and leave through Finish, which also demands that
// no byte is left over. Writer and reader of a frame must list the same fields in the same order,
// since nothing on the wire names a field. Game frames have two layouts, so both ends must agree
// on fromHost.
constexpr char kQueryMagic[4] = {'K', 'V', 'N', 'Q'};
constexpr char kAnswerMagic[4] = {'K', 'V', 'N', 'A'};

// A cursor over borrowed bytes: nothing is copied at construction, so the buffer must outlive the
// Reader. A failed read doesn't block later ones; callers have to stop at the first false.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), left_(size) {}
  bool Bytes(void* out, size_t n) {
    // Comparing n with what is left, instead of advancing p_ first, keeps the pointer inside the
    // buffer. A refused read consumes nothing.
    if (n > left_) return Fail("frame ends early");
    if (n != 0) std::memcpy(out, p_, n);
    p_ += n;
    left_ -= n;
    return true;
  }
  bool U8(uint8_t* v) { return Bytes(v, 1); }
  // Assembled from single bytes, so alignment and the machine's byte order don't matter: 2C 01
  // reads as 300.
  bool U16(uint16_t* v) {
    uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    *v = LoadU16LE(b);
    return true;
  }
  bool U32(uint32_t* v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    *v = LoadU32LE(b);
    return true;
  }
  bool S32(int32_t* v) {
    uint32_t u;
    if (!U32(&u)) return false;
    *v = static_cast<int32_t>(u);
    return true;
  }
  bool Guid(NetGuid* g) { return Bytes(g->bytes, sizeof g->bytes); }
  // One length byte, then that many characters without a terminator. The string is resized before
  // its characters are read, so after a failure it holds filler and must be dropped.
  bool Name(std::string* s) {
    uint8_t n;
    if (!U8(&n)) return false;
    if (n > kNetMaxNameChars) return Fail("name longer than 79 characters");
    s->resize(n);
    if (!Bytes(s->data(), n)) return false;
    // A zero inside would end the name early for code that reads it as a C string.
    if (s->find('\0') != std::string::npos) return Fail("name with a zero byte");
    return true;
  }
  bool Desc(NetSessionDesc* d) {
    if (!U32(&d->flags) || !Guid(&d->instance) || !Guid(&d->application) || !S32(&d->maxPlayers) ||
        !S32(&d->currentPlayers))
      return false;
    for (int32_t& u : d->user) {
      if (!S32(&u)) return false;
    }
    if (!Name(&d->name)) return false;
    // Range checks come after all fields are read. With maxPlayers 4, currentPlayers may be 0 to
    // 4; a maxPlayers of 1 is refused whatever the count.
    if (d->maxPlayers < 2 || d->maxPlayers > kNetMaxPlayers) return Fail("session of an unsupported size");
    if (d->currentPlayers < 0 || d->currentPlayers > d->maxPlayers) return Fail("more players than the session holds");
    return true;
  }
  // Takes everything up to the end, possibly nothing, so End succeeds afterwards. It suits only
  // the last field of a frame.
  bool Rest(std::vector<uint8_t>* out) {
    out->assign(p_, p_ + left_);
    p_ += left_;
    left_ = 0;
    return true;
  }
  bool End() { return left_ == 0 ? true : Fail("bytes after the frame"); }
  bool Fail(const char* why) {
    // Keeps the first reason, the one nearest the cause. The constant false lets callers fail and
    // return in one expression.
    if (why_.empty()) why_ = why;
    return false;
  }
  const std::string& Why() const { return why_; }

 private:
  const uint8_t* p_;
  size_t left_;
  std::string why_;
};

void PutGuid(std::vector<uint8_t>* out, const NetGuid& g) { AppendBytes(out, g.bytes, sizeof g.bytes); }

void PutName(std::vector<uint8_t>* out, const std::string& s) {
  // Cutting here keeps the length within its one byte and within what Reader::Name accepts: a name
  // of 100 characters is sent as the length 79 and its first 79 characters.
  const size_t n = std::min<size_t>(s.size(), kNetMaxNameChars);
  AppendU8(out, static_cast<uint8_t>(n));
  AppendBytes(out, s.data(), n);
}

void PutDesc(std::vector<uint8_t>* out, const NetSessionDesc& d) {
  AppendU32LE(out, d.flags);
  PutGuid(out, d.instance);
  PutGuid(out, d.application);
  AppendS32LE(out, d.maxPlayers);
  AppendS32LE(out, d.currentPlayers);
  for (int32_t u : d.user) AppendS32LE(out, u);
  PutName(out, d.name);
}

// The leftover check runs only if the fields were good. On success *why keeps its old value; a
// null why is allowed.
bool Finish(Reader& r, std::string* why, bool ok) {
  if (ok) ok = r.End();
  if (!ok && why != nullptr) *why = r.Why();
  return ok;
}

bool CheckMagic(Reader& r, const char (&magic)[4]) {
  uint8_t m[4], version;
  if (!r.Bytes(m, 4)) return false;
  if (std::memcmp(m, magic, 4) != 0) return r.Fail("not a beacon frame");
  if (!r.U8(&version)) return false;
  if (version != kVersion) return r.Fail("beacon of another version");
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeQuery(const BeaconQuery& q) {
  std::vector<uint8_t> out;
  AppendBytes(&out, kQueryMagic, 4);
  AppendU8(&out, kVersion);
  PutGuid(&out, q.application);
  // Everything after the application id becomes zero padding, up to the exact size DecodeQuery
  // insists on.
  out.resize(kBeaconQueryBytes, 0);
  return out;
}

bool DecodeQuery(const uint8_t* data, size_t size, BeaconQuery* q, std::string* why) {
  Reader r(data, size);
  if (size != kBeaconQueryBytes) {
    r.Fail("query not of 512 bytes");
    return Finish(r, why, false);
  }
  bool ok = CheckMagic(r, kQueryMagic) && r.Guid(&q->application);
  // The padding is consumed without looking at its values; left unread, it would make Finish
  // refuse the query.
  std::vector<uint8_t> pad;
  if (ok) r.Rest(&pad);
  return Finish(r, why, ok);
}

std::vector<uint8_t> EncodeAnswer(const BeaconAnswer& a) {
  std::vector<uint8_t> out;
  AppendBytes(&out, kAnswerMagic, 4);
  AppendU8(&out, kVersion);
  AppendU16LE(&out, a.gamePort);
  PutDesc(&out, a.desc);
  return out;
}

bool DecodeAnswer(const uint8_t* data, size_t size, BeaconAnswer* a, std::string* why) {
  Reader r(data, size);
  if (size > kBeaconQueryBytes) {
    r.Fail("answer longer than 512 bytes");
    return Finish(r, why, false);
  }
  bool ok = CheckMagic(r, kAnswerMagic) && r.U16(&a->gamePort) && r.Desc(&a->desc);
  // Port 0 names no place a joiner could connect to.
  if (ok && a->gamePort == 0) ok = r.Fail("answer without a game port");
  return Finish(r, why, ok);
}

// Writes the type byte and then only the fields that type uses; whatever else the Frame holds is
// ignored.
std::vector<uint8_t> Encode(const Frame& f, bool fromHost) {
  std::vector<uint8_t> out;
  AppendU8(&out, static_cast<uint8_t>(f.type));
  switch (f.type) {
    case FrameType::kJoin:
      PutGuid(&out, f.application);
      PutGuid(&out, f.instance);
      break;
    case FrameType::kWelcome:
    case FrameType::kRoster:
      // A welcome is a roster with the receiver's id in front, so the two share one body here and
      // in Decode.
      if (f.type == FrameType::kWelcome) AppendS32LE(&out, f.id);
      AppendS32LE(&out, f.roster.hostId);
      AppendS32LE(&out, f.roster.nextId);
      PutDesc(&out, f.roster.desc);
      AppendU8(&out, static_cast<uint8_t>(f.roster.entries.size()));
      for (const RosterEntry& e : f.roster.entries) {
        AppendS32LE(&out, e.id);
        AppendU8(&out, e.created ? 1 : 0);
        AppendU32LE(&out, e.ip);
        AppendU16LE(&out, e.port);
        PutName(&out, e.shortName);
        PutName(&out, e.longName);
      }
      break;
    case FrameType::kRefuse:
      AppendS32LE(&out, f.result);
      break;
    case FrameType::kCreatePlayer:
      PutName(&out, f.shortName);
      PutName(&out, f.longName);
      break;
    case FrameType::kDestroyPlayer:
      break;
    case FrameType::kGame:
      // The id costs four bytes: a 10-byte message makes a frame of 15 bytes from the host and 11
      // from a joiner.
      if (fromHost) AppendS32LE(&out, f.id);
      AppendBytes(&out, f.payload.data(), f.payload.size());
      break;
    case FrameType::kRejoin:
      PutGuid(&out, f.instance);
      AppendS32LE(&out, f.id);
      break;
  }
  return out;
}

// Fills *f while reading, so after false it may be half written. After true only the fields of its
// type are new; a reused Frame keeps old values in the others.
bool Decode(const uint8_t* data, size_t size, bool fromHost, Frame* f, std::string* why) {
  Reader r(data, size);
  if (size > kFrameMaxBytes) {
    r.Fail("frame longer than 4096 bytes");
    return Finish(r, why, false);
  }
  uint8_t type;
  if (!r.U8(&type)) return Finish(r, why, false);
  // The cast accepts any byte; values without a case, such as 0 or 9, end in the default branch.
  f->type = static_cast<FrameType>(type);
  bool ok = true;
  switch (f->type) {
    case FrameType::kJoin:
      ok = r.Guid(&f->application) && r.Guid(&f->instance);
      break;
    case FrameType::kWelcome:
    case FrameType::kRoster: {
      if (f->type == FrameType::kWelcome) ok = r.S32(&f->id);
      // Starts at 0 because a failure earlier in the chain leaves it unread.
      uint8_t n = 0;
      ok = ok && r.S32(&f->roster.hostId) && r.S32(&f->roster.nextId) && r.Desc(&f->roster.desc) && r.U8(&n);
      if (ok && n > kNetMaxPlayers) ok = r.Fail("roster of more than 8 members");
      f->roster.entries.clear();
      for (uint8_t i = 0; ok && i < n; ++i) {
        RosterEntry e;
        uint8_t created = 0;
        ok = r.S32(&e.id) && r.U8(&created) && r.U32(&e.ip) && r.U16(&e.port) && r.Name(&e.shortName) &&
             r.Name(&e.longName);
        // Only 0 and 1 count as flags, and member ids start above 0, the value that stands for no
        // id.
        if (ok && (created > 1 || e.id <= 0)) ok = r.Fail("bad roster entry");
        for (const RosterEntry& other : f->roster.entries) {
          if (ok && other.id == e.id) ok = r.Fail("a member listed twice");
        }
        e.created = created == 1;
        if (ok) f->roster.entries.push_back(std::move(e));
      }
      if (ok && (f->roster.hostId <= 0 || f->roster.nextId <= 0)) ok = r.Fail("roster without a host");
      break;
    }
    case FrameType::kRefuse:
      ok = r.S32(&f->result);
      break;
    case FrameType::kCreatePlayer:
      ok = r.Name(&f->shortName) && r.Name(&f->longName);
      break;
    case FrameType::kDestroyPlayer:
      break;
    case FrameType::kGame:
      if (fromHost) ok = r.S32(&f->id);
      ok = ok && r.Rest(&f->payload);
      // Needed beside the frame limit, which alone would let through payloads of up to 4091 bytes
      // from the host.
      if (ok && f->payload.size() > kNetMaxMessageBytes) ok = r.Fail("game message longer than 1024 bytes");
      if (ok && fromHost && f->id <= 0) ok = r.Fail("game message without a sender");
      break;
    case FrameType::kRejoin:
      ok = r.Guid(&f->instance) && r.S32(&f->id);
      break;
    default:
      ok = r.Fail("unknown frame type");
  }
  return Finish(r, why, ok);
}

}  // namespace plat::netframe
