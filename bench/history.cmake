# The record history's listing over folders of 2,000 and 20,000 records of
# realistic size: first listing (no index) and a listing after one new file.
add_executable(bench_history ${CMAKE_CURRENT_LIST_DIR}/bench_history.cpp)
target_include_directories(bench_history PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_history PRIVATE kvx2core benchmark::benchmark)
set_target_properties(bench_history PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# The nameplate taken from a transformer's last test over 20,000 records: the
# directory's build at start and the lookup on leaving the number field.
add_executable(bench_nameplate ${CMAKE_CURRENT_LIST_DIR}/bench_nameplate.cpp)
target_include_directories(bench_nameplate PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_nameplate PRIVATE kvx2core benchmark::benchmark)
set_target_properties(bench_nameplate PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
