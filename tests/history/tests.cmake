# The record history: its parts on real files in temporary folders, and the
# Historique and Comparer actions through the window.
kvx2_file_test(tst_recordindex history/tst_recordindex.cpp)
target_include_directories(tst_recordindex PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/history)
kvx2_test(tst_history history/tst_history.cpp)
target_include_directories(tst_history PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/history)
# A record's decision as written, and the copy kept beside the index.
kvx2_file_test(tst_approvalcache history/tst_approvalcache.cpp)
# The engineers' decisions: the server's list through a scripted server, the
# window's title, Information group and report from the laptop's kept states.
kvx2_test(tst_decisions history/tst_decisions.cpp)
target_compile_definitions(tst_decisions PRIVATE KVX2_PDFTOTEXT="${KVX2_PDFTOTEXT}")
