#include "door/telnet_options.h"

namespace kalendo {
namespace {

// Telnet's command bytes (RFC 854) and the options the door agrees to.
constexpr unsigned char kIac = 0xFF;
constexpr unsigned char kDont = 0xFE;
constexpr unsigned char kDo = 0xFD;
constexpr unsigned char kWont = 0xFC;
constexpr unsigned char kWill = 0xFB;
constexpr unsigned char kSubnegotiation = 0xFA;
constexpr unsigned char kSubnegotiationEnd = 0xF0;
constexpr unsigned char kBinary = 0;           // RFC 856
constexpr unsigned char kEcho = 1;             // RFC 857
constexpr unsigned char kSuppressGoAhead = 3;  // RFC 858

bool weDo(unsigned char option) {
  return option == kBinary || option == kEcho || option == kSuppressGoAhead;
}
bool weAccept(unsigned char option) {
  return option == kBinary || option == kSuppressGoAhead;
}

std::string answer(unsigned char verb, unsigned char option) {
  return std::string{static_cast<char>(kIac), static_cast<char>(verb),
                     static_cast<char>(option)};
}

}  // namespace

std::string TelnetOptions::feed(unsigned char byte) {
  switch (state_) {
    case State::kData:
      if (byte == kIac) state_ = State::kCommand;
      return {};
    case State::kCommand:
      if (byte >= kWill && byte <= kDont) {
        verb_ = byte;
        state_ = State::kOption;
      } else {
        state_ = byte == kSubnegotiation ? State::kNegotiation : State::kData;
      }
      return {};
    case State::kNegotiation:
      if (byte == kIac) state_ = State::kNegotiationIac;
      return {};
    case State::kNegotiationIac:
      state_ = byte == kSubnegotiationEnd ? State::kData : State::kNegotiation;
      return {};
    case State::kOption:
      break;
  }
  state_ = State::kData;
  const unsigned char option = byte;
  switch (verb_) {
    case kDo:  // the client asks the door to do an option
      if (!weDo(option)) return answer(kWont, option);
      if (ours_[option]) return {};
      ours_[option] = true;
      return answer(kWill, option);
    case kDont:  // or to stop one
      if (!ours_[option]) return {};
      ours_[option] = false;
      return answer(kWont, option);
    case kWill:  // the client offers to do an option
      if (!weAccept(option)) return answer(kDont, option);
      if (theirs_[option]) return {};
      theirs_[option] = true;
      return answer(kDo, option);
    default:  // kWont: the client stops one
      if (!theirs_[option]) return {};
      theirs_[option] = false;
      return answer(kDont, option);
  }
}

std::string telnetData(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    out += c;
    if (static_cast<unsigned char>(c) == kIac) out += c;
  }
  return out;
}

}  // namespace kalendo
