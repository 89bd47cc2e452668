# Windows programs that hand file names to the plug-in module run with UTF-8 as their ANSI code page,
# declared in their application manifest. The tool's names are UTF-8 on every platform, and the
# module opens the byte names its host hands it with the C runtime's narrow functions, which read
# them in the process's ANSI code page: with the manifest the two agree for any letter, whatever
# the system's code page. (A real host hands the module names in its own ANSI code page.)
if(NOT WIN32)
  return()
endif()

set(vestaro_manifest ${PROJECT_SOURCE_DIR}/cmake/windows_utf8.manifest)
foreach(vestaro_manifest_target vestaro_tool vestaro_loader_host)
  if(NOT TARGET ${vestaro_manifest_target})
    continue()
  endif()
  set(rc ${PROJECT_BINARY_DIR}/manifest/${vestaro_manifest_target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_utf8.rc.in ${rc} @ONLY)
  # The resource compiler does not see the manifest as a dependency of its own.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${vestaro_manifest})
  target_sources(${vestaro_manifest_target} PRIVATE ${rc})
endforeach()
