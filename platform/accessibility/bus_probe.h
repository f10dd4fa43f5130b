// Finding out, without ever blocking the thread, whether the accessibility bus answers: the bus
// library that the accessibility module brings waits for the bus's answers without a bound, so
// the module is started only once the bus has answered a first greeting here.
#pragma once

#include <poll.h>

#include <chrono>
#include <string>
#include <vector>

namespace layer::accessibility {

class BusProbe {
  public:
    enum class State { Probing, Answered, Failed };

    // Starts to greet the bus at a D-Bus address ("unix:path=..." or "unix:abstract=..."); gives
    // up when no answer has come within the bound.
    BusProbe(const std::string& address, std::chrono::milliseconds bound);
    ~BusProbe();
    BusProbe(const BusProbe&) = delete;
    BusProbe& operator=(const BusProbe&) = delete;

    // Adds the connection to the descriptors to wait on and lowers the timeout (milliseconds, -1
    // for none) to the bound, while probing.
    void Prepare(std::vector<pollfd>& descriptors, int& timeout);
    // Reads what the wait found: the same descriptors as Prepare added, with their events.
    void Finish(const std::vector<pollfd>& descriptors);

    State Result() const { return state_; }
    // Why the probe failed, as a sentence's end: "did not answer within 3 s".
    const std::string& Failure() const { return failure_; }

  private:
    void Fail(std::string why);
    void Advance(short events);

    State state_ = State::Probing;
    std::string failure_;
    int socket_ = -1;
    std::string toSend_;
    std::string received_;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::milliseconds bound_;
    size_t index_ = 0;  // where Prepare put the connection among the descriptors
    bool prepared_ = false;
};

// The unix socket an address names, for connect(): the path of "unix:path=", or "\0" and the name
// of "unix:abstract="; the first such entry of a list. Empty when the address names none.
std::string UnixSocketOf(const std::string& address);

}  // namespace layer::accessibility
