# The record history: its parts on real files in temporary folders, and the
# Historique and Comparer actions through the window.
kvx2_file_test(tst_recordindex history/tst_recordindex.cpp)
target_include_directories(tst_recordindex PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/history)
kvx2_test(tst_history history/tst_history.cpp)
target_include_directories(tst_history PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/history)
# A record's decision as written, and the copy kept beside the index.
kvx2_file_test(tst_approvalcache history/tst_approvalcache.cpp)
