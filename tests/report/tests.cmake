# The test report built from a record, and its wiring through the real window:
# the PDF read back with poppler's tools (text, images, first page as a picture
# beside the test program); the page engine's flow on its own.
kvx2_test(tst_report report/tst_report.cpp)
find_program(KVX2_PDFIMAGES pdfimages)
target_compile_definitions(tst_report PRIVATE
  KVX2_PDFTOTEXT="${KVX2_PDFTOTEXT}" KVX2_PDFTOPPM="${KVX2_PDFTOPPM}" KVX2_PDFIMAGES="${KVX2_PDFIMAGES}")
