// What a captured request keeps of its body: nothing that could hold a secret.
//
// Only a JSON body is understood, so only a JSON body is kept, with the secrets that the
// client's log masks masked too. A body in any other form (a JSON text with a trailing comma, a
// byte that is not UTF-8, nesting past the reader's limit, a form encoding) cannot be masked with
// certainty, so only its size is kept.
#pragma once

#include <string>
#include <string_view>

namespace standin {

std::string capturedBody(std::string_view path, std::string_view body);

// True for the multipart parts whose content is a secret, by their name, as for JSON members.
bool secretPart(std::string_view path, std::string_view name);

}  // namespace standin
