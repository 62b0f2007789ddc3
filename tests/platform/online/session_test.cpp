/*
 * Runs a client and a server session against each other in memory, passing the bytes of one side's
 * output() to the other's feed(). A test first lets Exchange carry the handshake, then queues
 * frames with send(), exchanges again and collects them with nextFrame(), which gives 1 for a
 * frame, 0 for none waiting and -1 for a failed session. The failure tests disturb one part of
 * that path: the key callback's answer, the server's secret or the bytes on the wire.
 */
#include "platform/online/lobby_session.h"

#include <gtest/gtest.h>

#include "platform/bytes/bytes.h"
#include "platform/online/lobby_wire.h"

namespace {

namespace on = plat::online;

// Moves every byte each side has for the other until neither has any.
void Exchange(on::SecureSession& client, on::SecureSession& server) {
  // The cap stops two sessions that keep answering each other from hanging the test. Running out
  // of rounds is not reported here, so callers check the session state afterwards.
  for (int round = 0; round < 8; ++round) {
    std::string toServer, toClient;
    // Swapping with an empty string takes the pending bytes and clears the output, so nothing is
    // delivered twice. Both outputs are taken before either feed, so replies wait for the next
    // round.
    toServer.swap(client.output());
    toClient.swap(server.output());
    if (toServer.empty() && toClient.empty()) return;
    server.feed(reinterpret_cast<const uint8_t*>(toServer.data()), toServer.size());
    client.feed(reinterpret_cast<const uint8_t*>(toClient.data()), toClient.size());
  }
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(on::CryptoInit()); }
  on::KeyPair key_ = on::X25519Generate();
};

TEST_F(SessionTest, FramesTravelBothWaysAfterTheHandshake) {
  on::Key32 seen{};
  // The lambda holds seen by reference, so seen is declared before the client and outlives it.
  on::SecureSession client = on::SecureSession::Client([&seen](const on::Key32& k) {
    seen = k;
    return true;
  });
  on::SecureSession server = on::SecureSession::Server(key_);
  Exchange(client, server);
  ASSERT_TRUE(client.open());
  ASSERT_TRUE(server.open());
  EXPECT_EQ(seen, key_.pub);
  // Both sides queue three frames before any byte moves, so the receiver must split a joined
  // stream. The index in the last byte exposes a lost or reordered frame.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(client.send({1, 2, static_cast<uint8_t>(i)}));
    ASSERT_TRUE(server.send({9, static_cast<uint8_t>(i)}));
  }
  Exchange(client, server);
  std::vector<uint8_t> frame;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(server.nextFrame(&frame), 1);
    EXPECT_EQ(frame, (std::vector<uint8_t>{1, 2, static_cast<uint8_t>(i)}));
    ASSERT_EQ(client.nextFrame(&frame), 1);
    EXPECT_EQ(frame, (std::vector<uint8_t>{9, static_cast<uint8_t>(i)}));
  }
  EXPECT_EQ(server.nextFrame(&frame), 0);
}

TEST_F(SessionTest, ARefusedKeyEndsTheHandshake) {
  on::SecureSession client = on::SecureSession::Client([](const on::Key32&) { return false; });
  on::SecureSession server = on::SecureSession::Server(key_);
  Exchange(client, server);
  EXPECT_TRUE(client.failed());
  EXPECT_TRUE(client.keyRefused());
  EXPECT_FALSE(client.send({1}));
}

TEST_F(SessionTest, AServerShowingAKeyWhoseSecretItLacksCannotBeRead) {
  // It presents the pinned public key with another secret: the client's keys differ from its own.
  on::KeyPair impostor = on::X25519Generate();
  impostor.pub = key_.pub;
  on::SecureSession client = on::SecureSession::Client([this](const on::Key32& k) { return k == key_.pub; });
  on::SecureSession server = on::SecureSession::Server(impostor);
  Exchange(client, server);
  // The client still opens, because its callback compares only the public key. The mismatch shows
  // up with the first encrypted frame.
  ASSERT_TRUE(client.open());
  ASSERT_TRUE(server.send({1, 2, 3}));
  Exchange(client, server);
  std::vector<uint8_t> frame;
  EXPECT_EQ(client.nextFrame(&frame), -1);
  EXPECT_TRUE(frame.empty());
  // Nor can it read what the client sends.
  on::SecureSession client2 = on::SecureSession::Client([](const on::Key32&) { return true; });
  // A new pair is needed because the first client has already failed.
  on::SecureSession server2 = on::SecureSession::Server(impostor);
  Exchange(client2, server2);
  ASSERT_TRUE(client2.send({4}));
  Exchange(client2, server2);
  EXPECT_EQ(server2.nextFrame(&frame), -1);
}

TEST_F(SessionTest, BadBytesEndTheSession) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> spoil;  // applied to the client's first frame on the wire
  } cases[] = {
      {"flipped ciphertext byte", [](std::string& s) { s[s.size() - 1] ^= 1; }},
      {"length over the limit",
       [](std::string& s) { plat::StoreU32LE(reinterpret_cast<uint8_t*>(s.data()), plat::online::wire::kMaxFrame + 18); }},
      {"length under the tag", [](std::string& s) { plat::StoreU32LE(reinterpret_cast<uint8_t*>(s.data()), 3); }},
  };
  for (const Case& c : cases) {
    on::SecureSession client = on::SecureSession::Client([](const on::Key32&) { return true; });
    on::SecureSession server = on::SecureSession::Server(key_);
    Exchange(client, server);
    ASSERT_TRUE(client.send({1, 2, 3}));
    std::string wire;
    // The bytes are taken by hand instead of through Exchange, so that they can be spoiled before
    // the server sees them.
    wire.swap(client.output());
    c.spoil(wire);
    server.feed(reinterpret_cast<const uint8_t*>(wire.data()), wire.size());
    std::vector<uint8_t> frame;
    EXPECT_EQ(server.nextFrame(&frame), -1) << c.name;
    EXPECT_TRUE(server.failed()) << c.name;
    EXPECT_FALSE(server.error().empty()) << c.name;
  }
  on::SecureSession server = on::SecureSession::Server(key_);
  const std::string notAClient = "GET / HTTP/1.1\r\nHost: lobby.invalid\r\n\r\n";
  EXPECT_FALSE(server.feed(reinterpret_cast<const uint8_t*>(notAClient.data()), notAClient.size()));
}

}  // namespace
