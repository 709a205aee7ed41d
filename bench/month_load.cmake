# Loading months of growing length: the time per line must stay flat.
kordavo_add_bench(bench_month_load
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/month_load_bench.cpp
  LIBS kordavo_chart)
