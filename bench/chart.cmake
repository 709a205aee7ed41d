# One full drawing of a month (three passes, overlays, weight chart), no window.
kordavo_add_bench(bench_chart
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_bench.cpp
  LIBS kordavo_chart)
