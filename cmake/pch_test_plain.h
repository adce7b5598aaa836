// The plain precompiled set plus what nearly every test reads: GoogleTest and nlohmann-json.
#pragma once
#include "pch_plain.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
