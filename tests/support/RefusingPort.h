#pragma once

#include <string>

namespace testing_support {

// A port on 127.0.0.1 that refuses every connection for as long as this lives: it is bound and
// never listens, so no other program can take it in the meantime.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port><path>".
  std::string Url(const std::string& path = {}) const;

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace testing_support
