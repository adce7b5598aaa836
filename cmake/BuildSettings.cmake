# Turns config/settings.json into a generated header of constants.
#
# Every top-level member becomes `inline constexpr` in namespace `build_settings`: texts as
# std::string_view, integers as std::int64_t, booleans as bool. The "comment" member is skipped.
# Nothing in here is ever printed; secrets (keys, IVs) are read only by the code that needs them.

set(OLLARO_SETTINGS_JSON ${PROJECT_SOURCE_DIR}/config/settings.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OLLARO_SETTINGS_JSON})
file(READ ${OLLARO_SETTINGS_JSON} _settings)
string(JSON _count LENGTH "${_settings}")
math(EXPR _last "${_count} - 1")
set(_body "")
foreach(i RANGE ${_last})
  string(JSON _key MEMBER "${_settings}" ${i})
  if(_key STREQUAL "comment")
    continue()
  endif()
  string(JSON _type TYPE "${_settings}" ${_key})
  string(JSON _value GET "${_settings}" ${_key})
  if(_type STREQUAL "STRING")
    string(REPLACE "\\" "\\\\" _value "${_value}")
    string(REPLACE "\"" "\\\"" _value "${_value}")
    string(APPEND _body "inline constexpr std::string_view ${_key} = \"${_value}\";\n")
  elseif(_type STREQUAL "NUMBER")
    string(APPEND _body "inline constexpr std::int64_t ${_key} = ${_value};\n")
  elseif(_type STREQUAL "BOOLEAN")
    if(_value)
      string(APPEND _body "inline constexpr bool ${_key} = true;\n")
    else()
      string(APPEND _body "inline constexpr bool ${_key} = false;\n")
    endif()
  elseif(_type STREQUAL "ARRAY")
    string(JSON _n LENGTH "${_settings}" ${_key})
    set(_items "")
    if(_n GREATER 0)
      math(EXPR _lastItem "${_n} - 1")
      foreach(j RANGE ${_lastItem})
        string(JSON _item GET "${_settings}" ${_key} ${j})
        string(APPEND _items "\"${_item}\", ")
      endforeach()
    endif()
    string(APPEND _body "inline constexpr std::array<std::string_view, ${_n}> ${_key} = {${_items}};\n")
  endif()
endforeach()

set(OLLARO_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(_header "// Generated from config/settings.json and the project version; do not edit.\n#pragma once\n#include <array>\n#include <cstdint>\n#include <string_view>\n\nnamespace build_settings {\n")
string(APPEND _header "inline constexpr std::string_view clientVersion = \"${PROJECT_VERSION}\";\n")
string(APPEND _header "${_body}}  // namespace build_settings\n")
file(CONFIGURE OUTPUT ${OLLARO_GENERATED_DIR}/build_settings.h CONTENT "${_header}")

# Everything that needs the settings links this interface target.
add_library(ollaro_settings INTERFACE)
target_include_directories(ollaro_settings INTERFACE ${OLLARO_GENERATED_DIR})

# Where the generated data sets live in the build tree (the installed set is a copy of this).
set(OLLARO_ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
