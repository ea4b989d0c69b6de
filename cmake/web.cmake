# The browser build (emcmake cmake; make web): the game with its web platform, the page around it, and
# quirval-cli for node to compare the analysis's speed with the native one. Included instead of the
# native programs, so nothing here looks for SDL (emscripten ships a config of its own for it).

# Debian's emscripten runs its JavaScript tools with the node on the PATH, which needs Debian's modules.
set(QUIRVAL_WEB_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${QUIRVAL_WEB_ENV})

# Measured on the bench: bulk memory (memcpy and memset as single instructions, which every browser of
# the last years has) makes the analysis about 7% faster, link-time optimisation another 3% and the
# .wasm 5 KB smaller. -O3 stays: -Oz saves under 2 KB and makes the analysis 6 times slower. The code
# throws nothing and asks no type at run time: without exceptions and RTTI the .wasm is 1.7 KB gzip smaller.
set(QUIRVAL_WEB_CODE_FLAGS -mbulk-memory -flto -fno-exceptions -fno-rtti)
foreach(floor IN LISTS QUIRVAL_FLOORS)
  target_compile_options(quirval_${floor} PRIVATE ${QUIRVAL_WEB_CODE_FLAGS})
endforeach()
add_compile_options(${QUIRVAL_WEB_CODE_FLAGS})
add_link_options(${QUIRVAL_WEB_CODE_FLAGS})

set(QUIRVAL_WEB_OUT ${PROJECT_SOURCE_DIR}/build-web CACHE PATH "The folder of the page, ready for a static host")
set(QUIRVAL_APP_ICON "" CACHE FILEPATH "A native app_icon, to draw the page's icons")
if(NOT EXISTS "${QUIRVAL_APP_ICON}")
  message(FATAL_ERROR "QUIRVAL_APP_ICON must name a native build of tools/app_icon (make web builds one)")
endif()

set(QUIRVAL_WEB_SOURCE ${PROJECT_SOURCE_DIR}/web)
add_library(quirval_platform_web STATIC src/platform/platform_web.cpp)
target_link_libraries(quirval_platform_web PUBLIC quirval_platform_headers)

