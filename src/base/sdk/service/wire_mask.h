// What of a request to the service may be written down: the request body and headers with every
// secret replaced by a mask. The client's log and the stand-in's captured requests use the same
// masks, so that neither keeps a password, a sign-in token or an authorisation code.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace wire_mask {

// What stands for a secret.
inline constexpr std::string_view kMask = "******";

// The body with the values of "pass", "oldPass" and "newPass" (at any depth), and the "data" of
// a "/login" on any channel but e-mail (an external authorisation code), replaced by the mask.
nlohmann::ordered_json maskedBody(std::string_view path, nlohmann::ordered_json body);

// True for the headers whose value is a secret (the sign-in token), in any letter case.
bool isSecretHeader(std::string_view name);

}  // namespace wire_mask
