// Frame codec of the lobby protocol: one field list per message, read by the encoder and the
// decoder alike, so the two cannot disagree.
#include "platform/online/lobby_wire.h"

#include <algorithm>
#include <utility>

#include "platform/bytes/bytes.h"

namespace plat::online::wire {

namespace {

// Has the same method names and parameter types as Reader, so each Fields template compiles
// against either class. That is why the methods take non-const references although nothing here
// changes the values. There is no error state: input over a limit is cut rather than reported.
class Writer {
 public:
  std::vector<uint8_t> out;

  void u8(uint8_t& v) { AppendU8(&out, v); }
  void u16(uint16_t& v) { AppendU16LE(&out, v); }
  void u32(uint32_t& v) { AppendU32LE(&out, v); }
  void i32(int32_t& v) { AppendS32LE(&out, v); }
  // The low half goes first, which makes the pair identical to one little-endian 64-bit integer:
  // 0x0000000100000002 becomes 02 00 00 00 01 00 00 00. The unsigned copy keeps the shift well
  // defined for negative values.
  void i64(int64_t& v) {
    const uint64_t u = static_cast<uint64_t>(v);
    AppendU32LE(&out, static_cast<uint32_t>(u));
    AppendU32LE(&out, static_cast<uint32_t>(u >> 32));
  }
  void flag(bool& v) { AppendU8(&out, v ? 1 : 0); }
  // The limit counts bytes. A 12-byte nickname under the limit of 9 goes out as length 9 and its
  // first nine bytes. Limits have to stay below 65536, or the u16 length would wrap; the largest
  // one used here is kMaxChunk, 32768.
  void str(std::string& s, size_t limit) {
    const size_t n = std::min(s.size(), limit);
    AppendU16LE(&out, static_cast<uint16_t>(n));
    AppendBytes(&out, s.data(), n);
  }
  // The count written is the cut one, so it matches the items that follow; writing items.size()
  // would make the reader take later fields for items.
  template <typename T, typename F>
  void list(std::vector<T>& items, size_t limit, F&& each) {
    const size_t n = std::min(items.size(), limit);
    AppendU16LE(&out, static_cast<uint16_t>(n));
    for (size_t i = 0; i < n; ++i) each(items[i]);
  }
};

// Failure is sticky: after the first failed read ok stays false and later reads consume nothing,
// so the field lists need no checks between fields. The buffer is borrowed and must outlive the
// reader.
class Reader {
 public:
  Reader(const uint8_t* p, size_t n) : p_(p), end_(p + n) {}
  bool ok = true;
  // Points at a string literal, so it stays valid after the reader is gone. Null until fail() is
  // first called.
  const char* error = nullptr;

  void u8(uint8_t& v) {
    if (need(1)) v = *p_++;
  }
  void u16(uint16_t& v) {
    if (need(2)) v = LoadU16LE(p_), p_ += 2;
  }
  void u32(uint32_t& v) {
    if (need(4)) v = LoadU32LE(p_), p_ += 4;
  }
  void i32(int32_t& v) {
    if (need(4)) v = LoadS32LE(p_), p_ += 4;
  }
  void i64(int64_t& v) {
    if (!need(8)) return;
    v = static_cast<int64_t>(static_cast<uint64_t>(LoadU32LE(p_)) | (static_cast<uint64_t>(LoadU32LE(p_ + 4)) << 32));
    p_ += 8;
  }
  // Accepting only 0 and 1 gives each flag a single encoding. When the byte cannot be read, b
  // keeps its 0 and v becomes false.
  void flag(bool& v) {
    uint8_t b = 0;
    u8(b);
    if (ok && b > 1) fail("flag is neither 0 nor 1");
    v = b == 1;
  }
  // The length is checked against the limit and then against the bytes left before anything is
  // copied, so a false length cannot cause a read past the frame. On failure s keeps its old
  // value.
  void str(std::string& s, size_t limit) {
    uint16_t n = 0;
    u16(n);
    if (!ok) return;
    if (n > limit) return fail("text longer than its limit");
    if (!need(n)) return;
    s.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
  }
  template <typename T, typename F>
  void list(std::vector<T>& items, size_t limit, F&& each) {
    uint16_t n = 0;
    u16(n);
    if (!ok) return;
    if (n > limit) return fail("list longer than its limit");
    items.clear();
    // Items are added one at a time and the loop stops at the first bad one, so a short frame
    // claiming 1024 items does not allocate them all. The failed item stays in the list; DecodeAs
    // discards the whole message.
    for (uint16_t i = 0; i < n && ok; ++i) {
      items.emplace_back();
      each(items.back());
    }
  }
  bool atEnd() const { return p_ == end_; }
  // Keeps the first reason, since later failures are only consequences of it.
  void fail(const char* why) {
    if (ok) error = why;
    ok = false;
  }

