# Fails when a source folder includes a header of a level above its own. src/ has one folder per
# level, lowest first:
#   base      plain ground: state notifiers, the kit's display-free models, the service client's
#             core, data formats and data sets, the service client, the search records
#   domain    game data, the build search, the filters, and every page's and wiki area's plain model
#   ui        the interface's shared parts: kit, shell, dialogs, frame, sprites, filter editors and
#             the views several features share
#   features  the pages and wiki areas
#   app       the program: its entry, view registration and wiring
# A file includes only from its own level or below, always by a path from src/ (no "../"), so the
# first folder of every include names its level. Every folder shares the include root src/, so a
# header-only include would otherwise compile. On top of the levels:
#   - the plain folders include no Qt header;
#   - inside the search, records/, engine/ and workers/ see no game data and no state notifiers,
#     engine/ sees no worker thread, summaries/ sees no coordinator, and the game data sees only
#     the records.
#   cmake -DSOURCE_ROOT=<source dir> -P tools/check_levels.cmake
set(src "${SOURCE_ROOT}/src")
set(levels base domain ui features app)

# Folders (and everything under them) that include no Qt header.
set(plain_folders base/flow base/kit_models base/buildsim base/sdk/core base/sdk/formats base/sdk/data
    domain/gamedata domain/buildsim domain/filters domain/wiki domain/pages domain/build_card)
# Extra rules inside a level: folder, then a regex of includes it must not use.
set(rules
  "domain/buildsim/engine" "^domain/(buildsim/(workers|summaries|coordinator)|gamedata)/|^base/flow/"
  "domain/buildsim/workers" "^domain/(buildsim/(summaries|coordinator)|gamedata)/|^base/flow/"
  "domain/buildsim/summaries" "^domain/buildsim/(engine|workers|coordinator)/"
  "domain/gamedata" "^domain/buildsim/"
  "base/buildsim" "^base/flow/")

set(failures "")
file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
foreach(rel IN LISTS files)
  string(REGEX MATCH "^[^/]+" top "${rel}")
  list(FIND levels "${top}" level)
  if(level LESS 0)
    string(APPEND failures "  src/${rel}: not inside a level folder (${levels})\n")
    continue()
  endif()
  set(plain OFF)
  foreach(folder IN LISTS plain_folders)
    if(rel MATCHES "^${folder}/")
      set(plain ON)
    endif()
  endforeach()
  set(extra "")
  list(LENGTH rules n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET rules ${i} folder)
    list(GET rules ${j} pattern)
    if(rel MATCHES "^${folder}/")
      list(APPEND extra "${pattern}")
    endif()
  endforeach()
  file(STRINGS "${src}/${rel}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1\\2" inc "${line}")
    string(SUBSTRING "${inc}" 0 1 quote)
    string(SUBSTRING "${inc}" 1 -1 path)
    if(quote STREQUAL "<")
      if(plain AND path MATCHES "^Q")
        string(APPEND failures "  src/${rel}: a plain folder includes Qt: ${path}\n")
      endif()
      continue()
    endif()
    if(path MATCHES "^\\.\\./")
      string(APPEND failures "  src/${rel}: include by a path from src/, not ${path}\n")
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" target_top "${path}")
    list(FIND levels "${target_top}" target_level)
    if(target_level GREATER level)
      string(APPEND failures "  src/${rel} (${top}) includes ${path} (${target_top})\n")
    endif()
    foreach(pattern IN LISTS extra)
      if(path MATCHES "${pattern}")
        string(APPEND failures "  src/${rel}: ${path} is above it inside its level\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "Includes against the source levels:\n${failures}")
endif()
list(LENGTH files count)
message(STATUS "${count} source files include only from their own level or below.")
