#include "platform/net/net_enet.h"
namespace plat {
int32_t NetCreateEnetService(std::unique_ptr<NetService>* out) { out->reset(); return DPERR_UNAVAILABLE; }
}
