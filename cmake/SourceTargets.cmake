# The table the level check reads for its target rule (tools/check_levels.cmake): which target
# compiles each file of src/, and which project targets each target links, directly or through
# others. It is written from the targets' own definitions when the project is configured, so moving
# a folder to another target needs no change to the check.

# Every target defined in `dir` and the folders below it.
function(_ollaro_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _ollaro_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets among `known` that `target` links, directly or through others, sorted.
function(_ollaro_linked target known out)
  set(seen "")
  get_target_property(queue ${target} LINK_LIBRARIES)
  while(queue)
    list(POP_FRONT queue dep)
    if(NOT dep IN_LIST known OR dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    get_target_property(more ${dep} LINK_LIBRARIES)
    if(more)
      list(APPEND queue ${more})
    endif()
  endwhile()
  list(SORT seen)
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# ollaro_write_source_targets(file): call once every target of src/ is defined. The file sets
# `source_targets` (pairs of a path below src/ and its target), `links_<target>` (the project
# targets below it: what it links, and what those link, and so on) and, when the program is
# built, `program_targets` (the program and every project target it links).
function(ollaro_write_source_targets file)
  set(src ${PROJECT_SOURCE_DIR}/src)
  _ollaro_targets_below(${src} targets)
  set(text "# Written when the project is configured (cmake/SourceTargets.cmake).\nset(source_targets\n")
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(IS_PREFIX src "${path}" NORMALIZE inside)
      if(inside)
        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${src})
        string(APPEND text "  ${path} ${target}\n")
      endif()
    endforeach()
  endforeach()
  string(APPEND text ")\n")
  foreach(target IN LISTS targets)
    _ollaro_linked(${target} "${targets}" seen)
    string(REPLACE ";" " " seen "${seen}")
    string(APPEND text "set(links_${target} ${seen})\n")
  endforeach()
  # What the program is made of: a folder's header without a source of its own belongs to these
  # targets only, never to the samples or to what only the tests and tools link, which link far
  # more and would let the header include anything.
  if(TARGET ollaro)
    _ollaro_linked(ollaro "${targets}" program)
    list(APPEND program ollaro)
    list(SORT program)
    string(REPLACE ";" " " program "${program}")
    string(APPEND text "set(program_targets ${program})\n")
  endif()
  file(WRITE ${file}.tmp "${text}")
  file(COPY_FILE ${file}.tmp ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.tmp)
endfunction()
