# A month's save with and without the read before it (the merge of what
# another program wrote meanwhile).
kordavo_add_bench(bench_month_save
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/month_save_bench.cpp
  LIBS kordavo_data)
