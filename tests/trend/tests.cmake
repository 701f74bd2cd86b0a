# One transformer's tests from this laptop and the server as one list.
kvx2_file_test(tst_trendrecord trend/tst_trendrecord.cpp)
