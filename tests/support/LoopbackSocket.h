#pragma once

namespace testing_support {

// A TCP socket bound to 127.0.0.1 at a port the system picks, not yet listening; `port` gets the
// port. Throws when no socket can be had. The caller closes it.
int BindLoopback(int* port);

}  // namespace testing_support
