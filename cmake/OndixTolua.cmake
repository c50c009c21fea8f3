# Lua 5.1 and tolua++ from Debian, and the generation of binding code from a tolua++ package:
# ondix_tolua_package(target package.pkg Name) adds NameBindings.cpp, whose register
# function is tolua_Name_open(lua_State*).
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET GLOBAL lua5.1)
find_library(TOLUA_LIBRARY NAMES tolua++5.1 REQUIRED)
find_program(TOLUA_EXECUTABLE NAMES tolua++5.1 REQUIRED)
add_library(tolua_lua51 INTERFACE IMPORTED GLOBAL)
target_link_libraries(tolua_lua51 INTERFACE ${TOLUA_LIBRARY} PkgConfig::LUA51)

function(ondix_tolua_package target package name)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}Bindings.cpp)
  # tolua++ casts a Lua number straight to an integer, undefined for NaN and numbers out of the
  # integer's range: the generated code truncates with saturation instead (ScriptNumbers.h).
  add_custom_command(OUTPUT ${out}
    COMMAND ${TOLUA_EXECUTABLE} -n ${name} -o ${out} ${CMAKE_CURRENT_SOURCE_DIR}/${package}
    COMMAND sed -i -e "s/((int)  tolua_tonumber(\\([^()]*\\)))/(ScriptInt(tolua_tonumber(\\1)))/g"
                   -e "s/((unsigned int)  tolua_tonumber(\\([^()]*\\)))/(ScriptUnsigned(tolua_tonumber(\\1)))/g" ${out}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${package} VERBATIM)
  # Generated code: its casts and unused variables are tolua++'s.
  set_source_files_properties(${out} PROPERTIES COMPILE_OPTIONS "-w" SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE ${out})
endfunction()
