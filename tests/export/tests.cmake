# The CSV export through the real window: both presets under two locales,
# read back with the test's own CSV parser.
kvx2_test(tst_csvexport export/tst_csvexport.cpp)
