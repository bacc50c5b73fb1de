# The Wine prefix the Windows tests run in: made afresh by ctest before them, its server and
# services running until they end (the fixture wine_prefix); ${wine_run} runs a program there.
set(VELUNOR_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(wine_run ${PROJECT_SOURCE_DIR}/tests/support/wine_run ${VELUNOR_WINE_PREFIX})
add_test(NAME wine_prefix COMMAND ${wine_run} --new-prefix --until-end)
add_test(NAME wine_prefix_end COMMAND ${wine_run} --end)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix)
set_tests_properties(wine_prefix_end PROPERTIES FIXTURES_CLEANUP wine_prefix)