# The game of the window with the page's door (src/app/page/web_page.h) around it.
file(GLOB QUIRVAL_PAGE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/page/*.cpp)
add_executable(quirval_web ${QUIRVAL_PAGE_SOURCES})
target_link_libraries(quirval_web PRIVATE quirval_loop quirval_platform_web quirval_app_headers)
set_target_properties(quirval_web PROPERTIES OUTPUT_NAME quirval SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${QUIRVAL_WEB_OUT})
# A wait saves the locals of every function on the stack, main's with all that link-time optimisation
# inlined into it: room to spare, so that a larger main does not trap. Every call on the way to a wait
# is a direct one (no callbacks), so calls through pointers are left out of the unwinding: without
# that, Debian 13's emscripten instruments nearly every function and the .wasm grows by 6.5 KB gzip.
# emmalloc, emscripten's small allocator, is some 2 KB gzip smaller than dlmalloc: the game allocates
# little, and not in the analysis.
target_link_options(quirval_web PRIVATE
  -sASYNCIFY -sASYNCIFY_IMPORTS=[quirval_web_wait] -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IGNORE_INDIRECT
  -sMODULARIZE -sEXPORT_NAME=createQuirval -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=[callMain,UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPU8]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -sENVIRONMENT=web -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH -sMALLOC=emmalloc
  --js-library ${PROJECT_SOURCE_DIR}/src/platform/platform_web.js)
set_property(TARGET quirval_web APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/platform_web.js)

# quirval-cli as a module for node, for the bench run side by side with the native one: its main is
# called again and again in one instance, so that the analysis is timed in V8's optimised code, as it
# runs in the page after the first turns.
file(GLOB QUIRVAL_CLI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/cli/*.cpp)
add_executable(quirval-cli-node ${QUIRVAL_CLI_SOURCES})
target_link_libraries(quirval-cli-node PRIVATE quirval_game quirval_app_headers)
set_target_properties(quirval-cli-node PROPERTIES OUTPUT_NAME quirval-cli SUFFIX .js)
target_link_options(quirval-cli-node PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH -sMODULARIZE
  -sEXPORT_NAME=createQuirvalCli -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=[callMain])

# The page's own files, the icons, and the service worker whose cache is named after all of them.
# The screenshots are the install dialog's (make web-screenshots takes them again), not the page's.
# The page and the manifest name the version: they are filled with project()'s first, in the build
# folder, and copied from there. The scripts are main.js and the ES modules it imports, which the page
# fetches at once (modulepreload) rather than one after the other.
set(QUIRVAL_WEB_SCRIPTS main.js door.js layout.js look_back.js panel.js pgn_file.js sentences.js stored_game.js why.js
  games.js game_list.js kept_games.js share_link.js study.js)
set(QUIRVAL_WEB_PRELOADS "")
foreach(script IN LISTS QUIRVAL_WEB_SCRIPTS)
  if(NOT script STREQUAL "main.js")
    string(APPEND QUIRVAL_WEB_PRELOADS "<link rel=\"modulepreload\" href=\"${script}\">\n")
  endif()
endforeach()
set(QUIRVAL_WEB_STATIC index.html quirval.css ${QUIRVAL_WEB_SCRIPTS} manifest.webmanifest screenshot-wide.png
  screenshot-narrow.png)
set(QUIRVAL_WEB_VERSIONED index.html manifest.webmanifest)
set(QUIRVAL_WEB_FILES)
foreach(file IN LISTS QUIRVAL_WEB_STATIC)
  set(source ${QUIRVAL_WEB_SOURCE}/${file})
  if(file IN_LIST QUIRVAL_WEB_VERSIONED)
    set(source ${PROJECT_BINARY_DIR}/web/${file})
    configure_file(${QUIRVAL_WEB_SOURCE}/${file} ${source} @ONLY)
  endif()
  if(file IN_LIST QUIRVAL_WEB_SCRIPTS)
    add_custom_command(OUTPUT ${QUIRVAL_WEB_OUT}/${file}
      COMMAND ${CMAKE_COMMAND} -DIN=${source} -DOUT=${QUIRVAL_WEB_OUT}/${file} -P ${PROJECT_SOURCE_DIR}/cmake/web_script.cmake
      DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/web_script.cmake VERBATIM)
  else()
    add_custom_command(OUTPUT ${QUIRVAL_WEB_OUT}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${QUIRVAL_WEB_OUT}/${file}
      DEPENDS ${source} VERBATIM)
  endif()
  list(APPEND QUIRVAL_WEB_FILES ${QUIRVAL_WEB_OUT}/${file})
endforeach()
# Each icon is NAME=app_icon's arguments before the file: the plain ones, the maskable ones (full
# bleed, for launchers that crop icons to a circle or a squircle) and the favicon (16, 32 and 48 px).
set(QUIRVAL_WEB_ICONS "icon-192.png=192" "icon-512.png=512" "icon-maskable-192.png=--maskable 192"
  "icon-maskable-512.png=--maskable 512" "favicon.ico=--ico")
set(QUIRVAL_WEB_ICON_NAMES)
foreach(entry IN LISTS QUIRVAL_WEB_ICONS)
  string(REGEX MATCH "^([^=]+)=(.*)$" entry "${entry}")
  set(name ${CMAKE_MATCH_1})
  separate_arguments(arguments UNIX_COMMAND "${CMAKE_MATCH_2}")
  set(icon ${QUIRVAL_WEB_OUT}/${name})
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUIRVAL_WEB_OUT}
    COMMAND ${QUIRVAL_APP_ICON} ${arguments} ${icon}
    DEPENDS ${QUIRVAL_APP_ICON}
    COMMENT "Drawing the page's ${name}" VERBATIM)
  list(APPEND QUIRVAL_WEB_FILES ${icon})
  list(APPEND QUIRVAL_WEB_ICON_NAMES ${name})
endforeach()
# The licence and the README beside the page, which links to them: as .txt, which every host serves
# as plain text.
foreach(doc LICENSE README.md)
  string(REGEX REPLACE "\\.md$" ".txt" shipped ${doc})
  if(NOT shipped MATCHES "\\.txt$")
    set(shipped ${doc}.txt)
  endif()
  add_custom_command(OUTPUT ${QUIRVAL_WEB_OUT}/${shipped}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${doc} ${QUIRVAL_WEB_OUT}/${shipped}
    DEPENDS ${PROJECT_SOURCE_DIR}/${doc} VERBATIM)
  list(APPEND QUIRVAL_WEB_FILES ${QUIRVAL_WEB_OUT}/${shipped})
endforeach()
# The worker keeps at its install what the visit has loaded before it registers the worker (the page,
# its scripts and style, the program); the manifest, the icons and the texts, which the browser fetches
# at its own pace, or not at all, and the study program, loaded on first use, when it first fetches them.
string(JOIN "," QUIRVAL_WEB_CACHED index.html quirval.css ${QUIRVAL_WEB_SCRIPTS} quirval.js quirval.wasm)
string(JOIN "," QUIRVAL_WEB_LATER manifest.webmanifest ${QUIRVAL_WEB_ICON_NAMES} LICENSE.txt README.txt
  quirval-study.js quirval-study.wasm)
add_custom_command(OUTPUT ${QUIRVAL_WEB_OUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -DOUT=${QUIRVAL_WEB_OUT} -DTEMPLATE=${QUIRVAL_WEB_SOURCE}/sw.js.in
    "-DFILES=${QUIRVAL_WEB_CACHED}" "-DLATER=${QUIRVAL_WEB_LATER}" -P ${PROJECT_SOURCE_DIR}/cmake/web_sw.cmake
  DEPENDS ${QUIRVAL_WEB_SOURCE}/sw.js.in ${PROJECT_SOURCE_DIR}/cmake/web_sw.cmake ${QUIRVAL_WEB_FILES} quirval_web
    quirval_study_web
  COMMENT "Writing the service worker" VERBATIM)
add_custom_target(web_page ALL DEPENDS ${QUIRVAL_WEB_FILES} ${QUIRVAL_WEB_OUT}/sw.js)
# The code that is not the analysis's, compiled for size: the page downloads every instruction, and
# none of it runs in the analysis's loops (the explanation, the FEN and move readers, the record, the
# screen, the page's door). The analysis's own files keep -O3.
set(QUIRVAL_WEB_SMALL_SOURCES src/choice/explanation.cpp src/choice/explanation_text.cpp src/choice/feature_words.cpp
  src/game/half_move_explanation.cpp src/game/game_record.cpp src/game/pgn.cpp src/game/players.cpp src/rules/fen.cpp src/rules/san.cpp
  src/rules/move_words.cpp src/rules/move_reader.cpp src/rules/outside_text.cpp src/ui/app_icon.cpp src/ui/board_view.cpp src/ui/canvas.cpp
  src/ui/font.cpp src/ui/move_entry.cpp src/ui/side_panel.cpp src/ui/sprites.cpp src/loop/game_loop.cpp
  src/app/page/page_look.cpp src/app/page/looked_game.cpp src/app/page/look_door.cpp src/rules/json_writer.cpp src/app/page/page_game.cpp src/app/page/main.cpp)
list(TRANSFORM QUIRVAL_WEB_SMALL_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
set_source_files_properties(${QUIRVAL_WEB_SMALL_SOURCES} PROPERTIES COMPILE_OPTIONS -Oz)


# The page's study program (src/app/page_study/): the PGN reader and import, and the explanation of a
# move, loaded by the page only when a player brings a game in or asks why a move was played. It is
# built for size: an explanation runs one analysis, a few milliseconds even so.
add_executable(quirval_study_web src/app/page_study/main.cpp src/app/page_study/page_import.cpp
  src/app/page_study/page_why.cpp src/app/page/looked_game.cpp)
target_link_libraries(quirval_study_web PRIVATE quirval_game quirval_app_headers)
set_target_properties(quirval_study_web PROPERTIES OUTPUT_NAME quirval-study SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${QUIRVAL_WEB_OUT})
target_link_options(quirval_study_web PRIVATE -Oz --no-entry
  -sMODULARIZE -sEXPORT_NAME=createQuirvalStudy -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,stringToUTF8,lengthBytesUTF8]
  -sEXPORTED_FUNCTIONS=[_malloc,_free] -sENVIRONMENT=web -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH)
