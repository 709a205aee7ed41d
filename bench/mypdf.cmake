# The PDF writer against a raw deflate of the same pixels and QPdfWriter.
kordavo_add_bench(bench_mypdf
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mypdf.cpp
  LIBS kordavo_mypdf ZLIB::ZLIB Qt6::Gui)
