// plat online sinks: the event sinks advised to a client or downloader, each with its cookie.
// Delivery goes over a copy, so a sink may unadvise itself (or another) inside its event.
// One thread, the owner's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace plat::online {

template <typename Sink>
class SinkList {
 public:
  // The cookie (never 0), or 0 for a null sink.
  uint32_t advise(Sink* sink) {
    if (sink == nullptr) return 0;
    sinks_.emplace_back(next_, sink);
    return next_++;
  }
  bool unadvise(uint32_t cookie) {
    const auto it = std::find_if(sinks_.begin(), sinks_.end(), [cookie](const auto& s) { return s.first == cookie; });
    if (it == sinks_.end()) return false;
    sinks_.erase(it);
    return true;
  }
  template <typename F>
  void deliver(const F& event) const {
    const auto sinks = sinks_;
    for (const auto& [cookie, sink] : sinks) event(sink);
  }

 private:
  std::vector<std::pair<uint32_t, Sink*>> sinks_;
  uint32_t next_ = 1;
};

}  // namespace plat::online
