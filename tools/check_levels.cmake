# Fails when a source file includes a header of a level above its own, or of a target that its own
# target does not link. src/ has one folder per level, lowest first:
#   base      plain ground: state notifiers, the kit's display-free models, the service client's
#             core, data formats and data sets, the service client, the search records
#   domain    game data, the build search, the filters, and every page's and wiki area's plain model
#   ui        the interface's shared parts: kit, shell, dialogs, frame, sprites (target ui), and in
#             game/ the wiki's blocks, editor rows, filter editors and the views several features
#             share (target ui_game)
#   features  the pages and wiki areas
#   app       the program: its entry, view registration and wiring
# A file includes only from its own level or below, always by a path from src/ (no "../", nothing
# relative to its own folder), so the first folder of every include names its level; a project
# header in angle brackets is checked like one in quotes. Every folder shares the include root src/,
# so a header-only include would otherwise compile. On top of the levels:
#   - inside a level, a file includes only headers of its own target or of a target that its target
#     links (directly or through others): `ui` does not include a header of `ui_game`. The targets
#     come from the table the configure step writes from the CMake definitions
#     (cmake/SourceTargets.cmake): a .cpp belongs to the target that compiles it, a header to the
#     target of its .cpp, and a header without one to the one program target of its folder, or,
#     where the folder has several or none, to the targets of the files that include it. The
#     samples and what only tests and tools link own no header by its folder. Every target a file
#     is compiled in must reach the included header's target;
#   - the plain folders include no Qt header;
#   - inside the search, records/, engine/ and workers/ see no game data and no state notifiers,
#     engine/ sees no worker thread, summaries/ sees no coordinator, and the game data sees only
#     the records.
#   cmake -DSOURCE_ROOT=<source dir> [-DSOURCE_TARGETS=<build dir>/source_targets.cmake]
#         -P tools/check_levels.cmake
# Without SOURCE_TARGETS only the levels and the rules by folder are checked.
cmake_minimum_required(VERSION 3.25)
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

# Owners: owner_<path> for every file a target compiles, folder_<dir> the program's targets that
# compile files of a folder (the samples and what only tests and tools link are left out: they
# link everything, so a header they shared a folder with could include anything).
set(source_targets "")
set(program_targets "")
if(SOURCE_TARGETS)
  include("${SOURCE_TARGETS}")
endif()
list(LENGTH source_targets n)
if(n GREATER 0)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET source_targets ${i} path)
    list(GET source_targets ${j} target)
    set("owner_${path}" ${target})
    if(program_targets AND NOT target IN_LIST program_targets)
      continue()
    endif()
    get_filename_component(dir "${path}" DIRECTORY)
    if(NOT target IN_LIST "folder_${dir}")
      list(APPEND "folder_${dir}" ${target})
    endif()
  endforeach()
endif()

# Every file's project includes, read once: includes_<path> (as written) and includers_<header>
# (the files that include it).
foreach(rel IN LISTS files)
  file(STRINGS "${src}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1\\2" inc "${line}")
    list(APPEND found "${inc}")
    string(SUBSTRING "${inc}" 1 -1 path)
    list(APPEND "includers_${path}" "${rel}")
  endforeach()
  set("includes_${rel}" "${found}")
endforeach()

# The targets a file belongs to: the one that compiles it, or its .cpp's. A header without a .cpp
# belongs to the program target of its folder; where its folder has several (or none), to the
# targets of the files that include it, since it is compiled in each of them.
function(owners_of path out)
  if(DEFINED "owner_${path}")
    set(${out} ${owner_${path}} PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "\\.h$" ".cpp" source "${path}")
  if(DEFINED "owner_${source}")
    set(${out} ${owner_${source}} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(dir "${path}" DIRECTORY)
  list(LENGTH "folder_${dir}" count)
  if(count EQUAL 1)
    set(${out} ${folder_${dir}} PARENT_SCOPE)
    return()
  endif()
  set(theirs "")
  foreach(includer IN LISTS "includers_${path}")
    set(target "")
    if(DEFINED "owner_${includer}")
      set(target ${owner_${includer}})
    else()
      string(REGEX REPLACE "\\.h$" ".cpp" includer_source "${includer}")
      if(DEFINED "owner_${includer_source}")
        set(target ${owner_${includer_source}})
      endif()
    endif()
    if(target AND (NOT program_targets OR target IN_LIST program_targets)
       AND (count EQUAL 0 OR target IN_LIST "folder_${dir}") AND NOT target IN_LIST theirs)
      list(APPEND theirs ${target})
    endif()
  endforeach()
  if(NOT theirs)
    set(theirs ${folder_${dir}})
  endif()
  set(${out} ${theirs} PARENT_SCOPE)
endfunction()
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
  owners_of("${rel}" own)
  get_filename_component(rel_dir "${rel}" DIRECTORY)
  foreach(inc IN LISTS "includes_${rel}")
    string(SUBSTRING "${inc}" 0 1 quote)
    string(SUBSTRING "${inc}" 1 -1 path)
    if(quote STREQUAL "<" AND plain AND path MATCHES "^Q")
      string(APPEND failures "  src/${rel}: a plain folder includes Qt: ${path}\n")
      continue()
    endif()
    if(path MATCHES "^\\.\\./" OR (quote STREQUAL "\"" AND EXISTS "${src}/${rel_dir}/${path}"
                                       AND NOT rel_dir STREQUAL ""))
      string(APPEND failures "  src/${rel}: include by a path from src/, not ${path}\n")
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" target_top "${path}")
    list(FIND levels "${target_top}" target_level)
    if(target_level LESS 0)
      continue()  # a system or generated header
    endif()
    if(target_level GREATER level)
      string(APPEND failures "  src/${rel} (${top}) includes ${path} (${target_top})\n")
      continue()
    endif()
    # Every target the including file is compiled in must reach one of the included file's
    # targets (a header shared by several targets may belong to any of them).
    if(own AND EXISTS "${src}/${path}")
      owners_of("${path}" theirs)
      set(reached ON)
      foreach(mine IN LISTS own)
        set(mine_reached OFF)
        foreach(their IN LISTS theirs)
          if(their STREQUAL mine OR their IN_LIST "links_${mine}")
            set(mine_reached ON)
          endif()
        endforeach()
        if(NOT mine_reached)
          set(reached OFF)
        endif()
      endforeach()
      if(theirs AND NOT reached)
        string(REPLACE ";" " or " own_text "${own}")
        string(REPLACE ";" " or " theirs_text "${theirs}")
        string(APPEND failures "  src/${rel} (target ${own_text}) includes ${path} (target ${theirs_text}), "
                               "which its target does not link\n")
      endif()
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
if(source_targets)
  message(STATUS "${count} source files include only from their own level or below, and only headers of "
                 "their own target or of the targets it links.")
else()
  message(STATUS "${count} source files include only from their own level or below.")
endif()
