# Project-wide compiler settings; every target links arv_settings.
add_library(arv_settings INTERFACE)
target_compile_features(arv_settings INTERFACE cxx_std_20)
target_compile_options(arv_settings INTERFACE -Wall -Wextra -Wpedantic)
if(ARV_WERROR)
    # A precompiled header that does not fit is only slower: parsed again, never an error.
    target_compile_options(arv_settings INTERFACE -Werror -Wno-error=invalid-pch)
endif()
target_compile_definitions(arv_settings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_NO_FOREACH)
target_include_directories(arv_settings INTERFACE "${PROJECT_SOURCE_DIR}/src")

# arv_add_test(<name> SOURCES <files...> [LIBS <targets...>])
# One Qt Test executable per unit; GUI tests run on the offscreen platform.
function(arv_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE arv_settings Qt6::Test ${T_LIBS})
    # The shared precompiled header fits only a test that has at least the carrier's Qt modules.
    if("arv_ui" IN_LIST T_LIBS)
        target_precompile_headers(${name} REUSE_FROM arv_test_pch_ui)
    elseif("arv_core" IN_LIST T_LIBS)
        target_precompile_headers(${name} REUSE_FROM arv_test_pch_core)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ARV_TEST_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
        TIMEOUT 300)
endfunction()
