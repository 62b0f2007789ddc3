// korvel-lobby's command line.
//
//   korvel-lobby [serve] [--listen ADDRESS:PORT] [--state DIR] [--port-file FILE]
//                [--open-registration] [--updates DIR] [--hash-threads N]
//   korvel-lobby adduser NAME [--state DIR]       (the password is read from standard input)
//   korvel-lobby keygen --key FILE                 (an update-signing key; prints its public half)
//   korvel-lobby sign-update --key FILE --product N --version V --title TEXT --directory NAME FILE
//                                                  (writes FILE.manifest beside FILE)
// Options for tests and benchmarks only: --test-fast-hash (the lowest password-hash limits),
// --no-chat-limit (lifts the per-user chat line limit).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/online/lobby_crypto.h"
#include "platform/online/lobby_state.h"
#include "platform/online/patch_manifest.h"
#include "server/lobby/lobby_server.h"

namespace {

namespace on = plat::online;

// Written by the signal handler and read by the server loop through the pointer main passes to
// RunServer. The volatile sig_atomic_t type lets a handler store to it while the interrupted code
// is reading it.
volatile std::sig_atomic_t g_stop = 0;
// Only sets the flag, because little else is permitted inside a signal handler. The shutdown
// itself happens in RunServer once it sees a nonzero value.
void OnSignal(int) { g_stop = 1; }

// Returns 2 so callers can write "return Usage()" and scripts can tell a bad command line from a
// failed operation, which returns 1.
int Usage() {
  std::fprintf(stderr,
               "usage: korvel-lobby [serve] [--listen ADDRESS:PORT] [--state DIR] [--port-file FILE]\n"
               "                    [--open-registration] [--updates DIR] [--hash-threads N]\n"
               "       korvel-lobby adduser NAME [--state DIR]   (password on standard input)\n"
               "       korvel-lobby keygen --key FILE\n"
               "       korvel-lobby sign-update --key FILE --product N --version V --title TEXT\n"
               "                    --directory NAME FILE\n");
  return 2;
}

bool ParseNumber(const std::string& text, uint32_t* out) {
  char* end = nullptr;
  // Base 0 takes the radix from the prefix, so "16" and "0x10" both give 16, while "010" gives 8.
  const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
  // Empty text needs its own test, since end then points at the terminator just as after a full
  // parse. "12a" fails because end stops at the 'a'. A value too big for 64 bits comes back as the
  // maximum and fails the range test.
  if (text.empty() || *end != '\0' || v > 0xFFFFFFFFull) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

int KeyGen(const std::string& path) {
  if (path.empty() || !on::CryptoInit()) return Usage();
  on::SignKeyPair key = on::SignGenerate();
  // Only the secret half is stored; SignUpdate derives the public half from it again.
  std::string hex = on::ToHex(key.sec.data(), key.sec.size()) + "\n";
  const bool ok = on::WritePrivateFile(path, hex);
  // Both copies of the secret, hex and raw, are cleared before the write result is looked at, so
  // the failure path is covered too.
  on::Wipe(&hex);
  on::Wipe(key.sec.data(), key.sec.size());
  if (!ok) {
    std::fprintf(stderr, "korvel-lobby: cannot write %s\n", path.c_str());
    return 1;
  }
  // Printed only after the key file is written, so a public key on standard output always has a
  // stored secret behind it.
  std::printf("%s\n", on::ToHex(key.pub.data(), key.pub.size()).c_str());
  return 0;
}

// The manifest arrives by value with the command-line fields set; the file name, size and hash are
// filled in here from the file itself.
int SignUpdate(const std::string& keyPath, on::PatchManifest manifest, const std::string& file) {
  if (keyPath.empty() || file.empty() || !on::CryptoInit()) return Usage();
  std::string text;
  on::SignKeyPair key;
  if (!on::ReadTextFile(keyPath, &text) || !on::ParseKeyFile(text, key.sec.data(), key.sec.size())) {
    std::fprintf(stderr, "korvel-lobby: %s is not a signing key\n", keyPath.c_str());
    return 1;
  }
  on::Wipe(&text);
  key.pub = on::SignPublicOf(key.sec);
  std::string bytes;
  // The size limit must be checked before the size is narrowed to 32 bits below.
  if (!on::ReadTextFile(file, &bytes) || bytes.size() > on::kMaxPatchSize) {
    std::fprintf(stderr, "korvel-lobby: cannot read %s (or it is over the size limit)\n", file.c_str());
    return 1;
  }
  // Drops the folders: "out/patch.bin" is recorded as "patch.bin".
  manifest.fileName = std::filesystem::path(file).filename().string();
  manifest.size = static_cast<uint32_t>(bytes.size());
  on::Sha256 sha;
  sha.update(bytes.data(), bytes.size());
  manifest.sha256 = sha.finish();
  const std::string signedText = on::ManifestWrite(manifest, key);
  on::Wipe(key.sec.data(), key.sec.size());
  on::PatchManifest check;
  std::string why;
  // Reads the signed text back before saving it, so field values the parser refuses stop the
  // command here and no manifest is written.
  if (!on::ManifestParse(signedText, &check, &why)) {
    std::fprintf(stderr, "korvel-lobby: %s\n", why.c_str());
    return 1;
  }
  if (!on::WritePrivateFile(file + ".manifest", signedText)) {
    std::fprintf(stderr, "korvel-lobby: cannot write %s.manifest\n", file.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string command = "serve";
  // A first argument that does not start with "--" is the command; otherwise "serve" stands, so
  // "--listen ..." alone starts the server.
  if (!args.empty() && args[0].rfind("--", 0) != 0) {
    command = args[0];
    args.erase(args.begin());
  }
  lobby::ServerOptions options;
  std::string keyPath, positional;
  on::PatchManifest manifest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i past it. At the end of the list it returns false, so the
    // option matches no branch and ends in Usage.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return true;
    };
    std::string v;
    // The empty bodies are intended, as value() stores the argument within the condition. It runs
    // only after the name has matched, so i moves once per option.
    if (a == "--listen" && value(&options.listen)) {
    } else if (a == "--state" && value(&options.stateDir)) {
    } else if (a == "--port-file" && value(&options.portFile)) {
    } else if (a == "--updates" && value(&options.updatesDir)) {
    } else if (a == "--open-registration") {
      options.openRegistration = true;
    } else if (a == "--hash-threads" && value(&v)) {
      options.hashThreads = std::atoi(v.c_str());
      // atoi gives 0 for text without a leading number, which this range also rejects.
      if (options.hashThreads < 1 || options.hashThreads > 64) return Usage();
    } else if (a == "--test-fast-hash") {
      options.hashLimits = on::HashLimits::kMinimum;
    } else if (a == "--no-chat-limit") {
      options.chatLinesPerSecond = 0;
    } else if (a == "--key" && value(&keyPath)) {
    } else if (a == "--product" && value(&v)) {
      if (!ParseNumber(v, &manifest.product)) return Usage();
    } else if (a == "--version" && value(&v)) {
      if (!ParseNumber(v, &manifest.version)) return Usage();
    } else if (a == "--title" && value(&manifest.title)) {
    } else if (a == "--directory" && value(&manifest.directory)) {
    } else if (a.rfind("--", 0) != 0 && positional.empty()) {
      positional = a;
    } else {
      return Usage();
    }
  }
  // Options are parsed alike for all commands, so one that a command does not use is accepted and
  // ignored.
  if (command == "serve") {
    if (!positional.empty()) return Usage();
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    // Without this, writing to a connection the client has closed would kill the whole process
    // instead of returning an error.
    std::signal(SIGPIPE, SIG_IGN);
    return lobby::RunServer(options, &g_stop);
  }
  if (command == "adduser") {
    if (positional.empty()) return Usage();
    std::string password;
    std::getline(std::cin, password);
    // getline removes only the '\n', so input with Windows line endings would otherwise leave a
    // '\r' in the password.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    const int rc = lobby::AddUser(options, positional, password);
    on::Wipe(&password);
    return rc;
  }
  if (command == "keygen") return KeyGen(keyPath);
  if (command == "sign-update") return SignUpdate(keyPath, manifest, positional);
  return Usage();
}
