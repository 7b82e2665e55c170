#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A tiny HTTP/1.1 server on 127.0.0.1 at a port the system picks, serving canned answers from its
// own threads. Paths without a route get 404. A route can hold its
// answer until the test releases it, to play a slow server.
class LocalHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    bool holdUntilReleased = false;
  };

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  void Route(const std::string& path, Reply reply);
  std::string Url(const std::string& path) const;
  int port() const { return port_; }

  // Requests that have arrived (read in full), by path.
  int RequestsFor(const std::string& path) const;
  // Lets held answers go.
  void Release();

 private:
  void Serve();
  void Answer(int connection);

  int listener_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool isReleased_ = false;
  std::map<std::string, Reply> routes_;
  std::map<std::string, int> requests_;
  std::vector<std::thread> connections_;  // used by the serving thread only
  std::thread thread_;
};

}  // namespace testing_support
