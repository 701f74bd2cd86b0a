# The ratio analysis against the nameplate, through the window.
kvx2_test(tst_analysis analysis/tst_analysis.cpp)
