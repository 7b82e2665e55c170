/*
 * Serves HTTP on a loopback port for tests: one thread polls the listening socket, and each
 * accepted connection gets a thread that reads a request, looks its path up and sends one reply.
 * Routes, request counts and the release flag are shared with the test's thread under one mutex.
 * At shutdown a byte goes into a pipe that the polls watch; nobody reads it, so the pipe stays
 * readable for all of them.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "support/LoopbackSocket.h"

namespace testing_support {
namespace {

void SendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // With MSG_NOSIGNAL a client that has hung up makes send fail instead of raising SIGPIPE,
    // which would end the test program.
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listener_ = BindLoopback(&port_);
  if (::listen(listener_, 16) != 0) {
    ::close(listener_);
    throw std::runtime_error("the test server could not listen on 127.0.0.1");
  }
  int pipeEnds[2] = {-1, -1};
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the test server");
  wakeRead_ = pipeEnds[0];
  wakeWrite_ = pipeEnds[1];
  // Started last, because Serve polls the listener and the pipe at once.
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  // Set before Release, so an answer let go by it finds the flag and sends nothing.
  stopping_ = true;
  Release();
  char byte = 0;
  [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &byte, 1);
  // Serve joins the connection threads before it ends, so after this join no thread still uses the
  // descriptors closed below.
  thread_.join();
  ::close(listener_);
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

void LocalHttpServer::Route(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(reply);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::RequestsFor(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = requests_.find(path);
  return it != requests_.end() ? it->second : 0;
}

void LocalHttpServer::Release() {
  {
    std::lock_guard lock(mutex_);
    // Never set back: after one Release, held routes answer at once. Changing it under the mutex
    // keeps a waiter from missing the notify between its check and its sleep.
    isReleased_ = true;
  }
  released_.notify_all();
}

void LocalHttpServer::Serve() {
  while (!stopping_) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if ((fds[1].revents & POLLIN) != 0) break;
    if ((fds[0].revents & POLLIN) == 0) continue;
    int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // Its own thread, so a held answer does not hold up the others.
    connections_.emplace_back([this, connection] {
      Answer(connection);
      ::close(connection);
    });
  }
  for (std::thread& t : connections_) t.join();
}

void LocalHttpServer::Answer(int connection) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd fds[2] = {{connection, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    // Watching the pipe here too ends a connection whose client never finishes its request;
    // otherwise the join in Serve could wait for ever.
    if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0) return;
    ssize_t n = ::recv(connection, buffer, sizeof(buffer), 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // "GET /path HTTP/1.1"
  std::size_t pathStart = request.find(' ') + 1;
  // For "GET /a HTTP/1.1" the first space is at 3, so the path starts at 4 and runs to the space
  // at 6: "/a". A query string stays part of the path.
  std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);

  Reply reply{.status = 404, .reason = "Not Found", .body = "no such page"};
  {
    std::unique_lock lock(mutex_);
    // Counted before any hold, so a test can see that a held request has arrived.
    ++requests_[path];
    if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
    // The wait gives up the mutex, so other requests and Route carry on meanwhile. The reply is
    // already a copy and needs no lock when it is sent.
    if (reply.holdUntilReleased) released_.wait(lock, [this] { return isReleased_; });
  }
  if (stopping_) return;
  SendAll(connection, "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason +
                          "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                          std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
}

}  // namespace testing_support
