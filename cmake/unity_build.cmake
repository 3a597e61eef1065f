# Unity builds whose batch files name their sources relative to the project folder.
#
# Each target's C++ sources are compiled in batches of eight: a batch file includes
# them one after another, so the standard, Qt and GoogleTest headers are read once a
# batch instead of once a file. CMake's own UNITY_BUILD writes absolute paths into its
# batch files, which makes every clone's batches different to ccache; these batches
# include "src/core/binfile.cpp" and the like, found through the project folder on the
# include path (which ccache's base folder makes relative), so a second clone of the same
# commit reuses what the first compiled.

set(WORKBENCH_UNITY_BATCH 8)

function(workbench_unity_build target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(sourceDir ${target} SOURCE_DIR)
  get_target_property(binaryDir ${target} BINARY_DIR)
  set(files "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${sourceDir}" NORMALIZE OUTPUT_VARIABLE path)
      # A file compiled with definitions or options of its own stays a file of its own.
      get_source_file_property(definitions "${path}" TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
      get_source_file_property(options "${path}" TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      if(NOT definitions AND NOT options)
        list(APPEND files "${path}")
      endif()
    endif()
  endforeach()
  list(LENGTH files count)
  if(count LESS 2)
    return()
  endif()
  set(batches "")
  set(content "")
  set(inBatch 0)
  set(batch 0)
  foreach(path IN LISTS files)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${path}")
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR inBatch "${inBatch} + 1")
    if(inBatch EQUAL WORKBENCH_UNITY_BATCH)
      set(out "${binaryDir}/unity/${target}_${batch}.cpp")
      file(CONFIGURE OUTPUT "${out}" CONTENT "${content}" @ONLY)
      list(APPEND batches "${out}")
      set(content "")
      set(inBatch 0)
      math(EXPR batch "${batch} + 1")
    endif()
  endforeach()
  if(inBatch GREATER 0)
    set(out "${binaryDir}/unity/${target}_${batch}.cpp")
    file(CONFIGURE OUTPUT "${out}" CONTENT "${content}" @ONLY)
    list(APPEND batches "${out}")
  endif()
  # The sources stop compiling on their own in the target's whole folder: a source that
  # two targets of one folder list must carry definitions of its own (and so stay out of
  # batches), or the other target would lose it.
  set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
endfunction()

# Every library and program defined in `folder` (a source folder already added).
function(workbench_unity_build_folder folder)
  get_directory_property(targets DIRECTORY "${folder}" BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE")
      workbench_unity_build(${target})
    endif()
  endforeach()
endfunction()
