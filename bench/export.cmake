find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
# The month exports against their floors: JPEG encoding of the
# chart-plus-table picture against raw libjpeg, and the whole chart-and-table
# document against a raw deflate of the same pixels.
kordavo_add_bench(bench_export
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/export/ExportBench.cpp
  LIBS kordavo_export kordavo_table kordavo_chart ZLIB::ZLIB JPEG::JPEG Qt6::Gui)
