// The sign-in channels of the online service. The index is the number sent as "channel" and the
// one listed in an account's "binds".
#pragma once

#include <string>

enum class TavChannel : int { NA = 0, Email = 1, Weixin = 2, Facebook = 3, Apple = 4 };

// "TavChannel.Email" and so on.
std::string toString(TavChannel channel);
