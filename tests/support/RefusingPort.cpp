/*
 * Keeps a loopback socket bound without ever listening on it, and closes it in the destructor.
 */
#include "support/RefusingPort.h"

#include <unistd.h>

#include "support/LoopbackSocket.h"

namespace testing_support {

RefusingPort::RefusingPort() : socket_(BindLoopback(&port_)) {}

RefusingPort::~RefusingPort() { ::close(socket_); }

std::string RefusingPort::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace testing_support
