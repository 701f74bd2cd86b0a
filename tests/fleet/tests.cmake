# The fleet's record server. A private PostgreSQL cluster (tools/pgcluster.sh)
# runs for the tests that need one, started and stopped by CTest around them
# and used by one at a time; its coordinates are in the state file they read.
set(KVX2_PGCLUSTER_STATE ${CMAKE_CURRENT_BINARY_DIR}/pgcluster.state)
add_test(NAME pgcluster_start
         COMMAND bash ${PROJECT_SOURCE_DIR}/tools/pgcluster.sh start ${KVX2_PGCLUSTER_STATE}
                 -c fsync=off -c full_page_writes=off)
add_test(NAME pgcluster_stop COMMAND bash ${PROJECT_SOURCE_DIR}/tools/pgcluster.sh stop ${KVX2_PGCLUSTER_STATE})
set_tests_properties(pgcluster_start PROPERTIES FIXTURES_SETUP pgcluster RESOURCE_LOCK pgcluster TIMEOUT 180)
set_tests_properties(pgcluster_stop PROPERTIES FIXTURES_CLEANUP pgcluster RESOURCE_LOCK pgcluster TIMEOUT 120)
function(kvx2_server_test name)
  target_compile_definitions(${name} PRIVATE KVX2_PGCLUSTER_STATE="${KVX2_PGCLUSTER_STATE}"
                             KVX2_SQL_DIR="${PROJECT_SOURCE_DIR}/fleet/sql")
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED pgcluster RESOURCE_LOCK pgcluster)
endfunction()
kvx2_file_test(tst_serverlink fleet/tst_serverlink.cpp)
kvx2_server_test(tst_serverlink)
kvx2_test(tst_fleetwindow fleet/tst_fleetwindow.cpp)
kvx2_server_test(tst_fleetwindow)
# The outbox, without a server.
kvx2_file_test(tst_outbox fleet/tst_outbox.cpp)
# The migrations' script splitter.
kvx2_file_test(tst_sqlstatements fleet/tst_sqlstatements.cpp)
# The base's own rules against its own accounts, in plain SQL.
kvx2_file_test(tst_servertrust fleet/tst_servertrust.cpp)
kvx2_server_test(tst_servertrust)
# The transformer's file's tests from this laptop and the server, as the
# window's source finds them.
kvx2_file_test(tst_fleettrendsource fleet/tst_fleettrendsource.cpp)
kvx2_server_test(tst_fleettrendsource)
# The engineers' decisions: the base's rules, the link, the laptop's copy.
kvx2_file_test(tst_approvals fleet/tst_approvals.cpp)
kvx2_server_test(tst_approvals)
# An engineer's review through the real windows: approved in the server's
# history, then shown and printed by a technician's window.
kvx2_test(tst_reviewwindow fleet/tst_reviewwindow.cpp)
kvx2_server_test(tst_reviewwindow)
target_compile_definitions(tst_reviewwindow PRIVATE KVX2_PDFTOTEXT="${KVX2_PDFTOTEXT}")
