# The CSV export of a record: both presets under two locales, read back with
# the test's own CSV parser; the window's action once for its wiring.
kvx2_test(tst_csvexport export/tst_csvexport.cpp)
