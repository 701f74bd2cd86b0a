# The ratio analysis against the nameplate, through the window.
kvx2_test(tst_analysis analysis/tst_analysis.cpp)
# One transformer's tests as a trend: references, limits and drifts.
kvx2_file_test(tst_trend analysis/tst_trend.cpp)
