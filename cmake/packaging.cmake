# Installing and packaging. Two layouts:
# - the system's own (GNUInstallDirs) for `cmake --install` on Linux: the tool in bin, the module in
#   lib/vestaro, the header in include/vestaro, the demo game in share/vestaro/demo;
# - the package's, for CPack (component "package"): one folder, as a Windows program folder is,
#   holding the tool, the module, the header, the game makers' README (package/README.md; the
#   developers' README stays in the repository), the licence, docs/ with the game folder page,
#   the tool's reference, the page of check's findings, the page on editing the rule file in a
#   spreadsheet, the page on binding the plug-in to an engine (with its adapter in
#   examples/adapter/), drawing sheets with its picture, and the schemas (where the tool's messages
#   name them), and the demo game, so that `vestaro preview demo` works in the unpacked folder.
#   vestaro-<version>-windows-x64.zip, -windows-x86.zip and -linux-x86_64.tar.gz.
include(GNUInstallDirs)

set(vestaro_user_docs
  ${PROJECT_SOURCE_DIR}/docs/game-folder.md
  ${PROJECT_SOURCE_DIR}/docs/game.schema.json
  ${PROJECT_SOURCE_DIR}/docs/tool-reference.md
  ${PROJECT_SOURCE_DIR}/docs/check-findings.md
  ${PROJECT_SOURCE_DIR}/docs/spreadsheets.md
  ${PROJECT_SOURCE_DIR}/docs/hosts.md
  ${PROJECT_SOURCE_DIR}/docs/drawing-sheets.md
  ${PROJECT_SOURCE_DIR}/docs/drawing-sheets.svg
  ${PROJECT_SOURCE_DIR}/docs/check.schema.json
  ${PROJECT_SOURCE_DIR}/docs/doctor.schema.json)
set(vestaro_package_docs ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${vestaro_user_docs})

# Windows has the package layout alone; elsewhere it is left out of a plain install.
if(WIN32)
  set(vestaro_package_only "")
else()
  set(vestaro_package_only EXCLUDE_FROM_ALL)
endif()

# (Options after an artifact kind bind to that kind alone, so each kind names the component.)
install(TARGETS vestaro_module
        LIBRARY DESTINATION . COMPONENT package ${vestaro_package_only}
        RUNTIME DESTINATION . COMPONENT package ${vestaro_package_only})
install(FILES ${PROJECT_SOURCE_DIR}/include/vestaro/host_binding.h DESTINATION include/vestaro
        COMPONENT package ${vestaro_package_only})
install(FILES ${PROJECT_SOURCE_DIR}/package/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .
        COMPONENT package ${vestaro_package_only})
install(FILES ${vestaro_user_docs} DESTINATION docs COMPONENT package ${vestaro_package_only})
# The adapter that docs/hosts.md shows, at the path the page links to.
install(FILES ${PROJECT_SOURCE_DIR}/examples/adapter/vestaro_adapter.c DESTINATION examples/adapter
        COMPONENT package ${vestaro_package_only})
if(VESTARO_BUILD_TOOLS)
  install(TARGETS vestaro_tool RUNTIME DESTINATION . COMPONENT package ${vestaro_package_only})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/demo/ DESTINATION demo
          COMPONENT package ${vestaro_package_only} PATTERN generator EXCLUDE)
endif()

if(NOT WIN32)
  install(TARGETS vestaro_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vestaro)
  install(FILES ${PROJECT_SOURCE_DIR}/include/vestaro/host_binding.h
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vestaro)
  install(FILES ${vestaro_package_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  if(VESTARO_BUILD_TOOLS)
    install(TARGETS vestaro_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/demo/
            DESTINATION ${CMAKE_INSTALL_DATADIR}/vestaro/demo PATTERN generator EXCLUDE)
  endif()
endif()

# Version resources: what Windows shows under a file's Properties, Details.
if(WIN32)
  foreach(target vestaro_module vestaro_tool)
    if(NOT TARGET ${target})
      continue()
    endif()
    if(target STREQUAL vestaro_module)
      set(vestaro_file_description "Vestaro plug-in module: battle graphics that follow what the party wears")
      set(vestaro_file_name vestaro.dll)
      set(vestaro_file_type VFT_DLL)
    else()
      set(vestaro_file_description "Vestaro tool: preview, check and init for game folders")
      set(vestaro_file_name vestaro.exe)
      set(vestaro_file_type VFT_APP)
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in
                   ${PROJECT_BINARY_DIR}/version/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/version/${target}.rc)
  endforeach()
endif()

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(vestaro_platform windows-x64)
  else()
    set(vestaro_platform windows-x86)
  endif()
  set(CPACK_GENERATOR ZIP)
else()
  set(vestaro_platform "linux-${CMAKE_SYSTEM_PROCESSOR}")
  set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_PACKAGE_NAME vestaro)
set(CPACK_PACKAGE_VENDOR "The Vestaro developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Battle graphics that follow what the party wears")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME "vestaro-${PROJECT_VERSION}-${vestaro_platform}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENTS_ALL package)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_ARCHIVE_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
include(CPack)
