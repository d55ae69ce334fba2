// Telnet's option negotiation on a caller's raw socket: each request from
// the caller's client answered, so that it waits for no reply, and the
// door's own 0xFF bytes sent as telnet data.
#ifndef KALENDO_DOOR_TELNET_OPTIONS_H_
#define KALENDO_DOOR_TELNET_OPTIONS_H_

#include <array>
#include <string>
#include <string_view>

namespace kalendo {

// Reads the bytes from the caller beside the key reader (which skips the
// same commands) and gives the bytes to send back. The door agrees to echo
// (it draws every key's answer itself), to suppress go-ahead and to binary
// data both ways, and refuses every other option each time it is asked
// for. Any other request is answered only when it changes an option's
// state (RFC 854), so that the two sides never answer each other for ever.
class TelnetOptions {
 public:
  // The answer that `byte` completes, if any; empty for every other byte.
  std::string feed(unsigned char byte);

 private:
  enum class State { kData, kCommand, kOption, kNegotiation, kNegotiationIac };
  State state_ = State::kData;
  unsigned char verb_ = 0;
  std::array<bool, 256> ours_ = {};    // options the door does
  std::array<bool, 256> theirs_ = {};  // options the client does
};

// `bytes` with each 0xFF doubled, as telnet sends a data byte of that value.
std::string telnetData(std::string_view bytes);

}  // namespace kalendo

#endif  // KALENDO_DOOR_TELNET_OPTIONS_H_
