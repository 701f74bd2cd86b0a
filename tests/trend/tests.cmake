# One transformer's tests from this laptop and the server as one list.
kvx2_file_test(tst_trendrecord trend/tst_trendrecord.cpp)

# The transformer's file: the dialog fed by a fake source (its rows, plot,
# grid and exports, the PDF read back with pdftotext), and "Suivi du
# transformateur…" through the window on a folder of generated records.
kvx2_test(tst_trenddialog trend/tst_trenddialog.cpp)
target_compile_definitions(tst_trenddialog PRIVATE KVX2_PDFTOTEXT="${KVX2_PDFTOTEXT}")
kvx2_test(tst_trendwindow trend/tst_trendwindow.cpp)
target_include_directories(tst_trendwindow PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/history)
