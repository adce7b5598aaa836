// The distribution channel sent in the "cc" header, numbered as the service numbers them.
#pragma once

#include <string>
#include <string_view>

enum class ClientChannel { AppStore = 0, GooglePlay = 1, Official = 2, Global = 3 };

// "appstore", "googleplay", "official", "global"; any other text (this program's empty channel
// among them) is Official.
ClientChannel clientChannelOf(std::string_view channel);
// "ClientChannel." followed by the member's name.
std::string toString(ClientChannel channel);
