// The one small family of errors that the data formats raise.
//
// `RangeError` marks an absent id or a bad index (a caller that may meet one tests first or uses
// the lookup that returns null); `TypeError` marks a cell of another kind than its reader needs
// (a text or a missing column where an integer belongs); `FormatError` marks bytes that are not
// what they claim to be: a container, gzip stream, zip archive or table text that cannot be read.
#pragma once

#include <stdexcept>
#include <string>

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RangeError : public DataError {
 public:
  using DataError::DataError;
};

class FormatError : public DataError {
 public:
  using DataError::DataError;
};

class TypeError : public DataError {
 public:
  using DataError::DataError;
};
