/*
 * Gives each TavChannel its display name.
 */
#include "base/sdk/service/tav_channel.h"

std::string toString(TavChannel channel) {
  switch (channel) {
    case TavChannel::NA:
      return "TavChannel.NA";
    case TavChannel::Email:
      return "TavChannel.Email";
    case TavChannel::Weixin:
      return "TavChannel.Weixin";
    case TavChannel::Facebook:
      return "TavChannel.Facebook";
    case TavChannel::Apple:
      return "TavChannel.Apple";
  }
  // A value outside the enum, such as one made by a cast, falls through to its number: 7 gives
  // "TavChannel.7".
  return "TavChannel." + std::to_string(static_cast<int>(channel));
}