 private:
  // Compares with the distance left instead of forming p_ + n, which could point past the buffer.
  // p_ advances only after this check succeeds, so the subtraction cannot go negative.
  bool need(size_t n) {
    if (!ok) return false;
    if (static_cast<size_t>(end_ - p_) < n) {
      fail("frame ends inside a field");
      return false;
    }
    return true;
  }
  const uint8_t* p_;
  const uint8_t* end_;
};

// ---- Records ----

template <typename IO>
void Fields(IO& io, ServerInfo& s) {
  // The order and width of these calls are the wire format. Changing them keeps both directions in
  // step within one build, but peers built with the old list no longer understand the record.
  io.i32(s.gameType);
  io.str(s.name, kMaxShortText);
  io.str(s.type, kMaxShortText);
  io.str(s.address, kMaxShortText);
  // Nickname and password are the program's to fill: a server never sends them.
}
template <typename IO>
void Fields(IO& io, ChannelInfo& c) {
  io.i32(c.gameCode);
  io.i32(c.type);
  io.i32(c.maxUsers);
  io.i32(c.userCount);
  io.i32(c.latency);
  io.str(c.name, kMaxChannelName);
  // Requests and server events share this record, so a password that is set gets encoded in either
  // direction. A sender that must not reveal it has to leave it empty.
  io.str(c.password, kMaxChannelPassword);
  io.flag(c.hasPassword);
}
template <typename IO>
void Fields(IO& io, UserInfo& u) {
  io.i32(u.flags);
  io.u32(u.address);
  io.u16(u.port);
  io.str(u.name, kMaxNickname);
}
template <typename IO>
void Fields(IO& io, UpdateInfo& u) {
  io.str(u.title, kMaxShortText);
  io.str(u.source, kMaxShortText);
  io.str(u.version, kMaxShortText);
  io.str(u.fileName, kMaxShortText);
  io.str(u.directory, kMaxShortText);
  io.u32(u.size);
  io.str(u.manifest, kMaxManifest);
}

template <typename IO, typename T>
void Records(IO& io, std::vector<T>& items, size_t limit) {
  io.list(items, limit, [&io](T& item) { Fields(io, item); });
}
template <typename IO>
void Names(IO& io, std::vector<std::string>& names, size_t limit) {
  io.list(names, limit, [&io](std::string& s) { io.str(s, kMaxNickname); });
}

// ---- Messages ----

template <typename IO> void Fields(IO& io, Ping& m) { io.u32(m.seq); }
template <typename IO> void Fields(IO& io, Pong& m) { io.u32(m.seq); }
template <typename IO> void Fields(IO& io, ListServers& m) { io.u32(m.product); io.u32(m.version); }
template <typename IO> void Fields(IO& io, Login& m) {
  io.str(m.nickname, kMaxNickname);
  io.u8(m.byPassword);
  // One limit serves both kinds of secret, because kMaxPassword and kTokenSize are both 32.
  // Raising the token size alone would cut tokens here.
  io.str(m.secret, kMaxPassword);
}
template <typename IO> void Fields(IO& io, ListChannels& m) { io.i32(m.gameCode); io.u8(m.includeFull); }
template <typename IO> void Fields(IO& io, CreateChannel& m) { Fields(io, m.channel); }
template <typename IO> void Fields(IO& io, JoinChannel& m) {
  io.str(m.name, kMaxChannelName);
  io.str(m.password, kMaxChannelPassword);
}
// A message without fields is just its two-byte kind; DecodeAs refuses anything after it.
template <typename IO> void Fields(IO&, LeaveChannel&) {}
template <typename IO> void Fields(IO&, Resync&) {}
template <typename IO> void Fields(IO& io, SendPublic& m) { io.str(m.text, kMaxChatText); }
template <typename IO> void Fields(IO& io, SendPrivate& m) { Names(io, m.to, kMaxUserList); io.str(m.text, kMaxChatText); }
template <typename IO> void Fields(IO&, LogOff&) {}
template <typename IO> void Fields(IO& io, SetGameOptions& m) { io.str(m.text, kMaxOptionsText); }
template <typename IO> void Fields(IO& io, StartGame& m) { Names(io, m.users, kMaxUserList); io.u16(m.port); }
template <typename IO> void Fields(IO& io, Kick& m) { io.str(m.name, kMaxNickname); }
template <typename IO> void Fields(IO& io, UserJoinedAck& m) { io.str(m.name, kMaxNickname); }
template <typename IO> void Fields(IO& io, Page& m) { io.str(m.name, kMaxNickname); io.str(m.text, kMaxChatText); }
template <typename IO> void Fields(IO& io, SetGameCode& m) { io.i32(m.gameCode); }
template <typename IO> void Fields(IO& io, Ban& m) { io.str(m.name, kMaxNickname); io.u8(m.banned); }
template <typename IO> void Fields(IO& io, GetUpdate& m) { io.str(m.fileName, kMaxShortText); io.u32(m.product); }

// A ninth server is dropped when encoding and refused when decoding.
template <typename IO> void Fields(IO& io, ServerList& m) { io.i32(m.result); Records(io, m.servers, 8); }
template <typename IO> void Fields(IO& io, Updates& m) { io.i32(m.result); Records(io, m.updates, kMaxUpdates); }
template <typename IO> void Fields(IO& io, ServerError& m) { io.str(m.text, kMaxServerText); }
template <typename IO> void Fields(IO& io, Connected& m) {
  io.i32(m.result);
  io.str(m.text, kMaxServerText);
  io.i32(m.motdLines);
  // Only the upper bound is enforced: any length from 0 to 32 decodes, so a caller that needs
  // exactly 32 bytes must check.
  io.str(m.token, kTokenSize);
}
// The largest frame. A channel takes at most 20 + 18 + 9 + 1 = 48 bytes, so 1024 of them plus
// kind, result and count make 49160, under the 65536 of kMaxFrame. Recompute this when adding a
// field to ChannelInfo or raising its limits.
template <typename IO> void Fields(IO& io, ChannelList& m) { io.i32(m.result); Records(io, m.channels, kMaxChannels); }
template <typename IO> void Fields(IO& io, ChannelCreated& m) { io.i32(m.result); Fields(io, m.channel); }
template <typename IO> void Fields(IO& io, UserJoined& m) { io.i32(m.result); Fields(io, m.channel); Fields(io, m.user); }
template <typename IO> void Fields(IO& io, UserLeft& m) { io.i32(m.result); Fields(io, m.channel); Fields(io, m.user); }
template <typename IO> void Fields(IO& io, PublicMessage& m) { Fields(io, m.from); io.str(m.text, kMaxChatText); }
template <typename IO> void Fields(IO& io, PrivateMessage& m) { Fields(io, m.from); io.str(m.text, kMaxChatText); }
template <typename IO> void Fields(IO& io, UserList& m) {
  io.i32(m.result);
  Fields(io, m.channel);
  Records(io, m.users, kMaxUserList);
}
template <typename IO> void Fields(IO& io, PageMessage& m) { Fields(io, m.from); io.str(m.text, kMaxChatText); }
template <typename IO> void Fields(IO& io, UserGone& m) { io.i32(m.result); Fields(io, m.user); }
template <typename IO> void Fields(IO& io, GameOptions& m) { io.i32(m.result); io.str(m.text, kMaxOptionsText); }
template <typename IO> void Fields(IO& io, GameOptionsAck& m) { io.i32(m.result); io.str(m.text, kMaxOptionsText); }
template <typename IO> void Fields(IO& io, GameStart& m) { io.i32(m.result); Records(io, m.users, kMaxUserList); }
template <typename IO> void Fields(IO& io, Kicked& m) {
  io.i32(m.result);
  Fields(io, m.channel);
  Fields(io, m.user);
  Fields(io, m.by);
}
template <typename IO> void Fields(IO& io, ServerTime& m) { io.i32(m.result); io.i64(m.time); }
template <typename IO> void Fields(IO& io, UserFlags& m) { Fields(io, m.user); io.i32(m.flags); }
template <typename IO> void Fields(IO& io, UpdateBegin& m) { io.u32(m.size); }
// The string carries raw bytes, zeros included, since its length is explicit.
template <typename IO> void Fields(IO& io, UpdateChunk& m) { io.str(m.bytes, kMaxChunk); }
template <typename IO> void Fields(IO&, UpdateEnd&) {}
template <typename IO> void Fields(IO& io, UpdateError& m) { io.str(m.text, kMaxServerText); }

// Decodes the alternative whose kind matches, walking the variant's alternatives once.
template <size_t I = 0>
bool DecodeAs(Kind kind, Reader& in, Message* out) {
  if constexpr (I == std::variant_size_v<Message>) {
    (void)kind, (void)in, (void)out;
    // Returns without calling fail(), so in.error stays null and Decode reports "unknown kind".
    return false;
  } else {
    using T = std::variant_alternative_t<I, Message>;
    if (T::kKind != kind) return DecodeAs<I + 1>(kind, in, out);
    // Decoding fills a local message and moves it to *out only after every check, which leaves
    // *out untouched on refusal.
    T message{};
    Fields(in, message);
    if (in.ok && !in.atEnd()) in.fail("bytes after the last field");
    if (!in.ok) return false;
    *out = std::move(message);
    return true;
  }
}

bool Decode(const uint8_t* data, size_t size, bool fromClient, Message* out, std::string* error) {
  auto refuse = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (size < 2) return refuse("frame shorter than its kind");
  if (size > kMaxFrame) return refuse("frame longer than the limit");
  const Kind kind = static_cast<Kind>(LoadU16LE(data));
  // The direction is checked before any field is read. Kinds appear in decimal in the error texts:
  // kLogin, 0x0105, shows as 261.
  if (fromClient ? !FromClient(kind) : !FromServer(kind)) return refuse("unexpected frame kind " + std::to_string(static_cast<unsigned>(kind)));
  Reader in(data + 2, size - 2);
  if (!DecodeAs(kind, in, out)) {
    return refuse(std::string("bad frame of kind ") + std::to_string(static_cast<unsigned>(kind)) + ": " +
                  (in.error != nullptr ? in.error : "unknown kind"));
  }
  return true;
}

// Tests the kind against every alternative of Message, so a new enumerator is refused until its
// struct is added to the variant.
bool KnownKind(Kind kind) {
  return []<size_t... I>(Kind k, std::index_sequence<I...>) {
    return ((std::variant_alternative_t<I, Message>::kKind == k) || ...);
  }(kind, std::make_index_sequence<std::variant_size_v<Message>>{});
}

}  // namespace

Kind KindOf(const Message& message) {
  return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kKind; }, message);
}

