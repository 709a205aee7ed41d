kordavo_add_bench(bench_table
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/table/TableBench.cpp
  LIBS kordavo_table kordavo_data Qt6::Gui)
