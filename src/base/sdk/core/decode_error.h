// The error every strict decoder of the project throws: a missing required key, a value of the
// wrong kind, a map key that is not decimal text, or text that is not JSON at all.
#pragma once

#include <stdexcept>
#include <string>

class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