bool FromClient(Kind kind) {
  const uint16_t k = static_cast<uint16_t>(kind);
  // The high byte gives the direction, and kinds below 0x0100 pass both ways. KnownKind closes the
  // gaps: 0x010E has the right high byte but no message.
  return KnownKind(kind) && (k < 0x0100 || (k >> 8) == 0x01);
}

bool FromServer(Kind kind) {
  const uint16_t k = static_cast<uint16_t>(kind);
  return KnownKind(kind) && (k < 0x0100 || (k >> 8) == 0x02);
}

// The kind goes first because Decode reads it to choose the field list. Ping with seq 5 becomes 01
// 00 05 00 00 00.
std::vector<uint8_t> Encode(const Message& message) {
  Writer w;
  uint16_t kind = static_cast<uint16_t>(KindOf(message));
  w.u16(kind);
  std::visit(
      [&w](const auto& m) {
        auto copy = m;  // the field lists take references for both directions
        Fields(w, copy);
      },
      message);
  // w.out is a member, not a local variable, so without the explicit move the vector would be
  // copied.
  return std::move(w.out);
}

bool DecodeFromClient(const uint8_t* data, size_t size, Message* out, std::string* error) {
  return Decode(data, size, true, out, error);
}

bool DecodeFromServer(const uint8_t* data, size_t size, Message* out, std::string* error) {
  return Decode(data, size, false, out, error);
}

// Compares what would be sent, so fields outside the lists, such as ServerInfo's nickname, do not
// count. Texts that differ only past their limit are equal: Kick names "abcdefghi1" and
// "abcdefghi2" match.
bool SameMessage(const Message& a, const Message& b) {
  return KindOf(a) == KindOf(b) && Encode(a) == Encode(b);
}

}  // namespace plat::online::wire
